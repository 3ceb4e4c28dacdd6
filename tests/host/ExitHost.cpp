// A small host that loads the library, hands it its connection and ends in a given way,
// so that the lifecycle tests can see how the process ends.
//   test_exit_host APPLICATION ENDING
// APPLICATION: the application object the host makes before it loads the library
//   widgets   a QApplication (on main's stack, destroyed when main returns)
//   core      a plain QCoreApplication
//   none      no application object at all
// ENDING:
//   libexit-exit          LibExit, then main returns (no dlclose)
//   exit                  main returns without LibExit or dlclose
//   libexit-dlclose-exit  LibExit, dlclose, then main returns
//   dlclose-exit          dlclose without LibExit, then main returns
//   exit-in-app           std::exit while the application object still exists, no LibExit
// With a QApplication the host also leaves a modeless receiving list form open.
// The host prints one line per step ("DBSync: ok" or the exception's class and message).
#include "platform/rtl/Exceptions.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Runs one export; an exception is printed and the host goes on.
template <typename F>
void step(const char* name, F call) {
    try {
        call();
        say(QString::fromLatin1(name) + QStringLiteral(": ok"));
    } catch (const korvo::Exception& e) {
        say(QString::fromLatin1(name) + QStringLiteral(": ") + e.ClassName() + QStringLiteral(": ") + e.Message());
    }
}

int run(const QString& ending) {
    void* lib = dlopen(KORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 3;
    }
    auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(lib, "DBSync"));
    auto libExit = reinterpret_cast<LibExitProc>(dlsym(lib, "LibExit"));
    auto receiving = reinterpret_cast<ExCadastroRecepcaoProdutoProc>(dlsym(lib, "Ex_F_CadastroRecepcaoProduto"));
    if (!dbSync || !libExit || !receiving) {
        std::fprintf(stderr, "dlsym: an export is missing\n");
        return 3;
    }
    {
        // The driver needs an application object to load; without one the handle stays closed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("exit_host"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("KORVO_DB_SOCKET"));
        db.setUserName(QStringLiteral("korvo"));
        db.setDatabaseName(QStringLiteral("korvo"));
        if (QCoreApplication::instance() && !db.open()) {
            std::fprintf(stderr, "open: %s\n", db.lastError().text().toUtf8().constData());
            return 3;
        }
        step("DBSync", [&] { dbSync(nullptr, &db, nullptr); });
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QSqlQuery(db).exec(QStringLiteral("BEGIN korvo.pkg_korvo.set_empresa(1); END;"));
            step("Ex_F_CadastroRecepcaoProduto", [&] { receiving(nullptr, false); });
        }
        if (ending == QLatin1String("exit-in-app")) std::exit(0);
        if (ending.startsWith(QLatin1String("libexit"))) libExit();
    }
    if (ending.contains(QLatin1String("dlclose")) && dlclose(lib) != 0) {
        std::fprintf(stderr, "dlclose: %s\n", dlerror());
        return 4;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_exit_host widgets|core|none ENDING\n");
        return 2;
    }
    const QString application = QString::fromLatin1(argv[1]);
    const QString ending = QString::fromLatin1(argv[2]);
    if (application == QLatin1String("none")) return run(ending);
    if (application == QLatin1String("core")) {
        QCoreApplication app(argc, argv);
        return run(ending);
    }
    QApplication app(argc, argv);
    return run(ending);
}
