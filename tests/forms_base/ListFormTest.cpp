// The single and list form bases: rights and buttons, shortcuts, Enter as Tab, sorting by
// a column title and the printed listing.
#include "FormsFixture.h"

#include "forms/C_EntryGrid5.h"
#include "forms/C_Form5.h"
#include "forms/C_FiltroGlobal2.h"
#include "forms/ClausulasLista.h"
#include "forms/U_Listagem5.h"
#include "platform/layout/Layout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace korvo;

namespace {

// Exercises the list and single form bases through real windows on the test table, and the
// rewriting of the ORDER BY on plain text. Most tests show a form, wait until it is active so that
// keys reach it, and then compare its buttons, statement lines and rows. Where a key or button
// opens a modal window, the steps for it are queued beforehand, since the triggering call does not
// return until that window closes. The statement below has no markers, so the first sort has to
// add them.
const QStringList kLista = {
    QStringLiteral("SELECT /*PRG #1*/ *"),
    QStringLiteral("FROM (select codigo \"CODIGO\", nome \"NOME\", preco \"PRECO\", cadastro \"CADASTRO\" from korvo.t_produto)"),
};

// A product list on either kind of grid: the flag picks the view, whose header clicks turn the
// sort direction, or the plain grid, whose title clicks sort without one. The three columns are
// sections 0 to 2, the numbers that clickHeader takes.
class ListaProdutos : public TF_EntryGrid5 {
public:
    explicit ListaProdutos(bool cx = false) {
        SetCaption(QStringLiteral("Produtos"));
        MainTable->SQL().SetLines(kLista);
        auto* layout = new QHBoxLayout(ClientArea);
        TDataGridBase* g;
        if (cx) {
            cxGridTV = new TcxGridDBTableView(ClientArea, QStringLiteral("cxGrid1DBTableView1"));
            cxGridTV->OnColumnHeaderClick = [this](TcxGridDBTableView* v, TcxGridDBColumn* c) { CliqueTituloCxGrid(v, c); };
            g = cxGridTV;
        } else {
            Grid = new TDBGrid(ClientArea, QStringLiteral("DBGrid1"));
            Grid->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
            g = Grid;
        }
        g->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        g->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 160);
        g->AddColumn(QStringLiteral("PRECO"), QStringLiteral("Preço"), 80);
        g->SetDataSource(DS_MainTable);
        g->SetReadOnly(true);
        layout->addWidget(g);
        B_Novo->OnClick = [this](QObject*) { ++novos; };
        // The base handler runs first and the count goes up after it, so a count of 1 also means
        // that the handler returned without throwing. The handler for a new record does nothing
        // but count.
        B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); ++alteras; };
        B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); ++excluis; };
        resize(700, 400);
    }
    TDataGridBase* grade() const { return Grid ? static_cast<TDataGridBase*>(Grid) : cxGridTV; }
    int novos = 0, alteras = 0, excluis = 0;
};

