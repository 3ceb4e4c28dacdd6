/*
 * Builds a modal preview window in code and drives it from the page-number box. Execute keeps the
 * report pointer and runs the dialog; showing it resets the state and focuses NumEdit1, and that
 * focus makes the report generate its pages into ppViewer1. Buttons, menu entries and keys then
 * act on the viewer, whose page and status signals write back to the box and the status line.
 * Printing and PDF saving reuse the viewer's pages and do not generate again. The opening zoom and
 * SalvarPdfPermitido must be set before the window is shown.
 */
#include "forms/U_Preview.h"

#include "platform/layout/Layout.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExceptionHandler.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace korvo {

TF_Preview* F_Preview = nullptr;

namespace {

// Zoom list items, in order, and what each sets.
struct TZoomItem {
    const char* texto;
    TLayoutViewer::TZoomSetting setting;
    // Read only when setting is zsPercentage; the fitting modes carry 0 as a filler.
    int percent;
};
// The combo box is filled in this order and its index is used directly as the index here, so index
// 4 means 25%. FormShow also relies on page width being item 0 and whole page item 1; moving those
// two breaks the opening selection.
constexpr TZoomItem kZoom[] = {
    {"Largura da Página", TLayoutViewer::zsPageWidth, 0}, {"Página Inteira", TLayoutViewer::zsWholePage, 0},
    {"Tamanho Normal", TLayoutViewer::zsPercentage, 100}, {"10%", TLayoutViewer::zsPercentage, 10},
    {"25%", TLayoutViewer::zsPercentage, 25},            {"50%", TLayoutViewer::zsPercentage, 50},
    {"75%", TLayoutViewer::zsPercentage, 75},            {"100%", TLayoutViewer::zsPercentage, 100},
    {"150%", TLayoutViewer::zsPercentage, 150},
};

QToolButton* Botao(QWidget* parent, const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // Without a focus policy a click leaves the focus in NumEdit1, so its scrolling keys keep
    // working and a toolbar click does not run NumEdit1Exit on a half-typed number.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* BotaoIcone(QWidget* parent, const QString& nome, QStyle::StandardPixmap icone, const QString& dica) {
    QToolButton* b = Botao(parent, nome, QString(), dica);
    b->setIcon(parent->style()->standardIcon(icone));
    return b;
}

QAction* Item(QWidget* form, QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho) {
    auto* a = new QAction(texto, form);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    // The menu is hidden most of the time, so the action is added to the window as well; that is
    // what keeps its shortcut active while the menu is closed.
    form->addAction(a);
    return a;
}

// The body runs inside RunGuarded because Qt does not support exceptions leaving a slot. The
// context object is the receiver, so the connection ends when it is destroyed.
void Guarded(QObject* context, QAction* action, std::function<void()> body) {
    QObject::connect(action, &QAction::triggered, context, [body = std::move(body)] { RunGuarded(body); });
}
void Guarded(QObject* context, QToolButton* button, std::function<void()> body) {
    QObject::connect(button, &QToolButton::clicked, context, [body = std::move(body)] { RunGuarded(body); });
}

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A plain QWidget paints its palette's Window colour only with this flag on; without it the
    // white set below would not show.
    barra->setAutoFillBackground(true);
    QPalette branco = barra->palette();
    branco.setColor(QPalette::Window, Qt::white);
    barra->setPalette(branco);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(4, 2, 4, 2);

