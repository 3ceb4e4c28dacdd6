/*
 * Assembles the Oracle report statements of the second-printer documents from shared lists of
 * items, tables and conditions, and runs them along with two small company lookups. Interna writes
 * the grouped inner query, and the two report builders wrap it in an outer query that turns first
 * and last values into one text or "DIVERSOS". Both read the orders from IN-list key 0, so
 * SelecionaPedidosDaGrade or an equivalent fill must come before they are opened. The billing-date
 * lookups turn database errors into a fallback, whereas the report queries and the company-3
 * lookup let them through.
 */
#include "prints/second/ConsultasSegundaImpressora.h"

#include "common/U_KORVO.h"
#include "platform/db/Query.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <memory>

namespace korvo {

namespace {

// The select items, tables, conditions and grouping the two report statements share.
const char* const kDescricao =
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO";
// The _INI and _FIM pairs are the lowest and highest value within a group. The outer query
// compares them: equal values mean one consignee or destination, different ones become "DIVERSOS".
// Items here without an aggregate depend on columns that both grouping lists must contain.
const char* const kItensComuns[] = {
    "PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    "EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    "EMPRESA.CIDADE",
    "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    "EMPRESA.RAZAO_SOCIAL REMETENTE",
    "MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    "MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    "MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    "EMPRESA.ESTABELECIMENTO_ORIGEM",
    "EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    "SUBSTR(KORVO_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
    "ROMANEIO.PLACA_VEICULO",
    "MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    "MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    "MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    "MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    "ROMANEIO.NUMERO_LACRE",
};
// A missing or zero composition quantity leaves the sum as it is; otherwise it multiplies it. A
// sum of 10 with a composition quantity of 3 gives 30.
const char* const kQuantidade =
    "DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE";
// The composition percentage takes its share of the weight: 200 at 25 gives 50. A missing or zero
// percentage keeps the full weight.
const char* const kPeso =
    "DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO";
// Analytic functions run after GROUP BY, so this is the number of grouped rows in the result,
// repeated on each row, and not a sum of QUANTIDADE.
const char* const kQuantidadeTotal = "COUNT(*) OVER() QUANTIDADE_TOTAL";
// The inner SUM works per group and the outer SUM OVER() adds the groups: rows of 50 and 30 both
// carry 80. The expression repeats kPeso and must change with it. In the invoice-grouped statement
// the total spans all invoices of the result.
const char* const kPesoTotal =
    "SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL";
const char* const kTabelas[] = {
    "KORVO_MAT.NOTA_SAIDA NOTA", "KORVO_FIN.CLIENTE", "KORVO_FIS.EMPRESA", "KORVO_VEN.ROMANEIO",
    "KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM", "KORVO_VEN.PRODUTO PROD", "KORVO_VEN.PEDIDO PED",
    "KORVO_VEN.COMPOSICAO_CERTIFICADO C",
};
// The outer join on C keeps products without a composition, and a product with two composition
// rows matches both. An empty IN-list key 0 matches no order, so the report has no rows.
const char* const kCondicoes[] = {
    "NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE=0)",
    "(NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
};

// This overload takes lists written in place; the template below takes the constant arrays and
// deduces their length.
QStringList Lista(std::initializer_list<const char*> itens) {
    QStringList l;
    for (const char* i : itens) l << QLatin1String(i);
    return l;
}
template <size_t N>
QStringList Lista(const char* const (&itens)[N]) {
    QStringList l;
    for (const char* i : itens) l << QLatin1String(i);
    return l;
}

// The inner query's lines: "SELECT" and the first item, then ", item" per line, the
// tables, the conditions joined by AND and the grouping.
QStringList Interna(const QStringList& itens, const QStringList& grupo) {
    // Both lists must be non-empty, since first() is read unconditionally. Oracle rejects the
    // statement if a column used outside an aggregate is absent from the grouping list, so items
    // and grouping have to change together.
    QStringList linhas{QStringLiteral("SELECT ") + itens.first()};
    for (qsizetype i = 1; i < itens.size(); ++i) linhas << QStringLiteral("     , ") + itens[i];
    const QStringList tabelas = Lista(kTabelas);
    linhas << QStringLiteral("  FROM ") + tabelas.first();
    for (qsizetype i = 1; i < tabelas.size(); ++i) linhas << QStringLiteral("     , ") + tabelas[i];
    const QStringList condicoes = Lista(kCondicoes);
    linhas << QStringLiteral(" WHERE ") + condicoes.first();
    for (qsizetype i = 1; i < condicoes.size(); ++i) linhas << QStringLiteral("   AND ") + condicoes[i];
    linhas << QStringLiteral(" GROUP BY ") + grupo.first();
    for (qsizetype i = 1; i < grupo.size(); ++i) linhas << QStringLiteral("     , ") + grupo[i];
    return linhas;
}

// A failing query raises through RegraDaPlanta to its caller; just the missing row is turned into
// an empty name.
QString RazaoSocialEmpresa3() {
    auto q = std::make_unique<TQuery>();
    q->SQL().SetLines(LinhasRazaoSocialEmpresa3());
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
}

} // namespace

// Invoice and order are both grouped, so a product found in two invoices stays on two rows and
// NOTAS is a single invoice number.
QStringList LinhasRelatorioPorNota(bool comDadosDaNota) {
    QStringList itens{QLatin1String(kDescricao)};
    itens << Lista(kItensComuns)
          << Lista({"NOTA.NOTA_SAIDA NOTAS", kQuantidade, kPeso, kQuantidadeTotal, kPesoTotal, "NOTA.DATA_EMISSAO",
                    "PROD.SIF", "PROD.CODIGO_PRODUTO", "PED.SEQUENCIAL_PEDIDO"});
    QStringList grupo = Lista({"PROD.DESCRICAO_CERTIFICADO", "PROD.DESCRICAO_FATURAMENTO", "PROD.ESPECIE_VOLUME",
                               "PROD.CODIGO_PRODUTO", "EMPRESA.CIDADE||' - '||EMPRESA.UF", "EMPRESA.CIDADE",
                               "EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO", "EMPRESA.RAZAO_SOCIAL",
                               "EMPRESA.ESTABELECIMENTO_ORIGEM", "EMPRESA.RAZAO_SOCIAL", "ROMANEIO.NUMERO_LACRE",
                               "ROMANEIO.DATA_SAIDA", "ROMANEIO.CODIGO_VEICULO", "ROMANEIO.PLACA_VEICULO",
                               "NOTA.DATA_EMISSAO", "NOTA.NOTA_SAIDA", "PED.SEQUENCIAL_PEDIDO"});
    // The observation is selected without an aggregate, so it has to enter the grouping list as
    // well.
    if (comDadosDaNota) {
        itens << QStringLiteral("PED.OBSERVACAO_CERTIFICADO");
        grupo << QStringLiteral("PED.OBSERVACAO_CERTIFICADO");
    }
    // kQuantidade and kPeso use C.QUANTIDADE and C.PERCENTUAL outside SUM, which requires grouping
    // by them. This also keeps compositions with different values on separate rows.
    grupo << Lista({"PROD.SIF", "C.QUANTIDADE", "C.PERCENTUAL", "C.DESCRICAO"});

    QStringList linhas{QStringLiteral("SELECT TMP.*"),
                       QStringLiteral("     , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO"),
                       QStringLiteral("     , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO"),
                       QStringLiteral("     , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO")};
    // Counted in the outer query because NOTAS is an alias of the inner one. If invoice 10 has
    // three rows and invoice 11 has one, the counts are 3, 3, 3 and 1.
    if (comDadosDaNota) linhas << QStringLiteral("     , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
    linhas << QStringLiteral("  FROM (");
    linhas << Interna(itens, grupo);
    // Sorting by invoice first keeps the rows of one invoice together, so a reader can detect the
    // next document by a change in NOTAS.
    linhas << QStringLiteral(") TMP") << QStringLiteral("ORDER BY NOTAS, CODIGO_PRODUTO");
    return linhas;
}

void AbreRelatorioPorNota(TQuery& relatorio, bool comDadosDaNota) {
    relatorio.SQL().Clear();
    for (const QString& linha : LinhasRelatorioPorNota(comDadosDaNota)) relatorio.SQL().Add(linha);
    relatorio.Open();
}

// MIN(MIN()) OVER() takes the lowest invoice of each group and then the lowest of the whole
// result, so every row carries the same first and last number.
QString TextoRelatorioMirtaldo() {
    QStringList itens{QLatin1String(kDescricao)};
    itens << Lista(kItensComuns)
          << Lista({"MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI", "MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM", kQuantidade,
                    kPeso, kQuantidadeTotal, kPesoTotal, "NOTA.DATA_EMISSAO", "EMPRESA.SIF", "PROD.SEQUENCIAL_PRODUTO",
                    "PED.SEQUENCIAL_PEDIDO", "PROD.CODIGO_PRODUTO"});
    // The invoice number is left out of the grouping, so invoices of one order with the same issue
    // date merge into one row per product and composition.
    const QStringList grupo = Lista(
        {"PROD.DESCRICAO_CERTIFICADO", "PROD.DESCRICAO_FATURAMENTO", "PROD.ESPECIE_VOLUME", "PROD.SEQUENCIAL_PRODUTO",
         "PROD.CODIGO_PRODUTO", "EMPRESA.CIDADE||' - '||EMPRESA.UF", "EMPRESA.CIDADE", "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
         "EMPRESA.RAZAO_SOCIAL", "EMPRESA.ESTABELECIMENTO_ORIGEM", "EMPRESA.RAZAO_SOCIAL", "ROMANEIO.NUMERO_LACRE",
         "ROMANEIO.DATA_SAIDA", "ROMANEIO.CODIGO_VEICULO", "ROMANEIO.PLACA_VEICULO", "NOTA.DATA_EMISSAO",
         "PED.SEQUENCIAL_PEDIDO", "EMPRESA.SIF", "C.QUANTIDADE", "C.PERCENTUAL", "C.DESCRICAO"});
    // DECODE takes its result type from the first result, so TO_CHAR is needed for the joined text
    // to be accepted. Invoices 101 to 105 give "101 a 105"; a single invoice 101 gives "101".
    QStringList partes{QStringLiteral("SELECT TMP.*,"),
                       QStringLiteral("DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS,"),
                       QStringLiteral("DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,"),
                       QStringLiteral("DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,"),
                       QStringLiteral("DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO"),
                       QStringLiteral("FROM (")};
    // Indentation is dropped, and the blank used by join keeps neighbouring keywords and items
    // apart.
    for (const QString& l : Interna(itens, grupo)) partes << l.trimmed();
    partes << QStringLiteral(") TMP ORDER BY CODIGO_PRODUTO");
    return partes.join(QLatin1Char(' '));
}

// The rows opened earlier are discarded, so values needed from them must be read before this call.
// The pointer is taken by reference but is not reassigned.
void ReabreConsultaRelatorio(TQuery*& consulta) {
    consulta->Close();
    consulta->SQL().Clear();
    consulta->SQL().Add(TextoRelatorioMirtaldo());
    consulta->Open();
}

QStringList LinhasRazaoSocialEmpresa3() {
    return {QStringLiteral("Select Razao_Social"), QStringLiteral("  from korvo_fis.empresa"),
            QStringLiteral(" where codigo_empresa = 3")};
}

// When the result is false, both output texts keep what the caller put in them. The comparison is
// case-sensitive and exact, so a trailing blank prevents a match, and company 3 is queried only
// after a match.
bool RegraDaPlanta(const QString& remetenteDaPrimeiraLinha, QString& remetente, QString& embarcador) {
    if (remetenteDaPrimeiraLinha != QLatin1String("TOLVERSA")) return false;
    remetente = RazaoSocialEmpresa3();
    embarcador = QStringLiteral("FRIGORIFICO MIRTALDO LTDA");
    return true;
}

QStringList LinhasDataFaturamento() {
    return {QStringLiteral("SELECT Korvo_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual ")};
}

namespace {

// The billing date of the company, or nothing (null code, no row, null date, failure).
std::optional<TDateTime> DataFaturamento(const QVariant& codigoEmpresa, bool& temLinha) {
    temLinha = false;
    // A null code returns before any query is created, so temLinha stays false.
    if (codigoEmpresa.isNull()) return std::nullopt;
    try {
        auto q = std::make_unique<TQuery>();
        q->SQL().SetLines(LinhasDataFaturamento());
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigoEmpresa.toLongLong());
        q->Open();
        if (q->IsEmpty()) return std::nullopt;
        // Set before the null check: a row with a null date makes TemDataFaturamento true while
        // DataFaturamentoOuHoje still falls back to today.
        temLinha = true;
        TField* campo = q->FieldByName(QStringLiteral("Data_Faturamento"));
        if (campo->IsNull()) return std::nullopt;
        return campo->AsDateTime();
    } catch (const std::exception&) {
        // A database error ends here, so a print can go on with today's date instead of stopping.
        return std::nullopt;
    }
}

} // namespace

TDateTime DataFaturamentoOuHoje(const QVariant& codigoEmpresa) {
    bool temLinha = false;
    return DataFaturamento(codigoEmpresa, temLinha).value_or(Date());
}

// Runs the statement again and discards the date, so calling both functions queries the database
// twice.
bool TemDataFaturamento(const QVariant& codigoEmpresa) {
    bool temLinha = false;
    DataFaturamento(codigoEmpresa, temLinha);
    return temLinha;
}

// Run this before opening a report statement, which reads the orders from key 0. Clearing first
// removes orders of an earlier selection; with nothing selected the key stays empty.
void SelecionaPedidosDaGrade(TF_CertificadoInspecao& form) {
    LimpaClausulaIn(0);
    const int selecionados = static_cast<int>(RegistrosSelecionados(*form.DBGrid2).size());
    for (int i = 0; i < selecionados; ++i) {
        // The index i counts selected rows, not grid rows. The query must be moved before the
        // field is read, because FieldByName gives the value of the current row. After the loop
        // Q_Pedidos is not returned to its earlier row.
        IrParaSelecionado(*form.DBGrid2, *form.Q_Pedidos, i);
        InsereClausulaIn(0, form.Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
}

} // namespace korvo
