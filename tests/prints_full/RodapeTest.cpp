// The footer block: where each value comes from (row, header, override edits, transfer
// edits, DIVERSOS), the dates of the city line, and the variants' own footer rules.
#include "PrintFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <functional>

namespace korvo::test {
namespace {

// Runs the print exports over orders stored in the test database and reads single footer cells
// back by page, line and column. Each test inserts its orders with Pedido, sets the form's edits,
// and lets Imprime prepare the form and run one export; Celula then picks the text out of the
// returned pages. Orders, company settings and the form's edits last through a test, so a loop
// that needs a clean start reloads fixture.sql or builds a new form. The expected coordinates
// belong to one export's layout, and often to one kind of footer within it.
const QString kDrumeta = QStringLiteral("ex_impressao_certificado_sanitario_drumeta");

// Shares the database, library and form of PrintTest, and adds only the switch for the company's
// own data, which several variants consult when they choose a date or a column.
class Rodape : public PrintTest {
protected:
    // The update has no where clause, so it covers every company in the table. It holds until
    // fixture.sql is run again, which is why a test that reloads the fixture must call this again
    // afterwards.
    void semDadosDaEmpresa() { ExecSql(host, "update korvo_ven.parametros set imprime_dados_certificado = 0"); }
};

// Whether the parts a print showed are today's: the day when it began or when it ended
// (a print across midnight shows either). partes makes the parts of a day.
::testing::AssertionResult DeHoje(const QStringList& impresso, double antes, double depois,
                                  const std::function<QStringList(double)>& partes) {
    // The lists are compared whole, so the parts must all come from the same day: a day from
    // before midnight beside a month from after it would fail.
    if (impresso == partes(antes) || impresso == partes(depois)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << impresso.join(QLatin1Char(' ')).toStdString() << " is not today ("
                                         << partes(depois).join(QLatin1Char(' ')).toStdString() << ")";
}

// One stored order serves all the cases. They differ only in what is typed into the form before
// the print, so the expected text shows which source wins for that cell.
TEST_F(Rodape, FieldsOfTheDrumetaCertificate) {
    Pedido(1, 501, QString(), Itens(1));
    struct Caso {
        const char* nome;
        std::function<void(TF_CertificadoInspecao&)> prepara;
        int linha, coluna;
        QString esperado;
    };
    // For the cases that show what the footer prints from the row and the design values alone.
    const auto nada = [](TF_CertificadoInspecao&) {};
    // The notes cell reads 1001 because the invoice number is 1000 plus order 1. A zero in
    // degrees, copies or seal time suppresses its text, while 3 copies print as "03". Once
    // CheckBox2 is checked the transfer edits take over even when they are empty: "REM X" in
    // edit_remetente is ignored and the sender cell stays unwritten, and "EO" is printed although
    // the SIF edit holds 77.
    const Caso casos[] = {
        {"notes from the row", nada, 35, 30, "1001"},
        {"notes override", [](auto& f) { f.edit_notas->setText("NF 9"); }, 35, 30, "NF 9"},
        {"series", nada, 35, 60, "0"},
        {"degrees 0: none", nada, 35, 122, "<nada>"},
        {"degrees", [](auto& f) { f.edGrau1->setText("5"); }, 35, 122, "5 GRAUS"},
        {"copies 0: none", nada, 47, 99, "<nada>"},
        {"copies", [](auto& f) { f.edVias->SetValue(3); }, 47, 99, "03"},
        {"seal time 0: none", nada, 45, 49, "<nada>"},
        {"seal number all the same", nada, 45, 106, "778899"},
        {"seal time", [](auto& f) { f.RororiDateTimeEdit3->SetTime(EncodeTime(17, 5, 0, 0)); }, 45, 49, "17:05:00"},
        {"origin from the SIF edit", [](auto& f) { f.EdtSIF->setText("77"); }, 41, 49, "SIF - 77"},
        {"origin: SIF edit of blanks", [](auto& f) { f.EdtSIF->setText("  "); }, 41, 49, "SIF - 1234"},
        {"sender override", [](auto& f) { f.edit_remetente->setText("REM X"); }, 37, 106, "REM X"},
        {"shipper override", [](auto& f) { f.edit_embarcador->setText("EMB X"); }, 41, 106, "EMB X"},
        {"consignee override", [](auto& f) { f.edit_consignatario->setText("OUTRO"); }, 39, 106, "OUTRO"},
        // Blanks are no override for the header, but the footer prints them.
        {"consignee of blanks", [](auto& f) { f.edit_consignatario->setText("   "); }, 39, 106, "   "},
        {"destination override", [](auto& f) { f.edit_destino->setText("DEST X"); }, 43, 106, "DEST X"},
        {"vehicle", nada, 43, 36, "ROD: ABC1D23/XYZ9K87"},
        {"transfer: loading point", [](auto& f) { f.CheckBox2->setChecked(true); f.edtPontoEmbarque->setText("PE"); }, 37, 37, "PE"},
        {"transfer: empty sender", [](auto& f) { f.CheckBox2->setChecked(true); f.edit_remetente->setText("REM X"); }, 37, 106, "<nada>"},
        {"transfer: empty brand", [](auto& f) { f.CheckBox2->setChecked(true); }, 39, 37, "<nada>"},
        {"transfer: origin", [](auto& f) { f.CheckBox2->setChecked(true); f.EdtSIF->setText("77"); f.edtEstabelecimentoOrigem->setText("EO"); }, 41, 49, "EO"},
        {"transfer: shipper", [](auto& f) { f.CheckBox2->setChecked(true); f.edtEmbarcador->setText("EMB T"); }, 41, 106, "EMB T"},
        {"emission date of the row", nada, 50, 101, "05"},
        {"emission date of the edit", [](auto& f) { f.edit_data_emissao->SetDate(EncodeDate(2026, 4, 20)); }, 50, 115, "Abril"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case, so that an override typed by one case can't reach the next.
        form = std::make_unique<TF_CertificadoInspecao>();
        // A new form comes with its design size of 44 lines by 136 columns, and a write beyond the
        // last column is refused. The footers reach column 150, so the larger size has to be set
        // again here.
        form->RDprint1->SetTamanhoQteLinhas(66);
        form->RDprint1->SetTamanhoQteColunas(160);
        c.prepara(*form);
        const TRDprintPaginas paginas = Imprime(kDrumeta);
        EXPECT_EQ(Celula(paginas, 1, c.linha, c.coluna), c.esperado);
    }
}

// Completes the order of precedence for the origin: the order's own establishment comes first,
// then the SIF edit, then the SIF of the batch ("SIF - 1234" in the table above).
TEST_F(Rodape, OriginOfTheOrderWinsOverTheSifEdit) {
    Pedido(1, 501, QString(), Itens(1), 1, QStringLiteral("ESTAB X"));
    form->EdtSIF->setText(QStringLiteral("77"));
    EXPECT_EQ(Celula(Imprime(kDrumeta), 1, 41, 49), "ESTAB X");
}

// The orders differ in both customer and city, which is what makes the document DIVERSOS. The
// notes cell spans the invoices from the lowest to the highest, 1001 for order 1 and 1002 for
// order 2.
TEST_F(Rodape, DiversosForTwoCustomersInTwoCities) {
    Pedido(1, 501, QString(), Itens(1));
    Pedido(2, 502, QString(), Itens(1, 1, QStringLiteral("PRODUTO B")));
    TRDprintPaginas paginas = Imprime(kDrumeta, {1, 2});
    EXPECT_TRUE(form->bDiversos);
    EXPECT_EQ(Celula(paginas, 1, 39, 106), "DIVERSOS");
    EXPECT_EQ(Celula(paginas, 1, 43, 106), "DIVERSOS");
    EXPECT_EQ(Celula(paginas, 1, 35, 30), "1001 a 1002");

    // Text in the edits beats DIVERSOS, and each edit replaces just its own cell.
    form->edit_consignatario->setText(QStringLiteral("C X"));
    form->edit_destino->setText(QStringLiteral("D X"));
    paginas = Imprime(kDrumeta, {1, 2});
    EXPECT_EQ(Celula(paginas, 1, 39, 106), "C X");
    EXPECT_EQ(Celula(paginas, 1, 43, 106), "D X");
}

// Both orders are stored before the first print, so printing {1} also shows that an order of the
// same load that was not chosen has no say in the decision.
TEST_F(Rodape, NoDiversosForOneOrderOrOneCity) {
    Pedido(1, 501, QString(), Itens(1));
    Pedido(3, 503, QString(), Itens(1, 1, QStringLiteral("PRODUTO C")));
    TRDprintPaginas paginas = Imprime(kDrumeta, {1});
    EXPECT_FALSE(form->bDiversos);
    EXPECT_EQ(Celula(paginas, 1, 39, 106), "CLIENTE UM LTDA");
    EXPECT_EQ(Celula(paginas, 1, 43, 106), "BRASILIA - DF");
    // Two customers of one city: the destinations agree, so the document is not DIVERSOS.
    paginas = Imprime(kDrumeta, {1, 3});
    EXPECT_FALSE(form->bDiversos);
    EXPECT_EQ(Celula(paginas, 1, 43, 106), "BRASILIA - DF");
}

// The variants that print today's date when the edit holds none, and the one that
// reads the row's emission date.
TEST_F(Rodape, TodayWithoutAnEmissionDateInTheEdit) {
    // Company data is switched off first because it moves the year: in the guides' final edible
    // footer the year then stands in column 148, not in the 150 read here. With a single item,
    // page 1 carries that final footer.
    semDadosDaEmpresa();
    Pedido(1, 501, QString(), Itens(1));
    // Each row gives the footer line of the date and the columns of day, month and year for one
    // export. Only the Pesvalo certificate writes a two-digit year, for example 26 for 2026.
    const struct {
        const char* exportacao;
        int linha, dia, mes, ano;
        QString formatoAno;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_drumeta_lusqueira", 47, 101, 117, 150, "YYYY"},
        {"ex_impressao_certificado_sanitario_drumeta_pesvalo", 53, 101, 117, 150, "YY"},
        {"ex_ImpressaoCertificadoSanitarioDrumetaTarvena", 50, 101, 115, 150, "YYYY"},
        {"ex_impressao_guia_transito_drumeta", 51, 101, 115, 150, "YYYY"},
        {"ex_impressao_guia_transito_drumeta_lusqueira", 47, 101, 117, 150, "YYYY"},
        {"ex_ImpressaoGuiaTransitoDrumetaTarvena", 50, 101, 115, 150, "YYYY"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        // The clock is read on both sides of the print, so a run that crosses midnight still has a
        // day to match.
        const double antes = Date();
        const TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
        const double depois = Date();
        const QStringList impresso{Celula(paginas, 1, c.linha, c.dia), Celula(paginas, 1, c.linha, c.mes),
                                   Celula(paginas, 1, c.linha, c.ano)};
        EXPECT_TRUE(DeHoje(impresso, antes, depois, [&](double d) {
            // PartesData gives a four-digit year, so the last part is replaced for the variant
            // that prints two digits.
            QStringList p = PartesData(d);
            if (c.formatoAno == "YY") p[2] = FormatDateTime(QStringLiteral("YY"), d);
            return p;
        }));
    }
    // The reference certificate keeps the row's emission date.
    EXPECT_EQ(Celula(Imprime(kDrumeta), 1, 50, 101), "05");
}

// The same order is printed twice and only the company setting changes in between. With the data
// on, the footer shows the issue date 05/03/2026 of the invoice; with it off, the current day.
TEST_F(Rodape, QuelvisPrintsTodayWhenTheCompanyDoesNotPrintItsData) {
    Pedido(1, 501, QString(), Itens(1));
    const QString exportacao = QStringLiteral("ex_impressao_certificado_sanitario_quelvis");
    TRDprintPaginas paginas = Imprime(exportacao);
    EXPECT_EQ((QStringList{Celula(paginas, 1, 49, 96), Celula(paginas, 1, 49, 112), Celula(paginas, 1, 49, 146)}),
              (QStringList{"05", "Março", "2026"}));
    semDadosDaEmpresa();
    const double antes = Date();
    paginas = Imprime(exportacao);
    const double depois = Date();
    EXPECT_TRUE(DeHoje({Celula(paginas, 1, 49, 96), Celula(paginas, 1, 49, 112), Celula(paginas, 1, 49, 146)}, antes, depois,
                       PartesData));
}

// Seventeen edible items fill one page and spill onto a second, giving a page-break footer and a
// final footer in one print. The first shows today, while the second keeps the invoice's date.
TEST_F(Rodape, ZulmetoPrintsTodayOnlyInTheEdiblePageBreakFooters) {
    semDadosDaEmpresa();
    const QString exportacao = QStringLiteral("ex_impressao_certificado_sanitario_zulmeto");
    Pedido(1, 501, QString(), Itens(17));
    const double antes = Date();
    TRDprintPaginas paginas = Imprime(exportacao);
    const double depois = Date();
    ASSERT_EQ(paginas.QtePaginas, 2);
    // Only the day and month cells are read, so the year is cut from the expected parts.
    EXPECT_TRUE(DeHoje({Celula(paginas, 1, 53, 101), Celula(paginas, 1, 53, 115)}, antes, depois,
                       [](double d) { return PartesData(d).mid(0, 2); }));
    EXPECT_EQ(Celula(paginas, 2, 53, 101) + Celula(paginas, 2, 53, 115), "05Março");

    // Reloading the fixture removes order 1, so that it can be inserted again with other items,
    // and also restores the company setting, which therefore has to be switched off again.
    RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
    semDadosDaEmpresa();
    // Twelve items that are not edible are enough for two pages. Their footers use other columns,
    // 86 and 105, and both keep the invoice's date.
    Pedido(1, 501, QString(), Itens(12, 0));
    paginas = Imprime(exportacao);
    ASSERT_EQ(paginas.QtePaginas, 2);
    EXPECT_EQ(Celula(paginas, 1, 53, 86) + Celula(paginas, 1, 53, 105), "05Março");
    EXPECT_EQ(Celula(paginas, 2, 53, 86) + Celula(paginas, 2, 53, 105), "05Março");
}

// The year sits in column 150 everywhere except in the last edible footer while company data is
// on, where it moves to 148. The case that is not edible stays at 150 in both settings.
TEST_F(Rodape, GuidesMoveTheYearOfTheFinalEdibleFooterForCompanyData) {
    const struct {
        const char* exportacao;
        bool comestivel;
        // The item count is chosen to give exactly two pages in that layout, so page 1 ends in a
        // page-break footer and page 2 in the final one.
        int linhas, linhaData;
        const char* pagina1;  // year column of the first page's footer
        const char* finalComDados;
        const char* finalSemDados;
    } casos[] = {
        {"ex_impressao_guia_transito_drumeta", true, 19, 51, "150", "148", "150"},
        {"ex_impressao_guia_transito_drumeta", false, 18, 50, "150", "150", "150"},
        {"ex_impressao_guia_transito_drumeta_lusqueira", true, 13, 47, "150", "148", "150"},
        {"ex_ImpressaoGuiaTransitoDrumetaTarvena", true, 19, 50, "150", "148", "150"},
    };
    // Looks for the year in both possible columns and returns the one that holds it, so a failure
    // shows where the year went; "none" means it is in neither.
    const auto colunaDoAno = [](const TRDprintPaginas& p, int pagina, int linha) {
        for (int coluna : {148, 150})
            if (Celula(p, pagina, linha, coluna) == "2026") return QString::number(coluna);
        return QStringLiteral("none");
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.exportacao << (c.comestivel ? " edible" : " not edible"));
        // The previous case left the company data off and its order stored. The reload undoes both
        // before the first print, which expects the data on.
        RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
        Pedido(1, 501, QString(), Itens(c.linhas, c.comestivel ? 1 : 0));
        // A date in the edit fixes the printed year at 2026, so the search for that text doesn't
        // depend on the day of the run.
        form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
        TRDprintPaginas paginas = Imprime(QString::fromLatin1(c.exportacao));
        ASSERT_EQ(paginas.QtePaginas, 2);
        EXPECT_EQ(colunaDoAno(paginas, 1, c.linhaData), c.pagina1);
        EXPECT_EQ(colunaDoAno(paginas, 2, c.linhaData), c.finalComDados);
        semDadosDaEmpresa();
        paginas = Imprime(QString::fromLatin1(c.exportacao));
        EXPECT_EQ(colunaDoAno(paginas, 2, c.linhaData), c.finalSemDados);
    }
}

// For products that are not edible, company 2 prints its fixed name even with "EMB X" typed in,
// whereas company 3 gives way to the edit and prints its own name only when the edit is empty.
// Edible products of company 2 follow the edit, one line lower.
TEST_F(Rodape, QuelvisShipperOfNotEdibleProductsByCompany) {
    const struct {
        int empresa;
        const char* sif;
        bool comestivel;
        const char* edit;
        int linha;
        const char* embarcador;
    } casos[] = {
        {2, "2222", false, "EMB X", 40, "FRIGORIFICO VESTRAGO S/A"},
        {2, "2222", true, "EMB X", 41, "EMB X"},
        {6, "6666", false, "", 40, "IND. COM. ALIM. QUORINDE LTDA"},
        {3, "3333", false, "", 40, "FRIGORIFICO TRES LTDA"},
        {3, "3333", false, "EMB X", 40, "EMB X"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.empresa << (c.comestivel ? " edible" : " not edible"));
        RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
        QList<ItemFixture> itens = Itens(1, c.comestivel ? 1 : 0);
        // The batch gets the SIF that goes with the case's company instead of the default 1234.
        itens[0].sifs = {QString::fromLatin1(c.sif)};
        Pedido(1, 501, QString(), itens, c.empresa);
        // Set in every case, also to empty text, because the form is kept through the loop and
        // would still hold the "EMB X" of the case before.
        form->edit_embarcador->setText(QString::fromLatin1(c.edit));
        EXPECT_EQ(Celula(Imprime(QStringLiteral("ex_impressao_certificado_sanitario_quelvis")), 1, c.linha, 110), c.embarcador);
    }
}

// Seventeen items of order 1 and one of order 2 give a page-break footer and a final footer, and
// two customers in two cities make the document DIVERSOS. Unlike the Drumeta certificate, this one
// prints XXXXXX when the seal time is 0.
TEST_F(Rodape, PesvaloFooterRules) {
    const QString exportacao = QStringLiteral("ex_impressao_certificado_sanitario_drumeta_pesvalo");
    Pedido(1, 501, QString(), Itens(17));
    Pedido(2, 502, QString(), Itens(1, 1, QStringLiteral("PRODUTO X")));
    TRDprintPaginas paginas = Imprime(exportacao, {1, 2});
    ASSERT_EQ(paginas.QtePaginas, 2);
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(Celula(paginas, pagina, 48, 49), "XXXXXX") << "seal time 0";
        EXPECT_EQ(Celula(paginas, pagina, 42, 112), "DIVERSOS");
    }
    // The edible final footer writes the destination (not from the edit) and the seal
    // number three columns further right.
    EXPECT_EQ(Celula(paginas, 1, 46, 112), "DIVERSOS");
    EXPECT_EQ(Celula(paginas, 2, 46, 115), "DIVERSOS");
    EXPECT_EQ(Celula(paginas, 2, 48, 115), "778899");
    form->edit_destino->setText(QStringLiteral("DEST X"));
    // The cell takes 36 characters, so the last four of these 40, "S...", are dropped. The
    // assertion below makes sure the text really is longer than the cell.
    form->edit_consignatario->setText(QStringLiteral("CONSIGNATARIO COM QUARENTA CARACTERES..."));
    ASSERT_EQ(form->edit_consignatario->text().size(), 40);
    paginas = Imprime(exportacao, {1, 2});
    // A typed destination goes to column 112 in the final footer as well; only the destination
    // taken from the orders is written at 115.
    EXPECT_EQ(Celula(paginas, 2, 46, 112), "DEST X");
    EXPECT_EQ(Celula(paginas, 1, 42, 112), "CONSIGNATARIO COM QUARENTA CARACTERE");
}

// This variant ignores both the sender edit and the SIF edit outside a transfer, and prints one
// plate where the Drumeta certificate prints two. Checking CheckBox2 brings in the sender from
// edtRemetente.
TEST_F(Rodape, ZulmetoSenderOriginAndVehicle) {
    Pedido(1, 501, QString(), Itens(1));
    form->edit_remetente->setText(QStringLiteral("REM X"));
    form->EdtSIF->setText(QStringLiteral("77"));
    TRDprintPaginas paginas = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_zulmeto"));
    EXPECT_EQ(Celula(paginas, 1, 40, 106), "FRIGORIFICO ZULMETO LTDA");
    EXPECT_EQ(Celula(paginas, 1, 43, 49), "SIF - 1234");
    EXPECT_EQ(Celula(paginas, 1, 44, 36), "ROD: ABC1D23");
    form->CheckBox2->setChecked(true);
    form->edtRemetente->setText(QStringLiteral("REM T"));
    paginas = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_zulmeto"));
    EXPECT_EQ(Celula(paginas, 1, 40, 106), "REM T");
}

} // namespace
} // namespace korvo::test
