/*
 * Connects to the host database and runs a dynamically loaded library against it. SyncedLibrary
 * ties the steps together: it loads the library, writes the session parameters, then hands the
 * connection to DBSync. Release calls LibExit and unloads, either explicitly or from the
 * destructor. Errors are thrown as std::runtime_error.
 */
#include "HostSession.h"

#include "prints/kit/LibraryExports.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <dlfcn.h>
#include <stdexcept>

namespace korvo::host {

QSqlDatabase OpenHostConnection(const HostSettings& s) {
    const QString name = QStringLiteral("korvo_host");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (!db.isValid())
        throw std::runtime_error("the Qt SQL driver QMYSQL is not available: install libqt6sql6-mysql");
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + s.socket);
    db.setUserName(s.user);
    db.setDatabaseName(s.database);
    if (!db.open()) throw std::runtime_error(("cannot open the host database: " + db.lastError().text()).toStdString());
    return db;
}

void WriteSessionParameters(QSqlDatabase db, const QStringList& lines) {
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("insert into korvo.korvo_session (name, c_value, n_value) values (?, ?, ?)")))
        throw std::runtime_error(q.lastError().text().toStdString());
    int order = 0;
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Splits at the first "=", which each line must have: "LANGUAGE=1" is stored as
        // "*BDE*LANGUAGE" with "1", and later "=" signs stay in the value.
        q.addBindValue(QStringLiteral("*BDE*") + line.left(eq));
        q.addBindValue(line.mid(eq + 1));
        q.addBindValue(++order);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

QStringList DefaultSessionParameters(const HostSettings& s) {
    return {QStringLiteral("SOCKET=") + s.socket, QStringLiteral("USER NAME=") + s.user,
            QStringLiteral("DATABASE NAME=") + s.database, QStringLiteral("LANGUAGE=%1").arg(s.language),
            QStringLiteral("DEFAULT COMPANY=%1").arg(s.company)};
}

LoadedLibrary::LoadedLibrary(const QString& path) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols from serving other libraries.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
}

LoadedLibrary::~LoadedLibrary() { Unload(); }

void LoadedLibrary::Unload() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

// The pointer is valid only until Unload.
void* LoadedLibrary::Symbol(const char* name) const {
    void* p = m_handle ? dlsym(m_handle, name) : nullptr;
    if (!p) throw std::runtime_error(std::string("the library has no export ") + name);
    return p;
}

// The library loads first, so a failed load writes no parameters; they are in the table before
// DBSync runs.
SyncedLibrary::SyncedLibrary(QSqlDatabase& db, const HostSettings& s) : m_library(s.library) {
    WriteSessionParameters(db, DefaultSessionParameters(s));
    auto dbSync = reinterpret_cast<DBSyncProc>(m_library.Symbol("DBSync"));
    dbSync(nullptr, &db, nullptr);
}

SyncedLibrary::~SyncedLibrary() {
    // An exception leaving a destructor would end the process; call Release directly to see its
    // errors.
    try {
        Release();
    } catch (...) {
    }
}

void SyncedLibrary::Release() {
    if (m_released) return;
    // Set before the call, so a throw from LibExit does not make the destructor call it again.
    m_released = true;
    reinterpret_cast<LibExitProc>(m_library.Symbol("LibExit"))();
    m_library.Unload();
}

QString DefaultLibraryPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(korvo::kLibraryFileName));
}

} // namespace korvo::host
