// Transit guide of the Vintaro plant: one page kind of 14 item lines from column 1,
// observation pieces of 131 characters, a page preset of 48 lines and 136 columns, and
// the batches of the first row stamped once.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TGeometria kGeometria{
    .PrimeiraLinha = 17, .LinhasItens = 14,
    .ColDescricao = 1, .ColPeso = 68, .ColQuantidade = 86, .ColEmbalagem = 108, .ColObservacao = 1,
    .Rodape = {{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115},
                {36, 22}, {36, 83}, {38, 22}, {38, 83}, {40, 32},
                {40, 83}, {42, 25}, {42, 83}, {44, 42}, {44, 83},
                {46, 81}, {49, 33}, {49, 73}, {49, 83}, {49, 123}}},
};

const TLayoutFolhaCheia kLayout{
    .Comestivel = kGeometria,
    .NaoComestivel = kGeometria,
    .LarguraObservacao = 131,
    .CarimboUmaVezPorImpressao = true,
    .PresetAntesDaVerificacao = true,
    .PresetLinhas = 48, .PresetColunas = 136, .PresetEspacamento = 1, .PresetPitch = 3,
};

} // namespace

void ImprimeGuiaTransitoVintaro(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
