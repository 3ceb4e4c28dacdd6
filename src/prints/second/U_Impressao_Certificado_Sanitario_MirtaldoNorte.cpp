// Sanitary certificate of the Mirtaldo north plant: the orders selected in the grid
// refill IN-list key 0, one certificate per invoice on RDprint2, 12 item lines from
// line 11, the memo in up to three lines after the last invoice, the shipper from the
// form's company, and the computer's date.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .Relatorio = TRelatorio::PorNota,
    .SelecaoDaGrade = true,
    .AgrupaPorNota = true,
    .Data = TData::Hoje,
    .PrimeiraLinha = 11,
    .LinhasItens = 12,
    .Item = CelulasItem(9, 76, 15, 97, 10, 110),
    .Continua = TContinua::UltimoItem,
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 73, .ColunaAsteriscos = 9,
    .Observacao = {.Estrategia = TEstrategia::TresPedacos, .Largura = 126, .Coluna = 9},
    .Rodape = Celulas({RodapeCertificado(96, {.Linha = 26, .Coluna = 86, .Texto = "{REMETENTE}"},
                                         {.Linha = 28, .Coluna = 86, .Campo = cpNomeEmpresa}),
                       {{.Linha = 28, .Coluna = 30, .Campo = cpNomeEmpresa, .Quando = ccQuebraAsteriscos}}}),
};

} // namespace

void ImprimeCertificadoSanitarioMirtaldoNorte(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
