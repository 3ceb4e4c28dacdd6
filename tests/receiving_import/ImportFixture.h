/*
 * Gives each test a known database state and a scripted user for the message dialogs. SetUp clears
 * the fixed ids before it inserts them, so leftovers of an interrupted run do not collide, and
 * TearDown clears them again. A test queues its replies in answers, runs the import, then compares
 * messages and the rows read back through log and itemSequences, which both rest on rows. A
 * derived class that overrides SetUp or TearDown has to call these.
 */
#pragma once
// A reception of its own on the test server, the look-up rows the workbooks name, the
// message dialogs answered by the test, and the regional settings of a Brazilian
// workstation (decimal comma).
#include "../platform_db/DbFixture.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Dialogs.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <deque>

class ImportTest : public DbTest {
protected:
    static constexpr double kRecepcao = 9901;

    void SetUp() override {
        DbTest::SetUp();
        using korvo::test::ExecSql;
        // Copied before the separators change, since TearDown puts this copy back for the tests
        // that follow.
        saved = korvo::FormatSettings();
        korvo::FormatSettings().DecimalSeparator = QLatin1Char(',');
        korvo::FormatSettings().ThousandSeparator = QLatin1Char('.');
        Limpa();
        ExecSql(conn, "INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) "
                      "VALUES (9301, 'CCO-1', 'MEIA CARCACA TESTE', 'CCO')");
        // This product exists but has another classification: a workbook row naming XYZ is
        // expected to fail as if it were not registered.
        ExecSql(conn, "INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) "
                      "VALUES (9302, 'XYZ', 'OUTRA CLASSIFICACAO', 'OUT')");
        // The livestock tables as the demo data has them, and an inactive reason.
        ExecSql(conn, "DELETE FROM korvo_pec.especie_gado");
        // The rows of this and the next two tables stay after the test, as Limpa does not touch
        // them. Their ids show up in the expected items, so a change here changes those.
        ExecSql(conn, "INSERT INTO korvo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOVINO'), (2, 'BUBALINO')");
        ExecSql(conn, "DELETE FROM korvo_pec.idade");
        ExecSql(conn, "INSERT INTO korvo_pec.idade (id_idade, descricao) VALUES (1, 'ATE 24 MESES'), (2, '24 A 36 MESES'), "
                      "(3, 'ACIMA DE 36 MESES')");
        ExecSql(conn, "DELETE FROM korvo_pec.raca");
        ExecSql(conn, "INSERT INTO korvo_pec.raca (id_raca, descricao) VALUES (1, 'NELORE'), (2, 'ANGUS'), (3, 'CRUZAMENTO INDUSTRIAL')");
        ExecSql(conn, "DELETE FROM korvo_pec.motivo_desclassificacao");
        // The ativo column is 1, null or 0 here. Inativo, with null, is expected to be refused by
        // the import, and Limpa removes it by its code INA9.
        ExecSql(conn, "INSERT INTO korvo_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES ('HEM', 'HEMATOMA', 1), "
                      "('ABC', 'ABSCESSO', 1), ('CON', 'CONTUSAO', NULL), ('OLD', 'MOTIVO ANTIGO', 0), ('INA9', 'Inativo', NULL)");
        ExecSql(conn, "INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao) "
                      "VALUES (9901, 1, 'R')");
        // Records each text first, then takes the replies in order: with {mrYes, mrNo} the first
        // question gets yes, the second no, and a third message gets mrOk. A reply left unused
        // waits for the next message.
        korvo::SetMessageHook([this](const korvo::TMessageRequest& r) {
            messages << r.text;
            if (answers.empty()) return int(korvo::mrOk);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it goes before the fixture does.
        korvo::SetMessageHook({});
        korvo::FormatSettings() = saved;
        // Needs the connection, so it runs before the base class's TearDown; the check covers a
        // connection that was never opened.
        if (conn.isOpen()) Limpa();
        DbTest::TearDown();
    }
    void Limpa() {
        using korvo::test::ExecSql;
        // Rows that carry the reception's id go before the reception, and items before products,
        // so the order also suits enforced foreign keys.
        ExecSql(conn, "DELETE FROM korvo_pcp.recepcao_item_rastreado WHERE id_recepcao_produto = 9901");
        ExecSql(conn, "DELETE FROM korvo_ven.recepcao_produto_log_erro WHERE id_recepcao_produto = 9901");
        ExecSql(conn, "DELETE FROM korvo_ven.recepcao_produto WHERE id_recepcao_produto = 9901");
        ExecSql(conn, "DELETE FROM korvo_ven.produto WHERE sequencial_produto IN (9301, 9302)");
        ExecSql(conn, "DELETE FROM korvo_pec.motivo_desclassificacao WHERE sigla = 'INA9'");
    }

    static QString Fixture(const QString& name) {
        return QStringLiteral(KORVO_SOURCE_DIR "/tests/fixtures/planilhas/") + name;
    }
    // Rows of a statement as texts, columns joined by "|", NULL as "~".
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q(conn);
        // A failed statement comes back as a single text that holds the SQL, so a comparison fails
        // and shows it instead of passing for an empty result.
        if (!q.exec(sql)) return {QStringLiteral("<") + sql + QStringLiteral(" failed>")};
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("~") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // The error log as (sequence|reason), in the order of the log's query.
    QStringList log() {
        // Ordered by row id, thus as written and not by sequence: reasons logged for 10, 2 and 0
        // come back as "10|dez", "2|dois", "~|zero".
        return rows("select sequencia, motivo from korvo_ven.recepcao_produto_log_erro where id_recepcao_produto = 9901 "
                    "order by id_recepcao_produto_log_erro");
    }
    QStringList itemSequences(const QString& origem = QStringLiteral("I")) {
        return rows(QStringLiteral("select sequencia_abate from korvo_pcp.recepcao_item_rastreado where id_recepcao_produto = 9901 "
                                   "and origem = '%1' order by sequencia_abate").arg(origem));
    }

    korvo::TFormatSettings saved;
    QStringList messages;
    std::deque<int> answers;
};
