#pragma once
// What a host does around the library: its own connection to the host database, the
// session parameters it leaves for the library, and the library loaded by name.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace korvo::host {

struct HostSettings {
    QString socket;       // Unix socket of the host database
    QString user = QStringLiteral("korvo");
    QString database = QStringLiteral("korvo");
    QString library;      // path of the library; beside the program when empty
    int language = 1;
    int company = 1;
};

// Opens the host's connection; raises std::runtime_error with the server's message.
QSqlDatabase OpenHostConnection(const HostSettings& s);

// Writes the session parameters (*BDE*NAME rows in order) for the library to take over.
void WriteSessionParameters(QSqlDatabase db, const QStringList& nameValueLines);

// The session parameters a host of the stand-in writes: the connection settings, the
// language and the default company.
QStringList DefaultSessionParameters(const HostSettings& s);

// The library loaded with dlopen; unloaded on destruction.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // The export of that exact name; raises std::runtime_error when missing.
    void* Symbol(const char* name) const;
    void Unload();

private:
    void* m_handle = nullptr;
};

QString DefaultLibraryPath();

// The library as a host holds it after the handshake: the session parameters written, the
// library loaded and DBSync called with the host's connection. Release (or destruction,
// also when a command fails) calls LibExit and unloads it, once.
class SyncedLibrary {
public:
    SyncedLibrary(QSqlDatabase& db, const HostSettings& s);
    ~SyncedLibrary();
    SyncedLibrary(const SyncedLibrary&) = delete;
    SyncedLibrary& operator=(const SyncedLibrary&) = delete;
    const LoadedLibrary& Library() const { return m_library; }
    void Release();

private:
    LoadedLibrary m_library;
    bool m_released = false;
};

} // namespace korvo::host
