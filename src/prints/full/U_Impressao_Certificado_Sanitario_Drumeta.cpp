// Sanitary certificate of the Drumeta firm, the reference layout of the family.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

const TGeometria kGeometriaDrumetaComestivel{
    .PrimeiraLinha = 16, .LinhasItens = 18,
    .ColDescricao = 8, .ColPeso = 80, .ColQuantidade = 103, .ColEmbalagem = 122, .ColObservacao = 8,
    .Rodape = {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
                {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
                {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106},
                {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
};

namespace {

// Must follow the geometry above, which it copies. The fields left out keep their defaults:
// batches are stamped per row, and DATA_EMISSAO is used when the edit has no date.
const TLayoutFolhaCheia kLayout{
    .Comestivel = kGeometriaDrumetaComestivel,
    .NaoComestivel = {
        .PrimeiraLinha = 19, .LinhasItens = 14,
        .ColDescricao = 8, .ColPeso = 78, .ColQuantidade = 100, .ColEmbalagem = 119, .ColObservacao = 8,
        .Rodape = {{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120},
                    {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
                    {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106},
                    {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}}},
    },
    .TagSelecao = "/*PRG# 6111*/",
};

} // namespace

void ImprimeCertificadoSanitarioDrumeta(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
