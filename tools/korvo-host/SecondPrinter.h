#pragma once
// The host's side of the second-printer certificates and guides: the report component
// each layout writes to and the page it needs, and the orders grid of the form with the
// document's orders selected, as a user leaves it before a print.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvo {
class TF_CertificadoInspecao;
}

namespace korvo::host {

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

} // namespace korvo::host
