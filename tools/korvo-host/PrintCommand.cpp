#include "PrintCommand.h"

#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "platform/report/RDprintRender.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/LibraryExports.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <memory>

namespace korvo::host {

namespace {

// The orders of the document, as the host's statements read them.
const QString kPedidosDaLista = QStringLiteral("(SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)");

void Abre(TQuery* q, const QStringList& linhas) {
    q->Close();
    q->SQL().SetLines(linhas);
}

} // namespace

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

QStringList StatementVerificaImprimeDados() {
    return {QStringLiteral("SELECT /*PRG# 247*/ IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA"),
            QStringLiteral("FROM KORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// One row per invoice item of the orders in the IN-list key 0 whose invoices are in
// situation "G" or "I", by description. CONSIGNATARIO and DESTINO read "DIVERSOS" when
// the orders have more than one customer or destination; NOTAS is the invoice number
// or the first and the last.
QStringList StatementRelatorio() {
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

void PrepareCertificateForm(TF_CertificadoInspecao& form, const QList<qint64>& orders, int certificateNumber) {
    if (orders.isEmpty()) throw Exception(QStringLiteral("Nenhum pedido para imprimir."));
    LimpaClausulaIn(0);
    for (qint64 pedido : orders) InsereClausulaIn(0, QVariant::fromValue(pedido));

    // The reference order: its company and its customer.
    TQuery referencia;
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
    while (!form.Q_Empresa->Eof() && form.Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa)
        form.Q_Empresa->Next();
    if (form.Q_Empresa->Eof()) throw Exception(QStringLiteral("A empresa %1 não está disponível.").arg(empresa));

    Abre(form.Q_Verifica_Imprime_Dados, StatementVerificaImprimeDados());
    form.Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    form.Q_Verifica_Imprime_Dados->Open();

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
    if (metodo.toString() != QLatin1String("METODO_C")) {
        form.sConsignatarioReferencia = referencia.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        form.sDestinoReferencia = referencia.FieldByName(QStringLiteral("DESTINO"))->AsString();
        form.dTotalQuantidade = 0;
        form.dTotalPeso = 0;
        for (form.Q_Relatorio->First(); !form.Q_Relatorio->Eof(); form.Q_Relatorio->Next()) {
            form.dTotalQuantidade += form.Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            form.dTotalPeso += form.Q_Relatorio->FieldByName(QStringLiteral("PESO"))->AsFloat();
        }
        form.Q_Relatorio->First();
    }
    form.bDiversosVerificado = false;
}

void RunPrintExport(const LoadedLibrary& library, const QString& exportName, TF_CertificadoInspecao*& form,
                    int component, TRDprintPaginas& pages) {
    const QByteArray name = exportName.toLatin1();
    auto print = reinterpret_cast<PrintProc>(library.Symbol(name.constData()));
    TRDprint* rd = component == 2 ? form->RDprint2 : form->RDprint1;
    rd->Abrir();
    try {
        print(&form);
    } catch (...) {
        pages = rd->Fechar();
        throw;
    }
    pages = rd->Fechar();
}

TRDprintPaginas PagesForOutput(TRDprintPaginas pages) {
    for (const TRDprintCelula& c : pages.Celulas) pages.QteLinhas = std::max(pages.QteLinhas, c.Linha);
    return pages;
}

void AddPrintOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {QStringLiteral("pedidos"), QStringLiteral("print: the orders (SEQUENCIAL_PEDIDO), comma-separated; the first is the reference."), QStringLiteral("list")},
        {QStringLiteral("romaneio"), QStringLiteral("print: every order of this load, by loading order."), QStringLiteral("n")},
        {QStringLiteral("certificado"), QStringLiteral("print: the document number (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("documento"), QStringLiteral("print: 0 transit guide, 1 sanitary certificate (default), 2 additional certificate."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("componente"), QStringLiteral("print: the report component the report is opened on, 1 or 2 (default 1)."), QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("linhas"), QStringLiteral("print: lines per page of the report (default 66 on component 1)."), QStringLiteral("n")},
        {QStringLiteral("colunas"), QStringLiteral("print: columns per page of the report (default 160 on component 1)."), QStringLiteral("n")},
        {QStringLiteral("observacao"), QStringLiteral("print: the body observation (Memo1)."), QStringLiteral("text")},
        {QStringLiteral("data-emissao"), QStringLiteral("print: the date of issue, dd/mm/yyyy."), QStringLiteral("date")},
        {QStringLiteral("vias"), QStringLiteral("print: the number of copies."), QStringLiteral("n")},
        {QStringLiteral("hora-lacre"), QStringLiteral("print: the seal time, hh:mm."), QStringLiteral("time")},
        {QStringLiteral("saida"), QStringLiteral("print: the output folder (default korvo-prints)."), QStringLiteral("path"), QStringLiteral("korvo-prints")},
        {QStringLiteral("prefixo"), QStringLiteral("print: the name of the output files (default the export name)."), QStringLiteral("name")},
    });
}

namespace {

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
    for (const QString& p : parser.value(QStringLiteral("pedidos")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        orders << StrToInt64(p.trimmed());
    return orders;
}

void SetControls(TF_CertificadoInspecao& form, const QCommandLineParser& parser) {
    form.RororiRadioGroup1->SetItemIndex(StrToInt(parser.value(QStringLiteral("documento"))));
    if (parser.isSet(QStringLiteral("observacao"))) form.Memo1->SetText(parser.value(QStringLiteral("observacao")));
    if (parser.isSet(QStringLiteral("data-emissao")))
        form.edit_data_emissao->SetDate(StrToDate(parser.value(QStringLiteral("data-emissao"))));
    if (parser.isSet(QStringLiteral("vias"))) form.edVias->SetValue(StrToInt(parser.value(QStringLiteral("vias"))));
    if (parser.isSet(QStringLiteral("hora-lacre")))
        form.RororiDateTimeEdit3->SetTime(StrToTime(parser.value(QStringLiteral("hora-lacre"))));
}

} // namespace

int CommandPrint(const HostSettings& settings, const QCommandLineParser& parser) {
    const QString exportName = parser.positionalArguments().value(1);
    if (exportName.isEmpty()) {
        std::fprintf(stderr, "korvo-host: print needs the name of a print export\n");
        return 2;
    }
    QSqlDatabase db = OpenHostConnection(settings);
    SyncedLibrary lib(db, settings);

    // A batch host shows no windows: the messages of the print go to the error output.
    SetMessageHook([](const TMessageRequest& m) {
        std::fprintf(stderr, "korvo-host: message: %s\n", m.text.toUtf8().constData());
        return static_cast<int>(mrOk);
    });

    int result = 0;
    {
        auto form = std::make_unique<TF_CertificadoInspecao>();
        const int component = StrToInt(parser.value(QStringLiteral("componente")));
        TRDprint* rd = component == 2 ? form->RDprint2 : form->RDprint1;
        // The full-page documents reach line 53 and column 154: the host's page holds them.
        if (parser.isSet(QStringLiteral("linhas")) || component == 1)
            rd->SetTamanhoQteLinhas(StrToInt(parser.value(QStringLiteral("linhas")).isEmpty() ? QStringLiteral("66") : parser.value(QStringLiteral("linhas"))));
        if (parser.isSet(QStringLiteral("colunas")) || component == 1)
            rd->SetTamanhoQteColunas(StrToInt(parser.value(QStringLiteral("colunas")).isEmpty() ? QStringLiteral("160") : parser.value(QStringLiteral("colunas"))));
        rd->SetOnError([](TRDprint&, const QString& mensagem) {
            std::fprintf(stderr, "korvo-host: report: %s\n", mensagem.toUtf8().constData());
        });
        SetControls(*form, parser);
        PrepareCertificateForm(*form, OrdersOf(parser), StrToInt(parser.value(QStringLiteral("certificado"))));

        TF_CertificadoInspecao* formVar = form.get();
        TRDprintPaginas pages;
        try {
            RunPrintExport(lib.Library(), exportName, formVar, component, pages);
        } catch (const EAbort&) {
            std::fprintf(stderr, "korvo-host: %s: the print was stopped; nothing written\n", exportName.toUtf8().constData());
            result = 1;
        }
        if (result == 0) {
            const QString folder = parser.value(QStringLiteral("saida"));
            const QString prefix = parser.isSet(QStringLiteral("prefixo")) ? parser.value(QStringLiteral("prefixo")) : exportName;
            const TRDprintPaginas out = PagesForOutput(pages);
            const QStringList texts = GravarTextoPaginas(out, folder, prefix);
            const QString pdf = QDir(folder).filePath(prefix + QStringLiteral(".pdf"));
            GravarPdf(out, pdf);
            std::fprintf(stdout, "%s: %d page(s): %s, %s\n", exportName.toUtf8().constData(), out.QtePaginas,
                         QDir::toNativeSeparators(texts.join(QStringLiteral(", "))).toUtf8().constData(),
                         QDir::toNativeSeparators(pdf).toUtf8().constData());
        }
    }
    SetMessageHook({});
    lib.Release();
    return result;
}

} // namespace korvo::host
