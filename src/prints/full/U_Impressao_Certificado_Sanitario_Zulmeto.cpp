// Sanitary certificate of the Zulmeto plant on a wide page of 57 lines and 155 columns:
// the firm's own name as sender, the origin without the SIF edit, the vehicle plate,
// Memo1 joined untrimmed, and today's date in the edible page-break footers when the
// company does not print its data.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TLayoutFolhaCheia kLayout{
    .Comestivel = {
        .PrimeiraLinha = 20, .LinhasItens = 16,
        .ColDescricao = 8, .ColPeso = 80, .ColQuantidade = 103, .ColEmbalagem = 122, .ColObservacao = 8,
        .Rodape = {{{37, 30}, {37, 60}, {37, 80}, {37, 103}, {37, 122},
                    {40, 37}, {40, 106}, {41, 37}, {41, 110}, {43, 49},
                    {43, 110}, {44, 36}, {44, 106}, {44, 49}, {45, 106},
                    {47, 88}, {53, 64}, {53, 101}, {53, 115}, {53, 150}}},
        .HojeSemDadosEmpresa = RodapesDeQuebra,
    },
    .NaoComestivel = {
        .PrimeiraLinha = 24, .LinhasItens = 11,
        .ColDescricao = 8, .ColPeso = 78, .ColQuantidade = 100, .ColEmbalagem = 119, .ColObservacao = 8,
        .Rodape = {{{36, 30}, {36, 60}, {36, 78}, {36, 100}, {39, 120},
                    {39, 37}, {39, 106}, {41, 37}, {41, 106}, {43, 49},
                    {43, 106}, {45, 36}, {45, 106}, {45, 49}, {47, 110},
                    {50, 88}, {53, 52}, {53, 86}, {53, 105}, {53, 140}}},
    },
    .TagSelecao = "/*PRG# 8165*/",
    .MemoSemAparar = true,
    .PresetDepoisDaVerificacao = true,
    .PresetLinhas = 57, .PresetColunas = 155, .PresetEspacamento = 1, .PresetPitch = 4,
    .RemetenteFixo = "FRIGORIFICO ZULMETO LTDA",
    .OrigemComEdtSIF = false,
    .ColunaVeiculo = "PLACA_VEICULO",
};

} // namespace

void ImprimeCertificadoSanitarioZulmeto(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
