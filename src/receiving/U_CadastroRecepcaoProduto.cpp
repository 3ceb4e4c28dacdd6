/*
 * Shows the product receptions of one company in a grid and guards every change to them. The
 * filter controls reach the query in MainTableBeforeOpen, which runs at each opening, and
 * AtualizaGrid reopens the query and adapts buttons and menu to the chosen reception type. New,
 * change and delete are passed to a single detail form that works on MainTable, so the defaults,
 * checks and refusals sit in the dataset events here. That detail form is dropped on closing and
 * made again by FormShow, which therefore has to run before the buttons are used again.
 */
#include "receiving/U_CadastroRecepcaoProduto.h"

#include "common/U_KORVO.h"
#include "forms/ClausulasLista.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExceptionHandler.h"
#include "receiving/U_CadastroRecepcaoProdutoDetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace korvo {

// Starts null, and nothing here points it at a form; the destructor resets it only if it still
// refers to the form being destroyed.
TF_CadastroRecepcaoProduto* F_CadastroRecepcaoProduto = nullptr;

namespace {

// Appended to the filter query in the constructor. The statements below carry the same text
// inline, so a new marker has to be changed there as well.
const QString kTag = QStringLiteral("/*PRG #314*/");

// The alias razao_social hides the column of that name in the ORDER BY, so the rows are sorted by
// the composed label, which starts with the code. Company 3 becomes "( 03)" plus its name, with
// the blank that to_char keeps for the sign; a code above 99 does not fit the '09' mask and shows
// as ###. Only companies for which permissao_empresa returns 1 are listed.
QStringList ListaEmpresas() {
    return {QStringLiteral("select /*PRG #314*/ * from("), QStringLiteral("select codigo_empresa,"),
            QStringLiteral("'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
            QStringLiteral("from korvo_fis.empresa"),
            QStringLiteral("where korvo.permissao_empresa(empresa.codigo_empresa) = 1"), QStringLiteral(")order by razao_social")};
}

// The quoted aliases are the field names used by the grid columns, by the dataset events and as
// bind names in the insert and update statements, so a renamed alias must be changed in all of
// them. The entity is joined without (+): a reception whose id_entidade matches none drops out of
// the list, while a missing order, carrier, warehouse, destination or return reason only leaves
// its columns empty.
QStringList ListaRecepcoes() {
    // The open and closed flags each admit their own group, so 1 and 0 give the open receptions, 1
    // and 1 give both, and 0 and 0 give no row. With periodo 0 the dates are not consulted and may
    // be null. The select is wrapped so that the two marker lines stand at the outer level, where
    // the aliases are real column names and can be used in conditions.
    return {
        QStringLiteral("SELECT /*PRG #314*/ *"),
        QStringLiteral("  FROM (SELECT TMP.*"),
        QStringLiteral("          FROM (SELECT recepcao_produto.ID_RECEPCAO_PRODUTO,"),
        QStringLiteral("                       recepcao_produto.ID_ORDEM_VENDA,"),
        QStringLiteral("                       recepcao_produto.ID_DESTINO_RECEPCAO_PRODUTO,"),
        QStringLiteral("                       destino_recepcao_produto.CODIGO_DESTINO,"),
        QStringLiteral("                       destino_recepcao_produto.DESCRICAO DESCRICAO_DESTINO_RECEPCAO,"),
        QStringLiteral("                       recepcao_produto.CODIGO_EMPRESA \"Código Empresa\","),
        QStringLiteral("                       recepcao_produto.ID_ENTIDADE,"),
        QStringLiteral("                       recepcao_produto.SERIE \"Série\","),
        QStringLiteral("                       recepcao_produto.DATA_RECEPCAO \"Data Recepção\","),
        QStringLiteral("                       recepcao_produto.TIPO_RECEPCAO \"Tipo Recepção\","),
        QStringLiteral("                       recepcao_produto.CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código Motivo Devolução\","),
        QStringLiteral("                       recepcao_produto.FORMA_ENTRADA \"Forma Entrada\","),
        QStringLiteral("                       recepcao_produto.SEQUENCIAL_PEDIDO,"),
        QStringLiteral("                       recepcao_produto.SEQUENCIAL_PEDIDO_EXPORT_LOCAL,"),
        QStringLiteral("                       recepcao_produto.SEQUENCIAL_PEDIDO_EXPORTACAO,"),
        QStringLiteral("                       recepcao_produto.ANO_ORDEM_COMPRA \"Ano Ordem Compra\","),
        QStringLiteral("                       recepcao_produto.NUMERO_ORDEM_COMPRA \"Número Ordem Compra\","),
        QStringLiteral("                       recepcao_produto.NUMERO_NOTA_ENTRADA \"Número Nota Entrada\","),
        QStringLiteral("                       recepcao_produto.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("                       recepcao_produto.ano_ordem_compra || '-' || recepcao_produto.numero_ordem_compra \"Ordem Compra\","),
        QStringLiteral("                       recepcao_produto.data_encerramento \"Data Encerramento\","),
        QStringLiteral("                       recepcao_produto.usuario_encerramento \"Usuário Encerramento\","),
        QStringLiteral("                       recepcao_produto.data_desfaz_encerramento \"Data Desfaz Encerramento\","),
        QStringLiteral("                       recepcao_produto.usuario_desfaz_encerramento \"Usuario Desfaz Encerramento\","),
        QStringLiteral("                       entidade.codigo_entidade \"Código Entidade\","),
        QStringLiteral("                       entidade.nome \"Nome Entidade\","),
        QStringLiteral("                       motivo_devolucao_venda.descricao \"Descrição Motivo Devolução\","),
        QStringLiteral("                       DECODE(recepcao_produto.tipo_recepcao, 'E', 'Entrada Produto', 'D', 'Devolução', 'M', "
                       "'Entrada Material','X', 'Exportação') \"Descrição Tipo Recepção\","),
        QStringLiteral("                       DECODE(recepcao_produto.forma_entrada, 'L', 'Leitor', 'B', 'Balança', 'Manual') "
                       "\"Descrição Forma Entrada\","),
        QStringLiteral("                       pedido.numero_pedido \"Número Pedido\","),
        QStringLiteral("                       recepcao_produto.codigo_almoxarifado \"Código Almoxarifado\","),
        QStringLiteral("                       almoxarifado.NOME \"Descrição Almoxarifado\","),
        QStringLiteral("                       recepcao_produto.sequencial_transportadora,"),
        QStringLiteral("                       recepcao_produto.placa_veiculo,"),
        QStringLiteral("                       to_char(recepcao_produto.data_encerramento, 'DD/MM/YYYY HH24:MI') data_hora_encerramento,"),
        QStringLiteral("                       recepcao_produto.usuario_inicio,"),
        QStringLiteral("                       to_char(recepcao_produto.hora_inicio, 'DD/MM/YYYY HH24:MI') data_hora_inicio,"),
        QStringLiteral("                       transportadora.razao_social razao_social_transportadora,"),
        QStringLiteral("                       recepcao_produto.impresso,"),
        QStringLiteral("                       recepcao_produto.tipo_documento,"),
        QStringLiteral("                       recepcao_produto.numero_romaneio,"),
        QStringLiteral("                       recepcao_produto.observacao,"),
        QStringLiteral("                       recepcao_produto.id_destino_abate,"),
        QStringLiteral("                       d.descricao descricao_destino_abate"),
        QStringLiteral("                  FROM korvo_ven.recepcao_produto,"),
        QStringLiteral("                       korvo_ven.entidade,"),
        QStringLiteral("                       korvo_pec.destino_abate d,"),
        QStringLiteral("                       korvo_ven.motivo_devolucao_venda,"),
        QStringLiteral("                       korvo_ven.pedido,"),
        QStringLiteral("                       korvo_ven.transportadora,"),
        QStringLiteral("                       korvo_mat.almoxarifado,"),
        QStringLiteral("                       korvo_ven.destino_recepcao_produto"),
        QStringLiteral("                 WHERE recepcao_produto.id_entidade                   = entidade.id_entidade"),
        QStringLiteral("                   AND recepcao_produto.id_destino_abate              = d.id_destino_abate (+)"),
        QStringLiteral("                   AND recepcao_produto.codigo_motivo_devolucao_venda = motivo_devolucao_venda.codigo_motivo_devolucao_venda (+)"),
        QStringLiteral("                   AND recepcao_produto.sequencial_pedido             = pedido.sequencial_pedido (+)"),
        QStringLiteral("                   AND recepcao_produto.ID_DESTINO_RECEPCAO_PRODUTO   = destino_recepcao_produto.ID_DESTINO_RECEPCAO_PRODUTO (+)"),
        QStringLiteral("                   AND recepcao_produto.codigo_almoxarifado           = almoxarifado.codigo_almoxarifado (+)"),
        QStringLiteral("                   AND recepcao_produto.sequencial_transportadora     = transportadora.sequencial_transportadora (+)"),
        QStringLiteral("                   AND recepcao_produto.codigo_empresa                = :codigo_empresa"),
        QStringLiteral("                   AND recepcao_produto.tipo_recepcao = :tipo_recepcao"),
        QStringLiteral("                   AND ((:abertos = 1 AND recepcao_produto.data_encerramento IS NULL) OR"),
        QStringLiteral("                        (:encerrados = 1 AND recepcao_produto.data_encerramento IS NOT NULL))"),
        QStringLiteral("                   AND (((:periodo = 1) AND (recepcao_produto.data_recepcao BETWEEN :data_inicial AND :data_final)) OR"),
        QStringLiteral("                        (:periodo = 0))) TMP"),
        QStringLiteral("         ORDER BY TMP.ID_RECEPCAO_PRODUTO DESC)"),
        kMarcadorWhere,
        kMarcadorOrderBy,
    };
}

// The order of a reception is stored by its key; the user's order number means the order
// of that number in the reception's own company (numbers repeat across companies).
const QString kPedidoDaEmpresa = QStringLiteral(
    "(SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = :\"Número Pedido\" AND CODIGO_EMPRESA = :\"Código Empresa\")");
// Turns the code the user types into the key the table stores. The subquery gives null when no
// entity has the code, and the statement fails if several have it; MainTableBeforePost looks the
// code up beforehand.
const QString kEntidadePorCodigo =
    QStringLiteral("(SELECT ID_ENTIDADE FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :\"Código Entidade\")");

// Each bind takes the field of the same name, except that the entity and order keys are resolved
// by subquery and HORA_INICIO takes the database clock at the moment of the insert. The
// descriptions shown in the grid are not stored, since they come from the joined tables.
QStringList InsereRecepcao() {
    return {
        QStringLiteral("INSERT /*PRG #314*/ INTO korvo_ven.recepcao_produto"),
        QStringLiteral("  (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, SERIE, DATA_RECEPCAO, TIPO_RECEPCAO,"),
        QStringLiteral("   CODIGO_MOTIVO_DEVOLUCAO_VENDA, FORMA_ENTRADA, SEQUENCIAL_PEDIDO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"),
        QStringLiteral("   NUMERO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO,"),
        QStringLiteral("   DATA_DESFAZ_ENCERRAMENTO, USUARIO_DESFAZ_ENCERRAMENTO, HORA_INICIO, USUARIO_INICIO,"),
        QStringLiteral("   SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, NUMERO_ROMANEIO, TIPO_DOCUMENTO, OBSERVACAO,"),
        QStringLiteral("   SEQUENCIAL_PEDIDO_EXPORTACAO, CODIGO_ALMOXARIFADO, ID_DESTINO_RECEPCAO_PRODUTO, ID_ORDEM_VENDA,"),
        QStringLiteral("   SEQUENCIAL_PEDIDO_EXPORT_LOCAL, ID_DESTINO_ABATE)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_RECEPCAO_PRODUTO, :\"Código Empresa\", ") + kEntidadePorCodigo + QStringLiteral(", :\"Série\", :\"Data Recepção\", :\"Tipo Recepção\","),
        QStringLiteral("   :\"Código Motivo Devolução\", :\"Forma Entrada\", ") + kPedidoDaEmpresa + QStringLiteral(", :\"Ano Ordem Compra\", :\"Número Ordem Compra\","),
        QStringLiteral("   :\"Número Nota Entrada\", :SEQUENCIAL_NOTA_ENTRADA, :\"Data Encerramento\", :\"Usuário Encerramento\","),
        QStringLiteral("   :\"Data Desfaz Encerramento\", :\"Usuario Desfaz Encerramento\", SYSDATE, :USUARIO_INICIO,"),
        QStringLiteral("   :SEQUENCIAL_TRANSPORTADORA, :PLACA_VEICULO, :NUMERO_ROMANEIO, :TIPO_DOCUMENTO, :OBSERVACAO,"),
        QStringLiteral("   :SEQUENCIAL_PEDIDO_EXPORTACAO, :\"Código Almoxarifado\", :ID_DESTINO_RECEPCAO_PRODUTO, :ID_ORDEM_VENDA,"),
        QStringLiteral("   :SEQUENCIAL_PEDIDO_EXPORT_LOCAL, :ID_DESTINO_ABATE)"),
    };
}

// The row is found by the key's value before the edit (OLD_), so the statement still hits it if
// the key field itself was changed. HORA_INICIO and USUARIO_INICIO are left out on purpose of
// keeping them: they go on telling who started the reception and when. Entity and order are
// resolved again on every update, so a changed company also changes which order a given number
// means.
QStringList AlteraRecepcao() {
    return {
        QStringLiteral("UPDATE /*PRG #314*/ korvo_ven.recepcao_produto"),
        QStringLiteral("   SET ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO,"),
        QStringLiteral("       CODIGO_EMPRESA = :\"Código Empresa\","),
        QStringLiteral("       ID_ENTIDADE = ") + kEntidadePorCodigo + QStringLiteral(","),
        QStringLiteral("       SERIE = :\"Série\","),
        QStringLiteral("       DATA_RECEPCAO = :\"Data Recepção\","),
        QStringLiteral("       TIPO_RECEPCAO = :\"Tipo Recepção\","),
        QStringLiteral("       CODIGO_MOTIVO_DEVOLUCAO_VENDA = :\"Código Motivo Devolução\","),
        QStringLiteral("       FORMA_ENTRADA = :\"Forma Entrada\","),
        QStringLiteral("       SEQUENCIAL_PEDIDO = ") + kPedidoDaEmpresa + QStringLiteral(","),
        QStringLiteral("       ANO_ORDEM_COMPRA = :\"Ano Ordem Compra\","),
        QStringLiteral("       NUMERO_ORDEM_COMPRA = :\"Número Ordem Compra\","),
        QStringLiteral("       NUMERO_NOTA_ENTRADA = :\"Número Nota Entrada\","),
        QStringLiteral("       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       DATA_ENCERRAMENTO = :\"Data Encerramento\","),
        QStringLiteral("       USUARIO_ENCERRAMENTO = :\"Usuário Encerramento\","),
        QStringLiteral("       DATA_DESFAZ_ENCERRAMENTO = :\"Data Desfaz Encerramento\","),
        QStringLiteral("       USUARIO_DESFAZ_ENCERRAMENTO = :\"Usuario Desfaz Encerramento\","),
        QStringLiteral("       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,"),
        QStringLiteral("       PLACA_VEICULO = :PLACA_VEICULO,"),
        QStringLiteral("       TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"),
        QStringLiteral("       NUMERO_ROMANEIO = :NUMERO_ROMANEIO,"),
        QStringLiteral("       OBSERVACAO = :OBSERVACAO,"),
        QStringLiteral("       IMPRESSO = :IMPRESSO,"),
        QStringLiteral("       SEQUENCIAL_PEDIDO_EXPORTACAO = :SEQUENCIAL_PEDIDO_EXPORTACAO,"),
        QStringLiteral("       SEQUENCIAL_PEDIDO_EXPORT_LOCAL = :SEQUENCIAL_PEDIDO_EXPORT_LOCAL,"),
        QStringLiteral("       CODIGO_ALMOXARIFADO = :\"Código Almoxarifado\","),
        QStringLiteral("       ID_DESTINO_RECEPCAO_PRODUTO = :ID_DESTINO_RECEPCAO_PRODUTO,"),
        QStringLiteral("       ID_ORDEM_VENDA = :ID_ORDEM_VENDA,"),
        QStringLiteral("       ID_DESTINO_ABATE = :ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :OLD_ID_RECEPCAO_PRODUTO"),
    };
}

// Oracle accepts DELETE without FROM. The statement does not look at the closing date; closed
// receptions are refused earlier, in MainTableBeforeDelete.
QStringList ExcluiRecepcao() {
    return {QStringLiteral("DELETE /*PRG #314*/ korvo_ven.recepcao_produto"),
            QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :OLD_ID_RECEPCAO_PRODUTO")};
}

// Blanks count as empty, but a zero does not: a code of 0 reads as "0" and passes. Callers that
// treat 0 as "none" test for it separately.
bool vazio(const TField* f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// Abort raises the silent exception, so the pending post or delete is cancelled without a second
// message. Callers rely on it never returning: the lines after a failed check use values that the
// check has just required.
[[noreturn]] void ErroEAborta(const QString& mensagem) {
    MessageDlg(mensagem, TMsgDlgType::mtError, mbOK);
    Abort();
}

// The caption colour serves as a legend for the grid: blue for open and black for closed
// receptions, as in CorLinhaRecepcao. A new row colour there should be matched here.
QCheckBox* caixa(QWidget* parent, const QString& name, const QString& caption, bool marcada, const QColor& cor) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(marcada);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, cor);
    c->setPalette(p);
    return c;
}

} // namespace

// The tests run in order and the first hit decides. A closed reception with IMPRESSO 1 is red,
// with 0 or null black; an open one is blue whatever IMPRESSO holds. No value means that the
// caller leaves the row's colours alone.
std::optional<QColor> CorLinhaRecepcao(bool selecionada, bool gradeComFoco, const QVariant& dataEncerramento,
                                       const QVariant& impresso) {
    // Both conditions are needed: a selected row in a grid without focus keeps its status colour.
    if (selecionada && gradeComFoco) return QColor(Qt::white);
    if (dataEncerramento.isNull()) return QColor(Qt::blue);
    if (impresso.isNull()) return QColor(Qt::black);
    bool ok = false;
    const double v = impresso.toDouble(&ok);
    if (ok && v == 1) return QColor(Qt::red);
    if (ok && v == 0) return QColor(Qt::black);
    // Reached by a number other than 0 and 1, such as 2, and by text that is no number.
    return std::nullopt;
}

// The base constructor has already made ClientArea, MainTable, the buttons and the popup menu,
// which are only filled and wired here. No query is opened yet; the company list waits for
// FormShow.
TF_CadastroRecepcaoProduto::TF_CadastroRecepcaoProduto(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_CadastroRecepcaoProduto"));
    SetCaption(QStringLiteral("Produtos Rastreados de Terceiros"));
    resize(1000, 560);

    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL().SetLines(ListaEmpresas());
    DSEmpresa = new TDataSource(this, QStringLiteral("DSEmpresa"));
    DSEmpresa->SetDataSet(Q_Empresa);

    Panel1 = new QWidget(ClientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* filtros = new QHBoxLayout(Panel1);
    filtros->setContentsMargins(6, 4, 6, 4);
    Label2 = new QLabel(QStringLiteral("Empresa"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBLookupComboBox1 = new TDBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->SetListSource(DSEmpresa);
    DBLookupComboBox1->setMinimumWidth(280);
    // The form starts with open receptions only, which are the ones that can still be changed.
    cbAbertos = caixa(Panel1, QStringLiteral("cbAbertos"), QStringLiteral("Abertos"), true, Qt::blue);
    cbEncerrados = caixa(Panel1, QStringLiteral("cbEncerrados"), QStringLiteral("Encerrados"), false, Qt::black);
    cbPeriodo = new QCheckBox(QStringLiteral("Período"), Panel1);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cxDateEdit1 = new TcxDateEdit(Panel1, QStringLiteral("cxDateEdit1"));
    cxDateEdit2 = new TcxDateEdit(Panel1, QStringLiteral("cxDateEdit2"));
    // Matches the unticked period box; cbPeriodoClick switches both dates together with it.
    cxDateEdit1->setEnabled(false);
    cxDateEdit2->setEnabled(false);
    rgTipoRecepcao = new TcxRadioGroup(Panel1, QStringLiteral("rgTipoRecepcao"));
    rgTipoRecepcao->SetColumns(3);
    // The second text of each pair is what Value returns and what is bound to tipo_recepcao. The
    // order matters too: MainTableBeforePost recognises transfers by index 1, while AtualizaGrid
    // recognises them by "E", so moving an item breaks one of the two.
    rgTipoRecepcao->SetItems({{QStringLiteral("Produto Rastreado"), QStringLiteral("R")},
                              {QStringLiteral("Transferência Produto"), QStringLiteral("E")}});
    // Selected before OnChange is assigned further down, so the choice can't start a search while
    // the form is half built.
    rgTipoRecepcao->SetItemIndex(0);
    filtros->addWidget(Label2);
    filtros->addWidget(DBLookupComboBox1);
    filtros->addWidget(cbAbertos);
    filtros->addWidget(cbEncerrados);
    filtros->addWidget(cbPeriodo);
    filtros->addWidget(cxDateEdit1);
    filtros->addWidget(cxDateEdit2);
    filtros->addWidget(rgTipoRecepcao);
    filtros->addStretch();

    DBGrid1 = new TDBGrid(ClientArea, QStringLiteral("DBGrid1"));
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The first text must be a column or alias of ListaRecepcoes; the second is only the heading.
    static const Coluna colunas[] = {
        {"ID_RECEPCAO_PRODUTO", "Código", 55}, {"Número Nota Entrada", "Documento", 0}, {"Série", "Série", 32},
        {"Código Entidade", "Entidade", 59}, {"Nome Entidade", "Nome Entidade", 274}, {"Data Recepção", "Data", 71},
        {"Descrição Tipo Recepção", "Tipo Recepção", 89}, {"Descrição Forma Entrada", "Forma Entrada", 82},
        {"descricao_destino_abate", "Procedência", 66}, {"Código Motivo Devolução", "Motivo Devolução", 247},
        {"Ordem Compra", "Ordem Compra", 97}, {"Número Pedido", "Pedido", 79}, {"Código Empresa", "Empresa", 52},
        {"Data Encerramento", "Data Encerramento", 95}, {"Usuário Encerramento", "Usuário Encerramento", 151},
        {"razao_social_transportadora", "Transportadora", 0}, {"placa_veiculo", "Placa Veículo", 0},
    };
    for (const Coluna& c : colunas) {
        // Field names and titles hold accented letters in plain char literals, so they are decoded
        // as UTF-8; read as Latin-1, "Número Pedido" would name no field.
        TColumn* col = DBGrid1->AddColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
        col->HeaderAlignment = Qt::AlignCenter;
    }
    // Rows are not edited in place; changes go through the detail form.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->OnDrawColumnCell = [this](TColumn* c, bool s, bool f, QStyleOptionViewItem& o) { DBGrid1DrawColumnCell(c, s, f, o); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    MainTable->SQL().SetLines(ListaRecepcoes());
    // Typed as dates and set to null, so that the statement can be opened with no period chosen.
    // MainTableBeforeOpen gives them values only when the period box is ticked.
    for (const char* p : {"data_inicial", "data_final"}) {
        TParam* d = MainTable->ParamByName(QString::fromLatin1(p));
        d->SetDataType(TFieldType::ftDate);
        d->Clear();
    }
    // The list is a join inside nested selects and can't be updated as it stands, so these three
    // statements carry the changes to recepcao_produto alone.
    UPD_MainTable->InsertSQL().SetLines(InsereRecepcao());
    UPD_MainTable->ModifySQL().SetLines(AlteraRecepcao());
    UPD_MainTable->DeleteSQL().SetLines(ExcluiRecepcao());
    MainTable->BeforeOpen = [this](TDataSet* ds) { MainTableBeforeOpen(ds); };
    MainTable->AfterInsert = [this](TDataSet* ds) { MainTableAfterInsert(ds); };
    MainTable->BeforePost = [this](TDataSet* ds) { MainTableBeforePost(ds); };
    MainTable->BeforeDelete = [this](TDataSet* ds) { MainTableBeforeDelete(ds); };
    // Only the first line is extended, the rest of the inherited query stays; it needs at least
    // one line at this point.
    Q_Criterio_Filtro2->SQL().SetLine(0, Q_Criterio_Filtro2->SQL()[0] + QStringLiteral(" ") + kTag);

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { AtualizaGrid(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    DBLookupComboBox1->OnCloseUp = [this](QObject* s) { AtualizaGrid(s); };
    // Qt does not support exceptions leaving a slot, so the handlers run inside RunGuarded. The
    // signal is clicked, which fires for the user's action and not when code calls setChecked.
    connect(cbAbertos, &QCheckBox::clicked, this, [this] { RunGuarded([this] { AtualizaGrid(cbAbertos); }); });
    connect(cbEncerrados, &QCheckBox::clicked, this, [this] { RunGuarded([this] { AtualizaGrid(cbEncerrados); }); });
    connect(cbPeriodo, &QCheckBox::clicked, this, [this] { RunGuarded([this] { cbPeriodoClick(cbPeriodo); }); });
    rgTipoRecepcao->OnChange = [this](QObject* s) { rgTipoRecepcaoPropertiesChange(s); };

    // FormCreate: the one editing form of this list.
    m_detalhe = new TF_CadastroRecepcaoProdutoDetalhe(this);
    F_CadastroRecepcaoProdutoDetalhe = m_detalhe;
}

// Each global is reset only while it still points at this form or its detail form, so destroying
// one instance does not wipe the pointers of another.
TF_CadastroRecepcaoProduto::~TF_CadastroRecepcaoProduto() {
    if (F_CadastroRecepcaoProdutoDetalhe == m_detalhe) F_CadastroRecepcaoProdutoDetalhe = nullptr;
    if (F_CadastroRecepcaoProduto == this) F_CadastroRecepcaoProduto = nullptr;
}

// Takes the company from the current row of the list query, not from the combo's key, so it
// depends on the combo keeping the query on the chosen row. With the list closed or empty the
// result is 0, which then serves as the company code in the filter.
double TF_CadastroRecepcaoProduto::EmpresaEscolhida() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return 0;
    return Q_Empresa->FieldByName(QStringLiteral("codigo_empresa"))->AsFloat();
}

// Each showing starts afresh: the companies are read again, so changed permissions take effect,
// and the current company replaces the one chosen last time.
void TF_CadastroRecepcaoProduto::FormShow(QObject* sender) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Comes after the reopening, because the key has to be looked up in loaded rows.
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
    QVariant versao;
    LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), versao);
    VERSAO_CONTROLE_ESTOQUE = versao.isNull() ? 0 : static_cast<int>(std::lround(versao.toDouble()));
    // On the first showing the constructor's detail form is still there; after a FormClose it is
    // gone and has to be made again.
    if (!m_detalhe) {
        m_detalhe = new TF_CadastroRecepcaoProdutoDetalhe(this);
        F_CadastroRecepcaoProdutoDetalhe = m_detalhe;
    }
    // Last, so that the inherited steps find the company, the version and the detail form in
    // place.
    TF_EntryGrid5::FormShow(sender);
}

// The detail form is dropped whatever action the base has chosen, so a form that is merely hidden
// also gets a new one at its next showing.
void TF_CadastroRecepcaoProduto::FormClose(QObject* sender, TCloseAction& action) {
    TF_EntryGrid5::FormClose(sender, action);
    if (m_detalhe) {
        if (F_CadastroRecepcaoProdutoDetalhe == m_detalhe) F_CadastroRecepcaoProdutoDetalhe = nullptr;
        // Deletion waits for the event loop, in case a call from the detail form is still running.
        // The pointers are cleared at once, so nobody picks up the object in the meantime.
        m_detalhe->deleteLater();
        m_detalhe = nullptr;
    }
}

// Hooked to the opening itself, so the filters are read afresh whoever opens the table. A
// parameter added to ListaRecepcoes needs its value here.
void TF_CadastroRecepcaoProduto::MainTableBeforeOpen(TDataSet*) {
    MainTable->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaEscolhida());
    MainTable->ParamByName(QStringLiteral("abertos"))->SetAsInteger(cbAbertos->isChecked() ? 1 : 0);
    MainTable->ParamByName(QStringLiteral("encerrados"))->SetAsInteger(cbEncerrados->isChecked() ? 1 : 0);
    MainTable->ParamByName(QStringLiteral("periodo"))->SetAsInteger(cbPeriodo->isChecked() ? 1 : 0);
    MainTable->ParamByName(QStringLiteral("tipo_recepcao"))->SetAsString(rgTipoRecepcao->Value());
    // Without a period the dates keep their former values, which does no harm because the
    // statement then skips them.
    if (cbPeriodo->isChecked()) {
        MainTable->ParamByName(QStringLiteral("data_inicial"))->SetAsDate(cxDateEdit1->Date());
        MainTable->ParamByName(QStringLiteral("data_final"))->SetAsDate(cxDateEdit2->Date());
    }
}

// Closing first is what makes the filters count: parameters are read only at an opening. The
// buttons follow afterwards, because transfers may be viewed but not added or deleted here.
void TF_CadastroRecepcaoProduto::AtualizaGrid(QObject*) {
    MainTable->Close();
    MainTable->Open();
    const bool transferencia = rgTipoRecepcao->Value() == QLatin1String("E");
    // Menu entries are addressed by position: 0 goes with new, 1 with change and 2 with delete.
    // Inserting or moving an entry in PopupMenu1 shifts what is disabled or renamed below.
    const QList<TMenuItem*> itens = PopupMenu1->Items();
    if (transferencia) {
        B_Novo->setEnabled(false);
        B_Exclui->setEnabled(false);
        // Only the captions change, here and in the menu; the action behind them stays the same.
        B_Altera->setText(QStringLiteral("&Visualizar"));
        itens[0]->setEnabled(false);
        itens[2]->setEnabled(false);
        itens[1]->setText(QStringLiteral("Visualizar"));
    } else {
        // Restores the user's own rights instead of simply enabling, since a switch from transfers
        // back to tracked products must not grant an insert or delete that was withheld before.
        B_Novo->setEnabled(!NoInsert());
        B_Exclui->setEnabled(!NoDelete());
        B_Altera->setText(QStringLiteral("&Altera"));
        itens[0]->setEnabled(B_Novo->isEnabled());
        itens[2]->setEnabled(B_Exclui->isEnabled());
        itens[1]->setText(QStringLiteral("&Altera"));
    }
}

// Goes through the search button's handler, so a change of type does exactly what a search does,
// even if that handler is replaced.
void TF_CadastroRecepcaoProduto::rgTipoRecepcaoPropertiesChange(QObject* sender) {
    if (B_Localiza->OnClick) B_Localiza->OnClick(sender);
}

// Both dates are emptied on ticking as well as on unticking, so an old period never comes back
// unnoticed. The list is not reloaded here, unlike with the other two boxes: right after ticking
// the dates are still blank, and the user searches once they are filled.
void TF_CadastroRecepcaoProduto::cbPeriodoClick(QObject*) {
    const bool periodo = cbPeriodo->isChecked();
    cxDateEdit1->setEnabled(periodo);
    cxDateEdit2->setEnabled(periodo);
    cxDateEdit1->Clear();
    cxDateEdit2->Clear();
}

// Needs the detail form, which is null between FormClose and the next FormShow. The new row gets
// its defaults from MainTableAfterInsert.
void TF_CadastroRecepcaoProduto::B_NovoClick(QObject*) { m_detalhe->NovoRegistro(MainTable); }

void TF_CadastroRecepcaoProduto::B_AlteraClick(QObject* sender) {
    // The inherited step comes first, so an exception raised there keeps the detail form from
    // starting.
    TF_EntryGrid5::B_AlteraClick(sender);
    m_detalhe->AlteraRegistro(MainTable);
}

// Same order as for a change. A deletion on MainTable still has to pass MainTableBeforeDelete,
// which refuses closed receptions.
void TF_CadastroRecepcaoProduto::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid5::B_ExcluiClick(sender);
    m_detalhe->ExcluiRegistro(MainTable, true, mrNone);
}

