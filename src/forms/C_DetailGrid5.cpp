/*
 * Shows a modal form over one record of a TQuery and stores the record in a single transaction.
 * NovoRegistro, AlteraRegistro and ConsultaRegistro set MainTable and the mode flags, then run
 * ShowModal; ExcluiRegistro deletes without showing the form. Saving and deleting both go through
 * armazena, which undoes the work and rethrows on failure. SaveObjectsNow, m_consulta and
 * NO_Update carry the opening mode to FormActivate and FormClose. SavedObjects keeps the control
 * states changed by a read-only opening until the next NovoRegistro.
 */
#include "forms/C_DetailGrid5.h"

#include "common/U_KORVO.h"
#include "forms/ClausulasLista.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBControls.h"

#include <QVBoxLayout>
#include <typeinfo>

namespace korvo {

namespace {

const QString kSavepoint = QStringLiteral("KORVO_GRAVA");

// A null dataset counts as not editing.
bool editando(const TDataSet* ds) {
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// The save's transaction: its own when none is open; inside one that the host already
// has open, a savepoint, so that a failure undoes the save and nothing the host had
// pending. Success commits, as the save always has.
class TTransacaoGravacao {
public:
    // Ownership is decided before StartTransaction, since afterwards InTransaction would be true
    // in both cases.
    explicit TTransacaoGravacao(TDatabase* db) : m_db(db), m_propria(!db->InTransaction()) {
        if (m_propria) m_db->StartTransaction();
        else m_db->Savepoint(kSavepoint);
    }
    // Inside a transaction of the host this also commits what the host had pending. The test
    // allows for an OnCommit handler that has already ended the transaction.
    void Confirma() {
        if (m_db->InTransaction()) m_db->Commit();
    }
    // Undoes the save; a failure of the undo itself does not hide the failure of the save.
    void Desfaz() noexcept {
        try {
            // Going back to the savepoint leaves the host's transaction open; only a transaction
            // started here is rolled back whole.
            if (!m_db->InTransaction()) return;
            if (m_propria) m_db->Rollback();
            else m_db->RollbackToSavepoint(kSavepoint);
        } catch (...) {
        }
    }

private:
    TDatabase* m_db;
    bool m_propria;
};

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TForm(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->Add(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    // The item menu of descendants' grids: a descendant shows it on its item grid and adds
    // its items to that grid (grid->addActions(PopupMenu2->actions())), where their
    // shortcuts then work.
    PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
    Adiciona1 = new TMenuItem(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = new TMenuItem(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui1 = new TMenuItem(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1}) {
        // Limits the keys to the widget that holds the actions and its children, so that Return or
        // Insert pressed elsewhere on the form does not reach the item menu.
        m->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu2->addAction(m);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new TToolBarPanel(this);
    B_Novo = Panel_ToolBar->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    Template_Separator1 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator1"));
    B_Grava = Panel_ToolBar->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = Panel_ToolBar->AddSeparator(QStringLiteral("Template_Separator2"));
    Panel_ToolBar->AddStretch();
    B_Sair = Panel_ToolBar->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    EstiloBotaoSair(B_Sair);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(ClientArea, 1);

    siLang_F_DetailGrid5.Add(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                             QStringLiteral("Do you delete record?"));
    siLang_F_DetailGrid5.Add(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    // The menu items press the buttons instead of calling the handlers, so a new OnClick on a
    // button also changes its menu item.
    Novo1->OnClick = [this](QObject*) { B_Novo->Click(); };
    Grava1->OnClick = [this](QObject*) { B_Grava->Click(); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& key) { FormKeyPress(s, key); };
    FormCreate(this);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::FormCreate(QObject*) {
    // armazena calls OnCommit without testing it, so it must always hold something callable.
    OnCommit = [](bool) {};
    // This runs inside the base constructor, before a descendant's constructor body has built its
    // fields, so none of those can be picked up here.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject*) {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& key) { EnterComoTab(this, key, true); }

// ConsultaRegistro does not call this, so the flags keep their earlier values there; FormClose
// therefore tests m_consulta before NO_Update.
void TF_DetailGrid5::leDireitos() {
    const TDireitosUsuario d = LeDireitosUsuario();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Entry 0 carries only the OnShow handler and the others one control each. With an empty list
// nothing changes, OnShow included.
void TF_DetailGrid5::restauraObjetos() {
    for (size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject) continue;
        // The casts rely on FormActivate, which records an object only when its exact class is the
        // one named.
        if (s.SavedClass == QLatin1String("TSpeedButton")) static_cast<TSpeedButton*>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem")) static_cast<TMenuItem*>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid")) static_cast<TDBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
    }
    // The empty list makes the next read-only opening count as the first, so it records the states
    // afresh.
    SavedObjects.clear();
}

void TF_DetailGrid5::cancelaPendente() {
    // Drops only the record being edited; updates already posted to the cache are left to Cancela.
    if (editando(MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(TQuery* MTable) {
    MainTable = MTable;
    leDireitos();
    // Must come before ShowModal: an earlier read-only opening left the buttons disabled and
    // OnShow empty.
    restauraObjetos();
    SaveObjectsNow = false;
    m_consulta = false;
    Novo();
    ShowModal();
    cancelaPendente();
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable) {
    MainTable = MTable;
    leDireitos();
    // Brings back only the handler that a read-only opening cleared; the control states stay as
    // they are until NovoRegistro.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects[0].OnShow;
    // Without the update right, FormActivate locks the controls. Altera still opens the edit,
    // which cancelaPendente drops after the form closes.
    SaveObjectsNow = NO_Update;
    m_consulta = false;
    Altera();
    ShowModal();
    cancelaPendente();
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable) {
    MainTable = MTable;
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // The destructor gives the states back even when ShowModal raises. A button that was disabled
    // before the view stays disabled after it.
    struct Restaura {
        TF_DetailGrid5* f;
        bool grava, novo, grava1, novo1;
        ~Restaura() {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
            f->m_consulta = false;
        }
    } restaura{this, grava, novo, grava1, novo1};
    m_consulta = true;
    ShowModal();
    // A view stores nothing: what was typed in it goes.
    cancelaPendente();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno) {
    // When no question is asked, the caller's Retorno decides: mrYes deletes at once and any other
    // value does nothing.
    if (Pergunta) Retorno = MessageDlg(TextoTraduzido(siLang_F_DetailGrid5, QStringLiteral("IDS_0")), TMsgDlgType::mtConfirmation, mbYesNo);
    if (Retorno != mrYes) return;
    MainTable = MTable;
    // On failure Cancela drops the cached deletion, so the row does not stay marked as deleted in
    // the dataset.
    armazena(true, [this] { MainTable->Delete(); }, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() {
    // The test matters after a failed save, when the table may still be in insert or edit state
    // with the typed values.
    if (!editando(MainTable)) MainTable->Edit();
}

void TF_DetailGrid5::Grava() {
    // A failed save returns to edit state, so the user can correct the record and try again.
    armazena(false, [this] { MainTable->Post(); }, [this] { Altera(); });
}

void TF_DetailGrid5::armazena(bool excluindo, const std::function<void()>& passo, const std::function<void()>& naFalha) {
    // Outside the try: if the transaction cannot be started there is nothing to undo, and naFalha
    // does not run.
    TTransacaoGravacao transacao(MainTable->Database());
    try {
        passo();
        MainTable->ApplyUpdates();
        // Called before the commit, so an error raised by the handler undoes the save as well.
        OnCommit(excluindo);
        transacao.Confirma();
    } catch (...) {
        transacao.Desfaz();
        naFalha();
        // Rethrown so that the callers stop: B_GravaClick then does not close the form and
        // B_NovoClick does not begin a new record.
        throw;
    }
    // The cache is cleared only after the database has committed; done earlier, a failure would
    // lose the changes that are still to be stored.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() {
    QWidget* controle = ActiveControl();
    auto* edit = qobject_cast<TDBEdit*>(controle);
    TNotifyEvent saida;
    // The handler is taken off while the focus moves, so it does not run during the focus change;
    // it is called once at the end, where its exception reaches the caller.
    if (edit) std::swap(saida, edit->OnExit);
    // Runs on every way out, Abort included: puts the handler back, unless another was assigned
    // meanwhile, and returns the focus to the control.
    struct Finalmente {
        QWidget* controle;
        TDBEdit* edit;
        TNotifyEvent& saida;
        ~Finalmente() {
            if (edit && !edit->OnExit) edit->OnExit = saida;
            if (controle && controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
                controle->setFocus(Qt::OtherFocusReason);
        }
    } finalmente{controle, edit, saida};
    // The control's value goes into its field first: a text the field refuses stops here.
    if (auto* dados = dynamic_cast<TDBControl*>(controle)) dados->UpdateRecord();
    // Cleared just before the focus leaves, so the flag tested below can only come from this exit.
    TControlEvents::ClearExitRefused();
    SetActiveControl(nullptr);
    if (TControlEvents::ExitRefused()) Abort();   // the control's own check said why
    if (saida) saida(controle);
}

void TF_DetailGrid5::B_NovoClick(QObject*) {
    // The order matters: an exception in the exit checks or in the save keeps Novo from replacing
    // the record on the screen.
    ExecutaOnExit();
    Grava();
    Novo();
    // Runs the show handler again, which by default puts the focus back on the first field.
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(QObject*) {
    ExecutaOnExit();
    Grava();
    // By now the cache has been cleared, so FormClose normally finds nothing pending and does not
    // ask.
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*) { Close(); }

void TF_DetailGrid5::FormActivate(QObject*) {
    // Activation happens each time the window comes to the front; the flag, cleared at the end,
    // limits the locking to once per opening.
    if (!SaveObjectsNow) return;
    raise();
    // A second read-only opening keeps the states that the first one saved: they are
    // the controls' own states, the ones the next NovoRegistro must give back.
    const bool primeira = SavedObjects.empty();
    if (primeira) {
        TSavedObject entrada0;
        entrada0.OnShow = OnShow;
        SavedObjects.push_back(std::move(entrada0));
    }
    // Emptied only after entry 0 has kept the handler; B_NovoClick and AlteraRegistro test for
    // this empty state.
    OnShow = nullptr;
    for (QObject* o : Components()) {
        // The exact class by its class name (a subclass is left alone).
        const std::type_info& m = typeid(*o);
        TSavedObject s;
        s.SavedObject = o;
        // B_Sair, like Sair1 below, is left out so that the locked form can still be closed.
        if (m == typeid(TSpeedButton) && o != B_Sair) {
            auto* b = static_cast<TSpeedButton*>(o);
            s.SavedClass = QStringLiteral("TSpeedButton");
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (m == typeid(TMenuItem) && o != Sair1) {
            auto* i = static_cast<TMenuItem*>(o);
            s.SavedClass = QStringLiteral("TMenuItem");
            s.Enabled = i->isEnabled();
            i->setEnabled(false);
        } else if (m == typeid(TDBGrid)) {
            auto* g = static_cast<TDBGrid*>(o);
            s.SavedClass = QStringLiteral("TDBGrid");
            s.ReadOnly = g->ReadOnly();
            // Read-only instead of disabled, so the user can still move through the rows.
            g->SetReadOnly(true);
        } else {
            continue;
        }
        if (primeira) SavedObjects.push_back(std::move(s));
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& action) {
    if (!MainTable) return;
    if (m_consulta) {
        // A view saves nothing and asks nothing.
        cancelaPendente();
        return;
    }
    // Nothing can be saved here, so nothing is asked; an open edit is cancelled once ShowModal
    // returns.
    if (NO_Update) return;
    // Moves the text of the focused control into its field first; otherwise the comparison below
    // would miss what was typed last.
    if (editando(MainTable)) ExecutaOnExit();
    // Asks only with cached updates, and then for changes already posted to the cache as well as
    // for those still in the open edit.
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || DataSetModificado(MainTable))) return;
    switch (MessageDlg(TextoTraduzido(siLang_F_DetailGrid5, QStringLiteral("IDS_1")), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes: Grava(); break;
    case mrNo: Cancela(); break;
    // Any other answer, such as Cancel, keeps the form open with its changes.
    default: action = TCloseAction::caNone; break;
    }
}

void TF_DetailGrid5::CliqueTitulo(TColumn* column) {
    if (!column) return;
    TWaitCursor ampulheta;
    // The cast gives null for a missing dataset and for one that is not a TQuery; the click then
    // does nothing.
    auto* q = qobject_cast<TQuery*>(column->Grid ? column->Grid->DataSet() : MainTable);
    if (!q) return;
    // The statement itself is rewritten for the clicked field and run again, so the server does
    // the sorting, not the grid.
    q->SQL().SetLines(OrdenaLista(q->SQL().Lines(), column->FieldName, QString(), TRegraMarcadorWhere::SemOrderBy));
    q->Open();
}

} // namespace korvo
