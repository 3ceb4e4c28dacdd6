/*
 * Turns a report's bands and items into pages of drawing primitives. Generate() runs the report's
 * hook and hands over to a TGenerator, which walks the dataset, breaks pages and keeps the
 * vertical position. For each band it asks the handler, measures PrintedHeight and then calls
 * Print, which has the items append their primitives to the current page. Texts that show the page
 * count are first printed with a count of 0 and rewritten through the Deferred list when all pages
 * exist, so items must stay alive until the run ends.
 */
#include "platform/layout/Layout.h"

#include "platform/db/DataSet.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace korvo {

QStringList TLayoutPage::Texts() const {
    QStringList texts;
    for (const TLayoutPrimitive& p : Items)
        if (const auto* t = std::get_if<TLayoutDrawText>(&p)) texts << t->Text;
    return texts;
}

TLayoutItem::~TLayoutItem() = default;

// ---------------------------------------------------------------- texts

namespace {

// Used both to measure and to draw, so that a stretched box is as high as its text wraps. Only the
// horizontal part of Alignment counts; text starts at the top.
int TextFlags(const TLayoutText& t) {
    int flags = static_cast<int>(t.Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (t.WordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

double TLayoutText::PrintedHeight(const TLayoutContext& ctx) const {
    if (!Stretch) return Height;
    // Stretching only grows the box: with Height 5, a text of 12 gives 12 and a text of 3 still
    // gives 5.
    return std::max(Height, LayoutTextHeight(Font, Width, Text(ctx), TextFlags(*this)));
}

void TLayoutText::Print(const TLayoutContext& ctx, const QRectF& band, TLayoutPage& page) const {
    const QString text = Text(ctx);
    QRectF r = PageRect(band);
    // The width must be final before the alignment below, which works from it.
    if (AutoSize) r.setWidth(LayoutTextWidth(Font, text));
    // Replaces the item's Left. In a band from 10 to 200, a box 40 wide starts at 160 when
    // right-aligned, at 85 when centred and at 10 otherwise.
    if (AlignToBand) {
        if (Alignment & Qt::AlignRight) r.moveLeft(band.right() - r.width());
        else if (Alignment & Qt::AlignHCenter) r.moveLeft(band.left() + (band.width() - r.width()) / 2);
        else r.moveLeft(band.left());
    }
    if (Stretch) r.setHeight(PrintedHeight(ctx));
    // An invalid colour stands for no background.
    page.Items.push_back(TLayoutDrawText{r, text, Font, TextFlags(*this), Transparent ? QColor() : Color});
    if (DependsOnPageCount() && ctx.Deferred) {
        // The text is remembered by page and item index, not by address, because both vectors may
        // reallocate as they grow. The indexes stay right as long as primitives are only appended.
        const size_t pageIndex = static_cast<size_t>(ctx.PageNumber - 1);
        const size_t itemIndex = page.Items.size() - 1;
        TLayoutContext later = ctx;
        // The copy keeps this page's number for the later call, and drops the pointer to the list
        // that will hold it.
        later.Deferred = nullptr;
        ctx.Deferred->push_back([this, later, pageIndex, itemIndex](TLayoutPages& pages, int pageCount) mutable {
            later.PageCount = pageCount;
            std::get<TLayoutDrawText>(pages.Pages.at(pageIndex).Items.at(itemIndex)).Text = Text(later);
        });
    }
}

QString TLayoutDataText::Text(const TLayoutContext&) const {
    if (!DataSet || DataField.isEmpty()) return {};
    // Reads the record the dataset stands on at this moment, so the band must print before the
    // dataset moves on.
    return DataSet->FieldByName(DataField)->AsString();
}

QString TLayoutSysData::Text(const TLayoutContext& ctx) const {
    QString value;
    switch (Data) {
    case DateTime: value = DateTimeToStr(ctx.IssueDateTime); break;
    case Date: value = DateToStr(ctx.IssueDateTime); break;
    case Time: value = TimeToStr(ctx.IssueDateTime); break;
    case PageNumber: value = QString::number(ctx.PageNumber); break;
    case PageCount: value = QString::number(ctx.PageCount); break;
    // Comes out as "2 de 0" while pages are being made and as "2 de 5" when the deferred call
    // supplies the count.
    case PageNumberOfCount: value = QStringLiteral("%1 de %2").arg(ctx.PageNumber).arg(ctx.PageCount); break;
    }
    return Prefix + value;
}

// ---------------------------------------------------------------- shapes, images, barcodes

void TLayoutShape::Print(const TLayoutContext&, const QRectF& band, TLayoutPage& page) const {
    const QRectF r = PageRect(band);
    switch (Shape) {
    case HorizontalLine:
        // The line runs at mid-height: a box with its top at 10 and a height of 4 draws at 12.
        page.Items.push_back(TLayoutDrawLine{QLineF(r.left(), r.center().y(), r.right(), r.center().y()), PenWidth, PenColor, PenStyle});
        break;
    case VerticalLine:
        page.Items.push_back(TLayoutDrawLine{QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()), PenWidth, PenColor, PenStyle});
        break;
    case Rectangle:
        page.Items.push_back(TLayoutDrawRect{r, PenWidth, PenColor, BrushColor});
        break;
    }
}

void TLayoutImage::Print(const TLayoutContext&, const QRectF& band, TLayoutPage& page) const {
    if (Picture.isNull()) return;
    page.Items.push_back(TLayoutDrawImage{PageRect(band), Picture, Fit, Center});
}

void TLayoutBarcode::Print(const TLayoutContext&, const QRectF& band, TLayoutPage& page) const {
    const QRectF r = PageRect(band);
    double x = r.left();
    // Even positions are bars and odd ones spaces, which only advance x. With the default widths a
    // "0" takes 0.33 mm and a "1" 0.99 mm, so the pattern, not the item's Width, decides how wide
    // the code prints.
    for (qsizetype i = 0; i < Pattern.size(); ++i) {
        const double w = Pattern.at(i) == QLatin1Char('1') ? NarrowWidth * WideRatio : NarrowWidth;
        if (i % 2 == 0) page.Items.push_back(TLayoutDrawRect{QRectF(x, r.top(), w, r.height()), 0, QColor(), BarColor});
        x += w;
    }
}

QString TLayoutBarcode::Interleaved2of5(const QString& digits) {
    static const char* const kDigit[10] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};
    // Has to come before the table lookups, which use each character as an index from 0 to 9.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    // Pairs need an even count: "123" is coded as "0123".
    const QString d = digits.size() % 2 ? QLatin1Char('0') + digits : digits;
    QString pattern = QStringLiteral("0000");
    for (qsizetype i = 0; i < d.size(); i += 2) {
        const char* bars = kDigit[d.at(i).unicode() - '0'];
        const char* spaces = kDigit[d.at(i + 1).unicode() - '0'];
        // Alternates one element of each digit. For "12", bars 10001 and spaces 01001 give
        // 1001000011. The start has four elements and each pair adds ten, so every pair begins on
        // an even position, where Print draws a bar.
        for (int k = 0; k < 5; ++k) {
            pattern += QLatin1Char(bars[k]);
            pattern += QLatin1Char(spaces[k]);
        }
    }
    return pattern + QStringLiteral("100");
}

// ---------------------------------------------------------------- bands

void TLayoutBand::Remove(const TLayoutItem* item) {
    // Destroys the item, so pointers to it from Add or FindItem become invalid. An item of another
    // band is not found and nothing happens.
    std::erase_if(m_items, [item](const std::unique_ptr<TLayoutItem>& p) { return p.get() == item; });
}

TLayoutItem* TLayoutBand::FindItem(const QString& name) const {
    for (const auto& i : m_items)
        if (i->Name.compare(name, Qt::CaseInsensitive) == 0) return i.get();
    return nullptr;
}

void TLayoutBand::BringToFront(const TLayoutItem* item) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    // Rotating keeps the order of the others: bringing b forward in a, b, c, d gives a, c, d, b.
    if (it != m_items.end()) std::rotate(it, it + 1, m_items.end());
}

void TLayoutBand::SendToBack(const TLayoutItem* item) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    // Sending c back in a, b, c, d gives c, a, b, d.
    if (it != m_items.end()) std::rotate(m_items.begin(), it, it + 1);
}

