/*
 * Builds two printed reports for the spreadsheet import and shows a report in a preview window.
 * One is a fixed sheet that describes the expected columns; the other lists a dataset's sequences
 * and reasons. Both constructors lay out their bands in millimetres through the small helpers, and
 * the second also registers a callback that fills in logo and user name before printing.
 * VisualizaRelatorio takes a finished report, which must stay alive until it returns.
 */
#include "receiving/U_RelatoriosImportacao.h"

#include "common/U_KORVO.h"
#include "forms/U_Preview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace korvo {

namespace {

// A quarter of an inch in millimetres, used on all four sides of both reports.
constexpr double kMargem = 6.35;
const QString kFonte = QStringLiteral("Liberation Sans");

TLayoutFont Fonte(double size, bool bold = false) {
    TLayoutFont f;
    f.Family = kFonte;
    f.Size = size;
    f.Bold = bold;
    return f;
}

// An item of a band at a position inside it.
template <typename T>
T* Posiciona(TLayoutBand* band, const QString& name, double left, double top, double width, double height) {
    auto* item = band->Add<T>(name);
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    return item;
}

// A text box at a position inside its band.
template <typename T = TLayoutLabel>
T* Caixa(TLayoutBand* band, const QString& name, double left, double top, double width, double height,
         const TLayoutFont& font, Qt::Alignment align = Qt::AlignLeft) {
    auto* t = Posiciona<T>(band, name, left, top, width, height);
    t->Font = font;
    t->Alignment = align;
    return t;
}

// A label at a position measured from the page's left edge (layout sheet).
TLayoutLabel* Texto(TLayoutBand* band, const QString& caption, double leftOnPage, double top, double width,
                    double height, const TLayoutFont& font, Qt::Alignment align = Qt::AlignLeft, bool wrap = false) {
    // Items are placed from the left margin, so 24.9 mm from the page's edge becomes 24.9 - 6.35 =
    // 18.55 inside the band.
    auto* l = Caixa(band, {}, leftOnPage - kMargem, top, width, height, font, align);
    l->Caption = caption;
    l->WordWrap = wrap;
    return l;
}

// The font, made smaller by half points (down to 7 pt) until every line of the text fits
// the width: the first column of the layout table is narrower than its longest word.
TLayoutFont CabeEm(TLayoutFont font, const QString& text, double widthMm) {
    // Measuring against this image ties the widths to its resolution and not to the screen's.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244);   // 1200 dpi
    device.setDotsPerMeterY(47244);
    // Starting from 10 pt, the sizes 10, 9.5 and so on down to 7.5 are measured. At 7 the loop
    // ends without measuring, so a text that is still too wide comes back at 7 pt.
    for (; font.Size > 7; font.Size -= 0.5) {
        QFont f(font.Family);
        f.setPointSizeF(font.Size);
        f.setBold(font.Bold);
        const QFontMetricsF fm(f, &device);
        double widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        // Converts dots to millimetres: 1200 dots are 25.4 mm, too wide for the 24.1 mm of the
        // first table column, so the next smaller size is tried.
        if (widest * 25.4 / 1200.0 <= widthMm) break;
    }
    return font;
}

TLayoutShape* Linha(TLayoutBand* band, TLayoutShape::TShape shape, double left, double top, double width, double height) {
    auto* s = Posiciona<TLayoutShape>(band, {}, left, top, width, height);
    s->Shape = shape;
    return s;
}

// The fixed header picture of the layout sheet.
QImage FiguraLayout() {
    // The ratio 1452 / 240 = 6.05 is that of the 153.7 by 25.4 mm box of ppImage1, so stretching
    // doesn't distort the lettering. Change both sizes together.
    QImage img(1452, 240, QImage::Format_RGB32);
    img.fill(QColor(0x1F, 0x3A, 0x5F));
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f(kFonte);
    f.setPixelSize(92);
    f.setBold(true);
    p.setFont(f);
    // The name is centred in the upper 170 pixel rows and the subtitle starts at row 130, so a
    // larger font here can run into it.
    p.drawText(img.rect().adjusted(0, 0, 0, -70), Qt::AlignCenter, QStringLiteral("KORVO"));
    f.setPixelSize(46);
    f.setBold(false);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, 130, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Importação de Itens Rastreados"));
    return img;
}

} // namespace

