#pragma once
// The earlier word-search dialog: "Contendo" first in the operators, the search button on
// the word panel and always enabled, ROWID shown, no confirmation of a single hit and no
// first sort.
#include "forms/C_PesquisaComum.h"

namespace korvo {

class TF_PesquisaGlobal2 : public TF_PesquisaPalavra {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal2() override;

    // As TF_PesquisaGlobal5::Open without the sort field; DefaultOperator counts in
    // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    static QStringList Operadores();

protected:
    void FormShow() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace korvo
