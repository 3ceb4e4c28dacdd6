// Transit guide of the Drumeta firm: 17 item lines (18 for edible products) from line
// 17, the batches of the first row stamped once, today's date without an emission date
// in the edit, and the year two columns to the left in the final edible footer of a
// company that prints its data.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TLayoutFolhaCheia kLayout{
    .Comestivel = {
        .PrimeiraLinha = 17, .LinhasItens = 18,
        .ColDescricao = 8, .ColPeso = 80, .ColQuantidade = 103, .ColEmbalagem = 122, .ColObservacao = 8,
        .Rodape = {{{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122},
                    {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49},
                    {42, 107}, {44, 37}, {44, 107}, {47, 49}, {47, 107},
                    {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}}},
    },
    .NaoComestivel = {
        .PrimeiraLinha = 17, .LinhasItens = 17,
        .ColDescricao = 8, .ColPeso = 80, .ColQuantidade = 103, .ColEmbalagem = 122, .ColObservacao = 8,
        .Rodape = {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
                    {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49},
                    {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107},
                    {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
    },
    .EstiloSql = TEstiloSql::Guia,
    .CarimboUmaVezPorImpressao = true,
    .DataEmissaoHojeSemEdit = true,
    .Desvios = {{true, TRodape::Final, crAno, 148, TCondicaoDesvio::ComDadosDaEmpresa}},
};

} // namespace

void ImprimeGuiaTransitoDrumeta(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
