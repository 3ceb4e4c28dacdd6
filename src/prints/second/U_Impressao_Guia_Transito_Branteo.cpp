// Transit guides of the Branteo firm on RDprint2: the Branteo guide (10 item lines) and
// the Branteo Para guide (14), both from line 15 with the footer, the temperature and the
// page totals on every page, sender and shipper after the company's inspection number,
// and the memo joined with the order's observation, printed line by line, justified to
// 72 characters; the memo gets its text back (the Para guide's trimmed). Both set
// RDprint2's pitch to 3.
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/second/SegundaImpressora.h"

namespace korvo {

namespace {


// Holds the settings the two guides share; each table below starts from a copy, fills in the
// columns, fonts and footer of its own form, and is handed to ImprimeSegunda together with the
// certificate form. Nothing here prints or keeps state between calls, so a layout change is a
// change of table values. Both tables are built by lambdas that run during static initialisation,
// so the helpers they call must not depend on globals of other units that are initialised later.
TLayoutSegunda GuiaBranteo() {
    return {.PresetPitch = 3,
            .Consignatario = TConsignatario::Edit,
            .RemetenteDosEdits = true,
            .Data = TData::EditOuEmissao,
            .JuncaoMemo = {.Junta = true, .AparaMemo = true},
            .PrimeiraLinha = 15,
            .Asteriscos = TRegraAsteriscos::MemoOuEspaco,
            .QuantidadeAsteriscos = 74,
            .Observacao = {.Estrategia = TEstrategia::LinhasDoMemo, .Largura = 72}};
}

// The lambda is called on the spot, which lets the table be filled by assignment and still end up
// const.
const TLayoutSegunda kBranteo = [] {
    TLayoutSegunda l = GuiaBranteo();
    l.LinhasItens = 10;
    // The group 70, 15, 90, 9 comes back in the CelulasTotais call below; change both together, or
    // the totals no longer stand under the item columns.
    l.Item = CelulasItem(6, 70, 15, 90, 9, 110);
    l.ColunaAsteriscos = 6;
    l.Observacao.ColunaRotulo = 6;
    // The text starts six columns after its label at column 6, which leaves room for the label;
    // the Para table keeps the same distance with 4 and 10.
    l.Observacao.Coluna = 12;
    l.Rodape = Celulas({CelulasTotais(25, 22, 52, 70, 15, 90, 9),
                        {{.Linha = 25, .Coluna = 110, .Campo = cpGraus, .Texto = "Temp.: "},
                         {.Linha = 27, .Coluna = 90, .Campo = cpRemetente, .Texto = "{SIF_EMPRESA} - ",
                          .Transferencia = "edtRemetente"},
                         {.Linha = 28, .Coluna = 25, .Texto = "{NOME_FANTASIA} - S.I.F.: {SIF_EMPRESA}",
                          .Transferencia = "edtMarca"},
                         {.Linha = 28, .Coluna = 90, .Campo = cpConsignatario},
                         {.Linha = 29, .Coluna = 35, .Texto = "{ESTABELECIMENTO_ORIGEM}",
                          .Transferencia = "edtEstabelecimentoOrigem"},
                         {.Linha = 29, .Coluna = 90, .Campo = cpEmbarcador, .Texto = "{SIF_EMPRESA} - ",
                          .Transferencia = "edtEmbarcador"},
                         {.Linha = 30, .Coluna = 50, .Texto = "{PLACA_VEICULO}"},
                         {.Linha = 30, .Coluna = 90, .Campo = cpDestino},
                         {.Linha = 31, .Coluna = 35, .Campo = cpHoraLacre, .Quando = ccHoraLacre},
                         {.Linha = 31, .Coluna = 90, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"},
                         {.Linha = 35, .Coluna = 54, .Texto = "{PONTO_EMBARQUE}", .Limite = 21, .Fonte = 16,
                          .Transferencia = "edtPontoEmbarque"}},
                        CelulasData(35, 91, 103, 132, false)});
    return l;
}();

const TLayoutSegunda kBranteoPara = [] {
    TLayoutSegunda l = GuiaBranteo();
    // Added to the joining and trimming flags that GuiaBranteo already set, not in place of them.
    l.JuncaoMemo.GuardaAparado = true;
    l.LinhasItens = 14;
    l.Item = CelulasItem(4, 66, 15, 85, 10, 108);
    l.ColunaAsteriscos = 4;
    l.Observacao.ColunaRotulo = 4;
    l.Observacao.FonteRotulo = 16;
    l.Observacao.Coluna = 10;
    l.Observacao.Fonte = 16;
    l.Rodape = Celulas({CelulasTotais(30, 23, 53, 66, 15, 85, 10),
                        {{.Linha = 30, .Coluna = 108, .Campo = cpGraus, .Texto = "Temp.: "},
                         {.Linha = 32, .Coluna = 88, .Campo = cpRemetente, .Texto = "{SIF_EMPRESA} - ",
                          .Transferencia = "edtRemetente"},
                         {.Linha = 33, .Coluna = 88, .Campo = cpConsignatario},
                         {.Linha = 34, .Coluna = 90, .Campo = cpEmbarcador, .Texto = "{SIF_EMPRESA} - ",
                          .Transferencia = "edtEmbarcador"},
                         {.Linha = 35, .Coluna = 50, .Texto = "{PLACA_VEICULO}"},
                         {.Linha = 35, .Coluna = 88, .Campo = cpDestino},
                         {.Linha = 36, .Coluna = 35, .Campo = cpHoraLacre, .Quando = ccHoraLacre},
                         {.Linha = 36, .Coluna = 88, .Texto = "{NUMERO_LACRE} / S.I.F {SIF}"}},
                        CelulasData(40, 75, 98, 125, true)});
    return l;
}();

} // namespace

void ImprimeGuiaTransitoBranteo(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kBranteo); }
void ImprimeGuiaTransitoBranteoPara(TF_CertificadoInspecao** form) { ImprimeSegunda(form, kBranteoPara); }

} // namespace korvo
