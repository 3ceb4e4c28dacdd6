// Sanitary certificate of the Drumeta firm's Lusqueira plant: twelve item lines, the
// footer right under them; the page kinds differ only in the city column.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

TGeometria Geometria(int colunaCidade) {
    return {
        .PrimeiraLinha = 17, .LinhasItens = 12,
        .ColDescricao = 8, .ColPeso = 85, .ColQuantidade = 106, .ColEmbalagem = 130, .ColObservacao = 8,
        .Rodape = {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132},
                    {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
                    {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106},
                    {43, 85}, {47, colunaCidade}, {47, 101}, {47, 117}, {47, 150}}},
    };
}

const TLayoutFolhaCheia kLayout{
    .Comestivel = Geometria(64),
    .NaoComestivel = Geometria(62),
    .TagSelecao = "/*PRG# 6111*/",
    .DataEmissaoHojeSemEdit = true,
    .ColunaVeiculo = "PLACA_VEICULO",
};

} // namespace

void ImprimeCertificadoSanitarioDrumetaLusqueira(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