// The failed assertion leaves this helper only, so a calling test goes on after it.
void showAndWait(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

void clickHeader(TDataGridBase* g, int section) {
    QHeaderView* h = g->horizontalHeader();
    // The click goes to the viewport, the widget that gets a header's mouse events, five pixels
    // inside the section's left edge. The viewport position allows for horizontal scrolling.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(section) + 5, h->height() - 5));
}

TEST(OrdenaLista, RewritesTheOrderAfterTheMarkers) {
    const QString w = kMarcadorWhere, o = kMarcadorOrderBy;
    struct Case {
        QStringList in;
        // An empty direction writes no word after the column. Quotes within a name are doubled, so
        // Nome "E" becomes "Nome ""E""" and stays one identifier.
        QString campo, direcao;
        // The last two cases share one input, a statement with just the WHERE marker, and differ
        // in this rule alone: SemOrderBy puts in a second marker, SeAusente keeps the one already
        // there.
        TRegraMarcadorWhere regra;
        QStringList out;
    } cases[] = {
        {{"select *", "from t"}, "CODIGO", "", TRegraMarcadorWhere::SeAusente, {"select *", "from t", w, o, "ORDER BY \"CODIGO\""}},
        {{"select *", w, "WHERE ", "  \"A\" = :P", o, "ORDER BY \"X\""}, "Nome \"E\"", "DESC", TRegraMarcadorWhere::SeAusente,
         {"select *", w, "WHERE ", "  \"A\" = :P", o, "ORDER BY \"Nome \"\"E\"\"\" DESC"}},
        // A marker on the first line does not count: the new order comes after it.
        {{o + " select *"}, "A", "ASC", TRegraMarcadorWhere::SeAusente, {o + " select *", w, o, "ORDER BY \"A\" ASC"}},
        // The editing form adds the WHERE marker whenever there was no ORDER BY marker.
        {{"select *", w}, "A", "", TRegraMarcadorWhere::SemOrderBy, {"select *", w, w, o, "ORDER BY \"A\""}},
        {{"select *", w}, "A", "", TRegraMarcadorWhere::SeAusente, {"select *", w, o, "ORDER BY \"A\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(OrdenaLista(c.in, c.campo, c.direcao, c.regra), c.out) << c.in.join(" / ").toStdString();
}

TEST_F(FormsTest, RightsAndRowsSwitchTheButtons) {
    struct Case {
        // A 1 in these columns takes the right away, so 0, 0 is the user who may do everything.
        int noInsert, noDelete;
        bool empty;
        bool novo, altera, exclui, print;
    } cases[] = {
        {0, 0, false, true, true, true, true},
        {1, 0, false, false, true, true, true},
        {0, 1, false, true, true, false, true},
        {0, 0, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The old row is deleted and a new one inserted before the form exists, so each form finds
        // exactly one row of rights, that of its own case.
        korvo::test::ExecSql(conn, "DELETE FROM korvo.direito_usuario");
        rights(c.noInsert, 0, c.noDelete);
        ListaProdutos f;
        // The condition lands after the subselect and lets no row through. Change, delete and
        // print then go off although no right is withheld, while new stays on.
        if (c.empty) f.MainTable->SQL().Add(QStringLiteral("where 1 = 0"));
        showAndWait(&f);
        SCOPED_TRACE(testing::Message() << "noInsert " << c.noInsert << " noDelete " << c.noDelete << " empty " << c.empty);
        EXPECT_EQ(f.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(f.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(f.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(f.B_Print->isEnabled(), c.print);
        EXPECT_EQ(f.Imprime1->isEnabled(), c.print);
        EXPECT_TRUE(f.B_Filtro->isEnabled());
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        EXPECT_TRUE(f.B_Pesquisa_Principal->isHidden());
        // A disabled menu item's shortcut does nothing.
        QTest::keyClick(&f, Qt::Key_Insert);
        // The form is created anew in each pass, so its counter starts at 0 and shows this pass's
        // key press alone.
        EXPECT_EQ(f.novos, c.novo ? 1 : 0);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(FormsTest, ShortcutsRunTheButtonsAndAltF4Closes) {
    ListaProdutos f;
    showAndWait(&f);
    QTest::keyClick(&f, Qt::Key_Return, Qt::AltModifier);
    QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_Insert);
    EXPECT_EQ(f.alteras, 1);
    EXPECT_EQ(f.excluis, 1);
    EXPECT_EQ(f.novos, 1);
    // Set inside the queued steps and checked after the key click, because the dialog no longer
    // exists by then.
    bool filterShown = false;
    whileModal([&] {
        TF_FiltroGlobal2* d = f.FiltroAberto();
        filterShown = d && d->isVisible() && d->Caption() == "Filtro";
        if (d) QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
    });
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filterShown);
    EXPECT_EQ(f.FiltroAberto(), nullptr) << "the dialog lives for one exchange";
    activate(&f);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc means nothing to the list form";
    // The key event goes straight to the form with no window manager in between, so the form
    // itself has to react by closing.
    QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Q_Criterio_Filtro2->Active()) << "the saved criteria go with the form";
}

TEST_F(FormsTest, TitleClickSortsByTheColumnAndReplacesTheOrder) {
    ListaProdutos f;
    showAndWait(&f);
    clickHeader(f.Grid, 1);
    EXPECT_EQ(f.MainTable->SQL().Lines(), kLista + QStringList({kMarcadorWhere, kMarcadorOrderBy, "ORDER BY \"NOME\""}));
    ASSERT_TRUE(f.MainTable->Active());
    EXPECT_EQ(column(f.MainTable, "NOME").first(), "abacaxi") << "MariaDB sorts without regard to case";
    clickHeader(f.Grid, 2);
    // The second sort replaces the first: still one pair of markers and a single ORDER BY line.
    EXPECT_EQ(f.MainTable->SQL().Lines(), kLista + QStringList({kMarcadorWhere, kMarcadorOrderBy, "ORDER BY \"PRECO\""}));
    // Prices rise in this order: 2.5, 7.25, 10.5, 15 and 20. As text, 10.5 would come before 2.5.
    EXPECT_EQ(column(f.MainTable, "CODIGO"), QStringList({"12", "3", "1", "11", "2"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A column that is not in the statement: the error reaches the dialog, the cursor comes back.
    f.Grid->AddColumn(QStringLiteral("SEM_COLUNA"), QStringLiteral("?"), 40);
    // The new column is section 3. Sorting by it makes the database refuse the statement, and the
    // single error must arrive through the exception handler.
    clickHeader(f.Grid, 3);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormsTest, HeaderClickOfAViewSortsByTheClickedColumnAndTurnsTheDirection) {
    ListaProdutos f(true);
    showAndWait(&f);
    f.cxGridTV->setFocus();
    f.cxGridTV->SetSelectedIndex(0);   // the focus stays in CODIGO
    clickHeader(f.cxGridTV, 1);
    EXPECT_EQ(f.MainTable->SQL().Lines().last(), "ORDER BY \"NOME\" ASC");
    EXPECT_EQ(column(f.MainTable, "NOME").last(), "Picanha");
    // A second click on the same column turns ASC into DESC; the click on another column further
    // down starts with ASC again.
    clickHeader(f.cxGridTV, 1);
    EXPECT_EQ(f.MainTable->SQL().Lines().last(), "ORDER BY \"NOME\" DESC");
    EXPECT_EQ(column(f.MainTable, "NOME").first(), "Picanha");
    EXPECT_EQ(f.cxGridTV->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(f.cxGridTV, 2);
    EXPECT_EQ(f.MainTable->SQL().Lines().last(), "ORDER BY \"PRECO\" ASC");
    // Three sorts have run by now, and the marker added by the first must have been reused by the
    // other two.
    EXPECT_EQ(f.MainTable->SQL().Lines().count(kMarcadorWhere), 1);
}

TEST_F(FormsTest, PrintListsTheGridWithTheTranslatedTitle) {
    ListaProdutos semGrade;
    // This clears the form's pointer alone; the grid widget remains in the client area, and
    // printing has to cope with having no grid to list.
    semGrade.Grid = nullptr;
    showAndWait(&semGrade);
    semGrade.B_Print->Click();   // no grid: nothing, no window
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    semGrade.close();

    ListaProdutos f;
    showAndWait(&f);
    QString titulo;
    int colunas = -1;
    whileModal([&] {
        // The listing exists only while its preview is open, so its title and columns have to be
        // read in here and kept in locals.
        if (F_Listagem5) {
            titulo = F_Listagem5->QRLabel1->Caption;
            colunas = F_Listagem5->ColumnHeaderBand1->ItemCount();
        }
        // Closing the preview ends its modal loop; without this the key press below would not
        // return.
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(titulo, "Listagem Produtos");
    EXPECT_EQ(colunas, 3);
    EXPECT_EQ(F_Listagem5, nullptr) << "the listing is freed after its preview";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// The print button lists through the listing's one routine: a grid without columns of
// its own lists the columns it shows; every column takes its width as shown on screen.
TEST_F(FormsTest, PrintOfAGridWithoutItsOwnColumnsListsWhatItShows) {
    // No column is added to this grid, so it shows the four fields of the statement, where the
    // other form declares three.
    struct Lista : TF_EntryGrid5 {
        Lista() {
            SetCaption(QStringLiteral("Produtos"));
            MainTable->SQL().SetLines(kLista);
            auto* layout = new QHBoxLayout(ClientArea);
            Grid = new TDBGrid(ClientArea, QStringLiteral("DBGrid1"));
            Grid->SetDataSource(DS_MainTable);
            layout->addWidget(Grid);
            resize(700, 400);
        }
    };
    const auto listagem = [&](TF_EntryGrid5& f) {
        QStringList colunas;
        whileModal([&] {
            if (F_Listagem5)
                for (int i = 0; i < F_Listagem5->ColumnHeaderBand1->ItemCount(); ++i) {
                    const auto* t = dynamic_cast<const TLayoutLabel*>(F_Listagem5->ColumnHeaderBand1->Item(i));
                    // The width is compared in whole hundredths of a millimetre, so no
                    // floating-point digits get into the text. The expected values are rounded the
                    // same way.
                    if (t) colunas << QStringLiteral("%1 %2").arg(t->Caption).arg(qRound(t->Width * 100));
                }
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        QTest::mouseClick(f.B_Print, Qt::LeftButton);
        return colunas;
    };
    const auto largura = [](int pixels) { return qRound(TLayoutUnits::ToMm(pixels) * 100); };

    Lista f;
    showAndWait(&f);
    // A width set by hand tells a listing that uses the width on screen from one that falls back
    // on a default.
    f.Grid->setColumnWidth(1, 150);
    // Asserted because the loop below reads the header and width of exactly four columns.
    ASSERT_EQ(f.Grid->model()->columnCount(), 4);
    QStringList esperadas;
    for (int i = 0; i < 4; ++i)
        esperadas << QStringLiteral("%1 %2").arg(f.Grid->model()->headerData(i, Qt::Horizontal).toString()).arg(largura(f.Grid->columnWidth(i)));
    EXPECT_EQ(listagem(f), esperadas);
    f.close();

    // Declared columns: the width the user gave one on screen.
    ListaProdutos p;
    showAndWait(&p);
    p.Grid->setColumnWidth(1, 210);
    // Nome was declared with 160 pixels and must be listed with the 210 set on screen; the other
    // two keep their declared 60 and 80.
    EXPECT_EQ(listagem(p), QStringList({QStringLiteral("Código %1").arg(largura(60)), QStringLiteral("Nome %1").arg(largura(210)),
                                        QStringLiteral("Preço %1").arg(largura(80))}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A single form with two edits, a memo and a grid, created in the order in which Enter is to move
// through them.
class Simples : public TF_Single_Form5 {
public:
    Simples() {
        auto* l = new QVBoxLayout(ClientArea);
        l->addWidget(e1 = new QLineEdit(ClientArea));
        l->addWidget(e2 = new QLineEdit(ClientArea));
        l->addWidget(memo = new QPlainTextEdit(ClientArea));
        l->addWidget(grid = new TDBGrid(ClientArea));
    }
    QLineEdit *e1, *e2;
    QPlainTextEdit* memo;
    TDBGrid* grid;
};

TEST_F(FormsTest, EnterActsAsTabButAMemoAndAGridKeepIt) {
    // Query and data source are declared before the form, so they are destroyed after it and the
    // grid does not outlive what it shows.
    auto q = std::make_unique<TQuery>();
    q->SQL().SetLines(kLista);
    q->Open();
    TDataSource ds;
    ds.SetDataSet(q.get());
    Simples f;
    f.grid->SetDataSource(&ds);
    showAndWait(&f);
    EXPECT_EQ(f.Caption(), "<Inserir um Título>");
    f.e1->setFocus();
    QTest::keyClick(f.e1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.e2);
    // Key_Enter is the keypad key and Key_Return the main one; both have to move the focus on.
    QTest::keyClick(f.e2, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
    QTest::keyClicks(f.memo, "a");
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, "b");
    EXPECT_EQ(f.memo->toPlainText(), "a\nb");
    f.grid->setFocus();
    // Index 3 is the last of the four columns, so the next Enter has to wrap to 0 and the one
    // after it move to 1, with the focus staying in the grid.
    f.grid->SetSelectedIndex(3);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->SelectedIndex(), 0) << "from the last column to the first";
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->SelectedIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    QTest::keyClick(f.grid, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()) << "Esc closes the single form";
}

} // namespace
