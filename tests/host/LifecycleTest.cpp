// The library as the host sees it: loaded with dlopen, bound by export name.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/Localizer.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/ExceptionHandler.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QPushButton>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

const char* kLibrary = KORVO_BINARY_DIR "/bin/libR40317_QX52081.so";

class Library {
public:
    Library() {
        handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        dbSync = reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit"));
    }
    ~Library() { unload(); }
    void unload() {
        if (handle) dlclose(handle);
        handle = nullptr;
    }
    void* handle = nullptr;
    DBSyncProc dbSync = nullptr;
    LibExitProc libExit = nullptr;
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        host = korvo::test::OpenTestDatabase(QStringLiteral("host"));
        ExecSql(host, "delete from korvo.korvo_session_rows");
    }
    void row(const QString& name, const QString& value, int order) {
        ExecSql(host, QStringLiteral("insert into korvo.korvo_session (name, c_value, n_value) values ('%1', '%2', %3)")
                          .arg(name, value)
                          .arg(order));
    }
    QStringList params() { return korvo::DatabaseByName(QStringLiteral("data_base"))->Params(); }
    int language() { return korvo::TLangDispatcher::Main()->ActiveLanguage(); }
    QSqlDatabase host;
};

} // namespace

// Every export of the library's design, by its exact name, case included. The list is the
// design's own, written here apart from the one the library's header gives its hosts: a
// name mistyped there must not pass here; the print names of the two lists must agree.
TEST_F(Lifecycle, ExportsResolveByExactName) {
    const char* built[] = {
        "DBSync",
        "LibExit",
        "Ex_F_CadastroRecepcaoProduto",
        "ex_impressao_certificado_sanitario_avulso_calvessa",
        "ex_impressao_certificado_sanitario_mirtaldo",
        "ex_impressao_certificado_sanitario_mirtaldonorte",
        "ex_impressao_certificado_sanitario_calvessa",
        "ex_impressao_certificado_sanitario_pelvora",
        "ex_impressao_certificado_sanitario_drumeta",
        "ex_impressao_certificado_sanitario_drumeta_lusqueira",
        "ex_impressao_certificado_sanitario_drumeta_pesvalo",
        "ex_ImpressaoCertificadoSanitarioDrumetaTarvena",
        "ex_impressao_certificado_sanitario_branteo",
        "ex_impressao_certificado_sanitario_branteo_para",
        "ex_impressao_certificado_sanitario_sorvinel",
        "ex_impressao_certificado_sanitario_quelvis",
        "ex_impressao_certificado_sanitario_orlanta",
        "ex_impressao_certificado_sanitario_zulmeto",
        "ex_impressao_certificado_sanitario_falquete",
        "ex_impressao_certificado_sanitario_nordalfe",
        "ex_impressao_certificado_sanitario_cresvilo_alimentos",
        "ex_impressao_guia_transito_avulso_calvessa",
        "ex_impressao_guia_transito_mirtaldo",
        "ex_impressao_guia_transito_mirtaldonorte",
        "ex_impressao_guia_transito_vintaro",
        "ex_impressao_guia_transito_calvessabrava",
        "ex_ImpressaoGuiaTransitoPelvora",
        "ex_impressao_guia_transito_solmarde",
        "ex_impressao_guia_transito_drumeta",
        "ex_impressao_guia_transito_drumeta_lusqueira",
        "ex_ImpressaoGuiaTransitoDrumetaTarvena",
        "ex_impressao_guia_transito_pradeso",
        "ex_impressao_guia_transito_branteo",
        "ex_impressao_guia_transito_branteo_para",
        "ex_ImpressaoGuiaTransitoGelvano",
        "ex_impressao_guia_transito_gelvano_trebisco",
        "ex_impressao_guia_transito_tarvena",
        "ex_impressao_guia_transito_orlanta",
        "ex_impressao_guia_transito_falquete",
        "ex_impressao_guia_transito_nordalfe",
        "ex_impressao_guia_transito_cresvilo_alimentos",
    };
    QStringList design = [] {
        QStringList l;
        for (const char* n : korvo::kPrintExportNames) l << QString::fromLatin1(n);
        return l;
    }();
    EXPECT_EQ(design.size(), 38);
    EXPECT_EQ(design.removeDuplicates(), 0);
    EXPECT_EQ(std::size(built), 41u);
    Library lib;
    for (const char* name : built) {
        EXPECT_NE(dlsym(lib.handle, name), nullptr) << name;
        const QString n = QString::fromLatin1(name);
        if (n.startsWith("ex_")) EXPECT_TRUE(design.contains(n)) << name;
        // Names match with their case.
        EXPECT_EQ(dlsym(lib.handle, n.toLower().toLatin1().constData()), n == n.toLower() ? dlsym(lib.handle, name) : nullptr) << name;
    }
    EXPECT_EQ(dlsym(lib.handle, "dbsync"), nullptr);
    lib.libExit();
}