double TLayoutBand::RightmostEdge() const {
    double right = 0;
    // Disabled items count too, so AddToRight leaves their room free.
    for (const auto& i : m_items) right = std::max(right, i->Right());
    return right;
}

double TLayoutBand::PrintedHeight(const TLayoutContext& ctx) const {
    double h = Height;
    for (const auto& i : m_items)
        if (i->Enabled) h = std::max(h, i->Top + i->PrintedHeight(ctx));
    return h;
}

void TLayoutBand::Print(const TLayoutContext& ctx, const QRectF& rect, TLayoutPage& page) const {
    page.Bands.push_back(TLayoutBandPlace{Name, rect});
    // Primitives are drawn in list order, so the background goes in before the items and the frame
    // after them. The rectangle already has the printed height, and the frame encloses a band that
    // grew.
    if (Color.isValid()) page.Items.push_back(TLayoutDrawRect{rect, 0, QColor(), Color});
    for (const auto& i : m_items)
        if (i->Enabled) i->Print(ctx, rect, page);
    auto rule = [&](const QLineF& l) { page.Items.push_back(TLayoutDrawLine{l, Frame.Width, Frame.Color}); };
    if (Frame.Top) rule(QLineF(rect.topLeft(), rect.topRight()));
    if (Frame.Bottom) rule(QLineF(rect.bottomLeft(), rect.bottomRight()));
    if (Frame.Left) rule(QLineF(rect.topLeft(), rect.bottomLeft()));
    if (Frame.Right) rule(QLineF(rect.topRight(), rect.bottomRight()));
}

