/*
 * Runs a modal search over a statement the caller has already put in Query: FormShow opens it,
 * Localiza reopens it for a new word and OrdenaPorCampo reopens it with a rewritten order.
 * DefineParametro carries the word to the statement, as a pattern built from the box's text and
 * the chosen radio button. Open copies the confirmed row into Results before it closes Query, so
 * GetResults can still answer afterwards.
 */
#include "forms/C_PesquisaGlobal.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace korvo {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
const QString kParametro = QStringLiteral("WordSearch");
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TF_PesquisaBase(owner, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), false) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    linha->addWidget(Word_Search, 1);
    linha->addWidget(B_Pesquisa);
    linha->addWidget(Label1);
    linha->addWidget(RadioButton1);
    linha->addWidget(RadioButton2);
    linha->addWidget(RadioButton3);
    // The word box's Enter is this panel's menu item.
    Pesquisar2 = Localizar1;
    // Pesquisar2 and Localizar1 are the same action, so the name and text set here replace those
    // seen through either pointer.
    Pesquisar2->setObjectName(QStringLiteral("Pesquisar2"));
    Pesquisar2->setText(QStringLiteral("&Localizar"));
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    // Cleared only while it still points here, so destroying one dialog does not drop a global
    // that refers to another.
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

// The word is trimmed and put in upper case, so the statement must compare it with upper-case
// text. For " ana " the result is "ANA%" by start, "%ANA" by end and "%ANA%" by content, the mode
// left when neither other button is checked. An empty word gives only wildcards.
QString TF_PesquisaGlobal::PadraoPalavra(const QString& palavra) const {
    const QString p = palavra.trimmed().toUpper();
    if (RadioButton2->isChecked()) return p + QLatin1Char('%');
    if (RadioButton3->isChecked()) return QLatin1Char('%') + p;
    return QLatin1Char('%') + p + QLatin1Char('%');
}

void TF_PesquisaGlobal::DefineParametro() {
    // A statement without the parameter is left as it is; a search then just runs it again.
    if (TParam* p = Query->Params().FindParam(kParametro)) p->SetAsString(PadraoPalavra(Word_Search->text()));
}

QVariant TF_PesquisaGlobal::Open() {
    // Emptied first, so that after a cancelled search GetResults returns Null and not a value of
    // an earlier row.
    Results.clear();
    QVariant resultado;
    if (exec() == QDialog::Accepted && Query->Active() && !Query->IsEmpty()) {
        for (int i = 0; i < Query->FieldCount(); ++i) Results << Query->Fields(i)->Value();
        resultado = GetResults(ResultField);
    }
    Query->Close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > Results.size()) return {};
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Tag = WordSearch ? 1 : 0;
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The box was cleared above, so the first opening uses a pattern made of wildcards alone.
        DefineParametro();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
    TCursorAmpulheta ampulheta;
    Query->Close();
    Query->Open();
    SincronizaGrade();
}

void TF_PesquisaGlobal::Localiza() {
    TCursorAmpulheta ampulheta;
    DefineParametro();
    // Closed and opened again so that the statement runs with the new parameter value.
    Query->Close();
    Query->Open();
    SincronizaGrade();
}

void TF_PesquisaGlobal::OrdenaPorCampo(const QString& campo) {
    TCursorAmpulheta ampulheta;
    const QString antigo = Query->SQL().Text();
    // Changing the statement keeps the values of the parameters that stay.
    Query->Close();
    Query->SQL().SetLines({OrdenaPesquisaLegada(antigo, campo)});
    try {
        Query->Open();
    } catch (const Exception&) {
        MessageDlg(QStringLiteral("Erro no filtro!"), TMsgDlgType::mtError, mbOK);
        // The old statement comes back with its rows, so the dialog stays usable after a failed
        // sort; Abort then ends the action without a second message.
        Query->SQL().SetText(antigo);
        Query->Open();
        SincronizaGrade();
        Abort();
    }
    SincronizaGrade();
}

} // namespace korvo
