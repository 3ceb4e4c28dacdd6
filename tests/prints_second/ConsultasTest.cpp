// The statements of the family on the stand-in: the note-grouped and rebuilt report
// statements left on the form and the rows they give, the orders grid selection into
// IN-list key 0, the plant rule's query, and the billing date bound as a parameter.
#include "SegundaFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QSqlQuery>

namespace korvo::test {
namespace {

using ConsultasSegunda = SegundaTest;

// The rows of the query the print left open, from its first: the columns asked for,
// joined by "|".
QStringList Linhas(TQuery& q, const QStringList& colunas) {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList valores;
        for (const QString& c : colunas) valores << q.FieldByName(c)->AsString();
        r << valores.join(QLatin1Char('|'));
    }
    return r;
}

QStringList ListaIn(QSqlDatabase db, int chave) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT numero FROM korvo.clausula_in WHERE chave = %1 ORDER BY numero").arg(chave));
    QStringList r;
    while (q.next()) r << QString::number(q.value(0).toLongLong());
    return r;
}

TEST_F(ConsultasSegunda, TheNoteGroupedStatementSplitsProductsByTheirCompositionPerInvoice) {
    QList<ProdutoNota> um = Produtos(4, QStringLiteral("PRODUTO A"));
    um[0].composicao = {{QStringLiteral("PARTE DIANTEIRA"), 2, 50}};
    um[1].composicao = {{QStringLiteral("PARTE 1"), 0, 0}, {QStringLiteral("PARTE 2"), 0, 0}, {QStringLiteral("PARTE 3"), 0, 0}};
    um[2].peso = 0;
    um[2].composicao = {{QStringLiteral("SEM PESO"), 0, 50}};
    um[3].descricaoCertificado = QStringLiteral("DESCRICAO DE CERTIFICADO");
    Nota(1, 501, QStringLiteral("OBS UM"), um);
    Nota(2, 502, QStringLiteral("OBS DOIS"), Produtos(1, QStringLiteral("PRODUTO B")), 1, 6, QStringLiteral("I"));
    Nota(3, 502, QStringLiteral("CANCELADA"), Produtos(1, QStringLiteral("PRODUTO C")), 1, 6, QStringLiteral("C"));
    Nota(4, 503, QStringLiteral("FORA DA LISTA"), Produtos(1, QStringLiteral("PRODUTO D")));
    ExecSql(host, QStringLiteral("UPDATE korvo_ven.romaneio SET codigo_veiculo = 8 WHERE sequencial_romaneio = 1"));

    Imprime(QStringLiteral("ex_impressao_certificado_sanitario_calvessa"), {1, 2, 3});
    TQuery& q = *form->Q_Relatorio;
    EXPECT_TRUE(q.Eof());
    // Rows of one product keep no order among themselves: compared sorted.
    QStringList linhas = Linhas(q, {"NOTAS", "DESCRICAO", "QUANTIDADE", "PESO", "QTDE_ITEM_NOTA", "OBSERVACAO_CERTIFICADO",
                                    "CONSIGNATARIO", "DESTINO", "ENDERECO_DESTINO"});
    linhas.sort();
    EXPECT_EQ(linhas,
              (QStringList{
                  "1001|DESCRICAO DE CERTIFICADO|4|400,25|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1001|PARTE 1|2|200,25|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1001|PARTE 2|2|200,25|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1001|PARTE 3|2|200,25|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1001|PARTE DIANTEIRA|2|50,125|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1001|SEM PESO|3|0|6|OBS UM|CLIENTE UM LTDA|BRASILIA - DF|QUADRA 1 10",
                  "1002|PRODUTO B 01|1|100,25|1|OBS DOIS|CLIENTE DOIS ME|GOIANIA - GO|AVENIDA 2 20",
              }));
    q.First();
    // The vehicle: the first 100 characters of the fleet's description, then the plate.
    const QString descricao = QStringLiteral(
        "CARRETA FRIGORIFICADA DE TRES EIXOS COM EQUIPAMENTO DE FRIO A DIESEL E MONITORAMENTO DE TEMPERATURA POR SATELITE");
    EXPECT_EQ(q.FieldByName(QStringLiteral("MEIO_TRANSPORTE"))->AsString(), descricao.left(100) + " PLACA: ABC1D23");
    EXPECT_EQ(q.FieldByName(QStringLiteral("HORA_LACRE"))->AsString(), "14:07");
    EXPECT_EQ(q.FieldByName(QStringLiteral("PONTO_EMBARQUE"))->AsString(), "ANAPOLIS - GO");
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANTIDADE_TOTAL"))->AsInteger(), 7);

    // The statement as the form keeps it: no program tag, the outer join as written; the
    // stand-in receives it with the outer join made a LEFT JOIN.
    const QString texto = q.SQL().Text();
    EXPECT_TRUE(texto.startsWith("SELECT TMP.*\n")) << texto.toStdString();
    const QStringList sql = q.SQL().Lines();
    EXPECT_EQ(sql.mid(sql.size() - 2), (QStringList{") TMP", "ORDER BY NOTAS, CODIGO_PRODUTO"}));
    EXPECT_FALSE(texto.contains("/*"));
    for (const char* parte : {"COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA", "ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
                              "PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE=0)",
                              "(NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')", "     , PED.OBSERVACAO_CERTIFICADO\n"})
        EXPECT_TRUE(texto.contains(QLatin1String(parte))) << parte;
    EXPECT_TRUE(q.SentText().contains("LEFT JOIN KORVO_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"))
        << q.SentText().toStdString();
    // Its own statement reads the host's IN-list and leaves it as it was.
    EXPECT_EQ(ListaIn(host, 0), (QStringList{"1", "2", "3"}));
}

