// The editing form of a reception: exit checks, searches, document panels, read-only
// transfers.
#include "RecepcaoFixture.h"

#include "platform/rtl/Exceptions.h"

#include <QRadioButton>

using namespace korvo;
using korvo::test::ExecSql;

// Each case types a text into one edit, leaves it with Tab, and compares the messages, the focus
// and one field. The cases share one open dialog and depend on their order: entity 7002, accepted
// in the third, is still the entity when the invoice numbers are tried at the end. A case that
// holds the focus must be followed by another on the same edit, until one is accepted, as with
// warehouse 21, then 13, then 11.
TEST_F(RecepcaoTest, ExitChecksOfTheCodeEdits) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    posiciona(1);
    struct Caso {
        // A pointer to member, so the table names the edit and the loop applies it to the open
        // form.
        TDBEdit* TF_CadastroRecepcaoProdutoDetalhe::*edit;
        const char* texto;
        QString mensagem;    // empty: none
        // A message and a held focus are separate results: the empty DBEdit3 warns and still lets
        // the focus go, while 7003 warns and holds it.
        bool preso;          // the focus stays in the edit
        const char* campo;   // a field the check fills or clears
        // Compared in held cases too: 7003 is refused, yet its name, "RIO VERDE INATIVA", already
        // stands in the field.
        QString esperado;
    } casos[] = {
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit1, "7999", "", false, "Nome Entidade", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit1, "7003",
         "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", true, "Nome Entidade",
         "RIO VERDE INATIVA"},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit1, "7002", "", false, "Nome Entidade", "SANTA LUZIA"},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit5, "32",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", true,
         "RAZAO_SOCIAL_TRANSPORTADORA", "TRANSLOG"},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit5, "31", "", false, "RAZAO_SOCIAL_TRANSPORTADORA", "CERRADO TRANSPORTES"},
        {&TF_CadastroRecepcaoProdutoDetalhe::dbAlmoxarifado, "21", "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", true,
         "Código Almoxarifado", ""},   // another company's
        {&TF_CadastroRecepcaoProdutoDetalhe::dbAlmoxarifado, "13", "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ", true,
         "Código Almoxarifado", ""},   // inactive
        {&TF_CadastroRecepcaoProdutoDetalhe::dbAlmoxarifado, "11", "", false, "Descrição Almoxarifado", "CENTRAL"},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit2, "", "Procedência não Cadastrada no Sistema ou Inativa!", true, "ID_DESTINO_ABATE", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit2, "3", "Procedência não Cadastrada no Sistema ou Inativa!", true, "ID_DESTINO_ABATE", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit2, "2", "", false, "DESCRICAO_DESTINO_ABATE", "MATO GROSSO"},
        {&TF_CadastroRecepcaoProdutoDetalhe::dbDestino, "0", "Obrigatório informar um destino para recepcionar Matéria-Prima!", true,
         "ID_DESTINO_RECEPCAO_PRODUTO", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::dbDestino, "2", "Destino Inválido !", true, "CODIGO_DESTINO", ""},   // a cold chamber
        {&TF_CadastroRecepcaoProdutoDetalhe::dbDestino, "1", "", false, "ID_DESTINO_RECEPCAO_PRODUTO", "41"},
        {&TF_CadastroRecepcaoProdutoDetalhe::dbDestino, "", "", false, "DESCRICAO_DESTINO_RECEPCAO", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit3, "", "Fluxo de Entrada diferente de \"Nenhum\".\r Obrigatório informar o documento.", false,
         "Número Nota Entrada", ""},
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit3, "4511", "", false, "Série", "7"},   // a note that updates no stock
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit3, "4510", "", false, "Série", "7"},   // another supplier's (the entity is 7002)
        {&TF_CadastroRecepcaoProdutoDetalhe::DBEdit3, "3300", "", false, "Série", "1"},   // the entity's own
    };
    // Registered before AlteraRegistro, because that call blocks while the dialog is open and the
    // steps have to run inside it.
    whileModal([&] {
        for (const Caso& c : casos) {
            TDBEdit* e = d->*c.edit;
            // Names the edit and the text in a failure, since all the cases share the same
            // assertions.
            SCOPED_TRACE(e->objectName().toStdString() + " " + c.texto);
            // Drops the messages of the case before, so the comparison below sees those of this
            // one alone.
            messages.clear();
            digita(e, QString::fromUtf8(c.texto));
            QTest::keyClick(e, Qt::Key_Tab);
            // Compares whole lists, so a second message or a repeated one fails as well as a
            // missing one.
            EXPECT_EQ(messages, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
            EXPECT_EQ(QApplication::focusWidget() == e, c.preso);
            EXPECT_EQ(d->MainTable->FieldByName(QString::fromUtf8(c.campo))->AsString(), c.esperado);
            if (c.preso) {
                // What the user types next makes the edit acceptable again.
                messages.clear();
                answers.clear();
            }
        }
        // The reply is queued before Close, since a question raised while closing has to find it
        // ready.
        answers = {mrNo};
        d->Close();
    });
    // Opens the dialog on the row chosen by posiciona and returns once the steps above have closed
    // it.
    d->AlteraRegistro(f->MainTable);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Runs every search of the form in one editing session, saves, and reads the row back from the
// database. Each respondePesquisa comes before the key or click that opens the search, because the
// search is modal and its reply must be waiting.
TEST_F(RecepcaoTest, SearchesFillTheirFieldsThroughTheDialog) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    posiciona(1);
    // Declared outside the steps so the rows offered by the purchase order search can be checked
    // after the dialog has closed.
    QStringList ordens;
    whileModal([&] {
        TQuery* m = d->MainTable;
        // F3 in the entity edit: the entity search; the code comes back and is checked.
        respondePesquisa("SANTA");
        d->DBEdit1->setFocus();
        QTest::keyClick(d->DBEdit1, Qt::Key_F3);
        EXPECT_EQ(m->FieldByName("Código Entidade")->AsString(), "7002");
        EXPECT_EQ(d->DBText1->text(), "SANTA LUZIA");
        // Purchase orders of the entity's supplier code, approved and not settled.
        m->FieldByName("Código Entidade")->SetAsString("7001");
        // The entity was set back to 7001 through the field and not through its edit, so the
        // search must read the field's current value. The rows it offers are collected in ordens.
        respondePesquisa("2026/0015", -1, &ordens);
        QTest::keyClick(d->DBEdit8, Qt::Key_F3);
        // The search shows "2026/0015", but the form keeps year and number apart: 2026 and 15,
        // without the padding zeros.
        EXPECT_EQ(m->FieldByName("Ano Ordem Compra")->AsString() + "-" + m->FieldByName("Número Ordem Compra")->AsString(), "2026-15");
        // The warehouses of the chosen company; the carrier; the destination; the origin.
        respondePesquisa("CENTRAL");
        QTest::mouseClick(d->B_Almoxarifado, Qt::LeftButton);
        EXPECT_EQ(d->DBText3->text(), "CENTRAL");
        respondePesquisa("CERRADO");
        QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsString(), "31");
        respondePesquisa("DESOSSA");
        QTest::mouseClick(d->b_Destino, Qt::LeftButton);
        // The field holds the key of the destination, 41, and not its code; the exit checks reach
        // the same key by typing code 1.
        EXPECT_EQ(m->FieldByName("ID_DESTINO_RECEPCAO_PRODUTO")->AsString(), "41");
        respondePesquisa("2");
        QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(d->DBText2->text(), "MATO GROSSO");
        // A cancelled search changes nothing.
        respondePesquisa("");
        QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
        // Still the origin chosen just before, so the cancelled search neither cleared nor
        // replaced it.
        EXPECT_EQ(m->FieldByName("ID_DESTINO_ABATE")->AsString(), "2");
        // The export order: company 1's order of that number; the sale order.
        d->rgTipoDocumento->ClickItem(2);
        respondePesquisa("9003");   // an order of company 2 only: nothing changes
        QTest::mouseClick(d->btnPedExportacao, Qt::LeftButton);
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_PEDIDO_EXPORTACAO")->IsNull());
        respondePesquisa("9001", 0);   // company 2's 9001 is listed first; the number means company 1's order
        QTest::mouseClick(d->btnPedExportacao, Qt::LeftButton);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_PEDIDO_EXPORTACAO")->AsString(), "2001");
        // Sale order 51 is chosen here only to be dropped: the move to item 0 below clears it,
        // which the final query shows.
        d->rgTipoDocumento->ClickItem(3);
        respondePesquisa("51");
        QTest::mouseClick(d->btnOvExportacao, Qt::LeftButton);
        EXPECT_EQ(m->FieldByName("ID_ORDEM_VENDA")->AsString(), "51");
        d->rgTipoDocumento->ClickItem(0);
        respondePesquisa("900");
        QTest::mouseClick(d->btnRomaneio, Qt::LeftButton);
        EXPECT_EQ(m->FieldByName("NUMERO_ROMANEIO")->AsString(), "900");
        // The search dialogs took the activation, so the form is made active again before it gets
        // the shortcut for saving.
        activate(d);
        QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
        // A refused save leaves the dialog open. It is reported with the collected messages and
        // then closed, because AlteraRegistro would otherwise not return and the test would hang.
        if (d->isVisible()) {
            ADD_FAILURE() << "not saved: " << messages.join('\n').toStdString() << errors.join('\n').toStdString();
            answers = {mrNo};
            d->Close();
        }
    });
    d->AlteraRegistro(f->MainTable);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The search must have offered this order alone, so an order that its filter should leave out
    // fails here even though the right one was picked.
    EXPECT_EQ(ordens, (QStringList{"2026/0015"}));
    // Reads the saved row as one text: entity 101, purchase order 2026-15, warehouse 11, carrier
    // 31, destination 41, origin 2, type R with loading list 900, and 0 for the sale order. The
    // nvl is needed because concat gives NULL as soon as one part is NULL, and the cleared sale
    // order is NULL.
    EXPECT_EQ(valor("select concat(id_entidade, '/', ano_ordem_compra, '-', numero_ordem_compra, '/', codigo_almoxarifado, '/', "
                    "sequencial_transportadora, '/', id_destino_recepcao_produto, '/', id_destino_abate, '/', tipo_documento, numero_romaneio, '/', "
                    "nvl(id_ordem_venda, 0)) from korvo_ven.recepcao_produto where id_recepcao_produto = 1"),
              "101/2026-15/11/31/41/2/R900/0");
}

