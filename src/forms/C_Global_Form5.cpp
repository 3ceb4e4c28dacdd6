/*
 * Lays out the frame the forms are built on, a fixed tool-bar panel above a stretching ClientArea,
 * and supplies the Enter handling and caption style they share. Buttons and separators are
 * appended to one horizontal layout, so the order of the calls is their order on screen.
 */
#include "forms/C_Global_Form5.h"

#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace korvo {

TToolBarPanel::TToolBarPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The strip keeps its 5 pixels and the bottom line its own height; ToolBar1 has the only
    // stretch factor and takes what remains of the 37.
    setFixedHeight(37);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Panel_TopToolBar = new QWidget(this);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_layout = new QHBoxLayout(ToolBar1);
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(0);
    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    outer->addWidget(Panel_TopToolBar);
    outer->addWidget(ToolBar1, 1);
    outer->addWidget(Bevel_Panel);
}

TSpeedButton* TToolBarPanel::AddButton(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new TSpeedButton(ToolBar1, name, caption, hint);
    b->setFixedSize(70, 26);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_layout->addWidget(b);
    return b;
}

QFrame* TToolBarPanel::AddSeparator(const QString& name) {
    auto* s = new QFrame(ToolBar1);
    s->setObjectName(name);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setFixedWidth(8);
    m_layout->addWidget(s);
    return s;
}

void TToolBarPanel::AddStretch() { m_layout->addStretch(1); }

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TForm(parent) {
    SetCaption(QStringLiteral("<Inserir um Título>"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new TToolBarPanel(this);
    // Added before a form can add its buttons, so it stands at the left end of the tool bar.
    Panel_Separator_1 = new QFrame(Panel_ToolBar->ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    Panel_ToolBar->ToolBar1->layout()->addWidget(Panel_Separator_1);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(ClientArea, 1);
}

TF_Global_Form5::~TF_Global_Form5() = default;

void EnterComoTab(TForm* form, QChar& key, bool memoGuardaEnter) {
    if (key != QLatin1Char('\r')) return;
    QWidget* active = form->ActiveControl();
    // A cell editor belongs to its grid.
    TDataGridBase* grid = nullptr;
    // Climbs from the focused widget to the form, so an editor nested inside a grid counts as the
    // grid. Without a focused widget the loop ends at once and grid stays null.
    for (QWidget* w = active; w && w != form; w = w->parentWidget())
        if ((grid = qobject_cast<TDataGridBase*>(w))) break;
    if (grid) {
        // With 5 columns, index 4 gives (4 + 1) % 5 = 0, back to the first. The test on columns
        // keeps an empty grid from dividing by zero.
        const int columns = grid->model()->columnCount();
        if (columns > 0) grid->SetSelectedIndex((grid->SelectedIndex() + 1) % columns);
        return;
    }
    // Returns with key untouched, so the memo still gets its line break; qobject_cast gives null
    // for a null widget.
    if (memoGuardaEnter && (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active))) return;
    // A null character tells the caller that the key has been used up.
    key = QChar();
    form->SelectNextControl();
}

void EstiloBotaoSair(TSpeedButton* button) {
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(pal);
}

} // namespace korvo
