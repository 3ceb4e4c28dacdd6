// The cells of each layout for a fixture of two invoices (orders 1 and 2 of the same
// customer) over several pages, written from each layout's cell tables and steps: the
// invoices differ in number, date of issue, order observation, origin establishment and
// company (sender, shipper, loading point, city, inspection number and trade name of
// companies 1 and 2), the products in their inspection number, so that every header
// shows that it read the first row and every footer which row it read. The form carries
// a series, degrees, copies, a seal time and a memo; the date edit is left empty where
// the layout then falls back on a date of its own (the server's, the billing date, the
// first row's date of issue).
#include "SegundaFixture.h"

#include "platform/rtl/DateTime.h"

namespace korvo::test {
namespace {

struct CasoEsperado {
    const char* exportacao;
    const char* arquivo;
    int linhas1, linhas2;   // rows of the first and the second invoice
    const char* memo;
    bool semData = false;   // edit_data_emissao left empty
};

const char* const kMemoCurto = "CARGA CONFERIDA NA EXPEDICAO.";
const char* const kMemoLongo =
    "PRODUTO ORIGINARIO DE ESTABELECIMENTO SOB INSPECAO FEDERAL, TRANSPORTADO EM VEICULO FRIGORIFICADO, "
    "LACRADO NA ORIGEM E MANTIDO A MENOS DEZOITO GRAUS.";

class Esperados : public SegundaTest, public ::testing::WithParamInterface<CasoEsperado> {};

TEST_P(Esperados, CellsOfTheDocument) {
    const CasoEsperado& c = GetParam();
    Nota(1, 501, QStringLiteral("OBS DO PEDIDO UM"), Produtos(c.linhas1, QStringLiteral("PRODUTO A")), 1, 5);
    Nota(2, 501, QStringLiteral("OBS DO PEDIDO DOIS"), Produtos(c.linhas2, QStringLiteral("PRODUTO B")), 2, 6, QStringLiteral("I"),
         QStringLiteral("ESTABELECIMENTO DOIS"));
    form->Memo1->SetText(QString::fromLatin1(c.memo));
    if (!c.semData) form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    form->edSerie->setText(QStringLiteral("1"));
    form->edGrau1->setText(QStringLiteral("-18"));
    form->edVias->SetValue(3);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(8, 15, 0, 0));
    // A default font set of the host's own, so that the cells written with Imp show it.
    form->RDprint1->SetFontePadrao(frPequeno);
    form->RDprint2->SetFontePadrao(frPequeno);
    const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
    ComparaComEsperado2(QString::fromLatin1(c.arquivo), paginas);
    EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variantes, Esperados, ::testing::Values(
    CasoEsperado{"ex_impressao_certificado_sanitario_calvessa", "calvessa-certificado", 13, 3, "", true},
    CasoEsperado{"ex_impressao_certificado_sanitario_mirtaldonorte", "mirtaldonorte-certificado", 13, 3, kMemoLongo},
    CasoEsperado{"ex_impressao_guia_transito_calvessabrava", "calvessa-guia", 16, 3, kMemoCurto},
    CasoEsperado{"ex_impressao_guia_transito_mirtaldo", "mirtaldo-guia", 13, 5, kMemoCurto},
    CasoEsperado{"ex_impressao_certificado_sanitario_mirtaldo", "mirtaldo-certificado", 10, 3, kMemoLongo},
    CasoEsperado{"ex_impressao_guia_transito_mirtaldonorte", "mirtaldonorte-guia", 10, 3, kMemoCurto},
    CasoEsperado{"ex_impressao_guia_transito_solmarde", "solmarde-guia", 16, 5, kMemoCurto},
    CasoEsperado{"ex_impressao_guia_transito_pradeso", "pradeso-guia", 8, 4, kMemoCurto},
    CasoEsperado{"ex_impressao_certificado_sanitario_sorvinel", "sorvinel-certificado", 8, 4, kMemoLongo, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_branteo", "branteo-certificado", 8, 4, kMemoLongo, true},
    CasoEsperado{"ex_impressao_certificado_sanitario_branteo_para", "branteo-para-certificado", 12, 4, kMemoLongo},
    CasoEsperado{"ex_impressao_guia_transito_branteo", "branteo-guia", 8, 4, kMemoCurto, true},
    CasoEsperado{"ex_impressao_guia_transito_branteo_para", "branteo-para-guia", 12, 4, kMemoCurto}),
    [](const ::testing::TestParamInfo<CasoEsperado>& i) {
        QString n = QString::fromLatin1(i.param.arquivo);
        return n.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

} // namespace
} // namespace korvo::test
