// The text pages of each variant for a small fixture: one page with a two-line
// observation (Memo1 with a line break, then the order's), and two pages where the
// rows pass the first page's item lines; edible and, where the page kind changes the
// page, not edible. The footers carry every field the form gives them.
#include "PrintFixture.h"

#include "platform/rtl/DateTime.h"

namespace korvo::test {
namespace {

const QString kMemo = QStringLiteral("CARGA LACRADA NA ORIGEM.\r\nMANTER CONGELADO.");
const QString kObsPedido = QStringLiteral(
    "PRODUTO ORIGINARIO DE ESTABELECIMENTO SOB INSPECAO FEDERAL, TRANSPORTADO EM VEICULO FRIGORIFICADO A -18 GRAUS.");
const QString kObsCurta = QStringLiteral("MANTER CONGELADO A -18 GRAUS.");

struct CasoEsperado {
    const char* exportacao;
    const char* arquivo;
    bool comestivel;
    int linhas;
    bool observacaoLonga;   // Memo1 and the long order observation; else the short one alone
    bool dataNoEdit;        // the variants that print today without it get 10/03/2026
};

class Esperados : public PrintTest, public ::testing::WithParamInterface<CasoEsperado> {};

TEST_P(Esperados, TextPages) {
    const CasoEsperado& c = GetParam();
    Pedido(1, 501, c.observacaoLonga ? kObsPedido : kObsCurta, Itens(c.linhas, c.comestivel ? 1 : 0));
    if (c.observacaoLonga) form->Memo1->SetText(kMemo);
    if (c.dataNoEdit) form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    form->edSerie->setText(QStringLiteral("1"));
    form->edGrau1->setText(QStringLiteral("5"));
    form->edVias->SetValue(3);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(8, 15, 0, 0));
    const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
    ComparaComEsperado(QString::fromLatin1(c.arquivo), paginas);
    EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variantes, Esperados, ::testing::Values(
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta", "drumeta-comestivel-uma", true, 2, true, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta", "drumeta-comestivel-duas", true, 18, false, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta", "drumeta-naocomestivel-uma", false, 2, true, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_lusqueira", "lusqueira-comestivel-uma", true, 2, true, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_lusqueira", "lusqueira-comestivel-duas", true, 12, false, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_lusqueira", "lusqueira-naocomestivel-uma", false, 2, true, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_pesvalo", "pesvalo-comestivel-uma", true, 2, true, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_pesvalo", "pesvalo-comestivel-duas", true, 16, false, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_drumeta_pesvalo", "pesvalo-naocomestivel-duas", false, 16, false, true},
    CasoEsperado{"ex_ImpressaoCertificadoSanitarioDrumetaTarvena", "tarvena-comestivel-uma", true, 2, true, true},
    CasoEsperado{"ex_ImpressaoCertificadoSanitarioDrumetaTarvena", "tarvena-comestivel-duas", true, 18, false, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_quelvis", "quelvis-comestivel-uma", true, 2, true, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_quelvis", "quelvis-comestivel-duas", true, 16, false, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_quelvis", "quelvis-naocomestivel-uma", false, 2, true, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_zulmeto", "zulmeto-comestivel-uma", true, 2, true, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_zulmeto", "zulmeto-comestivel-duas", true, 16, false, false},
    CasoEsperado{"ex_impressao_certificado_sanitario_zulmeto", "zulmeto-naocomestivel-duas", false, 11, false, false},
    CasoEsperado{"ex_impressao_guia_transito_vintaro", "vintaro-uma", true, 2, true, false},
    CasoEsperado{"ex_impressao_guia_transito_vintaro", "vintaro-duas", true, 14, false, false},
    CasoEsperado{"ex_impressao_guia_transito_drumeta", "guia-drumeta-comestivel-uma", true, 2, true, true},
    CasoEsperado{"ex_impressao_guia_transito_drumeta", "guia-drumeta-comestivel-duas", true, 18, false, true},
    CasoEsperado{"ex_impressao_guia_transito_drumeta", "guia-drumeta-naocomestivel-duas", false, 17, false, true},
    CasoEsperado{"ex_impressao_guia_transito_drumeta_lusqueira", "guia-lusqueira-comestivel-duas", true, 12, false, true},
    CasoEsperado{"ex_impressao_guia_transito_drumeta_lusqueira", "guia-lusqueira-naocomestivel-uma", false, 2, true, true},
    CasoEsperado{"ex_ImpressaoGuiaTransitoDrumetaTarvena", "guia-tarvena-comestivel-duas", true, 18, false, true}),
    [](const auto& info) { return NomeDeCaso({QString::fromLatin1(info.param.arquivo)}); });

// The variants with one page for every product print the same pages for an order whose
// products are not edible.
class MesmaPagina : public PrintTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MesmaPagina, EdibleOrNot) {
    // (A company that prints its data moves the guides' year in the final edible footer.)
    const QString semDados = QStringLiteral("update korvo_ven.parametros set imprime_dados_certificado = 0");
    ExecSql(host, semDados);
    Pedido(1, 501, kObsCurta, Itens(3, 1));
    form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    const QString comestivel = TextoCompacto(Imprime(QString::fromLatin1(GetParam())));
    RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
    ExecSql(host, semDados);
    Pedido(1, 501, kObsCurta, Itens(3, 0));
    EXPECT_EQ(TextoCompacto(Imprime(QString::fromLatin1(GetParam()))), comestivel);
}

INSTANTIATE_TEST_SUITE_P(Variantes, MesmaPagina,
                         ::testing::Values("ex_ImpressaoCertificadoSanitarioDrumetaTarvena", "ex_impressao_guia_transito_vintaro",
                                           "ex_ImpressaoGuiaTransitoDrumetaTarvena"),
                         [](const auto& info) { return NomeDeCaso({QString::fromLatin1(info.param)}); });

} // namespace
} // namespace korvo::test
