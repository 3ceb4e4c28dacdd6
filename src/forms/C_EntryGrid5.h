#pragma once
// TF_EntryGrid5: the list form over one list query (MainTable). Its tool bar creates,
// changes, deletes, finds, filters, prints and closes; the user's rights come from the
// host's package when the form is shown and switch the buttons; the filter dialog keeps
// its criteria between uses while the form is open; a click on a column title sorts the
// list by that column. Descendants give MainTable its statement and UPD_MainTable its
// storage statements, bind B_Novo, B_Altera and B_Exclui, and set one of Grid, cxGridTV
// or cxGridBandTV to the grid that shows the list.
#include "forms/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

namespace korvo {

class TF_FiltroGlobal2;

// The user's rights on the current form, from the host's package (true = forbidden).
struct TDireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
TDireitosUsuario LeDireitosUsuario();

// The text of a string id in the dispatcher's active language (Portuguese without one).
QString TextoTraduzido(const TLangTexts& textos, const QString& id);

// The criteria table of the filter (five blank text columns, no row) and its update
// object, whose comment-only statements keep every change in the cache.
void PreparaTabelaCriterios(TQuery* criterios, TUpdateSQL* atualizacao, const QString& databaseName);
// Copies every row of one criteria table into the other, field by field by position;
// the target is emptied first.
void CopiaCriterios(TDataSet* origem, TQuery* destino);

// Sorts a table view's query by a column: DESC when the column is sorted ascending, else
// ASC; the column then shows its new order, the others none.
void OrdenaVisaoPorColuna(TcxGridDBTableView* view, TcxGridDBColumn* column);

class TF_EntryGrid5 : public TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    TPopupMenu* PopupMenu1;
    TMenuItem *Novo1, *Altera1, *Exclui1, *N1, *Filtro1, *Imprime1, *N2, *Sair1;
    TQuery* MainTable;
    TDataSource* DS_MainTable;
    TUpdateSQL* UPD_MainTable;
    TQuery* Q_Criterio_Filtro2;
    TUpdateSQL* Upd_Criterio;
    QWidget* Template_Panel1;
    TToolBarPanel* Panel_ToolBar;
    TSpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro, *B_Print, *B_Sair;
    QFrame *Template_Separator1, *Template_Separator2, *Template_Separator3;
    TLangTexts siLang_F_EntryGrid5;
    // Where the descendant puts its grid and other controls.
    QWidget* ClientArea;

    // The grid that shows MainTable (at most one is set); the print button lists it.
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;

    bool NoInsert() const { return NO_Insert; }
    bool NoUpdate() const { return NO_Update; }
    bool NoDelete() const { return NO_Delete; }

    void Ativa_Desativa_Botoes();
    void B_FiltroClick(QObject* sender);
    void B_PrintClick(QObject* sender);
    void B_LocalizaClick(QObject* sender);
    virtual void B_AlteraClick(QObject* sender);
    virtual void B_ExcluiClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // Title click of a data grid: sorts the grid's query by the column, ascending.
    void CliqueTitulo(TColumn* column);
    // Header click of a table view: sorts by the clicked column, DESC when the column is
    // sorted ascending, else ASC.
    void CliqueTituloCxGrid(TcxGridDBTableView* view, TcxGridDBColumn* column);

    // The filter dialog while a filter exchange runs (null otherwise).
    TF_FiltroGlobal2* FiltroAberto() const { return F_FiltroGlobal2; }

protected:
    virtual void FormShow(QObject* sender);
    virtual void FormClose(QObject* sender, TCloseAction& action);
    virtual void FormKeyPress(QObject* sender, QChar& key);
    virtual void MainTableAfterOpen(TDataSet* dataSet);
    virtual void MainTableAfterPost(TDataSet* dataSet);
    virtual void MainTableAfterDelete(TDataSet* dataSet);

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

} // namespace korvo
