/*
 * Turns a closed report into text lines, text files, a PDF, a print job or a preview. Both the
 * text path and the painted path go through TGrade, which resolves overlapping cells before
 * anything is output. On the painted path LayoutPagina chooses the sheet orientation from the
 * natural size, and PintarPagina then works out the same natural size in device units and scales
 * it to the area the device reports. The layout therefore has to be set on the device before
 * PintarPaginas reads that area.
 */
#include "platform/report/RDprintRender.h"

#include "platform/rtl/Exceptions.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace korvo {

namespace {

// Applied to all four sides, so an upright A4 page of 210 x 297 mm leaves 200 x 287 mm for the
// grid.
constexpr double kMargemMm = 5.0;
constexpr double kMmPorPolegada = 25.4;
// Glyph height as a share of the line height, by size.
constexpr double kAlturaNormal = 0.72;
constexpr double kAlturaPequena = 0.58;
constexpr double kAlturaGrande = 0.95;

// The clamps keep the grid from being empty and the natural size from being zero, which
// PintarPagina and LayoutPagina divide by. A report with no page count still renders one page.
int Linhas(const TRDprintPaginas& p) { return std::clamp(p.QteLinhas, 1, 999); }
int Colunas(const TRDprintPaginas& p) { return std::clamp(p.QteColunas, 1, 999); }
int QtePaginas(const TRDprintPaginas& p) { return std::max(1, p.QtePaginas); }

// A position of the page grid; a null character is an empty position.
struct TPosicao {
    QChar ch;
    int fonte = frNormal;
    TColor cor = clBlack;
};

// Decides what may overwrite an earlier cell. A no-break space (160) passes the test, so unlike an
// ordinary blank it does replace the character below it.
bool Imprimivel(QChar ch) { return ch.unicode() > 32 && ch.unicode() != 127; }

// The page laid out: later printable characters replace earlier ones.
class TGrade {
public:
    TGrade(const TRDprintPaginas& paginas, int pagina)
        : m_linhas(Linhas(paginas)), m_colunas(Colunas(paginas)),
          m_posicoes(static_cast<size_t>(m_linhas) * static_cast<size_t>(m_colunas)) {
        for (const TRDprintCelula& c : paginas.Celulas) {
            // A cell starting left of column 1 is dropped whole, whereas one running past the
            // right edge is merely cut: "ABCD" at column 79 of 80 leaves A and B.
            if (c.Pagina != pagina || c.Linha < 1 || c.Linha > m_linhas || c.Coluna < 1) continue;
            for (qsizetype i = 0; i < c.Texto.size(); ++i) {
                const qsizetype coluna = c.Coluna + i;
                if (coluna > m_colunas) break;
                if (!Imprimivel(c.Texto.at(i))) continue;
                TPosicao& pos = At(c.Linha, static_cast<int>(coluna));
                pos.ch = c.Texto.at(i);
                pos.fonte = c.Fonte;
                pos.cor = c.Cor;
            }
        }
    }
    int QteLinhas() const { return m_linhas; }
    int QteColunas() const { return m_colunas; }
    const TPosicao& At(int linha, int coluna) const {
        return m_posicoes[static_cast<size_t>(linha - 1) * static_cast<size_t>(m_colunas) + static_cast<size_t>(coluna - 1)];
    }

private:
    TPosicao& At(int linha, int coluna) { return const_cast<TPosicao&>(std::as_const(*this).At(linha, coluna)); }

