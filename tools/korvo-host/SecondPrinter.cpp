/*
 * Looks up the report component and page size for a print export, and brings the form's orders
 * grid into the state a print reads. The two tasks share no data: the page lookup searches a
 * constant table, while the grid preparation opens a query and marks rows through the grid's
 * selection model. That marking relies on the query's records and the rows of the grid's model
 * standing in the same order, records counted from 1 and rows from 0.
 */
#include "SecondPrinter.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QItemSelectionModel>

namespace korvo::host {

std::optional<ReportPage> SecondPrinterPage(const QString& exportName) {
    // Sorvinel's certificate sets its own page on RDprint1; Branteo's writes on RDprint1
    // at the component's own page. The others write on RDprint2, whose own page of 92
    // columns is too narrow for them.
    static const struct {
        const char* name;
        ReportPage page;
    } pages[] = {
        {"ex_impressao_certificado_sanitario_calvessa", {2, 50, 136}},
        {"ex_impressao_certificado_sanitario_mirtaldonorte", {2, 50, 136}},
        {"ex_impressao_guia_transito_calvessabrava", {2, 50, 136}},
        {"ex_impressao_guia_transito_mirtaldo", {2, 50, 136}},
        {"ex_impressao_certificado_sanitario_mirtaldo", {2, 50, 136}},
        {"ex_impressao_guia_transito_mirtaldonorte", {2, 50, 136}},
        {"ex_impressao_guia_transito_solmarde", {2, 68, 136}},
        {"ex_impressao_guia_transito_pradeso", {2, 50, 136}},
        {"ex_impressao_certificado_sanitario_sorvinel", {1, 44, 94}},
        {"ex_impressao_certificado_sanitario_branteo", {1, 44, 136}},
        {"ex_impressao_certificado_sanitario_branteo_para", {2, 50, 136}},
        {"ex_impressao_guia_transito_branteo", {2, 50, 136}},
        {"ex_impressao_guia_transito_branteo_para", {2, 50, 136}},
    };
    // The whole name is compared, case included, so the name ending in "_branteo" never picks up
    // the entry ending in "_branteo_para", whatever their order in the table.
    for (const auto& p : pages)
        if (exportName == QLatin1String(p.name)) return p.page;
    return std::nullopt;
}

// The parameter is an order, not a load: the subquery finds its load and the outer query lists
// that load's orders. The outer join keeps an order whose customer row is missing; without it the
// order would drop out of the grid and PrepareOrdersGrid would reject it.
QStringList StatementPedidos() {
    return {QStringLiteral("SELECT /*PRG# 247*/ PED.SEQUENCIAL_PEDIDO, PED.NUMERO_PEDIDO, CLI.RAZAO_SOCIAL CLIENTE,"),
            QStringLiteral("       PED.OBSERVACAO_CERTIFICADO"),
            QStringLiteral("  FROM KORVO_VEN.PEDIDO PED, KORVO_FIN.CLIENTE CLI"),
            QStringLiteral(" WHERE CLI.CODIGO_CLIENTE(+) = PED.CODIGO_CLIENTE"),
            QStringLiteral("   AND PED.SEQUENCIAL_ROMANEIO = (SELECT P2.SEQUENCIAL_ROMANEIO FROM KORVO_VEN.PEDIDO P2"),
            QStringLiteral("                                   WHERE P2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"),
            QStringLiteral(" ORDER BY PED.ORDEM_CARREGAMENTO, PED.SEQUENCIAL_PEDIDO")};
}

void PrepareOrdersGrid(TF_CertificadoInspecao& form, const QList<qint64>& orders) {
    TQuery& pedidos = *form.Q_Pedidos;
    pedidos.Close();
    pedidos.SQL().SetLines(StatementPedidos());
    // value(0) yields 0 for an empty list instead of reading past its end.
    pedidos.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(orders.value(0));
    pedidos.Open();
    form.DBGrid2->clearSelection();
    QItemSelectionModel* selecao = form.DBGrid2->selectionModel();
    // Record number of the first order in the list; 0 means none found yet, as records count from
    // 1.
    int primeiro = 0;
    for (qint64 pedido : orders) {
        int registro = 0;
        // Each order is searched from the first record again, because the list need not follow the
        // loading order. The scan runs to the end and so moves the query's position.
        for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
            if (pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt() == pedido) registro = pedidos.RecNo();
        if (registro == 0) throw Exception(QStringLiteral("O pedido %1 não está na carga.").arg(pedido));
        if (primeiro == 0) primeiro = registro;
        // Record 3 is row 2 of the model. Select adds to the rows already marked, and Rows widens
        // the mark from column 0 to the whole row.
        selecao->select(form.DBGrid2->model()->index(registro - 1, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The scans left the query at its end, so it is moved back to the first order of the list,
    // which may not be the first of the load.
    if (primeiro > 0) pedidos.SetRecNo(primeiro);
}

} // namespace korvo::host
