// Transit guide of the Mirtaldo north plant on RDprint2, from the host's report rows:
// 12 item lines from line 11 with the document block on every page, and the memo
// rewritten to eight lines (the form keeps that text), each justified to 74 characters
// after "OBS:".
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .Data = TData::Hoje,
    .ReescritaMemo = {.Repeticoes = 584, .Linhas = 8},
    .PrimeiraLinha = 11,
    .LinhasItens = 12,
    .Item = CelulasItem(9, 76, 15, 97, 9, 110),
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 74, .ColunaAsteriscos = 9,
    .Observacao = {.Estrategia = TEstrategia::LinhasDoMemo, .Largura = 74, .Coluna = 9, .Fonte = 16,
                   .ColunaRotulo = 9, .FonteRotulo = 16},
    .Rodape = Celulas({CelulasTotais(24, 22, 52, 76, 15, 96, 10),
                       {{.Linha = 24, .Coluna = 116, .Campo = cpGraus},
                        {.Linha = 26, .Coluna = 86, .Texto = "{REMETENTE}"},
                        {.Linha = 27, .Coluna = 86, .Campo = cpConsignatario},
                        {.Linha = 28, .Coluna = 30, .Texto = "{ESTABELECIMENTO_ORIGEM}"},
                        {.Linha = 28, .Coluna = 86, .Texto = "{EMBARCADOR}"},
                        {.Linha = 29, .Coluna = 28, .Texto = "{MEIO_TRANSPORTE}"},
                        {.Linha = 29, .Coluna = 86, .Campo = cpDestino},
                        {.Linha = 30, .Coluna = 30, .Campo = cpHoraLacre},
                        {.Linha = 30, .Coluna = 86, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"},
                        {.Linha = 31, .Coluna = 61, .Campo = cpVias}},
                       CelulasData(34, 78, 88, 128, false)}),
};

} // namespace

void ImprimeGuiaTransitoMirtaldoNorte(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
