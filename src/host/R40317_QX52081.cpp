// The library's outer shell: start-up at load, the handshake with the host, release
// before unload, and the exports that the host binds by name.
#ifndef KORVO_WITHOUT_BOLETO
#include "boleto/BancoRegistry.h"
#include "boleto/UDeDadosParaJSON.h"
#endif
#ifndef KORVO_WITHOUT_FORMS
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobalXE.h"
#endif
#ifndef KORVO_WITHOUT_RECEIVING
#include "receiving/U_CadastroRecepcaoProduto.h"
#include "platform/rtl/DateTime.h"
#include "common/U_KORVO.h"
#include <QPointer>
#include <cmath>
#endif
#include "host/LibraryApplication.h"
#include "host/U_Erro.h"
#include "host/U_Datamodule_Library.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ProcessEnd.h"
#include "platform/ui/ExceptionHandler.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>

#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace korvo {

TLibraryApplication* LibraryApplication = nullptr;

TLibraryApplication::TLibraryApplication(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("R40317_QX52081"));
}
TLibraryApplication::~TLibraryApplication() = default;

namespace {

template <typename T>
void freeAndClear(T*& global) {
    T* object = global;
    global = nullptr;
    delete object;
}

void endLibrary();

// Whether applicationEnding is among the application's post routines.
bool g_postRoutineAdded = false;

// Runs when the host's application object goes (its destructor calls the post routines
// before it takes anything down): the library's objects go while the application and
// everything they need still exist. The application is running its list of post routines
// already: this one is not removed from it again.
void applicationEnding() {
    g_postRoutineAdded = false;
    endLibrary();
}

// Adds applicationEnding as the first of the application's post routines to run (they run
// in the reverse order of their adding).
void addPostRoutine() {
    if (g_postRoutineAdded) qRemovePostRoutine(applicationEnding);
    qAddPostRoutine(applicationEnding);
    g_postRoutineAdded = true;
}

void startUp() {
    // The shared library's own initialisation has already registered what the library
    // finds by name; what remains is to create the library-wide objects.
    LibraryApplication = new TLibraryApplication();
    // The bank classes of the slip library, found by name.
#ifndef KORVO_WITHOUT_BOLETO
    RegisterBankClasses();
    // The field maps of the boleto-registration API.
    CriarCamposDeDadosParaJSON();
#endif
    // The forms are widgets: creating one without a widget application (a plain
    // QCoreApplication, or none at all) would end the host's process. Nothing is created;
    // the failure waits for the first DBSync.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("A biblioteca precisa de uma QApplication: o programa hospedeiro deve criá-la "
                                       "antes de carregar a biblioteca."));
    addPostRoutine();
    // Created in this order. The search dialogs are top-level windows, owned through their
    // globals (a window cannot be a child of the non-widget owner object); the data module
    // is owned by the library's application object.
#ifndef KORVO_WITHOUT_FORMS
    F_PesquisaGlobal = new TF_PesquisaGlobal();
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    F_PesquisaGlobalXE = new TF_PesquisaGlobalXE();
#endif
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library(LibraryApplication);
    // The library's date format: every date converted without an explicit format uses it.
    InitFormatSettings();
    FormatSettings().ShortDateFormat = LibraryShortDateFormat();
}

#ifndef KORVO_WITHOUT_RECEIVING
// The receiving list forms shown without a modal loop: each stays open after the export
// returns and goes when the user closes it, or at the latest with the library. The list
// is made at the load, before the library's lifetime, so that it goes after it.
QList<QPointer<TF_CadastroRecepcaoProduto>>& formasSemModal() {
    static QList<QPointer<TF_CadastroRecepcaoProduto>> formas;
    return formas;
}
#endif

// Frees every object the library made: the forms and the data module in the order of the
// release, then the field maps of the boleto API and the owner object. Nothing is left for
// the unload or the end of the process to free.
void endLibrary() {
    // Once ended, nothing is left for the application's end to free.
    if (g_postRoutineAdded && QCoreApplication::instance()) qRemovePostRoutine(applicationEnding);
    g_postRoutineAdded = false;
#ifndef KORVO_WITHOUT_RECEIVING
    for (QPointer<TF_CadastroRecepcaoProduto>& f : formasSemModal()) delete f.data();
    formasSemModal().clear();
#endif
#ifndef KORVO_WITHOUT_FORMS
    freeAndClear(F_PesquisaGlobal);
    freeAndClear(F_PesquisaGlobal2);
    freeAndClear(F_PesquisaGlobal5);
    freeAndClear(F_PesquisaGlobalXE);
#endif
    // The handler's code goes with the library: the platform must not keep it.
    SetExceptionHandler(nullptr);
    freeAndClear(F_Erro);
    freeAndClear(DataModule_Library);
#ifndef KORVO_WITHOUT_BOLETO
    LiberarCamposDeDadosParaJSON();
#endif
    freeAndClear(LibraryApplication);
}

