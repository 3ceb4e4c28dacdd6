#pragma once
// Pages of a generated banded report: what to draw where, in millimetres from the top-left
// corner of the paper. The renderers (LayoutRender.h) and the viewer draw these.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace korvo {

struct TLayoutFont {
    QString Family = QStringLiteral("Liberation Sans");
    double Size = 10;   // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

enum class TImageFit { Stretch, KeepAspect, Natural };

struct TLayoutDrawText {
    QRectF Rect;
    QString Text;
    TLayoutFont Font;
    int Flags = 0;            // Qt::AlignmentFlag | Qt::TextWordWrap
    QColor Background;        // invalid: transparent
};
struct TLayoutDrawLine {
    QLineF Line;
    double Width = 0.26;
    QColor Color = Qt::black;
    Qt::PenStyle Style = Qt::SolidLine;
};
struct TLayoutDrawRect {
    QRectF Rect;
    double PenWidth = 0.26;   // 0: no outline
    QColor PenColor = Qt::black;
    QColor Brush;             // invalid: no fill
};
struct TLayoutDrawImage {
    QRectF Rect;
    QImage Image;
    TImageFit Fit = TImageFit::Stretch;
    bool Center = false;
};
using TLayoutPrimitive = std::variant<TLayoutDrawText, TLayoutDrawLine, TLayoutDrawRect, TLayoutDrawImage>;

// Where a band printed on its page.
struct TLayoutBandPlace {
    QString Name;
    QRectF Rect;   // mm
};

struct TLayoutPage {
    QSizeF SizeMm;
    std::vector<TLayoutPrimitive> Items;
    std::vector<TLayoutBandPlace> Bands;   // in print order
    // The texts of the page in the order drawn (for tests and searches).
    QStringList Texts() const;
};

struct TLayoutPages {
    QString Title;
    std::vector<TLayoutPage> Pages;
    int Count() const { return static_cast<int>(Pages.size()); }
};

} // namespace korvo