TppLayout::TppLayout() {
    ReportTitle = QStringLiteral("Layout Importação Itens Rastreados");
    PageSize = QPageSize(QPageSize::A4);
    MarginLeft = MarginTop = MarginRight = MarginBottom = kMargem;

    Cabecalho = AddBand(TLayoutBandType::PageHeader, 27.5, QStringLiteral("ppHeaderBand1"));
    ppImage1 = Cabecalho->Add<TLayoutImage>(QStringLiteral("ppImage1"));
    ppImage1->Picture = FiguraLayout();
    ppImage1->Fit = TImageFit::Stretch;
    ppImage1->Center = true;
    ppImage1->Left = 21.4 - kMargem;
    ppImage1->Width = 153.7;
    ppImage1->Height = 25.4;

    Detalhe = AddBand(TLayoutBandType::Detail, 166.4, QStringLiteral("ppDetailBand1"));
    const double x = 24.9;
    Texto(Detalhe, QStringLiteral("Layout Importação Itens Rastreados"), x, 0, 142.3, 7, Fonte(14, true), Qt::AlignHCenter);
    Texto(Detalhe, QStringLiteral("Informações gerais sobre o arquivo"), x, 12, 142.3, 5, Fonte(10, true));
    // Each string is printed as its own label without word wrap, so longer wording needs another
    // string.
    const QStringList paragrafos[] = {
        {QStringLiteral("O arquivo deverá ser uma Planinha Excel e possuir Dados dos Itens Rastreados"),
         QStringLiteral("organizados conforme tabela abaixo.")},
        {QStringLiteral("Os campos Alfa-Numéricos deverão conter a mesma Descrição utilizadas nos Cadastros do"),
         QStringLiteral("Dravolin ERP, pois eles serão utilizados como chave de busca para a importação.")},
        {QStringLiteral("O campo Produto deverá conter o mesmo código já Cadastrado no Dravolin ERP pois"),
         QStringLiteral("também será utilizado como chave de busca.")},
    };
    // Six lines of 4.8 and three gaps of 2.4 take y from 18 to 54. The heading and the table are
    // placed from there, so added lines push both down.
    double y = 18;
    for (const QStringList& p : paragrafos) {
        for (const QString& linha : p) {
            Texto(Detalhe, linha, x, y, 160, 4.8, Fonte(10));
            y += 4.8;
        }
        y += 2.4;
    }
    Texto(Detalhe, QStringLiteral("Estrutura"), x, y + 2, 142.3, 5, Fonte(10, true));

    // The ruled table: outer frame, column rules, a rule under the heading and between rows.
    struct Linha4 { QString coluna, tipo, descricao, restricao; };
    // The rows follow the sheet's columns A to M and have to stay in step with
    // TImportaItensRastreados::Cabecalho. The break in the last column name is for print only; the
    // import expects a space there.
    const Linha4 linhas[] = {
        {QStringLiteral("Sequencia"), QStringLiteral("Numérico"), QStringLiteral("Deverá iniciar do 1, sequencial e não\npoderá ser repetido"), QStringLiteral("Obrigatório")},
        {QStringLiteral("Banda"), QStringLiteral("Numérico"), QStringLiteral("Número da Banda"), {}},
        {QStringLiteral("Produto"), QStringLiteral("Numérico"), QStringLiteral("Código do Produto"), {}},
        {QStringLiteral("SIF"), QStringLiteral("Numérico"), QStringLiteral("Número do SIF"), {}},
        {QStringLiteral("Data Abate"), QStringLiteral("Data"), QStringLiteral("Data do Abate (dd/mm/yyyy)"), {}},
        {QStringLiteral("Espécie"), QStringLiteral("Alfa-Numérico"), QStringLiteral("Nome da Espécie (mesmo existente no\nCadastro de Espécie de Gado)"), {}},
        {QStringLiteral("Idade"), QStringLiteral("Alfa-Numérico"), QStringLiteral("Descrição da Faixa Idade (mesmo\nexistente no Cadastro de Faixa de Idade)"), {}},
        {QStringLiteral("PH"), QStringLiteral("Numérico"), QStringLiteral("PH"), {}},
        {QStringLiteral("Raça"), QStringLiteral("Alfa-Numérico"), QStringLiteral("Descrição da Raça (mesmo existente no Cadastro de Raça)"), {}},
        {QStringLiteral("Sexo"), QStringLiteral("Alfa-Numérico(1)"), QStringLiteral("F ou M"), {}},
        {QStringLiteral("DIA"), QStringLiteral("Alfa-Numérico"), QStringLiteral("Campo descritivo"), {}},
        {QStringLiteral("Maturação"), QStringLiteral("Numérico"), {}, {}},
        {QStringLiteral("Desclassificação\nManual"), QStringLiteral("Numérico"), QStringLiteral("Descrição do Motivo Desclassificação\n(mesmo existente no Cadastro)"), {}},
    };
    // With y at 54 the table runs from 63 to 159.6 mm, inside the band's 166.4. More text above it
    // uses up that reserve.
    const double topo = y + 9, largura = 145.5, altura = 96.6;
    const double bordas[] = {x, 50.5, 78.6, 142.3, x + largura};   // from the page's left edge
    // A one-line row takes one unit, a two-line row two, the heading one.
    int unidades = 1;
    // A description of more than 40 characters is taken to need a second line. Only the breed's
    // row gets its two units this way; the others have a line break.
    auto duasLinhas = [](const Linha4& l) { return l.coluna.contains('\n') || l.descricao.contains('\n') || l.descricao.size() > 40; };
    for (const Linha4& l : linhas) unidades += duasLinhas(l) ? 2 : 1;
    // Five two-line rows, eight one-line rows and the heading make 10 + 8 + 1 = 19 units of about
    // 5.08 mm. The table's height is fixed, so a new row makes all rows lower.
    const double unidade = altura / unidades;

    auto* moldura = Linha(Detalhe, TLayoutShape::Rectangle, x - kMargem, topo, largura, altura);
    moldura->Name = QStringLiteral("ppShapeTabela");
    // Draws the three inner borders; the frame supplies the outer two. Each box is 1 mm wide and
    // starts 0.5 mm early, so its middle lies on the border.
    for (int i = 1; i < 4; ++i) Linha(Detalhe, TLayoutShape::VerticalLine, bordas[i] - kMargem - 0.5, topo, 1, altura);
    // textos needs four entries, one for each column, and an empty one leaves its cell blank.
    auto celulas = [&](double linhaTopo, double h, const QStringList& textos, const TLayoutFont& font, bool cabecalho) {
        for (int i = 0; i < 4; ++i) {
            const QString& t = textos[i];
            if (t.isEmpty()) continue;
            const bool centrado = cabecalho || i == 3;
            // Descriptions without their own line break wrap at words; the others keep their lines.
            const bool quebra = !cabecalho && i == 2 && !t.contains(QLatin1Char('\n'));
            const double w = bordas[i + 1] - bordas[i] - 1.5;
            // A wrapping text keeps its font size because it can use a second line; a text that
            // can't wrap is shrunk to the column's width.
            Texto(Detalhe, t, bordas[i] + 0.75, linhaTopo + 0.4, w, h - 0.8, quebra ? font : CabeEm(font, t, w),
                  centrado ? Qt::AlignHCenter : Qt::AlignLeft, quebra);
        }
    };
    celulas(topo, unidade, {QStringLiteral("Coluna"), QStringLiteral("Tipo"), QStringLiteral("Descrição"), QStringLiteral("Restrição")},
            Fonte(10, true), true);
    double linhaTopo = topo + unidade;
    for (const Linha4& l : linhas) {
        // Drawn at the top of each row, so the first rule separates the heading from the data and
        // the frame alone closes the table at the bottom.
        Linha(Detalhe, TLayoutShape::HorizontalLine, x - kMargem, linhaTopo - 0.5, largura, 1);
        const double h = unidade * (duasLinhas(l) ? 2 : 1);
        celulas(linhaTopo, h, {l.coluna, l.tipo, l.descricao, l.restricao}, Fonte(10), false);
        linhaTopo += h;
    }
}