namespace {

// Qt's hook table for tools: index 3 is called for every QObject made, 4 for every one
// destroyed. The start-up test records through it what the library makes at load.
constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;
std::vector<QObject*>* g_made = nullptr;
void madeHook(QObject* o) {
    if (g_made) g_made->push_back(o);
}
void destroyedHook(QObject* o) {
    if (g_made) std::erase(*g_made, o);
}

} // namespace

extern quintptr qtHookData[];

namespace {

// Records the objects made, and not yet destroyed, while it exists.
struct ObjectWatch {
    ObjectWatch() {
        g_made = &made;
        qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&madeHook);
        qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&destroyedHook);
    }
    ~ObjectWatch() {
        qtHookData[kAddQObjectHook] = add;
        qtHookData[kRemoveQObjectHook] = remove;
        g_made = nullptr;
    }
    // The library's own classes among the objects that still exist.
    QStringList libraryObjects() const {
        QStringList l;
        for (QObject* o : made)
            if (QByteArray(o->metaObject()->className()).startsWith("korvo::")) l << o->objectName();
        return l;
    }
    const quintptr add = qtHookData[kAddQObjectHook], remove = qtHookData[kRemoveQObjectHook];
    std::vector<QObject*> made;
};

} // namespace

// At load: the owner object, then the four search dialogs, the error dialog and the data
// module, in that order and with their captions; and the library's short date format.
TEST_F(Lifecycle, StartUpMakesTheLibraryObjectsInOrderAndSetsTheDateFormat) {
    korvo::FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    std::vector<QObject*> made;
    std::unique_ptr<Library> lib;
    {
        ObjectWatch watch;
        try {
            lib = std::make_unique<Library>();
        } catch (...) {
        }
        made = watch.made;
    }
    ASSERT_TRUE(lib);
    QStringList objects;
    for (QObject* o : made) {
        // The library's own objects that no other object of it owns (the data module
        // is owned by the library's application object).
        if (!QByteArray(o->metaObject()->className()).startsWith("korvo::")) continue;
        if (o->parent() && o->objectName() != QLatin1String("DataModule_Library")) continue;
        const auto* w = qobject_cast<QWidget*>(o);
        objects << QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(),
                                                       w ? w->windowTitle() : QString());
    }
    EXPECT_EQ(objects, QStringList({"korvo::TLibraryApplication R40317_QX52081 \"\"",
                                    "korvo::TF_PesquisaGlobal F_PesquisaGlobal \"Pesquisa \"",
                                    "korvo::TF_PesquisaGlobal2 F_PesquisaGlobal2 \"Pesquisa \"",
                                    "korvo::TF_PesquisaGlobal5 F_PesquisaGlobal5 \"Pesquisa \"",
                                    "korvo::TF_PesquisaGlobalXE F_PesquisaGlobalXE \"Pesquisa \"",
                                    "korvo::TF_Erro F_Erro \"Mensagem\"",
                                    "korvo::TDataModule_Library DataModule_Library \"\""}));
    for (QObject* o : made)
        if (auto* w = qobject_cast<QWidget*>(o)) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is shown";
    EXPECT_EQ(korvo::FormatSettings().ShortDateFormat, "dd/mm/yyyy");
    lib->libExit();
}

