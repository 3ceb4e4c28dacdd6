#pragma once
// TF_Single_Form5: a plain tool window with a close button, Esc to close and Enter as Tab
// (memos keep their Enter). Its descendants put their controls into ClientArea.
#include "forms/C_Global_Form5.h"

namespace korvo {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    void B_SairClick(QObject* sender);
    void Sair1Click(QObject* sender);

protected:
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormKeyPress(QObject* sender, QChar& key);
};

} // namespace korvo
