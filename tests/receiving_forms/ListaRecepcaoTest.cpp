// The list of receptions: company box, filters, type switch, defaults of a new reception,
// save and delete rules, row colours.
#include "RecepcaoFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace korvo;
using korvo::test::ExecSql;


// Exercises the reception list and the rules of its data set, partly through clicks on the form
// and partly by editing MainTable directly. Opening the list fills it for the current company; the
// filter boxes, the type switch and the search button then decide which receptions it shows. Saves
// go through Post, where the rules refuse a record with a message and EAbort, then through
// ApplyUpdates and CommitUpdates. The results are checked in the list and, for saves and deletes,
// in the database. The last test covers the row colours, first as a function and then through the
// grid's drawing event.
TEST_F(RecepcaoTest, OpensOnTheCurrentCompanyWithItsOpenTracedReceptionsNewestFirst) {
    // Set before the form is created, because the form's own copy of this value is checked below.
    ExecSql(conn, "UPDATE korvo.config_korvo SET versao_controle_estoque = 2");
    TF_CadastroRecepcaoProduto* f = abreLista();
    EXPECT_EQ(f->Caption(), "Produtos Rastreados de Terceiros");
    EXPECT_EQ(column(f->Q_Empresa, "RAZAO_SOCIAL"), (QStringList{"( 01) FRIGORÍFICO SERRA AZUL LTDA", "( 02) FRIGORIFICO VESTRAGO S/A"}));
    EXPECT_EQ(f->DBLookupComboBox1->Text(), "( 01) FRIGORÍFICO SERRA AZUL LTDA");
    EXPECT_EQ(f->VERSAO_CONTROLE_ESTOQUE, 2);
    EXPECT_TRUE(f->cbAbertos->isChecked());
    EXPECT_FALSE(f->cbEncerrados->isChecked());
    EXPECT_FALSE(f->cxDateEdit1->isEnabled());
    EXPECT_EQ(f->rgTipoRecepcao->Value(), "R");
    // Reception 3 is closed, 4 is a transfer and 5 belongs to company 2, so none of them is in the
    // first list.
    EXPECT_EQ(ids(f->MainTable), (QStringList{"2", "1"}));
    // The list's own texts: R has no type description; P shows as Manual.
    f->MainTable->First();
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Tipo Recepção")->AsString(), "");
    EXPECT_EQ(f->MainTable->FieldByName("Descrição Forma Entrada")->AsString(), "Manual");
    EXPECT_EQ(f->MainTable->FieldByName("Ordem Compra")->AsString(), "-");
    EXPECT_EQ(f->DBGrid1->Column(0)->Caption, "Código");
    EXPECT_EQ(f->DBGrid1->ColumnCount(), 17);
    EXPECT_EQ(f->DBGrid1->Column(16)->Caption, "Placa Veículo");

    // Another company, chosen in the box, refreshes the list.
    f->DBLookupComboBox1->ChooseIndex(1);
    EXPECT_EQ(ids(f->MainTable), (QStringList{"5"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RecepcaoTest, StateBoxesPeriodAndTypeFilterTheList) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    // The form starts with open ticked and closed not. Each click on a state box refreshes the
    // list at once: both ticked give 3, 2, 1, closed alone gives 3, and neither gives an empty
    // list.
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);
    EXPECT_EQ(ids(f->MainTable), (QStringList{"3", "2", "1"}));
    QTest::mouseClick(f->cbAbertos, Qt::LeftButton);
    EXPECT_EQ(ids(f->MainTable), (QStringList{"3"}));
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);
    EXPECT_TRUE(f->MainTable->IsEmpty()) << "neither state: nothing";
    QTest::mouseClick(f->cbAbertos, Qt::LeftButton);
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);

    // The period box enables and clears the dates each time and does not refresh.
    QTest::mouseClick(f->cbPeriodo, Qt::LeftButton);
    EXPECT_TRUE(f->cxDateEdit1->isEnabled());
    EXPECT_TRUE(f->cxDateEdit1->IsEmpty());
    // The digits are day, month and year, so the period runs from 10 to 11 December 2026.
    digita(f->cxDateEdit1, "10122026");
    digita(f->cxDateEdit2, "11122026");
    // Typing the dates has not changed the list; the period takes effect with B_Localiza, and
    // reception 1 is the one inside it.
    EXPECT_EQ(ids(f->MainTable), (QStringList{"3", "2", "1"}));
    QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(ids(f->MainTable), (QStringList{"1"}));
    QTest::mouseClick(f->cbPeriodo, Qt::LeftButton);
    EXPECT_TRUE(f->cxDateEdit1->IsEmpty());
    EXPECT_FALSE(f->cxDateEdit2->isEnabled());
    QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(ids(f->MainTable), (QStringList{"3", "2", "1"})) << "without the box the dates are ignored";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RecepcaoTest, TransfersSwitchNewAndDeleteOffAndRightsRuleTheRest) {
    // With direito_usuario empty the buttons are on; in the second pass the rights set below turn
    // New and Delete off.
    for (bool semDireitos : {false, true}) {
        SCOPED_TRACE(semDireitos);
        ExecSql(conn, "DELETE FROM korvo.direito_usuario");
        if (semDireitos) rights(1, 0, 1);
        TF_CadastroRecepcaoProduto* f = abreLista();
        QList<TMenuItem*> menu = f->PopupMenu1->Items();
        f->rgTipoRecepcao->ClickItem(1);
        EXPECT_EQ(ids(f->MainTable), (QStringList{"4"}));
        // Transfers turn New and Delete off in both passes, whatever the rights, and the change
        // button becomes a view button. The popup menu follows the buttons: item 0 is New, 1 is
        // change and 2 is delete.
        EXPECT_FALSE(f->B_Novo->isEnabled());
        EXPECT_FALSE(f->B_Exclui->isEnabled());
        EXPECT_EQ(f->B_Altera->text(), "&Visualizar");
        EXPECT_FALSE(menu[0]->isEnabled());
        EXPECT_FALSE(menu[2]->isEnabled());
        EXPECT_EQ(menu[1]->text(), "Visualizar");
        f->rgTipoRecepcao->ClickItem(0);
        // Going back must restore what the rights allow, not simply switch the buttons on again.
        EXPECT_EQ(f->B_Novo->isEnabled(), !semDireitos);
        EXPECT_EQ(f->B_Exclui->isEnabled(), !semDireitos);
        EXPECT_EQ(menu[0]->isEnabled(), !semDireitos);
        EXPECT_EQ(f->B_Altera->text(), "&Altera");
        EXPECT_EQ(menu[1]->text(), "&Altera");
        // Destroys the form before the next pass. abreLista builds the new form before its
        // assignment frees the old one, so without this two forms would exist for a moment.
        lista.reset();
    }
}