// Item 0 of the group is type R, item 1 is N and item 3 is O. Record 1 starts as N with note 4510
// in both passes; version 1 lets the type change and clears the fields of the type left behind,
// version 2 refuses and puts everything back.
TEST_F(RecepcaoTest, DocumentTypeShowsItsPanelClearsTheOthersAndVersionTwoKeepsToNotes) {
    for (int versao : {1, 2}) {
        SCOPED_TRACE(versao);
        // The version is written before the list and the form are opened, so that this pass works
        // with it from the start.
        ExecSql(conn, QStringLiteral("UPDATE korvo.config_korvo SET versao_controle_estoque = %1").arg(versao));
        TF_CadastroRecepcaoProduto* f = abreLista();
        TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
        posiciona(1);
        whileModal([&] {
            TQuery* m = d->MainTable;
            EXPECT_TRUE(d->pnlNota->isVisible());
            EXPECT_FALSE(d->pnlRomaneio->isVisible());
            EXPECT_FALSE(d->btnNota->isVisible());
            messages.clear();
            clicaRadio(d->rgTipoDocumento, 0);
            if (versao == 2) {
                // After the refusal the field, the selected button, the panel and the note number
                // must all be as before; a button left on item 0 would disagree with the stored N.
                EXPECT_EQ(messages, QStringList{"Operação não permitida para a Versão 2 de Controle de Estoque!"});
                EXPECT_EQ(m->FieldByName("TIPO_DOCUMENTO")->AsString(), "N");
                EXPECT_EQ(d->rgTipoDocumento->ItemIndex(), 1);
                EXPECT_TRUE(d->pnlNota->isVisible());
                EXPECT_EQ(m->FieldByName("Número Nota Entrada")->AsString(), "4510");
            } else {
                EXPECT_TRUE(messages.isEmpty());
                EXPECT_EQ(m->FieldByName("TIPO_DOCUMENTO")->AsString(), "R");
                EXPECT_TRUE(d->pnlRomaneio->isVisible());
                EXPECT_FALSE(d->pnlNota->isVisible());
                EXPECT_TRUE(m->FieldByName("Número Nota Entrada")->IsNull());
                EXPECT_TRUE(m->FieldByName("Série")->IsNull());
                // A loading list that exists in neither table: the warning, the focus goes on.
                digita(d->dbRomaneio, "555");
                QTest::keyClick(d->dbRomaneio, Qt::Key_Tab);
                // The list was empty up to here, so this is the one message of the pass. Unlike an
                // inactive entity, an unknown loading list only warns.
                EXPECT_EQ(messages, QStringList{"O documento(Romaneio 555) informado não existe!"});
                EXPECT_NE(QApplication::focusWidget(), d->dbRomaneio);
                clicaRadio(d->rgTipoDocumento, 3);
                EXPECT_EQ(m->FieldByName("TIPO_DOCUMENTO")->AsString(), "O");
                EXPECT_TRUE(d->pnlOvExportacao->isVisible());
                EXPECT_TRUE(m->FieldByName("NUMERO_ROMANEIO")->IsNull());
            }
            // Closed without saving. The second pass relies on that: it expects note 4510 again,
            // which the first pass cleared in the form.
            answers = {mrNo};
            d->Close();
        });
        d->AlteraRegistro(f->MainTable);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        lista.reset();
    }
}

