// korvo-host: a small host of the library. It opens the host database, leaves the
// session parameters for the library, loads it, hands over its connection and runs
// what the command line asks.
#include "BoletoDemo.h"
#include "BoletoPdf.h"
#include "HostSession.h"
#include "WindowCommand.h"
#include "PrintCommand.h"

#include "platform/db/Database.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace korvo;
using namespace korvo::host;

namespace {

void out(const QString& s) { std::fprintf(stdout, "%s\n", s.toUtf8().constData()); }

// sync: the handshake alone, reporting what the library took over.
int commandSync(const HostSettings& settings) {
    QSqlDatabase db = OpenHostConnection(settings);
    SyncedLibrary lib(db, settings);
    out(QStringLiteral("DBSync: the library took over the host's connection."));
    // The lookup may find nothing; the parameters are then left out of the report and the command
    // still succeeds.
    if (TDatabase* data = FindDatabase(QStringLiteral("Data_Base"))) {
        out(QStringLiteral("Session parameters of \"Data_Base\":"));
        for (const QString& line : data->Params()) out(QStringLiteral("  ") + line);
    }
    // Languages count from 1 and the name list from 0, so language 3 reads entry 2. value() gives
    // an empty name when the number is outside the list.
    if (TLangDispatcher* lang = TLangDispatcher::Main())
        out(QStringLiteral("Active language: %1 (%2)").arg(lang->ActiveLanguage()).arg(lang->LanguageNames().value(lang->ActiveLanguage() - 1)));
    // Comes after the last use of the database and dispatcher pointers fetched above.
    lib.Release();
    out(QStringLiteral("LibExit: the library was released and unloaded."));
    return 0;
}

} // namespace

// Sets up the environment, reads the command line and hands over to one command. The environment
// has to be settled before QApplication is constructed, because Qt chooses its platform plug-in
// there. The exit code is 2 for a missing socket or an unknown command and 1 for an exception
// caught here; otherwise it is what the command returns.
int main(int argc, char** argv) {
    // A batch run needs no display; windows are shown only when there is one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a batch run (su, a container, CI) often has none
    // set, and Qt would warn about it on every run. The host gives itself one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The user id keeps the folders of different users apart: for user 1000 the name ends in
        // korvo-runtime-1000.
        const QString dir = QDir::tempPath() + QStringLiteral("/korvo-runtime-%1").arg(getuid());
        QDir().mkpath(dir);
        // Qt expects this folder to be accessible to its owner alone, and mkpath by itself leaves
        // the rights to the process's umask.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The environment holds bytes, so the path is converted to the encoding used for file
        // names.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvo-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Host program of the meat-packing ERP plug-in library.\n\n"
        "Commands:\n"
        "  sync   hand the connection to the library and report what it took over\n"
        "  print EXPORT_NAME   print one document of the certificate form as text pages and a PDF file\n"
        "  print-avulso EXPORT_NAME   print one stand-alone certificate or guide of typed items (--itens)\n"
        "  window   open a list form of the library in a window (--form, --close-after)\n"
        "  boleto-demo OUTPUT_DIR   write remittances of banks 341, 653 and 104, read the banks' answers and\n"
        "           write the return reports\n"
        "  boleto-pdf OUTPUT_DIR   write the PDF of a slip of each of the 28 banks and of one of bank 399\n"
        "           without registered collection"));
    // The option is kept so that the code below can tell a help request before the parser acts on
    // it.
    const QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Unix socket of the host database (default: $KORVO_DB_SOCKET)."), QStringLiteral("path"));
    QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user (default: korvo)."), QStringLiteral("name"), QStringLiteral("korvo"));
    QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Path of the library (default: beside this program)."), QStringLiteral("path"));
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("Language: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company code."), QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({socket, user, library, language, company});
    AddPrintOptions(parser);
    AddWindowOptions(parser);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("sync (default), print, print-avulso, window, boleto-demo or boleto-pdf"),
                                 QStringLiteral("[command] [argument]"));
    // The help names the print exports this build of the library has.
    if (parser.parse(app.arguments()) && parser.isSet(help)) {
        // parse() only reads the arguments, whereas process() prints the help and exits, so the
        // text must be extended in between. The library is consulted for its exports only when
        // help is asked for. If parsing fails this block is skipped and process() reports the
        // error.
        const QString path = parser.isSet(library) ? parser.value(library) : DefaultLibraryPath();
        parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\n\n") + PrintExportsHelp(path));
    }
    // Ends the program itself after --help or on a wrong option, so the code below sees only valid
    // options.
    parser.process(app);

    HostSettings s;
    // The command line wins over the environment variable; an empty result is dealt with further
    // down, once it is known whether the command needs a database.
    s.socket = parser.isSet(socket) ? parser.value(socket) : qEnvironmentVariable("KORVO_DB_SOCKET");
    s.user = parser.value(user);
    s.library = parser.isSet(library) ? parser.value(library) : DefaultLibraryPath();
    // toInt() gives 0 for text that is not a number, so "--language en" passes on 0 and not the
    // default 1.
    s.language = parser.value(language).toInt();
    s.company = parser.value(company).toInt();
    // The two boleto commands are taken before the socket check, so they run without a database
    // socket. They receive the whole positional list, in which the command's own name is still
    // entry 0.
    if (parser.positionalArguments().value(0) == QLatin1String("boleto-demo")) return CommandBoletoDemo(parser.positionalArguments());
    if (parser.positionalArguments().value(0) == QLatin1String("boleto-pdf")) return CommandBoletoPdf(parser.positionalArguments());
    if (s.socket.isEmpty()) {
        std::fprintf(stderr, "korvo-host: no database socket (--socket or KORVO_DB_SOCKET)\n");
        return 2;
    }
    // With no positional argument the command is sync. The comparisons above saw an empty string
    // in that case and matched nothing.
    const QString command = parser.positionalArguments().value(0, QStringLiteral("sync"));
    try {
        // Each command opens its own connection from these settings; the print and window commands
        // also get the parser, to read their own options and arguments.
        if (command == QLatin1String("sync")) return commandSync(s);
        if (command == QLatin1String("print")) return CommandPrint(s, parser);
        if (command == QLatin1String("print-avulso")) return CommandPrintAvulso(s, parser);
        if (command == QLatin1String("window")) return CommandWindow(s, parser);
        std::fprintf(stderr, "korvo-host: unknown command %s\n", command.toUtf8().constData());
        return 2;
    } catch (const korvo::Exception& e) {
        // Stands before the general handler so that the message can name the exception's class as
        // well as its text.
        std::fprintf(stderr, "korvo-host: %s: %s\n", e.ClassName().toUtf8().constData(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvo-host: %s\n", e.what());
    }
    // Reached only from the handlers above, since every path through the try block returns.
    return 1;
}
