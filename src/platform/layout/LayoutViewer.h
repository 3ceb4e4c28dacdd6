#pragma once
// A page viewer for generated banded reports: one page at a time in a scroll box, on a
// background with a dead space around the page, at a zoom that follows the box (page
// width, whole page) or a fixed percentage. 100 percent is the paper's own size on a
// screen of 96 dots per inch.
//
// Navigation goes by absolute page numbers from 1; a number outside 1 to PageCount is
// ignored. PageChanged tells the new page number, StatusChanged the status text
// ("Página 2 de 5", or "Nenhuma página" without pages).
#include "platform/layout/LayoutPages.h"

#include <QImage>
#include <QScrollArea>

namespace korvo {

class TLayoutViewer : public QScrollArea {
    Q_OBJECT
public:
    enum TZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

    explicit TLayoutViewer(QWidget* parent = nullptr);
    ~TLayoutViewer() override;

    // Shows the pages from the first.
    void SetPages(TLayoutPages pages);
    void Clear();
    const TLayoutPages& Pages() const { return m_pages; }
    int PageCount() const { return m_pages.Count(); }
    int AbsolutePageNo() const { return m_page; }   // 0 without pages

    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(m_page - 1); }
    void NextPage() { GotoPage(m_page + 1); }
    void LastPage() { GotoPage(PageCount()); }

    TZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void SetZoomSetting(TZoomSetting setting);
    // The percentage of zsPercentage; setting it selects zsPercentage.
    int ZoomPercentage() const { return m_zoomPercentage; }
    void SetZoomPercentage(int percent);
    // The zoom in effect, in percent.
    double EffectiveZoom() const { return m_zoom; }

    int DeadSpace() const { return m_deadSpace; }
    void SetDeadSpace(int pixels);
    QColor PageColor() const { return m_pageColor; }
    void SetPageColor(const QColor& c);
    QColor BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const QColor& c);

    QString Status() const { return m_status; }

    // The page as it is shown (for tests and copies).
    QImage PageImage() const { return m_image; }

signals:
    void PageChanged(int page);
    void StatusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TLayoutViewerCanvas;
    void relayout();
    void setStatus(const QString& s);

    TLayoutPages m_pages;
    int m_page = 0;
    TZoomSetting m_zoomSetting = zsPageWidth;
    int m_zoomPercentage = 100;
    double m_zoom = 100;
    int m_deadSpace = 30;
    QColor m_pageColor = Qt::white;
    QColor m_background;
    QString m_status;
    QImage m_image;
    QWidget* m_canvas;
};

} // namespace korvo
