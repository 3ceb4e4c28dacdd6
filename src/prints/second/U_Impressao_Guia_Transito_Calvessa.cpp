// Transit guide of the Calvessa firm: the orders selected in the grid refill IN-list
// key 0, one guide per invoice on RDprint2, 15 item lines from line 12, the plant rule,
// and the memo rewritten to ten lines (the form keeps that text), printed in pieces of
// 126 characters after "OBS:".
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {

const TLayoutSegunda kLayout{
    .Relatorio = TRelatorio::PorNota,
    .SelecaoDaGrade = true,
    .AgrupaPorNota = true,
    .RegraDaPlanta = true,
    .Data = TData::Hoje,
    .ReescritaMemo = {.Repeticoes = 2016, .Linhas = 10, .SoComTexto = true},
    .PrimeiraLinha = 12,
    .LinhasItens = 15,
    .Item = CelulasItem(5, 76, 15, 96, 9, 115),
    .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
    .QuantidadeAsteriscos = 74, .ColunaAsteriscos = 5,
    .Observacao = {.Estrategia = TEstrategia::PedacosDoMemo, .Largura = 126, .Coluna = 9, .Fonte = 16,
                   .ColunaRotulo = 5, .LimitePedacos = 631},
    .Rodape = RodapeGuia(),
};

} // namespace

void ImprimeGuiaTransitoCalvessa(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
