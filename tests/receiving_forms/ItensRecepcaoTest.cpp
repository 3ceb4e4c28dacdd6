// The traced items of a reception: typed in the grid, defaulted from the last one,
// checked, stored as each is posted; the header saved first; closed receptions keep them.
#include "RecepcaoFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <QComboBox>
#include <cmath>

using namespace korvo;
using korvo::test::ExecSql;

namespace {

// Works the item grid of the reception detail form with real keys and clicks, then compares the
// grid, the messages and the stored rows. The helpers type into a cell, leave the grid so that the
// pending item is posted, and read the items back from the database as one string. Each test
// prepares a block with whileModal and then opens the detail form, where the block runs and ends
// by pressing Escape. The checks that follow see what was left in the table after the form closed.
class ItensTest : public RecepcaoTest {
protected:
    TcxGridDBTableView* grade() { return detalhe()->cxGrid1DBTableView1; }
    // The column's Index doubles as the model column in index(), so campo must name a field that
    // has a column in the grid.
    int coluna(const QString& campo) { return grade()->ColumnByField(campo)->Index; }
    // Types into a cell of the current item as a user does: the cell, the keys, Tab.
    void celula(const QString& campo, const QString& texto) {
        TcxGridDBTableView* g = grade();
        // CurrentRow can be negative when no row is current; the first row is used then.
        const int row = std::max(0, g->Model()->CurrentRow());
        const QModelIndex idx = g->Model()->index(row, coluna(campo));
        g->setFocus();
        g->setCurrentIndex(idx);
        // Columns with a lookup list or a pick list are edited in a combo box, opened here
        // explicitly. The other columns open a line edit on the first key, further down.
        if (g->ColumnByField(campo)->ListDataSet || !g->ColumnByField(campo)->PickList.isEmpty()) {
            g->edit(idx);
            auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr) << campo.toStdString();
            if (box->isEditable()) {
                box->lineEdit()->selectAll();
                QTest::keyClicks(box->lineEdit(), texto);
            } else {
                // The text must match an entry of the list: findText gives -1 otherwise, which
                // leaves the box with no selection.
                box->setCurrentIndex(box->findText(texto));
            }
            QTest::keyClick(box, Qt::Key_Tab);
            return;
        }
        // The first character goes to the grid and opens the editor, and the rest goes to the
        // editor: for "12" the grid gets 1 and the editor gets 2. An empty text has no first key,
        // so F2 opens the editor and the old value is cleared.
        QTest::keyClick(g, texto.isEmpty() ? Qt::Key_F2 : texto[0].toLatin1());
        QWidget* editor = QApplication::focusWidget();
        // Focus still on the grid means that no editor opened, and the cast below needs one. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(editor, g) << campo.toStdString();
        if (texto.isEmpty()) {
            static_cast<QLineEdit*>(editor)->clear();
        } else {
            QTest::keyClicks(editor, texto.mid(1));
        }
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // Leaves the grid for a header edit: the item being typed is posted.
    void saiDaGrade() {
        detalhe()->DBEdit10->setFocus();
        QApplication::processEvents();
    }
    // One group per item, in the order of their ids, as sequence/band/sex/sif/origin, for example
    // "12/1/F/4321/M 12/2/F/4321/M". A null sif reads as 0, and a reception without items gives an
    // empty string.
    QString itens(int recepcao) {
        return valor(QStringLiteral("select group_concat(concat(sequencia_abate, '/', banda, '/', sexo, '/', nvl(sif, 0), '/', origem) "
                                    "order by id_recepcao_item_rastreado separator ' ') from korvo_pcp.recepcao_item_rastreado "
                                    "where id_recepcao_produto = %1")
                         .arg(recepcao));
    }
};

} // namespace

