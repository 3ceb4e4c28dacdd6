/*
 * Draws pages laid out in millimetres on a Qt paint device. PaintLayoutPage does the drawing for
 * an image, a PDF file and a printer alike; the other functions prepare the device and hand it
 * over. The PDF and print paths share PaintPages, which asks its caller for a new sheet between
 * pages. Text is measured apart from this, on a fixed high-resolution device, with the same font
 * setup that drawing uses.
 */
#include "platform/layout/LayoutRender.h"

#include "platform/rtl/Exceptions.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <functional>

namespace korvo {

namespace {

constexpr double kMmPerInch = 25.4;
// Texts are measured on a device of this resolution.
constexpr int kMeasureDpi = 1200;

// The image exists for its resolution, which QFontMetricsF reads from it; nothing is drawn on it.
// 1200 dots per inch come to 47244 dots per metre, the unit QImage takes. It is built on the first
// call and kept.
const QPaintDevice* MeasureDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kMeasureDpi / kMmPerInch * 1000.0);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

// Pixels here are those of the measuring device, not of the output: 1200 of them make 25.4 mm.
double PxToMm(double px) { return px / kMeasureDpi * kMmPerInch; }
double MmToPx(double mm) { return mm / kMmPerInch * kMeasureDpi; }

// QPageLayout wants the portrait size plus an orientation and swaps the sides itself, so a 297 x
// 210 page goes in as 210 x 297 Landscape. A square page stays Portrait. Margins are zero because
// page coordinates count from the paper's corner.
QPageLayout PageLayoutOf(const TLayoutPage& page) {
    const QSizeF s = page.SizeMm;
    const bool wide = s.width() > s.height();
    const QSizeF portrait = wide ? s.transposed() : s;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Both page numbers are 1-based and inclusive. Beginning the painter has already opened the first
// sheet, so newPage runs before the later pages but not before `from`; calling it there too would
// leave a blank sheet in front.
void PaintPages(QPainter& painter, const TLayoutPages& pages, int from, int to, const std::function<bool(const TLayoutPage&)>& newPage) {
    for (int i = from; i <= to; ++i) {
        const TLayoutPage& page = pages.Pages.at(static_cast<size_t>(i - 1));
        if (i > from && !newPage(page)) throw Exception(QStringLiteral("Não foi possível iniciar uma nova página."));
        PaintLayoutPage(painter, page);
    }
}

} // namespace

// Measuring and drawing both get their font here, so a change affects both and measured heights
// keep matching the drawn text. A size of zero or less becomes 10 points, since Qt rejects such
// sizes.
QFont LayoutQtFont(const TLayoutFont& f) {
    QFont font(f.Family);
    font.setPointSizeF(f.Size > 0 ? f.Size : 10);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double LayoutTextHeight(const TLayoutFont& font, double widthMm, const QString& text, int flags) {
    const QFontMetricsF m(LayoutQtFont(font), MeasureDevice());
    // The box is far higher than any real text, so just its width limits the layout and the height
    // returned is that of all wrapped lines.
    const QRectF box(0, 0, MmToPx(widthMm), 1e7);
    // An empty text is measured as one space and so gets the height of one line, not zero.
    return PxToMm(m.boundingRect(box, flags, text.isEmpty() ? QStringLiteral(" ") : text).height());
}

double LayoutTextWidth(const TLayoutFont& font, const QString& text) {
    const QFontMetricsF m(LayoutQtFont(font), MeasureDevice());
    double w = 0;
    // Lines split at line feeds alone, without word wrap. An empty text gives one empty line and a
    // width of 0.
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, m.horizontalAdvance(line));
    return PxToMm(w);
}

void PaintLayoutPage(QPainter& painter, const TLayoutPage& page, const QPointF& originPx) {
    const QPaintDevice* device = painter.device();
    // Device pixels per millimetre, kept apart for each axis as a device may differ between them.
    // At 600 dots per inch this is about 23.6.
    const double sx = device->logicalDpiX() / kMmPerInch;
    const double sy = device->logicalDpiY() / kMmPerInch;
    auto pt = [&](const QPointF& p) { return QPointF(originPx.x() + p.x() * sx, originPx.y() + p.y() * sy); };
    auto rect = [&](const QRectF& r) { return QRectF(pt(r.topLeft()), pt(r.bottomRight())); };
    auto pen = [&](double widthMm, const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
        QPen p(c);
        p.setStyle(style);
        // At least one pixel, so thin lines stay visible on coarse devices: 0.26 mm is 0.98 pixels
        // at 96 dpi and becomes 1, but about 6.1 at 600 dpi.
        p.setWidthF(std::max(1.0, widthMm * sx));
        // A flat cap ends the line at its end points; Qt's default square cap would lengthen it by
        // half its width at both ends.
        p.setCapStyle(Qt::FlatCap);
        return p;
    };

    // The caller's painter gets its pen, font, brush and hints back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (const TLayoutPrimitive& item : page.Items) {
        if (const auto* t = std::get_if<TLayoutDrawText>(&item)) {
            const QRectF r = rect(t->Rect);
            if (t->Background.isValid()) painter.fillRect(r, t->Background);
            painter.setFont(LayoutQtFont(t->Font));
            painter.setPen(t->Font.Color);
            painter.drawText(r, t->Flags, t->Text);
        } else if (const auto* l = std::get_if<TLayoutDrawLine>(&item)) {
            painter.setPen(pen(l->Width, l->Color, l->Style));
            painter.drawLine(pt(l->Line.p1()), pt(l->Line.p2()));
        } else if (const auto* b = std::get_if<TLayoutDrawRect>(&item)) {
            const QRectF r = rect(b->Rect);
            // The fill comes before the outline, which would otherwise lose its inner half.
            if (b->Brush.isValid()) painter.fillRect(r, b->Brush);
            if (b->PenWidth > 0) {
                painter.setPen(pen(b->PenWidth, b->PenColor));
                // drawRect fills with the current brush, so it is cleared: a rectangle with an
                // invalid Brush must stay see-through.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
        } else if (const auto* im = std::get_if<TLayoutDrawImage>(&item)) {
            const QRectF box = rect(im->Rect);
            QRectF target = box;
            if (im->Fit != TImageFit::Stretch) {
                QSizeF size;
                if (im->Fit == TImageFit::KeepAspect) {
                    // The largest size of the same proportions that fits: a 200 x 100 image in a
                    // 50 x 50 box becomes 50 x 25.
                    size = QSizeF(im->Image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                } else {
                    // Natural size: the image's own resolution, 96 per inch when it has none.
                    const double dpmX = im->Image.dotsPerMeterX() > 0 ? im->Image.dotsPerMeterX() : 96 / 0.0254;
                    const double dpmY = im->Image.dotsPerMeterY() > 0 ? im->Image.dotsPerMeterY() : 96 / 0.0254;
                    // Pixels over dots per metre give metres, then millimetres, then device
                    // pixels. An image 300 pixels wide at 11811 dots per metre takes 25.4 mm.
                    size = QSizeF(im->Image.width() / dpmX * 1000 * sx, im->Image.height() / dpmY * 1000 * sy);
                }
                target = QRectF(box.topLeft(), size);
                if (im->Center) target.moveCenter(box.center());
            }
            painter.save();
            // A natural-size image can be larger than its box and is cut at the edge. The inner
            // save and restore keep this clip from reaching the next items.
            painter.setClipRect(box);
            painter.drawImage(target, im->Image);
            painter.restore();
        }
    }
    painter.restore();
}

// An A4 page, 210 x 297 mm, at 96 dpi gives 794 x 1123 pixels. A side is at least 1 pixel, as an
// image with a zero side would be null and could not be painted on.
QImage RenderLayoutPage(const TLayoutPage& page, double dpi, const QColor& paper) {
    const QSize size(std::max(1, qRound(page.SizeMm.width() / kMmPerInch * dpi)),
                     std::max(1, qRound(page.SizeMm.height() / kMmPerInch * dpi)));
    QImage img(size, QImage::Format_RGB32);
    const int dpm = qRound(dpi / kMmPerInch * 1000.0);
    // Must be set before painting, because PaintLayoutPage takes its scale from the image's
    // resolution, not from `dpi`.
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(paper);
    QPainter p(&img);
    PaintLayoutPage(p, page);
    return img;
}

namespace {

void WritePdf(const TLayoutPages& pages, QPdfWriter& writer, const QString& fileName) {
    writer.setResolution(600);
    writer.setTitle(pages.Title);
    writer.setCreator(QStringLiteral("KORVO"));
    // Beginning the painter opens the first page, so its size and the resolution have to be set by
    // then. The list must not be empty here; both callers check that.
    writer.setPageLayout(PageLayoutOf(pages.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
    PaintPages(painter, pages, 1, pages.Count(), [&](const TLayoutPage& page) {
        // The layout applies to the page that newPage opens, so it is set first; this lets pages
        // differ in size.
        writer.setPageLayout(PageLayoutOf(page));
        return writer.newPage();
    });
    painter.end();
}

} // namespace

void SaveLayoutPdf(const TLayoutPages& pages, const QString& fileName) {
    if (pages.Pages.empty()) throw Exception(QStringLiteral("O relatório não tem páginas."));
    QPdfWriter writer(fileName);
    WritePdf(pages, writer, fileName);
}

void SaveLayoutPdf(const TLayoutPages& pages, QIODevice& device, const QString& name) {
    if (pages.Pages.empty()) throw Exception(QStringLiteral("O relatório não tem páginas."));
    QPdfWriter writer(&device);
    WritePdf(pages, writer, name);
}

// Unlike the PDF functions, this returns quietly when there are no pages.
void PrintLayoutPages(const TLayoutPages& pages, QPrinter& printer, int from, int to) {
    if (pages.Pages.empty()) return;
    from = std::clamp(from, 1, pages.Count());
    // `from` is clamped first and then serves as the lower bound. With 5 pages, 0 to 0 prints 1 to
    // 5, 4 to 2 prints page 4 alone, and 9 to 9 prints page 5.
    to = to <= 0 ? pages.Count() : std::clamp(to, from, pages.Count());
    // Puts the painter's origin at the paper's corner instead of the printable area's, where page
    // coordinates start.
    printer.setFullPage(true);
    printer.setDocName(pages.Title);
    printer.setPageLayout(PageLayoutOf(pages.Pages.at(static_cast<size_t>(from - 1))));
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    PaintPages(painter, pages, from, to, [&](const TLayoutPage& page) {
        printer.setPageLayout(PageLayoutOf(page));
        return printer.newPage();
    });
    painter.end();
}

} // namespace korvo
