/*
 * Gives the shared word search its own operator order and switches, and leaves wrapping, opening
 * and searching the statement to Abre in the base class. Open passes a blank sort field, so no
 * sort line is added at first.
 */
#include "forms/C_PesquisaGlobal2.h"

#include <QLineEdit>
#include <QTableView>

namespace korvo {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

// A free function over a static Operadores, because the base constructor needs the value before
// this object's own members exist.
TVariantePesquisa Variante() {
    TVariantePesquisa v;
    v.Operadores = TF_PesquisaGlobal2::Operadores();
    v.NomeBotao = QStringLiteral("B_Pesquisa");
    v.TextoBotao = QStringLiteral("&Pesquisar");
    v.BotaoNaBarra = false;
    v.BotaoSempreHabilitado = true;
    v.ConfirmaUmaLinha = false;
    v.OcultaRowId = false;
    return v;
}

} // namespace

QStringList TF_PesquisaGlobal2::Operadores() {
    // DefaultOperator is a position in this list, so moving an entry changes what callers get.
    return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} + ComparacoesPesquisa();
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : TF_PesquisaPalavra(owner, Variante()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() {
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::FormShow() {
    // isVisibleTo asks whether the box shows once the dialog does, so it does not depend on the
    // dialog being on screen already.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace korvo
