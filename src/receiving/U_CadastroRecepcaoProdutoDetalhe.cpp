/*
 * Builds and drives the dialog that edits one reception: a header of data-bound fields over the
 * list's own query and a grid of items over Q_Itens. Leaving a header field runs its exit handler,
 * which looks the code up and may refuse it; several search buttons write the picked code and call
 * that same handler. Item changes first pass PreparaAlteracaoItens, which saves a new header so
 * that the item has a stored reception to belong to. A posted or deleted item is then written to
 * the database at once. FormShow must run for each reception, because it binds the items and the
 * import log to its id.
 */
#include "receiving/U_CadastroRecepcaoProdutoDetalhe.h"

#include "common/U_KORVO.h"
#include "forms/C_PesquisaGlobal5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExceptionHandler.h"
#include "receiving/U_CadastroRecepcaoProduto.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace korvo {

// The destructor sets this back to null, but only while it still points at the form being
// destroyed.
TF_CadastroRecepcaoProdutoDetalhe* F_CadastroRecepcaoProdutoDetalhe = nullptr;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Shows the error and then unwinds the caller through Abort, so the statements after a call do not
// run. The handlers rely on this: a check that calls it needs no return of its own.
[[noreturn]] void ErroEAborta(const QString& mensagem) {
    MessageDlg(mensagem, TMsgDlgType::mtError, mbOK);
    Abort();
}

// Shows a warning and returns, unlike ErroEAborta. The exit checks of romaneio, export order and
// sales order use it, so an unknown document is reported but its number stays in the field.
void Advertencia(const QString& texto) { ApplicationMessageBox(texto, kAdvertencia, MB_ICONWARNING); }

// A number written into a statement (codes of companies are whole numbers).
QString Numero(double v) { return QString::number(v, 'f', std::floor(v) == v ? 0 : 6); }

// Gives the field's text as a search key, with "0" for an empty or blank field. The lookup then
// always gets a key to compare: an empty code searches for code 0, while "15" is passed on
// unchanged.
QString TextoOuZero(const TField* f) {
    const QString t = f->AsString();
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
}

// Null and text made only of spaces both count as empty; the number 0 does not, because its text
// is "0".
bool vazio(const TField* f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

QLabel* rotulo(QWidget* parent, const QString& texto) { return new QLabel(texto, parent); }

TSpeedButton* botaoPesquisa(QWidget* parent, const QString& name) {
    auto* b = new TSpeedButton(parent, name, QStringLiteral("..."));
    b->setFixedSize(24, 22);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Puts the widgets side by side in a new row widget. They are created with Panel1 as parent, so
// each one is moved under the row before it enters the layout; the closing stretch keeps them to
// the left at their own width.
QWidget* linha(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets) {
        x->setParent(w);
        l->addWidget(x);
    }
    l->addStretch();
    return w;
}

QStringList ItensDaRecepcao() {
    return {QStringLiteral("select i.*,"), QStringLiteral("(case i.origem when 'M' then 'Manual'"), QStringLiteral("when 'I' then 'Importação' end"),
            QStringLiteral(") desc_origem,"), QStringLiteral("r.descricao descricao_raca"),
            QStringLiteral("from korvo_pcp.recepcao_item_rastreado i,"), QStringLiteral("korvo_pec.raca r"),
            QStringLiteral("where i.id_raca = r.id_raca(+)"), QStringLiteral("and id_recepcao_produto = :id_recepcao_produto")};
}

} // namespace

// The order of the steps counts. The list must already have its DS_MainTable, because
// montaCabecalho binds the header to it. Both build methods must run before the layout and
// FirstTabField, which use Panel1, GroupBox1 and the date edit that they create.
TF_CadastroRecepcaoProdutoDetalhe::TF_CadastroRecepcaoProdutoDetalhe(TF_CadastroRecepcaoProduto* lista)
    : TF_DetailGrid5(lista), m_lista(lista) {
    setObjectName(QStringLiteral("F_CadastroRecepcaoProdutoDetalhe"));
    SetCaption(QStringLiteral("Detalhes Produtos Rastreados de Terceiros"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1000, 680);

    Template_Separator3 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator3"));
    BTN_Layout = Panel_ToolBar->AddButton(QStringLiteral("BTN_Layout"), QStringLiteral("Layout"),
                                          QStringLiteral("Visualizar Layout de Importação dos Itens Rastreados"));
    BTN_Importar = Panel_ToolBar->AddButton(QStringLiteral("BTN_Importar"), QStringLiteral("Importar"),
                                            QStringLiteral("Importar Planilha Excel de Itens Rastreados"));
    BTN_Inconsistencias = Panel_ToolBar->AddButton(QStringLiteral("BTN_Inconsistencias"), QStringLiteral("Inconsistências"), QString());
    // Stays off until Q_InconsistenciasAfterOpen finds at least one log row for the reception
    // shown.
    BTN_Inconsistencias->setEnabled(false);
    BTN_Layout->OnClick = [this](QObject* s) { BTN_LayoutClick(s); };
    BTN_Importar->OnClick = [this](QObject*) { ImportarPlanilha(); };
    BTN_Inconsistencias->OnClick = [this](QObject* s) { BTN_InconsistenciasClick(s); };

    montaCabecalho();
    montaItens();

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Panel1);
    layout->addWidget(GroupBox1, 1);

    DLG_ImportaExcel = new QFileDialog(this);
    DLG_ImportaExcel->setObjectName(QStringLiteral("DLG_ImportaExcel"));
    // Only a single file that already exists can be chosen, since the dialog picks a sheet to
    // read.
    DLG_ImportaExcel->setFileMode(QFileDialog::ExistingFile);
    DLG_ImportaExcel->setNameFilters({QStringLiteral("Arquivos do Excel 97-2003 (*.xls)"), QStringLiteral("Arquivos do Excel (*.xlsx *.xlsm)")});
    Q_ImportaItens = new TQuery(this);
    Q_ImportaItens->setObjectName(QStringLiteral("Q_ImportaItens"));
    Q_Inconsistencias = new TQuery(this);
    Q_Inconsistencias->setObjectName(QStringLiteral("Q_Inconsistencias"));
    // The import log of one reception. A row with no item sequence is sorted by its own log id,
    // through the nvl, so it mixes in with the others by number: sequences 3 and 9 and a row
    // without sequence but with id 5 come out as 3, 5, 9.
    Q_Inconsistencias->SQL().SetLines({QStringLiteral("select  t.id_recepcao_produto_log_erro"), QStringLiteral(",       t.id_recepcao_produto"),
                                       QStringLiteral(",       t.sequencia"), QStringLiteral(",       t.motivo"),
                                       QStringLiteral("   from korvo_ven.recepcao_produto_log_erro t"),
                                       QStringLiteral("  where t.id_recepcao_produto = :id_recepcao_produto"),
                                       QStringLiteral("  order by nvl(t.sequencia, t.id_recepcao_produto_log_erro)")});
    // The id is bound in BeforeOpen, so whoever wants a fresh log only has to close and open the
    // query.
    Q_Inconsistencias->BeforeOpen = [this](TDataSet* ds) { Q_InconsistenciasBeforeOpen(ds); };
    Q_Inconsistencias->AfterOpen = [this](TDataSet* ds) { Q_InconsistenciasAfterOpen(ds); };
    DS_Inconsistencia = new TDataSource(this, QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencias);

    FirstTabField = RororiDBDateTimeEdit1;
}

TF_CadastroRecepcaoProdutoDetalhe::~TF_CadastroRecepcaoProdutoDetalhe() {
    // Clears the global only if it points at this form. If another instance has been stored there
    // meanwhile, that pointer must survive the end of this one.
    if (F_CadastroRecepcaoProdutoDetalhe == this) F_CadastroRecepcaoProdutoDetalhe = nullptr;
}

