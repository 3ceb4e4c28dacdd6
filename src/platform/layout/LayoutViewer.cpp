/*
 * Shows one page of a report as a ready-made image in a scroll area. Page, zoom, dead space and
 * page colour changes all end in relayout, which works out the zoom, renders the page into m_image
 * and sizes the canvas; the canvas then just copies that image when painting. The background
 * colour is not part of the image, so changing it needs no more than a repaint. Page and status
 * signals go out after the new image is in place.
 */
#include "platform/layout/LayoutViewer.h"

#include "platform/layout/LayoutRender.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace korvo {

namespace {
constexpr double kScreenDpi = 96.0;
constexpr double kMmPerInch = 25.4;
} // namespace

// The scroll box's contents: the page on the background, the dead space around it.
class TLayoutViewerCanvas : public QWidget {
public:
    explicit TLayoutViewerCanvas(TLayoutViewer* viewer) : QWidget(viewer), m_viewer(viewer) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // An invalid colour, the initial state, means the palette's dark shade.
        p.fillRect(rect(), m_viewer->m_background.isValid() ? m_viewer->m_background : palette().color(QPalette::Dark));
        if (m_viewer->m_image.isNull()) return;
        const QPoint at(m_viewer->m_deadSpace, m_viewer->m_deadSpace);
        p.drawImage(at, m_viewer->m_image);
        p.setPen(Qt::black);
        // The frame runs one pixel outside the image on all four sides, so it hides nothing of the
        // page. With no dead space it falls outside the canvas.
        p.drawRect(QRect(at, m_viewer->m_image.size()).adjusted(-1, -1, 0, 0));
    }

private:
    TLayoutViewer* m_viewer;
};

// setWidget makes the scroll area the canvas's owner. Automatic resizing stays off because
// relayout sets the canvas size itself.
TLayoutViewer::TLayoutViewer(QWidget* parent) : QScrollArea(parent) {
    m_canvas = new TLayoutViewerCanvas(this);
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setStatus(QStringLiteral("Nenhuma página"));
    relayout();
}

TLayoutViewer::~TLayoutViewer() = default;

void TLayoutViewer::SetPages(TLayoutPages pages) {
    m_pages = std::move(pages);
    // Forgetting the old page makes GotoPage see a change, so PageChanged(1) is emitted even if
    // page 1 of the former report was showing.
    m_page = 0;
    if (m_pages.Count() > 0) {
        GotoPage(1);
    } else {
        relayout();
        setStatus(QStringLiteral("Nenhuma página"));
        emit PageChanged(0);
    }
}

void TLayoutViewer::Clear() { SetPages(TLayoutPages{}); }

void TLayoutViewer::GotoPage(int page) {
    // Also stops PriorPage on the first page, NextPage on the last, and LastPage without pages,
    // which asks for page 0.
    if (page < 1 || page > PageCount()) return;
    // Going to the current page renders it again and scrolls to the top, but emits no PageChanged.
    const bool changed = page != m_page;
    m_page = page;
    relayout();
    verticalScrollBar()->setValue(0);
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(PageCount()));
    if (changed) emit PageChanged(m_page);
}

void TLayoutViewer::SetZoomSetting(TZoomSetting setting) {
    m_zoomSetting = setting;
    relayout();
}

void TLayoutViewer::SetZoomPercentage(int percent) {
    m_zoomPercentage = std::clamp(percent, 1, 1000);
    m_zoomSetting = zsPercentage;
    relayout();
}

void TLayoutViewer::SetDeadSpace(int pixels) {
    m_deadSpace = std::max(0, pixels);
    relayout();
}

void TLayoutViewer::SetPageColor(const QColor& c) {
    m_pageColor = c;
    relayout();
}

void TLayoutViewer::SetBackgroundColor(const QColor& c) {
    m_background = c;
    m_canvas->update();
}

void TLayoutViewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A fixed percentage does not depend on the box, so the costly rendering is skipped.
    if (m_zoomSetting != zsPercentage) relayout();
}

void TLayoutViewer::setStatus(const QString& s) {
    if (s == m_status) return;
    m_status = s;
    emit StatusChanged(m_status);
}

// Has to run after any change to what m_image depends on, since nothing else renders it. Without a
// valid page it drops the image and leaves a canvas as large as the viewport.
void TLayoutViewer::relayout() {
    if (m_page < 1 || m_page > PageCount()) {
        m_image = QImage();
        m_canvas->resize(viewport()->size());
        m_canvas->update();
        return;
    }
    const TLayoutPage& page = m_pages.Pages.at(static_cast<size_t>(m_page - 1));
    const double pxPerMmAt100 = kScreenDpi / kMmPerInch;
    const double pageW = page.SizeMm.width() * pxPerMmAt100;
    const double pageH = page.SizeMm.height() * pxPerMmAt100;
    // The room of the box; for the page width the vertical scroll bar that the page will
    // need is counted as there.
    const int scrollBar = m_zoomSetting == zsPageWidth && !verticalScrollBar()->isVisible()
                              ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // The floor of 10 pixels keeps the zoom positive when the dead space is wider than the box.
    const double roomW = std::max(10, viewport()->width() - scrollBar - 2 * m_deadSpace);
    const double roomH = std::max(10, viewport()->height() - 2 * m_deadSpace);
    switch (m_zoomSetting) {
    // An A4 page is 793.7 pixels wide at 100 percent. A 1000-pixel viewport less a 16-pixel scroll
    // bar and twice 30 of dead space leaves 924, so the zoom is about 116.4.
    case zsPageWidth: m_zoom = roomW / pageW * 100.0; break;
    // The smaller ratio wins, so that both sides fit.
    case zsWholePage: m_zoom = std::min(roomW / pageW, roomH / pageH) * 100.0; break;
    case zsPercentage: m_zoom = m_zoomPercentage; break;
    }
    m_zoom = std::max(1.0, m_zoom);
    // Zoom is applied as resolution, not by scaling a finished image, so text stays sharp: 150
    // percent renders at 144 dpi.
    m_image = RenderLayoutPage(page, kScreenDpi * m_zoom / 100.0, m_pageColor);
    m_canvas->resize(m_image.width() + 2 * m_deadSpace, m_image.height() + 2 * m_deadSpace);
    m_canvas->update();
}

} // namespace korvo
