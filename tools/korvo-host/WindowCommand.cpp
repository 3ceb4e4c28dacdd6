/*
 * Opens one form in a modal window on top of a synced library, or lists the forms on offer. The
 * options are registered with the host's parser first and read back when the command runs. The
 * connection and the library come up before the form name is looked at, so even the listing needs
 * both. Every branch then falls through to the single release of the library at the end.
 */
#include "WindowCommand.h"

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "prints/kit/LibraryExports.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

namespace korvo::host {

namespace {

const QCommandLineOption& formOption() {
    // Built on first use and kept, so that registering the option and reading its value go through
    // the same object and the names cannot differ.
    static const QCommandLineOption o(QStringLiteral("form"),
                                      QStringLiteral("window: the form to open (default: empresas; recepcao: the traced-product "
                                                     "receptions, through their export; list: the forms offered)."),
                                      QStringLiteral("name"), QStringLiteral("empresas"));
    return o;
}
const QCommandLineOption& closeAfterOption() {
    static const QCommandLineOption o(QStringLiteral("close-after"), QStringLiteral("window: close the window after this many milliseconds."),
                                      QStringLiteral("ms"));
    return o;
}

void out(const QString& s) { std::fprintf(stdout, "%s\n", s.toUtf8().constData()); }

} // namespace

void AddWindowOptions(QCommandLineParser& parser) { parser.addOptions({formOption(), closeAfterOption()}); }

int CommandWindow(const HostSettings& settings, const QCommandLineParser& parser) {
    QSqlDatabase db = OpenHostConnection(settings);
    SyncedLibrary lib(db, settings);
    const QString name = parser.value(formOption());
    int rc = 0;
    bool ok = false;
    // Without the option the text is empty, ok becomes false and the window waits for the user. A
    // negative number is ignored too, while 0 asks for closing as soon as events run.
    const int ms = parser.value(closeAfterOption()).toInt(&ok);
    if (name == QLatin1String("list")) {
        out(QStringLiteral("recepcao  Produtos Rastreados de Terceiros (Ex_F_CadastroRecepcaoProduto)"));
        for (const QString& n : RegisteredForms()) out(n + QStringLiteral("  ") + RegisteredFormCaption(n));
    } else if (name == QLatin1String("recepcao")) {
        // As the host opens it: the export, modal; it checks the server's clock first.
        auto open = reinterpret_cast<ExCadastroRecepcaoProdutoProc>(lib.Library().Symbol("Ex_F_CadastroRecepcaoProduto"));
        out(QStringLiteral("Window: Produtos Rastreados de Terceiros (recepcao)"));
        if (ok && ms >= 0) {
            // Closes whatever modal window is up at the time (the list form, or the
            // editing form and then the list form).
            auto* timer = new QTimer(qApp);
            // Runs inside the event loop of the modal window. One tick closes one window, the
            // topmost, so nested windows need several ticks.
            QObject::connect(timer, &QTimer::timeout, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
            // The repeating timer starts only after the delay: with 1000 ms the first close comes
            // at about 1200 ms, the next at 1400. The timer is also the context object, so
            // deleting it cancels a start still pending.
            QTimer::singleShot(ms, timer, [timer] { timer->start(200); });
            open(nullptr, true);
            // Stops the ticks once the export has returned; otherwise they would go on closing
            // modal windows opened later.
            delete timer;
        } else {
            open(nullptr, true);
        }
        out(QStringLiteral("Window closed."));
    } else if (std::unique_ptr<TForm> form = CreateRegisteredForm(name)) {
        out(QStringLiteral("Window: %1 (%2)").arg(form->Caption(), name));
        // The form is the context object, so if the user closes it early and it is freed, the
        // pending call is dropped and does not touch a dead form.
        if (ok && ms >= 0) QTimer::singleShot(ms, form.get(), [f = form.get()] { f->Close(); });
        // The form closes through its own questions; the host then frees it, before the
        // library that holds its code goes.
        form->ShowModal();
        out(QStringLiteral("Window closed."));
    } else {
        std::fprintf(stderr, "korvo-host: the library offers no form named %s\n", name.toUtf8().constData());
        // Sets the code instead of returning, so that the library is still released below.
        rc = 2;
    }
    // The form declared in the condition above lives until the end of the whole if chain, so it is
    // already destroyed here.
    lib.Release();
    return rc;
}

} // namespace korvo::host
