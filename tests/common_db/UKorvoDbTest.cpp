// The database routines of U_KORVO on the stand-in server. Each test works inside a
// transaction that is rolled back, so the demo rows are left as they were.
#include "DbFixture.h"

#include "common/U_KORVO.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <QBuffer>
#include <QSqlQuery>
#include <cmath>

using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

// Seeds companies and entities inside an open transaction and undoes everything at the end. The
// routines under test must work on the same connection as the fixture to see these rows, and no
// test may commit.
class UKorvoDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // FormatSettings hands out a reference to shared settings, and some tests change the
        // separators in it. The copy is put back in TearDown.
        savedSettings = korvo::FormatSettings();
        // Has to come before the first write, or the rows below would outlast the test.
        ExecSql(conn, "START TRANSACTION");
        // Empties the list so that a key used by a test holds only what that test put there.
        ExecSql(conn, "DELETE FROM korvo.clausula_in");
        // Lower case with accents on purpose: the NomeEmpresa test depends on which of these
        // letters change.
        ExecSql(conn, "INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social) VALUES (901, 'frigorífico são joão ltda')");
        // One active entity, one inactive and one with neither name nor flag, so that a null value
        // in an existing row can be told from a missing row.
        ExecSql(conn, "INSERT INTO korvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
                      "(501, 11, 'ANA', 1), (502, 12, 'RUI', 0), (503, 13, NULL, NULL)");
    }
    void TearDown() override {
        korvo::FormatSettings() = savedSettings;
        // The company is set back to none, so that one chosen by a test is not still current in
        // the next.
        ExecSql(conn, "BEGIN korvo.pkg_korvo.set_empresa(NULL); END;");
        // Must run before the base class tears down, while the connection can still be used.
        ExecSql(conn, "ROLLBACK");
        DbTest::TearDown();
    }
    void setEmpresa(int codigo) {
        ExecSql(conn, QStringLiteral("BEGIN korvo.pkg_korvo.set_empresa(%1); END;").arg(codigo));
    }
    // The IN-list rows of a key as "NUMERO|DATA|CARACTER" texts, as the server writes them.
    QStringList inList(int chave) {
        // The server formats the date itself, so the comparison does not depend on how the driver
        // hands dates over. The sorting makes the result the same in each run.
        QSqlQuery q(conn);
        q.exec(QStringLiteral("SELECT numero, TO_CHAR(data, 'YYYY-MM-DD HH24:MI:SS'), caracter "
                              "FROM korvo.clausula_in WHERE chave = %1 ORDER BY numero, data, caracter").arg(chave));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 3; ++i) {
                const QVariant v = q.value(i);
                // Null is written out so that it differs from an empty text. Numbers are printed
                // with up to 15 significant digits, so 2.5 stays "2.5" without trailing zeros.
                cells << (v.isNull() ? QStringLiteral("null")
                          : i == 0   ? QString::number(v.toDouble(), 'g', 15)
                                     : v.toString());
            }
            out << cells.join('|');
        }
        return out;
    }

    korvo::TFormatSettings savedSettings;
};

// Encodes the picture in memory in the given format, so the same pixels can be stored once as BMP
// and once as PNG.
QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST_F(UKorvoDb, NomeEmpresaCapitalsOnlyAToZAndAllCompaniesWithoutQuery) {
    // Only plain a to z are raised, so "são joão" becomes "SãO JOãO" and the accented letters stay
    // small. A full Unicode upper case would fail here.
    EXPECT_EQ(korvo::NomeEmpresa(901), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(korvo::NomeEmpresa(999), QString());
    // The counter of sent statements has to stand still: zero and negative codes are answered
    // without asking the server.
    const quint64 sent = korvo::TQuery::StatementsSent();
    EXPECT_EQ(korvo::NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(korvo::NomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(korvo::TQuery::StatementsSent(), sent);
}

TEST_F(UKorvoDb, LogotipoEmpresaOfTheCurrentCompanyOrNone) {
    // One coloured pixel in the last column of the last row makes the picture asymmetric, so a
    // result that is mirrored or upside down is noticed. BMP normally stores its rows from the
    // bottom up.
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    bitmap.setPixelColor(2, 1, QColor(10, 120, 200));
    QSqlQuery up(conn);
    ASSERT_TRUE(up.prepare("UPDATE korvo_fis.empresa SET logotipo = ? WHERE codigo_empresa = 901"));
    up.addBindValue(imageBytes(bitmap, "BMP"));
    ASSERT_TRUE(up.exec());

    // The logo is already stored at this point; what is missing is a current company to look it up
    // by.
    EXPECT_FALSE(korvo::LogotipoEmpresa().has_value()) << "no current company";
    setEmpresa(901);
    const std::optional<QImage> logo = korvo::LogotipoEmpresa();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(3, 2));
    EXPECT_EQ(logo->pixelColor(2, 1), QColor(10, 120, 200));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::white));

    // Not a Windows bitmap, or no logo at all.
    ASSERT_TRUE(up.prepare("UPDATE korvo_fis.empresa SET logotipo = ? WHERE codigo_empresa = 901"));
    // The pixels are the same and the data is a valid image, but not a BMP, so it counts as no
    // logo instead of raising an error.
    up.addBindValue(imageBytes(bitmap, "PNG"));
    ASSERT_TRUE(up.exec());
    EXPECT_FALSE(korvo::LogotipoEmpresa().has_value());
    ExecSql(conn, "UPDATE korvo_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 901");
    EXPECT_FALSE(korvo::LogotipoEmpresa().has_value());

    // A failing query gives none as well.
    db.reset();
    EXPECT_FALSE(korvo::LogotipoEmpresa().has_value());
}