// ---------------------------------------------------------------- report

TLayoutReport::TLayoutReport() = default;
TLayoutReport::~TLayoutReport() = default;

TLayoutBand* TLayoutReport::AddBand(TLayoutBandType type, double height, const QString& name) {
    // Bands are held by pointer, so the address returned stays valid when more bands are added.
    m_bands.push_back(std::make_unique<TLayoutBand>(type, height));
    m_bands.back()->Name = name;
    return m_bands.back().get();
}

TLayoutBand* TLayoutReport::Band(TLayoutBandType type) const {
    // Disabled bands are found as well; the caller has to check Enabled.
    for (const auto& b : m_bands)
        if (b->Type == type) return b.get();
    return nullptr;
}

TLayoutBand* TLayoutReport::FindBand(const QString& name) const {
    for (const auto& b : m_bands)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0) return b.get();
    return nullptr;
}

QSizeF TLayoutReport::PageSizeMm() const {
    const QSizeF s = PageSize.size(QPageSize::Millimeter);
    const bool wide = Orientation == QPageLayout::Landscape;
    // Sorting the two sides makes the result independent of how the size is defined: A4 gives 210
    // x 297 in portrait and 297 x 210 in landscape.
    return wide ? QSizeF(std::max(s.width(), s.height()), std::min(s.width(), s.height()))
                : QSizeF(std::min(s.width(), s.height()), std::max(s.width(), s.height()));
}

namespace {

// One run of the generator.
class TGenerator {
public:
    explicit TGenerator(TLayoutReport& r) : m_report(r) {
        m_ctx.Report = &r;
        m_ctx.BandWidth = r.BandWidth();
        m_ctx.IssueDateTime = r.IssueDateTime.value_or(Now());
        // Points into this object, so a generator must not be copied or moved during its run.
        m_ctx.Deferred = &m_deferred;
        m_size = r.PageSizeMm();
        m_out.Title = r.ReportTitle;
        if (TLayoutBand* f = band(TLayoutBandType::PageFooter)) m_footerHeight = f->Height;
    }

    TLayoutPages Run() {
        TDataSet* ds = m_report.DataSet;
        // A report without a dataset counts as having records; a closed dataset counts as empty.
        const bool records = !ds || (ds->Active() && !ds->IsEmpty());
        if (!records && !m_report.PrintIfEmpty) return std::move(m_out);
        newPage();
        if (TLayoutBand* b = band(TLayoutBandType::Title)) flow(b);
        if (TLayoutBand* detail = band(TLayoutBandType::Detail)) {
            if (!ds) {
                flowDetail(detail);
            } else if (records) {
                // The walk moves the dataset's own cursor, so its place is noted here and restored
                // before the summary and the last footer print.
                const int recNo = ds->RecNo();
                ds->First();
                while (!ds->Eof()) {
                    flowDetail(detail);
                    ds->Next();
                }
                ds->SetRecNo(recNo);
            }
        } else {
            flowSubDetails();
        }
        if (TLayoutBand* b = band(TLayoutBandType::Summary)) flow(b);
        // The last footer may hold a page count itself, so it prints before the deferred texts are
        // completed.
        finishPage(true);
        const int count = m_out.Count();
        for (auto& d : m_deferred) d(m_out, count);
        return std::move(m_out);
    }

private:
    TLayoutBand* band(TLayoutBandType type) const {
        // Only the first band of a type is considered: if that one is disabled, a second one does
        // not take its place. Sub-details are looped over separately.
        TLayoutBand* b = m_report.Band(type);
        return b && b->Enabled ? b : nullptr;
    }
    // The lowest point flowing bands may reach. On a portrait A4 page with a margin of 10 and a
    // footer of 15 it is 297 - 10 - 15 = 272.
    double bottomLimit() const { return m_size.height() - m_report.MarginBottom - m_footerHeight; }