void TF_CadastroRecepcaoProduto::B_PrintClick(QObject* sender) {
    // Set before the inherited handler runs, which would otherwise work with whatever grid Grid
    // held before.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(sender);
}

// Uses the button instead of calling the handler, so double-click and button can't drift apart.
void TF_CadastroRecepcaoProduto::DBGrid1DblClick(QObject*) { B_Altera->Click(); }

// Runs for each new row before the user sees it. The key is drawn from the sequence at once, so an
// abandoned entry leaves a gap in the numbers.
void TF_CadastroRecepcaoProduto::MainTableAfterInsert(TDataSet*) {
    MainTable->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsFloat(ProximoSequencial(QStringLiteral("korvo_ven.SQ_RECEPCAO_PRODUTO")));
    // The whole part of a date-time is the day, so the floor drops the hour: 45000.75 becomes
    // 45000. The day comes from the server, not from the computer's clock.
    MainTable->FieldByName(QStringLiteral("Data Recepção"))->SetAsDateTime(std::floor(DataHoraServidor()));
    // Fixed rather than taken from the radio group, because AtualizaGrid disables new entries
    // while transfers are shown.
    MainTable->FieldByName(QStringLiteral("Tipo Recepção"))->SetAsString(QStringLiteral("R"));
    MainTable->FieldByName(QStringLiteral("Forma Entrada"))->SetAsString(QStringLiteral("B"));
    MainTable->FieldByName(QStringLiteral("IMPRESSO"))->SetAsInteger(1);
    MainTable->FieldByName(QStringLiteral("Código Empresa"))->SetAsFloat(EmpresaEscolhida());
    // Stored by the insert next to the database time in HORA_INICIO, and not touched by later
    // updates.
    MainTable->FieldByName(QStringLiteral("USUARIO_INICIO"))->SetAsString(UsuarioBanco());
    QVariant tipo;
    LeConfiguracao(QStringLiteral("tipo_documento_recepcao"), tipo);
    // Without a configured type the field is left empty, and then neither of the two document
    // checks in MainTableBeforePost applies.
    MainTable->FieldByName(QStringLiteral("tipo_documento"))->SetAsString(tipo.isNull() ? QString() : tipo.toString());
}

