/*
 * Collects texts placed by line and column into a report that is shared by the whole process, not
 * held per component. Abrir starts it, ImpF adds cells to the current page, NovaPagina moves on to
 * the next, and Fechar hands over the result and frees the place for another report. Printing
 * calls may come from a component other than the one that opened it. Misuse while printing goes
 * through Erro and a return value, whereas opening, closing and the setters throw.
 */
#include "platform/report/RDprint.h"

#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <optional>

namespace korvo {

namespace {

constexpr int kMaxPosicao = 999;

// The one open report.
struct TRelatorioAberto {
    // A QPointer turns null when the component is destroyed, which Fechar and the destructor test
    // for.
    QPointer<TRDprint> dono;   // the component it was opened on
    int pagina = 1;
    // Copied when the report opens, so a later change on the component does not affect it.
    int fontePadrao = frNormal;
    QList<TRDprintCelula> celulas;
};

// Empty means that no report is open. References to it stay valid, but the report inside goes away
// on reset.
std::optional<TRelatorioAberto>& Aberto() {
    static std::optional<TRelatorioAberto> aberto;
    return aberto;
}

void ValidaTamanho(int valor, const char* nome) {
    if (valor < 1 || valor > kMaxPosicao)
        throw Exception(QStringLiteral("%1 inválido: %2 (de 1 a 999).").arg(QLatin1String(nome)).arg(valor));
}

} // namespace

// Cells keep the order in which they were printed. A page without any gives an empty list.
QList<TRDprintCelula> TRDprintPaginas::CelulasDaPagina(int pagina) const {
    QList<TRDprintCelula> resultado;
    for (const TRDprintCelula& c : Celulas)
        if (c.Pagina == pagina) resultado.append(c);
    return resultado;
}

TRDprint::TRDprint(QObject* parent) : QObject(parent) {}

// The QPointer still holds this component here, as QObject's own destructor is what clears it, so
// the comparison finds the owner.
TRDprint::~TRDprint() {
    auto& aberto = Aberto();
    // A report whose component is gone cannot be closed by anyone: drop it.
    if (aberto && (aberto->dono == this || aberto->dono.isNull())) aberto.reset();
}

void TRDprint::SetTamanhoQteLinhas(int linhas) {
    // Checked before the assignment, so a refused value leaves the old one in place.
    ValidaTamanho(linhas, "TamanhoQteLinhas");
    m_linhas = linhas;
}

void TRDprint::SetTamanhoQteColunas(int colunas) {
    ValidaTamanho(colunas, "TamanhoQteColunas");
    m_colunas = colunas;
}

void TRDprint::SetCorFonte(TColor cor) {
    // ImpF reads clNone as a request for this colour, so it cannot be the colour itself.
    if (cor == clNone) throw Exception(QStringLiteral("A cor da fonte não pode ser clNone."));
    m_corFonte = cor;
}

void TRDprint::Abrir() {
    auto& aberto = Aberto();
    if (aberto) throw Exception(QStringLiteral("Já existe um relatório aberto."));
    TRelatorioAberto novo;
    novo.dono = this;
    novo.fontePadrao = m_fontePadrao;
    aberto = std::move(novo);
}

// Any component may close the report. Sizes, spacing and pitch come from the opener as they stand
// now, or from the closing component if the opener is gone; the default font is the one kept at
// opening.
TRDprintPaginas TRDprint::Fechar() {
    auto& aberto = Aberto();
    if (!aberto) throw Exception(QStringLiteral("Relatório não foi aberto."));
    const TRDprint& dono = aberto->dono ? *aberto->dono : *this;
    TRDprintPaginas paginas;
    paginas.QteLinhas = dono.m_linhas;
    paginas.QteColunas = dono.m_colunas;
    paginas.Espacamento = dono.m_espacamento;
    paginas.Pitch = dono.m_pitch;
    paginas.FontePadrao = aberto->fontePadrao;
    // The counter starts at 1, so a report with nothing printed still has one page.
    paginas.QtePaginas = aberto->pagina;
    paginas.Celulas = std::move(aberto->celulas);
    aberto.reset();
    return paginas;
}

bool TRDprint::RelatorioAberto() { return Aberto().has_value(); }

int TRDprint::PaginaAtual() { return Aberto() ? Aberto()->pagina : 0; }

bool TRDprint::ImpF(int linha, int coluna, const QString& texto, int fonte, TColor cor) {
    if (cor == clNone) cor = m_corFonte;
    // The column must also fit this component's m_colunas: with 80 columns, 81 is refused. The
    // line is held to 999, not to m_linhas. This test precedes the one for an open report, and its
    // error shows no box when there is no handler.
    if (linha < 1 || linha > kMaxPosicao || coluna < 1 || coluna > kMaxPosicao || coluna > m_colunas) {
        Erro(QStringLiteral("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2").arg(linha).arg(coluna), false);
        return false;
    }
    auto& aberto = Aberto();
    if (!aberto) {
        Erro(QStringLiteral("Erro #06 - (IMP/IMPF) Relatório não foi aberto..."), true);
        return false;
    }
    // Zero takes the report's default font. A value with no frGrupo bits, such as a style alone,
    // is combined with the default; one that has them is used as given.
    if (fonte == 0)
        fonte = aberto->fontePadrao;
    else if ((fonte & frGrupo) == 0)
        fonte |= aberto->fontePadrao;
    // An empty text counts as success but stores no cell; position and open report have been
    // checked by then.
    if (texto.isEmpty()) return true;
    aberto->celulas.append(TRDprintCelula{aberto->pagina, linha, coluna, texto, fonte, cor});
    return true;
}

bool TRDprint::Imp(int linha, int coluna, const QString& texto, TColor cor) {
    return ImpF(linha, coluna, texto, 0, cor);
}

// The page number goes up before the handler runs, so what the handler prints lands on the new
// page. The number is held in a local because the handler may add pages or close the report.
// Returns -1 when none is open.
int TRDprint::NovaPagina() {
    auto& aberto = Aberto();
    if (!aberto) {
        Erro(QStringLiteral("Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."), true);
        return -1;
    }
    const int pagina = ++aberto->pagina;
    if (m_onNewPage) m_onNewPage(*this, pagina);
    return pagina;
}

// A handler replaces all other reporting. Without one, `caixaSemEvento` decides between a message
// box and silence.
void TRDprint::Erro(const QString& mensagem, bool caixaSemEvento) {
    if (m_onError) {
        m_onError(*this, mensagem);
        return;
    }
    if (!caixaSemEvento) return;
    // A message box needs a QApplication; in a program without one the message goes to the log
    // instead.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("%s", qUtf8Printable(mensagem));
        return;
    }
    // A parent that is not a widget gives null, and the box then has no parent window.
    QWidget* janela = qobject_cast<QWidget*>(parent());
    QMessageBox::critical(janela, QStringLiteral("Erro"), mensagem, QMessageBox::Ok);
}

} // namespace korvo