TEST_F(ConsultasSegunda, TheGridSelectionRefillsInListKeyZero) {
    for (qint64 p : {1, 2, 3}) Nota(p, 501, {}, Produtos(1, QStringLiteral("PRODUTO %1").arg(p)));
    host::PrepareCertificateForm(*form, {1, 2, 3}, 7);
    host::PrepareOrdersGrid(*form, {3, 1});
    EXPECT_EQ(RegistrosSelecionados(*form->DBGrid2), (QList<int>{1, 3}));
    EXPECT_EQ(form->Q_Pedidos->RecordCount(), 3);
    // Moving the orders query over the selected rows keeps them selected.
    form->Q_Pedidos->SetRecNo(1);
    form->Q_Pedidos->SetRecNo(3);
    EXPECT_EQ(RegistrosSelecionados(*form->DBGrid2), (QList<int>{1, 3}));
    ExecSql(host, QStringLiteral("INSERT INTO korvo.clausula_in_rows (chave, numero) VALUES (5, 77)"));
    ImprimeSemPreparar(QStringLiteral("ex_impressao_certificado_sanitario_mirtaldonorte"));
    EXPECT_EQ(ListaIn(host, 0), (QStringList{"1", "3"}));
    EXPECT_EQ(ListaIn(host, 5), (QStringList{"77"}));
    EXPECT_EQ(Linhas(*form->Q_Relatorio, {"NOTAS"}), (QStringList{"1001", "1003"}));
    // The statement without the invoice's row count and the order's observation.
    const QString texto = form->Q_Relatorio->SQL().Text();
    EXPECT_FALSE(texto.contains("QTDE_ITEM_NOTA"));
    EXPECT_FALSE(texto.contains("OBSERVACAO_CERTIFICADO"));

    // The guide selects the same way; with no row selected the key is empty and the
    // document has no rows.
    form->DBGrid2->clearSelection();
    const TRDprintPaginas vazia = ImprimeSemPreparar(QStringLiteral("ex_impressao_guia_transito_calvessabrava"));
    EXPECT_TRUE(ListaIn(host, 0).isEmpty());
    EXPECT_EQ(vazia.QtePaginas, 1);
    EXPECT_EQ(Textos(vazia, 1, 27, 18), QStringList{});
    EXPECT_EQ(Textos(vazia, 1, 27, 76), QStringList{"          0,000"});
}

TEST_F(ConsultasSegunda, TheRebuiltStatementGivesOneRowPerProductOfEachOrder) {
    QList<ProdutoNota> um = Produtos(2, QStringLiteral("PRODUTO A"));
    um[1].composicao = {{QStringLiteral("METADE"), 2, 50}};
    Nota(1, 501, {}, um);
    Nota(2, 502, {}, Produtos(1, QStringLiteral("PRODUTO B")), 1, 6, QStringLiteral("I"));
    Imprime(QStringLiteral("ex_impressao_guia_transito_mirtaldo"));
    TQuery& q = *form->Q_Relatorio;
    EXPECT_EQ(q.SQL().Count(), 1);
    EXPECT_EQ(Linhas(q, {"CODIGO_PRODUTO", "NOTAS", "DESCRICAO", "QUANTIDADE", "PESO", "CONSIGNATARIO", "SIF"}),
              (QStringList{"1001|1001 a 1002|PRODUTO A 01|1|100,25|CLIENTE UM LTDA|1234",
                           "1002|1001 a 1002|METADE|4|100,125|CLIENTE UM LTDA|1234",
                           "2001|1001 a 1002|PRODUTO B 01|1|100,25|CLIENTE DOIS ME|1234"}));
    EXPECT_TRUE(q.SQL()[0].startsWith("SELECT TMP.*, DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS,"));
    EXPECT_TRUE(q.SQL()[0].endsWith(") TMP ORDER BY CODIGO_PRODUTO"));
    EXPECT_TRUE(q.SentText().contains("korvo.ora_to_char_num(NOTA_INI, NULL)")) << q.SentText().toStdString();
}

