// The library as the host sees it: loaded with dlopen, bound by export name.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "prints/kit/LibraryExports.h"

#include <QFile>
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

TEST_F(Lifecycle, ExportsResolveByExactName) {
    Library lib;
    EXPECT_NE(lib.dbSync, nullptr);
    EXPECT_NE(lib.libExit, nullptr);
    EXPECT_EQ(dlsym(lib.handle, "dbsync"), nullptr) << "names match with their case";
    lib.libExit();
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
