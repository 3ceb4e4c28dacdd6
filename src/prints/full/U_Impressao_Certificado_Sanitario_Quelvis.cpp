// Sanitary certificate of the Quelvis plant: items from column 12, the shipper of
// not-edible products chosen by the order's company, today's date on the city line
// when the company does not print its data, Memo1 joined untrimmed.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TLayoutFolhaCheia kLayout{
    .Comestivel = {
        .PrimeiraLinha = 18, .LinhasItens = 16,
        .ColDescricao = 12, .ColPeso = 84, .ColQuantidade = 107, .ColEmbalagem = 126, .ColObservacao = 12,
        .Rodape = {{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126},
                    {37, 41}, {37, 110}, {39, 41}, {39, 110}, {41, 53},
                    {41, 110}, {43, 40}, {43, 110}, {45, 53}, {45, 110},
                    {47, 103}, {49, 57}, {49, 96}, {49, 112}, {49, 146}}},
        .HojeSemDadosEmpresa = TodosOsRodapes,
    },
    .NaoComestivel = {
        .PrimeiraLinha = 18, .LinhasItens = 14,
        .ColDescricao = 12, .ColPeso = 82, .ColQuantidade = 104, .ColEmbalagem = 123, .ColObservacao = 12,
        .Rodape = {{{34, 34}, {34, 64}, {34, 82}, {34, 104}, {34, 124},
                    {36, 41}, {36, 110}, {38, 41}, {38, 110}, {40, 53},
                    {40, 110}, {42, 40}, {42, 110}, {45, 53}, {45, 110},
                    {47, 99}, {49, 66}, {49, 105}, {49, 119}, {49, 154}}},
        .HojeSemDadosEmpresa = TodosOsRodapes,
    },
    .TagSelecao = "/*PRG# 8159*/",
    .MemoSemAparar = true,
    .EmbarcadorNaoComestivel = {{2, "FRIGORIFICO VESTRAGO S/A"}, {6, "IND. COM. ALIM. QUORINDE LTDA"}},
};

} // namespace

void ImprimeCertificadoSanitarioQuelvis(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
