/*
 * Builds the list window over one query, along with the rights query, criteria table and column
 * sorting that other forms can share. When shown, the form reads the rights and then opens
 * MainTable; opening, posting and deleting there lead to Ativa_Desativa_Botoes, which recomputes
 * buttons and menu items from the rights and the presence of a row. The filter lends its saved
 * criteria to a dialog that rewrites MainTable's statement, and takes them back when that
 * succeeded. Sorting also rewrites the statement and opens the query again.
 */
#include "forms/C_EntryGrid5.h"

#include "forms/C_FiltroGlobal2.h"
#include "forms/ClausulasLista.h"
#include "forms/U_Listagem5.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <memory>

namespace korvo {

// Reads the three rights in one row from DUAL. NVL turns a null package value into 0 and just the
// value 1 sets a flag, so a right the package leaves null counts as granted: NO_INSERT null gives
// 0, and NO_Insert stays false.
TDireitosUsuario LeDireitosUsuario() {
    auto q = std::make_unique<TQuery>();
    q->SQL().Add(QStringLiteral("SELECT NVL(korvo.pkg_korvo.get_NO_INSERT,0) NO_INSERT, NVL(korvo.pkg_korvo.get_NO_UPDATE,0) "
                                "NO_UPDATE, NVL(korvo.pkg_korvo.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q->Open();
    TDireitosUsuario d;
    d.NO_Insert = q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    d.NO_Update = q->FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    d.NO_Delete = q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
    return d;
}

QString TextoTraduzido(const TLangTexts& textos, const QString& id) {
    const TLangDispatcher* d = TLangDispatcher::Main();
    return textos.Text(id, d ? d->ActiveLanguage() : TLangDispatcher::Portuguese);
}

// The select gives the criteria table its column names, order and widths, while 1 = 0 keeps it
// without rows. The blank literals set the widths: 2 holds "OU", 15 holds the longest operator
// name ("MAIOR IGUAL", 11), and 40 equals the input limit of the dialog's two value edits.
// CopiaCriterios and the dialog read the columns by position, so their order must stay.
void PreparaTabelaCriterios(TQuery* criterios, TUpdateSQL* atualizacao, const QString& databaseName) {
    criterios->DatabaseName = databaseName;
    criterios->SQL().SetLines({
        QStringLiteral("select '  ' conector,"),
        QStringLiteral("       '") + QString(30, QLatin1Char(' ')) + QStringLiteral("' campo,"),
        QStringLiteral("       '") + QString(15, QLatin1Char(' ')) + QStringLiteral("' operador,"),
        QStringLiteral("       '") + QString(40, QLatin1Char(' ')) + QStringLiteral("' valor1,"),
        QStringLiteral("       '") + QString(40, QLatin1Char(' ')) + QStringLiteral("' valor2"),
        QStringLiteral("from dual"),
        QStringLiteral("where 1 = 0"),
    });
    // The criteria live in this query's cache and nowhere else, so closing the query drops them.
    // CopiaCriterios and FormClose rely on that.
    criterios->CachedUpdates = true;
    atualizacao->ModifySQL().SetText(QStringLiteral("/* inserido para permitir alterar */"));
    atualizacao->InsertSQL().SetText(QStringLiteral("/* inserido para permitir inserir */"));
    atualizacao->DeleteSQL().SetText(QStringLiteral("/* inserido para permitir excluir */"));
    criterios->UpdateObject = atualizacao;
}

void CopiaCriterios(TDataSet* origem, TQuery* destino) {
    // Closing and opening again runs the empty select, which clears the target's old rows before
    // the new ones come in.
    destino->Close();
    destino->Open();
    // A row still being edited is posted first, so that the loop over Rows() copies what the user
    // typed last.
    if (origem->State() == TDataSetState::dsEdit || origem->State() == TDataSetState::dsInsert) origem->Post();
    const int campos = std::min(origem->FieldCount(), destino->FieldCount());
    for (const TDataSet::Row& linha : origem->Rows()) {
        destino->Append();
        // The values are set after Append, so they replace defaults that an insert handler of the
        // target has filled in, as the dialog's Q_CriterioAfterInsert does. If the two tables
        // differ in column count, the leading columns they share are copied.
        for (int i = 0; i < campos; ++i) destino->Fields(i)->SetValue(linha.values.value(i));
        destino->Post();
    }
}

// The handlers bound here are lambdas that call the form's methods when the event comes, so a
// descendant's override of a virtual one runs although the binding is made in the base. B_Novo
// gets no handler in this constructor: its click does nothing until the descendant binds one.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TForm(parent) {
    SetCaption(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    MainTable = new TQuery(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->CachedUpdates = true;
    UPD_MainTable = new TUpdateSQL(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->UpdateObject = UPD_MainTable;
    // These three events reach virtual methods whose base versions refresh the buttons. An
    // override has to call the base, or Ativa_Desativa_Botoes itself, to keep the buttons in step
    // with the rows.
    MainTable->AfterOpen = [this](TDataSet* ds) { MainTableAfterOpen(ds); };
    MainTable->AfterPost = [this](TDataSet* ds) { MainTableAfterPost(ds); };
    MainTable->AfterDelete = [this](TDataSet* ds) { MainTableAfterDelete(ds); };
    DS_MainTable = new TDataSource(this, QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(MainTable);
    Q_Criterio_Filtro2 = new TQuery(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Upd_Criterio = new TUpdateSQL(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    PreparaTabelaCriterios(Q_Criterio_Filtro2, Upd_Criterio, QStringLiteral("Data_base"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    auto* top = new QVBoxLayout(Template_Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    Panel_ToolBar = new TToolBarPanel(Template_Panel1);
    top->addWidget(Panel_ToolBar);
    B_Novo = Panel_ToolBar->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = Panel_ToolBar->AddButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = Panel_ToolBar->AddButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    Template_Separator1 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator1"));
    B_Localiza = Panel_ToolBar->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = Panel_ToolBar->AddButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"));
    // This button starts hidden and without a click handler; a descendant that wants it must both
    // bind and show it.
    B_Pesquisa_Principal->hide();
    B_Filtro = Panel_ToolBar->AddButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    Template_Separator2 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator2"));
    B_Print = Panel_ToolBar->AddButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator3"));
    Panel_ToolBar->AddStretch();
    B_Sair = Panel_ToolBar->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    EstiloBotaoSair(B_Sair);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(Template_Panel1);
    layout->addWidget(ClientArea, 1);

    siLang_F_EntryGrid5.Add(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report"));

    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    // Menu items click their buttons instead of calling the methods, so a handler that a
    // descendant puts on a button later also serves the menu and its shortcut.
    Novo1->OnClick = [this](QObject*) { B_Novo->Click(); };
    Altera1->OnClick = [this](QObject*) { B_Altera->Click(); };
    Exclui1->OnClick = [this](QObject*) { B_Exclui->Click(); };
    Filtro1->OnClick = [this](QObject*) { B_Filtro->Click(); };
    Imprime1->OnClick = [this](QObject*) { B_Print->Click(); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };

    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& key) { FormKeyPress(s, key); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // FormDestroy: the list query closes with the form.
    MainTable->AfterOpen = nullptr;
    // Closed in the destructor body, while the child controls and DS_MainTable that use the query
    // still exist.
    MainTable->Close();
}

// The order matters: the rights must be in the NO_ flags before MainTable opens, because its
// AfterOpen event already switches the buttons by them. The criteria table opens first, so it is
// ready for the first use of the filter.
void TF_EntryGrid5::FormShow(QObject*) {
    Q_Criterio_Filtro2->Open();
    // Lets pending events, such as the window's painting, run before the queries that may take a
    // while.
    QCoreApplication::processEvents();
    const TDireitosUsuario d = LeDireitosUsuario();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MainTable->Open();
    // Sets the buttons once more, which also covers a descendant whose MainTableAfterOpen does not
    // refresh them.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, TCloseAction&) {
    // The saved criteria go with the form.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& key) { EnterComoTab(this, key, false); }

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

// Creating needs just the right, since an empty list can take a first row; changing and printing
// need a row; deleting needs a row and the right. NO_Update does not switch B_Altera off: the
// record editor turns itself read-only for such a user. The menu items copy their buttons at the
// end, so the buttons must be set first.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    // isHidden is true for a button hidden on purpose, not for one whose window is merely not
    // shown yet, as isVisible would suggest. A button the descendant hid keeps its enabled state,
    // and its menu item follows that.
    if (!B_Altera->isHidden()) B_Altera->setEnabled(temLinha);
    if (!B_Print->isHidden()) B_Print->setEnabled(temLinha);
    if (!B_Exclui->isHidden()) B_Exclui->setEnabled(temLinha && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// The dialog works on its own copy of the criteria. The copy comes back when OK is true, so
// cancelling, a refused criterion or a failed test run leaves the saved criteria as they were.
void TF_EntryGrid5::B_FiltroClick(QObject*) {
    auto dialogo = std::make_unique<TF_FiltroGlobal2>(this);
    F_FiltroGlobal2 = dialogo.get();
    // Resets the pointer on each way out, including the exception from Abort in Filtro. It is
    // declared after dialogo and therefore destroyed before it, so FiltroAberto() does not return
    // a deleted dialog.
    struct Limpa {
        TF_FiltroGlobal2*& f;
        ~Limpa() { f = nullptr; }
    } limpa{F_FiltroGlobal2};
    CopiaCriterios(Q_Criterio_Filtro2, dialogo->Q_Criterio);
    dialogo->Filtro(MainTable);
    if (dialogo->OK) CopiaCriterios(dialogo->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    // Without a grid there are no columns to list, so the click does nothing. If more than one
    // were set, Grid would win over cxGridTV, and that over cxGridBandTV.
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    // The listing's one routine builds the columns from the grid, as the grid shows them.
    std::unique_ptr<TF_Listagem5> listagem(new TF_Listagem5(nullptr));
    if (Grid) listagem->CriaRelatorio(Grid);
    else if (cxGridTV) listagem->CriaRelatorio(cxGridTV);
    else listagem->CriaRelatorio(cxGridBandTV);
    listagem->QRLabel1->Caption = TextoTraduzido(siLang_F_EntryGrid5, QStringLiteral("IDS_0")) + Caption();
    listagem->Preview(this);
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { SetActiveControl(nullptr); }
// The base versions do nothing; the descendant overrides them or gives the buttons other handlers.
void TF_EntryGrid5::B_AlteraClick(QObject*) {}
void TF_EntryGrid5::B_ExcluiClick(QObject*) {}
void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

namespace {
void ordenaConsulta(TDataSet* dataSet, const QString& campo, const QString& direcao) {
    TWaitCursor ampulheta;
    auto* q = qobject_cast<TQuery*>(dataSet);
    // Covers both a null data set and one that is not a TQuery, which has no statement to rewrite;
    // qobject_cast returns null for either.
    if (!q) return;
    q->SQL().SetLines(OrdenaLista(q->SQL().Lines(), campo, direcao, TRegraMarcadorWhere::SeAusente));
    q->Open();
}
} // namespace

// Successive clicks on an unsorted column give ASC, DESC, ASC and so on, because soNone and
// soDescending both lead to ASC. The sort marks change after the query has run, so a failing query
// leaves the old marks in place.
void OrdenaVisaoPorColuna(TcxGridDBTableView* view, TcxGridDBColumn* column) {
    if (!view || !column) return;
    const bool desc = column->SortOrder == TcxDataSortOrder::soAscending;
    ordenaConsulta(view->DataSet(), column->FieldName, desc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // All marks are cleared before the clicked one is set, since the statement was sorted by this
    // column alone.
    for (int i = 0; i < view->ColumnCount(); ++i) view->Column(i)->SortOrder = TcxDataSortOrder::soNone;
    column->SortOrder = desc ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending;
}

void TF_EntryGrid5::CliqueTitulo(TColumn* column) {
    if (!column) return;
    // A title column carries no sort mark that is read here, so repeated clicks do not toggle the
    // direction. A column without a grid sorts MainTable.
    ordenaConsulta(column->Grid ? column->Grid->DataSet() : MainTable, column->FieldName, QString());
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView* view, TcxGridDBColumn* column) {
    // The clicked column decides, whatever column holds the focus.
    OrdenaVisaoPorColuna(view, column);
}

} // namespace korvo