TEST_F(UKorvoDb, UsuarioEmpresaAtualAndServerClock) {
    EXPECT_EQ(korvo::UsuarioBanco(), "KORVO");

    setEmpresa(7);
    const QVariant empresa = korvo::EmpresaAtual();
    // The type is checked apart from the value, since toInt would also accept a text or a double.
    EXPECT_EQ(empresa.typeId(), QMetaType::Int);
    EXPECT_EQ(empresa.toInt(), 7);

    const korvo::TDateTime server = korvo::DataHoraServidor();
    // Times are counted in days, so the difference times 86400 is in seconds. Up to five seconds
    // between the clocks of host and server are accepted.
    EXPECT_LT(std::fabs(server - korvo::Now()) * 86400.0, 5.0);
    const double seconds = server * 86400.0;
    // A second is 1/86400 of a day, which binary can't hold exactly, so the whole second is
    // checked with a small tolerance.
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3) << "to the second";
}

TEST_F(UKorvoDb, BuscaValorWithAndWithoutCondition) {
    struct Case {
        const char* campo;
        const char* condicao;
        QVariant chave;
        QVariant esperado;   // invalid: Null
    };
    // The key may be an integer, a text or a double. No row for the key, a row that fails the
    // condition and a row whose value is null all give Null, so a caller can't tell them apart. In
    // the ANA or RUI case the condition fits both rows and the key has to decide.
    const Case cases[] = {
        {"ID_ENTIDADE", "", 11, 501},
        {"ID_ENTIDADE", "", QStringLiteral("12"), 502},
        {"ID_ENTIDADE", "", 12.0, 502},
        {"ID_ENTIDADE", "", 99, {}},
        {"ID_ENTIDADE", "ATIVA = 1", 11, 501},
        {"ID_ENTIDADE", "ATIVA = 1", 12, {}},
        {"NOME", "NOME = 'ANA' OR NOME = 'RUI'", 12, QStringLiteral("RUI")},
        // The condition is one term: without its parentheses the OR would find RUI for ANA's key.
        {"NOME", "NOME = 'EVA' OR NOME = 'RUI'", 11, {}},
        {"NOME", "", 13, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campo) + " / " + c.condicao + " / " + c.chave.toString().toStdString());
        const QVariant v = korvo::BuscaValor("KORVO_VEN.ENTIDADE", c.campo, "CODIGO_ENTIDADE", c.condicao, c.chave);
        if (!c.esperado.isValid()) {
            EXPECT_TRUE(v.isNull());
        } else {
            EXPECT_FALSE(v.isNull());
            // Compared as text, because the numeric type of a value read from the database need
            // not be the int written in the table.
            EXPECT_EQ(v.toString(), c.esperado.toString());
        }
    }
    // A condition that is not valid SQL raises the database error; it is not turned into Null like
    // a missing row.
    EXPECT_THROW(korvo::BuscaValor("KORVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA =", 11),
                 korvo::EDatabaseError);
}

