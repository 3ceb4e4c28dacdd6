#pragma once
// TRDprint: the text-grid report component of the certificate forms.
//
// A report is a list of text cells (page, line, column, text, font set, colour) in the
// order they were written; cells may overlap. The host opens a report on a component
// (Abrir), a layout writes cells and page breaks into it (ImpF, Imp, NovaPagina), and
// the host closes it (Fechar), which hands back the pages as a value (TRDprintPaginas)
// for the renderers of RDprintRender.h (text pages, PDF, printer, preview).
//
// One open report at a time. Its state (open flag, page number, cells, default font
// set) belongs to the report, not to a component: every TRDprint writes into the one
// report that is open, whichever component opened it. A cell written through RDprint2
// while the host opened the report through RDprint1 goes into that same report; it is
// checked against RDprint2's own column count and, for clNone, takes RDprint2's font
// colour, while font set 0 means the report's default font set (that of the component
// the report was opened on). NovaPagina runs the page event of the component it is
// called on. The page size of the finished report (lines, columns, the two further
// settings) is that of the component the report was opened on, read when it is closed,
// so a page preset that a layout writes after the host opened the report applies.
//
// Positions: lines are counted from 1 within the page, columns from 1. A cell outside
// lines 1 to 999 or columns 1 to the writing component's TamanhoQteColunas (at most 999)
// is refused. Lines beyond TamanhoQteLinhas are accepted; the renderers draw only the
// page's TamanhoQteLinhas x TamanhoQteColunas grid, so what lies outside is not drawn.
//
// Font sets (the font argument of ImpF, a bit mask). The bits 16, 32, 64, 128 and 256
// form one group; a set with none of them gets the bits of the report's default font
// set added, and 0 means the default font set itself. Every character is drawn
// exactly one column wide in every renderer; the font set decides how it looks:
//   16  frNegrito        bold
//   32  frPequeno        small glyph (about four fifths of the normal height)
//   64  frNormal         regular (the usual cell of the layouts)
//   128 frGrande         large glyph (nearly the full line height)
//   256 frGrandeNegrito  large and bold
//   8   frItalico        italic (combines with the group)
// Several group bits combine: bold with 16 or 256, large with 128 or 256, otherwise
// small with 32. Other bits are kept in the cell and have no visible effect. The text
// renderer shows characters only.
//
// The two further settings are one-byte selectors of the printed page:
//   first further setting  = Espacamento (line spacing): 1 gives 8 lines per inch,
//                            any other value 6 lines per inch;
//   second further setting = Pitch (character pitch): 1 gives 10, 2 gives 12, 3 gives
//                            17 and 4 gives 20 characters per inch; any other value
//                            (0 by default) the widest of these pitches that fits the
//                            page's columns into 8 inches (80, 96, 136, 160 columns),
//                            20 for more columns.
// Lines and columns at that spacing and pitch give the page's natural size. The PDF and
// printer renderers put it on an A4 page, upright when it fits there, otherwise on the
// wide page (A4 landscape) when it fits there, otherwise on whichever of the two shrinks
// it less, and scale it, keeping its proportions, to fill the page's printable area.
//
// Messages: a refused position goes to the error event when one is assigned, otherwise
// nothing is shown; a cell or page break with no report open goes to the error event,
// otherwise to an error message box with an OK button. The cell operations raise
// nothing of their own; a page or error handler's exception reaches the caller.

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace korvo {

// Colours as the layouts pass them: 0x00BBGGRR, clNone for "the component's font colour".
enum TColor : quint32 {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clNone = 0x1FFFFFFF,
};

// Bits of a font set (see above).
enum TFonteRD : int {
    frItalico = 8,
    frNegrito = 16,
    frPequeno = 32,
    frNormal = 64,
    frGrande = 128,
    frGrandeNegrito = 256,
    frGrupo = frNegrito | frPequeno | frNormal | frGrande | frGrandeNegrito,
};

// Values of the first further setting.
enum TEspacamentoRD : quint8 { esSeisLinhas = 0, esOitoLinhas = 1 };
// Values of the second further setting.
enum TPitchRD : quint8 { ptAutomatico = 0, pt10 = 1, pt12 = 2, pt17 = 3, pt20 = 4 };

// The monospaced font of the printed pages.
inline constexpr const char* kFonteRDprint = "DejaVu Sans Mono";

struct TRDprintCelula {
    int Pagina = 1;
    int Linha = 1;
    int Coluna = 1;
    QString Texto;
    int Fonte = frNormal;   // resolved font set
    TColor Cor = clBlack;   // resolved colour, never clNone
    bool operator==(const TRDprintCelula&) const = default;
};

// A closed report: its page size and settings and every cell in the order written.
struct TRDprintPaginas {
    int QteLinhas = 66;
    int QteColunas = 80;
    quint8 Espacamento = esSeisLinhas;
    quint8 Pitch = ptAutomatico;
    int FontePadrao = frNormal;
    int QtePaginas = 1;
    QList<TRDprintCelula> Celulas;

    // The cells of one page (1-based), in the order written.
    QList<TRDprintCelula> CelulasDaPagina(int pagina) const;
    bool operator==(const TRDprintPaginas&) const = default;
};

class TRDprint : public QObject {
    Q_OBJECT
public:
    // Message of a refused cell or page break.
    using TEventoErro = std::function<void(TRDprint& sender, const QString& mensagem)>;
    // Runs inside NovaPagina, once the new page is current.
    using TEventoNovaPagina = std::function<void(TRDprint& sender, int pagina)>;

    explicit TRDprint(QObject* parent = nullptr);
    // Discards the open report when it was opened on this component.
    ~TRDprint() override;

    // Lines and columns per page, 1 to 999 (an Exception otherwise).
    int TamanhoQteLinhas() const { return m_linhas; }
    void SetTamanhoQteLinhas(int linhas);
    int TamanhoQteColunas() const { return m_colunas; }
    void SetTamanhoQteColunas(int colunas);
    // First further setting (TEspacamentoRD values).
    quint8 Espacamento() const { return m_espacamento; }
    void SetEspacamento(quint8 valor) { m_espacamento = valor; }
    // Second further setting (TPitchRD values).
    quint8 Pitch() const { return m_pitch; }
    void SetPitch(quint8 valor) { m_pitch = valor; }
    // Default font set of the reports opened on this component (frNormal by default).
    int FontePadrao() const { return m_fontePadrao; }
    void SetFontePadrao(int fonte) { m_fontePadrao = fonte; }
    // Colour of the component's font: what clNone stands for (clBlack by default).
    TColor CorFonte() const { return m_corFonte; }
    void SetCorFonte(TColor cor);

    void SetOnError(TEventoErro evento) { m_onError = std::move(evento); }
    void SetOnNewPage(TEventoNovaPagina evento) { m_onNewPage = std::move(evento); }

    // Opens a report on this component, at page 1 with no cells. An Exception when a
    // report is already open (on this or any other component).
    void Abrir();
    // Closes the open report (whichever component opened it) and returns its pages.
    // An Exception when no report is open.
    TRDprintPaginas Fechar();
    // Whether a report is open (on any component).
    static bool RelatorioAberto();
    // The current page of the open report, 0 when none is open.
    static int PaginaAtual();

    // Writes a cell on the current page; false when refused. An empty text writes
    // nothing and gives true.
    bool ImpF(int linha, int coluna, const QString& texto, int fonte, TColor cor);
    // ImpF with the default font set.
    bool Imp(int linha, int coluna, const QString& texto, TColor cor);
    // Starts the next page; its number, or -1 when no report is open.
    int NovaPagina();

private:
    void Erro(const QString& mensagem, bool caixaSemEvento);

    int m_linhas = 66;
    int m_colunas = 80;
    quint8 m_espacamento = esSeisLinhas;
    quint8 m_pitch = ptAutomatico;
    int m_fontePadrao = frNormal;
    TColor m_corFonte = clBlack;
    TEventoErro m_onError;
    TEventoNovaPagina m_onNewPage;
};

} // namespace korvo