// Opens the same form object twice, first on a transfer and then on a traced-product reception, to
// show that the locked state is set on the first and fully undone on the second.
TEST_F(RecepcaoTest, ATransferIsShownReadOnly) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    f->rgTipoRecepcao->ClickItem(1);
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    whileModal([&] {
        EXPECT_EQ(d->rgTipoRecepcao->Value(), "E");
        EXPECT_TRUE(d->DBEdit1->isReadOnly());
        EXPECT_FALSE(d->B_Entidade->isEnabled());
        EXPECT_FALSE(d->rgFormaEntrada->isEnabled());
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_FALSE(d->B_Novo->isEnabled());
        EXPECT_FALSE(d->Adiciona1->isEnabled());
        EXPECT_FALSE(d->cxGrid1DBTableView1->isEnabled());
        EXPECT_FALSE(d->BTN_Importar->isEnabled()) << "a transfer takes no import";
        // Locked edits take the button colour as background; the editable form further down must
        // be back to the normal base colour.
        EXPECT_EQ(d->DBEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
        // Leaving its code edits changes nothing and keeps no focus.
        d->DBEdit2->setFocus();
        QTest::keyClick(d->DBEdit2, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), d->DBEdit2);
        // EAbort is the silent exception: it stops the action without an error report, so errors
        // stays empty and the user sees only the message checked after the dialog closes.
        EXPECT_THROW(d->PreparaAlteracaoItens(), EAbort);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Enters through the list's own button this time; the click returns when Escape has closed the
    // dialog.
    QTest::mouseClick(f->B_Altera, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // Exactly one message in the whole visit, so leaving DBEdit2 with Tab raised none.
    EXPECT_EQ(messages, QStringList{"Não é permitido alterar os itens de uma transferência!"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A traced-product reception opens editable again.
    f->rgTipoRecepcao->ClickItem(0);
    whileModal([&] {
        EXPECT_FALSE(d->DBEdit1->isReadOnly());
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->BTN_Importar->isEnabled());
        // Passes when the group is either disabled or read-only; enabled and writable together is
        // the state ruled out.
        EXPECT_FALSE(d->rgTipoRecepcao->isEnabled() && !d->rgTipoRecepcao->ReadOnly()) << "the type is never changed here";
        EXPECT_EQ(d->DBEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        // Nothing was edited, so Escape has to close the form without a question; no answer is
        // queued for one.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(f->B_Altera, Qt::LeftButton);
}