TEST_F(UKorvoDb, LeConfiguracaoOfARowAnEmptyTableAndAMissingColumn) {
    ExecSql(conn, "DELETE FROM korvo.config_korvo");
    // The old value shows that the output argument is overwritten with Null when there is no row,
    // and not just left alone.
    QVariant valor = QStringLiteral("stale");
    korvo::LeConfiguracao("calculo_faturamento", valor);
    EXPECT_TRUE(valor.isNull()) << "empty table";

    ExecSql(conn, "INSERT INTO korvo.config_korvo (calculo_faturamento, versao_controle_estoque, tipo_documento_recepcao) "
                  "VALUES ('METODO_C', 2, 'N')");
    korvo::LeConfiguracao("calculo_faturamento", valor);
    EXPECT_EQ(valor.toString(), "METODO_C");
    // The column name is accepted in capitals as well as in small letters.
    korvo::LeConfiguracao("VERSAO_CONTROLE_ESTOQUE", valor);
    EXPECT_EQ(valor.toInt(), 2);
    korvo::LeConfiguracao("tipo_documento_recepcao", valor);
    EXPECT_EQ(valor.toString(), "N");
    // The insert above left this column out, so the row exists and the value is null. An unknown
    // column, in contrast, raises an error.
    korvo::LeConfiguracao("fluxo_entrada", valor);
    EXPECT_TRUE(valor.isNull());
    EXPECT_THROW(korvo::LeConfiguracao("coluna_que_nao_existe", valor), korvo::EDatabaseError);

    // Every read asks the server: a change between two reads is seen by the second.
    ExecSql(conn, "UPDATE korvo.config_korvo SET calculo_faturamento = 'METODO_A'");
    korvo::LeConfiguracao("calculo_faturamento", valor);
    EXPECT_EQ(valor.toString(), "METODO_A");
    // A read that failed leaves the next one working.
    EXPECT_THROW(korvo::LeConfiguracao("coluna_que_nao_existe", valor), korvo::EDatabaseError);
    korvo::LeConfiguracao("calculo_faturamento", valor);
    EXPECT_EQ(valor.toString(), "METODO_A");

    // A database made anew (the library synchronised again) is the one read.
    db.reset();
    // Without a database the read raises an error; it does not fall back on the value read before.
    EXPECT_THROW(korvo::LeConfiguracao("calculo_faturamento", valor), korvo::EDatabaseError);
    db = std::make_unique<korvo::TDatabase>();
    db->SetDatabaseName(QStringLiteral("Data_Base"));
    // The new object takes over the fixture's connection, so it works in the same open transaction
    // and sees the same rows.
    db->AdoptHandle(&conn);
    // With the table empty again, Null proves that "METODO_A" was not kept from the former
    // database object.
    ExecSql(conn, "DELETE FROM korvo.config_korvo");
    valor = QStringLiteral("stale");
    korvo::LeConfiguracao("calculo_faturamento", valor);
    EXPECT_TRUE(valor.isNull());
}

TEST_F(UKorvoDb, ProximoSequencialTrimsTheNameAndRaisesItsOwnMessage) {
    // Leading blanks and the trailing blank and tab must go before the name is used. The start
    // value is not known, so only the lower bound and the step of one to the next call are
    // checked.
    const double first = korvo::ProximoSequencial("  korvo_ven.SQ_RECEPCAO_PRODUTO \t");
    EXPECT_GE(first, 1.0);
    EXPECT_EQ(korvo::ProximoSequencial("korvo_ven.SQ_RECEPCAO_PRODUTO"), first + 1);

    // Tells the two kinds of error apart. The handler for the database error stands first, because
    // the more general one after it would otherwise take that error as well.
    const auto message = [](const QString& name) -> QString {
        try {
            korvo::ProximoSequencial(name);
        } catch (const korvo::EDatabaseError&) {
            return "database error";
        } catch (const korvo::Exception& e) {
            return e.Message();
        }
        return "no error";
    };
    // The message shows the trimmed name, in the letter case in which it was given.
    EXPECT_EQ(message(" korvo_ven.SQ_NAO_EXISTE "), QStringLiteral("Sequence korvo_ven.SQ_NAO_EXISTE não existe!"));
    db.reset();   // no database at all
    // The same message appears when there is no database at all, so it does not prove that the
    // sequence is missing.
    EXPECT_EQ(message("korvo_ven.SQ_RECEPCAO_PRODUTO"),
              QStringLiteral("Sequence korvo_ven.SQ_RECEPCAO_PRODUTO não existe!"));
}

TEST_F(UKorvoDb, EntidadeAtiva) {
    EXPECT_EQ(korvo::EntidadeAtiva(501), 1);
    EXPECT_EQ(korvo::EntidadeAtiva(502), 0);
    // Inactive, null flag and unknown entity all give 0; only a flag of 1 gives 1.
    EXPECT_EQ(korvo::EntidadeAtiva(503), 0) << "null flag";
    EXPECT_EQ(korvo::EntidadeAtiva(999), 0) << "no such entity";
}

