// How the full-page documents fill their pages: item rows, filler lines and the
// observation, page by page, for the page counts and observation lengths that change
// the page, and the two cases that once printed for ever.
#include "PrintFixture.h"

namespace korvo::test {
namespace {

// These names go unchanged to the print library through Imprime, so spelling and letter case must
// match its exports, and two naming styles stand side by side. They are also part of the test
// names.
const char* const kDrumeta = "ex_impressao_certificado_sanitario_drumeta";
const char* const kLusqueira = "ex_impressao_certificado_sanitario_drumeta_lusqueira";
const char* const kPesvalo = "ex_impressao_certificado_sanitario_drumeta_pesvalo";
const char* const kTarvena = "ex_ImpressaoCertificadoSanitarioDrumetaTarvena";
const char* const kQuelvis = "ex_impressao_certificado_sanitario_quelvis";
const char* const kZulmeto = "ex_impressao_certificado_sanitario_zulmeto";
const char* const kVintaro = "ex_impressao_guia_transito_vintaro";
const char* const kGuiaDrumeta = "ex_impressao_guia_transito_drumeta";
const char* const kGuiaLusqueira = "ex_impressao_guia_transito_drumeta_lusqueira";
const char* const kGuiaTarvena = "ex_ImpressaoGuiaTransitoDrumetaTarvena";

// One order printed through one export. The test name is built from the first four fields, so two
// cases of one instantiation must differ in at least one of them; a different item area or
// expected form is not enough.
struct CasoPaginas {
    const char* exportacao;
    bool comestivel;
    int linhas;        // rows of the document
    int observacao;    // characters of the order's observation
    int primeira, quantidade;  // the item area of the page kind
    const char* forma;
};

class Paginas : public PrintTest, public ::testing::WithParamInterface<CasoPaginas> {};

// "drumeta_comestivel_20_linhas_obs_100": the variant, the page kind, rows and observation.
std::string NomePaginas(const ::testing::TestParamInfo<CasoPaginas>& info) {
    const CasoPaginas& c = info.param;
    return NomeDeCaso({QString::fromLatin1(c.exportacao), c.comestivel ? QStringLiteral("comestivel") : QStringLiteral("naocomestivel"),
                       QString::number(c.linhas), QStringLiteral("linhas_obs"), QString::number(c.observacao)});
}

TEST_P(Paginas, ItemsFillersAndObservation) {
    const CasoPaginas& c = GetParam();
    // A length of 0 gives an empty text, which Pedido stores as NULL, so those cases print an
    // order without an observation.
    Pedido(1, 501, Texto(c.observacao), Itens(c.linhas, c.comestivel ? 1 : 0));
    const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
    EXPECT_EQ(Forma(paginas, c.primeira, c.quantidade), c.forma);
    // The form says nothing about errors the report raised while printing; SetUp collects those in
    // errosRelatorio, and they are joined here so that a failure shows their text.
    EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join(QLatin1Char('\n')).toStdString();
}

// The observation is cut into pieces of 120 characters: 120 take one line, 121 take two and 960
// take eight. Those lines are taken from the items of the first page. With 18 lines and one piece,
// 17 rows fit on one page, while 20 rows give 17 and then 3, with 14 fillers and the text again.
// With 35 rows the pages take 17 and 18, and since the second is full, a third holds 17 fillers
// and the text. Without an observation 18 rows fill one page and no further page follows.
INSTANTIATE_TEST_SUITE_P(Certificados, Paginas, ::testing::Values(
    CasoPaginas{kDrumeta, true, 1, 0, 16, 18, "16:I 17-33:x"},
    CasoPaginas{kDrumeta, false, 1, 150, 19, 14, "19:I 20-30:x 31-32:o"},
    CasoPaginas{kDrumeta, true, 1, 1, 16, 18, "16:I 17-32:x 33:o"},
    CasoPaginas{kDrumeta, true, 1, 120, 16, 18, "16:I 17-32:x 33:o"},
    CasoPaginas{kDrumeta, true, 1, 121, 16, 18, "16:I 17-31:x 32-33:o"},
    CasoPaginas{kDrumeta, true, 1, 960, 16, 18, "16:I 17-25:x 26-33:o"},
    CasoPaginas{kDrumeta, true, 20, 100, 16, 18, "16-32:I 33:o | 16-18:I 19-32:x 33:o"},
    CasoPaginas{kDrumeta, true, 17, 100, 16, 18, "16-32:I 33:o"},
    CasoPaginas{kDrumeta, true, 35, 100, 16, 18, "16-32:I 33:o | 16-33:I | 16-32:x 33:o"},
    CasoPaginas{kDrumeta, true, 18, 0, 16, 18, "16-33:I"},
    CasoPaginas{kDrumeta, false, 15, 0, 19, 14, "19-32:I | 19:I 20-32:x"},
    CasoPaginas{kLusqueira, true, 1, 0, 17, 12, "17:I 18-28:x"},
    CasoPaginas{kLusqueira, true, 13, 100, 17, 12, "17-27:I 28:o | 17-18:I 19-27:x 28:o"},
    CasoPaginas{kPesvalo, true, 17, 0, 20, 16, "20-35:I | 20:I 21-35:x"},
    CasoPaginas{kPesvalo, false, 2, 250, 20, 16, "20-21:I 22-32:x 33-35:o"},
    CasoPaginas{kTarvena, false, 1, 0, 16, 18, "16:I 17-33:x"},
    CasoPaginas{kQuelvis, true, 1, 0, 18, 16, "18:I 19-33:x"},
    CasoPaginas{kQuelvis, false, 1, 0, 18, 14, "18:I 19-31:x"},
    CasoPaginas{kQuelvis, false, 7, 900, 18, 14, "18-23:I 24-31:o | 18:I 19-23:x 24-31:o"},
    CasoPaginas{kZulmeto, true, 1, 0, 20, 16, "20:I 21-35:x"},
    CasoPaginas{kZulmeto, false, 1, 0, 24, 11, "24:I 25-34:x"},
    CasoPaginas{kZulmeto, false, 11, 100, 24, 11, "24-33:I 34:o | 24:I 25-33:x 34:o"},
    CasoPaginas{kZulmeto, false, 10, 100, 24, 11, "24-33:I 34:o"},
    CasoPaginas{kZulmeto, true, 17, 0, 20, 16, "20-35:I | 20:I 21-35:x"}), NomePaginas);

// kVintaro cuts at 131 characters, so 131 take one line, 132 two and 1048 eight; kGuiaDrumeta cuts
// at 120. In the case of 25 rows and 262 characters, two lines are reserved on the first page,
// leaving 12 rows. The other 13 rows leave one free line on the second page, which takes the first
// piece, and the second piece follows 12 fillers on a third page. For kGuiaDrumeta with 130
// characters, 50 rows split as 16, 18 and 16, while 52 fill 16, 18 and 18 and need a fourth page
// for the text.
INSTANTIATE_TEST_SUITE_P(Guias, Paginas, ::testing::Values(
    CasoPaginas{kVintaro, true, 1, 0, 17, 14, "17:I 18-30:x"},
    CasoPaginas{kVintaro, false, 1, 0, 17, 14, "17:I 18-30:x"},
    CasoPaginas{kVintaro, true, 1, 1, 17, 14, "17:I 18-29:x 30:o"},
    CasoPaginas{kVintaro, true, 1, 131, 17, 14, "17:I 18-29:x 30:o"},
    CasoPaginas{kVintaro, true, 1, 132, 17, 14, "17:I 18-28:x 29-30:o"},
    CasoPaginas{kVintaro, true, 1, 1048, 17, 14, "17:I 18-22:x 23-30:o"},
    CasoPaginas{kVintaro, true, 13, 100, 17, 14, "17-29:I 30:o"},
    CasoPaginas{kVintaro, true, 14, 100, 17, 14, "17-29:I 30:o | 17:I 18-29:x 30:o"},
    CasoPaginas{kVintaro, true, 14, 0, 17, 14, "17-30:I"},
    CasoPaginas{kVintaro, true, 15, 0, 17, 14, "17-30:I | 17:I 18-30:x"},
    CasoPaginas{kVintaro, true, 25, 262, 17, 14, "17-28:I 29-30:o | 17-29:I 30:o | 17-28:x 29:o"},
    CasoPaginas{kGuiaDrumeta, true, 3, 200, 17, 18, "17-19:I 20-32:x 33-34:o"},
    CasoPaginas{kGuiaDrumeta, false, 1, 0, 17, 17, "17:I 18-33:x"},
    CasoPaginas{kGuiaDrumeta, true, 1, 120, 17, 18, "17:I 18-33:x 34:o"},
    CasoPaginas{kGuiaDrumeta, true, 1, 121, 17, 18, "17:I 18-32:x 33-34:o"},
    CasoPaginas{kGuiaDrumeta, true, 1, 960, 17, 18, "17:I 18-26:x 27-34:o"},
    CasoPaginas{kGuiaDrumeta, true, 18, 0, 17, 18, "17-34:I"},
    CasoPaginas{kGuiaDrumeta, true, 19, 0, 17, 18, "17-34:I | 17:I 18-34:x"},
    CasoPaginas{kGuiaDrumeta, true, 40, 130, 17, 18, "17-32:I 33-34:o | 17-34:I | 17-22:I 23-32:x 33-34:o"},
    CasoPaginas{kGuiaDrumeta, true, 50, 130, 17, 18, "17-32:I 33-34:o | 17-34:I | 17-32:I 33-34:o"},
    CasoPaginas{kGuiaDrumeta, true, 52, 130, 17, 18, "17-32:I 33-34:o | 17-34:I | 17-34:I | 17-32:x 33-34:o"},
    CasoPaginas{kGuiaLusqueira, true, 13, 0, 17, 12, "17-28:I | 17:I 18-28:x"},
    CasoPaginas{kGuiaLusqueira, false, 4, 900, 17, 12, "17-20:I 21-28:o"},
    CasoPaginas{kGuiaTarvena, false, 1, 0, 16, 18, "16:I 17-33:x"}), NomePaginas);

// The first order's observation is empty (no line reserved) and a later order's is
// not: the text goes on the foot of the last page, on lines reserved for it then.
struct CasoObservacaoPosterior {
    const char* exportacao;
    // The second order's item continues the numbering, so 2 rows here make three items on the
    // page, the last being "PRODUTO 03".
    int linhasPrimeiro;   // rows of the first order ("PRODUTO 01"...), then one of the second
    int primeira, quantidade;
    const char* forma;
};

class ObservacaoPosterior : public PrintTest, public ::testing::WithParamInterface<CasoObservacaoPosterior> {};

TEST_P(ObservacaoPosterior, EndsWithTheTextOnTheLastPage) {
    const CasoObservacaoPosterior& c = GetParam();
    Pedido(1, 501, QString(), Itens(c.linhasPrimeiro));
    ItemFixture ultimo;
    // The description has to begin with PRODUTO, because that is how Forma recognises an item row.
    ultimo.descricao = QStringLiteral("PRODUTO %1").arg(c.linhasPrimeiro + 1, 2, 10, QLatin1Char('0'));
    Pedido(2, 502, Texto(100), {ultimo});
    // Both orders go into a single call, so their rows run on in one document instead of starting
    // a page each.
    const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao), {1, 2});
    EXPECT_EQ(Forma(paginas, c.primeira, c.quantidade), c.forma);
}

