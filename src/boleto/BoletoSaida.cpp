/*
 * Turns a slip into its outputs: a preview, a print, a PDF on disk or a black-and-white image.
 * Each TTitulo output builds a form, calls Generate for the laid-out pages and hands the same
 * pages to Qt, the PDF writer or the image renderer. The clock, temporary folder, printer name and
 * print object are globals read at the moment of use, so a replacement has to be set before the
 * output is called.
 */
#include "boleto/BoletoSaida.h"

#include "boleto/Boleto5.h"
#include "boleto/Cobranca.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvo {

namespace {

TDateTime RelogioSistema() { return Now(); }
TDateTime (*g_relogio)() = &RelogioSistema;
QString g_pastaTemporaria;
QString g_impressora;
TSaidaImpressaBoleto* g_saida = nullptr;

// Reads errno at the moment of the call, so it has to run before another system call can overwrite
// it.
QString Erro() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The page of the pages that holds the band, and where.
const TLayoutPage* PaginaDaBanda(const TLayoutPages& paginas, const QString& banda, QRectF& lugar) {
    // The first match in page order wins. The result points into paginas, which must outlive it;
    // lugar stays untouched when nothing matches.
    for (const TLayoutPage& p : paginas.Pages)
        for (const TLayoutBandPlace& b : p.Bands)
            if (b.Name == banda) {
                lugar = b.Rect;
                return &p;
            }
    return nullptr;
}

// Shared by the renderer and the crop in ImagemFichaCompensacao: both must use the same value or
// the crop lands on the wrong rows.
constexpr double DpiImagem = 96;

// The threshold turns each pixel plainly black or white; a diffusing dither would scatter dots
// along the edges of the bars.
QImage Monocromatica(const TLayoutPage& pagina) {
    return RenderLayoutPage(pagina, DpiImagem).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// Creates the file exclusively, never through a link; -1 when the name is taken.
int CriarExclusivo(const QString& caminho) {
    const QByteArray c = QFile::encodeName(caminho);
    const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a taken name comes back as -1. Other failures throw, otherwise the retry loop in
    // GerarPDF would never end on, say, a missing permission.
    if (fd < 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(caminho, Erro()));
    return fd;
}

} // namespace

TDateTime AgoraBoleto() { return g_relogio(); }
void DefinirRelogioSaidaBoleto(TDateTime (*relogio)()) { g_relogio = relogio ? relogio : &RelogioSistema; }

void DefinirPastaTemporariaBoleto(const QString& pasta) { g_pastaTemporaria = pasta; }

QString PastaPdfBoleto() {
    const QString base = g_pastaTemporaria.isEmpty() ? QDir::tempPath() : g_pastaTemporaria;
    const QString pasta = base + QStringLiteral("/korvo-boletos-") + QString::number(::getuid());
    const QByteArray c = QFile::encodeName(pasta);
    // An existing entry is accepted here because the folder normally remains from an earlier slip;
    // the checks below decide whether it can be used.
    if (::mkdir(c.constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\": %2").arg(pasta, Erro()));
    struct stat st {};
    // lstat describes a link itself instead of its target, so a link fails the S_ISDIR test below.
    if (::lstat(c.constData(), &st) != 0)
        throw Exception(QStringLiteral("Não foi possível ler a pasta \"%1\": %2").arg(pasta, Erro()));
    // The mask 077 keeps the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        throw Exception(QStringLiteral("A pasta \"%1\" não é uma pasta só do usuário; os boletos não são gravados nela")
                            .arg(pasta));
    return pasta;
}

QString NomeArquivoPdfBoleto(const QString& nossoNumero, const QString& numeroDocumento, TDateTime quando) {
    // A separator would make the name point into another folder, and a NUL would cut it short in
    // the system call.
    for (const QString* parte : {&nossoNumero, &numeroDocumento})
        if (parte->contains(QLatin1Char('/')) || parte->contains(QLatin1Char('\\')) || parte->contains(QChar(0)))
            throw Exception(QStringLiteral("O nosso número e o número do documento não podem ter \"/\", \"\\\" nem "
                                           "caracteres nulos no nome do arquivo PDF (\"%1\")")
                                .arg(QString(*parte).replace(QChar(0), QLatin1Char('?'))));
    // In the format MM is the month and mm the minutes. The two numbers are joined without a
    // separator, so "12" + "345" and "123" + "45" give the same name within one second; GerarPDF
    // then adds its counter.
    return QStringLiteral("Tit") + nossoNumero + numeroDocumento +
           QDateTimeFromDateTime(quando).toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
}

QString ImpressoraBoleto() { return g_impressora; }
void DefinirImpressoraBoleto(const QString& impressora) { g_impressora = impressora; }

void TSaidaImpressaBoleto::Visualizar(const TLayoutPages& paginas) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialogo(&printer);
    dialogo.setWindowTitle(paginas.Title);
    // Runs for each repaint the dialog asks for. Capturing paginas by reference works because exec
    // returns only after the dialog closes.
    QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested,
                     [&paginas](QPrinter* p) { PrintLayoutPages(paginas, *p); });
    if (auto* w = dialogo.findChild<QPrintPreviewWidget*>()) w->fitInView();
    dialogo.exec();
}

