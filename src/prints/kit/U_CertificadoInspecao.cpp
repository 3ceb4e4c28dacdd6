/*
 * Builds the certificate form in code and keeps the state its prints share. The constructor
 * creates the queries, the two report printers, the order grid and the edits whose contents the
 * footers later use in place of the row's values. VerificaDiversos, run with Q_Relatorio on a row,
 * decides whether a document covers several consignees and destinations, and the footer rules then
 * read that decision from bDiversos. The queries get no SQL here, so they must be prepared
 * elsewhere before a print reads them.
 */
#include "prints/kit/U_CertificadoInspecao.h"

#include "common/U_KORVO.h"
#include "prints/kit/PassosImpressao.h"
#include "platform/rtl/SysUtils.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace korvo {

namespace {

// Creates a widget that its parent owns, so the returned pointer must not be deleted by the
// caller. T needs a constructor taking just the parent.
template <typename T>
T* Componente(QWidget* parent, const char* nome) {
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLineEdit* Edit(QWidget* parent, const char* nome, const QString& texto = {}) {
    QLineEdit* e = Componente<QLineEdit>(parent, nome);
    e->setText(texto);
    return e;
}

TQuery* Consulta(QObject* parent, const char* nome) {
    auto* q = new TQuery(parent);
    q->setObjectName(QLatin1String(nome));
    return q;
}

// Page length in lines, width in columns and the pitch are fixed here for each printer; the footer
// tables place their cells by line and column on RDprint1.
TRDprint* Relatorio(QObject* parent, const char* nome, int linhas, int colunas, quint8 pitch) {
    auto* r = new TRDprint(parent);
    r->setObjectName(QLatin1String(nome));
    r->SetTamanhoQteLinhas(linhas);
    r->SetTamanhoQteColunas(colunas);
    r->SetPitch(pitch);
    return r;
}

} // namespace

TF_CertificadoInspecao::TF_CertificadoInspecao(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_CertificadoInspecao"));
    setWindowTitle(QStringLiteral("Certificado de Inspeção"));

    Q_Empresa = Consulta(this, "Q_Empresa");
    Q_Relatorio = Consulta(this, "Q_Relatorio");
    Q_Pedidos = Consulta(this, "Q_Pedidos");
    Q_Verifica_Imprime_Dados = Consulta(this, "Q_Verifica_Imprime_Dados");
    Q_SIF = Consulta(this, "Q_SIF");

    RDprint1 = Relatorio(this, "RDprint1", 44, 136, pt17);
    RDprint2 = Relatorio(this, "RDprint2", 50, 92, pt10);

    // One source feeds both the grid and DBMemo1, so the memo shows the observation of the order
    // that is current in Q_Pedidos.
    DS_Pedidos = new TDataSource(this, QStringLiteral("DS_Pedidos"));
    DS_Pedidos->SetDataSet(Q_Pedidos);
    DBGrid2 = new TDBGrid(this, QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Pedidos);
    DBGrid2->SetReadOnly(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row and leaves the others selected, so several orders can be
    // picked without a modifier key.
    DBGrid2->setSelectionMode(QAbstractItemView::MultiSelection);

    RororiRadioGroup1 = Componente<TRadioGroup>(this, "RororiRadioGroup1");
    RororiRadioGroup1->setTitle(QStringLiteral("Documentos"));
    RororiRadioGroup1->SetColumns(3);
    // The order matters: TipoDocumento maps item 0 to G and any other to C, so a new entry must
    // not be put before the transit guide.
    RororiRadioGroup1->SetItems({QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário"),
                                 QStringLiteral("Certificado Adicional")});
    // Starts on the sanitary certificate, which stamps as C.
    RororiRadioGroup1->SetItemIndex(1);

    edSerie = Edit(this, "edSerie", QStringLiteral("0"));
    // Together with edGrau2 this gives "0 GRAUS" in the footer until the operator changes it.
    edGrau1 = Edit(this, "edGrau1", QStringLiteral("0"));
    edGrau2 = Edit(this, "edGrau2", QStringLiteral("GRAUS"));
    edVias = Componente<TNumEdit>(this, "edVias");
    edVias->SetDecimals(0);
    edVias->SetValue(0);
    // This edit and those for consignee, destination and sender start empty, and empty means that
    // the footer falls back to its other sources. A default text here would replace the row's
    // value on every print.
    edit_notas = Edit(this, "edit_notas");
    edit_consignatario = Edit(this, "edit_consignatario");
    edit_destino = Edit(this, "edit_destino");
    edit_embarcador = Edit(this, "edit_embarcador");
    edit_remetente = Edit(this, "edit_remetente");
    edit_data_emissao = Componente<TDateEdit>(this, "edit_data_emissao");
    EdtSIF = Edit(this, "EdtSIF");
    RororiDateTimeEdit3 = Componente<TTimeEdit>(this, "RororiDateTimeEdit3");
    CheckBox1 = Componente<QCheckBox>(this, "CheckBox1");
    CheckBox1->setText(QStringLiteral("Imprime Data de Validade"));
    CheckBox1->setChecked(true);
    CheckBox2 = Componente<QCheckBox>(this, "CheckBox2");
    CheckBox2->setText(QStringLiteral("Com Desdobramento de Transferência"));

    auto* abas = new QTabWidget(this);
    auto* abaObservacoes = new QWidget(abas);
    auto* abaTransferencia = new QWidget(abas);
    abas->addTab(abaObservacoes, QStringLiteral("Obserações"));
    abas->addTab(abaTransferencia, QStringLiteral("Desdobramento de Transferência"));

    Memo1 = Componente<TMemo>(abaObservacoes, "Memo1");
    // 450 pixels wide in an 8-point fixed-pitch font of 7 pixels a character, less its
    // frame: 62 characters a line, word-wrapped.
    Memo1->SetLarguraQuebra(62);
    edObsGeral = Edit(abaObservacoes, "edObsGeral");
    EmMaiusculas(edObsGeral);
    auto* obs = new QFormLayout(abaObservacoes);
    obs->addRow(QStringLiteral("Observações Corpo"), Memo1);
    obs->addRow(QStringLiteral("Observação Geral"), edObsGeral);

    // The transfer edits count only while CheckBox2 is ticked; then even an empty one replaces the
    // row's value and leaves its cell blank.
    edtPontoEmbarque = Edit(abaTransferencia, "edtPontoEmbarque");
    edtMarca = Edit(abaTransferencia, "edtMarca");
    edtEstabelecimentoOrigem = Edit(abaTransferencia, "edtEstabelecimentoOrigem");
    edtRemetente = Edit(abaTransferencia, "edtRemetente");
    edtEmbarcador = Edit(abaTransferencia, "edtEmbarcador");
    auto* transf = new QFormLayout(abaTransferencia);
    transf->addRow(QStringLiteral("Ponto Embarque"), edtPontoEmbarque);
    transf->addRow(QStringLiteral("Marca ou Letreiro"), edtMarca);
    transf->addRow(QStringLiteral("Estabelecimento de Origem"), edtEstabelecimentoOrigem);
    transf->addRow(QStringLiteral("Remetente"), edtRemetente);
    transf->addRow(QStringLiteral("Embarcador"), edtEmbarcador);

    auto* grupoDatas = new QGroupBox(QStringLiteral("Menor e Maior Data de Produção e de Validade"), this);
    DBMemo1 = new TDBMemo(grupoDatas, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DS_Pedidos);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    (new QVBoxLayout(grupoDatas))->addWidget(DBMemo1);

    auto* campos = new QGridLayout;
    // Label and field pairs in display order; the position in the grid follows from the index, so
    // inserting an entry shifts all those after it.
    const struct {
        const char* rotulo;
        QWidget* campo;
    } linhas[] = {
        {"Série", edSerie}, {"Graus", edGrau1}, {"", edGrau2}, {"Vias", edVias},
        {"Notas", edit_notas}, {"Consignatário", edit_consignatario}, {"Destino", edit_destino},
        {"Embarcador", edit_embarcador}, {"Remetente", edit_remetente}, {"Data Emissão", edit_data_emissao},
        {"SIF", EdtSIF}, {"Hora Lacre", RororiDateTimeEdit3},
    };
    int i = 0;
    for (const auto& l : linhas) {
        // Two pairs to a row, label then field. Consignatário has index 5, so its label goes to
        // row 2, column 2 and its edit to column 3. The labels hold accented letters, hence the
        // UTF-8 conversion.
        campos->addWidget(new QLabel(QString::fromUtf8(l.rotulo), this), i / 2, (i % 2) * 2);
        campos->addWidget(l.campo, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    checks->addStretch();

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(DBGrid2, 2);
    principal->addWidget(RororiRadioGroup1);
    principal->addLayout(campos);
    principal->addLayout(checks);
    principal->addWidget(grupoDatas);
    principal->addWidget(abas, 1);
}

// What the constructor creates has the form or one of its children as parent, so Qt deletes it
// with the form.
TF_CertificadoInspecao::~TF_CertificadoInspecao() = default;

// Under METODO_C the references are set again to the first consignee and destination on each call;
// otherwise they keep the values they already had.
void TF_CertificadoInspecao::VerificaDiversos() {
    QVariant metodo;
    LeConfiguracao(QStringLiteral("calculo_faturamento"), metodo);
    if (!metodo.isNull() && metodo.toString() == QLatin1String("METODO_C")) {
        sConsignatarioReferencia = sPrimeiroConsignatario;
        sDestinoReferencia = sPrimeiroDestino;
    }
    // Read before the early return, so the current names follow the row even after the decision
    // has been made.
    sConsignatarioAtual = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    sDestinoAtual = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    if (bDiversosVerificado) return;
    // Both names must differ and at least two orders be present. With references A and X, a row
    // with B and Y among three orders gives true, while B and X gives false. The result then
    // stands until bDiversosVerificado is cleared, so the row current at the first call decides.
    bDiversos = sConsignatarioReferencia != sConsignatarioAtual && sDestinoReferencia != sDestinoAtual &&
                iQuantidadePedidos >= 2;
    bDiversosVerificado = true;
}

// The korvo:: qualifier is required: without it the name would resolve to this method, which would
// call itself without end.
QString TF_CertificadoInspecao::RemoveQuebraLinha(const QString& texto) const { return korvo::RemoveQuebraLinha(texto); }

} // namespace korvo