INSTANTIATE_TEST_SUITE_P(Todos, ObservacaoPosterior, ::testing::Values(
    CasoObservacaoPosterior{kDrumeta, 2, 16, 18, "16-18:I 19-32:x 33:o"},
    CasoObservacaoPosterior{kDrumeta, 18, 16, 18, "16-33:I | 16:I 17-32:x 33:o"},
    CasoObservacaoPosterior{kZulmeto, 2, 20, 16, "20-22:I 23-34:x 35:o"},
    CasoObservacaoPosterior{kVintaro, 2, 17, 14, "17-19:I 20-29:x 30:o"},
    CasoObservacaoPosterior{kGuiaDrumeta, 2, 17, 18, "17-19:I 20-33:x 34:o"},
    CasoObservacaoPosterior{kGuiaLusqueira, 12, 17, 12, "17-28:I | 17:I 18-27:x 28:o"}),
    [](const auto& info) { return NomeDeCaso({QString::fromLatin1(info.param.exportacao), QString::number(info.param.linhasPrimeiro), QStringLiteral("linhas")}); });

// An observation longer than eight pieces: eight lines reserved, the rest carried on to
// a further page after its filler lines.
struct CasoObservacaoLonga {
    const char* exportacao;
    int linhas, observacao;
    int primeira, quantidade;
    const char* forma;
};

