#pragma once
// The oldest search dialog: the caller sets Query's statement (with the parameter
// WordSearch), ResultField and WordSearch, then calls Open. The word is matched by
// content, start or end, always in upper case; a title click toggles the sort of the
// plain statement. Every column of the confirmed row stays readable through GetResults.
#include "forms/C_PesquisaComum.h"

#include <QVector>

class QLabel;
class QRadioButton;

namespace korvo {

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal() override;

    QLabel* Label1;               // "Modo de Pesquisa:"
    QRadioButton* RadioButton1;   // "Conteúdo"
    QRadioButton* RadioButton2;   // "Iniciado por"
    QRadioButton* RadioButton3;   // "Finalizado por"
    QAction* Pesquisar2;          // Enter in the word box

    // Column ResultField (1-based) of the confirmed row, Null when cancelled.
    QVariant Open();
    // Column `index` (1-based) of the last confirmed row; Null outside the row.
    QVariant GetResults(int index) const;

    // The value the parameter WordSearch takes for a word and the chosen mode.
    QString PadraoPalavra(const QString& palavra) const;

protected:
    void FormShow() override;
    void Localiza() override;
    void OrdenaPorCampo(const QString& campo) override;

private:
    void DefineParametro();
    QVector<QVariant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace korvo