    // Prints a band at a place of the current page.
    void place(TLayoutBand* b, double top, double height) {
        TLayoutPage& page = m_out.Pages.back();
        b->Print(m_ctx, QRectF(m_report.MarginLeft, top, m_ctx.BandWidth, height), page);
    }
    // False when the band's handler leaves it out this time.
    bool wanted(TLayoutBand* b) {
        bool print = true;
        if (b->BeforePrint) b->BeforePrint(*b, print);
        return print;
    }

    void newPage() {
        TLayoutPage page;
        page.SizeMm = m_size;
        m_out.Pages.push_back(std::move(page));
        // The page is already in the list, so the count is its number, starting from 1.
        m_ctx.PageNumber = m_out.Count();
        m_y = m_report.MarginTop;
        // Headers go through stack(), which does not count them, so a page holding only headers
        // still has no flowing band.
        m_flowed = 0;
        TLayoutBand* header = band(TLayoutBandType::PageHeader);
        if (header && (m_ctx.PageNumber > 1 || m_report.PrintFirstPageHeader)) stack(header);
        if (TLayoutBand* ch = band(TLayoutBandType::ColumnHeader)) stack(ch);
    }

    void stack(TLayoutBand* b) {
        // The handler runs before measuring, so changes it makes to the band or its items count in
        // the height.
        if (!wanted(b)) return;
        const double h = b->PrintedHeight(m_ctx);
        place(b, m_y, h);
        m_y += h;
    }

    // A band of the flow: on a new page when it does not fit (unless the page holds no
    // flowing band yet, where it prints anyway).
    void flow(TLayoutBand* b) {
        // Asked once, before any page break, so a band that moves to the next page does not run
        // its handler twice.
        if (!wanted(b)) return;
        const double h = b->PrintedHeight(m_ctx);
        // With a limit of 272, a band of 20 at 260 would end at 280 and moves on; one ending
        // exactly at 272 stays. Without the m_flowed test, a band taller than the page would leave
        // a page of headers behind it.
        if (m_y + h > bottomLimit() && m_flowed > 0) {
            // The old page is closed while PageNumber still belongs to it. The dataset is already
            // on the record that did not fit, and a field in the footer shows that record.
            finishPage(false);
            newPage();
        }
        place(b, m_y, h);
        m_y += h;
        ++m_flowed;
    }

    void flowDetail(TLayoutBand* detail) {
        flow(detail);
        // Each sub-detail flows by itself, so a page break may separate it from its detail band.
        flowSubDetails();
    }
    void flowSubDetails() {
        for (int i = 0; i < m_report.BandCount(); ++i) {
            TLayoutBand* b = m_report.BandAt(i);
            if (b->Type == TLayoutBandType::SubDetail && b->Enabled) flow(b);
        }
    }

    void finishPage(bool last) {
        TLayoutBand* footer = band(TLayoutBandType::PageFooter);
        // The handler is asked last, so it does not run when the footer is left out of the last
        // page.
        if (!footer || (last && !m_report.PrintLastPageFooter) || !wanted(footer)) return;
        place(footer, bottomLimit(), footer->PrintedHeight(m_ctx));
    }

    TLayoutReport& m_report;
    TLayoutContext m_ctx;
    std::vector<std::function<void(TLayoutPages&, int)>> m_deferred;
    TLayoutPages m_out;
    QSizeF m_size;
    double m_footerHeight = 0;
    double m_y = 0;
    int m_flowed = 0;
};

} // namespace

TLayoutPages TLayoutReport::Generate() {
    // Must run before the generator is built, whose constructor reads the page size, margins,
    // title, issue date and footer height.
    if (BeforePrint) BeforePrint(*this);
    return TGenerator(*this).Run();
}

} // namespace korvo