class ObservacaoLonga : public PrintTest, public ::testing::WithParamInterface<CasoObservacaoLonga> {};

TEST_P(ObservacaoLonga, GoesOnFurtherPagesAndEnds) {
    const CasoObservacaoLonga& c = GetParam();
    Pedido(1, 501, Texto(c.observacao), Itens(c.linhas));
    // Reaching the comparison already proves that the print ended; a print that kept adding pages
    // would hang here and not fail an expectation.
    const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
    EXPECT_EQ(Forma(paginas, c.primeira, c.quantidade), c.forma);
}

INSTANTIATE_TEST_SUITE_P(Todos, ObservacaoLonga, ::testing::Values(
    CasoObservacaoLonga{kDrumeta, 1, 1000, 16, 18, "16:I 17-25:x 26-33:o | 16-25:x 26:o"},
    CasoObservacaoLonga{kDrumeta, 10, 1000, 16, 18, "16-25:I 26-33:o | 16-25:x 26:o"},
    CasoObservacaoLonga{kDrumeta, 1, 2100, 16, 18, "16:I 17-25:x 26-33:o | 16-25:x 26-33:o | 16-25:x 26-27:o"},
    CasoObservacaoLonga{kVintaro, 1, 1100, 17, 14, "17:I 18-22:x 23-30:o | 17-22:x 23:o"},
    CasoObservacaoLonga{kGuiaDrumeta, 18, 1000, 17, 18, "17-26:I 27-34:o | 17-24:I 25-26:x 27-34:o | 17-26:x 27:o"},
    CasoObservacaoLonga{kGuiaLusqueira, 4, 1000, 17, 12, "17-20:I 21-28:o | 17-20:x 21:o"}),
    [](const auto& info) {
        return NomeDeCaso({QString::fromLatin1(info.param.exportacao), QString::number(info.param.linhas), QStringLiteral("linhas_obs"),
                           QString::number(info.param.observacao)});
    });