    // Both sizes must stay declared before m_posicoes, because members are initialised in
    // declaration order and the vector's length is computed from them.
    int m_linhas;
    int m_colunas;
    std::vector<TPosicao> m_posicoes;
};

// Red sits in the lowest byte, so clNavy (0x800000) becomes red 0, green 0, blue 128. clNone needs
// its own case: its low three bytes are all FF and would come out white on white paper.
QColor CorQt(TColor cor) {
    if (cor == clNone) return Qt::black;
    const quint32 v = static_cast<quint32>(cor);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// A font set as drawn: the font, and the horizontal scale that makes one character
// exactly one column wide.
struct TFonteDesenho {
    QFont fonte;
    double escalaX = 1.0;
    double linhaBase = 0.0;   // from the top of the line
};

// Large wins over small when both bits are set. The column width is not used to pick the font
// size: the line height sets it, and escalaX then corrects the width.
TFonteDesenho FonteDesenho(int fonteRD, double larguraColuna, double alturaLinha, const QPaintDevice* dispositivo) {
    const bool negrito = (fonteRD & (frNegrito | frGrandeNegrito)) != 0;
    const bool grande = (fonteRD & (frGrande | frGrandeNegrito)) != 0;
    const bool pequeno = !grande && (fonteRD & frPequeno) != 0;
    const double altura = alturaLinha * (grande ? kAlturaGrande : pequeno ? kAlturaPequena : kAlturaNormal);

    TFonteDesenho d;
    d.fonte = QFont(QString::fromLatin1(kFonteRDprint));
    d.fonte.setStyleHint(QFont::Monospace);
    d.fonte.setFixedPitch(true);
    d.fonte.setHintingPreference(QFont::PreferNoHinting);
    d.fonte.setKerning(false);
    d.fonte.setPixelSize(std::max(1, qRound(altura)));
    d.fonte.setBold(negrito);
    d.fonte.setItalic((fonteRD & frItalico) != 0);
    // Measured against the target device, so that the advance is in the same units as
    // larguraColuna.
    const QFontMetricsF metricas(d.fonte, dispositivo);
    const double avanco = metricas.horizontalAdvance(QLatin1Char('M'));
    // With a column of 50 units and an advance of 40 the scale is 1.25. One letter is enough to
    // measure because the font is monospaced.
    d.escalaX = avanco > 0 ? larguraColuna / avanco : 1.0;
    // Centres the ascent plus descent box in the line. For a line of 100 with ascent 70 and
    // descent 20 the baseline is at 75, leaving 5 free above and below.
    d.linhaBase = (alturaLinha + metricas.ascent() - metricas.descent()) / 2.0;
    return d;
}

void PintarPagina(const TRDprintPaginas& paginas, int pagina, QPainter& painter, const QSizeF& area) {
    const TGrade grade(paginas, pagina);
    const QPaintDevice* dispositivo = painter.device();
    const double dpiX = dispositivo->logicalDpiX();
    const double dpiY = dispositivo->logicalDpiY();
    const double cpi = CaracteresPorPolegada(paginas);
    const double lpi = LinhasPorPolegada(paginas);
    const double larguraNatural = grade.QteColunas() / cpi * dpiX;
    const double alturaNatural = grade.QteLinhas() / lpi * dpiY;
    // The smaller ratio keeps the proportions and may also enlarge. For 80 columns at 10 per inch
    // and 66 lines at 6 per inch, 203.2 x 279.4 mm goes into 200 x 287 mm: the ratios are 0.984
    // and 1.027, so 0.984 applies and a column is 2.5 mm wide. Drawing starts at the top left, so
    // spare room stays at the right or bottom.
    const double escala = std::min(area.width() / larguraNatural, area.height() / alturaNatural);
    const double larguraColuna = dpiX / cpi * escala;
    const double alturaLinha = dpiY / lpi * escala;

    // Keyed by font set alone, which works because column width, line height and device are fixed
    // for this call. A returned reference may be invalidated by a later insertion, so it is used
    // before the next lookup.
    QHash<int, TFonteDesenho> fontes;
    auto fonteDe = [&](int fonteRD) -> const TFonteDesenho& {
        auto it = fontes.find(fonteRD);
        if (it == fontes.end())
            it = fontes.insert(fonteRD, FonteDesenho(fonteRD, larguraColuna, alturaLinha, dispositivo));
        return *it;
    };

    for (int linha = 1; linha <= grade.QteLinhas(); ++linha) {
        int coluna = 1;
        while (coluna <= grade.QteColunas()) {
            const TPosicao& inicio = grade.At(linha, coluna);
            if (inicio.ch.isNull()) {
                ++coluna;
                continue;
            }
            // A run of characters of one look is drawn as one text.
            QString trecho;
            int fim = coluna;
            while (fim <= grade.QteColunas()) {
                const TPosicao& pos = grade.At(linha, fim);
                // Blanks inside a text are empty positions, so "AB CD" becomes two runs and the
                // second starts exactly at its own column. The first position matches itself, so
                // fim moves at least one column and the outer loop advances.
                if (pos.ch.isNull() || pos.fonte != inicio.fonte || pos.cor != inicio.cor) break;
                trecho.append(pos.ch);
                ++fim;
            }
            const TFonteDesenho& d = fonteDe(inicio.fonte);
            painter.save();
            painter.setFont(d.fonte);
            painter.setPen(CorQt(inicio.cor));
            // The translation comes before the scale so that the column offset is not stretched by
            // escalaX. The surrounding save and restore keep transforms from accumulating between
            // runs.
            painter.translate((coluna - 1) * larguraColuna, (linha - 1) * alturaLinha + d.linhaBase);
            painter.scale(d.escalaX, 1.0);
            painter.drawText(QPointF(0, 0), trecho);
            painter.restore();
            coluna = fim;
        }
    }
}

} // namespace

QStringList TextoPagina(const TRDprintPaginas& paginas, int pagina) {
    const TGrade grade(paginas, pagina);
    QStringList linhas;
    linhas.reserve(grade.QteLinhas());
    for (int linha = 1; linha <= grade.QteLinhas(); ++linha) {
        QString texto(grade.QteColunas(), QLatin1Char(' '));
        for (int coluna = 1; coluna <= grade.QteColunas(); ++coluna) {
            const QChar ch = grade.At(linha, coluna).ch;
            if (!ch.isNull()) texto[coluna - 1] = ch;
        }
        // Trims ordinary blanks at the end; a line left empty is still appended, so list index
        // plus one remains the line number.
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' ')) --fim;
        texto.truncate(fim);
        linhas.append(texto);
    }
    return linhas;
}

