/*
 * Configures the shared word search with its button on the tool bar and passes Open's arguments
 * unchanged to Abre, which does the work.
 */
#include "forms/C_PesquisaGlobal5.h"

namespace korvo {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// The switches not set here keep the defaults of TVariantePesquisa: a single hit confirms by
// itself, ROWID is hidden and the button is disabled while the word box is empty.
TVariantePesquisa Variante() {
    TVariantePesquisa v;
    v.Operadores = TF_PesquisaGlobal5::Operadores();
    v.NomeBotao = QStringLiteral("B_Localiza");
    v.TextoBotao = QStringLiteral("&Localizar");
    return v;
}

} // namespace

QStringList TF_PesquisaGlobal5::Operadores() {
    return QStringList{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")} + ComparacoesPesquisa();
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobal5")) {}

// Lets a descendant keep this configuration under an object name of its own.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const QString& objectName) : TF_PesquisaPalavra(owner, Variante()) {
    setObjectName(objectName);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() {
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

} // namespace korvo
