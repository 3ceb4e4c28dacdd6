// What a print writes into the database and onto the report component: the stamped
// production batches, the product check that stops a print, the page presets, and the
// cells that the component refuses.
#include "PrintFixture.h"

#include "platform/rtl/Exceptions.h"

namespace korvo::test {
namespace {

struct CasoExportacao {
    const char* exportacao;
    bool guia;   // stamps the batches of the first row once
};

const CasoExportacao kTodas[] = {
    {"ex_impressao_certificado_sanitario_drumeta", false},
    {"ex_impressao_certificado_sanitario_drumeta_lusqueira", false},
    {"ex_impressao_certificado_sanitario_drumeta_pesvalo", false},
    {"ex_ImpressaoCertificadoSanitarioDrumetaTarvena", false},
    {"ex_impressao_certificado_sanitario_quelvis", false},
    {"ex_impressao_certificado_sanitario_zulmeto", false},
    {"ex_impressao_guia_transito_vintaro", true},
    {"ex_impressao_guia_transito_drumeta", true},
    {"ex_impressao_guia_transito_drumeta_lusqueira", true},
    {"ex_ImpressaoGuiaTransitoDrumetaTarvena", true},
};

class Carimbo : public PrintTest, public ::testing::WithParamInterface<CasoExportacao> {
protected:
    // Order 1: PRODUTO 01 with batches 10011, 10012 (SIF 1234) and 10013 (another SIF),
    // PRODUTO 02 with batch 10021; order 2, not printed, with batch 20011.
    void carga() {
        QList<ItemFixture> itens = Itens(2);
        itens[0].sifs = {"1234", "1234", "9999"};
        Pedido(1, 501, QString(), itens);
        Pedido(2, 502, QString(), Itens(1));
    }
};

TEST_P(Carimbo, StampsTheBatchesOfThePrintedRows) {
    carga();
    Imprime(QString::fromLatin1(GetParam().exportacao), {1}, 7);
    const QStringList certificado{"10011:C:7", "10012:C:7", "10013:-:-", "10021:C:7", "20011:-:-"};
    const QStringList guia{"10011:C:7", "10012:C:7", "10013:-:-", "10021:-:-", "20011:-:-"};
    EXPECT_EQ(Carimbos(host), GetParam().guia ? guia : certificado);

    // A guide selected in the radio group stamps "G"; a reprint stamps again.
    form->RororiRadioGroup1->SetItemIndex(0);
    Imprime(QString::fromLatin1(GetParam().exportacao), {1}, 8);
    EXPECT_EQ(Carimbos(host).value(0), "10011:G:8");
    form->RororiRadioGroup1->SetItemIndex(2);
    Imprime(QString::fromLatin1(GetParam().exportacao), {1}, 9);
    EXPECT_EQ(Carimbos(host).value(1), "10012:C:9");
    EXPECT_EQ(Carimbos(host).value(2), "10013:-:-");
}

TEST_P(Carimbo, NoProductsStopsThePrintWithNothingPrintedOrStamped) {
    carga();
    ExecSql(host, "delete from korvo_ven.item_saida_produto where sequencial_nota_saida = 1");
    TRDprintPaginas paginas;
    try {
        paginas = Imprime(QString::fromLatin1(GetParam().exportacao), {1}, 7);
        ADD_FAILURE() << "the print did not stop";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(mensagens, QStringList{"1|Não há produtos para imprimir!"});
    EXPECT_TRUE(paginas.Celulas.isEmpty());
    EXPECT_EQ(paginas.QtePaginas, 1);
    EXPECT_EQ(Carimbos(host), (QStringList{"10011:-:-", "10012:-:-", "10013:-:-", "10021:-:-", "20011:-:-"}));
    // The guide of the Vintaro plant writes its page preset before it checks.
    const bool preset = QString::fromLatin1(GetParam().exportacao).endsWith("vintaro");
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas(), preset ? 48 : 66);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas(), preset ? 136 : 160);
}

INSTANTIATE_TEST_SUITE_P(Todas, Carimbo, ::testing::ValuesIn(kTodas),
                         [](const auto& info) { return NomeDeCaso({QString::fromLatin1(info.param.exportacao)}); });

TEST_F(PrintTest, PagePresetsStayOnTheComponent) {
    Pedido(1, 501, QString(), Itens(1));
    Imprime(QStringLiteral("ex_impressao_certificado_sanitario_zulmeto"));
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas(), 57);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas(), 155);
    EXPECT_EQ(form->RDprint1->Espacamento(), 1);
    EXPECT_EQ(form->RDprint1->Pitch(), 4);
    // A later print that sets no page size keeps it.
    const TRDprintPaginas paginas = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_drumeta"));
    EXPECT_EQ(paginas.QteLinhas, 57);
    EXPECT_EQ(paginas.QteColunas, 155);
    Imprime(QStringLiteral("ex_impressao_guia_transito_vintaro"));
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas(), 48);
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas(), 136);
    EXPECT_EQ(form->RDprint1->Espacamento(), 1);
    EXPECT_EQ(form->RDprint1->Pitch(), 3);
}

TEST_F(PrintTest, ThePageOfTheFormsDesignRefusesTheYear) {
    Pedido(1, 501, QString(), Itens(1));
    form->RDprint1->SetTamanhoQteLinhas(44);
    form->RDprint1->SetTamanhoQteColunas(136);
    const TRDprintPaginas paginas = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_drumeta"));
    EXPECT_EQ(errosRelatorio, QStringList{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"});
    EXPECT_EQ(Celula(paginas, 1, 50, 150), "<nada>");
    EXPECT_EQ(Celula(paginas, 1, 50, 115), "Março");
}

} // namespace
} // namespace korvo::test