// LibExit frees every object the library made, its owner object included: nothing is left
// for the unload or the end of the process to free.
TEST_F(Lifecycle, LibExitLeavesNoObjectOfTheLibrary) {
    ObjectWatch watch;
    Library lib;
    lib.dbSync(nullptr, &host, nullptr);
    EXPECT_TRUE(watch.libraryObjects().contains("DataModule_Library"));
    lib.libExit();
    EXPECT_EQ(watch.libraryObjects(), QStringList());
    lib.libExit();
    EXPECT_EQ(watch.libraryObjects(), QStringList()) << "a second LibExit frees nothing";
}

// DBSync installs the error dialog as the handler of the exceptions of the library's
// event handlers; LibExit takes it back.
TEST_F(Lifecycle, DBSyncInstallsTheErrorDialogAsTheExceptionHandler) {
    Library lib;
    korvo::SetExceptionHandler(nullptr);
    lib.dbSync(nullptr, &host, nullptr);
    ASSERT_TRUE(korvo::CurrentExceptionHandler());
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        shown = dialog->objectName() + QLatin1Char(' ') + dialog->windowTitle();
        if (auto* memo = dialog->findChild<QPlainTextEdit*>()) shown += QLatin1Char(' ') + memo->toPlainText();
        dialog->close();
    });
    korvo::RunGuarded([] { throw korvo::Exception(QStringLiteral("Falha de teste no manipulador")); });
    EXPECT_EQ(shown, "F_Erro Mensagem Falha de teste no manipulador");
    lib.libExit();
    EXPECT_FALSE(korvo::CurrentExceptionHandler());
}


TEST_F(Lifecycle, SessionParametersAreReadInOrderAndDeleted) {
    row("*BDE*LANGUAGE", "3", 2);
    row("*BDE*DEFAULT COMPANY", "5", 1);
    row("X*BDE*Y", "kept", 0);
    row("*BDE*A*BDE*B", "value", 3);
    row("*BDE*NOTE", "one\\r\\nLANGUAGE=1", 4);
    Library lib;
    lib.dbSync(nullptr, &host, nullptr);
    // A line break in a value stays inside its own line.
    EXPECT_EQ(params(), (QStringList{"DEFAULT COMPANY=5", "LANGUAGE=3", "AB=value", "NOTE=one  LANGUAGE=1"}));
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(QueryValue(host, "select group_concat(name) from korvo.korvo_session").toString(), "X*BDE*Y");
    // The library's queries run on the host's connection: they see the same session.
    korvo::TQuery q;
    q.SQL().Add(QStringLiteral("select count(*) n from korvo.korvo_session"));
    q.Open();
    EXPECT_EQ(q.FieldByName("n")->AsInteger(), 1);
    q.Close();

    // A second DBSync without new rows: an empty list and language 1.
    lib.dbSync(nullptr, &host, nullptr);
    EXPECT_TRUE(params().isEmpty());
    EXPECT_EQ(language(), 1);
    lib.libExit();
    EXPECT_TRUE(host.isOpen()) << "the host's connection stays open";
}

TEST_F(Lifecycle, LanguageFromTheParameters) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"2", 2}, {"x", 1}, {nullptr, 1}, {"3", 3}};
    Library lib;
    for (const Case& c : cases) {
        if (c.value) row("*BDE*LANGUAGE", c.value, 1);
        lib.dbSync(nullptr, &host, nullptr);
        EXPECT_EQ(language(), c.expected) << (c.value ? c.value : "(none)");
    }
    lib.libExit();
}

