// The filter dialog: the WHERE block of each operator on text, number and date fields,
// refused operators and connectors, and the dialog run from a list form as a user runs it.
#include "FormsFixture.h"

#include "forms/C_EntryGrid5.h"
#include "forms/C_FiltroGlobal2.h"
#include "forms/ClausulasLista.h"
#include "platform/rtl/SysUtils.h"

#include <QHBoxLayout>

using namespace korvo;

namespace {

// Turns filter criteria into a WHERE block with named parameters and checks both the text and the
// values bound to it. The first tests call MontaClausulaFiltro directly, with small callbacks for
// the field type and the parameter name, and flatten the resulting values to one string. The
// dialog tests drive a list form on the test table with keys and mouse: the steps are queued
// first, then Ctrl+F opens the modal dialog, whose event loop runs them. Afterwards they compare
// the statement lines, the rows listed, the saved criteria and the messages.
TFieldType tipoDe(const QString& campo) {
    if (campo == QLatin1String("NOME")) return TFieldType::ftString;
    if (campo == QLatin1String("CODIGO")) return TFieldType::ftFloat;
    if (campo == QLatin1String("CADASTRO")) return TFieldType::ftDateTime;
    // The case with a quote inside the field name ends here, and its value 1 is expected back as
    // text (t:1), not as a number.
    return TFieldType::ftUnknown;
}
// The number starts at 1 and runs on over all criteria of one call, so two criteria with one value
// each get P1 and P2.
QString nomeP(int n) { return QStringLiteral("P%1").arg(n); }

// Flattens the bound values to one comparable string, for example "P1=n:1.5 P2=n:10". A refused
// value is written with the text the user gave, whatever its type says, so a case can tell which
// of several values was turned down.
QString valores(const TClausulaFiltro& c) {
    QStringList out;
    for (const TValorFiltro& v : c.Valores) {
        if (v.Recusado) {
            out << v.Parametro + "=refused:" + v.Texto;
            continue;
        }
        switch (v.Tipo) {
        case TValorFiltro::tvTexto: out << v.Parametro + "=t:" + v.Texto; break;
        case TValorFiltro::tvNumero: out << v.Parametro + "=n:" + QString::number(v.Numero); break;
        // Here mm is the month and nn the minutes. The time is printed so that a date typed
        // without one is seen to become midnight, 00:00.
        case TValorFiltro::tvData: out << v.Parametro + "=d:" + FormatDateTime("dd/mm/yyyy hh:nn", v.Data); break;
        }
    }
    return out.join(" ");
}

TEST(MontaClausulaFiltro, EachOperatorOnTextNumberAndDateFields) {
    // The number is typed with the separator in force, so the ENTRE case holds under a comma as
    // well as a point; QString::number writes the result with a point, hence 1.5 in the expected
    // text.
    const QString dec(FormatSettings().DecimalSeparator);
    struct Case {
        // The fields are connector, field, operator, first value and second value. The connector
        // can stay empty here because each case is the first and sole criterion of its call.
        TCriterioFiltro c;
        // The table fixes rules that are easy to miss: CONTENDO trims " ab " before adding the
        // wildcards, DENTRO strips the outer quotes but leaves a doubled quote inside, MAIOR
        // ignores a second value, and NULO binds nothing whatever was typed. An empty value for a
        // number field is bound as empty text, not refused, and the LIKE operators bind text even
        // on CODIGO.
        QString line, values;
    } cases[] = {
        {{"", "NOME", "CONTENDO", " ab ", ""}, "  \"NOME\" LIKE :P1", "P1=t:%ab%"},
        {{"", "NOME", "DENTRO", "'a', b ,'c''d'", ""}, "  \"NOME\" IN (:P1, :P2, :P3)", "P1=t:a P2=t:b P3=t:c''d"},
        {{"", "NOME", "FINALIZADO", "x", ""}, "  \"NOME\" LIKE :P1", "P1=t:%x"},
        {{"", "NOME", "INICIADO", "O'Brien' OR 1=1 --", ""}, "  \"NOME\" LIKE :P1", "P1=t:O'Brien' OR 1=1 --%"},
        {{"", "NOME", "IGUAL", "", ""}, "  \"NOME\" = :P1", "P1=t:"},
        {{"", "CODIGO", "DIFERENTE", "5", ""}, "  \"CODIGO\" <> :P1", "P1=n:5"},
        {{"", "CODIGO", "ENTRE", "1" + dec + "5", "10"}, "  \"CODIGO\" BETWEEN :P1 AND :P2", "P1=n:1.5 P2=n:10"},
        {{"", "CODIGO", "MAIOR", "10", "99"}, "  \"CODIGO\" > :P1", "P1=n:10"},
        {{"", "CODIGO", "MAIOR IGUAL", "10", ""}, "  \"CODIGO\" >= :P1", "P1=n:10"},
        {{"", "CODIGO", "MENOR", "abc", ""}, "  \"CODIGO\" < :P1", "P1=refused:abc"},
        {{"", "CODIGO", "DENTRO", "1, x", ""}, "  \"CODIGO\" IN (:P1, :P2)", "P1=n:1 P2=refused:x"},
        {{"", "CODIGO", "IGUAL", "", ""}, "  \"CODIGO\" = :P1", "P1=t:"},
        {{"", "CODIGO", "INICIADO", "1a", ""}, "  \"CODIGO\" LIKE :P1", "P1=t:1a%"},
        {{"", "CODIGO", "FINALIZADO", "a1", ""}, "  \"CODIGO\" LIKE :P1", "P1=t:%a1"},
        {{"", "CODIGO", "MENOR IGUAL", "3", ""}, "  \"CODIGO\" <= :P1", "P1=n:3"},
        {{"", "CODIGO", "CONTENDO", "5", ""}, "  \"CODIGO\" LIKE :P1", "P1=t:%5%"},
        {{"", "CADASTRO", "IGUAL", "05/01/2024", ""}, "  \"CADASTRO\" = :P1", "P1=d:05/01/2024 00:00"},
        {{"", "CADASTRO", "DENTRO", "05/01/2024,'10/02/2024'", ""}, "  \"CADASTRO\" IN (:P1, :P2)", "P1=d:05/01/2024 00:00 P2=d:10/02/2024 00:00"},
        {{"", "CADASTRO", "NULO", "lixo", "lixo"}, "  \"CADASTRO\" IS NULL ", ""},
        {{"", "Nome\"; drop", "IGUAL", "1", ""}, "  \"Nome\"\"; drop\" = :P1", "P1=t:1"},
    };
    for (const Case& k : cases) {
        const TClausulaFiltro c = MontaClausulaFiltro({k.c}, tipoDe, nomeP);
        // The size is asserted because the lines are indexed next; with fewer than three of them
        // the reads below would run past the end.
        ASSERT_EQ(c.Linhas.size(), 3) << k.c.Operador.toStdString();
        EXPECT_EQ(c.Linhas[0], kMarcadorWhere);
        EXPECT_EQ(c.Linhas[1], "WHERE ");
        EXPECT_EQ(c.Linhas[2], k.line);
        EXPECT_EQ(valores(c), k.values) << k.c.Operador.toStdString() << " " << k.c.Campo.toStdString();
        // One refused value is enough to raise the flag for the whole clause: "1, x" binds P1 as
        // 1, refuses P2, and must still report a refusal.
        EXPECT_EQ(c.ValorRecusado, k.values.contains("refused")) << k.c.Operador.toStdString();
    }
    // No criteria must give no lines at all, since a marker followed by a bare WHERE would not be
    // a valid statement.
    EXPECT_TRUE(MontaClausulaFiltro({}, tipoDe, nomeP).Linhas.isEmpty());
}

TEST(MontaClausulaFiltro, ConnectorsJoinAndUnknownOperatorsOrConnectorsAreRefused) {
    const TClausulaFiltro c = MontaClausulaFiltro(
        {{"lixo", "NOME", "IGUAL", "a", ""}, {"OU", "CODIGO", "MAIOR", "1", ""}, {"E", "NOME", "NULO", "", ""}}, tipoDe, nomeP);
    // The first two lines, marker and WHERE, are skipped. The connector of the first criterion is
    // neither written nor checked, so "lixo" passes there, while OU becomes OR and E becomes AND.
    // NULO takes no parameter number.
    EXPECT_EQ(c.Linhas.mid(2), QStringList({"  \"NOME\" = :P1", "OR  \"CODIGO\" > :P2", "AND  \"NOME\" IS NULL "}));
    // Operators must match a known name exactly, so lower case "igual" is refused like a piece of
    // SQL. From the second criterion on the connector counts too, and an empty one is as invalid
    // as an unknown one.
    const QList<QList<TCriterioFiltro>> refused = {
        {{"", "NOME", "= 1 OR 1 = 1 --", "a", ""}},
        {{"", "NOME", "igual", "a", ""}},
        {{"", "NOME", "IGUAL", "a", ""}, {"OR 1=1 OR", "NOME", "IGUAL", "b", ""}},
        {{"", "NOME", "IGUAL", "a", ""}, {"", "NOME", "IGUAL", "b", ""}},
    };
    for (const auto& r : refused) EXPECT_THROW(MontaClausulaFiltro(r, tipoDe, nomeP), ECriterioInvalido);
    // Two ways for a date criterion to fail: an operator that dates do not take, although
    // 01/01/2024 itself is valid, and a second value that is no calendar day, which shows that
    // both ends of ENTRE are checked.
    for (const TCriterioFiltro& data : {TCriterioFiltro{"", "CADASTRO", "CONTENDO", "01/01/2024", ""},
                                        TCriterioFiltro{"", "CADASTRO", "ENTRE", "01/01/2024", "31/02/2024"}}) {
        // A plain EXPECT_THROW would not see the message, so the exception is caught by hand; the
        // failure after the call is needed because a call that does not throw would otherwise pass
        // unnoticed.
        try {
            MontaClausulaFiltro({data}, tipoDe, nomeP);
            ADD_FAILURE() << "accepted " << data.Operador.toStdString();
        } catch (const ECriterioInvalido& e) {
            EXPECT_EQ(e.Message(), "Data Inválida!\nFormato válido : DD/MM/AAAA");
        }
    }
}

// The list's own condition and its parameter sit inside the subselect, so a WHERE placed between
// the two markers applies to the outer query and can use the quoted column names.
const QStringList kLista = {
    QStringLiteral("SELECT /*PRG #1*/ *"),
    QStringLiteral("FROM (select codigo \"CODIGO\", nome \"NOME\", preco \"PRECO\", cadastro \"CADASTRO\" from korvo.t_produto"),
    QStringLiteral("      where codigo < :LIMITE)"),
    kMarcadorWhere,
    kMarcadorOrderBy,
    QStringLiteral("ORDER BY \"CODIGO\""),
};

class Lista : public TF_EntryGrid5 {
public:
    Lista() {
        SetCaption(QStringLiteral("Produtos"));
        MainTable->SQL().SetLines(kLista);
        // The value has to be there before the form is shown, because the tests read the rows
        // right after that without opening the table themselves. The highest code is 12, so 100
        // lets all five products through.
        MainTable->ParamByName(QStringLiteral("LIMITE"))->SetAsInteger(100);
        auto* l = new QHBoxLayout(ClientArea);
        Grid = new TDBGrid(ClientArea);
        Grid->SetDataSource(DS_MainTable);
        l->addWidget(Grid);
    }
};

using Criterio = std::array<QString, 5>;   // connector, field, operator, value 1, value 2

class FilterDialog : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The base set-up comes first because it creates the product table and the message hooks
        // that the form works with.
        list = std::make_unique<Lista>();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    void TearDown() override {
        // The form goes before the base tear-down drops its table and removes the hooks. Left to
        // the fixture's destructor, it would outlive both.
        list.reset();
        FormsTest::TearDown();
    }
    // Picks an item of a drop-down list with the keyboard: Home, then Down to it.
    static void choose(TDBComboBox* c, const QString& text) {
        c->setFocus();
        const int index = c->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        QTest::keyClick(c, Qt::Key_Home);
        // Home puts the list on item 0, so the item at index n takes n presses. Every press is a
        // real change of the box, and handlers run for the items passed on the way.
        for (int i = 0; i < index; ++i) QTest::keyClick(c, Qt::Key_Down);
        EXPECT_EQ(c->currentText(), text);
    }
    static void type(TDBEdit* e, const QString& text) {
        e->setFocus();
        // The edit is clicked as a user would enter it, and the selection that follows makes the
        // typed text replace the old value instead of adding to it.
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Runs the filter: removes the rows already there when asked, adds the criteria
    // through the dialog's controls and confirms (or cancels).
    void filter(const QList<Criterio>& criteria, bool confirm = true, bool clear = true) {
        // The steps run later from the event queue, so they hold copies of the criteria and flags
        // rather than references to this call's arguments.
        whileModal([=, this] {
            TF_FiltroGlobal2* d = list->FiltroAberto();
            ASSERT_TRUE(d);
            // The dialog opens with the rows saved by the last accepted filter; unless they are
            // deleted, the new criteria would be added to them.
            if (clear)
                while (!d->Q_Criterio->IsEmpty()) QTest::mouseClick(d->DBNavigator1->Button(TDBNavigator::nbDelete), Qt::LeftButton);
            // The navigator inserts before the current row: the last criterion goes in first.
            for (auto it = criteria.rbegin(); it != criteria.rend(); ++it) {
                const Criterio& k = *it;
                QTest::mouseClick(d->DBNavigator1->Button(TDBNavigator::nbInsert), Qt::LeftButton);
                // An empty connector leaves the row's default, E, which is why the saved rows of a
                // first criterion begin with "E,".
                if (!k[0].isEmpty()) choose(d->DBComboBox3, k[0]);
                choose(d->DBComboBox1, k[1]);
                // The operator is chosen before the values are typed, because a change of operator
                // can clear values already in the row.
                choose(d->DBComboBox2, k[2]);
                if (!k[3].isEmpty()) type(d->DBEdit1, k[3]);
                if (!k[4].isEmpty()) type(d->DBEdit2, k[4]);
            }
            QTest::mouseClick(confirm ? d->B_OK : d->B_Cancela, Qt::LeftButton);
        });
        activate(list.get());
        // This call returns once the dialog has closed, so what follows it already sees the
        // outcome of the queued steps.
        QTest::keyClick(list.get(), Qt::Key_F, Qt::ControlModifier);
        activate(list.get());
    }
    QStringList lines() const { return list->MainTable->SQL().Lines(); }
    QStringList codes() { return column(list->MainTable, "CODIGO"); }
    // Writes each saved criterion as its values joined by commas. An empty second value still
    // leaves its comma, as in "E,NOME,CONTENDO,ab,".
    QStringList saved() {
        QStringList out;
        for (const auto& r : list->Q_Criterio_Filtro2->Rows()) {
            QStringList v;
            for (const QVariant& x : r.values) v << Trim(x.toString());
            out << v.join(",");
        }
        return out;
    }
    std::unique_ptr<Lista> list;
};

TEST_F(FilterDialog, CriteriaBecomeTheWhereBlockAndAreKeptForTheNextFilter) {
    ASSERT_EQ(codes().size(), 5);
    filter({{"", "NOME", "CONTENDO", "ab", ""}, {"OU", "CODIGO", "MAIOR", "10", ""}});
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(lines(), kLista.mid(0, 3) + QStringList({kMarcadorWhere, "WHERE ", "  \"NOME\" LIKE :FILTRO_1",
                                                       "OR  \"CODIGO\" > :FILTRO_2", kMarcadorOrderBy, "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(list->MainTable->ParamByName("FILTRO_1")->AsString(), "%ab%");
    // Cupim (11) comes in through the code alone and abacaxi (12) through both conditions; with
    // AND in place of OR just 12 would remain.
    EXPECT_EQ(codes(), QStringList({"11", "12"}));
    EXPECT_EQ(saved(), QStringList({"E,NOME,CONTENDO,ab,", "OU,CODIGO,MAIOR,10,"}));

    // The next filter starts from the saved rows; cancelling keeps them and the list.
    int rowsShown = -1;
    // Capturing by reference is fine here, as the key click below does not return before these
    // steps have run.
    whileModal([&] {
        rowsShown = list->FiltroAberto()->Q_Criterio->RecordCount();
        QTest::mouseClick(list->FiltroAberto()->B_Cancela, Qt::LeftButton);
    });
    QTest::keyClick(list.get(), Qt::Key_F, Qt::ControlModifier);
    activate(list.get());
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(codes(), QStringList({"11", "12"}));
    EXPECT_EQ(saved().size(), 2);

    // Filtering again replaces the block; no rows remove the filter and keep the order.
    filter({{"", "NOME", "IGUAL", "Cupim", ""}});
    EXPECT_EQ(lines().count(kMarcadorWhere), 1);
    EXPECT_EQ(codes(), QStringList({"11"}));
    filter({});
    // With no criteria the WHERE marker goes as well, while the ORDER BY marker and the order
    // stay, so the list keeps its sorting.
    EXPECT_EQ(lines(), kLista.mid(0, 3) + QStringList({kMarcadorOrderBy, "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(codes().size(), 5);
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_EQ(list->MainTable->ParamByName("LIMITE")->AsInteger(), 100) << "the list's own parameter keeps its value";
}

TEST_F(FilterDialog, ValuesArriveAsPlainValues) {
    filter({{"", "NOME", "IGUAL", "O'Brien' OR 1=1 --", ""}});
    // Product 3 bears exactly this name, quotes and dashes included, so it is found only if the
    // text reaches the database as one value.
    EXPECT_EQ(codes(), QStringList({"3"}));
    filter({{"", "NOME", "CONTENDO", "'); DELETE FROM korvo.t_produto; --", ""}});
    EXPECT_TRUE(codes().isEmpty());
    // names() reads the table with a query of its own, apart from the filtered list, so five names
    // show that the rows are still there.
    EXPECT_EQ(names().split("|").size(), 5);
    filter({{"", "CODIGO", "DENTRO", "1, '2', 12", ""}});
    EXPECT_EQ(codes(), QStringList({"1", "2", "12"}));
    filter({{"", "CADASTRO", "NULO", "", ""}});
    EXPECT_EQ(codes(), QStringList({"3"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(FilterDialog, DatesAreReadInTheShortDateFormat) {
    list->MainTable->ParamByName("LIMITE")->SetAsInteger(12);
    // The new limit counts from the next opening of the query; codigo < 12 then leaves products 1,
    // 2, 3 and 11.
    list->MainTable->Close();
    list->MainTable->Open();
    filter({{"", "CADASTRO", "ENTRE", "01/01/2024", "31/01/2024"}});
    // Product 2 is dated 31/01/2024 15:30, later than the upper bound of 31/01/2024 00:00, so it
    // stays out.
    EXPECT_EQ(codes(), QStringList({"1"})) << "the upper day counts from its midnight";
    EXPECT_EQ(list->MainTable->ParamByName("FILTRO_1")->Value().toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const QStringList before = lines();
    filter({{"", "CADASTRO", "ENTRE", "01/01/2024", "31/02/2024"}});
    EXPECT_EQ(messages, QStringList({"Data Inválida!\nFormato válido : DD/MM/AAAA"}));
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(codes(), QStringList({"1"}));
    EXPECT_EQ(saved(), QStringList({"E,CADASTRO,ENTRE,01/01/2024,31/01/2024"})) << "a refused filter keeps the saved rows";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(FilterDialog, AStatementThatDoesNotRunLeavesTheListAsItWas) {
    // A list statement with a WHERE of its own after the marker cannot take a filter.
    const QStringList plain = {"select codigo \"CODIGO\", nome \"NOME\" from korvo.t_produto where codigo < 100", kMarcadorWhere,
                               kMarcadorOrderBy, "ORDER BY \"CODIGO\""};
    list->MainTable->SQL().SetLines(plain);
    list->MainTable->Open();
    filter({{"", "NOME", "IGUAL", "Cupim", ""}});
    // The added WHERE follows the statement's own one, which the database rejects. The user gets
    // this message, and the earlier statement and its rows come back.
    EXPECT_EQ(messages, QStringList({"Erro no Critério de Seleção!"}));
    EXPECT_EQ(lines(), plain);
    EXPECT_EQ(codes().size(), 5);
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// A text that is no number, for a number column, is refused before the statement runs:
// the stand-in would compare it as 0 and list rows without a word, where Oracle refuses it.
TEST_F(FilterDialog, AValueThatIsNoNumberForANumberColumnIsACriteriaError) {
    const QStringList before = lines();
    // The bad value stands alone, second in a list and as the upper bound; in each place it must
    // stop the whole filter, not just its own parameter.
    for (const Criterio& k : {Criterio{"", "CODIGO", "MENOR", "abc", ""}, Criterio{"", "CODIGO", "DENTRO", "1, abc", ""},
                              Criterio{"", "CODIGO", "ENTRE", "1", "x"}}) {
        messages.clear();
        filter({k});
        EXPECT_EQ(messages, QStringList({"Erro no Critério de Seleção!"})) << k[2].toStdString();
        EXPECT_EQ(lines(), before) << k[2].toStdString();
        EXPECT_EQ(codes().size(), 5) << k[2].toStdString();
    }
    // The pattern operators still compare the number column as text.
    messages.clear();
    filter({{"", "CODIGO", "INICIADO", "1", ""}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    // As text, "1%" matches 1, 11 and 12; a comparison by number could not give this set.
    EXPECT_EQ(codes(), QStringList({"1", "11", "12"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(FilterDialog, TheOperatorChoiceClearsValuesAndSwitchesTheSecondValue) {
    whileModal([&] {
        TF_FiltroGlobal2* d = list->FiltroAberto();
        QTest::mouseClick(d->DBNavigator1->Button(TDBNavigator::nbInsert), Qt::LeftButton);
        EXPECT_EQ(d->DBComboBox3->currentText(), "E");
        EXPECT_EQ(d->DBComboBox2->currentText(), "IGUAL");
        EXPECT_EQ(d->DBComboBox1->currentText(), "CODIGO") << "the list's first field";
        choose(d->DBComboBox2, "ENTRE");
        type(d->DBEdit1, "1");
        // The click matters: the test enters the field before it looks at the read-only state,
        // here and after each later change of operator.
        QTest::mouseClick(d->DBEdit2, Qt::LeftButton);
        EXPECT_FALSE(d->DBEdit2->isReadOnly());
        type(d->DBEdit2, "5");
        choose(d->DBComboBox2, "MAIOR");
        // MAIOR takes one value, so the second is emptied and the first kept; NULO takes none and
        // empties the first too.
        EXPECT_EQ(d->Q_Criterio->FieldByName("VALOR2")->AsString(), "");
        EXPECT_EQ(d->Q_Criterio->FieldByName("VALOR1")->AsString(), "1");
        QTest::mouseClick(d->DBEdit2, Qt::LeftButton);
        EXPECT_TRUE(d->DBEdit2->isReadOnly());
        choose(d->DBComboBox2, "NULO");
        EXPECT_EQ(d->Q_Criterio->FieldByName("VALOR1")->AsString(), "");
        QTest::mouseClick(d->DBEdit1, Qt::LeftButton);
        EXPECT_TRUE(d->DBEdit1->isReadOnly());
        EXPECT_EQ(d->DBEdit1->cursor().shape(), Qt::ForbiddenCursor);
        QTest::mouseClick(d->B_Cancela, Qt::LeftButton);
    });
    QTest::keyClick(list.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(lines(), kLista);
    EXPECT_TRUE(saved().isEmpty()) << "a cancelled dialog keeps the saved criteria";
}

} // namespace