TEST_F(RecepcaoTest, ANewReceptionGetsItsDefaultsAndTheSaveRulesRunInOrder) {
    // The configured document type becomes the default of a new reception, and it makes the save
    // look for a Romaneio in the cases below.
    ExecSql(conn, "UPDATE korvo.config_korvo SET tipo_documento_recepcao = 'R'");
    TF_CadastroRecepcaoProduto* f = abreLista();
    TQuery* m = f->MainTable;
    m->Insert();
    EXPECT_EQ(m->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 1001);
    // Equal to its own floor, so the date carries no time of day.
    EXPECT_EQ(m->FieldByName("Data Recepção")->AsDateTime(), std::floor(m->FieldByName("Data Recepção")->AsDateTime()));
    // One day of difference is accepted, so a run around midnight does not fail.
    EXPECT_NEAR(m->FieldByName("Data Recepção")->AsDateTime(), std::floor(Now()), 1);
    EXPECT_EQ(m->FieldByName("Tipo Recepção")->AsString(), "R");
    EXPECT_EQ(m->FieldByName("Forma Entrada")->AsString(), "B");
    EXPECT_EQ(m->FieldByName("IMPRESSO")->AsInteger(), 1);
    EXPECT_EQ(m->FieldByName("Código Empresa")->AsInteger(), 1);
    EXPECT_EQ(m->FieldByName("USUARIO_INICIO")->AsString(), "KORVO");
    EXPECT_EQ(m->FieldByName("tipo_documento")->AsString(), "R");

    // Each save is a table row: what is set before it, and the message that stops it.
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;   // empty: saved
    } casos[] = {
        {"Código Entidade", "", "O campo entidade é obrigatório. Verifique!"},
        {"Código Entidade", "7001", "O campo procedência é obrigatório. Verifique!"},
        {"ID_DESTINO_ABATE", "1", "É necessário informar o número do documento! "},
        {"NUMERO_ROMANEIO", "555", "O documento(Romaneio 555) informado não existe! \rÉ obrigatório informar o documento!"},
        {"NUMERO_ROMANEIO", "900", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        messages.clear();
        // The field names have accents and the literals are UTF-8, so they are converted
        // explicitly to match.
        m->FieldByName(QString::fromUtf8(c.campo))->SetAsString(QString::fromUtf8(c.valor));
        if (QString::fromUtf8(c.mensagem).isEmpty()) {
            // Post runs the rules and keeps the record in the data set's cache, ApplyUpdates
            // writes it to the database, and CommitUpdates then clears the cache of pending
            // changes.
            m->Post();
            m->ApplyUpdates();
            m->CommitUpdates();
        } else {
            EXPECT_THROW(m->Post(), EAbort);
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.mensagem)});
            // Still in insert state, so the next row completes this record and does not start
            // another.
            EXPECT_EQ(m->State(), TDataSetState::dsInsert);
        }
    }
    EXPECT_EQ(m->FieldByName("Descrição Tipo Recepção")->AsString(), "Entrada Rastreado") << "shown until the next refresh";
    EXPECT_EQ(m->FieldByName("Descrição Forma Entrada")->AsString(), "Balança");
    // The save turned entity code 7001 into id 101.
    EXPECT_EQ(valor("select concat(id_entidade, '/', impresso, '/', tipo_documento, '/', usuario_inicio) from korvo_ven.recepcao_produto "
                    "where id_recepcao_produto = 1001"),
              "101/1/R/KORVO");
    // The start time differs on each run, so the check is just that the save filled it in.
    EXPECT_FALSE(valor("select hora_inicio from korvo_ven.recepcao_produto where id_recepcao_produto = 1001").isEmpty());
    QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
    // The list runs newest first, so the new reception leads it.
    EXPECT_EQ(ids(m).first(), "1001");
    EXPECT_EQ(m->FieldByName("Descrição Tipo Recepção")->AsString(), "") << "the list query's text after the refresh";
}