TEST_F(Lifecycle, BadHandleRaisesByTypeAndTheLibraryLoadsAgain) {
    {
        Library lib;
        QSqlDatabase closed;
        EXPECT_THROW(lib.dbSync(nullptr, &closed, nullptr), korvo::EDatabaseError);
        EXPECT_THROW(lib.dbSync(nullptr, nullptr, nullptr), korvo::EDatabaseError);
        lib.libExit();
        lib.libExit();  // frees nothing the second time
        EXPECT_EQ(korvo::FindDatabase(QStringLiteral("Data_Base")), nullptr);
        EXPECT_THROW(lib.dbSync(nullptr, &host, nullptr), korvo::Exception);
    }
    Library again;
    row("*BDE*LANGUAGE", "2", 1);
    again.dbSync(nullptr, &host, nullptr);
    EXPECT_EQ(language(), 2);
    again.libExit();
}

TEST_F(Lifecycle, ConnectingByItselfRunsTheConnectHook) {
    row("*BDE*SOCKET", korvo::test::DbSocket(), 1);
    row("*BDE*USER NAME", "korvo", 2);
    row("*BDE*DEFAULT COMPANY", "7", 3);
    Library lib;
    lib.dbSync(nullptr, &host, nullptr);
    korvo::TDatabase* db = korvo::DatabaseByName(QStringLiteral("Data_Base"));
    db->Close();

    qunsetenv("KORVO_ROLE_PASSWORD");
    qunsetenv("KORVO_ROLE_PASSWORD_FILE");
    korvo::TQuery q;
    q.SQL().Add(QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA, current_role() r from dual"));
    EXPECT_THROW(q.Open(), korvo::Exception) << "no role password configured";
    db->Close();

    qputenv("KORVO_ROLE_PASSWORD", "TESTPASSWORD");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA")->AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("r")->AsString().toUpper(), "KORVO_USER");
    q.Close();
    qunsetenv("KORVO_ROLE_PASSWORD");
    lib.libExit();
}

TEST_F(Lifecycle, StartupFailureIsRaisedByTheFirstDBSync) {
    const QString ini = QStringLiteral(KORVO_BINARY_DIR "/bin/traducaodevexpress.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no section before this line\n");
    }
    Library lib;
    try {
        lib.dbSync(nullptr, &host, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const korvo::Exception& e) {
        EXPECT_TRUE(e.Message().contains("traducaodevexpress.ini")) << e.Message().toStdString();
    }
    lib.libExit();
    lib.unload();
    QFile::remove(ini);
}

namespace {

struct Ending {
    QStringList lines;
    QString errors;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
};

// Runs the small host of ExitHost.cpp as a process of its own.
Ending RunExitHost(const QString& application, const QString& ending) {
    QProcess p;
#ifdef KORVO_EXIT_HOST_LSAN_SUPPRESSIONS
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" KORVO_EXIT_HOST_LSAN_SUPPRESSIONS));
    p.setProcessEnvironment(env);
#endif
    p.start(QStringLiteral(KORVO_EXIT_HOST), {application, ending});
    Ending e;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        e.errors = QStringLiteral("did not end");
        return e;
    }
    e.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    e.errors = QString::fromUtf8(p.readAllStandardError());
    e.status = p.exitStatus();
    e.code = p.exitCode();
    return e;
}

const QStringList kEndings = {"libexit-exit", "exit", "libexit-dlclose-exit", "dlclose-exit", "exit-in-app"};

// Runs the small host with the application and each ending; each process must end with
// status 0, no signal, and the lines given.
void ExpectCleanEndings(const QString& application, const QStringList& lines) {
    for (const QString& ending : kEndings) {
        SCOPED_TRACE((application + QLatin1Char(' ') + ending).toStdString());
        const Ending e = RunExitHost(application, ending);
        EXPECT_EQ(e.status, QProcess::NormalExit) << "ended by a signal: " << e.errors.toStdString();
        EXPECT_EQ(e.code, 0) << e.errors.toStdString();
        EXPECT_EQ(e.lines, lines) << e.errors.toStdString();
    }
}

} // namespace