// First refreshes the display texts, then checks the row; the first failed check shows its message
// and cancels the post, so the sequence decides which message the user gets. Cheap checks on the
// row itself come before those that query the database.
void TF_CadastroRecepcaoProduto::MainTableBeforePost(TDataSet*) {
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QString::fromUtf8(nome)); };
    // The descriptions are not written to the table; they are set so that the grid shows the right
    // text without a new query.
    static const QHash<QChar, QString> tipos = {
        {QLatin1Char('D'), QStringLiteral("Devolução")},       {QLatin1Char('E'), QStringLiteral("Entrada Produto")},
        {QLatin1Char('M'), QStringLiteral("Entrada Material")}, {QLatin1Char('R'), QStringLiteral("Entrada Rastreado")},
        {QLatin1Char('X'), QStringLiteral("Exportação")}};
    static const QHash<QChar, QString> formas = {
        {QLatin1Char('B'), QStringLiteral("Balança")}, {QLatin1Char('L'), QStringLiteral("Leitor")}, {QLatin1Char('M'), QStringLiteral("Manual")}};
    const QString tipo = campo("Tipo Recepção")->AsString();
    // Only the first letter is looked up, and the test for an empty text protects that access. An
    // unknown code leaves the description as it was.
    if (!tipo.isEmpty() && tipos.contains(tipo[0])) campo("Descrição Tipo Recepção")->SetAsString(tipos.value(tipo[0]));
    const QString forma = campo("Forma Entrada")->AsString();
    if (!forma.isEmpty() && formas.contains(forma[0])) campo("Descrição Forma Entrada")->SetAsString(formas.value(forma[0]));
    // Joined just as in the list query, so the text does not change on the next search: 2024 and
    // 15 give "2024-15", and two empty parts give "-".
    campo("Ordem Compra")->SetAsString(campo("Ano Ordem Compra")->AsString() + QStringLiteral("-") + campo("Número Ordem Compra")->AsString());

    TField* encerramento = campo("Data Encerramento");
    // Refuses only when the closing date was set before and is still set. Closing passes because
    // the old value is null, and reopening passes because the new one is.
    if (MainTable->State() == TDataSetState::dsEdit && !encerramento->OldValue().isNull() && !encerramento->IsNull())
        ErroEAborta(QStringLiteral("Não é permitido alterar uma recepção já encerrada!"));
    if (vazio(campo("Código Entidade"))) ErroEAborta(QStringLiteral("O campo entidade é obrigatório. Verifique!"));
    if (vazio(campo("ID_DESTINO_ABATE"))) ErroEAborta(QStringLiteral("O campo procedência é obrigatório. Verifique!"));
    if (campo("Data Recepção")->IsNull()) ErroEAborta(QStringLiteral("O campo Data Recepção é obrigatório. Verifique!"));

    TF_CadastroRecepcaoProdutoDetalhe* detalhe = m_detalhe;
    // Exports skip all the document checks; for the other types they depend on the document type,
    // and a type other than N and R passes unchecked.
    if (tipo != QLatin1String("X")) {
        const QString documento = campo("TIPO_DOCUMENTO")->AsString();
        // The flow "NU" frees the user from giving a document. Without a detail form the flow is
        // unknown and the number stays required.
        const bool semFluxo = detalhe && detalhe->vFluxoEntrada == QLatin1String("NU");
        if (documento == QLatin1String("N") && !semFluxo) {
            if (vazio(campo("Número Nota Entrada"))) ErroEAborta(QStringLiteral("É necessário informar o número do documento! "));
            // Only under the flow "NE" must the note already be registered; otherwise a number is
            // enough.
            if (detalhe && detalhe->vFluxoEntrada == QLatin1String("NE")) {
                const QString serie = campo("Série")->AsString();
                // The series goes into the condition as a quoted literal, so its quotes are
                // doubled: A'1 becomes A''1. The replacement works on a copy, because replace
                // changes the string it is called on.
                const QVariant nota = BuscaValor(QStringLiteral("KORVO_MAT.NOTA_ENTRADA"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                                 QStringLiteral("NOTA_ENTRADA"),
                                                 QStringLiteral("SERIE = '") + QString(serie).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''),
                                                 campo("Número Nota Entrada")->AsString());
                if (nota.isNull())
                    ErroEAborta(QStringLiteral("O documento(Nota) informado não existe! ") + QLatin1Char('\r') +
                                QStringLiteral("É obrigatório informar o documento!"));
            }
        } else if (documento == QLatin1String("R") && !semFluxo) {
            TField* romaneio = campo("NUMERO_ROMANEIO");
            if (vazio(romaneio)) ErroEAborta(QStringLiteral("É necessário informar o número do documento! "));
            // The existence test belongs to the detail form; without one, a filled number is
            // accepted as it is.
            if (detalhe && !detalhe->ExisteRomaneio(romaneio->AsFloat())) {
                // Shown as a warning and not as an error, which is why ErroEAborta isn't used and
                // Abort has to follow here.
                ApplicationMessageBox(QStringLiteral("O documento(Romaneio ") + romaneio->AsString() + QStringLiteral(") informado não existe! ") +
                                          QLatin1Char('\r') + QStringLiteral("É obrigatório informar o documento!"),
                                      QStringLiteral(".:: Advertência ::."), MB_ICONWARNING);
                Abort();
            }
        }
    }
    // Applies when the detail form marks the purchase order as required and the list isn't showing
    // transfers (index 1). It stops the post only if year and number are both empty.
    if (detalhe && detalhe->vObrigatorioOC == 1 && rgTipoRecepcao->ItemIndex() != 1 && vazio(campo("Ano Ordem Compra")) &&
        vazio(campo("Número Ordem Compra")))
        ErroEAborta(QStringLiteral("A ordem de compra é campo obrigatório. Verifique!"));

    TField* entidade = campo("Código Entidade");
    // An empty code has already been stopped above, so the two branches separate ordinary codes
    // from 0. An ordinary code must exist and be active; the lookup has to come first, since
    // EntidadeAtiva takes the id it returns.
    if (!vazio(entidade) && entidade->AsFloat() != 0) {
        const QVariant id = BuscaValor(QStringLiteral("KORVO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"),
                                       QString(), entidade->AsString());
        if (id.isNull())
            ErroEAborta(QStringLiteral("Atenção! Entidade não cadastrada no Sistema. Verificar o Cadastro de Entidades! "));
        if (EntidadeAtiva(id.toDouble()) == 0)
            ErroEAborta(QStringLiteral("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    } else if (!vazio(entidade) &&
               BuscaValor(QStringLiteral("KORVO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"), QString(),
                          entidade->AsString()).isNull()) {
        // Code 0 skips the active check, but the reception is stored by the entity's id: a
        // code without an entity would store none, and the list would never show it again.
        ErroEAborta(QStringLiteral("Atenção! Entidade não cadastrada no Sistema. Verificar o Cadastro de Entidades! "));
    }
    TField* transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
    // The carrier is optional: empty and 0 both mean none. Otherwise the lookup fetches the
    // carrier's entity, because whether it is active is asked of the entity, not of the carrier's
    // own number.
    if (!vazio(transportadora) && transportadora->AsFloat() != 0) {
        const QVariant id = BuscaValor(QStringLiteral("KORVO_VEN.Transportadora"), QStringLiteral("id_entidade"),
                                       QStringLiteral("Sequencial_Transportadora"), QString(), transportadora->AsString());
        if (id.isNull())
            ErroEAborta(QStringLiteral("Atenção! Transportadora não cadastrada no Sistema. Verificar o Cadastro de Transportadoras! "));
        if (EntidadeAtiva(id.toDouble()) == 0)
            ErroEAborta(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    }
}

void TF_CadastroRecepcaoProduto::MainTableBeforeDelete(TDataSet*) {
    // Looks at the stored date and not the edited one, so clearing the field without saving does
    // not open the way to a deletion.
    if (!MainTable->FieldByName(QStringLiteral("Data Encerramento"))->OldValue().isNull())
        ErroEAborta(QStringLiteral("Não é permitido excluir uma recepção já encerrada!"));
}

// The values are asked of the grid for the row being painted; MainTable's fields would give those
// of the current record for every row.
void TF_CadastroRecepcaoProduto::DBGrid1DrawColumnCell(TColumn*, bool selected, bool focused, QStyleOptionViewItem& option) {
    const std::optional<QColor> cor = CorLinhaRecepcao(selected, focused, DBGrid1->DrawingFieldValue(QStringLiteral("Data Encerramento")),
                                                       DBGrid1->DrawingFieldValue(QStringLiteral("IMPRESSO")));
    if (!cor) return;
    // Both roles are set because selected cells are drawn with HighlightedText and the others with
    // Text; with one alone, the status colour would vanish or the white of the focused row would
    // not show.
    option.palette.setColor(QPalette::Text, *cor);
    option.palette.setColor(QPalette::HighlightedText, *cor);
}

} // namespace korvo
