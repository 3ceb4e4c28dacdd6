// The report component: positions, font sets, colours, page breaks, messages and the
// one open report that the components share.
#include "platform/report/RDprint.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace korvo;

namespace {

// The number tells which call failed: 06 comes from Imp and ImpF, 04 from NovaPagina.
const QString kErro06 = QStringLiteral("Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
const QString kErro04 = QStringLiteral("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...");

QString Erro09(int linha, int coluna) {
    return QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2").arg(linha).arg(coluna);
}

// Answers every modal message box that opens while it lives, as a user would with OK,
// and keeps what each one showed.
class TCaixas {
public:
    struct TCaixa {
        QString texto;
        QMessageBox::Icon icone;
        QMessageBox::StandardButtons botoes;
    };
    TCaixas() {
        // A modal box runs its own event loop inside the call that opens it, so the test code is
        // blocked until someone answers. The timer still fires in that inner loop and gives the
        // answer.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (caixa == nullptr) return;
            // Recorded before the click, because the click closes the box.
            caixas.append({caixa->text(), caixa->icon(), caixa->standardButtons()});
            // A box without an OK button is rejected instead, so that an unexpected one fails the
            // test rather than hanging it.
            if (QAbstractButton* ok = caixa->button(QMessageBox::Ok)) ok->click();
            else caixa->reject();
        });
        m_timer.start(5);
    }
    QList<TCaixa> caixas;

private:
    // Declared after the list, so it is destroyed first and cannot fire into a list that is
    // already gone. The connected lambda holds this, which is sound because a QTimer member also
    // keeps the class from being copied.
    QTimer m_timer;
};

// A host form with its two report components, as the certificate form sets them.
class RDprintTest : public ::testing::Test {
protected:
    // The two components get different page sizes, 44 x 136 and 50 x 92, so a test can tell whose
    // settings were used. Their object names mark the recorded events. The form is their parent,
    // so the fixture has no delete of its own.
    void SetUp() override {
        rd1 = new TRDprint(&form);
        rd1->setObjectName(QStringLiteral("RDprint1"));
        rd1->SetTamanhoQteLinhas(44);
        rd1->SetTamanhoQteColunas(136);
        rd2 = new TRDprint(&form);
        rd2->setObjectName(QStringLiteral("RDprint2"));
        rd2->SetTamanhoQteLinhas(50);
        rd2->SetTamanhoQteColunas(92);
    }

    // Records the messages and page events of a component.
    void Escuta(TRDprint* rd) {
        // With an error event set, messages go to this list instead of a message box. Tests that
        // expect a box must therefore not call Escuta for that component.
        rd->SetOnError([this](TRDprint& sender, const QString& m) { erros.append(sender.objectName() + ": " + m); });
        rd->SetOnNewPage([this](TRDprint& sender, int p) { paginas.append({sender.objectName(), p}); });
    }

    QWidget form;
    TRDprint* rd1 = nullptr;
    TRDprint* rd2 = nullptr;
    QStringList erros;
    QList<std::pair<QString, int>> paginas;
};

TEST_F(RDprintTest, ImpFAcceptsPositionsWithinLinesAndTheComponentsColumns) {
    struct Caso {
        int colunas, linha, coluna;
        bool aceita;
    };
    // The column limit is the component's own width, so 137 is refused at 136 columns although it
    // is below 999. The line limit stays at 999 whatever the page length.
    const Caso casos[] = {
        {999, 1, 1, true},     {999, 0, 1, false},     {999, 999, 1, true},  {999, 1000, 1, false},
        {999, -1, 5, false},   {999, 1, 0, false},     {999, 1, 999, true},  {999, 1, 1000, false},
        {136, 1, 136, true},   {136, 1, 137, false},   {136, 1, 999, false}, {136, 999, 136, true},
        // Lines beyond the page length are accepted: only 1 to 999 is checked.
        {136, 45, 1, true},
    };
    Escuta(rd1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.colunas << " columns, line " << c.linha << ", column " << c.coluna);
        // The list lives as long as the fixture, so messages of the previous case have to go
        // first.
        erros.clear();
        rd1->SetTamanhoQteColunas(c.colunas);
        rd1->Abrir();
        EXPECT_EQ(rd1->ImpF(c.linha, c.coluna, QStringLiteral("X"), 64, clNone), c.aceita);
        // Closed after a refused position as well; otherwise the next round's Abrir would throw.
        const TRDprintPaginas p = rd1->Fechar();
        if (c.aceita) {
            EXPECT_TRUE(erros.isEmpty());
            ASSERT_EQ(p.Celulas.size(), 1);
            // clNone is not stored: the cell holds the component's font colour, which is black
            // unless set.
            EXPECT_EQ(p.Celulas[0], (TRDprintCelula{1, c.linha, c.coluna, QStringLiteral("X"), 64, clBlack}));
        } else {
            EXPECT_EQ(erros, QStringList{"RDprint1: " + Erro09(c.linha, c.coluna)});
            EXPECT_TRUE(p.Celulas.isEmpty());
        }
    }
}

