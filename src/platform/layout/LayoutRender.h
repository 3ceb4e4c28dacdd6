#pragma once
// Renderers of generated banded-report pages (LayoutPages.h): a painter on any device,
// an image, a PDF file, a printer.
//
// Pages are drawn at the device's own resolution: millimetres become device pixels by
// the device's logical dots per inch, and fonts take their point size on that device.
// Texts are measured without hinting, so that a wrapped text breaks alike on the screen,
// on paper and in a PDF file.
#include "platform/layout/LayoutPages.h"

#include <QFont>

class QIODevice;
class QPainter;
class QPrinter;

namespace korvo {

QFont LayoutQtFont(const TLayoutFont& font);
// Height (mm) of a text drawn with these flags (Qt::TextWordWrap) in a box `widthMm` wide.
double LayoutTextHeight(const TLayoutFont& font, double widthMm, const QString& text, int flags);
// Width (mm) of the widest line of a text.
double LayoutTextWidth(const TLayoutFont& font, const QString& text);

// Draws a page with its top-left paper corner at `originPx` of the painter's device.
void PaintLayoutPage(QPainter& painter, const TLayoutPage& page, const QPointF& originPx = {});
// The page as an image at `dpi` dots per inch on a paper of the given colour.
QImage RenderLayoutPage(const TLayoutPage& page, double dpi, const QColor& paper = Qt::white);
// Writes the pages as a PDF file (the report's title as the document title); an
// Exception when the file cannot be written or there is no page.
void SaveLayoutPdf(const TLayoutPages& pages, const QString& fileName);
// The same into an open device; `name` names it in the error.
void SaveLayoutPdf(const TLayoutPages& pages, QIODevice& device, const QString& name);
// Prints pages `from` to `to` (1-based, 0 for the last) on a printer that has not
// begun; each page keeps its size. An Exception when the printer cannot start.
void PrintLayoutPages(const TLayoutPages& pages, QPrinter& printer, int from = 1, int to = 0);

} // namespace korvo