TEST_F(ItensTest, TypedItemsAreDefaultedCheckedAndStoredOneByOne) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    posiciona(2);
    // The block runs while AlteraRegistro, called after it, holds the form open.
    whileModal([&] {
        TQuery* q = d->Q_Itens;
        EXPECT_EQ(q->RecordCount(), 0);
        EXPECT_EQ(grade()->FooterText(grade()->FooterSummaryItems[0]), "Itens 0");
        EXPECT_TRUE(d->Modifica1->isVisible() == false);
        // The first item of the form: today's date and the origin only.
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        // The whole part of a date-time is the day, so floor drops the time of day.
        EXPECT_EQ(q->FieldByName("DATA_ABATE")->AsDateTime(), std::floor(Now()));
        EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "M");
        EXPECT_EQ(q->FieldByName("desc_origem")->AsString(), "Manual");
        EXPECT_TRUE(q->FieldByName("SEQUENCIA_ABATE")->IsNull());
        EXPECT_EQ(q->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 2);

        // Checks in order; each keeps the item in the grid for correction.
        struct Caso {
            const char* campo;
            const char* texto;
            QString mensagem;
        } casos[] = {
            {"BANDA", "3", "Valor inválido para campo Banda. Informar valor 1 ou 2."},
            {"BANDA", "1", "Valor inválido para campo Sexo. Informar valor M ou F."},
            {"SEXO", "x", "Valor inválido para campo Sexo. Informar valor M ou F."},
            {"SEXO", "f", "A Sequencia deve ser informada."},
            {"SEQUENCIA_ABATE", "0", "A Sequencia deve ser maior que zero."},
            {"SEQUENCIA_ABATE", "-4", "A Sequencia deve ser maior que zero."},
        };
        // The rows work on one pending item and the values add up, so each valid value lets the
        // next check be reached: band 3 is refused, band 1 passes and the empty sex is refused,
        // "f" passes and the missing sequence is refused. 0 and -4 then show that a sequence must
        // be positive.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            messages.clear();
            celula(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
            // The message is shown first and EAbort then stops the post, so the item stays in
            // insert state for the next row.
            EXPECT_THROW(q->Post(), EAbort);
            EXPECT_EQ(messages, QStringList{c.mensagem});
            EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        }
        EXPECT_EQ(q->FieldByName("SEXO")->AsString(), "F") << "typed in capitals";
        // Six refused posts have left nothing in the table.
        EXPECT_EQ(itens(2), "");
        celula("SEQUENCIA_ABATE", "12");
        celula("SIF", "4321");
        // List columns are typed by their visible text but hold the key: this text stands for
        // product 302, and "2-ANGUS" below for 2.
        celula("SEQUENCIAL_PRODUTO", "MC02-MEIA CARCACA FEMEA");
        celula("ID_ESPECIE", "BOVINO");
        celula("ID_RACA", "2-ANGUS");
        celula("MOTIVO_DESCLASSIFICACAO", "CON-CONTUSAO");
        celula("DIA", "D3");
        // The separator comes from the format settings, so the typed text means 5.9 whichever one
        // is in force.
        celula("VALOR_PH", QStringLiteral("5") + FormatSettings().DecimalSeparator + QStringLiteral("9"));
        messages.clear();
        saiDaGrade();   // leaving the grid posts the item: it is stored at once
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(itens(2), "12/1/F/4321/M");
        // The cell's data is the key; ListText gives the text shown for it.
        EXPECT_EQ(grade()->Model()->index(0, coluna("SEQUENCIAL_PRODUTO")).data().toString(), "302");
        EXPECT_EQ(grade()->Column(coluna("SEQUENCIAL_PRODUTO"))->ListText(302), "MC02-MEIA CARCACA FEMEA");

        // The next one copies the last posted item; the other band is not a duplicate.
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(q->FieldByName("SEQUENCIA_ABATE")->AsInteger(), 12);
        EXPECT_EQ(q->FieldByName("BANDA")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("SEXO")->AsString(), "F");
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 302);
        EXPECT_EQ(q->FieldByName("ID_RACA")->AsInteger(), 2);
        EXPECT_EQ(q->FieldByName("MOTIVO_DESCLASSIFICACAO")->AsString(), "CON");
        EXPECT_EQ(q->FieldByName("DIA")->AsString(), "D3");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_PH")->AsFloat(), 5.9);
        EXPECT_EQ(q->FieldByName("ID_IDADE")->AsInteger(), 0) << "an empty value of the last item is set as 0";
        messages.clear();
        // The copy still has sequence 12 and band 1, the same as the stored item, so it is refused
        // until the band changes.
        EXPECT_THROW(q->Post(), Exception);
        // Emptied so that the check after the form closes covers what happens from here on.
        errors.clear();
        try {
            q->Post();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Atenção! Item já cadastrado. Por favor verifique.");
        }
        // Band 2 makes it a different item: 12/1 and 12/2 can both be stored.
        celula("BANDA", "2");
        saiDaGrade();
        EXPECT_EQ(itens(2), "12/1/F/4321/M 12/2/F/4321/M");
        EXPECT_EQ(grade()->FooterText(grade()->FooterSummaryItems[0]), "Itens 2");

        // A delete asks; No keeps the item, Yes removes it from the grid and the table.
        answers = {mrNo};
        // The answer set before the click replies to the confirmation, so nothing waits for a
        // user.
        QTest::mouseClick(d->B_Exclui, Qt::LeftButton);
        EXPECT_EQ(q->RecordCount(), 2);
        answers = {mrYes};
        messages.clear();
        QTest::mouseClick(d->B_Exclui, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{"Deseja Excluir o registro?"});
        EXPECT_EQ(q->RecordCount(), 1);
        // The current item was the one posted last, band 2, so 12/1 is what remains.
        EXPECT_EQ(itens(2), "12/1/F/4321/M");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    d->AlteraRegistro(f->MainTable);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The remembered values carry over to the next reception opened in the form.
    posiciona(1);
    whileModal([&] {
        EXPECT_EQ(d->Q_Itens->RecordCount(), 2);
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        // Sequence 12 was typed under reception 2, so the form object keeps the last values
        // between openings.
        EXPECT_EQ(d->Q_Itens->FieldByName("SEQUENCIA_ABATE")->AsInteger(), 12);
        // Drops the pending copy, so that Escape closes the form with no item waiting to be
        // posted.
        d->Q_Itens->Cancel();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    d->AlteraRegistro(f->MainTable);
}

TEST_F(ItensTest, TheFooterCountsWithThousandsSeparators) {
    QString linhas;
    // Ids run from 5000 to 6233 and sequences from 1 to 1234, so no two rows are the same item.
    // Every row but the first starts with a comma, which makes one INSERT of them.
    for (int i = 0; i < 1234; ++i)
        linhas += QStringLiteral("%1(%2, 2, DATE '2026-12-09', %3, 1, 'M', 'M')").arg(i ? "," : "").arg(5000 + i).arg(i + 1);
    ExecSql(conn, "INSERT INTO korvo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, data_abate, sequencia_abate, "
                  "banda, sexo, origem) VALUES " + linhas);
    TF_CadastroRecepcaoProduto* f = abreLista();
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    posiciona(2);
    whileModal([&] {
        // 1234 is large enough to need a separator; FormatFloat builds the expected text with
        // whichever separator the settings hold.
        EXPECT_EQ(grade()->FooterText(grade()->FooterSummaryItems[0]), "Itens " + FormatFloat(",0", 1234));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    d->AlteraRegistro(f->MainTable);
}

TEST_F(ItensTest, ANewReceptionIsSavedBeforeItsFirstItem) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    whileModal([&] {
        // Its save rules decide: without an entity there is no item.
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{"O campo entidade é obrigatório. Verifique!"});
        EXPECT_EQ(d->Q_Itens->State(), TDataSetState::dsBrowse);
        // 1001 is the number the new reception gets; no row for it shows that the refused save
        // wrote nothing.
        EXPECT_EQ(valor("select count(*) from korvo_ven.recepcao_produto where id_recepcao_produto = 1001"), "0");
        messages.clear();
        // These three values satisfy the save rules. 7001 is the entity's code; the row stores its
        // id, 101, as the last check shows.
        digita(d->DBEdit1, "7001");
        digita(d->DBEdit2, "1");
        digita(d->DBEdit3, "4510");
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(valor("select count(*) from korvo_ven.recepcao_produto where id_recepcao_produto = 1001"), "1") << "the header first";
        EXPECT_EQ(d->MainTable->State(), TDataSetState::dsEdit) << "and it stays open";
        EXPECT_EQ(d->Q_Itens->State(), TDataSetState::dsInsert);
        EXPECT_EQ(d->Q_Itens->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 1001);
        celula("SEQUENCIA_ABATE", "1");
        celula("BANDA", "1");
        celula("SEXO", "M");
        saiDaGrade();
        // Closing without saving again keeps what is stored.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // New opens the detail form, and the block above runs inside this click.
    QTest::mouseClick(f->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(itens(1001), "1/1/M/0/M");
    EXPECT_EQ(valor("select id_entidade from korvo_ven.recepcao_produto where id_recepcao_produto = 1001"), "101");
}

TEST_F(ItensTest, TheItemsOfAClosedReceptionStayAsTheyAre) {
    // Inserted by SQL because the form refuses items for a closed reception.
    ExecSql(conn, "INSERT INTO korvo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, data_abate, sequencia_abate, "
                  "banda, sexo, origem) VALUES (50, 3, DATE '2026-12-04', 7, 1, 'M', 'M')");
    TF_CadastroRecepcaoProduto* f = abreLista();
    // Closed receptions are not listed until this box is ticked, and posiciona fails on one that
    // is not listed.
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    posiciona(3);
    whileModal([&] {
        EXPECT_FALSE(d->BTN_Importar->isEnabled());
        const QString fechada = "Não é permitido alterar uma recepção já encerrada!";
        QTest::mouseClick(d->B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{fechada});
        // Refused before a new item appears: the count is still the one inserted above.
        EXPECT_EQ(d->Q_Itens->RecordCount(), 1);
        messages.clear();
        celula("BANDA", "2");
        EXPECT_EQ(messages, QStringList{fechada});
        messages.clear();
        answers = {mrYes};
        QTest::mouseClick(d->B_Exclui, Qt::LeftButton);
        // The question comes first and the refusal after the Yes, so both messages are expected,
        // in this order.
        EXPECT_EQ(messages, (QStringList{"Deseja Excluir o registro?", fechada}));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    d->AlteraRegistro(f->MainTable);
    EXPECT_EQ(itens(3), "7/1/M/0/M");
}