// However the host ends, its process exits with status 0 and no signal: after LibExit nothing
// is left to free; without it the library lets go of its objects (a modeless form left open
// among them) while the application they need exists, at dlclose as at the end of the host's
// application, and leaves them to the process when it ends from inside the application.
TEST_F(Lifecycle, TheHostProcessEndsCleanlyInEveryOrder) {
    ExpectCleanEndings(QStringLiteral("widgets"), {"DBSync: ok", "Ex_F_CadastroRecepcaoProduto: ok"});
}

// A host with a plain QCoreApplication, or with no application object at all: the load
// creates nothing that needs widgets (Qt would abort the process), keeps the failure, and
// the first DBSync raises it; the process still ends cleanly in every order.
TEST_F(Lifecycle, AHostWithoutAWidgetApplicationGetsTheFailureFromDBSync) {
    const QStringList failure = {QStringLiteral("DBSync: Exception: A biblioteca precisa de uma QApplication: o programa "
                                                "hospedeiro deve criá-la antes de carregar a biblioteca.")};
    ExpectCleanEndings(QStringLiteral("core"), failure);
    ExpectCleanEndings(QStringLiteral("none"), failure);
}

namespace {

// The translation file beside the program while it exists.
struct TranslationFile {
    explicit TranslationFile(const QByteArray& text) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    ~TranslationFile() { QFile::remove(path); }
    const QString path = QStringLiteral(KORVO_BINARY_DIR "/bin/traducaodevexpress.ini");
};

// The built-in texts as a grid, its count footer, a navigator and a date editor show them.
QStringList BuiltInTexts() {
    korvo::TcxGridDBTableView grid;
    korvo::TDBNavigator navigator;
    navigator.show();
    korvo::TDBDateEdit date;
    date.show();
    QWidget* calendar = date.DropDown();
    const QStringList texts = {grid.NoDataText(),
                               grid.FooterText({QStringLiteral("CODIGO"), korvo::TcxFooterSummaryItem::skCount, QString()}),
                               navigator.Button(korvo::TDBNavigator::nbFirst)->toolTip(),
                               navigator.Button(korvo::TDBNavigator::nbPost)->toolTip(),
                               date.CalendarButton()->toolTip(),
                               calendar->findChild<QPushButton*>(QStringLiteral("DatePopupToday"))->text(),
                               calendar->findChild<QPushButton*>(QStringLiteral("DatePopupClear"))->text()};
    calendar->close();
    return texts;
}

const QStringList kDefaultTexts = {"<Nenhum dado para exibir>", "Registros: 0", "Primeiro", "Gravar", "Calendário", "Hoje", "Limpar"};

} // namespace

// The file beside the host program translates the built-in texts of the grids and the
// editors (its second section); what it does not give, and everything once the library
// is released, keeps the Portuguese default.
TEST_F(Lifecycle, TheTranslationFileReachesTheGridsAndTheDateEditor) {
    EXPECT_EQ(BuiltInTexts(), kDefaultTexts) << "before the library loads";
    {
        TranslationFile file("[English]\nGridNoData=<No data to display>\nDatePopupToday=Today\n"
                             "[Portugu\xc3\xaas (Brasil)]\n; the language the library selects\n"
                             "GridNoData=<Sem linhas>\nGridFooterCount=Linhas: %1\nNavigatorFirst=In\xc3\xad" "cio\n"
                             "DateButtonHint=Escolher a data\nDatePopupToday=Dia de hoje\nDatePopupClear=Apagar\n");
        Library lib;
        EXPECT_EQ(BuiltInTexts(), QStringList({"<Sem linhas>", "Linhas: 0", "Início", "Gravar", "Escolher a data", "Dia de hoje", "Apagar"}));
        lib.libExit();
        EXPECT_EQ(BuiltInTexts(), kDefaultTexts) << "after LibExit";
    }
    Library without;
    EXPECT_EQ(BuiltInTexts(), kDefaultTexts) << "without the file";
    without.libExit();
}
