#pragma once
// TF_DetailGrid5: the modal record editor of the library's editing forms. An opening
// operation hands it the list query (MainTable); it inserts, changes, shows or deletes
// the current row of that query, and saves through the query's cached updates inside a
// transaction. A user without the change right gets the form read-only: its speed
// buttons (but B_Sair), menu items (but Sair1) and data grids are switched off until the
// next NovoRegistro gives them back. Closing with unsaved changes asks whether to save.
#include "forms/C_EntryGrid5.h"

#include <vector>

namespace korvo {

// What the read-only mode took from one control, to give it back.
struct TSavedObject {
    QObject* SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

class TF_DetailGrid5 : public TForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    TPopupMenu* PopupMenu1;
    TMenuItem *Novo1, *Grava1, *N1, *Sair1;
    TPopupMenu* PopupMenu2;
    TMenuItem *Adiciona1, *Modifica1, *Exclui1;
    TToolBarPanel* Panel_ToolBar;
    QFrame *Template_Separator1, *Template_Separator2;
    TSpeedButton *B_Novo, *B_Grava, *B_Sair;
    TLangTexts siLang_F_DetailGrid5;
    // Where the descendant puts its controls.
    QWidget* ClientArea;

    TQuery* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    // Called inside the save and delete transactions, before the commit (true on delete).
    std::function<void(bool deleting)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The opening operations; each returns when the form has closed (ExcluiRegistro shows
    // no form).
    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);
    // Pergunta asks first; otherwise Retorno is the answer (mrYes deletes).
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Finishes the edit of the active control (its value into the field, its exit check
    // once) before a save; a check that refuses stops the save and keeps the focus there.
    void ExecutaOnExit();

    void B_NovoClick(QObject* sender);
    void B_GravaClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void CliqueTitulo(TColumn* column);

    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }
    bool Consultando() const { return m_consulta; }

protected:
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormActivate(QObject* sender);
    virtual void FormClose(QObject* sender, TCloseAction& action);
    virtual void FormKeyPress(QObject* sender, QChar& key);

private:
    void leDireitos();
    void restauraObjetos();
    void cancelaPendente();
    // The save and the delete: the step on MainTable, the apply, OnCommit and the commit in
    // one transaction; a failure undoes it, runs naFalha and goes on.
    void armazena(bool excluindo, const std::function<void()>& passo, const std::function<void()>& naFalha);
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
    bool m_consulta = false;
};

} // namespace korvo
