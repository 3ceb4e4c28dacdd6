// The receiving export as the host calls it: the library loaded with dlopen, DBSync on the
// host's connection, then Ex_F_CadastroRecepcaoProduto modal (after the server-clock
// check) or modeless.
#include "TestDb.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionHandler.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

using korvo::test::ExecSql;

namespace {

// Drives the built library through its exported procedures, against the test database. SetUp opens
// the connection, loads the data, resolves the exports and passes the connection to DBSync before
// a test opens the form. The tests then call the form's export, modal or modeless, with the
// session's clock shifted. A hook collects the message texts for comparison. TearDown calls
// LibExit before the library is unloaded.
const char* kLibrary = KORVO_BINARY_DIR "/bin/libR40317_QX52081.so";

class Exportacao : public ::testing::Test {
protected:
    void SetUp() override {
        host = korvo::test::OpenTestDatabase(QStringLiteral("host"));
        korvo::test::RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/receiving_forms/recepcao.sql"));
        ExecSql(host, "delete from korvo.korvo_session_rows");
        // RTLD_NOW resolves the symbols during the load, so a missing one fails here with the
        // dlerror text and not at a later call.
        handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit"));
        abre = reinterpret_cast<ExCadastroRecepcaoProdutoProc>(dlsym(handle, "Ex_F_CadastroRecepcaoProduto"));
        ASSERT_NE(abre, nullptr);
        dbSync(nullptr, &host, nullptr);
        ExecSql(host, "BEGIN korvo.pkg_korvo.set_empresa(1); END;");
        // The hook captures this fixture, so TearDown clears it before the fixture goes. Each
        // message is answered with OK.
        korvo::SetMessageHook([this](const korvo::TMessageRequest& r) {
            messages << r.text;
            return int(korvo::mrOk);
        });
    }
    void TearDown() override {
        korvo::SetMessageHook({});
        if (host.isOpen()) ExecSql(host, "SET time_zone = SYSTEM");
        // LibExit is code inside the library, so it runs before dlclose. It is null when loading
        // failed or when a test has already called it.
        if (libExit) libExit();
        if (handle) dlclose(handle);
    }
    // The server's clock as far ahead of the computer's as the minutes say (behind when
    // negative): the session's time zone, which SYSDATE follows.
    void relogioDoServidor(int minutos) {
        // The computer's UTC offset in minutes plus the shift: at UTC-3, a shift of 181 gives 1
        // and '+00:01', and -181 gives -361 and '-06:01'.
        const int local = QDateTime::currentDateTime().offsetFromUtc() / 60 + minutos;
        // The sign is written on its own, so hours and minutes are taken from the positive value.
        const int a = std::abs(local);
        ExecSql(host, QStringLiteral("SET time_zone = '%1%2:%3'")
                          .arg(local < 0 ? "-" : "+")
                          .arg(a / 60, 2, 10, QLatin1Char('0'))
                          .arg(a % 60, 2, 10, QLatin1Char('0')));
    }
    static QWidget* listaAberta() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_CadastroRecepcaoProduto")) return w;
        return nullptr;
    }

    QSqlDatabase host;
    void* handle = nullptr;
    LibExitProc libExit = nullptr;
    ExCadastroRecepcaoProdutoProc abre = nullptr;
    QStringList messages;
};

} // namespace

TEST_F(Exportacao, ModalOpensOnlyWhenTheServerClockIsWithinThreeHours) {
    struct Caso {
        int minutos;
        // The limit is 180 minutes; one minute either side, ahead and behind, keeps the cases off
        // the exact edge.
        bool abre;
    } casos[] = {{0, true}, {179, true}, {-179, true}, {181, false}, {-181, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.minutos);
        messages.clear();
        relogioDoServidor(c.minutos);
        bool vista = false;
        QString titulo;
        // Closes the form once it is the modal window (looked for until then: the form's
        // showing lets the event queue run before its modal loop starts).
        QTimer fecha;
        QElapsedTimer relogio;
        relogio.start();
        // The modal call blocks this function, so the timer closes the form from inside the form's
        // own event loop.
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->isVisible() && w->objectName() == QLatin1String("F_CadastroRecepcaoProduto")) {
                vista = true;
                titulo = w->windowTitle();
                fecha.stop();
                w->close();
            } else if (relogio.elapsed() > 3000) {
                fecha.stop();
            }
        });
        fecha.start(20);
        abre(nullptr, true);
        EXPECT_EQ(vista, c.abre);
        if (c.abre) {
            EXPECT_EQ(titulo, "Produtos Rastreados de Terceiros");
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        } else {
            EXPECT_EQ(messages, QStringList{"Data/hora do servidor é muito diferente do computador local."});
        }
        QApplication::processEvents();
        EXPECT_EQ(listaAberta(), nullptr) << "the form goes when the call returns";
    }
}

TEST_F(Exportacao, ModelessStaysOpenWithoutTheClockCheckUntilLibExit) {
    // Four hours is past the limit that stops the modal call.
    relogioDoServidor(240);
    abre(nullptr, false);
    QWidget* w = listaAberta();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    libExit();
    // Cleared so that TearDown does not call LibExit a second time.
    libExit = nullptr;
    QApplication::processEvents();
    EXPECT_EQ(listaAberta(), nullptr);
}
