// Sanitary certificate of the Mirtaldo firm on RDprint2, from the host's report rows:
// 12 item lines from line 11 with the document block on every page and "CONTINUA..."
// beside the last row of every page but the last, the plant rule, the transfer edits of
// sender and shipper, the memo in up to three lines, and the computer's date.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .RegraDaPlanta = true,
    .Data = TData::Hoje,
    .PrimeiraLinha = 11,
    .LinhasItens = 12,
    .Item = CelulasItem(9, 76, 15, 97, 10, 110),
    .Continua = TContinua::UltimoItem,
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 73, .ColunaAsteriscos = 9,
    .Observacao = {.Estrategia = TEstrategia::TresPedacos, .Largura = 126, .Coluna = 9},
    .Rodape = RodapeCertificado(97,
                                {.Linha = 26, .Coluna = 86, .Campo = cpRemetente, .Transferencia = "edtRemetente"},
                                {.Linha = 28, .Coluna = 86, .Campo = cpEmbarcador, .Transferencia = "edtEmbarcador"}),
};

} // namespace

void ImprimeCertificadoSanitarioMirtaldo(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
