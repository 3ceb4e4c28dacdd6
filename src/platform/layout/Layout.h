#pragma once
// The banded report model: a page (size, orientation, margins), bands that print at
// fixed places of the page (page header and footer), once (title, summary), on every
// page after the header (column header) or once per record of a dataset (detail), and
// items inside the bands: texts (fixed captions, dataset fields, system data), rules
// and boxes, images and barcodes.
//
// Geometry is in millimetres. An item's Left and Top are measured from its band's
// top-left corner; a band is as wide as the page between its margins. The listing forms
// think in screen units (pixels at 96 per inch, TLayoutUnits below), the units their
// grids' column widths come in.
//
// Generate() lays the report out into pages of drawing primitives (LayoutPages.h). The
// pages are plain values: the renderers of LayoutRender.h draw them on a printer, into a
// PDF file or an image, and the viewer of LayoutViewer.h shows them.
//
// Paging:
// - The page header prints at the top of every page (on the first page only with
//   PrintFirstPageHeader), the title once after it on the first page, the column header
//   after those on every page. The page footer prints at the bottom of every page (on
//   the last page only with PrintLastPageFooter); its place is kept free on every page.
// - With a DataSet the detail band prints once per record, from the first record to
//   the last; a band that does not fit in what is left of the page starts a new page.
//   Without a DataSet it prints once. A report whose DataSet is empty prints its fixed
//   bands only when PrintIfEmpty is set; otherwise it has no pages.
// - Sub-detail bands print after each detail band, in the order added; without a detail
//   band they print once, after the title.
// - The summary band prints after the last record.
//
// A band's height grows when an item marked Stretch needs more room for its text
// (word-wrapped texts) than it was given.
#include "platform/layout/LayoutPages.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvo {

class TDataSet;
class TLayoutBand;
class TLayoutReport;

// Screen units of the report designers: pixels at 96 per inch.
namespace TLayoutUnits {
constexpr double kPerInch = 96.0;
constexpr double ToMm(double units) { return units * 25.4 / kPerInch; }
constexpr double FromMm(double mm) { return mm * kPerInch / 25.4; }
} // namespace TLayoutUnits

enum class TLayoutBandType { PageHeader, Title, ColumnHeader, Detail, SubDetail, Summary, PageFooter };

// What the generator knows while it prints one band.
struct TLayoutContext {
    const TLayoutReport* Report = nullptr;
    int PageNumber = 1;
    int PageCount = 0;          // known once the last page is made; 0 before
    double BandWidth = 0;       // mm
    double IssueDateTime = 0;   // TDateTime of the report's generation
    // Texts that show the page count are finished after the last page through these.
    std::vector<std::function<void(TLayoutPages&, int pageCount)>>* Deferred = nullptr;
};

class TLayoutItem {
public:
    virtual ~TLayoutItem();
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;   // mm, inside the band
    bool Enabled = true;                               // printed
    int Tag = 0;

    double Right() const { return Left + Width; }
    // The height the item takes in the band (more than Height for a stretching text).
    virtual double PrintedHeight(const TLayoutContext& ctx) const { return Height; }
    // Adds the item's primitives; `band` is the band's rectangle on the page.
    virtual void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const = 0;

protected:
    // The item's rectangle on the page, before any horizontal alignment to the band.
    QRectF PageRect(const QRectF& band) const { return {band.left() + Left, band.top() + Top, Width, Height}; }
};

// A text box: its text comes from the descendant.
class TLayoutText : public TLayoutItem {
public:
    TLayoutFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;   // horizontal
    // The item stands at the band's left edge, centre or right edge by its alignment,
    // whatever its Left.
    bool AlignToBand = false;
    // The box takes the width of its text (Width is then ignored).
    bool AutoSize = false;
    bool WordWrap = false;
    // The box grows downwards with its (wrapped) text.
    bool Stretch = false;
    bool Transparent = true;
    QColor Color = Qt::white;   // background when not transparent

    virtual QString Text(const TLayoutContext& ctx) const = 0;
    double PrintedHeight(const TLayoutContext& ctx) const override;
    void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const override;

protected:
    // Text that is written with the page numbers filled in after the last page.
    virtual bool DependsOnPageCount() const { return false; }
};

class TLayoutLabel : public TLayoutText {
public:
    QString Caption;
    QString Text(const TLayoutContext&) const override { return Caption; }
};

// The value of a dataset's field in the current record, as the field gives it as text.
// A field the dataset does not have raises EDatabaseError when the band prints.
class TLayoutDataText : public TLayoutText {
public:
    TDataSet* DataSet = nullptr;
    QString DataField;
    QString Text(const TLayoutContext& ctx) const override;
};

// System data: the report's issue date and time, or page numbers.
class TLayoutSysData : public TLayoutText {
public:
    enum TData { DateTime, Date, Time, PageNumber, PageCount, PageNumberOfCount };
    TData Data = DateTime;
    QString Prefix;   // printed in front of the value
    // DateTime: short date, blank, long time ("dd/mm/yyyy hh:nn:ss" with the library's
    // settings); Date and Time alone; PageNumberOfCount "3 de 7".
    QString Text(const TLayoutContext& ctx) const override;

protected:
    bool DependsOnPageCount() const override { return Data == PageCount || Data == PageNumberOfCount; }
};

