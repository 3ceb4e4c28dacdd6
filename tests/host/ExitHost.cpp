// A small host that loads the library, hands it its connection and ends in the way its
// first argument names, so that the tests can check how the process ends:
//   libexit-exit          LibExit, then the host returns from main (no dlclose)
//   exit                  the host returns from main without LibExit or dlclose
//   libexit-dlclose-exit  LibExit, dlclose, then the host returns from main
//   coreapp               a QCoreApplication host: DBSync must raise the kept failure
//   noapp                 no application object at all: the same
// A DBSync that raises prints the exception's class and message and the host goes on.
#include "platform/rtl/Exceptions.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace {

int run(const char* mode) {
    void* lib = dlopen(KORVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 3;
    }
    auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(lib, "DBSync"));
    auto libExit = reinterpret_cast<LibExitProc>(dlsym(lib, "LibExit"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("exit_host"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("KORVO_DB_SOCKET"));
        db.setUserName(QStringLiteral("korvo"));
        db.setDatabaseName(QStringLiteral("korvo"));
        if (QCoreApplication::instance() && !db.open()) {
            std::fprintf(stderr, "open: %s\n", db.lastError().text().toUtf8().constData());
            return 3;
        }
        try {
            dbSync(nullptr, &db, nullptr);
            std::printf("DBSync: ok\n");
        } catch (const korvo::Exception& e) {
            std::printf("DBSync: %s: %s\n", e.ClassName().toUtf8().constData(), e.Message().toUtf8().constData());
        }
        std::fflush(stdout);
        if (std::strcmp(mode, "exit") != 0) libExit();
    }
    if (std::strcmp(mode, "libexit-dlclose-exit") == 0 && dlclose(lib) != 0) return 4;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "noapp") == 0) return run(mode);
    if (std::strcmp(mode, "coreapp") == 0) {
        QCoreApplication app(argc, argv);
        return run(mode);
    }
    QApplication app(argc, argv);
    return run(mode);
}