TEST_F(RDprintTest, RefusedPositionWithoutErrorEventShowsNothing) {
    TCaixas caixas;
    rd1->Abrir();
    EXPECT_FALSE(rd1->ImpF(1000, 1, QStringLiteral("X"), 64, clNone));
    // 137 is one past the 136 columns given in SetUp. Here the false result is the only sign of
    // the refusal, while a missing report does open a box.
    EXPECT_FALSE(rd1->ImpF(1, 137, QStringLiteral("X"), 64, clNone));
    QApplication::processEvents();
    EXPECT_TRUE(caixas.caixas.isEmpty());
    EXPECT_TRUE(rd1->Fechar().Celulas.isEmpty());
}

TEST_F(RDprintTest, PositionIsCheckedBeforeTheOpenReport) {
    Escuta(rd1);
    EXPECT_FALSE(rd1->ImpF(1000, 3, QStringLiteral("X"), 64, clNone));
    EXPECT_EQ(erros, QStringList{"RDprint1: " + Erro09(1000, 3)});
}

TEST_F(RDprintTest, NoOpenReportGoesToTheErrorEvent) {
    Escuta(rd1);
    EXPECT_FALSE(rd1->ImpF(1, 1, QStringLiteral("X"), 64, clNone));
    // Empty text is no shortcut: the open report is still required.
    EXPECT_FALSE(rd1->Imp(1, 1, QString(), clNone));
    // -1 stands in for the new page number, and the page event does not run.
    EXPECT_EQ(rd1->NovaPagina(), -1);
    EXPECT_EQ(erros, (QStringList{"RDprint1: " + kErro06, "RDprint1: " + kErro06, "RDprint1: " + kErro04}));
    EXPECT_TRUE(paginas.isEmpty());
}

