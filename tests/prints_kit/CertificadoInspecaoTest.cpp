// The host certificate form as the prints use it: its design values, the DIVERSOS
// rule, the line-break remover and the cell operations of its report components.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using korvo::TF_CertificadoInspecao;
using korvo::test::ExecSql;

namespace {

// Exercises the certificate form without any export: the values it starts with, its decision
// between one consignee and DIVERSOS, its line-break removal, and the writing of cells through its
// two report components. The DIVERSOS tests feed one row at a time through Q_Relatorio on a test
// connection registered as "Data_Base", set the form's public state by hand and then call
// VerificaDiversos. The report test opens a report, writes cells, starts a page and closes it in
// that order, because a cell or a page is refused when no report is open.
TEST(CertificadoInspecao, DesignValuesAndPrintStateDefaults) {
    TF_CertificadoInspecao f;
    EXPECT_EQ(f.windowTitle(), "Certificado de Inspeção");
    // The design width matters to the prints: a footer that writes at column 150 needs more than
    // these 136 columns.
    EXPECT_EQ(f.RDprint1->TamanhoQteLinhas(), 44);
    EXPECT_EQ(f.RDprint1->TamanhoQteColunas(), 136);
    EXPECT_EQ(f.RDprint1->Pitch(), korvo::pt17);
    EXPECT_EQ(f.RDprint2->TamanhoQteLinhas(), 50);
    EXPECT_EQ(f.RDprint2->TamanhoQteColunas(), 92);
    EXPECT_EQ(f.RDprint2->Pitch(), korvo::pt10);
    EXPECT_EQ(f.RororiRadioGroup1->Items(),
              (QStringList{"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"}));
    EXPECT_EQ(f.RororiRadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(f.edSerie->text(), "0");
    EXPECT_EQ(f.edGrau1->text(), "0");
    EXPECT_EQ(f.edGrau2->text(), "GRAUS");
    EXPECT_EQ(f.edVias->Value(), 0);
    EXPECT_EQ(f.edVias->Decimals(), 0);
    EXPECT_EQ(f.edit_data_emissao->Date(), 0) << "an empty date edit reads as not above 0";
    EXPECT_EQ(f.RororiDateTimeEdit3->Time(), 0);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(f.Q_Relatorio->DatabaseName, "Data_Base");
    EXPECT_EQ(f.findChild<QObject*>("edit_consignatario"), f.edit_consignatario) << "components carry their names";
    // A new form starts with nothing decided and nothing added up, so the first VerificaDiversos
    // call on it is the one that decides.
    EXPECT_EQ(f.iDeslocamentoColuna, 0);
    EXPECT_FALSE(f.bDiversos);
    EXPECT_FALSE(f.bDiversosVerificado);
    EXPECT_EQ(f.iNumeroCertificado, 0);
    EXPECT_EQ(f.dTotalPeso, 0);
}

// The limit is the length of the trimmed text, but positions are counted from the start of the
// untrimmed one, so leading blanks use up part of it. Within the limit each break character
// becomes one space, so CR LF gives two and the length of the text never changes. A text of breaks
// alone trims to length 0 and is left as it is.
TEST(CertificadoInspecao, RemoveQuebraLinhaLooksOnlyAsFarAsTheTrimmedLength) {
    const struct {
        QString in, out;
    } cases[] = {
        {"AB\r\nCD", "AB  CD"},
        {"AB\r\n", "AB\r\n"},          // trimmed length 2: the breaks lie beyond it
        {" A\r\nB", " A  B"},          // trimmed length 4: positions 3 and 4 change
        {"\r\nA\r\n", " \nA\r\n"},     // trimmed length 1: only the first character
        {"A\nB\rC", "A B C"},
        {"", ""},
        {"\r\n", "\r\n"},
    };
    TF_CertificadoInspecao f;
    for (const auto& c : cases) EXPECT_EQ(f.RemoveQuebraLinha(c.in), c.out) << c.in.toStdString();
}

// The form's queries on "Data_Base", adopted from a test connection.
class Diversos : public ::testing::Test {
protected:
    // The connection is registered under the name that the form's queries carry, so they reach the
    // test database. The configuration table is emptied so that no calculation method applies
    // unless a case inserts one.
    void SetUp() override {
        conn = korvo::test::OpenTestDatabase();
        db = std::make_unique<korvo::TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AdoptHandle(&conn);
        ExecSql(conn, "delete from korvo.config_korvo");
    }
    // The form goes first because its queries use the database object, and that object goes before
    // the connection it was given.
    void TearDown() override {
        form.reset();
        db.reset();
    }
    // Makes a one-row report with just the two columns that VerificaDiversos reads. The query is
    // closed before its text changes, since the previous case left it open.
    void row(const QString& consignatario, const QString& destino) {
        form->Q_Relatorio->Close();
        form->Q_Relatorio->SQL().SetLines(
            {QStringLiteral("SELECT '%1' CONSIGNATARIO, '%2' DESTINO FROM DUAL").arg(consignatario, destino)});
        form->Q_Relatorio->Open();
    }
    QSqlDatabase conn;
    std::unique_ptr<korvo::TDatabase> db;
    // Built together with the fixture object, before SetUp registers "Data_Base", so constructing
    // the form can't depend on the connection.
    std::unique_ptr<TF_CertificadoInspecao> form = std::make_unique<TF_CertificadoInspecao>();
};

// Without the guard, a call sets bDiversos afresh: true needs more than one order and a row that
// differs from the references in both consignee and destination. With the guard set the earlier
// decision stands, but the current values and, under METODO_C, the references are still updated.
// The references are replaced before the comparison: row P1/PD1 is not DIVERSOS under METODO_C,
// yet it is under "metodo_c", where it is compared with C1/D1.
TEST_F(Diversos, TheFirstCallDecidesAndLaterCallsFollowTheRows) {
    const struct {
        const char* metodo;  // configuration row, none when null
        bool verificado;     // guard before the call
        bool diversosAntes;
        int pedidos;
        const char *rowC, *rowD;
        bool diversos;       // after the call
        const char *refC, *refD;
    } cases[] = {
        // Consignee and destination both differ, two orders: DIVERSOS; one order: not.
        {nullptr, false, false, 2, "C2", "D2", true, "C1", "D1"},
        {nullptr, false, true, 1, "C2", "D2", false, "C1", "D1"},
        // Consignees differ, destinations equal: not DIVERSOS.
        {"METODO_A", false, true, 2, "C2", "D1", false, "C1", "D1"},
        {nullptr, false, false, 3, "C1", "D2", false, "C1", "D1"},
        // The guard holds the decision.
        {nullptr, true, true, 1, "C1", "D1", true, "C1", "D1"},
        {nullptr, true, false, 2, "C2", "D2", false, "C1", "D1"},
        // METODO_C: the references become the first consignee and destination on every
        // call, also after the decision.
        {"METODO_C", false, false, 2, "P1", "PD1", false, "P1", "PD1"},
        {"METODO_C", false, false, 2, "C2", "D2", true, "P1", "PD1"},
        {"METODO_C", true, false, 2, "C2", "D2", false, "P1", "PD1"},
        {"metodo_c", false, false, 2, "P1", "PD1", true, "C1", "D1"},  // exact comparison
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.metodo ? c.metodo : "(none)") << " " << c.rowC << "/" << c.rowD);
        // Leaves at most one configuration row, so the method of an earlier case can't decide this
        // one.
        ExecSql(conn, "delete from korvo.config_korvo");
        if (c.metodo)
            ExecSql(conn, QStringLiteral("insert into korvo.config_korvo (calculo_faturamento) values ('%1')").arg(c.metodo));
        // All the state the call reads is set anew, because the form is shared by the cases and
        // each call changes it.
        form->sConsignatarioReferencia = "C1";
        form->sDestinoReferencia = "D1";
        form->sPrimeiroConsignatario = "P1";
        form->sPrimeiroDestino = "PD1";
        form->bDiversosVerificado = c.verificado;
        form->bDiversos = c.diversosAntes;
        form->iQuantidadePedidos = c.pedidos;
        row(c.rowC, c.rowD);
        form->VerificaDiversos();
        EXPECT_EQ(form->bDiversos, c.diversos);
        EXPECT_TRUE(form->bDiversosVerificado);
        // The current values follow the row in every case, also when the decision was already
        // taken.
        EXPECT_EQ(form->sConsignatarioAtual, c.rowC);
        EXPECT_EQ(form->sDestinoAtual, c.rowD);
        EXPECT_EQ(form->sConsignatarioReferencia, c.refC);
        EXPECT_EQ(form->sDestinoReferencia, c.refD);
    }
}

