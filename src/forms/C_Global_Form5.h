#pragma once
// The root of the library's forms: the white tool-bar panel at the top with its thin
// strip, the tool bar and the line under it; the form's own controls go into
// ClientArea below it.
#include "platform/ui/Controls.h"

#include <QFrame>
#include <QHBoxLayout>

namespace korvo {

// Panel_ToolBar: white, 37 pixels high, holding Panel_TopToolBar (5 pixels), ToolBar1
// (buttons of 70 by 26) and Bevel_Panel (the bottom line).
class TToolBarPanel : public QFrame {
    Q_OBJECT
public:
    explicit TToolBarPanel(QWidget* parent);
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;

    TSpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint);
    // A tool-bar separator (a thin vertical line).
    QFrame* AddSeparator(const QString& name);
    // The buttons and separators go left; what follows a stretch goes right.
    void AddStretch();

private:
    QHBoxLayout* m_layout;
};

class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    TToolBarPanel* Panel_ToolBar;
    QFrame* Panel_Separator_1;
    QWidget* ClientArea;
};

// Enter as Tab, for the OnKeyPress of the library's forms: in a data grid the next column
// (the first after the last) and the Enter goes on to the grid; in a memo, when memos
// keep their Enter, nothing; anywhere else the Enter is swallowed and the focus moves to
// the next control.
void EnterComoTab(TForm* form, QChar& key, bool memoGuardaEnter);

// Sets the bold navy look of the forms' tool-bar captions.
void EstiloBotaoSair(TSpeedButton* button);

} // namespace korvo
