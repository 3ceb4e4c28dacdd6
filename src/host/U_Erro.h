#pragma once
// TF_Erro: the error dialog of the library. Its Translate is the handler of every error
// raised in the event handlers of the library's forms (installed by DBSync): the user sees
// a text that the database derives from the message, and can copy the raw message as
// technical information. Errors of the online accounting postings ("CTB_ONLINE" in the
// message) list the accounting inconsistencies instead and then clear them.
#include "platform/ui/Controls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <exception>

namespace korvo {

class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    void Translate(QObject* sender, const std::exception& e);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    // The text the copy puts on the clipboard: the shown text and the technical one under
    // their headers, every line ended by CR LF.
    QString TextoCopia() const;
    // The memo's text with every line ended by CR LF.
    QString TextoMemo() const;

private:
    void mensagemComum(const QString& mensagem);
    void inconsistenciaContabil();
};

// The message of an exception as the user's texts hold it.
QString MensagemDaExcecao(const std::exception& e);

// The dialog, from the library's load to LibExit.
extern TF_Erro* F_Erro;

} // namespace korvo
