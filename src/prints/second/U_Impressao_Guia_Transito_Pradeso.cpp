// Transit guide of the Pradeso firm on RDprint2: 10 item lines from line 14 with the
// document block on every page, the degrees as a temperature line, the firm's label, the
// transfer edits that are filled, the memo joined with the order's observation printed
// line by line (the memo gets its text back), and the first row's date of issue when
// the company has a billing date.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {
constexpr TTransferenciaCelula kSePreenchida = TTransferenciaCelula::SePreenchida;


const TLayoutSegunda kLayout{
    .PresetPitch = 3,
    .Data = TData::EmissaoComFaturamento,
    .JuncaoMemo = {.Junta = true, .AparaMemo = true},
    .PrimeiraLinha = 14,
    .LinhasItens = 10,
    .Item = CelulasItem(6, 70, 15, 90, 9, 110),
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 74, .ColunaAsteriscos = 6,
    .Observacao = {.Estrategia = TEstrategia::LinhasDoMemo, .Largura = 72, .Coluna = 12, .ColunaRotulo = 6,
                   .Justifica = false},
    .Rodape = Celulas({CelulasTotais(24, 25, 52, 70, 15, 90, 9),
                       {{.Linha = 24, .Coluna = 110, .Campo = cpGraus, .Texto = "Temp.: "},
                        {.Linha = 27, .Coluna = 31, .Texto = "{PONTO_EMBARQUE}", .Limite = 21,
                         .Transferencia = "edtPontoEmbarque", .ModoTransferencia = kSePreenchida},
                        {.Linha = 27, .Coluna = 90, .Texto = "{REMETENTE}", .Transferencia = "edtRemetente",
                         .ModoTransferencia = kSePreenchida},
                        // The firm's label with the plant's inspection number.
                        {.Linha = 28, .Coluna = 25, .Texto = "PRADESO - S.I.F.: 4457", .Transferencia = "edtMarca",
                         .ModoTransferencia = kSePreenchida},
                        {.Linha = 28, .Coluna = 90, .Campo = cpConsignatario},
                        {.Linha = 29, .Coluna = 35, .Texto = "{ESTABELECIMENTO_ORIGEM}",
                         .Transferencia = "edtEstabelecimentoOrigem", .ModoTransferencia = kSePreenchida},
                        {.Linha = 29, .Coluna = 90, .Texto = "{EMBARCADOR}", .Transferencia = "edtEmbarcador",
                         .ModoTransferencia = kSePreenchida},
                        {.Linha = 30, .Coluna = 50, .Texto = "{PLACA_VEICULO}"},
                        {.Linha = 30, .Coluna = 90, .Campo = cpDestino},
                        {.Linha = 31, .Coluna = 39, .Campo = cpHoraLacre, .Quando = ccHoraLacre},
                        {.Linha = 31, .Coluna = 90, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"},
                        {.Linha = 32, .Coluna = 80, .Campo = cpViasTexto},
                        {.Linha = 35, .Coluna = 33, .Campo = cpCidadeEmpresa, .Largura = 30, .Fonte = 16}},
                       CelulasData(35, 88, 99, 126, false)}),
};

} // namespace

void ImprimeGuiaTransitoPradeso(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