// A report query without DESTINO must fail loudly; reading the column as blank could change the
// DIVERSOS decision unnoticed.
TEST_F(Diversos, AMissingColumnRaises) {
    form->Q_Relatorio->SQL().SetLines({QStringLiteral("SELECT 'A' CONSIGNATARIO FROM DUAL")});
    form->Q_Relatorio->Open();
    EXPECT_THROW(form->VerificaDiversos(), korvo::Exception);
}

// Closes the message box that the next modal loop shows, keeping its title and text.
struct ModalCapture {
    QString text;
    ModalCapture() {
        // Must be created before the call that shows the box. That call blocks in its own event
        // loop, and the zero timer fires inside it, so the box is closed and the call can return.
        // The timer keeps a pointer to this object, which therefore has to live until then. If no
        // message box is active, the text stays empty.
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->windowTitle() + "|" + box->text();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
            }
        });
    }
};

TEST(CertificadoInspecao, CellOperationsOfTheReportComponents) {
    TF_CertificadoInspecao f;
    QStringList erros;
    const auto evento = [&erros](korvo::TRDprint&, const QString& m) { erros << m; };
    f.RDprint1->SetOnError(evento);
    f.RDprint2->SetOnError(evento);
    // Only the first component opens the report, yet RDprint2 writes into it too.
    f.RDprint1->Abrir();
    // Lines run from 1 to 999, whatever the page size, and columns from 1 to the component's own
    // width, so 92 passes and 93 fails on RDprint2. Empty text is accepted but stores no cell. The
    // stored font gains 64 in the cases with 0 and 8 (8 becomes 72), while 16 is stored unchanged.
    const struct {
        korvo::TRDprint* rd;
        int linha, coluna;
        const char* texto;
        int fonte;
        bool aceito;
        int fonteGravada;  // -1: nothing written
        const char* erro;
    } cases[] = {
        {f.RDprint1, 1000, 1, "a", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1000, Coluna 1"},
        {f.RDprint1, 1, 0, "a", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 0"},
        {f.RDprint1, 0, 5, "a", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 0, Coluna 5"},
        {f.RDprint1, 50, 137, "a", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 137"},
        {f.RDprint1, 50, 150, "2026", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"},
        {f.RDprint1, 999, 136, "a", 64, true, 64, nullptr},
        {f.RDprint1, 1, 1, "", 64, true, -1, nullptr},
        {f.RDprint1, 2, 1, "b", 8, true, 8 | 64, nullptr},
        {f.RDprint1, 3, 1, "c", 0, true, 64, nullptr},
        {f.RDprint1, 4, 1, "d", 16, true, 16, nullptr},
        // Through the second component into the same report, within its own 92 columns.
        {f.RDprint2, 5, 92, "e", 64, true, 64, nullptr},
        {f.RDprint2, 5, 93, "e", 64, false, -1, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 5, Coluna 93"},
    };
    int escritas = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linha << ":" << c.coluna);
        erros.clear();
        EXPECT_EQ(c.rd->ImpF(c.linha, c.coluna, c.texto, c.fonte, korvo::clNone), c.aceito);
        EXPECT_EQ(erros, c.erro ? QStringList{c.erro} : QStringList{});
        // Counts the cells that should exist at the end, leaving out both the refused writes and
        // the accepted empty text.
        if (c.fonteGravada >= 0) ++escritas;
    }
    EXPECT_EQ(f.RDprint1->NovaPagina(), 2);
    const korvo::TRDprintPaginas paginas = f.RDprint1->Fechar();
    ASSERT_EQ(paginas.Celulas.size(), escritas);
    // Walks the stored cells in the order of writing and advances only for cases that left one, so
    // that case and cell stay paired.
    int i = 0;
    for (const auto& c : cases)
        if (c.fonteGravada >= 0) {
            EXPECT_EQ(paginas.Celulas[i].Fonte, c.fonteGravada) << c.texto;
            EXPECT_EQ(paginas.Celulas[i].Linha, c.linha);
            ++i;
        }
    // The second page counts although nothing was written on it.
    EXPECT_EQ(paginas.QtePaginas, 2);

    // No report open: the error event gets the message; without one, a message box.
    erros.clear();
    EXPECT_FALSE(f.RDprint1->ImpF(1, 1, "a", 64, korvo::clNone));
    EXPECT_EQ(erros, QStringList{"Erro #06 - (IMP/IMPF) Relatório não foi aberto..."});
    // With the handler removed the error is shown in a modal box, which would wait for a user, so
    // the capture has to be in place before the next call.
    f.RDprint1->SetOnError({});
    ModalCapture box;
    EXPECT_EQ(f.RDprint1->NovaPagina(), -1);
    EXPECT_EQ(box.text, "Erro|Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...");
}

} // namespace