TEST_F(ConsultasSegunda, ThePlantRuleReadsCompanyThreeForTheExactSender) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")), 4);
    form->edit_remetente->setText(QStringLiteral("REMETENTE DIGITADO"));
    form->edit_embarcador->setText(QStringLiteral("EMBARCADOR DIGITADO"));
    TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_calvessa"), {1});
    EXPECT_EQ(Textos(p, 1, 26, 86), QStringList{"FRIGORIFICO TRES LTDA"});
    EXPECT_EQ(Textos(p, 1, 28, 86), QStringList{"FRIGORIFICO MIRTALDO LTDA"});
    // Without company 3 the sender is empty; another letter case is not the plant.
    ExecSql(host, QStringLiteral("DELETE FROM korvo_fis.empresa WHERE codigo_empresa = 3"));
    p = Imprime(QStringLiteral("ex_impressao_guia_transito_mirtaldo"), {1});
    EXPECT_EQ(Textos(p, 1, 29, 84), QStringList{});
    EXPECT_EQ(Textos(p, 1, 32, 86), QStringList{"FRIGORIFICO MIRTALDO LTDA"});
    ExecSql(host, QStringLiteral("UPDATE korvo_fis.empresa SET razao_social = 'Tolversa' WHERE codigo_empresa = 4"));
    p = Imprime(QStringLiteral("ex_impressao_guia_transito_mirtaldo"), {1});
    EXPECT_EQ(Textos(p, 1, 29, 84), QStringList{"REMETENTE DIGITADO"});
    EXPECT_EQ(Textos(p, 1, 32, 86), QStringList{"EMBARCADOR DIGITADO"});
}

// The place-and-date line of the Solmarde guide (line 54): day, month name, year.
QStringList DataSolmarde(const TRDprintPaginas& p) {
    return {Textos(p, 1, 54, 97).value(0), Textos(p, 1, 54, 107).value(0), Textos(p, 1, 54, 127).value(0)};
}

TEST_F(ConsultasSegunda, TheBillingDateComesFromTheCompanysPackageBoundAsAParameter) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    TRDprintPaginas p;
    const QStringList sentencas = Sentencas([&] { p = Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1}); });
    EXPECT_EQ(DataSolmarde(p), (QStringList{"19", "Julho", "2031"}));
    const QStringList faturamento = sentencas.filter(QStringLiteral("data_faturamento"), Qt::CaseInsensitive);
    // The server's log drops the statement's last blank.
    EXPECT_EQ(faturamento.filter(QStringLiteral("Prepare|")),
              QStringList{"Prepare|SELECT Korvo_ven.pkg_nota_saida.data_faturamento(?) Data_Faturamento   FROM dual"})
        << faturamento.join('\n').toStdString();

    // A typed date runs no billing-date statement.
    form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    const QStringList comData = Sentencas([&] { p = Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1}); });
    EXPECT_EQ(DataSolmarde(p), (QStringList{"10", "Março", "2026"}));
    EXPECT_TRUE(comData.filter(QStringLiteral("data_faturamento"), Qt::CaseInsensitive).isEmpty());
    form->edit_data_emissao->Clear();

    // A company without a billing date (a null result) and a package that fails give today.
    const QStringList hoje = PartesData(Date());
    const QStringList hojeDoisDigitos{hoje[0], hoje[1], hoje[2]};
    ExecSql(host, QStringLiteral("UPDATE korvo_ven.parametros SET data_faturamento = NULL WHERE codigo_empresa = 1"));
    EXPECT_EQ(DataSolmarde(Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1})), hojeDoisDigitos);
    ExecSql(host, QStringLiteral("DROP PACKAGE korvo_ven.pkg_nota_saida"));
    struct Recria {
        QSqlDatabase db;
        ~Recria() { RunSqlFile(db, QStringLiteral(KORVO_SOURCE_DIR "/db/schema/30_korvo_ven/40_pkg_nota_saida.sql")); }
    } recria{host};
    EXPECT_EQ(DataSolmarde(Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1})), hojeDoisDigitos);
}

TEST_F(ConsultasSegunda, PradesoPrintsTheInvoiceDateWhenTheCompanyHasABillingDateRow) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")), 1, 5);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_guia_transito_pradeso"), {1});
    EXPECT_EQ(Textos(p, 1, 35, 88), QStringList{"05"});
    EXPECT_EQ(Textos(p, 1, 35, 126), QStringList{"26"});
    // The Sorvinel certificate prints the billing date itself.
    form->edit_data_emissao->Clear();
    p = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_sorvinel"), {1});
    EXPECT_EQ(Textos(p, 1, 34, 66), QStringList{"19"});
    EXPECT_EQ(Textos(p, 1, 34, 71), QStringList{"Julho"});
    EXPECT_EQ(Textos(p, 1, 34, 89), QStringList{"31"});
}

} // namespace
} // namespace korvo::test
