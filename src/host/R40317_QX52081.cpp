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
#include "platform/ui/ExceptionHandler.h"
#include "prints/kit/LibraryExports.h"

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

void startUp() {
    // The platform's component registrations and the units loader of the original have no
    // counterpart here: the shared library's own initialisation has done their work.
    LibraryApplication = new TLibraryApplication();
    // The bank classes of the slip library, found by name.
#ifndef KORVO_WITHOUT_BOLETO
    RegisterBankClasses();
    // The field maps of the boleto-registration API.
    CriarCamposDeDadosParaJSON();
#endif
    if (!QCoreApplication::instance())
        throw Exception(QStringLiteral("The host must create its QApplication before it loads the library"));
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
// returns and goes when the user closes it, or at the latest with the library.
QList<QPointer<TF_CadastroRecepcaoProduto>>& formasSemModal() {
    static QList<QPointer<TF_CadastroRecepcaoProduto>> formas;
    return formas;
}
#endif

void releaseAll() {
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
}

// Runs when the host loads the library. Nothing may escape: a failure is kept and
// raised by the first DBSync.
__attribute__((constructor)) void libraryLoad() {
    try {
        startUp();
    } catch (...) {
        if (LibraryApplication) LibraryApplication->StartupFailure = std::current_exception();
    }
}

// Runs when the host unloads the library: objects that LibExit did not free must not
// outlive the code of their classes.
__attribute__((destructor)) void libraryUnload() {
    try {
        releaseAll();
#ifndef KORVO_WITHOUT_BOLETO
        LiberarCamposDeDadosParaJSON();
#endif
    } catch (...) {
    }
    freeAndClear(LibraryApplication);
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
    releaseAll();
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
