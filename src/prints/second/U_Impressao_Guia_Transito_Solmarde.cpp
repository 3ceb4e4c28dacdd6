// Transit guide of the Solmarde firm on RDprint2, set to 68 lines per page: 19 item
// lines from line 19 with packages and packaging, the document block on every page, the
// company's billing date without a date in the edit, the memo joined with the order's
// observation and printed line by line, justified (the memo gets its trimmed text back),
// and the DIVERSOS flags cleared at the end.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .PresetLinhas = 68,
    .PresetEspacamento = 1,
    .PresetPitch = 3,
    .Consignatario = TConsignatario::Edit,
    .RemetenteDosEdits = true,
    .Data = TData::EditOuFaturamento,
    .JuncaoMemo = {.Junta = true, .GuardaAparado = true},
    .PrimeiraLinha = 19,
    .LinhasItens = 19,
    .ColunaQuantidade = "NUMERO_VOLUMES",
    .Item = {{.Coluna = 4, .Texto = "{DESCRICAO}"},
             {.Coluna = 73, .Texto = "{PESO|,0.000}", .Largura = 15},
             {.Coluna = 95, .Texto = "{NUMERO_VOLUMES|,0.00}", .Largura = 9},
             {.Coluna = 115, .Texto = "{EMBALAGEM}"}},
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 78, .ColunaAsteriscos = 2,
    .Observacao = {.Estrategia = TEstrategia::LinhasDoMemo, .Largura = 74, .Coluna = 8, .ColunaRotulo = 4},
    .Rodape = Celulas({CelulasTotais(39, 19, 56, 73, 15, 95, 10),
                       {{.Linha = 42, .Coluna = 23, .Texto = "{PONTO_EMBARQUE}", .Fonte = 128},
                        {.Linha = 42, .Coluna = 84, .Campo = cpRemetente, .Fonte = 128},
                        {.Linha = 44, .Coluna = 23, .Texto = "SOLMARDE", .Fonte = 128},
                        {.Linha = 44, .Coluna = 88, .Campo = cpConsignatario, .Fonte = 128},
                        {.Linha = 46, .Coluna = 33, .Texto = "S.I.F.: 3012",
                         .Fonte = 128},   // the plant's inspection number
                        {.Linha = 46, .Coluna = 88, .Campo = cpEmbarcador, .Fonte = 128},
                        {.Linha = 48, .Coluna = 26, .Texto = "{MEIO_TRANSPORTE}", .Fonte = 128},
                        {.Linha = 48, .Coluna = 84, .Campo = cpDestino, .Fonte = 128},
                        {.Linha = 50, .Coluna = 23, .Campo = cpHoraLacre, .Fonte = 128, .Quando = ccHoraLacre},
                        {.Linha = 50, .Coluna = 84, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}", .Fonte = 128,
                         .Quando = ccNumeroLacre},
                        {.Linha = 51, .Coluna = 71, .Campo = cpVias},
                        {.Linha = 54, .Coluna = 66, .Texto = "{CIDADE}", .Limite = 20}},
                       CelulasData(54, 97, 107, 127, true, 64)}),
    .LimpaDiversos = true,
};

} // namespace

void ImprimeGuiaTransitoSolmarde(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
