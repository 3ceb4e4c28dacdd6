#pragma once
// The receiving forms over a known state of the test server (recepcao.sql): company 1
// current, the search dialog of the library, the list form shown.
#include "../forms_base/FormsFixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "receiving/U_CadastroRecepcaoProduto.h"
#include "receiving/U_CadastroRecepcaoProdutoDetalhe.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>

class RecepcaoTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        korvo::test::RunSqlFile(conn, QStringLiteral(KORVO_SOURCE_DIR "/tests/receiving_forms/recepcao.sql"));
        korvo::test::ExecSql(conn, "BEGIN korvo.pkg_korvo.set_empresa(1); END;");
        korvo::F_PesquisaGlobal5 = new korvo::TF_PesquisaGlobal5();
    }
    void TearDown() override {
        lista.reset();
        delete korvo::F_PesquisaGlobal5;
        korvo::F_PesquisaGlobal5 = nullptr;
        FormsTest::TearDown();
    }

    // The list form, shown as the export shows it.
    korvo::TF_CadastroRecepcaoProduto* abreLista() {
        lista = std::make_unique<korvo::TF_CadastroRecepcaoProduto>();
        korvo::F_CadastroRecepcaoProduto = lista.get();
        lista->Show();
        activate(lista.get());
        return lista.get();
    }
    korvo::TF_CadastroRecepcaoProdutoDetalhe* detalhe() { return lista->Detalhe(); }

    // Moves the list to a reception.
    void posiciona(double id) {
        korvo::TQuery* m = lista->MainTable;
        for (m->First(); !m->Eof(); m->Next())
            if (m->FieldByName("ID_RECEPCAO_PRODUTO")->AsFloat() == id) return;
        ADD_FAILURE() << "reception " << id << " not listed";
    }

    // Types into an edit, replacing its text.
    static void digita(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, text);
    }
    // Answers the next search dialog: a word that has a single hit (the dialog closes with
    // it), or with a row of what the word lists (linha), or a cancel when the word is
    // empty. linhas: the first column of the list as the dialog showed it first.
    static void respondePesquisa(const QString& palavra, int linha = -1, QStringList* linhas = nullptr) {
        // The dialog is looked for until it shows (the keys that open it may let the event
        // queue run before they reach the edit).
        auto* espera = new QTimer(qApp);
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        QObject::connect(espera, &QTimer::timeout, espera, [espera, inicio, palavra, linha, linhas] {
            korvo::TF_PesquisaGlobal5* d = korvo::F_PesquisaGlobal5;
            if (!(d->isVisible() && QApplication::activeModalWidget() == d)) {
                if (inicio->elapsed() > 5000) {
                    ADD_FAILURE() << "no search dialog";
                    espera->deleteLater();
                    espera->stop();
                }
                return;
            }
            espera->stop();
            espera->deleteLater();
            d->activateWindow();
            QTest::qWaitForWindowActive(d);
            if (linhas)
                for (int r = 0; r < d->DataSource1->rowCount(); ++r) *linhas << d->DataSource1->index(r, 0).data().toString();
            if (palavra.isEmpty()) {
                d->reject();
                return;
            }
            d->Word_Search->selectAll();
            QTest::keyClicks(d->Word_Search, palavra);
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            if (linha >= 0 && d->isVisible()) {
                d->Query->SetRecNo(linha + 1);
                d->B_OK->click();
            }
            if (d->isVisible()) {
                ADD_FAILURE() << "the search for " << palavra.toStdString() << " has more than one hit";
                d->reject();
            }
        });
        espera->start(10);
    }
    // A click on the button of a radio item, on its round mark.
    static void clicaRadio(korvo::TcxRadioGroup* g, int item) {
        QRadioButton* b = g->Button(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QStringList ids(korvo::TDataSet* ds) { return column(ds, QStringLiteral("ID_RECEPCAO_PRODUTO")); }
    QString valor(const QString& sql) { return korvo::test::QueryValue(conn, sql).toString(); }

    std::unique_ptr<korvo::TF_CadastroRecepcaoProduto> lista;
};
