// Transit guide of the Mirtaldo firm on RDprint2: the report statement rebuilt
// (ReabreConsultaRelatorio), 15 item lines from line 12 with the document block on every
// page, the memo's observation block reserved at the foot of every full page and filling
// the last one, the plant rule, the override and transfer edits.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

#include <tuple>

namespace korvo {

namespace {

// The guide footer, with the transfer edits in place of loading point, sender, origin
// and shipper, the copies only above 0, and the company's city before the date.
std::vector<TCelulaRodape> Rodape() {
    std::vector<TCelulaRodape> r = RodapeGuia();
    for (const auto& [linha, coluna, edit] : {std::tuple{29, 28, "edtPontoEmbarque"}, std::tuple{29, 84, "edtRemetente"},
                                              std::tuple{32, 35, "edtEstabelecimentoOrigem"},
                                              std::tuple{32, 86, "edtEmbarcador"}}) {
        CelulaEm(r, linha, coluna).Transferencia = edit;
    }
    CelulaEm(r, 37, 74).Quando = ccVias;
    r.insert(r.end() - 3, {.Linha = 39, .Coluna = 72, .Texto = "{CIDADE}"});
    return r;
}

const TLayoutSegunda kLayout{
    .Relatorio = TRelatorio::Mirtaldo,
    .Consignatario = TConsignatario::Edit,
    .RemetenteDosEdits = true,
    .RegraDaPlanta = true,
    .Data = TData::EditOuHoje,
    .PrimeiraLinha = 12,
    .LinhasItens = 15,
    .Item = CelulasItem(5, 76, 15, 96, 9, 115),
    .Asteriscos = TRegraAsteriscos::SemObservacao,
    .QuantidadeAsteriscos = 74, .ColunaAsteriscos = 5,
    .Observacao = {.Estrategia = TEstrategia::BlocoReservado, .Largura = 126, .Coluna = 5},
    .Rodape = Rodape(),
};

} // namespace

void ImprimeGuiaTransitoMirtaldo(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kLayout); }

} // namespace korvo