void TSaidaImpressaBoleto::Imprimir(const TLayoutPages& paginas, const QString& impressora) {
    const QPrinterInfo info = impressora.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(impressora);
    if (info.isNull())
        throw Exception(impressora.isEmpty() ? QStringLiteral("Não há impressora padrão para imprimir o boleto.")
                                             : QStringLiteral("A impressora \"%1\" não foi encontrada.").arg(impressora));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    PrintLayoutPages(paginas, printer);
}

void DefinirSaidaImpressaBoleto(TSaidaImpressaBoleto* saida) { g_saida = saida; }

TSaidaImpressaBoleto& SaidaImpressaBoleto() {
    static TSaidaImpressaBoleto qt;
    // The replacement is held as a bare pointer and looked up on each call, so it must be unset
    // before it is destroyed.
    return g_saida ? *g_saida : qt;
}

// --- TTitulo ------------------------------------------------------------------------------

namespace {
// The form's own printer wins over the global one; if both are empty, Imprimir receives an empty
// name and takes the system default.
QString ImpressoraDe(const TFormBoleto& f) { return f.Impressora.isEmpty() ? ImpressoraBoleto() : f.Impressora; }
} // namespace

void TTitulo::Visualizar() {
    const std::unique_ptr<TFormBoleto> f = MontarBoleto();
    SaidaImpressaBoleto().Visualizar(f->Generate());
}

void TTitulo::Imprimir() {
    const std::unique_ptr<TFormBoleto> f = MontarBoleto();
    SaidaImpressaBoleto().Imprimir(f->Generate(), ImpressoraDe(*f));
}

QString TTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao) {
    (void)OrigemGeracao; // the PDF depends on no printer, whatever the origin
    // Folder, name and pages come before the file is created, so a failure in any of them leaves
    // nothing on disk.
    const QString pasta = PastaPdfBoleto();
    const QString nome = NomeArquivoPdfBoleto(fNossoNumero, fNumeroDocumento, AgoraBoleto());
    const std::unique_ptr<TFormBoleto> f = MontarBoleto();
    const TLayoutPages paginas = f->Generate();

    // The name as given, or with a counter when another file has it.
    QString caminho = pasta + QLatin1Char('/') + nome;
    int fd = CriarExclusivo(caminho);
    // chopped(4) drops ".pdf": a taken "Tit1.pdf" leads to "Tit1-2.pdf", then "Tit1-3.pdf", until
    // a name is free.
    for (int n = 2; fd < 0; ++n) {
        caminho = pasta + QLatin1Char('/') + nome.chopped(4) + QStringLiteral("-%1.pdf").arg(n);
        fd = CriarExclusivo(caminho);
    }
    // The file exists from here on. A failed print or preview also lands in the catch and removes
    // the PDF, even though it was fully written.
    try {
        QFile arquivo;
        if (!arquivo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
        }
        SaveLayoutPdf(paginas, arquivo, caminho);
        // Flushing first brings out write errors still hidden in the buffer, such as a full disk,
        // before the path is returned.
        if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, arquivo.errorString()));
        arquivo.close();

        MensagemInstrucao = f->Linhas(QStringLiteral("txtInstrucoes"));
        if (Operacao.startsWith(QLatin1Char('I'))) SaidaImpressaBoleto().Imprimir(paginas, ImpressoraDe(*f));
        else if (Operacao.startsWith(QLatin1Char('V'))) SaidaImpressaBoleto().Visualizar(paginas);
    } catch (...) {
        // Nobody gets the name of a file that failed: it does not stay behind.
        QFile::remove(caminho);
        throw;
    }
    return caminho;
}

void TTitulo::SelecionarImpressoraPDF(TFormBoleto& ARelatorio) const {
    // Takes the first printer with "PDF" in its name, in any letter case; with none, the form
    // keeps its printer.
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
            if (ARelatorio.Impressora != nome) ARelatorio.Impressora = nome;
            return;
        }
}

QImage TTitulo::ImagemBoleto() {
    TBoleto b;
    PreencherBoleto(b);
    const TLayoutPages paginas = b.Generate();
    return Monocromatica(paginas.Pages.front());
}

QImage TTitulo::ImagemFichaCompensacao() {
    TBoleto b;
    PreencherBoleto(b);
    const TLayoutPages paginas = b.Generate();
    QRectF lugar;
    const TLayoutPage* pagina = PaginaDaBanda(paginas, b.Banda(TSecaoBoleto::Compensacao).Name, lugar);
    if (!pagina) throw Exception(QStringLiteral("A ficha de compensação não foi impressa."));
    const QImage inteira = Monocromatica(*pagina);
    // Converts millimetres to pixels, about 3.78 per mm. Rounding outwards keeps partly covered
    // rows: a band from 100 to 200 mm spans 377.95 to 755.9, so rows 377 up to 756 are cut, 379 in
    // height.
    const double px = DpiImagem / 25.4;
    // The section's own rows across the whole page width: nothing is scaled, so the
    // bars keep their widths.
    const int topo = int(std::floor(lugar.top() * px)), base = int(std::ceil(lugar.bottom() * px));
    // Clipping to the image matters because copy would fill rows beyond its edge with blank
    // pixels.
    return inteira.copy(QRect(0, topo, inteira.width(), base - topo).intersected(inteira.rect()));
}

} // namespace korvo