// Memo1 ending in a line break: the variants that join it untrimmed count the break (two
// characters), which reserves one more line at a band edge (117 + CR LF + " X" is 121).
TEST_F(PrintTest, UntrimmedMemoCountsItsLastLineBreak) {
    Pedido(1, 501, QStringLiteral("X"), Itens(1));
    // Set once before the three prints. Preparing the form again for each print leaves this memo
    // as it is, so the three variants work from the same text.
    form->Memo1->SetText(Texto(117, QLatin1Char('m')) + QStringLiteral("\r\n"));
    const TRDprintPaginas quelvis = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_quelvis"));
    EXPECT_EQ(Forma(quelvis, 18, 16), "18:I 19-31:x 32-33:o");
    // The first piece of 120 holds the 117 letters, the line break and the space; the cell shows
    // the letters without that trailing white space. The X is character 121 and falls to the next
    // line.
    EXPECT_EQ(Celula(quelvis, 1, 32, 12), Texto(117, QLatin1Char('m')));
    EXPECT_EQ(Celula(quelvis, 1, 33, 12), "X");
    EXPECT_EQ(Forma(Imprime(QStringLiteral("ex_impressao_certificado_sanitario_zulmeto")), 20, 16), "20:I 21-33:x 34-35:o");
    const TRDprintPaginas drumeta = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_drumeta"));
    EXPECT_EQ(Forma(drumeta, 16, 18), "16:I 17-32:x 33:o");
    // Trimmed first, the memo gives 117 + 2 = 119 characters, which fit in one piece, so this
    // variant keeps one line and one more filler.
    EXPECT_EQ(Celula(drumeta, 1, 33, 8), Texto(117, QLatin1Char('m')) + QStringLiteral(" X"));
}

} // namespace
} // namespace korvo::test