// Ends the library's life when the host unloads it (dlclose) or when the process ends, for
// a host that did not call LibExit. It is registered at the end of the load, so it runs
// before everything that existed then goes: at dlclose before the library's own statics,
// at the end of the process before those of Qt and of the shared layers made until the
// load. When the host's application has gone, its end has already freed the forms, and
// what is left needs only what existed at the load. When the process ends from inside the
// host's application (an exit with the application still there), the statics made since
// the load are already gone and freeing a widget would need them: the forms and the owner
// object go with the process; the field maps, made at the load, are still freed.
struct TLibraryLifetime {
    ~TLibraryLifetime() {
        try {
            if (ProcessEnding() && QCoreApplication::instance()) {
#ifndef KORVO_WITHOUT_BOLETO
                LiberarCamposDeDadosParaJSON();
#endif
                return;
            }
            endLibrary();
        } catch (...) {
        }
    }
};

// Runs when the host loads the library. Nothing may escape: a failure is kept and
// raised by the first DBSync.
__attribute__((constructor)) void libraryLoad() {
    try {
        startUp();
    } catch (...) {
        if (LibraryApplication) LibraryApplication->StartupFailure = std::current_exception();
    }
    // What the library's end reads is made before its lifetime, so that it goes after it.
#ifndef KORVO_WITHOUT_RECEIVING
    formasSemModal();
#endif
    static TLibraryLifetime lifetime;
    WatchProcessEnd();
}

int languageOf(const TDatabase* db) {
    bool ok = false;
    const int language = db->ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace

} // namespace korvo

using namespace korvo;

KORVO_EXPORT void DBSync(void*, QSqlDatabase* host, void*) {
    if (LibraryApplication && LibraryApplication->StartupFailure) std::rethrow_exception(LibraryApplication->StartupFailure);
    if (!DataModule_Library) throw Exception(QStringLiteral("A biblioteca foi liberada (LibExit) e não pode ser sincronizada."));
    // Errors raised in the event handlers of the library's forms go to the error dialog.
    SetExceptionHandler([](const std::exception& e) {
        if (F_Erro) F_Erro->Translate(nullptr, e);
    });
    // The library now keeps the host's connection: it lets go of it before Qt's own clean-up
    // of the connections at the end of the host's application, which the host may have
    // begun to use after the library loaded.
    addPostRoutine();
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->AdoptHandle(host);
    const QString lines = LeParametrosSessao();
    db->ReleaseHandle();
    QStringList params = lines.split(QStringLiteral("\r\n"));
    if (!params.isEmpty() && params.last().isEmpty()) params.removeLast();
    db->SetParams(params);
    db->AdoptHandle(host);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(languageOf(db));
#ifndef KORVO_WITHOUT_FORMS
    // The XE search runs on the connection the host hands over.
    if (F_PesquisaGlobalXE) F_PesquisaGlobalXE->SetConnection(host);
#endif
}

KORVO_EXPORT void LibExit() {
    endLibrary();
}

#ifndef KORVO_WITHOUT_RECEIVING
KORVO_EXPORT void Ex_F_CadastroRecepcaoProduto(void*, bool modal) {
    auto form = std::make_unique<TF_CadastroRecepcaoProduto>();
    F_CadastroRecepcaoProduto = form.get();
    if (!modal) {
        TF_CadastroRecepcaoProduto* f = form.release();
        f->setAttribute(Qt::WA_DeleteOnClose);
        formasSemModal().removeAll(nullptr);
        formasSemModal() << f;
        f->Show();
        return;
    }
    struct Limpa {
        ~Limpa() { F_CadastroRecepcaoProduto = nullptr; }
    } limpa;
    // A server clock more than three hours from the computer's would date the receptions
    // wrongly: the form does not open.
    const TDateTime servidor = DataHoraServidor();
    const TDateTime local = Now();
    if (std::fabs(servidor - local) > 0.125) {
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    form->ShowModal();
}
#endif
