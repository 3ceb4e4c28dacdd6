#pragma once
// The library's report preview: the page viewer with page navigation by buttons and
// keys, the page-number box, the zoom list and printing. The caller creates the form,
// calls Execute with the report and releases the form afterwards; the report belongs to
// the caller. The report is generated once per showing, when the page box first takes
// the focus.
#include "common/NumEdit.h"
#include "platform/layout/LayoutViewer.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;

namespace korvo {

class TLayoutReport;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    TLayoutViewer* ppViewer1;
    QLabel* L_Status;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* SpeedButton3;   // first page
    QToolButton* SpeedButton4;   // previous page
    QToolButton* SpeedButton5;   // next page
    QToolButton* SpeedButton6;   // last page
    TNumEdit* NumEdit1;          // page number
    QComboBox* RororiComboBox1;  // zoom
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    QAction* SalvarPdf1;         // only where saving as PDF is offered

    // Gives the viewer the report and shows the preview modally.
    void Execute(TLayoutReport* Report);

    // The zoom the preview opens with (the zoom list shows its item); page width when
    // not set.
    void SetZoomInicial(TLayoutViewer::TZoomSetting zoom);
    // Offers saving the report as a PDF file (Ctrl+S).
    bool SalvarPdfPermitido = false;

    // Prints the generated pages on a printer that has not begun (the print button asks
    // for the printer first).
    void Imprime(QPrinter& printer);
    // Writes the generated pages to a PDF file.
    void SalvaPdf(const QString& arquivo);

    bool Executed() const { return m_executed; }

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // True when the key was one of the page box's keys.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void RororiComboBox1Change();
    void ppViewer1PageChange(int page);
    void B_ImprimeClick();
    void SalvarPdf1Click();

    TLayoutReport* m_report = nullptr;
    bool m_executed = false;
    TLayoutViewer::TZoomSetting m_zoomInicial = TLayoutViewer::zsPageWidth;
};

// The preview while Execute shows it; null when none is open.
extern TF_Preview* F_Preview;

} // namespace korvo
