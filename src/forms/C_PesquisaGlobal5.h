#pragma once
// The search dialog that the library's forms call: pick one row of a statement and get one
// of its columns back.
#include "forms/C_PesquisaComum.h"

namespace korvo {

class TF_PesquisaGlobal5 : public TF_PesquisaPalavra {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal5() override;

    // SQL: a complete SELECT; ResultField: 1-based column returned; DefaultField: 1-based
    // column chosen for the word search; DefaultOperator: 1-based position in "Iniciado",
    // "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"; OrderField: the first sort,
    // empty for none. Null when the user cancels or closes the dialog.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    // The operators of this dialog and of the XE dialog, in their order.
    static QStringList Operadores();

protected:
    TF_PesquisaGlobal5(QWidget* owner, const QString& objectName);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace korvo
