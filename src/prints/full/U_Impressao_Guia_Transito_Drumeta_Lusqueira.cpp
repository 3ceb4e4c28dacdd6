// Transit guide of the Drumeta firm's Lusqueira plant: twelve item lines for every
// product, the vehicle plate read from PLACA_VEICULO at a column of each page kind.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

TGeometria Geometria(int colunaVeiculo) {
    return {
        .PrimeiraLinha = 17, .LinhasItens = 12,
        .ColDescricao = 8, .ColPeso = 85, .ColQuantidade = 106, .ColEmbalagem = 130, .ColObservacao = 8,
        .Rodape = {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132},
                    {33, 37}, {33, 107}, {35, 37}, {35, 107}, {37, 40},
                    {37, 107}, {39, colunaVeiculo}, {39, 107}, {41, 49}, {41, 107},
                    {43, 85}, {47, 64}, {47, 101}, {47, 117}, {47, 150}}},
    };
}

const TLayoutFolhaCheia kLayout{
    .Comestivel = Geometria(34),
    .NaoComestivel = Geometria(37),
    .EstiloSql = TEstiloSql::Guia,
    .CarimboUmaVezPorImpressao = true,
    .DataEmissaoHojeSemEdit = true,
    .ColunaVeiculo = "PLACA_VEICULO",
    .Desvios = {{true, TRodape::Final, crAno, 148, TCondicaoDesvio::ComDadosDaEmpresa}},
};

} // namespace

void ImprimeGuiaTransitoDrumetaLusqueira(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
