/*
 * Prints certificates from the command line: it fills a form object with query results and control
 * values, calls one print export of the library on it, and writes the captured report pages as
 * text files and a PDF. Both print commands run inside WithLibrary, which opens the connection,
 * synchronises the library and releases it after the print. For orders, the steps share the
 * IN-list of key 0 in the database, so it has to be filled before the report queries open. The
 * report component gets its page size first, is opened before the export is called and closed
 * afterwards, and only the closing hands over the pages. The stand-alone print works from typed
 * items in a temporary table instead of orders.
 */
#include "PrintCommand.h"

#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/report/RDprintRender.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/LibraryExports.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/U_CertificadoInspecao.h"
#include "prints/kit/U_CertificadoInspecaoAvulsa.h"

#include <QCommandLineParser>
#include <QDir>
#include <QItemSelectionModel>
#include <cstdio>
#include <functional>
#include <memory>

namespace korvo::host {

namespace {

// The orders of the document, as the host's statements read them.
const QString kPedidosDaLista = QStringLiteral("(SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)");

// Only closes the query and replaces its text. The caller binds the parameters and opens it,
// because some statements have a parameter to set in between.
void Abre(TQuery* q, const QStringList& linhas) {
    q->Close();
    q->SQL().SetLines(linhas);
}

} // namespace

// The permission function filters the rows, so an existing company can be absent here. The outer
// ORDER BY sees the label, not the plain name: it starts with the code in brackets, as in "( 05)
// NAME", where the blank is the place of the sign. The list therefore runs by code first, and the
// plain name stays available as nome_empresa.
QStringList StatementEmpresa() {
    return {QStringLiteral("select /*PRG# 247*/ * from("),
            QStringLiteral("select codigo_empresa,"),
            QStringLiteral("'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,"),
            QStringLiteral("uf,"),
            QStringLiteral("cidade ||' - ' ||uf cidade,"),
            QStringLiteral("razao_social nome_empresa,"),
            QStringLiteral("ramo_atividade"),
            QStringLiteral("from korvo_fis.empresa"),
            QStringLiteral("where korvo.permissao_empresa(empresa.codigo_empresa) = 1"),
            QStringLiteral(")order by razao_social")};
}

// CODIGO_EMPRESA must be bound before the query is opened.
QStringList StatementVerificaImprimeDados() {
    return {QStringLiteral("SELECT /*PRG# 247*/ IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA"),
            QStringLiteral("FROM KORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// One row per invoice item of the orders in the IN-list key 0 whose invoices are in
// situation "G" or "I", by description. CONSIGNATARIO and DESTINO read "DIVERSOS" when
// the orders have more than one customer or destination; NOTAS is the invoice number
// or the first and the last.
QStringList StatementRelatorio() {
    // The load is outer-joined, so an order without one still prints, with empty seal and plates.
    // Customer, company and product are inner joins: an item lacking one of them drops out. The
    // DIVERSOS and NOTAS subqueries look at the whole order list, so they give the same answer on
    // every row; invoices 101 to 105 read "101 a 105", a single one "101".
    // PRODUCAO_VALIDADE_PRODUTO takes the earliest production and the latest expiry of the item's
    // batches and is null when there is no production date.
    return {QStringLiteral("SELECT /*PRG# 247*/ PROD.DESCRICAO,"),
            QStringLiteral("       ITEM.PESO,"),
            QStringLiteral("       ITEM.QUANTIDADE,"),
            QStringLiteral("       PROD.NATUREZA_VOLUME,"),
            QStringLiteral("       CASE WHEN (SELECT COUNT(DISTINCT P2.CODIGO_CLIENTE) FROM KORVO_VEN.PEDIDO P2"),
            QStringLiteral("                   WHERE P2.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista + QStringLiteral(") > 1"),
            QStringLiteral("            THEN 'DIVERSOS' ELSE CLI.RAZAO_SOCIAL END CONSIGNATARIO,"),
            QStringLiteral("       CASE WHEN (SELECT COUNT(DISTINCT C2.CIDADE || ' - ' || C2.UF)"),
            QStringLiteral("                    FROM KORVO_VEN.PEDIDO P2, KORVO_FIN.CLIENTE C2"),
            QStringLiteral("                   WHERE C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE"),
            QStringLiteral("                     AND P2.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista + QStringLiteral(") > 1"),
            QStringLiteral("            THEN 'DIVERSOS' ELSE CLI.CIDADE || ' - ' || CLI.UF END DESTINO,"),
            QStringLiteral("       (SELECT DECODE(MIN(N2.NUMERO_NOTA), MAX(N2.NUMERO_NOTA), TO_CHAR(MIN(N2.NUMERO_NOTA)),"),
            QStringLiteral("                      TO_CHAR(MIN(N2.NUMERO_NOTA)) || ' a ' || TO_CHAR(MAX(N2.NUMERO_NOTA)))"),
            QStringLiteral("          FROM KORVO_MAT.NOTA_SAIDA N2"),
            QStringLiteral("         WHERE N2.SITUACAO IN ('G', 'I')"),
            QStringLiteral("           AND N2.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista + QStringLiteral(") NOTAS,"),
            QStringLiteral("       ROM.NUMERO_LACRE,"),
            QStringLiteral("       EMP.RAZAO_SOCIAL REMETENTE,"),
            QStringLiteral("       EMP.RAZAO_SOCIAL EMBARCADOR,"),
            QStringLiteral("       TO_CHAR(EMP.SIF) SIF,"),
            QStringLiteral("       EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,"),
            QStringLiteral("       PED.ESTABELECIMENTO_ORIGEM,"),
            QStringLiteral("       EMP.MARCA,"),
            QStringLiteral("       PED.OBSERVACAO_CERTIFICADO,"),
            QStringLiteral("       'Rodoviario - ' || ROM.PLACA_VEICULO MEIO_TRANSPORTE,"),
            QStringLiteral("       ROM.PLACA_VEICULO,"),
            QStringLiteral("       ROM.PLACA_VEICULO || DECODE(ROM.PLACA_CARRETA, NULL, NULL, '/' || ROM.PLACA_CARRETA) PLACAS,"),
            QStringLiteral("       EMP.CIDADE,"),
            QStringLiteral("       NOTA.DATA_EMISSAO,"),
            QStringLiteral("       ROM.HORA_LACRE,"),
            QStringLiteral("       PED.SEQUENCIAL_PEDIDO,"),
            QStringLiteral("       ITEM.SEQUENCIAL_PRODUTO,"),
            QStringLiteral("       PED.CODIGO_EMPRESA,"),
            QStringLiteral("       EMP.SIF SIF_EMPRESA,"),
            QStringLiteral("       EMP.NOME_FANTASIA,"),
            QStringLiteral("       (SELECT DECODE(MIN(LE.DATA_PRODUCAO), NULL, NULL,"),
            QStringLiteral("                      'PROD: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') ||"),
            QStringLiteral("                      ' VAL: ' || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY'))"),
            QStringLiteral("          FROM KORVO_VEN.ITEM_PEDIDO IP, KORVO_VEN.ITEM_PEDIDO_LOTE IPL, KORVO_PCP.LOTE_ENTRADA LE"),
            QStringLiteral("         WHERE IP.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"),
            QStringLiteral("           AND IP.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO"),
            QStringLiteral("           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"),
            QStringLiteral("           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE) PRODUCAO_VALIDADE_PRODUTO,"),
            QStringLiteral("       ITEM.QUANTIDADE NUMERO_VOLUMES,"),
            QStringLiteral("       PROD.NATUREZA_VOLUME EMBALAGEM,"),
            QStringLiteral("       (SELECT COUNT(1) FROM KORVO_VEN.ITEM_SAIDA_PRODUTO I2"),
            QStringLiteral("         WHERE I2.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA) QTDE_ITEM_NOTA"),
            QStringLiteral("  FROM KORVO_MAT.NOTA_SAIDA NOTA, KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM, KORVO_VEN.PRODUTO PROD,"),
            QStringLiteral("       KORVO_VEN.PEDIDO PED, KORVO_FIN.CLIENTE CLI, KORVO_FIS.EMPRESA EMP, KORVO_VEN.ROMANEIO ROM"),
            QStringLiteral(" WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("   AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO"),
            QStringLiteral("   AND PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO"),
            QStringLiteral("   AND CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE"),
            QStringLiteral("   AND EMP.CODIGO_EMPRESA = PED.CODIGO_EMPRESA"),
            QStringLiteral("   AND ROM.SEQUENCIAL_ROMANEIO(+) = PED.SEQUENCIAL_ROMANEIO"),
            QStringLiteral("   AND NOTA.SITUACAO IN ('G', 'I')"),
            QStringLiteral("   AND PED.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista,
            QStringLiteral(" ORDER BY PROD.DESCRICAO, ITEM.SEQUENCIAL_ITEM_SAIDA")};
}

// The inspection numbers of the batches of the orders, and the order's company's own
// for order items served without batches.
QStringList StatementSIF() {
    // The second branch takes only items for which no batch row exists, so an order with mixed
    // items can contribute both kinds of number. The company's number is converted with TO_CHAR to
    // match the batch column, and the result therefore sorts as text: "1000" comes before "200".
    return {QStringLiteral("SELECT /*PRG# 247*/ DISTINCT SIF FROM ("),
            QStringLiteral("SELECT LE.CODIGO_SIF SIF"),
            QStringLiteral("  FROM KORVO_VEN.ITEM_PEDIDO IP, KORVO_VEN.ITEM_PEDIDO_LOTE IPL, KORVO_PCP.LOTE_ENTRADA LE"),
            QStringLiteral(" WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"),
            QStringLiteral("   AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"),
            QStringLiteral("   AND IP.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista,
            QStringLiteral("UNION"),
            QStringLiteral("SELECT TO_CHAR(E.SIF) SIF"),
            QStringLiteral("  FROM KORVO_VEN.PEDIDO P, KORVO_FIS.EMPRESA E, KORVO_VEN.ITEM_PEDIDO IP"),
            QStringLiteral(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"),
            QStringLiteral("   AND P.SEQUENCIAL_PEDIDO IN ") + kPedidosDaLista,
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO_LOTE IPL"),
            QStringLiteral("                    WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"),
            QStringLiteral(") ORDER BY SIF")};
}

// Fills the order list, then the queries, then the form's plain fields, in that order. The first
// order is the reference: its company drives the company and parameter queries, and its customer
// gives the reference consignee and destination. An empty list is refused before the database is
// touched.
void PrepareCertificateForm(TF_CertificadoInspecao& form, const QList<qint64>& orders, int certificateNumber) {
    if (orders.isEmpty()) throw Exception(QStringLiteral("Nenhum pedido para imprimir."));
    // Key 0 is emptied first, because the statements read everything stored under it; rows from an
    // earlier print would add their orders to this document.
    LimpaClausulaIn(0);
    for (qint64 pedido : orders) InsereClausulaIn(0, QVariant::fromValue(pedido));

    // The reference order: its company and its customer.
    TQuery referencia;
    // The customer is outer-joined, so no row means that the order itself does not exist, not that
    // its customer is missing.
    referencia.SQL().SetLines({QStringLiteral("SELECT P.CODIGO_EMPRESA, C.RAZAO_SOCIAL, C.CIDADE || ' - ' || C.UF DESTINO"),
                               QStringLiteral("  FROM KORVO_VEN.PEDIDO P, KORVO_FIN.CLIENTE C"),
                               QStringLiteral(" WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE"),
                               QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")});
    referencia.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(orders.first());
    referencia.Open();
    if (referencia.IsEmpty()) throw Exception(QStringLiteral("O pedido %1 não existe.").arg(orders.first()));
    const int empresa = referencia.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();

    Abre(form.Q_Empresa, StatementEmpresa());
    form.Q_Empresa->Open();
    // The loop stops with the query standing on the reference order's company, and it is left
    // there for the print. Reaching the end means that the company is not in the permitted list,
    // so a missing permission and a missing company raise the same error.
    while (!form.Q_Empresa->Eof() && form.Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa)
        form.Q_Empresa->Next();
    if (form.Q_Empresa->Eof()) throw Exception(QStringLiteral("A empresa %1 não está disponível.").arg(empresa));

    Abre(form.Q_Verifica_Imprime_Dados, StatementVerificaImprimeDados());
    form.Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    form.Q_Verifica_Imprime_Dados->Open();

    // Both statements take their orders from the IN-list filled above and have no parameters to
    // bind.
    Abre(form.Q_Relatorio, StatementRelatorio());
    form.Q_Relatorio->Open();
    Abre(form.Q_SIF, StatementSIF());
    form.Q_SIF->Open();

    form.iDeslocamentoColuna = 0;
    form.iNumeroCertificado = certificateNumber;
    form.iQuantidadePedidos = static_cast<int>(orders.size());
    form.iModeloFormulario = 0;
    QVariant metodo;
    LeConfiguracao(QStringLiteral("calculo_faturamento"), metodo);
    // With METODO_C the reference texts and the totals are not touched here and keep the values
    // the form was created with. Any other setting, including an empty one, takes this branch.
    if (metodo.toString() != QLatin1String("METODO_C")) {
        form.sConsignatarioReferencia = referencia.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        form.sDestinoReferencia = referencia.FieldByName(QStringLiteral("DESTINO"))->AsString();
        form.dTotalQuantidade = 0;
        form.dTotalPeso = 0;
        // Totals run over every item row of all the orders, not just those of the reference order:
        // rows with quantities 10 and 5 give 15.
        for (form.Q_Relatorio->First(); !form.Q_Relatorio->Eof(); form.Q_Relatorio->Next()) {
            form.dTotalQuantidade += form.Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            form.dTotalPeso += form.Q_Relatorio->FieldByName(QStringLiteral("PESO"))->AsFloat();
        }
        // The summing loop leaves the query at its end; without this rewind the print would start
        // behind the last item.
        form.Q_Relatorio->First();
    }
    form.bDiversosVerificado = false;
}

// Runs one export between Abrir and Fechar of the chosen component, which must be the one whose
// page size was set. The pages come back through the reference parameter, also when the export
// raises, so the caller has them before it handles the exception.
void RunPrintExport(const LoadedLibrary& library, const QString& exportName, TF_CertificadoInspecao*& form,
                    int component, TRDprintPaginas& pages) {
    // Kept in a variable because constData points into it; it has to live until the lookup is
    // done.
    const QByteArray name = exportName.toLatin1();
    // Looked up before the report is opened: a missing export raises here and leaves no open
    // report behind.
    auto print = reinterpret_cast<PrintProc>(library.Symbol(name.constData()));
    TRDprint* rd = component == 2 ? form->RDprint2 : form->RDprint1;
    rd->Abrir();
    try {
        // The export gets the address of the caller's pointer variable, not the form itself, so
        // that variable must exist for the whole call.
        print(&form);
    } catch (...) {
        // Closes the report on the failure path too, then passes the same exception on, so that
        // CommandPrint can tell an abort from other errors.
        pages = rd->Fechar();
        throw;
    }
    pages = rd->Fechar();
}

TRDprintPaginas PagesForOutput(TRDprintPaginas pages) {
    for (const TRDprintCelula& c : pages.Celulas) pages.QteLinhas = std::max(pages.QteLinhas, c.Linha);
    return pages;
}

// An entry holds the component, the lines and the columns. Being listed has a second effect:
// CommandPrint also fills the orders grid for these exports. A new layout that reads the grid
// needs an entry here.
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
    // The whole name must match, case included. This matters for names that begin alike: the
    // "branteo" certificate uses component 1 with 44 lines, its "branteo_para" variant component 2
    // with 50.
    for (const auto& p : pages)
        if (exportName == QLatin1String(p.name)) return p.page;
    // No entry means that the caller chooses the component and the page from the options and the
    // host's defaults.
    return std::nullopt;
}

// Lists all orders of the load that the given order belongs to, in loading order. If that order
// has no load, the subquery is null, the comparison is never true and the result is empty.
QStringList StatementPedidos() {
    return {QStringLiteral("SELECT /*PRG# 247*/ PED.SEQUENCIAL_PEDIDO, PED.NUMERO_PEDIDO, CLI.RAZAO_SOCIAL CLIENTE,"),
            QStringLiteral("       PED.OBSERVACAO_CERTIFICADO"),
            QStringLiteral("  FROM KORVO_VEN.PEDIDO PED, KORVO_FIN.CLIENTE CLI"),
            QStringLiteral(" WHERE CLI.CODIGO_CLIENTE(+) = PED.CODIGO_CLIENTE"),
            QStringLiteral("   AND PED.SEQUENCIAL_ROMANEIO = (SELECT P2.SEQUENCIAL_ROMANEIO FROM KORVO_VEN.PEDIDO P2"),
            QStringLiteral("                                   WHERE P2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"),
            QStringLiteral(" ORDER BY PED.ORDEM_CARREGAMENTO, PED.SEQUENCIAL_PEDIDO")};
}

// Selects the printed orders in the grid as a user would by clicking the rows. The load is taken
// from the first order, so all the others must be on the same load; one that is not raises an
// exception.
void PrepareOrdersGrid(TF_CertificadoInspecao& form, const QList<qint64>& orders) {
    TQuery& pedidos = *form.Q_Pedidos;
    pedidos.Close();
    pedidos.SQL().SetLines(StatementPedidos());
    // value(0) gives 0 for an empty list instead of failing, unlike first().
    pedidos.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(orders.value(0));
    pedidos.Open();
    // The record of each order, then the selection, with the query on the first order.
    QList<int> registros;
    for (qint64 pedido : orders) {
        int registro = 0;
        // Each order is searched from the first record on. Record numbers count from 1, which
        // leaves 0 free to mean "not found".
        for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
            if (pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt() == pedido) registro = pedidos.RecNo();
        if (registro == 0) throw Exception(QStringLiteral("O pedido %1 não está na carga.").arg(pedido));
        registros << registro;
    }
    const int primeiro = registros.value(0);
    // The searches leave the query at its end, so it is moved back to the reference order's
    // record.
    if (primeiro > 0) pedidos.SetRecNo(primeiro);
    form.DBGrid2->clearSelection();
    // Grid rows count from 0 and records from 1. If the orders are the third and the first of the
    // load, the records are 3 and 1, rows 2 and 0 are selected, and the query stands on record 3.
    // Select adds to what is already selected, hence the clearing before the loop.
    for (int registro : registros)
        form.DBGrid2->selectionModel()->select(form.DBGrid2->model()->index(registro - 1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Both print commands read these options. For one with a default, value() returns it while isSet()
// stays false, and CommandPrint relies on this to tell a typed --componente from the default. The
// line and column options carry no default, because SetPage takes an empty value to mean "not
// given".
void AddPrintOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {QStringLiteral("pedidos"), QStringLiteral("print: the orders (SEQUENCIAL_PEDIDO), comma-separated; the first is the reference."), QStringLiteral("list")},
        {QStringLiteral("romaneio"), QStringLiteral("print: every order of this load, by loading order."), QStringLiteral("n")},
        {QStringLiteral("certificado"), QStringLiteral("print: the document number (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("documento"), QStringLiteral("print: 0 transit guide, 1 sanitary certificate (default), 2 additional certificate."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("componente"), QStringLiteral("print: the report component the report is opened on, 1 or 2 (default the layout's, else 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("linhas"), QStringLiteral("print: lines per page of the report (default the layout's page, else 66 on component 1)."), QStringLiteral("n")},
        {QStringLiteral("colunas"), QStringLiteral("print: columns per page of the report (default the layout's page, else 160 on component 1)."), QStringLiteral("n")},
        {QStringLiteral("observacao"), QStringLiteral("print: the body observation (Memo1)."), QStringLiteral("text")},
        {QStringLiteral("data-emissao"), QStringLiteral("print: the date of issue, dd/mm/yyyy."), QStringLiteral("date")},
        {QStringLiteral("vias"), QStringLiteral("print: the number of copies."), QStringLiteral("n")},
        {QStringLiteral("hora-lacre"), QStringLiteral("print: the seal time, hh:mm."), QStringLiteral("time")},
        {QStringLiteral("saida"), QStringLiteral("print: the output folder (default korvo-prints)."), QStringLiteral("path"), QStringLiteral("korvo-prints")},
        {QStringLiteral("prefixo"), QStringLiteral("print: the name of the output files (default the export name)."), QStringLiteral("name")},
        {QStringLiteral("modelo"), QStringLiteral("print: the guide form model (iModeloFormulario, default 0)."), QStringLiteral("n")},
        {QStringLiteral("itens"), QStringLiteral("print-avulso: the typed items, PRODUCT:WEIGHT:VOLUME:PACKING separated by ';'."), QStringLiteral("list")},
        {QStringLiteral("consignatario"), QStringLiteral("print-avulso: the consignee."), QStringLiteral("text")},
        {QStringLiteral("destino"), QStringLiteral("print-avulso: the destination."), QStringLiteral("text")},
        {QStringLiteral("nota"), QStringLiteral("print-avulso: the invoice number."), QStringLiteral("text")},
        {QStringLiteral("lacre"), QStringLiteral("print-avulso: the seal number."), QStringLiteral("text")},
        {QStringLiteral("transporte"), QStringLiteral("print-avulso: the means of transport (default \"PLACA: \")."), QStringLiteral("text")},
    });
}

namespace {

// The two sources add up: the orders of the load come first, in loading order, then the typed
// ones. With both options given, the reference order is therefore the load's first. An empty
// result is not an error here; PrepareCertificateForm refuses it.
QList<qint64> OrdersOf(const QCommandLineParser& parser) {
    QList<qint64> orders;
    if (parser.isSet(QStringLiteral("romaneio"))) {
        TQuery q;
        q.SQL().SetLines({QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO"),
                          QStringLiteral(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                          QStringLiteral(" ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO")});
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(StrToInt64(parser.value(QStringLiteral("romaneio"))));
        for (q.Open(); !q.Eof(); q.Next()) orders << q.Fields(0)->AsLargeInt();
    }
    // Empty parts are skipped, so "12,,15" gives two orders and an option that was not given gives
    // none.
    for (const QString& p : parser.value(QStringLiteral("pedidos")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        orders << StrToInt64(p.trimmed());
    return orders;
}

// The document kind has a default and is always set. The other controls are touched only when
// their option was given, so the form's own initial values stay otherwise. Text that is no number,
// date or time is left to the conversion functions to reject.
void SetControls(TF_CertificadoInspecao& form, const QCommandLineParser& parser) {
    form.RororiRadioGroup1->SetItemIndex(StrToInt(parser.value(QStringLiteral("documento"))));
    if (parser.isSet(QStringLiteral("observacao"))) form.Memo1->SetText(parser.value(QStringLiteral("observacao")));
    if (parser.isSet(QStringLiteral("data-emissao")))
        form.edit_data_emissao->SetDate(StrToDate(parser.value(QStringLiteral("data-emissao"))));
    if (parser.isSet(QStringLiteral("vias"))) form.edVias->SetValue(StrToInt(parser.value(QStringLiteral("vias"))));
    if (parser.isSet(QStringLiteral("hora-lacre")))
        form.RororiDateTimeEdit3->SetTime(StrToTime(parser.value(QStringLiteral("hora-lacre"))));
}

// Writes the pages as text files and a PDF file into the output folder and says where.
void WriteDocument(const QCommandLineParser& parser, const QString& exportName, const TRDprintPaginas& pages) {
    const QString folder = parser.value(QStringLiteral("saida"));
    // Without a prefix the files are named after the export, so printing the same export twice
    // into one folder uses the same PDF name.
    const QString prefix = parser.isSet(QStringLiteral("prefixo")) ? parser.value(QStringLiteral("prefixo")) : exportName;
    // The text files and the PDF are made from the same lengthened copy, so both have the same
    // number of lines per page.
    const TRDprintPaginas out = PagesForOutput(pages);
    const QStringList texts = GravarTextoPaginas(out, folder, prefix);
    const QString pdf = QDir(folder).filePath(prefix + QStringLiteral(".pdf"));
    GravarPdf(out, pdf);
    std::fprintf(stdout, "%s: %d page(s): %s, %s\n", exportName.toUtf8().constData(), out.QtePaginas,
                 QDir::toNativeSeparators(texts.join(QStringLiteral(", "))).toUtf8().constData(),
                 QDir::toNativeSeparators(pdf).toUtf8().constData());
}

// A batch host shows no windows: the messages of the print go to the error output.
void MessagesToErrorOutput() {
    // Each message is answered with OK at once, so a print never waits for a click. A question is
    // thus taken as confirmed, and the text on the error output is its only trace.
    SetMessageHook([](const TMessageRequest& m) {
        std::fprintf(stderr, "korvo-host: message: %s\n", m.text.toUtf8().constData());
        return static_cast<int>(mrOk);
    });
}

// The page of the report component: the given lines and columns, or the host's page for
// the certificate form's documents (66 lines of 160 columns on RDprint1, which the widest
// layouts reach).
void SetPage(TRDprint& rd, const QCommandLineParser& parser, bool hostPage) {
    // With hostPage set, a missing option falls back to the host's figure: --linhas 44 alone gives
    // 44 lines of 160 columns. Without it, a missing option leaves the component's present value,
    // which may be its own or one the caller has just set.
    const QString linhas = parser.value(QStringLiteral("linhas"));
    const QString colunas = parser.value(QStringLiteral("colunas"));
    if (!linhas.isEmpty() || hostPage) rd.SetTamanhoQteLinhas(StrToInt(linhas.isEmpty() ? QStringLiteral("66") : linhas));
    if (!colunas.isEmpty() || hostPage) rd.SetTamanhoQteColunas(StrToInt(colunas.isEmpty() ? QStringLiteral("160") : colunas));
    rd.SetOnError([](TRDprint&, const QString& mensagem) {
        std::fprintf(stderr, "korvo-host: report: %s\n", mensagem.toUtf8().constData());
    });
}

// A print command: the export named by the second argument, called on the library
// synchronised with the host's connection, the print's messages on the error output.
int WithLibrary(const HostSettings& settings, const QCommandLineParser& parser, const char* command,
                const std::function<int(SyncedLibrary&, const QString&)>& print) {
    // Position 0 is the command word itself; value(1) gives an empty string when no name follows.
    const QString exportName = parser.positionalArguments().value(1);
    if (exportName.isEmpty()) {
        std::fprintf(stderr, "korvo-host: %s needs the name of a print export\n", command);
        // Returned before the connection is opened, so a wrong call costs no database session.
        // Code 2 marks wrong usage, apart from the 1 of a stopped print.
        return 2;
    }
    QSqlDatabase db = OpenHostConnection(settings);
    // Declared after the connection, so it is destroyed before it: LibExit still runs while the
    // connection exists, also when the print raises.
    SyncedLibrary lib(db, settings);
    MessagesToErrorOutput();
    // The form is created and destroyed inside this call, so it is gone before Release unloads the
    // library.
    const int result = print(lib, exportName);
    SetMessageHook({});
    lib.Release();
    return result;
}

} // namespace

// Sets up in a fixed order: page, controls, orders and queries, the grid for listed layouts, then
// the model. The export runs on that form, and files are written only if it ends normally.
int CommandPrint(const HostSettings& settings, const QCommandLineParser& parser) {
    return WithLibrary(settings, parser, "print", [&](SyncedLibrary& lib, const QString& exportName) {
        int result = 0;
        auto form = std::make_unique<TF_CertificadoInspecao>();
        // The second-printer layouts have their component and page (--componente,
        // --linhas and --colunas still choose); the others the host's page of component 1.
        const std::optional<ReportPage> second = SecondPrinterPage(exportName);
        // The layout's component applies only if none was typed. For the "branteo" certificate
        // that is 1; with --componente 2 the listed page no longer fits the component and the
        // other branch sets the page.
        const int component = second && !parser.isSet(QStringLiteral("componente"))
                                  ? second->component
                                  : StrToInt(parser.value(QStringLiteral("componente")));
        TRDprint& rd = component == 2 ? *form->RDprint2 : *form->RDprint1;
        if (second && component == second->component) {
            // The layout's page goes in first and SetPage runs after it without the host's page,
            // so typed lines or columns win and the rest stays as listed.
            rd.SetTamanhoQteLinhas(second->lines);
            rd.SetTamanhoQteColunas(second->columns);
            SetPage(rd, parser, false);
        } else {
            // Component 1 gets the host's 66 by 160 page; component 2 keeps its own page unless
            // options change it.
            SetPage(rd, parser, component == 1);
        }
        SetControls(*form, parser);
        const QList<qint64> orders = OrdersOf(parser);
        PrepareCertificateForm(*form, orders, StrToInt(parser.value(QStringLiteral("certificado"))));
        // Comes after PrepareCertificateForm, which has already refused an empty order list.
        if (second) PrepareOrdersGrid(*form, orders);
        // Has to follow PrepareCertificateForm, which resets the model to 0.
        if (parser.isSet(QStringLiteral("modelo"))) form->iModeloFormulario = StrToInt(parser.value(QStringLiteral("modelo")));

        // A plain pointer variable for the export, which wants its address; the form remains owned
        // by the unique_ptr.
        TF_CertificadoInspecao* formVar = form.get();
        TRDprintPaginas pages;
        try {
            RunPrintExport(lib.Library(), exportName, formVar, component, pages);
        } catch (const EAbort&) {
            // Only an abort ends as result 1 without files, even though pages may have been
            // captured by then. Other exceptions leave the command, and the library is released on
            // the way out.
            std::fprintf(stderr, "korvo-host: %s: the print was stopped; nothing written\n", exportName.toUtf8().constData());
            result = 1;
        }
        if (result == 0) WriteDocument(parser, exportName, pages);
        return result;
    });
}

// Turns "12:150:3:CAIXA;15:80:2:SACO" into two items: product 12 with weight 150, volume 3 and
// packing CAIXA, then product 15. An empty text gives an empty list. Neither separator can occur
// inside a packing name.
QList<StandAloneItem> ParseStandAloneItems(const QString& text) {
    QList<StandAloneItem> items;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, unlike between items, so "12:150:3:" still has four parts and
        // means an empty packing, while "12:150:3" is refused.
        const QStringList parts = item.split(QLatin1Char(':'));
        if (parts.size() != 4)
            throw Exception(QStringLiteral("Item inválido \"%1\": use PRODUTO:PESO:VOLUME:NATUREZA.").arg(item));
        items << StandAloneItem{StrToInt64(parts[0].trimmed()), StrToFloat(parts[1].trimmed(), TFormatSettings{}),
                                StrToFloat(parts[2].trimmed(), TFormatSettings{}),
                                parts[3].trimmed()};
    }
    return items;
}

// Replaces the typed items in the temporary table, then fills the edits that depend on the
// company. The print query is opened last.
void PrepareStandAloneForm(TF_CertificadoInspecaoAvulsa& form, int company, const QList<StandAloneItem>& items) {
    // The items of this session only, as the host's update object writes them.
    TQuery limpa;
    // The DELETE has no condition: rows left by an earlier print in the session would otherwise be
    // printed along with the new ones.
    limpa.SQL().SetLines({QStringLiteral("DELETE FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA")});
    limpa.ExecSQL();
    for (const StandAloneItem& item : items) {
        TQuery insere;
        insere.SQL().SetLines({QStringLiteral("INSERT INTO KORVO_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA)"),
                               QStringLiteral("VALUES (:SEQUENCIAL_PRODUTO, :PESO, :VOLUME, :NATUREZA)")});
        insere.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsInteger(item.product);
        insere.ParamByName(QStringLiteral("PESO"))->SetAsFloat(item.weight);
        insere.ParamByName(QStringLiteral("VOLUME"))->SetAsFloat(item.volume);
        insere.ParamByName(QStringLiteral("NATUREZA"))->SetAsString(item.packing);
        insere.ExecSQL();
    }
    form.Q_Empresa->Close();
    form.Q_Empresa->SQL().SetLines({QStringLiteral("SELECT /*PRG# 248*/ CIDADE || ' - ' || UF DESCRICAO_CIDADE, RAZAO_SOCIAL, SIF"),
                                    QStringLiteral("  FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    form.Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(company);
    form.Q_Empresa->Open();
    // The edits below read the current record, so a missing company has to stop the print here.
    if (form.Q_Empresa->IsEmpty()) throw Exception(QStringLiteral("A empresa %1 não existe.").arg(company));
    // The plant's defaults of the form: its city, its legal name, its inspection number.
    form.Edit12->setText(form.Q_Empresa->FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString());
    form.Edit13->setText(form.Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    form.Edit14->setText(QStringLiteral("S.I.F. ") + form.Q_Empresa->FieldByName(QStringLiteral("SIF"))->AsString());
    form.Edit15->setText(form.Edit13->text());
    // Closed and opened again after the inserts, so that it reads the items just written and not
    // an earlier result.
    form.Q_Certificado_Avulsa->Close();
    form.Q_Certificado_Avulsa->Open();
}

// Works on RDprint1 only and takes the company from the settings, since there is no order to
// derive it from. It has no handler for an abort: unlike in CommandPrint, that leaves as an
// exception and no files are written.
int CommandPrintAvulso(const HostSettings& settings, const QCommandLineParser& parser) {
    return WithLibrary(settings, parser, "print-avulso", [&](SyncedLibrary& lib, const QString& exportName) {
        auto form = std::make_unique<TF_CertificadoInspecaoAvulsa>();
        // No host page here: the component keeps its own lines and columns unless they are typed.
        SetPage(*form->RDprint1, parser, false);
        PrepareStandAloneForm(*form, settings.company, ParseStandAloneItems(parser.value(QStringLiteral("itens"))));
        // Puts an option into its edit in capitals, and only when given, so the form's own text
        // stays otherwise. The observation below is not capitalised.
        const auto edit = [&parser](QLineEdit* e, const char* option) {
            if (parser.isSet(QLatin1String(option))) e->setText(parser.value(QLatin1String(option)).toUpper());
        };
        edit(form->Edit2, "consignatario");
        edit(form->Edit4, "destino");
        edit(form->Edit8, "nota");
        edit(form->Edit6, "lacre");
        edit(form->Edit3, "transporte");
        edit(form->Edit5, "hora-lacre");
        edit(form->Edit7, "vias");
        if (parser.isSet(QStringLiteral("observacao"))) form->Memo1->SetText(parser.value(QStringLiteral("observacao")));

        const QByteArray name = exportName.toLatin1();
        // As in RunPrintExport, the lookup comes before Abrir, so a missing export leaves no
        // report open.
        auto print = reinterpret_cast<PrintAvulsaProc>(lib.Library().Symbol(name.constData()));
        TF_CertificadoInspecaoAvulsa* formVar = form.get();
        form->RDprint1->Abrir();
        TRDprintPaginas pages;
        try {
            print(&formVar);
        } catch (...) {
            // Closes the report before the exception goes on; the pages captured so far are
            // dropped.
            form->RDprint1->Fechar();
            throw;
        }
        pages = form->RDprint1->Fechar();
        WriteDocument(parser, exportName, pages);
        return 0;
    });
}

// Loads the library just to see which known names it exports; no connection is opened and DBSync
// is not called. It always returns a text, as a failure becomes part of the help.
QString PrintExportsHelp(const QString& libraryPath) {
    QStringList names;
    try {
        LoadedLibrary library(libraryPath);
        for (const char* name : kPrintExportNames) {
            try {
                // Called only for its exception: the name is added on the next line if the lookup
                // did not raise.
                library.Symbol(name);
                names << QString::fromLatin1(name);
            } catch (const std::runtime_error&) {
                // Not in this build of the library.
            }
        }
        // LibExit has to run before the end of this block, where the library is unloaded. If that
        // export is missing, the lookup raises and the whole list is replaced by the message
        // below.
        reinterpret_cast<LibExitProc>(library.Symbol("LibExit"))();
    } catch (const std::exception& e) {
        return QStringLiteral("The print exports cannot be listed: %1").arg(QString::fromUtf8(e.what()));
    }
    // The two figures are the names found and the names known, such as "3 of 20". The list is
    // appended after both are filled in, so the names themselves are not searched for place
    // markers.
    return QStringLiteral("EXPORT_NAME of print, the print exports of this library (%1 of %2):\n  ")
               .arg(names.size())
               .arg(std::size(kPrintExportNames)) +
           names.join(QStringLiteral("\n  "));
}

} // namespace korvo::host