QList<QStringList> TextoPaginas(const TRDprintPaginas& paginas) {
    QList<QStringList> resultado;
    for (int pagina = 1; pagina <= QtePaginas(paginas); ++pagina) resultado.append(TextoPagina(paginas, pagina));
    return resultado;
}

QStringList GravarTextoPaginas(const TRDprintPaginas& paginas, const QString& pasta, const QString& prefixo) {
    if (!QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    QStringList arquivos;
    for (int pagina = 1; pagina <= QtePaginas(paginas); ++pagina) {
        const QString arquivo =
            QDir(pasta).filePath(prefixo + QStringLiteral("-%1.txt").arg(pagina, 3, 10, QLatin1Char('0')));
        // QSaveFile replaces the target on commit, so a failed write leaves an existing file of
        // that name as it was. Files of earlier pages are already committed and remain.
        QSaveFile saida(arquivo);
        QByteArray conteudo;
        for (const QString& linha : TextoPagina(paginas, pagina)) conteudo += linha.toUtf8() + '\n';
        if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, saida.errorString()));
        arquivos.append(arquivo);
    }
    return arquivos;
}

double LinhasPorPolegada(const TRDprintPaginas& paginas) { return paginas.Espacamento == esOitoLinhas ? 8.0 : 6.0; }

// An explicit pitch is taken even when the columns exceed 8 inches; the painting scale then makes
// them fit.
double CaracteresPorPolegada(const TRDprintPaginas& paginas) {
    switch (paginas.Pitch) {
    case pt10: return 10.0;
    case pt12: return 12.0;
    case pt17: return 17.0;
    case pt20: return 20.0;
    default: break;
    }
    // Ascending order makes the first match the widest pitch: 132 columns exceed 80 and 96 but fit
    // 136, giving 17.
    for (const double cpi : {10.0, 12.0, 17.0})
        if (Colunas(paginas) <= 8.0 * cpi) return cpi;
    return 20.0;
}

QPageLayout LayoutPagina(const TRDprintPaginas& paginas) {
    const double largura = Colunas(paginas) / CaracteresPorPolegada(paginas) * kMmPorPolegada;
    const double altura = Linhas(paginas) / LinhasPorPolegada(paginas) * kMmPorPolegada;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double util = a4.width() - 2 * kMargemMm;
    const double utilAltura = a4.height() - 2 * kMargemMm;
    // How much the natural page must shrink to fit (1 when it fits as it is).
    auto reducao = [&](double w, double h) { return std::min({1.0, w / largura, h / altura}); };
    // The strict comparison keeps ties upright, including pages that fit both ways. With 132
    // columns at pitch 10 and 66 lines, the page is 335.3 x 279.4 mm: upright shrinks to 0.597,
    // wide to 0.716, so wide is chosen.
    const bool deitada = reducao(utilAltura, util) > reducao(util, utilAltura);
    return QPageLayout(QPageSize(QPageSize::A4), deitada ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm), QPageLayout::Millimeter);
}

void PintarPaginas(const TRDprintPaginas& paginas, QPainter& painter, QPagedPaintDevice& dispositivo) {
    const QSizeF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX()).size();
    for (int pagina = 1; pagina <= QtePaginas(paginas); ++pagina) {
        // Beginning the painter has already opened the first device page.
        if (pagina > 1) dispositivo.newPage();
        PintarPagina(paginas, pagina, painter, area);
    }
}

void GravarPdf(const TRDprintPaginas& paginas, const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    // Set before the painter begins, since painting coordinates and the rounded font pixel size
    // depend on it: an unscaled line at 6 per inch is 100 pixels high.
    pdf.setResolution(600);
    pdf.setPageLayout(LayoutPagina(paginas));
    pdf.setCreator(QStringLiteral("korvo"));
    pdf.setTitle(QFileInfo(arquivo).completeBaseName());
    QPainter painter;
    if (!painter.begin(&pdf))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    PintarPaginas(paginas, painter, pdf);
    if (!painter.end())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

void ImprimirPaginas(const TRDprintPaginas& paginas, QPrinter& impressora) {
    impressora.setPageLayout(LayoutPagina(paginas));
    QPainter painter;
    if (!painter.begin(&impressora)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    PintarPaginas(paginas, painter, impressora);
    painter.end();
}

std::unique_ptr<QPrintPreviewDialog> CriaVisualizacao(const TRDprintPaginas& paginas, QWidget* parent) {
    auto dialogo = std::make_unique<QPrintPreviewDialog>(parent);
    dialogo->printer()->setPageLayout(LayoutPagina(paginas));
    QObject::connect(dialogo.get(), &QPrintPreviewDialog::paintRequested, dialogo.get(),
                     [paginas](QPrinter* impressora) {
                         QPainter painter(impressora);
                         PintarPaginas(paginas, painter, *impressora);
                     });
    return dialogo;
}

void Visualizar(const TRDprintPaginas& paginas, QWidget* parent) { CriaVisualizacao(paginas, parent)->exec(); }

} // namespace korvo
