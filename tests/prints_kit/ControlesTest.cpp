// The small controls of the certificate form, driven as a user would.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "prints/kit/Controles.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the form's small controls with simulated keys and clicks or direct setters, and checks
// the values that callers read back. The memo, radio group and date and time edits are tested
// alone; the orders grid needs the whole form with an open query on "Data_Base", because
// selection, current record and the bound memo work together.
TEST(Controles, MemoTextHasCrLfBreaksAndCountsThemAsTwo) {
    korvo::TMemo memo;
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, "linha 1");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "linha 2");
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.Text(), "linha 1\r\nlinha 2\r\n");
    // Two lines of 7 characters and two breaks of 2 make 18.
    EXPECT_EQ(memo.Text().size(), 18);
    // The break at the end does not add an empty third line.
    EXPECT_EQ(memo.Lines(), (QStringList{"linha 1", "linha 2"}));
    // Lone CR and lone LF are both brought to CR LF, so three different breaks give four lines.
    memo.SetText("a\r\nb\rc\nd");
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(memo.LineCount(), 4);
    memo.SetText("");
    EXPECT_EQ(memo.LineCount(), 0);
}

TEST(Controles, RadioGroupItemIndexFollowsTheClicks) {
    korvo::TRadioGroup grupo;
    grupo.SetColumns(3);
    grupo.SetItems({"A", "B", "C"});
    grupo.show();
    EXPECT_EQ(grupo.ItemIndex(), -1);
    grupo.SetItemIndex(1);
    EXPECT_EQ(grupo.ItemIndex(), 1);
    QList<QRadioButton*> botoes = grupo.findChildren<QRadioButton*>();
    ASSERT_EQ(botoes.size(), 3);
    QTest::mouseClick(botoes[2], Qt::LeftButton);
    EXPECT_EQ(grupo.ItemIndex(), 2);
    grupo.SetItemIndex(-1);
    EXPECT_EQ(grupo.ItemIndex(), -1);
    // An index beyond the last button selects none, just as -1 does, instead of raising or keeping
    // the old choice.
    grupo.SetItemIndex(7);
    EXPECT_EQ(grupo.ItemIndex(), -1);
}

TEST(Controles, DateAndTimeEditsReadAsDateTimes) {
    korvo::TDateEdit data;
    EXPECT_EQ(data.Date(), 0);
    // The added 0.75 is 18:00 on that day; the edit keeps only the date.
    data.SetDate(korvo::EncodeDate(2026, 3, 5) + 0.75);
    EXPECT_EQ(data.Date(), korvo::EncodeDate(2026, 3, 5));
    EXPECT_EQ(data.text(), "05/03/2026");
    data.Clear();
    EXPECT_EQ(data.Date(), 0);
    EXPECT_EQ(data.text().trimmed(), "");

    korvo::TTimeEdit hora;
    EXPECT_EQ(hora.Time(), 0);
    hora.SetTime(korvo::EncodeTime(17, 30, 0, 0));
    EXPECT_DOUBLE_EQ(hora.Time(), korvo::EncodeTime(17, 30, 0, 0));
    EXPECT_EQ(hora.text(), "17:30");
}

TEST(Controles, TheOrdersGridGivesItsSelectedRecords) {
    QSqlDatabase conn = korvo::test::OpenTestDatabase();
    korvo::TDatabase db;
    db.SetDatabaseName(QStringLiteral("Data_Base"));
    db.AdoptHandle(&conn);
    korvo::TF_CertificadoInspecao form;
    korvo::TQuery& pedidos = *form.Q_Pedidos;
    // The third record has a null observation, and the grid must still show it as a row.
    pedidos.SQL().SetLines({"SELECT 1 SEQUENCIAL_PEDIDO, 'um' OBSERVACAO_CERTIFICADO FROM DUAL",
                            "UNION ALL SELECT 2, 'dois' FROM DUAL",
                            "UNION ALL SELECT 3, NULL FROM DUAL"});
    pedidos.Open();
    form.show();
    EXPECT_EQ(form.DBGrid2->model()->rowCount(), 3);
    EXPECT_EQ(form.DBMemo1->toPlainText(), "um");
    // A click toggles a row, so the selection has to start empty for the clicks below to mean what
    // they say.
    form.DBGrid2->clearSelection();
    // A click adds a row to the selection, a second click takes it out.
    const auto clica = [&form](int linha) {
        QWidget* celulas = form.DBGrid2->viewport();
        QTest::mouseClick(celulas, Qt::LeftButton, {}, form.DBGrid2->visualRect(form.DBGrid2->model()->index(linha, 0)).center());
    };
    // Rows count from 0 and records from 1, so these clicks choose record 3 and then record 2. The
    // list comes back in record order, not in the order of the clicks.
    clica(2);
    clica(1);
    EXPECT_EQ(korvo::RegistrosSelecionados(*form.DBGrid2), (QList<int>{2, 3}));
    // The 0 is a place in the list of selected records, so it leads to record 2, and the bound
    // memo follows the query there.
    korvo::IrParaSelecionado(*form.DBGrid2, pedidos, 0);
    EXPECT_EQ(pedidos.RecNo(), 2);
    EXPECT_EQ(form.DBMemo1->toPlainText(), "dois");
    clica(1);
    EXPECT_EQ(korvo::RegistrosSelecionados(*form.DBGrid2), (QList<int>{3}));
    pedidos.Close();
}

} // namespace