TEST_F(UKorvoDb, InsereClausulaInPutsEachValueInTheColumnOfItsType) {
    struct Case {
        const char* nome;
        QVariant valor;
        QString linha;   // NUMERO|DATA|CARACTER as stored
    };
    // Numbers go to NUMERO, dates to DATA and texts to CARACTER, with the other two columns null.
    // A plain date is stored at midnight. The single 0.1 must arrive as 0.1, not as the
    // 0.100000001 that appears when it is widened to double. The quotes in the text must survive
    // unchanged.
    const Case cases[] = {
        {"integer", 15, "15|null|null"},
        {"64-bit integer of the database layer", QVariant::fromValue<qint64>(1234567), "1234567|null|null"},
        {"small integer", QVariant::fromValue<short>(-3), "-3|null|null"},
        {"byte", QVariant::fromValue<uchar>(200), "200|null|null"},
        {"double", 2.5, "2.5|null|null"},
        {"double with six decimals", 1234.125625, "1234.125625|null|null"},
        {"single", QVariant::fromValue(0.1f), "0.1|null|null"},
        {"date", QDate(2024, 3, 5), "null|2024-03-05 00:00:00|null"},
        {"date and time", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), "null|2024-12-31 23:59:58|null"},
        {"string", QStringLiteral("Pedido nº 7, 'urgente'"), "null|null|Pedido nº 7, 'urgente'"},
    };
    // The session converts the text back whatever the host's decimal separator is.
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        korvo::FormatSettings().DecimalSeparator = separator;
        // The thousands separator is always the other of the two characters, so the same character
        // never has both roles.
        korvo::FormatSettings().ThousandSeparator = separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // Both passes use the same keys from 10 on, so each row has to be cleared after its check.
        // Otherwise the second pass would find two rows under a key.
        int chave = 10;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nome) + ", decimal separator " + QString(separator).toStdString());
            korvo::InsereClausulaIn(chave, c.valor);
            EXPECT_EQ(inList(chave), QStringList{c.linha});
            korvo::LimpaClausulaIn(chave);
            ++chave;
        }
    }
}

TEST_F(UKorvoDb, InsereClausulaInRefusesOtherTypesBeforeSending) {
    // The accepted types are narrow: int passes but uint does not, short passes but ushort does
    // not. A null of type string is refused just like a variant without a type.
    const QVariant refused[] = {
        QVariant(),
        QVariant(QMetaType(QMetaType::QString)),
        true,
        QVariant::fromValue<uint>(5),
        QVariant::fromValue<quint64>(5),
        QVariant::fromValue<ushort>(5),
        QByteArray("abc"),
        QTime(10, 0),
        QVariant::fromValue(QStringList{"a"}),
    };
    for (const QVariant& v : refused) {
        // A variant without a type has no type name, and the trace needs a text.
        SCOPED_TRACE(v.typeName() ? v.typeName() : "invalid");
        const quint64 sent = korvo::TQuery::StatementsSent();
        try {
            korvo::InsereClausulaIn(20, v);
            ADD_FAILURE() << "accepted";
        } catch (const korvo::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // The type is checked before anything is sent, so a refused value costs no statement and
        // leaves no row.
        EXPECT_EQ(korvo::TQuery::StatementsSent(), sent);
    }
    EXPECT_TRUE(inList(20).isEmpty());
}

TEST_F(UKorvoDb, LimpaClausulaInClearsOnlyItsKeyAndTheListServesAsASubQuery) {
    // One key holds a list of several values, one row for each. The row under key 1 is there to
    // show what clearing key 0 must leave alone.
    for (int pedido : {7, 3, 9}) korvo::InsereClausulaIn(0, pedido);
    korvo::InsereClausulaIn(1, QStringLiteral("x"));
    // Entities 501 to 503: only 503 - 500 = 3 is in the list.
    EXPECT_EQ(QueryValue(conn, "SELECT MAX(id_entidade) FROM korvo_ven.entidade WHERE id_entidade - 500 IN "
                               "(SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)").toInt(), 503);
    korvo::LimpaClausulaIn(0);
    EXPECT_TRUE(inList(0).isEmpty());
    EXPECT_EQ(inList(1), QStringList{"null|null|x"});
}

TEST_F(UKorvoDb, BuscaValorSendsANumberKeyAsTheSessionReadsIt) {
    // With a comma as the host's separator 2.5 would read "2,5" as text. Storing and searching
    // must both still reach the number the session understands.
    korvo::FormatSettings().DecimalSeparator = QLatin1Char(',');
    korvo::InsereClausulaIn(30, 2.5);
    EXPECT_EQ(korvo::BuscaValor("KORVO.CLAUSULA_IN", "CHAVE", "NUMERO", "", 2.5).toInt(), 30);
    // A key of 2.0 finds nothing, so 2.5 was neither cut nor rounded on its way.
    EXPECT_TRUE(korvo::BuscaValor("KORVO.CLAUSULA_IN", "CHAVE", "NUMERO", "", 2.0).isNull());
}