// The report and its two data items only point to the dataset, which has to stay alive while the
// report is in use and needs the fields SEQUENCIA and MOTIVO.
TppInconsistencia::TppInconsistencia(TDataSet* inconsistencias) {
    ReportTitle = QStringLiteral("Inconsistências");
    PageSize = QPageSize(QPageSize::Letter);
    MarginLeft = MarginTop = MarginRight = MarginBottom = kMargem;
    DataSet = inconsistencias;
    // An empty log still gives a page with its headings.
    PrintIfEmpty = true;

    Cabecalho = AddBand(TLayoutBandType::PageHeader, 20.9, QStringLiteral("ppHeaderBand1"));
    ppImagelogo = Cabecalho->Add<TLayoutImage>(QStringLiteral("ppImagelogo"));
    ppImagelogo->Left = 0.8;
    ppImagelogo->Top = 1.1;
    ppImagelogo->Width = 48.9;
    ppImagelogo->Height = 14.6;
    ppImagelogo->Fit = TImageFit::Stretch;
    ppImagelogo->Center = true;
    // Letter paper is 215.9 mm wide, and two margins of 6.35 leave 203.2, so the title ends at the
    // right margin. Another page size needs another number here.
    ppLabelTitulo = Caixa(Cabecalho, QStringLiteral("ppLabel1"), 171.5, 5, 203.2 - 171.5, 6, Fonte(12, true), Qt::AlignRight);
    ppLabelTitulo->Caption = QStringLiteral("Inconsistências");
    for (double top : {16.4, 20.4}) Linha(Cabecalho, TLayoutShape::HorizontalLine, 0, top - 0.25, BandWidth(), 0.5);
    // The heading ends at 16.4 mm, like the sequence values in the detail band, so the two line up
    // on the right.
    Caixa(Cabecalho, QStringLiteral("ppLabel2"), 0.8, 16.8, 16.4 - 0.8, 3.4, Fonte(8, true), Qt::AlignRight)->Caption =
        QStringLiteral("Sequência");
    Caixa(Cabecalho, QStringLiteral("ppLabel3"), 43.9, 16.8, 30, 3.4, Fonte(8, true))->Caption = QStringLiteral("Motivo");

    Detalhe = AddBand(TLayoutBandType::Detail, 4.5, QStringLiteral("ppDetailBand1"));
    ppDBTextSequencia = Caixa<TLayoutDataText>(Detalhe, QStringLiteral("ppDBText1"), 0, 0.5, 16.4, 3.5, Fonte(8), Qt::AlignRight);
    ppDBTextSequencia->DataSet = inconsistencias;
    ppDBTextSequencia->DataField = QStringLiteral("SEQUENCIA");
    ppDBMemoMotivo = Caixa<TLayoutDataText>(Detalhe, QStringLiteral("ppDBMemo1"), 43.9, 0.5, 158.5, 3.5, Fonte(8));
    ppDBMemoMotivo->DataSet = inconsistencias;
    ppDBMemoMotivo->DataField = QStringLiteral("MOTIVO");
    // ImportaLinha can join several messages into one reason, so the text may need more than one
    // line.
    ppDBMemoMotivo->WordWrap = true;
    ppDBMemoMotivo->Stretch = true;

    // The user's name, which the report fills before it prints, at the foot of the page.
    Rodape = AddBand(TLayoutBandType::PageFooter, 5, QStringLiteral("ppFooterBand1"));
    ppLabelNomeUsuario = Caixa(Rodape, QStringLiteral("ppLabelNomeUsuario"), 0.8, 1, 100, 3.5, Fonte(8));

    // The callback holds this pointer, so it is valid only while the report stays at the same
    // address.
    BeforePrint = [this](TLayoutReport&) { ppInconsistenciaBeforePrint(); };
}

// Logo and user are read at print time, not when the report is built. Without a logo the picture
// is emptied, so one from an earlier print doesn't remain.
void TppInconsistencia::ppInconsistenciaBeforePrint() {
    const std::optional<QImage> logo = LogotipoEmpresa();
    ppImagelogo->Picture = logo ? *logo : QImage();
    ppLabelNomeUsuario->Caption = UsuarioBanco();
}

void VisualizaRelatorio(QWidget* owner, TLayoutReport& relatorio) {
    QPointer<TF_Preview> preview = new TF_Preview(owner);
    F_Preview = preview;
    // Cleans up on every way out, also when Execute raises. F_Preview is reset only if it still
    // points to this preview, and the comparison has to come before the delete. If the owner has
    // already destroyed the window, the QPointer is null and the delete does nothing.
    struct Libera {
        QPointer<TF_Preview>& p;
        ~Libera() {
            if (F_Preview == p) F_Preview = nullptr;
            delete p.data();
        }
    } libera{preview};
    preview->SalvarPdfPermitido = true;
    preview->Execute(&relatorio);
}

} // namespace korvo