TEST_F(RDprintTest, NoOpenReportWithoutErrorEventShowsAnErrorBoxWithOk) {
    // Has to exist before the calls below, since each opens a modal box that would otherwise wait
    // for a user forever.
    TCaixas caixas;
    EXPECT_FALSE(rd2->ImpF(1, 1, QStringLiteral("X"), 64, clNone));
    EXPECT_EQ(rd2->NovaPagina(), -1);
    // Each call returns only after its box has been closed, so both entries are already there
    // without processing events.
    ASSERT_EQ(caixas.caixas.size(), 2);
    EXPECT_EQ(caixas.caixas[0].texto, kErro06);
    EXPECT_EQ(caixas.caixas[1].texto, kErro04);
    for (const auto& c : caixas.caixas) {
        EXPECT_EQ(c.icone, QMessageBox::Critical);
        EXPECT_EQ(c.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TEST_F(RDprintTest, EmptyTextIsAcceptedAndWritesNothing) {
    Escuta(rd1);
    rd1->Abrir();
    // True means that the position and the report were accepted, not that a cell was written.
    EXPECT_TRUE(rd1->ImpF(3, 4, QString(), 64, clNone));
    EXPECT_TRUE(rd1->Imp(3, 4, QString(), clNone));
    EXPECT_TRUE(rd1->Fechar().Celulas.isEmpty());
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(RDprintTest, FontSetWithoutAGroupBitGetsTheReportsDefault) {
    struct Caso {
        int padrao, fonte, resultado;
    };
    // A font set that contains 16, 64 or 128 is kept as it is, so 24 = 16 + 8 and 320 = 256 + 64
    // stay unchanged. Otherwise the default's bits are joined in: 64 with 8 gives 72, 64 with 512
    // gives 576, and 17 with 8 gives 25.
    const Caso casos[] = {
        {64, 0, 64},  {64, 64, 64},  {64, 16, 16},  {64, 128, 128}, {64, 8, 72},
        {64, 1, 65},  {64, 24, 24},  {64, 512, 576}, {17, 0, 17},   {17, 8, 25},
        {17, 64, 64}, {17, 320, 320},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "default " << c.padrao << ", font set " << c.fonte);
        rd1->SetFontePadrao(c.padrao);
        rd1->Abrir();
        rd1->ImpF(1, 1, QStringLiteral("X"), c.fonte, clNone);
        const TRDprintPaginas p = rd1->Fechar();
        ASSERT_EQ(p.Celulas.size(), 1);
        EXPECT_EQ(p.Celulas[0].Fonte, c.resultado);
        EXPECT_EQ(p.FontePadrao, c.padrao);
    }
}

TEST_F(RDprintTest, ImpWritesTheDefaultFontSetAndClNoneTakesTheFontColour) {
    rd1->SetFontePadrao(16);
    rd1->SetCorFonte(clNavy);
    rd1->Abrir();
    EXPECT_TRUE(rd1->Imp(2, 3, QStringLiteral("a"), clNone));
    EXPECT_TRUE(rd1->Imp(2, 5, QStringLiteral("b"), clRed));
    EXPECT_TRUE(rd1->ImpF(2, 7, QStringLiteral("c"), 64, clNone));
    const TRDprintPaginas p = rd1->Fechar();
    // Imp takes font set 16 from the default, while ImpF keeps its own 64. Red was given
    // explicitly and wins over the font colour navy.
    EXPECT_EQ(p.Celulas, (QList<TRDprintCelula>{{1, 2, 3, "a", 16, clNavy}, {1, 2, 5, "b", 16, clRed},
                                                {1, 2, 7, "c", 64, clNavy}}));
    // clNone means "take the font colour", so it cannot be the font colour itself.
    EXPECT_THROW(rd1->SetCorFonte(clNone), Exception);
}

TEST_F(RDprintTest, NovaPaginaNumbersThePagesAndRunsThePageEventOnTheNewPage) {
    // The page handler installed here is replaced just below; the error handler stays in use.
    Escuta(rd1);
    // The host's page handler writes a heading on every new page.
    rd1->SetOnNewPage([this](TRDprint& sender, int p) {
        paginas.append({sender.objectName(), p});
        // Writing from inside the event is allowed because the report has already moved to the new
        // page. The heading goes to page p and is stored before anything the caller writes after
        // NovaPagina.
        sender.ImpF(1, 1, QStringLiteral("Folha %1").arg(p), 64, clNone);
    });
    rd1->Abrir();
    EXPECT_EQ(TRDprint::PaginaAtual(), 1);
    rd1->ImpF(5, 1, QStringLiteral("um"), 64, clNone);
    EXPECT_EQ(rd1->NovaPagina(), 2);
    rd1->ImpF(5, 1, QStringLiteral("dois"), 64, clNone);
    EXPECT_EQ(rd1->NovaPagina(), 3);
    EXPECT_EQ(TRDprint::PaginaAtual(), 3);
    const TRDprintPaginas p = rd1->Fechar();
    // Page 1 is missing because Abrir starts it without running the page event. A heading for the
    // first page has to be written by the caller.
    EXPECT_EQ(paginas, (QList<std::pair<QString, int>>{{"RDprint1", 2}, {"RDprint1", 3}}));
    EXPECT_EQ(p.QtePaginas, 3);
    EXPECT_EQ(p.Celulas, (QList<TRDprintCelula>{{1, 5, 1, "um", 64, clBlack},
                                                {2, 1, 1, "Folha 2", 64, clBlack},
                                                {2, 5, 1, "dois", 64, clBlack},
                                                {3, 1, 1, "Folha 3", 64, clBlack}}));
    EXPECT_EQ(p.CelulasDaPagina(2).size(), 2);
    EXPECT_TRUE(erros.isEmpty());
    // 0 means that no report is open.
    EXPECT_EQ(TRDprint::PaginaAtual(), 0);
}

TEST_F(RDprintTest, BothComponentsWriteIntoTheOneOpenReport) {
    Escuta(rd1);
    Escuta(rd2);
    // The defaults differ on purpose: font set 64 in RDprint2's cells shows that the open report's
    // default is used and not RDprint2's own 16.
    rd1->SetFontePadrao(64);
    rd2->SetFontePadrao(16);
    rd2->SetCorFonte(clBlue);
    rd1->Abrir();
    EXPECT_TRUE(TRDprint::RelatorioAberto());
    // RDprint2's own columns decide, not those of the component the report was opened on.
    EXPECT_TRUE(rd2->ImpF(2, 92, QStringLiteral("B"), 64, clNone));
    EXPECT_FALSE(rd2->ImpF(2, 93, QStringLiteral("b"), 64, clNone));
    // Font set 0 is the open report's default, the colour RDprint2's font colour.
    EXPECT_TRUE(rd2->Imp(3, 1, QStringLiteral("C"), clNone));
    // The page break through RDprint2 moves the shared report and runs RDprint2's event.
    EXPECT_EQ(rd2->NovaPagina(), 2);
    // Column 100 passes because RDprint1 has 136 columns. The cell lands on page 2, although
    // RDprint2 made the page break.
    EXPECT_TRUE(rd1->ImpF(4, 100, QStringLiteral("D"), 64, clNone));
    // The report is shared, so a second one cannot be opened on any component. The refused call
    // leaves the open report as it was.
    EXPECT_THROW(rd2->Abrir(), Exception);
    // The new width counts at once for RDprint2's own position check, but the report keeps the 136
    // columns of RDprint1, as checked below.
    rd2->SetTamanhoQteColunas(150);
    EXPECT_TRUE(rd2->ImpF(5, 140, QStringLiteral("E"), 64, clNone));

    // Any component may close the report, not only the one that opened it.
    const TRDprintPaginas p = rd2->Fechar();
    EXPECT_FALSE(TRDprint::RelatorioAberto());
    EXPECT_EQ(erros, QStringList{"RDprint2: " + Erro09(2, 93)});
    EXPECT_EQ(paginas, (QList<std::pair<QString, int>>{{"RDprint2", 2}}));
    EXPECT_EQ(p.Celulas, (QList<TRDprintCelula>{{1, 2, 92, "B", 64, clBlue},
                                                {1, 3, 1, "C", 64, clBlue},
                                                {2, 4, 100, "D", 64, clBlack},
                                                {2, 5, 140, "E", 64, clBlue}}));
    // The page is that of the component the report was opened on.
    EXPECT_EQ(p.QteLinhas, 44);
    EXPECT_EQ(p.QteColunas, 136);
    EXPECT_EQ(p.QtePaginas, 2);

    erros.clear();
    // Closing through RDprint2 ended the report for RDprint1 too.
    EXPECT_FALSE(rd1->ImpF(1, 1, QStringLiteral("X"), 64, clNone));
    EXPECT_EQ(erros, QStringList{"RDprint1: " + kErro06});
}

TEST_F(RDprintTest, PagePresetWrittenAfterOpeningShapesTheReportAndStays) {
    // The report is opened at 44 x 136 and the sizes change afterwards. Since they are set on the
    // component that opened it, the finished report carries the new values, unlike a change made
    // on another component.
    rd1->Abrir();
    rd1->SetTamanhoQteLinhas(57);
    rd1->SetTamanhoQteColunas(155);
    rd1->SetEspacamento(1);
    rd1->SetPitch(4);
    // Column 150 is accepted only because the width has already grown from 136 to 155.
    EXPECT_TRUE(rd1->ImpF(1, 150, QStringLiteral("2024"), 64, clNone));
    const TRDprintPaginas p = rd1->Fechar();
    EXPECT_EQ(p.QteLinhas, 57);
    EXPECT_EQ(p.QteColunas, 155);
    EXPECT_EQ(p.Espacamento, 1);
    EXPECT_EQ(p.Pitch, 4);
    EXPECT_EQ(p.Celulas.size(), 1);
    // The next report on the component keeps the preset.
    rd1->Abrir();
    EXPECT_TRUE(rd1->ImpF(1, 150, QStringLiteral("x"), 64, clNone));
    EXPECT_EQ(rd1->Fechar().QteColunas, 155);
}

TEST_F(RDprintTest, OpeningAndClosingAreChecked) {
    EXPECT_THROW(rd1->Fechar(), Exception);
    rd1->Abrir();
    // The refused second opening must not reset the report, so the text written next is still
    // found when it closes.
    EXPECT_THROW(rd1->Abrir(), Exception);
    rd1->ImpF(1, 1, QStringLiteral("kept"), 64, clNone);
    EXPECT_EQ(rd1->Fechar().Celulas.size(), 1);
    EXPECT_THROW(rd1->Fechar(), Exception);
}

TEST_F(RDprintTest, ReportOfADestroyedComponentIsDiscarded) {
    {
        // The component dies at the end of this block with its report still open. The shared
        // report has to go with it, or later calls would work on a component that no longer
        // exists.
        TRDprint efemero;
        efemero.Abrir();
        efemero.ImpF(1, 1, QStringLiteral("x"), 64, clNone);
    }
    EXPECT_FALSE(TRDprint::RelatorioAberto());
    rd1->Abrir();
    // None of the destroyed component's cells may turn up in the new report.
    EXPECT_TRUE(rd1->Fechar().Celulas.isEmpty());
}

TEST_F(RDprintTest, PageSizeIsOneTo999) {
    for (int valor : {0, -1, 1000}) {
        SCOPED_TRACE(valor);
        // The value is checked before it is stored, so after three refused values the sizes from
        // SetUp, 44 and 136, are still in place.
        EXPECT_THROW(rd1->SetTamanhoQteLinhas(valor), Exception);
        EXPECT_THROW(rd1->SetTamanhoQteColunas(valor), Exception);
    }
    EXPECT_EQ(rd1->TamanhoQteLinhas(), 44);
    EXPECT_EQ(rd1->TamanhoQteColunas(), 136);
    rd1->SetTamanhoQteLinhas(999);
    rd1->SetTamanhoQteColunas(1);
    EXPECT_EQ(rd1->TamanhoQteLinhas(), 999);
    EXPECT_EQ(rd1->TamanhoQteColunas(), 1);
}

} // namespace