TEST_F(RecepcaoTest, DocumentsEntitiesAndCarriersOfASave) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    TQuery* m = f->MainTable;
    posiciona(2);
    // The rows build on one another, because values set by a refused row stay in the record. The
    // empty invoice number is refused and the next row corrects it to 4510. Entity 0 counts as not
    // registered, while carrier 0 is accepted and cures the refusal of carrier 32.
    struct Caso {
        QStringList campos;   // name=value
        QString mensagem;     // empty: saved
    } casos[] = {
        {{"Tipo Recepção=X", "NUMERO_ROMANEIO="}, ""},                        // an export skips the documents
        {{"Tipo Recepção=R", "TIPO_DOCUMENTO=P"}, ""},                        // type P: no number needed
        {{"TIPO_DOCUMENTO=O"}, ""},
        {{"TIPO_DOCUMENTO=N", "Número Nota Entrada="}, "É necessário informar o número do documento! "},
        {{"Número Nota Entrada=4510", "Forma Entrada=P", "Descrição Forma Entrada=antes"}, ""},
        {{"Código Entidade=7003"}, "Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {{"Código Entidade=7999"}, "Atenção! Entidade não cadastrada no Sistema. Verificar o Cadastro de Entidades! "},
        {{"Código Entidade=0"}, "Atenção! Entidade não cadastrada no Sistema. Verificar o Cadastro de Entidades! "},
        {{"Código Entidade=7002", "SEQUENCIAL_TRANSPORTADORA=32"},
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {{"SEQUENCIAL_TRANSPORTADORA=0"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos.join(",").toStdString());
        messages.clear();
        // A saved row leaves the data set browsing, so it has to be opened again; after a refused
        // row it is still editing.
        if (m->State() == TDataSetState::dsBrowse) m->Edit();
        for (const QString& cv : c.campos) {
            // Split at the first equals sign; "NUMERO_ROMANEIO=" gives an empty value, which
            // clears the field.
            const int eq = int(cv.indexOf('='));
            m->FieldByName(cv.left(eq))->SetAsString(cv.mid(eq + 1));
        }
        if (c.mensagem.isEmpty()) {
            m->Post();
            m->ApplyUpdates();
            m->CommitUpdates();
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        } else {
            EXPECT_THROW(m->Post(), EAbort);
            EXPECT_EQ(messages, QStringList{c.mensagem});
        }
    }
    EXPECT_EQ(m->FieldByName("Descrição Forma Entrada")->AsString(), "antes") << "P leaves the description as it was";
    // Expected are type R, document N with number 4510, entity 7002 as id 102, and carrier 0. The
    // -1 would tell a null carrier from a stored 0.
    EXPECT_EQ(valor("select concat(tipo_recepcao, tipo_documento, numero_nota_entrada, '/', id_entidade, '/', nvl(sequencial_transportadora, -1)) "
                    "from korvo_ven.recepcao_produto where id_recepcao_produto = 2"),
              "RN4510/102/0");
}

TEST_F(RecepcaoTest, TheOrderOfAReceptionIsTheOrderOfItsOwnCompany) {
    // Order number 9001 exists in companies 1 and 2.
    TF_CadastroRecepcaoProduto* f = abreLista();
    TQuery* m = f->MainTable;
    posiciona(1);
    m->Edit();
    m->FieldByName("Número Pedido")->SetAsString("9001");
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    // 2001 is the order of company 1, to which reception 1 belongs. A lookup by number alone could
    // find the order of company 2.
    EXPECT_EQ(valor("select sequencial_pedido from korvo_ven.recepcao_produto where id_recepcao_produto = 1"), "2001");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RecepcaoTest, AClosedReceptionIsNeitherChangedNorDeleted) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    // Reception 3 is closed, so it has to be brought into the list before posiciona can find it.
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);
    TQuery* m = f->MainTable;
    posiciona(3);
    m->Edit();
    m->FieldByName("OBSERVACAO")->SetAsString("mudou");
    EXPECT_THROW(m->Post(), EAbort);
    EXPECT_EQ(messages, QStringList{"Não é permitido alterar uma recepção já encerrada!"});
    // Drops the refused change, so that the delete below starts from a data set that is not
    // editing.
    m->Cancel();
    messages.clear();
    // Yes is answered on purpose: the refusal must come even after the user confirms.
    answers = {mrYes};
    QTest::mouseClick(f->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{"Deseja excluir registro?", "Não é permitido excluir uma recepção já encerrada!"}));
    EXPECT_EQ(valor("select count(*) from korvo_ven.recepcao_produto where id_recepcao_produto = 3"), "1");
    // An open one goes, and its items with it.
    posiciona(1);
    answers = {mrYes};
    QTest::mouseClick(f->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(valor("select count(*) from korvo_ven.recepcao_produto where id_recepcao_produto = 1"), "0");
    // The items are counted on their own, since rows left behind would not show in the reception's
    // count.
    EXPECT_EQ(valor("select count(*) from korvo_pcp.recepcao_item_rastreado where id_recepcao_produto = 1"), "0");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RecepcaoTest, RowColours) {
    // An empty QVariant stands for a reception with no closing time, which is an open one.
    const QVariant aberta, fechada(QDateTime(QDate(2026, 12, 6), QTime(17, 10)));
    // White needs both selection and focus. Otherwise an open reception is blue, and a closed one
    // depends on impresso: 1 gives red, 0 or null gives black, and 2 gives no colour.
    struct Caso {
        bool selecionada, foco;
        QVariant encerramento, impresso;
        std::optional<QColor> cor;
    } casos[] = {
        {true, true, fechada, 1, QColor(Qt::white)},  {true, false, aberta, 1, QColor(Qt::blue)},
        {false, false, aberta, 0, QColor(Qt::blue)},  {false, false, fechada, 1, QColor(Qt::red)},
        {false, false, fechada, 0, QColor(Qt::black)}, {false, false, fechada, QVariant(), QColor(Qt::black)},
        {false, false, fechada, 2, std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(CorLinhaRecepcao(c.selecionada, c.foco, c.encerramento, c.impresso), c.cor);

    // The grid asks for the colour of the row it draws, not of the current one.
    TF_CadastroRecepcaoProduto* f = abreLista();
    QTest::mouseClick(f->cbEncerrados, Qt::LeftButton);
    QStringList cores;
    for (int row = 0; row < f->DBGrid1->Model()->rowCount(); ++row) {
        QStyleOptionViewItem o;
        // Green is none of the expected colours, so a row whose handler set nothing would show up
        // in the result.
        o.palette.setColor(QPalette::Text, Qt::green);
        // The current record does not move in this loop, so a handler that read it would give
        // three equal colours.
        f->DBGrid1->SetDrawingRow(row);
        f->DBGrid1->OnDrawColumnCell(f->DBGrid1->Column(0), false, false, o);
        cores << o.palette.color(QPalette::Text).name();
    }
    // Ends the simulated drawing, so that the grid no longer points at the last row of the loop.
    f->DBGrid1->SetDrawingRow(-1);
    EXPECT_EQ(cores, (QStringList{"#ff0000", "#0000ff", "#0000ff"}));   // 3 closed and printed, 2 and 1 open
}
