// The stand-alone certificate and guide: the typed items of the own session, the pages
// from the layouts' cells, the observation carried to a new page instead of lost.
#include "CompactoFixture.h"

namespace korvo::test {
namespace {

class Avulsa : public AvulsaTest {
protected:
    QStringList Xs(int pagina, int de, int ate, int coluna) {
        QStringList r;
        for (int l = de; l <= ate; ++l) r << Celula(ultima, pagina, l, coluna);
        return r;
    }
    TRDprintPaginas ultima;
};

const QString X126 = QString(126, 'X');

// No items: the guide's 14 lines of X (12 to 25) and its footer with totals of 0.
TEST_F(Avulsa, GuideWithoutItems) {
    ultima = Imprime("ex_impressao_guia_transito_avulso_calvessa");
    EXPECT_EQ(ultima.QtePaginas, 1);
    EXPECT_EQ(Xs(1, 12, 25, 5), QStringList(14, X126));
    EXPECT_EQ(Celula(ultima, 1, 26, 5), "<nada>");
    EXPECT_EQ(Celulas(ultima, 1, 27, 44),
              (QStringList{"1/27/18/64:123", "1/27/58/64:1", "1/27/122/64:0 GRAUS", "1/27/76/64:" + Peso(0),
                           "1/27/96/64:" + Qtde(0), "1/29/28/64:ANAPOLIS - GO", "1/29/84/64:FIRMA REMETENTE",
                           "1/31/28/64:CARIMBO OFICIAL", "1/31/84/64:CONSIGNATARIO X", "1/32/35/64:S.I.F. 4321",
                           "1/32/86/64:FIRMA EMBARCADORA", "1/34/33/64:PLACA: ", "1/34/84/64:DESTINO X",
                           "1/35/35/64:00:00:00", "1/35/84/64:L55 / S.I.F. 4321", "1/37/74/64:03",
                           "1/39/72/64:ANAPOLIS - GO", "1/39/98/16:" + dia, "1/39/110/16:" + mes,
                           "1/39/128/16:" + ano4}));
}

// Items of the own session, their description from the composition text, else the
// certificate description, else the billing one.
TEST_F(Avulsa, ItemsOfTheOwnSessionWithTheirDescriptions) {
    Itens(3);
    ExecSql(host, "update korvo_ven.produto set descricao_certificado = 'CERT 02' where sequencial_produto = 902");
    ExecSql(host, "insert into korvo_ven.composicao_certificado values (903, 'COMPOSICAO 03')");
    // Another session's row is not listed.
    QSqlDatabase outra = OpenTestDatabase(QStringLiteral("outra"));
    ExecSql(outra, "insert into korvo_ven.temp_certificado_avulsa (sequencial_produto, peso, volume, natureza) values (901, 1, 1, 'Z')");
    ultima = Imprime("ex_impressao_certificado_sanitario_avulso_calvessa");
    ExecSql(outra, "delete from korvo_ven.temp_certificado_avulsa");
    outra.close();
    QStringList descricoes;
    for (int l = 11; l <= 14; ++l) descricoes << Celula(ultima, 1, l, 9);
    EXPECT_EQ(descricoes, (QStringList{"ITEM 01", "CERT 02", "COMPOSICAO 03", QString(73, '*')}));
    EXPECT_EQ(Celula(ultima, 1, 11, 76), Peso(10));
    EXPECT_EQ(Celula(ultima, 1, 11, 97), Qtde(1, 10));
    EXPECT_EQ(Celula(ultima, 1, 11, 110), "CX");
    EXPECT_EQ(Celula(ultima, 1, 24, 76), Peso(60));
    EXPECT_EQ(Celula(ultima, 1, 34, 126), ano2);
    EXPECT_EQ(Xs(1, 15, 22, 9), QStringList(8, X126));
}

// 15 items fill the guide's page; a memo then goes to page 2 from line 12. 13 items leave
// the closing line on line 25 and no room: the observation goes on to page 2 as well.
TEST_F(Avulsa, GuideObservationOnANewPage) {
    const struct {
        int itens, fechamento;
    } casos[] = {{15, 0}, {13, 25}, {14, 26}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        ExecSql(host, "delete from korvo_ven.temp_certificado_avulsa_rows");
        ExecSql(host, "delete from korvo_ven.produto where sequencial_produto > 900");
        Itens(c.itens);
        avulsa->Memo1->SetText("PRIMEIRA\r\nSEGUNDA");
        ultima = Imprime("ex_impressao_guia_transito_avulso_calvessa");
        EXPECT_EQ(ultima.QtePaginas, 2);
        if (c.fechamento) EXPECT_EQ(Celula(ultima, 1, c.fechamento, 5), QString(74, '*'));
        EXPECT_EQ(Celula(ultima, 2, 12, 5), "OBS:PRIMEIRA  SEGUNDA" + QString(126 - 21, 'X'));
        EXPECT_EQ(Xs(2, 13, 25, 5), QStringList(13, X126));
        EXPECT_EQ(Celula(ultima, 2, 27, 76), Peso(0));
    }
    avulsa->Memo1->clear();
    ultima = Imprime("ex_impressao_guia_transito_avulso_calvessa");
    EXPECT_EQ(ultima.QtePaginas, 1) << "14 items, no memo: the closing line and the footer";
}

// A 300-character observation with its prefix: 126, 126 and 48 characters with 78 X.
TEST_F(Avulsa, GuideObservationPieces) {
    avulsa->Memo1->SetText(Texto(296));
    ultima = Imprime("ex_impressao_guia_transito_avulso_calvessa");
    EXPECT_EQ(Xs(1, 12, 15, 5), (QStringList{"OBS:" + Texto(122), Texto(126), Texto(48) + QString(78, 'X'), X126}));
}

// The certificate: 12 items break the page at the closing line with "CONTINUA..."
// beside line 22; 11 items take line 22 for the closing line and the observation goes on
// to page 2, its last single character too.
TEST_F(Avulsa, CertificateClosingLineAndObservation) {
    Itens(12);
    avulsa->Memo1->SetText(Texto(127));
    ultima = Imprime("ex_impressao_certificado_sanitario_avulso_calvessa");
    EXPECT_EQ(ultima.QtePaginas, 2);
    EXPECT_EQ(Celula(ultima, 1, 22, 124), "CONTINUA...");
    EXPECT_EQ(Celula(ultima, 2, 11, 9), Texto(126));
    EXPECT_EQ(Celula(ultima, 2, 12, 9), "o" + QString(125, 'X'));

    ExecSql(host, "delete from korvo_ven.temp_certificado_avulsa where sequencial_produto = 912");
    ultima = Imprime("ex_impressao_certificado_sanitario_avulso_calvessa");
    EXPECT_EQ(ultima.QtePaginas, 2);
    EXPECT_EQ(Celula(ultima, 1, 22, 9), QString(73, '*'));
    EXPECT_EQ(Celula(ultima, 1, 21, 124), "CONTINUA...");
    EXPECT_EQ(Celula(ultima, 2, 11, 9), Texto(126));
}

TEST_F(Avulsa, RemoveQuebraLinha) {
    EXPECT_EQ(avulsa->RemoveQuebraLinha("AB\r\nCD"), "AB  CD");
    EXPECT_EQ(avulsa->RemoveQuebraLinha("AB\r\n"), "AB\r\n");
    EXPECT_EQ(avulsa->RemoveQuebraLinha(" A\r\nB"), " A  B");
    EXPECT_EQ(avulsa->windowTitle(), "Certificado Inspeção Avulsa");
    EXPECT_EQ(avulsa->Edit7->text(), "03");
    EXPECT_EQ(avulsa->RDprint1->TamanhoQteColunas(), 136);
}

} // namespace
} // namespace korvo::test