    B_Sair = Botao(barra, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = Botao(barra, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    linha->addWidget(B_Sair);
    linha->addWidget(B_Imprime);
    linha->addSpacing(12);

    auto* paginacao = new QVBoxLayout();
    paginacao->addWidget(new QLabel(QStringLiteral("Paginação"), barra));
    auto* botoes = new QHBoxLayout();
    SpeedButton3 = BotaoIcone(barra, QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
    SpeedButton4 = BotaoIcone(barra, QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(barra);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(taCenter);
    // Page numbers stay plain digits: page 1200 is shown without a thousands mark.
    NumEdit1->SetShowSeparator(false);
    NumEdit1->SetValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = BotaoIcone(barra, QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
    SpeedButton6 = BotaoIcone(barra, QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(NumEdit1),
                       static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(SpeedButton6)})
        botoes->addWidget(w);
    paginacao->addLayout(botoes);
    linha->addLayout(paginacao);
    linha->addSpacing(12);

    auto* zoom = new QVBoxLayout();
    zoom->addWidget(new QLabel(QStringLiteral("Zoom"), barra));
    RororiComboBox1 = new QComboBox(barra);
    RororiComboBox1->setObjectName(QStringLiteral("RororiComboBox1"));
    RororiComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const TZoomItem& z : kZoom) RororiComboBox1->addItem(QString::fromUtf8(z.texto));
    zoom->addWidget(RororiComboBox1);
    linha->addLayout(zoom);
    linha->addStretch();

    ppViewer1 = new TLayoutViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->SetPageColor(palette().color(QPalette::Base));
    ppViewer1->SetBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->SetDeadSpace(30);
    ppViewer1->SetZoomPercentage(100);
    // Called after SetZoomPercentage because RororiComboBox1Change relies on that call alone to
    // choose a fixed zoom; the fitting mode has to come last to be the one in force.
    ppViewer1->SetZoomSetting(TLayoutViewer::zsPageWidth);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont negrito = L_Status->font();
    negrito.setBold(true);
    L_Status->setFont(negrito);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(barra);
    coluna->addWidget(ppViewer1, 1);
    coluna->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = Item(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Irparapgina1 = Item(this, PopupMenu1, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = Item(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    SalvarPdf1 = Item(this, PopupMenu1, QStringLiteral("SalvarPdf1"), QStringLiteral("Salvar como PDF ..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = Item(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    // Hidden and also disabled, since Ctrl+S must be off too until FormShow has read
    // SalvarPdfPermitido.
    SalvarPdf1->setVisible(false);
    SalvarPdf1->setEnabled(false);

    Guarded(this, B_Sair, [this] { close(); });
    Guarded(this, B_Imprime, [this] { B_ImprimeClick(); });
    Guarded(this, SpeedButton3, [this] { ppViewer1->FirstPage(); });
    Guarded(this, SpeedButton4, [this] { ppViewer1->PriorPage(); });
    Guarded(this, SpeedButton5, [this] { ppViewer1->NextPage(); });
    Guarded(this, SpeedButton6, [this] { ppViewer1->LastPage(); });
    // Goes through the button, so a disabled B_Imprime blocks the menu entry and Ctrl+P as well;
    // Sair1 does the same with B_Sair.
    Guarded(this, Imprime1, [this] { B_Imprime->click(); });
    Guarded(this, Irparapgina1, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    Guarded(this, Zoom1, [this] { RororiComboBox1->setFocus(Qt::ShortcutFocusReason); });
    Guarded(this, Sair1, [this] { B_Sair->click(); });
    Guarded(this, SalvarPdf1, [this] { SalvarPdf1Click(); });
    // Connected after the list is filled: adding the first item to an empty combo box already
    // changes its current index, and would otherwise run the zoom handler during construction.
    connect(RororiComboBox1, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { RororiComboBox1Change(); }); });
    connect(ppViewer1, &TLayoutViewer::PageChanged, this, [this](int page) { RunGuarded([this, page] { ppViewer1PageChange(page); }); });
    connect(ppViewer1, &TLayoutViewer::StatusChanged, L_Status, &QLabel::setText);
    NumEdit1->OnEnter = [this](QObject*) { RunGuarded([this] { NumEdit1Enter(); }); };
    // Leaving the box applies the typed number, just as Enter does through NumEdit1KeyDown.
    NumEdit1->OnExit = [this](QObject*) { RunGuarded([this] { NumEdit1Exit(); }); };
    NumEdit1->installEventFilter(this);
    setFocusProxy(NumEdit1);
}

TF_Preview::~TF_Preview() {
    // Clears the global only when it still names this form, so destroying one preview does not
    // hide another that is open.
    if (F_Preview == this) F_Preview = nullptr;
}

void TF_Preview::Execute(TLayoutReport* Report) {
    m_report = Report;
    // The global names the open preview while it is shown, and what it named before after.
    struct Global {
        // Taken before F_Preview is overwritten below. The destructor puts it back even when exec
        // leaves by an exception, and with nested previews closing the inner one makes the global
        // name the outer one again.
        TF_Preview* antes = F_Preview;
        ~Global() { F_Preview = antes; }
    } global;
    F_Preview = this;
    exec();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) {
    // The menu serves the whole preview: a right click anywhere the controls under it
    // leave the event to the window (the page viewer, the tool bar, the status line).
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

void TF_Preview::SetZoomInicial(TLayoutViewer::TZoomSetting zoom) {
    m_zoomInicial = zoom;
    // Applies the zoom to the viewer at once, while the combo box catches up in FormShow; a call
    // made after the window is shown leaves the list on its old item.
    ppViewer1->SetZoomSetting(zoom);
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TF_Preview::FormShow() {
    // Allows one new generation for this showing. It must come before the focus call at the end,
    // because NumEdit1Enter tests it.
    m_executed = false;
    SalvarPdf1->setVisible(SalvarPdfPermitido);
    SalvarPdf1->setEnabled(SalvarPdfPermitido);
    // The zoom list shows the opening zoom without applying it again.
    const QSignalBlocker bloqueio(RororiComboBox1);
    RororiComboBox1->setCurrentIndex(m_zoomInicial == TLayoutViewer::zsWholePage ? 1 : 0);
    // This focus is what starts the generation, through NumEdit1Enter; moving the first focus
    // elsewhere would leave the viewer empty until the box is entered.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::NumEdit1Enter() {
    if (m_executed || !m_report) return;
    // Set before Generate runs, so focus coming back during generation, or after a failure in it,
    // does not start a second run. Later returns to the box, such as after a zoom change, stop at
    // the test above.
    m_executed = true;
    ppViewer1->SetPages(m_report->Generate());
}

void TF_Preview::NumEdit1Exit() {
    const double valor = NumEdit1->Value();
    // Fractions are refused rather than rounded: 2.5 has floor 2 and throws, while 3 passes.
    // Callers therefore run this method inside RunGuarded.
    if (valor != std::floor(valor))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(NumEdit1->text()));
    const int pagina = static_cast<int>(valor);
    // With 12 pages, 7 goes to page 7, while 0 or 15 puts the current page number back in the box.
    // Before generation the count is 0, so no number is accepted.
    if (pagina >= 1 && pagina <= ppViewer1->PageCount()) ppViewer1->GotoPage(pagina);
    else NumEdit1->SetValue(ppViewer1->AbsolutePageNo());   // a page the report has not: stay
}

void TF_Preview::ppViewer1PageChange(int page) {
    // Only writes the number and does not navigate, so the viewer's signal cannot loop back into
    // GotoPage. A page of 0 or less leaves the box as it was.
    if (page > 0) NumEdit1->SetValue(page);
}

void TF_Preview::RororiComboBox1Change() {
    const int i = RororiComboBox1->currentIndex();
    if (i < 0 || i >= static_cast<int>(std::size(kZoom))) return;
    if (kZoom[i].setting == TLayoutViewer::zsPercentage) ppViewer1->SetZoomPercentage(kZoom[i].percent);
    else ppViewer1->SetZoomSetting(kZoom[i].setting);
    // Hands the keyboard back to the page box; otherwise the arrow keys would go on changing the
    // zoom item instead of scrolling the page.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Other modifier bits, such as the keypad one, are masked out, so Ctrl with the keypad's Home
    // still counts. Ctrl+Shift+Home does not, and acts as plain Home.
    const bool ctrlOnly = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: NumEdit1Exit(); return true;
    case Qt::Key_PageUp:
        // Scrolls within the page first and turns it only from the top edge. When the whole page
        // fits, minimum and maximum are equal and each press turns a page.
        if (v->value() <= v->minimum()) {
            if (ppViewer1->AbsolutePageNo() > 1) {
                ppViewer1->PriorPage();
                // The previous page opens at its bottom, so reading backwards continues where it
                // left off.
                v->setValue(v->maximum());
            }
        } else {
            // Moves ten single steps, for instance 200 with a step of 20; the scroll bar clamps
            // the result to its range.
            v->setValue(v->value() - 10 * v->singleStep());
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum()) {
            if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) ppViewer1->NextPage();   // shown from its top
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        return true;
    case Qt::Key_Home:
        if (ctrlOnly) ppViewer1->FirstPage();
        else v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        if (ctrlOnly) ppViewer1->LastPage();
        else v->setValue(v->maximum());
        return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    default: return false;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Stays false if the handler throws, so that key still reaches the edit. A handled key is
        // stopped here and neither the edit nor the dialog sees it.
        bool handled = false;
        RunGuarded([&] { handled = NumEdit1KeyDown(key->key(), key->modifiers()); });
        return handled;
    }
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        // The form's menu keys win over the edit's own (Ctrl+Z is the menu's zoom, not undo).
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        for (const QAction* a : {Imprime1, Irparapgina1, Zoom1, SalvarPdf1, Sair1})
            if (a->isEnabled() && a->shortcut() == typed) {
                // Returning true keeps the edit from claiming the key, and leaving the event
                // ignored lets Qt go on to fire the shortcut. Disabled actions are passed over, so
                // Ctrl+S stays with the edit when PDF saving is off.
                event->ignore();
                return true;
            }
    }
    if (watched == NumEdit1 && event->type() == QEvent::ContextMenu) {
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::Imprime(QPrinter& printer) {
    int de = 1;
    // The pair 1 and 0 is passed when neither a range nor the current page was chosen. A range of
    // 2 to 4 passes 2 and 4; the current page 3 passes 3 and 3.
    int ate = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        de = printer.fromPage();
        ate = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        de = ate = ppViewer1->AbsolutePageNo();
    }
    PrintLayoutPages(ppViewer1->Pages(), printer, de, ate);
}

void TF_Preview::B_ImprimeClick() {
    if (ppViewer1->PageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogo(&printer, this);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    // Limits the range the user can enter to the generated pages; the early return above
    // guarantees at least one.
    dialogo.setMinMax(1, ppViewer1->PageCount());
    if (dialogo.exec() != QDialog::Accepted) return;
    Imprime(printer);
}

void TF_Preview::SalvaPdf(const QString& arquivo) { SaveLayoutPdf(ppViewer1->Pages(), arquivo); }

void TF_Preview::SalvarPdf1Click() {
    if (!SalvarPdfPermitido || ppViewer1->PageCount() == 0) return;
    // The report's title becomes the suggested file name, with a fixed name when it is empty.
    const QString titulo = ppViewer1->Pages().Title.isEmpty() ? QStringLiteral("relatorio") : ppViewer1->Pages().Title;
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), titulo + QStringLiteral(".pdf"),
                                                         QStringLiteral("Arquivos PDF (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (arquivo.isEmpty()) return;
    SalvaPdf(arquivo);
}

} // namespace korvo
