#pragma once
// The host's side of a print of the certificate form: what the host has done before it
// calls a print export (its queries opened for the chosen orders, the IN-list key 0
// filled, the print state set), the report opened around the call and closed after it,
// and the command "print" that writes one document as text pages and a PDF file.
#include "HostSession.h"

#include "platform/report/RDprint.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace korvo {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}

namespace korvo::host {

// The host's statements of the form's queries.
QStringList StatementEmpresa();
QStringList StatementVerificaImprimeDados();
QStringList StatementRelatorio();
QStringList StatementSIF();

// Prepares the form for a print of these orders (SEQUENCIAL_PEDIDO; the first is the
// document's reference order): fills the IN-list key 0, opens Q_Empresa on the first
// order's company, Q_Verifica_Imprime_Dados for it, Q_Relatorio (left on its first
// row) and Q_SIF, and sets the print state: no column offset, the certificate number,
// the number of orders, model 0, and outside the billing method "METODO_C" the
// reference consignee and destination (the first order's customer and its city) and
// the totals of the rows; the DIVERSOS guard cleared. Raises korvo::Exception when an
// order does not exist.
void PrepareCertificateForm(TF_CertificadoInspecao& form, const QList<qint64>& orders, int certificateNumber);

// Opens a report on RDprint1 (component 1) or RDprint2 of the form, calls the print
// export with the address of the host's form variable and closes the report, also when
// the export raises (the exception is raised again once the pages are in `pages`).
void RunPrintExport(const LoadedLibrary& library, const QString& exportName, TF_CertificadoInspecao*& form,
                    int component, TRDprintPaginas& pages);

// The pages as the host writes them out: a page grows to the last line written on any
// page, so that a cell below the page size (a footer under a preset of fewer lines)
// still shows.
TRDprintPaginas PagesForOutput(TRDprintPaginas pages);

// ---- The second-printer certificates and guides: the report component each layout
// writes to and the page it needs, and the orders grid of the form with the document's
// orders selected, as a user leaves it before a print.

// The component (1 or 2) a report is opened on for a print, and its lines and columns.
struct ReportPage {
    int component = 1;
    int lines = 0;
    int columns = 0;
};

// The page of a second-printer layout (its cells reach line 40, or 54 on the 68-line
// page a layout sets itself, and column 135); nothing for other exports.
std::optional<ReportPage> SecondPrinterPage(const QString& exportName);

// The host's statement of Q_Pedidos: the orders of a load, in loading order.
QStringList StatementPedidos();

// Opens Q_Pedidos on the load of the first order, selects the rows of the orders in
// DBGrid2 and leaves the query on the first order. Raises korvo::Exception when an
// order is not in that load.
void PrepareOrdersGrid(TF_CertificadoInspecao& form, const QList<qint64>& orders);

// The options of the command, added to the host's parser.
void AddPrintOptions(QCommandLineParser& parser);
// The help text that names the print exports the library at that path has (it is loaded,
// asked and released), or says why they cannot be listed.
QString PrintExportsHelp(const QString& libraryPath);
// print EXPORT_NAME: one document, written into the output folder.
int CommandPrint(const HostSettings& settings, const QCommandLineParser& parser);

// One typed item of the stand-alone form.
struct StandAloneItem {
    qint64 product = 0;
    double weight = 0;
    double volume = 0;
    QString packing;
};
// "PRODUCT:WEIGHT:VOLUME:PACKING;..."; raises korvo::Exception for a malformed item.
QList<StandAloneItem> ParseStandAloneItems(const QString& text);

// Prepares the stand-alone form as the host does: the items of this database session in
// KORVO_VEN.TEMP_CERTIFICADO_AVULSA (the session's earlier rows replaced),
// Q_Certificado_Avulsa and Q_Empresa (the issuing company) opened, and the plant's
// defaults in the loading point, sender, origin and shipper edits.
void PrepareStandAloneForm(TF_CertificadoInspecaoAvulsa& form, int company, const QList<StandAloneItem>& items);

// print-avulso EXPORT_NAME: one stand-alone document, written into the output folder.
int CommandPrintAvulso(const HostSettings& settings, const QCommandLineParser& parser);

} // namespace korvo::host
