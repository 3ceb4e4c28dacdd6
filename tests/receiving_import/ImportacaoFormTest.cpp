// The import driven from the receiving editing form as a user does it: the question, the
// open dialog, the result message, the log's button and report, the layout sheet.
#include "../platform_layout/LayoutTestSupport.h"
#include "../receiving_forms/RecepcaoFixture.h"

#include "forms/U_Preview.h"
#include "platform/rtl/FormatSettings.h"

#include <QFile>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QTemporaryDir>

using namespace korvo;
using korvo::test::ExecSql;

namespace {

QString Fixture(const QString& name) { return QStringLiteral(KORVO_SOURCE_DIR "/tests/fixtures/planilhas/") + name; }

// Picks a file in the open dialog once it shows, as a user who types its name.
void EscolheArquivo(QFileDialog* dialogo, const QString& arquivo) {
    QTimer::singleShot(0, [dialogo, arquivo] {
        for (int i = 0; i < 400 && !dialogo->isVisible(); ++i) QTest::qWait(5);
        ASSERT_TRUE(dialogo->isVisible()) << "no open dialog";
        // Its full name typed into the file name box (nothing left selected in the list),
        // then Open.
        auto* lista = dialogo->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(lista && nome);
        lista->clearSelection();
        nome->setText(arquivo);
        static_cast<QDialog*>(dialogo)->accept();
        if (dialogo->isVisible()) {
            ADD_FAILURE() << "the open dialog did not take " << arquivo.toStdString();
            dialogo->reject();
        }
    });
}

// Saves the report of the preview as PDF once it shows, and closes it.
void SalvaPreview(const QString& pdf) {
    QTimer::singleShot(0, [pdf] {
        for (int i = 0; i < 400 && !(F_Preview && F_Preview->isVisible()); ++i) QTest::qWait(5);
        ASSERT_TRUE(F_Preview && F_Preview->isVisible()) << "no preview";
        F_Preview->SalvaPdf(pdf);
        F_Preview->reject();
    });
}

class ImportacaoFormTest : public RecepcaoTest {
protected:
    void SetUp() override {
        RecepcaoTest::SetUp();
        saved = FormatSettings();
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        FormatSettings().ThousandSeparator = QLatin1Char('.');
        ExecSql(conn, "DELETE FROM korvo_ven.produto WHERE sequencial_produto = 9301");
        ExecSql(conn, "INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) "
                      "VALUES (9301, 'CCO-1', 'MEIA CARCACA TESTE', 'CCO')");
    }
    void TearDown() override {
        FormatSettings() = saved;
        if (conn.isOpen()) ExecSql(conn, "DELETE FROM korvo_ven.produto WHERE sequencial_produto = 9301");
        RecepcaoTest::TearDown();
    }
    TFormatSettings saved;
};

} // namespace

TEST_F(ImportacaoFormTest, ImportFromTheEditingFormShowsTheResultAndTheLog) {
    TF_CadastroRecepcaoProduto* f = abreLista();
    posiciona(1);
    TF_CadastroRecepcaoProdutoDetalhe* d = detalhe();
    QTemporaryDir dir;
    const QString inconsistencias = dir.filePath("inconsistencias.pdf"), layout = dir.filePath("layout.pdf");
    whileModal([&] {
        EXPECT_FALSE(d->BTN_Inconsistencias->isEnabled());
        const int antes = d->Q_Itens->RecordCount();

        // The reception has a typed item and an imported one. An import with failed rows
        // replaces the imported one: the items grid shows the new ones, the log's button is
        // enabled and its report lists one line per failed row.
        ASSERT_EQ(antes, 2);
        answers = {mrYes, mrYes};
        EscolheArquivo(d->DLG_ImportaExcel, Fixture("itens.xlsx"));
        QTest::mouseClick(d->BTN_Importar, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList({"Deseja fazer a Importação dos Itens Rastreados", "Deseja sobrepor informações do Grid?",
                                         "Arquivo Importado com Inconsistências, Verifique."}));
        EXPECT_EQ(d->Q_Itens->RecordCount(), 1 + 3);
        EXPECT_TRUE(d->BTN_Inconsistencias->isEnabled());
        EXPECT_EQ(d->Q_Inconsistencias->RecordCount(), 9);
        SalvaPreview(inconsistencias);
        QTest::mouseClick(d->BTN_Inconsistencias, Qt::LeftButton);
        EXPECT_EQ(F_Preview, nullptr);

        // A header-only file replaces the imported items after the question: success, the
        // log empty, its button disabled, the file stored on the reception.
        messages.clear();
        answers = {mrYes, mrYes};
        EscolheArquivo(d->DLG_ImportaExcel, Fixture("cabecalho.xls"));
        QTest::mouseClick(d->BTN_Importar, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList({"Deseja fazer a Importação dos Itens Rastreados", "Deseja sobrepor informações do Grid?",
                                         "Arquivo Importado com Sucesso!"}));
        EXPECT_EQ(column(d->Q_Itens, "ORIGEM"), QStringList({"M"}));
        EXPECT_FALSE(d->BTN_Inconsistencias->isEnabled());

        // A file the readers do not serve.
        messages.clear();
        answers = {mrYes};
        EscolheArquivo(d->DLG_ImportaExcel, Fixture("make_planilhas.py"));
        QTest::mouseClick(d->BTN_Importar, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList({"Deseja fazer a Importação dos Itens Rastreados",
                                         "Não existe nenhum Software necessário para importar a Planilha!\r"
                                         "Verifique a instalação do Microsoft Office ou OpenOffice"}));

        // No: nothing happens.
        messages.clear();
        answers = {mrNo};
        QTest::mouseClick(d->BTN_Importar, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList({"Deseja fazer a Importação dos Itens Rastreados"}));

        SalvaPreview(layout);
        QTest::mouseClick(d->BTN_Layout, Qt::LeftButton);
        activate(d);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(f->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    QFile file(Fixture("cabecalho.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(korvo::test::QueryValue(conn, "select arquivo_rastreados from korvo_ven.recepcao_produto where id_recepcao_produto = 1")
                  .toByteArray(),
              file.readAll());
    const QString log = korvo::test::PdfText(inconsistencias);
    EXPECT_TRUE(log.contains("Inconsistências"));
    EXPECT_EQ(log.count("Dravolin"), 5) << log.toStdString();
    EXPECT_TRUE(log.contains("Campo sequencial 2 não pode ser repetido, linha do arquivo número: 7"));
    EXPECT_TRUE(korvo::test::PdfText(layout).contains("Layout Importação Itens Rastreados"));
}
