/*
 * Builds a closable window on the tool-bar frame of TF_Global_Form5. The button ends in Close(),
 * and Esc reaches the same place through the popup menu's item. The lambdas stored in OnShow and
 * OnKeyPress call virtual handlers, so a descendant's override of those two runs once the window
 * is in use.
 */
#include "forms/C_Form5.h"

#include <QCoreApplication>

namespace korvo {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    Panel_ToolBar->AddStretch();
    B_Sair = Panel_ToolBar->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    EstiloBotaoSair(B_Sair);
    PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    SetKeyPreview(true);
    OnShow = [this](QObject* s) { FormShow(s); };
    OnKeyPress = [this](QObject* s, QChar& key) { FormKeyPress(s, key); };
    // Called from the constructor, so C++ runs this class's FormCreate even when a descendant
    // overrides it; a descendant must do its own setup in its own constructor.
    FormCreate(this);
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::B_SairClick(QObject*) { Close(); }
// Goes through the button, so menu and button share one closing path.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(QObject*) {
    // Repaints and other queued messages are handled while the form is being made.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { EnterComoTab(this, key, true); }

} // namespace korvo