// Creates the header controls, places them and connects their events. The fields belong to the
// list's query and not to a copy, so what is typed here changes the list's current row. The events
// are connected last, when the edits and buttons that they join exist.
void TF_CadastroRecepcaoProdutoDetalhe::montaCabecalho() {
    TDataSource* ds = m_lista->DS_MainTable;
    Panel1 = new QWidget(ClientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(2, 2, 2, 2);
    // Makes one edit bound to the list's data source. A width of 0 or less leaves the size to the
    // layout.
    auto edit = [&](const QString& name, const QString& field, int width) {
        auto* e = new TDBEdit(Panel1, name);
        e->SetDataSource(ds);
        e->SetDataField(field);
        if (width > 0) e->setFixedWidth(width);
        return e;
    };
    auto texto = [&](const QString& name, const QString& field) {
        auto* t = new TDBText(Panel1, name);
        t->SetDataSource(ds);
        t->SetDataField(field);
        t->setMinimumWidth(260);
        return t;
    };

    DBText6 = texto(QStringLiteral("DBText6"), QStringLiteral("ID_RECEPCAO_PRODUTO"));
    DBText6->setMinimumWidth(80);
    QFont negrito = DBText6->font();
    negrito.setBold(true);
    DBText6->setFont(negrito);
    DBText6->setStyleSheet(QStringLiteral("color: navy;"));
    RororiDBDateTimeEdit1 = new TDBDateEdit(Panel1, QStringLiteral("RororiDBDateTimeEdit1"));
    RororiDBDateTimeEdit1->SetDataSource(ds);
    RororiDBDateTimeEdit1->SetDataField(QStringLiteral("Data Recepção"));
    RororiDBDateTimeEdit1->setFixedWidth(100);

    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("Código Entidade"), 80);
    B_Entidade = botaoPesquisa(Panel1, QStringLiteral("B_Entidade"));
    DBText1 = texto(QStringLiteral("DBText1"), QStringLiteral("Nome Entidade"));
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("Ano Ordem Compra"), 50);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("Número Ordem Compra"), 80);
    B_OrdemCompra = botaoPesquisa(Panel1, QStringLiteral("B_OrdemCompra"));

    pnlTipoDocumento = new QWidget(Panel1);
    pnlTipoDocumento->setObjectName(QStringLiteral("pnlTipoDocumento"));
    rgTipoDocumento = new TcxDBRadioGroup(pnlTipoDocumento, QStringLiteral("rgTipoDocumento"));
    rgTipoDocumento->SetColumns(3);
    // The order of these entries is part of the logic: rgTipoDocumentoClick tests positions 0, 2
    // and 3 and turns positions 0 to 2 into R, N and P. Moving an entry means changing that
    // handler too. The letters are also what FormShow and AjustaTipoDocumento compare to choose
    // the panel.
    rgTipoDocumento->SetItems({{QStringLiteral("Romaneio"), QStringLiteral("R")},
                               {QStringLiteral("Nota"), QStringLiteral("N")},
                               {QStringLiteral("Pedido"), QStringLiteral("P")},
                               {QStringLiteral("Ordem Venda"), QStringLiteral("O")}});
    rgTipoDocumento->SetDataSource(ds);
    rgTipoDocumento->SetDataField(QStringLiteral("TIPO_DOCUMENTO"));
    rgTipoDocumento->setFocusPolicy(Qt::NoFocus);
    (new QHBoxLayout(pnlTipoDocumento))->addWidget(rgTipoDocumento);
    pnlTipoDocumento->layout()->setContentsMargins(0, 0, 0, 0);

    // The four document panels share one place.
    auto* documento = new QWidget(Panel1);
    auto* dl = new QHBoxLayout(documento);
    dl->setContentsMargins(0, 0, 0, 0);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("Número Nota Entrada"), 90);
    btnNota = botaoPesquisa(Panel1, QStringLiteral("btnNota"));
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("Série"), 40);
    pnlNota = linha(documento, {DBEdit3, btnNota, rotulo(Panel1, QStringLiteral("Série")), DBEdit4});
    pnlNota->setObjectName(QStringLiteral("pnlNota"));
    // Hidden by an explicit call, so showing pnlNota does not bring it back. The F3 rule of
    // DBEdit3 tests this same state, which means that the key does nothing there while the button
    // stays hidden.
    btnNota->hide();
    dbRomaneio = edit(QStringLiteral("dbRomaneio"), QStringLiteral("NUMERO_ROMANEIO"), 90);
    btnRomaneio = botaoPesquisa(Panel1, QStringLiteral("btnRomaneio"));
    pnlRomaneio = linha(documento, {dbRomaneio, btnRomaneio});
    pnlRomaneio->setObjectName(QStringLiteral("pnlRomaneio"));
    dbPedExportacao = edit(QStringLiteral("dbPedExportacao"), QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO"), 90);
    btnPedExportacao = botaoPesquisa(Panel1, QStringLiteral("btnPedExportacao"));
    pnlPedExportacao = linha(documento, {dbPedExportacao, btnPedExportacao});
    pnlPedExportacao->setObjectName(QStringLiteral("pnlPedExportacao"));
    dbOvExportacao = edit(QStringLiteral("dbOvExportacao"), QStringLiteral("ID_ORDEM_VENDA"), 90);
    btnOvExportacao = botaoPesquisa(Panel1, QStringLiteral("btnOvExportacao"));
    pnlOvExportacao = linha(documento, {dbOvExportacao, btnOvExportacao});
    pnlOvExportacao->setObjectName(QStringLiteral("pnlOvExportacao"));
    // The four panels start hidden in one layout. FormShow and AjustaTipoDocumento show the one
    // whose letter equals the document type; with an empty type none is visible.
    for (QWidget* p : {pnlNota, pnlRomaneio, pnlPedExportacao, pnlOvExportacao}) {
        dl->addWidget(p);
        p->hide();
    }

    rgFormaEntrada = new TcxDBRadioGroup(Panel1, QStringLiteral("rgFormaEntrada"));
    rgFormaEntrada->SetColumns(4);
    rgFormaEntrada->SetItems({{QStringLiteral("Leitor"), QStringLiteral("L")},
                              {QStringLiteral("Balança"), QStringLiteral("B")},
                              {QStringLiteral("Manual"), QStringLiteral("M")},
                              {QStringLiteral("Peso Padrão"), QStringLiteral("P")}});
    rgFormaEntrada->SetDataSource(ds);
    rgFormaEntrada->SetDataField(QStringLiteral("Forma Entrada"));
    rgFormaEntrada->setFocusPolicy(Qt::NoFocus);

    dbAlmoxarifado = edit(QStringLiteral("dbAlmoxarifado"), QStringLiteral("Código Almoxarifado"), 80);
    B_Almoxarifado = botaoPesquisa(Panel1, QStringLiteral("B_Almoxarifado"));
    DBText3 = texto(QStringLiteral("DBText3"), QStringLiteral("Descrição Almoxarifado"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("ID_DESTINO_ABATE"), 80);
    SpeedButton2 = botaoPesquisa(Panel1, QStringLiteral("SpeedButton2"));
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral("DESCRICAO_DESTINO_ABATE"));
    dbDestino = edit(QStringLiteral("dbDestino"), QStringLiteral("CODIGO_DESTINO"), 80);
    b_Destino = botaoPesquisa(Panel1, QStringLiteral("b_Destino"));
    DBText4 = texto(QStringLiteral("DBText4"), QStringLiteral("DESCRICAO_DESTINO_RECEPCAO"));
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 80);
    SpeedButton1 = botaoPesquisa(Panel1, QStringLiteral("SpeedButton1"));
    DBText7 = texto(QStringLiteral("DBText7"), QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("PLACA_VEICULO"), 90);
    // Turns the plate into capitals while it is typed. setText moves the cursor to the end, so its
    // position is put back: typing "b" between "A" and "C" leaves the cursor after the new "B".
    // There is no loop, because Qt emits textEdited for the user's input and not for setText.
    connect(DBEdit10, &QLineEdit::textEdited, DBEdit10, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = DBEdit10->cursorPosition();
        DBEdit10->setText(t.toUpper());
        DBEdit10->setCursorPosition(pos);
    });
    DBMemo1 = new TDBMemo(Panel1, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setFixedHeight(48);

    pnlTipoRecepcao = new QWidget(Panel1);
    pnlTipoRecepcao->setObjectName(QStringLiteral("pnlTipoRecepcao"));
    // Shows the type of the reception but does not let it be chosen here: HabilitaEdicao makes
    // this group read-only whenever the form is shown.
    rgTipoRecepcao = new TcxDBRadioGroup(pnlTipoRecepcao, QStringLiteral("rgTipoRecepcao"));
    rgTipoRecepcao->SetColumns(2);
    rgTipoRecepcao->SetItems({{QStringLiteral("Entrada Produto Rastreado"), QStringLiteral("R")},
                              {QStringLiteral("Transferência Produto"), QStringLiteral("E")}});
    rgTipoRecepcao->SetDataSource(ds);
    rgTipoRecepcao->SetDataField(QStringLiteral("Tipo Recepção"));
    (new QHBoxLayout(pnlTipoRecepcao))->addWidget(rgTipoRecepcao);
    pnlTipoRecepcao->layout()->setContentsMargins(0, 0, 0, 0);
    pnlPortaImpressora = new QWidget(Panel1);
    pnlPortaImpressora->setObjectName(QStringLiteral("pnlPortaImpressora"));

    // Counts the grid rows. The label is placed with r and its field with r++, so both share a row
    // and the next pair moves one down. A new pair must keep this form, or the rows after it
    // overlap.
    int r = 0;
    g->addWidget(rotulo(Panel1, QStringLiteral("Recepção")), r, 0);
    g->addWidget(linha(Panel1, {DBText6, pnlTipoRecepcao}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Data Recepção")), r, 0);
    g->addWidget(linha(Panel1, {RororiDBDateTimeEdit1}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Entidade")), r, 0);
    g->addWidget(linha(Panel1, {DBEdit1, B_Entidade, DBText1}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Ordem Compra")), r, 0);
    g->addWidget(linha(Panel1, {DBEdit6, DBEdit8, B_OrdemCompra}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Tipo Documento")), r, 0);
    g->addWidget(pnlTipoDocumento, r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Documento")), r, 0);
    g->addWidget(documento, r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Forma Entrada")), r, 0);
    g->addWidget(rgFormaEntrada, r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Almoxarifado")), r, 0);
    g->addWidget(linha(Panel1, {dbAlmoxarifado, B_Almoxarifado, DBText3}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Procedência")), r, 0);
    g->addWidget(linha(Panel1, {DBEdit2, SpeedButton2, DBText2}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Destino")), r, 0);
    g->addWidget(linha(Panel1, {dbDestino, b_Destino, DBText4}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Transportadora")), r, 0);
    g->addWidget(linha(Panel1, {DBEdit5, SpeedButton1, DBText7}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Placa Veículo")), r, 0);
    g->addWidget(linha(Panel1, {DBEdit10, pnlPortaImpressora}), r++, 1);
    g->addWidget(rotulo(Panel1, QStringLiteral("Observações")), r, 0);
    g->addWidget(DBMemo1, r++, 1);

    // Tab order: the header's edits in the order of the form, the reception type last.
    QWidget* ordem[] = {RororiDBDateTimeEdit1, DBEdit1, DBEdit6, DBEdit8, DBEdit3, DBEdit4, dbRomaneio, dbPedExportacao, dbOvExportacao,
                        dbAlmoxarifado, DBEdit2, dbDestino, DBEdit5, DBEdit10, DBMemo1};
    // Links each control to the one before it: date to entity, entity to order year, and so on
    // down to the remarks. Qt builds the chain from such pairs, so they must be set in this order,
    // and only once the widgets sit in the same window.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // Exit checks.
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    // An exit handler can end in Abort, which refuses the value. The search handlers call some of
    // these methods directly, so a check added to one of them also applies to a code picked from a
    // search.
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    dbAlmoxarifado->OnExit = [this](QObject* s) { dbAlmoxarifadoExit(s); };
    DBEdit5->OnExit = [this](QObject* s) { DBEdit5Exit(s); };
    dbDestino->OnExit = [this](QObject* s) { dbDestinoExit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    dbRomaneio->OnExit = [this](QObject* s) { dbRomaneioExit(s); };
    dbPedExportacao->OnExit = [this](QObject* s) { dbPedExportacaoExit(s); };
    dbOvExportacao->OnExit = [this](QObject* s) { dbOvExportacaoExit(s); };

    // Searches.
    B_Entidade->OnClick = [this](QObject* s) { B_EntidadeClick(s); };
    B_OrdemCompra->OnClick = [this](QObject* s) { B_OrdemCompraClick(s); };
    B_Almoxarifado->OnClick = [this](QObject* s) { B_AlmoxarifadoClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    b_Destino->OnClick = [this](QObject* s) { b_DestinoClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    btnRomaneio->OnClick = [this](QObject* s) { btnRoaneioClick(s); };
    btnPedExportacao->OnClick = [this](QObject* s) { btnPedExportacaoClick(s); };
    btnOvExportacao->OnClick = [this](QObject* s) { btnOvExportacaoClick(s); };
    btnNota->OnClick = [this](QObject* s) { btnNotaClick(s); };

    // F3 clicks the search button of the field (where the button may be used).
    struct F3 {
        TDBEdit* edit;
        TSpeedButton* botao;
        // Says when F3 may act: Sempre without a condition, Habilitado when the button is enabled,
        // Visivel when the button has not been hidden. The key must not open a search that the
        // mouse could not open.
        enum { Sempre, Habilitado, Visivel } quando;
    };
    const F3 teclas[] = {{DBEdit1, B_Entidade, F3::Sempre},         {DBEdit6, B_OrdemCompra, F3::Habilitado},
                         {DBEdit8, B_OrdemCompra, F3::Habilitado},  {DBEdit3, btnNota, F3::Visivel},
                         {dbAlmoxarifado, B_Almoxarifado, F3::Habilitado}, {DBEdit2, SpeedButton2, F3::Habilitado},
                         {dbDestino, b_Destino, F3::Habilitado},    {DBEdit5, SpeedButton1, F3::Sempre},
                         {dbRomaneio, btnRomaneio, F3::Habilitado}, {dbPedExportacao, btnPedExportacao, F3::Habilitado},
                         {dbOvExportacao, btnOvExportacao, F3::Habilitado}};
    for (const F3& t : teclas) {
        // The entry is captured by value because the table is local to this method, while the
        // handler lives as long as the edit. A reference would dangle as soon as montaCabecalho
        // returns.
        t.edit->OnKeyDown = [t](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            const bool pode = t.quando == F3::Sempre || (t.quando == F3::Habilitado && t.botao->isEnabled()) ||
                              (t.quando == F3::Visivel && !t.botao->isHidden());
            if (pode) t.botao->Click();
        };
    }

    // A click writes the type into the field and then adjusts the panels. A change only adjusts
    // them, which also covers a value that changes without a click.
    rgTipoDocumento->OnClick = [this](QObject* s) { rgTipoDocumentoClick(s); };
    rgTipoDocumento->OnChange = [this](QObject*) { AjustaTipoDocumento(); };
}

// Builds the item grid with its queries, write statements and lookup lists. PopupMenu2 and its
// entries must exist before this runs, since they are attached to the grid and forwarded to the
// buttons here.
void TF_CadastroRecepcaoProdutoDetalhe::montaItens() {
    GroupBox1 = new QGroupBox(QStringLiteral("Itens Rastreados"), ClientArea);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gl = new QHBoxLayout(GroupBox1);

    Q_Itens = new TQuery(this);
    Q_Itens->setObjectName(QStringLiteral("Q_Itens"));
    Q_Itens->SQL().SetLines(ItensDaRecepcao());
    // Posted rows wait in a cache until gravaItens applies them through UPD_Itens. Without that
    // call an item would show in the grid and not be in the table.
    Q_Itens->CachedUpdates = true;
    UPD_Itens = new TUpdateSQL(this);
    UPD_Itens->setObjectName(QStringLiteral("UPD_Itens"));
    // A new item column that must be stored has to be named here, in the values list and in the
    // update below. Selecting it through i.* only makes it readable.
    UPD_Itens->InsertSQL().SetLines(
        {QStringLiteral("insert into korvo_pcp.recepcao_item_rastreado"),
         QStringLiteral("  (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, SIF, DATA_ABATE, SEQUENCIA_ABATE, ID_ESPECIE, SEXO, ID_IDADE,"),
         QStringLiteral("   RESULTADO_CLASSIFICACAO, MATURACAO_SANITARIA, SEQUENCIAL_PRODUTO, DIA, BANDA, ID_RACA, MOTIVO_DESCLASSIFICACAO,"),
         QStringLiteral("   VALOR_PH, ORIGEM)"), QStringLiteral("values"),
         QStringLiteral("  (:ID_RECEPCAO_ITEM_RASTREADO, :ID_RECEPCAO_PRODUTO, :SIF, :DATA_ABATE, :SEQUENCIA_ABATE, :ID_ESPECIE, :SEXO, :ID_IDADE,"),
         QStringLiteral("   :RESULTADO_CLASSIFICACAO, :MATURACAO_SANITARIA, :SEQUENCIAL_PRODUTO, :DIA, :BANDA, :ID_RACA, :MOTIVO_DESCLASSIFICACAO,"),
         QStringLiteral("   :VALOR_PH, :ORIGEM)")});
    // The row is found by the OLD_ key, the value that it had when read. ORIGEM and
    // ID_RECEPCAO_PRODUTO are left out, so changing an item keeps its stored origin and its
    // reception: an imported item edited by hand still reads as imported.
    UPD_Itens->ModifySQL().SetLines(
        {QStringLiteral("update korvo_pcp.recepcao_item_rastreado"),
         QStringLiteral("   set SIF = :SIF, DATA_ABATE = :DATA_ABATE, SEQUENCIA_ABATE = :SEQUENCIA_ABATE, ID_ESPECIE = :ID_ESPECIE,"),
         QStringLiteral("       SEXO = :SEXO, ID_IDADE = :ID_IDADE, RESULTADO_CLASSIFICACAO = :RESULTADO_CLASSIFICACAO,"),
         QStringLiteral("       MATURACAO_SANITARIA = :MATURACAO_SANITARIA, SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, DIA = :DIA,"),
         QStringLiteral("       BANDA = :BANDA, ID_RACA = :ID_RACA, MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO, VALOR_PH = :VALOR_PH"),
         QStringLiteral(" where ID_RECEPCAO_ITEM_RASTREADO = :OLD_ID_RECEPCAO_ITEM_RASTREADO")});
    UPD_Itens->DeleteSQL().SetLines({QStringLiteral("delete from korvo_pcp.recepcao_item_rastreado"),
                                     QStringLiteral(" where ID_RECEPCAO_ITEM_RASTREADO = :OLD_ID_RECEPCAO_ITEM_RASTREADO")});
    Q_Itens->UpdateObject = UPD_Itens;
    DS_Itens = new TDataSource(this, QStringLiteral("DS_Itens"));
    DS_Itens->SetDataSet(Q_Itens);
    // The Before handlers guard the change and may stop it; the After handlers fill defaults or
    // write to the database. BeforeOpen binds the reception's id, so each opening reads the
    // reception that is current at that moment.
    Q_Itens->BeforeOpen = [this](TDataSet* ds) { Q_ItensBeforeOpen(ds); };
    Q_Itens->BeforeInsert = [this](TDataSet* ds) { Q_ItensBeforeInsert(ds); };
    Q_Itens->AfterInsert = [this](TDataSet* ds) { Q_ItensAfterInsert(ds); };
    Q_Itens->BeforeEdit = [this](TDataSet* ds) { Q_ItensBeforeEdit(ds); };
    Q_Itens->BeforePost = [this](TDataSet* ds) { Q_ItensBeforePost(ds); };
    Q_Itens->AfterPost = [this](TDataSet* ds) { Q_ItensAfterPost(ds); };
    Q_Itens->BeforeDelete = [this](TDataSet* ds) { Q_ItensBeforeDelete(ds); };
    Q_Itens->AfterDelete = [this](TDataSet* ds) { Q_ItensAfterDelete(ds); };

    // Creates a lookup query owned by the form. It is not opened here; FormShow opens the five
    // lists each time.
    auto lista = [this](const QString& name, const QStringList& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(name);
        q->SQL().SetLines(sql);
        return q;
    };
    // Only products with classification type CCO can be picked. The text joins the code and the
    // first 100 characters of the description, as in "120-NAME", while the item stores
    // sequencial_produto.
    Q_Produto = lista(QStringLiteral("Q_Produto"), {QStringLiteral("Select sequencial_produto,"),
                                                    QStringLiteral("codigo_produto||'-'||substr(descricao,1, 100)  descricao"),
                                                    QStringLiteral("from korvo_ven.Produto"), QStringLiteral("where tipo_classificacao = 'CCO'")});
    Q_especie = lista(QStringLiteral("Q_especie"), {QStringLiteral("Select * from korvo_pec.especie_gado")});
    Q_Idade = lista(QStringLiteral("Q_Idade"), {QStringLiteral("Select * from korvo_pec.idade")});
    Q_Raca = lista(QStringLiteral("Q_Raca"), {QStringLiteral("select r.id_raca "), QStringLiteral(",r.id_raca || '-'|| r.descricao  descricao"),
                                              QStringLiteral("from korvo_pec.raca r")});
    // A reason whose ativo is null counts as active through nvl(m.ativo, 1); only one with another
    // value, such as 0, drops out of the list.
    Q_MotivoDesclassificacao = lista(QStringLiteral("Q_MotivoDesclassificacao"),
                                     {QStringLiteral("select m.sigla ,"), QStringLiteral("m.sigla ||'-'|| m.descricao descricao"),
                                      QStringLiteral("from korvo_pec.motivo_desclassificacao m"), QStringLiteral("where nvl(m.ativo, 1) = 1")});

    cxGrid1DBTableView1 = new TcxGridDBTableView(GroupBox1, QStringLiteral("cxGrid1DBTableView1"));
    TcxGridDBTableView* v = cxGrid1DBTableView1;
    // The key column is part of the view but stays hidden, as the user has no use for the number.
    v->AddColumn(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"), QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"))->Visible = false;
    v->AddColumn(QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("Sequencia"), 70);
    v->AddColumn(QStringLiteral("BANDA"), QStringLiteral("Banda"), 50);
    // Adds a column that stores a key and shows a text. The field campo holds the value of chave,
    // and the grid finds that key in q and displays texto: for the breed the item keeps id_raca
    // and the cell shows "id-description".
    auto listaColuna = [v](const QString& campo, const QString& titulo, int largura, TQuery* q, const QString& chave, const QString& texto) {
        TcxGridDBColumn* c = v->AddColumn(campo, titulo, largura);
        c->ListDataSet = q;
        c->ListKeyField = chave;
        c->ListFieldName = texto;
        return c;
    };
    listaColuna(QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("Produto"), 200, Q_Produto, QStringLiteral("sequencial_produto"),
                QStringLiteral("descricao"));
    v->AddColumn(QStringLiteral("SIF"), QStringLiteral("SIF"), 55);
    v->AddColumn(QStringLiteral("DATA_ABATE"), QStringLiteral("Data Abate"), 85);
    listaColuna(QStringLiteral("ID_ESPECIE"), QStringLiteral("Espécie"), 90, Q_especie, QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    listaColuna(QStringLiteral("ID_IDADE"), QStringLiteral("Idade"), 110, Q_Idade, QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO"));
    v->AddColumn(QStringLiteral("VALOR_PH"), QStringLiteral("PH"), 45);
    listaColuna(QStringLiteral("ID_RACA"), QStringLiteral("Raça"), 120, Q_Raca, QStringLiteral("id_raca"), QStringLiteral("descricao"));
    TcxGridDBColumn* sexo = v->AddColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 45);
    // These two letters are what Q_ItensBeforePost accepts, and that comparison is case-sensitive.
    // UpperCase lets a typed "f" arrive as "F".
    sexo->PickList = {QStringLiteral("M"), QStringLiteral("F")};
    sexo->UpperCase = true;
    v->AddColumn(QStringLiteral("DIA"), QStringLiteral("DIA"), 60);
    v->AddColumn(QStringLiteral("MATURACAO_SANITARIA"), QStringLiteral("Maturação"), 70);
    listaColuna(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QStringLiteral("Desclassificação Manual"), 150, Q_MotivoDesclassificacao,
                QStringLiteral("sigla"), QStringLiteral("descricao"));
    // Computed by the select from ORIGEM, so there is no column to write it to; hence read-only.
    v->AddColumn(QStringLiteral("desc_origem"), QStringLiteral("Origem"), 80)->ReadOnly = true;
    for (int i = 0; i < v->ColumnCount(); ++i) v->Column(i)->HeaderAlignment = Qt::AlignCenter;
    // The footer counts the items. With the format "Itens #,0", 1250 items show with a thousands
    // separator.
    v->FooterSummaryItems.push_back({QStringLiteral("SEQUENCIA_ABATE"), TcxFooterSummaryItem::skCount, QStringLiteral("Itens #,0")});
    v->SetFooterVisible(true);
    v->SetDataSource(DS_Itens);
    // The sequence shows bold on light yellow.
    v->OnDrawColumnCell = [](TGridColumn* c, bool, bool, QStyleOptionViewItem& o) {
        if (c->FieldName != QLatin1String("SEQUENCIA_ABATE")) return;
        o.font.setBold(true);
        o.backgroundBrush = QColor(255, 255, 128);
    };
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so it is mapped from the viewport. Mapping it
    // from the grid itself would shift the menu by the height of the header.
    connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& p) { PopupMenu2->popup(v->viewport()->mapToGlobal(p)); });
    // Adding the actions to the grid makes their shortcuts work while it has the focus, not only
    // while the menu is open.
    v->addActions(PopupMenu2->actions());

    Panel2 = new QWidget(GroupBox1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pl = new QVBoxLayout(Panel2);
    B_Adiciona = new TSpeedButton(Panel2, QStringLiteral("B_Adiciona"), QStringLiteral("+"), QStringLiteral("Inclui Itens Pedido"));
    B_Exclui = new TSpeedButton(Panel2, QStringLiteral("B_Exclui"), QStringLiteral("-"), QStringLiteral("Exclui Itens Pedido"));
    pl->addWidget(B_Adiciona);
    pl->addWidget(B_Exclui);
    pl->addStretch();
    gl->addWidget(v, 1);
    gl->addWidget(Panel2);
    B_Adiciona->OnClick = [this](QObject* s) { B_AdicionaClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    // The menu entries press the buttons instead of repeating their code, so both ways run the
    // same steps.
    Adiciona1->OnClick = [this](QObject*) { B_Adiciona->Click(); };
    Exclui1->OnClick = [this](QObject*) { B_Exclui->Click(); };
    // Items are changed directly in the grid cells, so the menu's change entry has no use here.
    Modifica1->setVisible(false);
}

// ---------------------------------------------------------------- showing and enabling

bool TF_CadastroRecepcaoProdutoDetalhe::editando() const {
    // True only while the header row is being changed or inserted; a form without a MainTable
    // counts as not editing. Handlers that write fields ask this first, because a dataset that is
    // merely being browsed does not accept values.
    return MainTable && (MainTable->State() == TDataSetState::dsEdit || MainTable->State() == TDataSetState::dsInsert);
}

double TF_CadastroRecepcaoProdutoDetalhe::IdRecepcao() const {
    // Before the form has a MainTable of its own, the list's query supplies the id. A closed query
    // gives 0, so the item and log queries can still be bound.
    TQuery* m = MainTable ? MainTable : m_lista->MainTable;
    return m->Active() ? m->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsFloat() : 0;
}

// Prepares the form for the current reception. The base class goes first; then the items, lists
// and log are read again and the controls enabled. The form object is reused, so whatever depends
// on the reception must be refreshed here and not in the constructor.
void TF_CadastroRecepcaoProdutoDetalhe::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    // Closing first is needed: BeforeOpen, which binds the new id, runs on opening, so a query
    // left open would keep the items of the reception shown before.
    Q_Itens->Close();
    Q_Itens->Open();
    // The lists are read again on every showing, so a product or breed registered meanwhile can be
    // chosen.
    for (TQuery* q : {Q_Produto, Q_especie, Q_Idade, Q_Raca, Q_MotivoDesclassificacao}) {
        q->Close();
        q->Open();
    }
    cxGrid1DBTableView1->viewport()->update();
    // The panel of the reception's document (nothing is cleared on showing).
    const QString tipo = rgTipoDocumento->Value();
    pnlNota->setVisible(tipo == QLatin1String("N"));
    pnlRomaneio->setVisible(tipo == QLatin1String("R"));
    pnlPedExportacao->setVisible(tipo == QLatin1String("P"));
    pnlOvExportacao->setVisible(tipo == QLatin1String("O"));
    HabilitaEdicao();
    Q_Inconsistencias->Close();
    Q_Inconsistencias->Open();
}

void TF_CadastroRecepcaoProdutoDetalhe::FormClose(QObject* sender, TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    // caNone means that the close was refused. The focus is then left where it is, and is taken
    // away only when the form really closes.
    if (action != TCloseAction::caNone) SetActiveControl(nullptr);
}

// Sets what may be changed, from the reception type and the closing date. It covers the controls,
// the menu, the toolbar and the background colours, so a new way of editing must be added here to
// be blocked for a transfer.
void TF_CadastroRecepcaoProdutoDetalhe::HabilitaEdicao() {
    HabilitaControles(pnlTipoRecepcao, false);
    // Read-only in addition to disabled. The panel lies inside Panel1, which is switched on below
    // for an editable reception, and the type must stay fixed in that case as well.
    rgTipoRecepcao->SetReadOnly(true);
    // Only type E, a transfer, is locked. Type R and a reception with no type yet can both be
    // edited.
    const bool editavel = rgTipoRecepcao->Value() != QLatin1String("E");
    HabilitaControles(Panel1, editavel);
    HabilitaControles(GroupBox1, editavel);
    cxGrid1DBTableView1->SetReadOnly(!editavel);
    Novo1->setEnabled(editavel);
    Grava1->setEnabled(editavel);
    for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->setEnabled(editavel);
    // A locked field takes the colour of a button face and an editable one the normal input
    // background. Both come from the application's palette, so they follow its theme.
    const QColor cor = QApplication::palette().color(editavel ? QPalette::Base : QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, dbRomaneio, DBEdit4, dbAlmoxarifado, DBEdit2, dbDestino, DBEdit5, DBEdit10,
                                                       DBMemo1, DBEdit6, DBEdit8, DBEdit3}) {
        // Works on a copy of the widget's palette and replaces one colour, which leaves its other
        // colours as they were.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cor);
        w->setPalette(p);
    }
    DBMemo1->SetReadOnly(!editavel);
    B_Novo->setEnabled(editavel);
    B_Grava->setEnabled(editavel);
    // A transfer and a closed reception take no import: their items do not change.
    const bool encerrada = MainTable && MainTable->Active() &&
                           !MainTable->FieldByName(QStringLiteral("Data Encerramento"))->OldValue().isNull();
    // Both conditions must hold. The closing date is judged by its stored value, so a date entered
    // but not yet saved does not turn the import off.
    BTN_Importar->setEnabled(editavel && !encerrada);
}

// Shows the panel of the chosen document and empties the fields of the other three, so that a
// reception refers to one kind of document. Choosing R, for example, clears the note and its
// series, the export order and the sales order, and keeps NUMERO_ROMANEIO.
void TF_CadastroRecepcaoProdutoDetalhe::AjustaTipoDocumento() {
    const QString tipo = rgTipoDocumento->Value();
    pnlNota->setVisible(tipo == QLatin1String("N"));
    pnlRomaneio->setVisible(tipo == QLatin1String("R"));
    pnlPedExportacao->setVisible(tipo == QLatin1String("P"));
    pnlOvExportacao->setVisible(tipo == QLatin1String("O"));
    // Browsing a reception only switches the panels. An empty type clears nothing either, because
    // it does not tell which document to keep.
    if (!editando() || tipo.isEmpty()) return;
    QStringList limpar;
    if (tipo == QLatin1String("N")) limpar = {QStringLiteral("NUMERO_ROMANEIO"), QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO"), QStringLiteral("ID_ORDEM_VENDA")};
    else if (tipo == QLatin1String("R"))
        limpar = {QStringLiteral("Número Nota Entrada"), QStringLiteral("Série"), QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO"), QStringLiteral("ID_ORDEM_VENDA")};
    else if (tipo == QLatin1String("P"))
        limpar = {QStringLiteral("Número Nota Entrada"), QStringLiteral("Série"), QStringLiteral("NUMERO_ROMANEIO"), QStringLiteral("ID_ORDEM_VENDA")};
    else if (tipo == QLatin1String("O"))
        limpar = {QStringLiteral("Número Nota Entrada"), QStringLiteral("Série"), QStringLiteral("NUMERO_ROMANEIO"), QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO")};
    for (const QString& c : limpar) {
        TField* f = MainTable->FieldByName(c);
        // A field that is already null is not touched.
        if (!f->IsNull()) f->Clear();
    }
}

void TF_CadastroRecepcaoProdutoDetalhe::rgTipoDocumentoClick(QObject*) {
    // A click on the group starts the change by itself; the field can be written only in edit or
    // insert state.
    if (!editando()) MainTable->Edit();
    TField* tipo = MainTable->FieldByName(QStringLiteral("TIPO_DOCUMENTO"));
    // Under version 2 the positions for Romaneio, Pedido and Ordem Venda are refused, which leaves
    // Nota. The message is followed by putting the field's value and the matching radio position
    // back.
    if (m_lista->VERSAO_CONTROLE_ESTOQUE == 2) {
        const QString anterior = tipo->AsString();
        const int item = rgTipoDocumento->ItemIndex();
        if (item == 0 || item == 2 || item == 3) {
            MessageDlg(QStringLiteral("Operação não permitida para a Versão 2 de Controle de Estoque!"), TMsgDlgType::mtError, mbOK);
            tipo->SetAsString(anterior);
            rgTipoDocumento->SetItemIndex(rgTipoDocumento->IndexOfValue(anterior));
            rgTipoDocumento->setFocus(Qt::OtherFocusReason);
        }
    }
    static const char* const valores[] = {"R", "N", "P"};
    // Read again, because a refusal above may have moved the radio back. Position -1, no choice,
    // writes nothing.
    const int item = rgTipoDocumento->ItemIndex();
    if (item >= 0 && item <= 2) tipo->SetAsString(QString::fromLatin1(valores[item]));
    AjustaTipoDocumento();
}

// A romaneio exists if its number is found among the local ones or among the items received for
// checking. The search in btnRoaneioClick reads the same two tables, so a number picked there
// passes this test.
bool TF_CadastroRecepcaoProdutoDetalhe::ExisteRomaneio(double numero) {
    auto q = std::make_unique<TQuery>();
    q->SQL().SetLines({QStringLiteral("SELECT /*PRG #315*/ r.sequencial_romaneio,"), QStringLiteral("'ROMANEIO' tipo"),
                       QStringLiteral("FROM korvo_ven.romaneio r"), QStringLiteral("WHERE r.sequencial_romaneio = :seq_romaneio"),
                       QStringLiteral("UNION ALL SELECT DISTINCT"), QStringLiteral("ci.sequencial_romaneio,"), QStringLiteral("'CONSITENCIA' tipo"),
                       QStringLiteral("FROM korvo_ven.consistencia_item_recepcao ci"), QStringLiteral("WHERE ci.sequencial_romaneio = :seq_romaneio")});
    // Both halves of the union use the same parameter name, so the number is given once.
    q->ParamByName(QStringLiteral("seq_romaneio"))->SetAsFloat(numero);
    q->Open();
    return !q->IsEmpty();
}

// ---------------------------------------------------------------- searches

QVariant TF_CadastroRecepcaoProdutoDetalhe::pesquisa(QWidget* foco, const QString& sql, int resultado) {
    // Common part of the search buttons: moves the focus if that is possible, opens the search and
    // returns one column of the chosen row, or null when nothing was chosen. resultado is that
    // column counted from 1: with Nome, Código and Tipo, the entity search passes 2 and gets the
    // code.
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("A pesquisa não está disponível."));
    const QVariant v = F_PesquisaGlobal5->Open(sql, resultado, 1, 1, pgWordSearch, QString());
    // The reception enters edit state only after something was picked, so a cancelled search
    // leaves it untouched. Callers can write the fields straight away, and the exit checks that
    // they call do not return early.
    if (!v.isNull() && !editando()) MainTable->Edit();
    return v;
}

// Offers entities of types 1 and 3. An entity related to both appears once for each type, with the
// same code in either row.
void TF_CadastroRecepcaoProdutoDetalhe::B_EntidadeClick(QObject* sender) {
    const QVariant v = pesquisa(DBEdit1,
                                QStringLiteral("SELECT ENTIDADE.NOME \"Nome\", ENTIDADE.CODIGO_ENTIDADE \"Código\", TIPO_ENTIDADE.DESCRICAO \"Tipo\"\n"
                                               "FROM KORVO_VEN.V_Entidade Entidade, KORVO_VEN.RELACIONAMENTO_ENTIDADE, KORVO_VEN.TIPO_ENTIDADE\n"
                                               "WHERE ENTIDADE.ID_ENTIDADE = RELACIONAMENTO_ENTIDADE.ID_ENTIDADE\n"
                                               "AND RELACIONAMENTO_ENTIDADE.ID_TIPO_ENTIDADE = TIPO_ENTIDADE.ID_TIPO_ENTIDADE\n"
                                               "AND TIPO_ENTIDADE.CODIGO_TIPO_ENTIDADE IN (1, 3)"),
                                2);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("Código Entidade"))->SetAsFloat(v.toDouble());
    // Fills the name and refuses an inactive entity, just as after typing the code.
    DBEdit1Exit(sender);
}

void TF_CadastroRecepcaoProdutoDetalhe::B_OrdemCompraClick(QObject*) {
    if (DBEdit8->isVisible() && DBEdit8->isEnabled()) DBEdit8->setFocus(Qt::OtherFocusReason);
    // The search finds the supplier through the helper table, key 0. The rows of an earlier search
    // must go first, or their suppliers would still match and widen the list.
    LimpaClausulaIn(0);
    TField* entidade = MainTable->FieldByName(QStringLiteral("Código Entidade"));
    InsereClausulaIn(0, entidade->IsNull() ? QVariant() : QVariant(entidade->AsFloat()));
    // An order is identified by year and number together, but a search returns one value. So the
    // fifth column carries the row's address as text, and the query below turns it back into the
    // two numbers.
    const QVariant v = pesquisa(nullptr,
                                QStringLiteral("SELECT NUMERO_ORDEM \"Ordem Compra\", ANO_ORDEM_COMPRA \"Ano\", NUMERO_ORDEM_COMPRA \"Número\", "
                                               "DATA_EMISSAO \"Data Emissão\", ROWIDTOCHAR(ROWID) \"ROWID\"\n"
                                               "FROM KORVO_MAT.ORDEM_COMPRA\n"
                                               "WHERE APROVADO = 'S'\n"
                                               "AND DATA_BAIXA IS NULL\n"
                                               "AND CODIGO_FORNECEDOR IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)"),
                                5);
    if (v.isNull() || v.toString().isEmpty()) return;
    auto q = std::make_unique<TQuery>();
    q->SQL().SetLines({QStringLiteral("SELECT /*PRG #315*/ ano_ordem_compra ano, numero_ordem_compra numero"),
                       QStringLiteral("FROM korvo_mat.ordem_compra"), QStringLiteral("WHERE rowid = CHARTOROWID(:ROWID)")});
    q->ParamByName(QStringLiteral("ROWID"))->SetAsString(v.toString());
    q->Open();
    // Nothing is written if the order is gone by the time it is read; the reception keeps its
    // previous year and number.
    if (q->IsEmpty()) return;
    MainTable->FieldByName(QStringLiteral("Ano Ordem Compra"))->SetValue(q->FieldByName(QStringLiteral("ano"))->Value());
    MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->SetValue(q->FieldByName(QStringLiteral("numero"))->Value());
}

// Lists the warehouses of the company chosen in the list. Numero writes a whole code without
// decimals, so company 12 gives "CODIGO_EMPRESA = 12". dbAlmoxarifadoExit uses the same condition,
// so what is offered here is also accepted there.
void TF_CadastroRecepcaoProdutoDetalhe::B_AlmoxarifadoClick(QObject* sender) {
    const QVariant v = pesquisa(dbAlmoxarifado,
                                QStringLiteral("SELECT NOME \"Nome\", CODIGO_ALMOXARIFADO \"Código\" FROM KORVO_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = ") +
                                    Numero(m_lista->EmpresaEscolhida()),
                                2);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("Código Almoxarifado"))->SetAsFloat(v.toDouble());
    dbAlmoxarifadoExit(sender);
}

void TF_CadastroRecepcaoProdutoDetalhe::SpeedButton1Click(QObject* sender) {
    const QVariant v = pesquisa(DBEdit5,
                                QStringLiteral("SELECT T.Razao_Social \"Razão Social\", T.Sequencial_Transportadora \"Código\"\n"
                                               "FROM KORVO_VEN.Transportadora T, korvo_ven.v_entidade e where T.id_entidade = e.id_entidade"),
                                2);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetValue(v);
    // Fills the company name and checks that the entity behind the carrier is active.
    DBEdit5Exit(sender);
}

void TF_CadastroRecepcaoProdutoDetalhe::b_DestinoClick(QObject* sender) {
    // Either only destinations tied to a chamber or only those without one are offered, depending
    // on permite_enderecar_camara. dbDestinoExit applies the same rule, and the two must be
    // changed together, or a listed destination would be refused on exit.
    const QString camara = permite_enderecar_camara == 1 ? QStringLiteral("where id_camara is not null and ativo = 1")
                                                         : QStringLiteral("where id_camara is null and ativo = 1");
    const QVariant v = pesquisa(dbDestino,
                                QStringLiteral("SELECT descricao \"Descrição\", codigo_destino \"Código\"\n"
                                               "FROM KORVO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT ") + camara,
                                2);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("CODIGO_DESTINO"))->SetValue(v);
    dbDestinoExit(sender);
}

// Offers origins of type P that are active, with a null ativo counting as active. This is the
// condition that DBEdit2Exit checks. The code is the first column here, hence result 1.
void TF_CadastroRecepcaoProdutoDetalhe::SpeedButton2Click(QObject* sender) {
    const QVariant v = pesquisa(nullptr,
                                QStringLiteral("SELECT d.id_destino_abate \"Código\", d.descricao \"Destino\"\n"
                                               "from korvo_pec.destino_abate d\n"
                                               "where tipo_destino = 'P'\n"
                                               "and nvl(ativo,1) = 1"),
                                1);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->SetAsFloat(v.toDouble());
    DBEdit2Exit(sender);
}

// Lists local and transferred romaneios together, newest first. DISTINCT is needed because the
// checking table holds one row per item and would repeat a number for each of them.
void TF_CadastroRecepcaoProdutoDetalhe::btnRoaneioClick(QObject*) {
    const QVariant v = pesquisa(dbRomaneio,
                                QStringLiteral("SELECT /*PRG #315*/ DISTINCT * FROM (\n"
                                               "SELECT c.sequencial_romaneio \"N° Romaneio\", c.data_producao \"Data\", 'Transferência' \"Tipo\"\n"
                                               "FROM korvo_ven.consistencia_item_recepcao c\n"
                                               "UNION ALL\n"
                                               "SELECT r.sequencial_romaneio \"N° Romaneio\", r.Data_Saida \"Data\", 'Local' \"Tipo\"\n"
                                               "FROM korvo_ven.romaneio r)\n"
                                               "ORDER BY \"Data\" DESC, \"N° Romaneio\" DESC"),
                                1);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("NUMERO_ROMANEIO"))->SetAsFloat(v.toDouble());
}

void TF_CadastroRecepcaoProdutoDetalhe::btnPedExportacaoClick(QObject*) {
    const QVariant v = pesquisa(nullptr,
                                QStringLiteral("SELECT p.numero_pedido \"N° Pedido\", p.data_emissao \"Data Emissão\", p.codigo_empresa \"Empresa\",\n"
                                               "       c.codigo_cliente \"Cód. Cliente\", c.razao_social \"Razão Social Cliente\",\n"
                                               "       r.codigo_representante \"Cód. Agente\", r.razao_social \"Razão Social Agente\"\n"
                                               "FROM korvo_ven.pedido p, korvo_fin.cliente c, korvo_fin.representante r\n"
                                               "WHERE p.codigo_cliente       = c.codigo_cliente(+)\n"
                                               "AND p.codigo_representante = r.codigo_representante(+)\n"
                                               "AND p.mercado              = 'E'\n"
                                               "ORDER BY p.data_emissao desc, p.sequencial_pedido DESC"),
                                1);
    if (v.isNull()) return;
    // The user picks an order number, but the reception stores the order's internal sequence. The
    // number is resolved within the company chosen in the list; if that company has no such order,
    // the field is left as it was.
    auto q = std::make_unique<TQuery>();
    q->SQL().SetText(QStringLiteral("SELECT p.sequencial_pedido   FROM korvo_ven.pedido p  WHERE p.codigo_empresa = :codigo_empresa   AND  "
                                    "p.numero_pedido  = :numero_pedido "));
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(m_lista->EmpresaEscolhida());
    q->ParamByName(QStringLiteral("numero_pedido"))->SetAsString(v.toString());
    q->Open();
    if (q->IsEmpty()) return;
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO"))->SetValue(q->FieldByName(QStringLiteral("sequencial_pedido"))->Value());
}

// Offers sales orders that have a destination, because the join to destino_abate is an inner one.
// The id picked is the value stored, so no second query is needed.
void TF_CadastroRecepcaoProdutoDetalhe::btnOvExportacaoClick(QObject*) {
    const QVariant v = pesquisa(nullptr,
                                QStringLiteral("SELECT ov.id_ordem_venda \"Código OV\", ov.numero_referencia_frigorifico \"Nº Ref. Frigorifico\",\n"
                                               "       ov.numero_referencia_cliente \"Nº Ref. Cliente\", ov.descricao \"Descrição OV\",\n"
                                               "       d.sigla \"Sigla Destino\", d.descricao \"Descrição Destino\"\n"
                                               "FROM korvo_ven.ordem_venda ov, korvo_pec.destino_abate d\n"
                                               "WHERE ov.id_destino_abate = d.id_destino_abate"),
                                1);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->SetAsFloat(v.toDouble());
}

namespace {
// The notes that update stock whose supplier or client is the reception's entity.
QString NotasDaEntidade(const QString& entidade, bool porNumero) {
    // Shared by the note search and the exit check, so both accept the same notes. entidade is
    // placed in the text as it is: btnNotaClick passes a number, DBEdit3Exit the parameter name
    // ":codigo_entidade". With porNumero the caller must also bind :nota_entrada. The inner select
    // gives the entity's supplier code, or its client code when it is no supplier, and compares it
    // with the note's code chosen in the same way.
    return QStringLiteral("FROM korvo_mat.nota_entrada n, korvo_mat.categoria_nota_entrada c\n"
                          "WHERE n.sequencial_categoria_entrada = c.sequencial_categoria_entrada\n"
                          "AND c.atualiza_estoque_entrada = 'S'\n") +
           (porNumero ? QStringLiteral("AND n.nota_entrada = :nota_entrada\n") : QString()) +
           QStringLiteral("AND NVL(n.codigo_fornecedor, n.codigo_cliente) IN\n"
                          "    (SELECT NVL(f.codigo_fornecedor, c.codigo_cliente)\n"
                          "       FROM korvo_fin.cliente c, korvo_mat.fornecedor f, korvo_ven.entidade e\n"
                          "      WHERE e.id_entidade = c.id_entidade (+)\n"
                          "        AND e.id_entidade = f.id_entidade (+)\n"
                          "        AND e.codigo_entidade = ") +
           entidade + QStringLiteral(")");
}
} // namespace

void TF_CadastroRecepcaoProdutoDetalhe::btnNotaClick(QObject* sender) {
    if (DBEdit3->isVisible() && DBEdit3->isEnabled()) DBEdit3->setFocus(Qt::OtherFocusReason);
    const double entidade = MainTable->FieldByName(QStringLiteral("Código Entidade"))->AsFloat();
    const QVariant v = pesquisa(nullptr,
                                QStringLiteral("SELECT n.nota_entrada \"Nota\", n.serie \"Série\", n.data_entrada \"Data Entrada\", n.valor_total \"Valor\"\n") +
                                    NotasDaEntidade(Numero(entidade), false),
                                1);
    if (v.isNull()) return;
    MainTable->FieldByName(QStringLiteral("Número Nota Entrada"))->SetAsFloat(v.toDouble());
    // Runs the same check as a typed number, which also fills in the series.
    DBEdit3Exit(sender);
}

// ---------------------------------------------------------------- exit checks
//
// The checks that refuse run while the reception is being inserted or changed: a form that
// only shows a reception (a transfer) changes nothing and keeps no focus captive.

void TF_CadastroRecepcaoProdutoDetalhe::DBEdit1Exit(QObject*) {
    // Fills the entity's name from its code and refuses an inactive entity. The name is written
    // first, so it is already up to date when the error appears.
    if (!editando()) return;
    TField* nome = MainTable->FieldByName(QStringLiteral("Nome Entidade"));
    const QString codigo = TextoOuZero(MainTable->FieldByName(QStringLiteral("Código Entidade")));
    nome->SetValue(BuscaValor(QStringLiteral("KORVO_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo));
    // An unknown or empty code ends here without a message, with the name left empty. Only an
    // entity that was found can be tested for being active.
    if (vazio(nome)) return;
    const QVariant id = BuscaValor(QStringLiteral("KORVO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo);
    if (EntidadeAtiva(id.toDouble()) == 0)
        ErroEAborta(QStringLiteral("Atenção! Essa Entidade encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

// Works like DBEdit1Exit for the carrier. A carrier has no active state of its own here: its
// id_entidade is looked up and that entity is tested, so deactivating the entity also blocks the
// carrier.
void TF_CadastroRecepcaoProdutoDetalhe::DBEdit5Exit(QObject*) {
    if (!editando()) return;
    TField* nome = MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    const QString codigo = TextoOuZero(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")));
    nome->SetValue(BuscaValor(QStringLiteral("KORVO_VEN.Transportadora"), QStringLiteral("Razao_Social"), QStringLiteral("Sequencial_Transportadora"),
                              QString(), codigo));
    if (vazio(nome)) return;
    const QVariant id = BuscaValor(QStringLiteral("KORVO_VEN.Transportadora"), QStringLiteral("id_entidade"), QStringLiteral("Sequencial_Transportadora"),
                                   QString(), codigo);
    if (EntidadeAtiva(id.toDouble()) == 0)
        ErroEAborta(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_CadastroRecepcaoProdutoDetalhe::dbAlmoxarifadoExit(QObject*) {
    if (!editando()) return;
    TField* codigo = MainTable->FieldByName(QStringLiteral("Código Almoxarifado"));
    TField* descricao = MainTable->FieldByName(QStringLiteral("Descrição Almoxarifado"));
    // Decided by the text in the box: an empty box clears the description and lets the user go on
    // without a warehouse.
    if (dbAlmoxarifado->text().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("korvo_mat.v_almoxarifado"), QStringLiteral("Nome"), QStringLiteral("Codigo_Almoxarifado"),
                                     QStringLiteral("CODIGO_EMPRESA = ") + Numero(m_lista->EmpresaEscolhida()), codigo->AsString());
    // No row means an unknown code, or one that the view does not list for this company. Code and
    // description are both cleared before the Abort, so no rejected code stays beside an old
    // description.
    if (nome.isNull()) {
        MessageDlg(QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "), TMsgDlgType::mtError, mbOK);
        codigo->Clear();
        descricao->Clear();
        Abort();
    }
    descricao->SetValue(nome);
}

void TF_CadastroRecepcaoProdutoDetalhe::DBEdit2Exit(QObject*) {
    if (!editando()) return;
    TField* id = MainTable->FieldByName(QStringLiteral("ID_DESTINO_ABATE"));
    TField* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_DESTINO_ABATE"));
    // An empty code is searched as 0, so unlike the warehouse it does not pass by itself: if no
    // active origin of type P has id 0, leaving the field empty brings the same warning as an
    // unknown code.
    const QVariant d = BuscaValor(QStringLiteral("KORVO_PEC.DESTINO_ABATE"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_DESTINO_ABATE"),
                                  QStringLiteral("TIPO_DESTINO = 'P' and nvl(ativo,1) = 1 "), TextoOuZero(id));
    if (d.isNull()) {
        MessageDlg(QStringLiteral("Procedência não Cadastrada no Sistema ou Inativa!"), TMsgDlgType::mtWarning, mbOK);
        id->Clear();
        descricao->Clear();
        Abort();
    }
    descricao->SetValue(d);
}

// Keeps three fields in step: the code that the user types, its description and the internal id of
// the destination. They are filled or cleared together, since an id left from an earlier code
// would point to another destination.
void TF_CadastroRecepcaoProdutoDetalhe::dbDestinoExit(QObject*) {
    if (!editando()) return;
    TField* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_DESTINO"));
    TField* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_DESTINO_RECEPCAO"));
    TField* id = MainTable->FieldByName(QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"));
    if (!codigo->IsNull() && codigo->AsFloat() != 0) {
        auto q = std::make_unique<TQuery>();
        q->SQL().SetText(QStringLiteral("SELECT ID_DESTINO_RECEPCAO_PRODUTO, CODIGO_DESTINO, DESCRICAO   FROM KORVO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT  "
                                        "WHERE CODIGO_DESTINO = :CODIGO_DESTINO     AND ATIVO = 1 "));
        q->SQL().Add(permite_enderecar_camara == 1 ? QStringLiteral(" AND ID_CAMARA IS NOT NULL") : QStringLiteral(" AND ID_CAMARA IS NULL"));
        q->ParamByName(QStringLiteral("CODIGO_DESTINO"))->SetAsFloat(codigo->AsFloat());
        q->Open();
        // No active destination with this code fits the chamber rule. The fields are emptied and
        // the focus is put back before Abort ends the handler.
        if (q->IsEmpty()) {
            MessageDlg(QStringLiteral("Destino Inválido !"), TMsgDlgType::mtError, mbOK);
            descricao->Clear();
            codigo->Clear();
            id->Clear();
            dbDestino->setFocus(Qt::OtherFocusReason);
            Abort();
        }
        descricao->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        codigo->SetAsString(q->FieldByName(QStringLiteral("CODIGO_DESTINO"))->AsString());
        id->SetAsString(q->FieldByName(QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"))->AsString());
        return;
    }
    descricao->Clear();
    id->Clear();
    // Reached with a null or zero code. A box that is really empty may be left, but text such as
    // "0" is refused, because it looks like an answer and names no destination.
    if (!dbDestino->text().isEmpty()) {
        MessageDlg(QStringLiteral("Obrigatório informar um destino para recepcionar Matéria-Prima!"), TMsgDlgType::mtWarning, mbOK);
        dbDestino->setFocus(Qt::OtherFocusReason);
        Abort();
    }
}

void TF_CadastroRecepcaoProdutoDetalhe::DBEdit3Exit(QObject*) {
    TField* nota = MainTable->FieldByName(QStringLiteral("Número Nota Entrada"));
    // Without a number there is nothing to look up. Unless the entry flow is NU, a message says
    // that the document is required, but the user may still leave the field.
    if (vazio(nota)) {
        if (vFluxoEntrada != QLatin1String("NU"))
            ApplicationMessageBox(QStringLiteral("Fluxo de Entrada diferente de \"Nenhum\".") + QLatin1Char('\r') +
                                      QStringLiteral(" Obrigatório informar o documento."),
                                  kAdvertencia, MB_ICONERROR);
        return;
    }
    auto q = std::make_unique<TQuery>();
    // Here the number and the entity are bound as parameters. A note counts only if it belongs to
    // this reception's entity and its category updates stock, so the same number from another
    // supplier is not found.
    q->SQL().SetText(QStringLiteral("SELECT /*PRG #315*/ n.serie\n") + NotasDaEntidade(QStringLiteral(":codigo_entidade"), true));
    q->ParamByName(QStringLiteral("nota_entrada"))->SetAsFloat(nota->AsFloat());
    q->ParamByName(QStringLiteral("codigo_entidade"))->SetAsFloat(MainTable->FieldByName(QStringLiteral("Código Entidade"))->AsFloat());
    q->Open();
    if (!q->IsEmpty()) {
        // The series comes from the first row found and is written only while the reception is
        // being edited; merely viewing it changes nothing.
        if (editando()) MainTable->FieldByName(QStringLiteral("Série"))->SetAsString(q->FieldByName(QStringLiteral("serie"))->AsString());
    } else if (vFluxoEntrada == QLatin1String("NE") && editando()) {
        ApplicationMessageBox(QStringLiteral("Nota de Entrada não encontrada!") + QLatin1Char('\r') + QStringLiteral("É obrigatório informar o número da nota."),
                              kAdvertencia, MB_ICONERROR);
        // Only flow NE insists on an existing note. Under another flow an unknown number passes
        // here without a message and the series stays as it was.
        DBEdit3->setFocus(Qt::OtherFocusReason);
        Abort();
    }
}

void TF_CadastroRecepcaoProdutoDetalhe::dbRomaneioExit(QObject*) {
    TField* romaneio = MainTable->FieldByName(QStringLiteral("NUMERO_ROMANEIO"));
    if (vazio(romaneio)) return;
    if (!ExisteRomaneio(romaneio->AsFloat()))
        Advertencia(QStringLiteral("O documento(Romaneio ") + romaneio->AsString() + QStringLiteral(") informado não existe!"));
}

void TF_CadastroRecepcaoProdutoDetalhe::dbPedExportacaoExit(QObject*) {
    TField* pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_EXPORTACAO"));
    if (vazio(pedido)) return;
    // The field holds the order's internal sequence, so the search is by that. An order of another
    // market counts as not found, because the condition asks for MERCADO 'E'.
    if (BuscaValor(QStringLiteral("KORVO_VEN.PEDIDO"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("MERCADO = 'E'"),
                   pedido->AsString()).isNull())
        Advertencia(QStringLiteral("Pedido Exportação não encontrado!"));
}

void TF_CadastroRecepcaoProdutoDetalhe::dbOvExportacaoExit(QObject*) {
    TField* ov = MainTable->FieldByName(QStringLiteral("ID_ORDEM_VENDA"));
    if (vazio(ov)) return;
    // Looks for the id and returns the same column, so the result only tells whether the order
    // exists.
    if (BuscaValor(QStringLiteral("KORVO_VEN.ORDEM_VENDA"), QStringLiteral("ID_ORDEM_VENDA"), QStringLiteral("ID_ORDEM_VENDA"), QString(), ov->AsString())
            .isNull())
        Advertencia(QStringLiteral("Ordem Venda de Exportação não encontrada!"));
}

// ---------------------------------------------------------------- items

void TF_CadastroRecepcaoProdutoDetalhe::PreparaAlteracaoItens() {
    // Gate for item changes, called before an insert, edit, delete and post. It refuses transfers
    // and closed receptions, and saves a header that is not stored yet. For a stored reception it
    // only checks and returns, so repeated calls cost little.
    if (!MainTable || !MainTable->Active()) Abort();
    if (MainTable->FieldByName(QStringLiteral("Tipo Recepção"))->AsString() == QLatin1String("E"))
        ErroEAborta(QStringLiteral("Não é permitido alterar os itens de uma transferência!"));
    // The stored value decides: a closing date typed in this session but not saved does not lock
    // the items yet.
    if (!MainTable->FieldByName(QStringLiteral("Data Encerramento"))->OldValue().isNull())
        ErroEAborta(QStringLiteral("Não é permitido alterar uma recepção já encerrada!"));
    // Stored means neither being inserted nor posted with its insert still waiting in the cache.
    // Looking at the state alone would miss the second case, and the item would refer to a
    // reception that the database does not have.
    const bool guardada = MainTable->State() != TDataSetState::dsInsert && MainTable->UpdateStatus() != TUpdateStatus::usInserted;
    if (guardada || m_gravandoCabecalho) return;
    // An item belongs to a stored reception: the header is saved first, through its own
    // save rules, and stays open for editing.
    m_gravandoCabecalho = true;
    // Resets the flag when the method ends, also when the save raises. Otherwise one refused
    // header would leave the flag set, and later calls would skip the save.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_gravandoCabecalho};
    // The last field edited may still hold the focus, so its exit check has not run. It is run
    // now, so the header is not saved with an unchecked code or an old description.
    if (dynamic_cast<TDBControl*>(ActiveControl())) ExecutaOnExit();
    // If a save rule refuses the header, the exception leaves from here and stops the item change
    // as well.
    Grava();
    Altera();
    // The items query was opened before the header was stored, so its parameter is bound again to
    // the id of the saved reception.
    Q_Itens->ParamByName(QStringLiteral("id_recepcao_produto"))->SetAsFloat(IdRecepcao());
}

void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensBeforeOpen(TDataSet*) {
    Q_Itens->ParamByName(QStringLiteral("id_recepcao_produto"))->SetAsFloat(IdRecepcao());
}

void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensBeforeInsert(TDataSet*) { PreparaAlteracaoItens(); }
void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensBeforeEdit(TDataSet*) { PreparaAlteracaoItens(); }
void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensBeforeDelete(TDataSet*) { PreparaAlteracaoItens(); }

// Fills a new item: its key, its reception and, after a first post, the values of the item posted
// before, so that a series of similar items needs little typing.
void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensAfterInsert(TDataSet*) {
    auto campo = [this](const char* nome) { return Q_Itens->FieldByName(QString::fromLatin1(nome)); };
    campo("id_recepcao_item_rastreado")->SetAsFloat(ProximoSequencial(QStringLiteral("korvo_pcp.sq_recepcao_item_rastreado")));
    campo("id_recepcao_produto")->SetAsFloat(IdRecepcao());
    // The date of the last item or, without one, today's date from the server. The floor removes
    // the time: 45292.75 becomes 45292. The duplicate check compares the dates for equality, so a
    // time part would keep two equal items from matching.
    campo("DATA_ABATE")->SetAsDateTime(vDataAbate != 0 ? vDataAbate : std::floor(DataHoraServidor()));
    // A sequence other than 0 shows that an item was posted earlier, because Q_ItensBeforePost
    // does not let a sequence of 0 through. Until then only the key, date and origin are filled.
    if (vSequencia != 0) {
        campo("SEQUENCIA_ABATE")->SetAsInteger(vSequencia);
        // An empty band, SIF or PH is remembered as 0. The test keeps that 0 out of the new item,
        // so the field stays null.
        if (vBanda > 0) campo("BANDA")->SetAsInteger(vBanda);
        if (vSIF > 0) campo("SIF")->SetAsInteger(vSIF);
        campo("ID_ESPECIE")->SetAsFloat(vEspecie);
        campo("ID_IDADE")->SetAsFloat(vIdade);
        campo("MATURACAO_SANITARIA")->SetAsFloat(vMaturacao);
        campo("SEQUENCIAL_PRODUTO")->SetAsFloat(vProduto);
        campo("SEXO")->SetAsString(vSexo);
        campo("DIA")->SetAsString(vDIA);
        campo("ID_RACA")->SetAsString(vRaca);
        campo("MOTIVO_DESCLASSIFICACAO")->SetAsString(vMotivoDesclassificacao);
        if (vPH > 0) campo("VALOR_PH")->SetAsFloat(vPH);
    }
    // An item added in this grid is always manual. The description is set as well, because the
    // select computes it only when reading, and the cell would stay blank until the query is
    // opened again.
    campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    campo("DESC_ORIGEM")->SetAsString(QStringLiteral("Manual"));
}

void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensBeforePost(TDataSet*) {
    // Called again at post time, since the reception may have changed after the item's editing
    // began.
    PreparaAlteracaoItens();
    auto campo = [this](const char* nome) { return Q_Itens->FieldByName(QString::fromLatin1(nome)); };
    {
        // Counts other items of the reception with the same date, sequence, band, product and lot.
        // If item 880 has sequence 12, band 1, a second item with those values finds 1 and is
        // refused. Changing 880 itself finds 0, because its own id is excluded. The count reads
        // the table and not the grid, and sees earlier items because gravaItens writes each one at
        // once.
        auto q = std::make_unique<TQuery>();
        q->SQL().SetLines({QStringLiteral("SELECT /*PRG #315*/ COUNT(*) QTDE"), QStringLiteral("  FROM KORVO_PCP.RECEPCAO_ITEM_RASTREADO"),
                           QStringLiteral(" WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"),
                           QStringLiteral("   AND ID_RECEPCAO_ITEM_RASTREADO <> :ID_RECEPCAO_ITEM_RASTREADO"),
                           QStringLiteral("   AND DATA_ABATE = :DATA_ABATE"), QStringLiteral("   AND SEQUENCIA_ABATE = :SEQUENCIA_ABATE"),
                           QStringLiteral("   AND BANDA = :BANDA"), QStringLiteral("   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                           QStringLiteral("   AND NVL(LOTE, 'X') = :LOTE")});
        auto liga = [&](const char* param, const char* nomeCampo) {
            TField* f = campo(nomeCampo);
            TParam* p = q->ParamByName(QString::fromLatin1(param));
            // A null still needs a type for the parameter. In SQL a comparison with null does not
            // match, so an item without a product, for example, is not reported as a duplicate.
            if (f->IsNull()) {
                p->SetDataType(TFieldType::ftFloat);
                p->Clear();
            } else if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime) {
                p->SetAsDateTime(f->AsDateTime());
            } else {
                p->SetAsFloat(f->AsFloat());
            }
        };
        liga("ID_RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO");
        liga("ID_RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO");
        liga("DATA_ABATE", "DATA_ABATE");
        liga("SEQUENCIA_ABATE", "SEQUENCIA_ABATE");
        liga("BANDA", "BANDA");
        liga("SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO");
        const QString lote = campo("LOTE")->AsString();
        // Null equals nothing in SQL, so a missing lot is replaced by X on both sides, and two
        // items without a lot can match.
        q->ParamByName(QStringLiteral("LOTE"))->SetAsString(lote.isEmpty() ? QStringLiteral("X") : lote);
        q->Open();
        if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0)
            throw Exception(QStringLiteral("Atenção! Item já cadastrado. Por favor verifique."));
    }
    // A missing band becomes 0 and falls under the same refusal as 3 or -1.
    const int banda = campo("BANDA")->IsNull() ? 0 : campo("BANDA")->AsInteger();
    if (banda != 1 && banda != 2) ErroEAborta(QStringLiteral("Valor inválido para campo Banda. Informar valor 1 ou 2."));
    const QString sexo = campo("SEXO")->AsString();
    if (sexo != QLatin1String("M") && sexo != QLatin1String("F")) ErroEAborta(QStringLiteral("Valor inválido para campo Sexo. Informar valor M ou F."));
    // Emptiness is tested first so that a missing sequence gets its own message; 0 and negative
    // numbers are refused after it.
    TField* sequencia = campo("SEQUENCIA_ABATE");
    if (vazio(sequencia)) ErroEAborta(QStringLiteral("A Sequencia deve ser informada."));
    if (sequencia->AsFloat() <= 0) ErroEAborta(QStringLiteral("A Sequencia deve ser maior que zero."));
}

// Sends the cached changes through the statements of UPD_Itens and then empties the cache. The
// order matters: if the database refuses a change, CommitUpdates is not reached and the change is
// still pending.
void TF_CadastroRecepcaoProdutoDetalhe::gravaItens() {
    Q_Itens->ApplyUpdates();
    Q_Itens->CommitUpdates();
}

void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensAfterPost(TDataSet*) {
    // Written first, so an item that the database rejects does not become the pattern for the next
    // one.
    gravaItens();
    auto campo = [this](const char* nome) { return Q_Itens->FieldByName(QString::fromLatin1(nome)); };
    auto inteiro = [&](const char* nome) { return campo(nome)->IsNull() ? 0 : campo(nome)->AsInteger(); };
    auto numero = [&](const char* nome) { return campo(nome)->IsNull() ? 0.0 : campo(nome)->AsFloat(); };
    // From here on the values of the posted item are the defaults that Q_ItensAfterInsert uses.
    // Nulls are kept as 0 or as empty text. A new column that should repeat must be added in both
    // methods.
    vSequencia = inteiro("SEQUENCIA_ABATE");
    vBanda = inteiro("BANDA");
    vSIF = inteiro("SIF");
    vEspecie = numero("ID_ESPECIE");
    vIdade = numero("ID_IDADE");
    vMaturacao = numero("MATURACAO_SANITARIA");
    vProduto = numero("SEQUENCIAL_PRODUTO");
    vSexo = campo("SEXO")->AsString();
    vDIA = campo("DIA")->AsString();
    vRaca = campo("ID_RACA")->AsString();
    vMotivoDesclassificacao = campo("MOTIVO_DESCLASSIFICACAO")->AsString();
    vPH = numero("VALOR_PH");
    vDataAbate = campo("DATA_ABATE")->IsNull() ? 0 : campo("DATA_ABATE")->AsDateTime();
}

// The deletion is only cached at this point; without this call the row would vanish from the grid
// and stay in the table.
void TF_CadastroRecepcaoProdutoDetalhe::Q_ItensAfterDelete(TDataSet*) { gravaItens(); }

void TF_CadastroRecepcaoProdutoDetalhe::B_AdicionaClick(QObject*) {
    if (cxGrid1DBTableView1->isVisible() && cxGrid1DBTableView1->isEnabled()) cxGrid1DBTableView1->setFocus(Qt::OtherFocusReason);
    // Starts the chain of BeforeInsert and AfterInsert. With a new reception the header is saved
    // on the way, so a missing required header field can show its message at this click.
    Q_Itens->Insert();
}

void TF_CadastroRecepcaoProdutoDetalhe::B_ExcluiClick(QObject*) {
    // The question comes before the checks: for a closed reception or a transfer, the refusal
    // follows the Yes, from Q_ItensBeforeDelete.
    if (MessageDlg(QStringLiteral("Deseja Excluir o registro?"), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) Q_Itens->Delete();
}

// ---------------------------------------------------------------- error log of the import

void TF_CadastroRecepcaoProdutoDetalhe::Q_InconsistenciasBeforeOpen(TDataSet*) {
    Q_Inconsistencias->ParamByName(QStringLiteral("id_recepcao_produto"))->SetAsFloat(IdRecepcao());
}

void TF_CadastroRecepcaoProdutoDetalhe::Q_InconsistenciasAfterOpen(TDataSet*) {
    // Evaluated on each opening, so the button follows the reception shown and goes off again for
    // one with an empty log.
    BTN_Inconsistencias->setEnabled(!Q_Inconsistencias->IsEmpty());
}

} // namespace korvo
