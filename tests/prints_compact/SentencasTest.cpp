// The statements every compact print sends through its export: the product check with
// its tag (or none), one batch stamping block over the IN-list with its tag (or none),
// in that order, and no stamping when the report query has no row. Expected texts are
// the layouts' lines, one line break after each.
#include "CompactoFixture.h"
#include "SentencasEsperadas.h"

#include "platform/db/Query.h"

namespace korvo::test {
namespace {

QString Linhas(const QStringList& linhas) {
    QString t;
    for (const QString& l : linhas) t += l + QLatin1Char('\n');
    return t;
}

QString VerificacaoProdutos(const QString& tag) { return Linhas(VerificacaoProdutosEsperada(tag)); }

QString Carimbo(bool comTag) { return Linhas(CarimboEsperado(comTag ? QStringLiteral("/*PRG# 6111*/") : QString())); }

// The product checks and stamping blocks of one export call, in the order sent; the
// other statements (Q_SIF reopened by the footers, configuration reads) are left out.
class Sentencas : public CompactoTest {
protected:
    QStringList Enviadas(const char* exportName, int modelo, qint64 pedido = 1) {
        host::PrepareCertificateForm(*form, {pedido}, 7);
        form->iModeloFormulario = modelo;
        QStringList enviadas;
        TQuery::SetStatementMonitor([&](const QString& texto) {
            if (texto.contains("COMESTIVEL") || texto.contains("UPDATE KORVO_PCP.LOTE_ENTRADA")) enviadas << texto;
        });
        const struct Desliga {
            ~Desliga() { TQuery::SetStatementMonitor({}); }
        } desliga;
        ImprimeSemPreparar(exportName);
        return enviadas;
    }
};

TEST_F(Sentencas, ProductCheckAndStampingOfEveryCompactPrint) {
    const struct {
        const char* exportName;
        int modelo;
        const char* tagVerificacao;  // null: no product check
        bool carimboComTag;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_pelvora", 0, "/*PRG#8641*/", false},
        {"ex_ImpressaoGuiaTransitoPelvora", 0, "/*PRG#8637*/", false},
        {"ex_impressao_certificado_sanitario_nordalfe", 0, "/*PRG#8936*/", false},
        {"ex_impressao_certificado_sanitario_cresvilo_alimentos", 0, "/*PRG#8992*/", false},
        {"ex_impressao_guia_transito_nordalfe", 0, nullptr, false},
        {"ex_impressao_guia_transito_nordalfe", 1, nullptr, false},
        {"ex_impressao_guia_transito_cresvilo_alimentos", 0, nullptr, false},
        {"ex_impressao_guia_transito_cresvilo_alimentos", 1, nullptr, false},
        {"ex_impressao_certificado_sanitario_orlanta", 0, nullptr, true},
        {"ex_impressao_guia_transito_orlanta", 0, nullptr, false},
        {"ex_impressao_guia_transito_gelvano_trebisco", 0, nullptr, false},
        {"ex_impressao_certificado_sanitario_falquete", 0, nullptr, true},
        {"ex_ImpressaoGuiaTransitoGelvano", 0, nullptr, false},
        {"ex_impressao_guia_transito_falquete", 0, nullptr, false},
        {"ex_impressao_guia_transito_tarvena", 0, nullptr, false},
    };
    Pedido(1, 501, QString(), Itens(2), 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.exportName << " model " << c.modelo);
        QStringList esperado;
        if (c.tagVerificacao) esperado << VerificacaoProdutos(QLatin1String(c.tagVerificacao));
        esperado << Carimbo(c.carimboComTag);
        EXPECT_EQ(Enviadas(c.exportName, c.modelo), esperado);
    }
}

// An order without invoice items leaves the report query without rows: the prints
// without a product check print their page and stamp no batch.
TEST_F(Sentencas, NoStampingWithoutReportRows) {
    ExecSql(host, "insert into korvo_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
                  " values (9, 1, 501, 1)");
    const struct {
        const char* exportName;
        int modelo;
    } casos[] = {
        {"ex_impressao_guia_transito_nordalfe", 0},         {"ex_impressao_guia_transito_nordalfe", 1},
        {"ex_impressao_guia_transito_cresvilo_alimentos", 0}, {"ex_impressao_guia_transito_cresvilo_alimentos", 1},
        {"ex_impressao_certificado_sanitario_orlanta", 0},  {"ex_impressao_guia_transito_orlanta", 0},
        {"ex_impressao_guia_transito_gelvano_trebisco", 0}, {"ex_impressao_certificado_sanitario_falquete", 0},
        {"ex_ImpressaoGuiaTransitoGelvano", 0},             {"ex_impressao_guia_transito_falquete", 0},
        {"ex_impressao_guia_transito_tarvena", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.exportName << " model " << c.modelo);
        EXPECT_EQ(Enviadas(c.exportName, c.modelo, 9), QStringList{});
    }
}

class SentencasAvulsas : public AvulsaTest {};

// The stand-alone prints read only their form: the statements of the call are the two
// queries the host opens before it, nothing of their own, no stamping.
TEST_F(SentencasAvulsas, TheStandAlonePrintsSendNoStatement) {
    Itens(2);
    avulsa->Memo1->SetText("OBS");
    for (const char* exportName :
         {"ex_impressao_guia_transito_avulso_calvessa", "ex_impressao_certificado_sanitario_avulso_calvessa"}) {
        SCOPED_TRACE(exportName);
        QStringList enviadas;
        TQuery::SetStatementMonitor([&](const QString& texto) { enviadas << texto; });
        const struct Desliga {
            ~Desliga() { TQuery::SetStatementMonitor({}); }
        } desliga;
        Imprime(exportName);
        EXPECT_EQ(enviadas, (QStringList{avulsa->Q_Certificado_Avulsa->SQL().Text(), avulsa->Q_Empresa->SQL().Text()}));
    }
}

} // namespace
} // namespace korvo::test