// Rules and boxes.
class TLayoutShape : public TLayoutItem {
public:
    // A horizontal line runs through the middle of the box's height, a vertical one through
    // the middle of its width; a rectangle is the box's outline.
    enum TShape { HorizontalLine, VerticalLine, Rectangle };
    TShape Shape = HorizontalLine;
    double PenWidth = 0.26;    // mm
    QColor PenColor = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor BrushColor;          // rectangle fill; invalid: none
    void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const override;
};

class TLayoutImage : public TLayoutItem {
public:
    QImage Picture;
    TImageFit Fit = TImageFit::Stretch;
    bool Center = false;
    void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const override;
};

// A barcode drawn as bars. The pattern is a sequence of narrow ("0") and wide ("1")
// elements that alternate bar, space, bar, ..., starting with a bar; Interleaved2of5()
// gives the pattern of a digit text in that code.
class TLayoutBarcode : public TLayoutItem {
public:
    QString Pattern;
    double NarrowWidth = 0.33;   // mm
    double WideRatio = 3.0;      // wide element = WideRatio x narrow
    QColor BarColor = Qt::black;
    void Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const override;

    // Start "0000", the digits in pairs (the first of a pair gives the bars, the second the
    // spaces; a "0" is put in front of an odd count), stop "100". Empty when the text
    // holds anything but digits.
    static QString Interleaved2of5(const QString& digits);
};

class TLayoutBand {
public:
    TLayoutBand(TLayoutBandType type, double height) : Type(type), Height(height) {}
    TLayoutBandType Type;
    QString Name;
    double Height;       // mm
    bool Enabled = true;
    QColor Color;        // background; invalid: none
    struct TFrame {
        bool Top = false, Bottom = false, Left = false, Right = false;
        double Width = 0.26;
        QColor Color = Qt::black;
    } Frame;
    // Runs before the band prints; clearing `print` leaves the band out this time.
    std::function<void(TLayoutBand& band, bool& print)> BeforePrint;

    template <typename T>
    T* Add(const QString& name = {}) {
        auto item = std::make_unique<T>();
        item->Name = name;
        T* raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    // Adds an item to the right of the items already in the band, `gap` after the
    // rightmost one (at `gap` from the left edge in an empty band).
    template <typename T>
    T* AddToRight(double gap, const QString& name = {}) {
        const double left = RightmostEdge() + gap;
        T* item = Add<T>(name);
        item->Left = left;
        return item;
    }
    // Removes and frees an item of the band.
    void Remove(const TLayoutItem* item);

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    TLayoutItem* Item(int i) const { return m_items.at(i).get(); }
    TLayoutItem* FindItem(const QString& name) const;
    double RightmostEdge() const;
    // Items draw in their order, later ones over earlier ones: these move an item over
    // every other item of the band, or under every other one.
    void BringToFront(const TLayoutItem* item);
    void SendToBack(const TLayoutItem* item);

    // The band's height for this print: Height, or more for stretching items.
    double PrintedHeight(const TLayoutContext& ctx) const;
    void Print(const TLayoutContext& ctx, const QRectF& rect, TLayoutPage& page) const;

private:
    std::vector<std::unique_ptr<TLayoutItem>> m_items;
};

class TLayoutReport {
public:
    TLayoutReport();
    virtual ~TLayoutReport();
    TLayoutReport(const TLayoutReport&) = delete;
    TLayoutReport& operator=(const TLayoutReport&) = delete;

    QString ReportTitle;   // the document's title (PDF title, print job name)
    QPageSize PageSize{QPageSize::A4};
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;   // mm
    bool PrintIfEmpty = true;
    bool PrintFirstPageHeader = true;
    bool PrintLastPageFooter = true;
    TDataSet* DataSet = nullptr;
    // The issue date-time of the next generation; the moment of generating when unset.
    std::optional<double> IssueDateTime;
    // Runs at the start of every generation.
    std::function<void(TLayoutReport& report)> BeforePrint;

    TLayoutBand* AddBand(TLayoutBandType type, double height, const QString& name = {});
    TLayoutBand* Band(TLayoutBandType type) const;   // the first of the type, or null
    TLayoutBand* FindBand(const QString& name) const;
    int BandCount() const { return static_cast<int>(m_bands.size()); }
    TLayoutBand* BandAt(int i) const { return m_bands.at(i).get(); }

    // Page size in millimetres with the orientation applied, and the width between margins.
    QSizeF PageSizeMm() const;
    double BandWidth() const { return PageSizeMm().width() - MarginLeft - MarginRight; }

    // Lays the report out. Dataset and item errors raise; nothing is kept from a failed run.
    TLayoutPages Generate();

private:
    std::vector<std::unique_ptr<TLayoutBand>> m_bands;
};

} // namespace korvo
