// The rules of the family that the expected pages do not show on their own: no
// character of an observation lost inside its lines, an observation that goes on on a
// new page instead of over the footer, page totals of the rows printed, the memo given
// back on every path or kept rewritten, the page settings and the DIVERSOS flags left on
// the form.
#include "SegundaFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace korvo::test {
namespace {

using RegrasSegunda = SegundaTest;

// A text of n characters that shows where each character went: "A000000001B000000002...".
QString Marcado(int n) {
    QString t;
    for (int i = 0; t.size() < n; ++i) t += QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(i + 1, 9, 10, QLatin1Char('0'));
    return t.left(n);
}

// The texts of the cells at that column on every page, in the order written.
QStringList NaColuna(const TRDprintPaginas& p, int coluna) {
    QStringList r;
    for (const TRDprintCelula& c : p.Celulas)
        if (c.Coluna == coluna) r << c.Texto;
    return r;
}

struct CasoPedacos {
    const char* exportacao;
    int coluna;        // of the observation lines
    int largura;       // of a piece
    int comprimento;   // of the observation
    int linhas;        // lines printed
};

class TresPedacos : public SegundaTest, public ::testing::WithParamInterface<CasoPedacos> {};

// The three-line observations print every character of their three pieces.
TEST_P(TresPedacos, PrintEveryCharacterOfTheirLines) {
    const CasoPedacos& c = GetParam();
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    const QString texto = Marcado(c.comprimento);
    form->Memo1->SetText(QStringLiteral("  \r\n") + texto + QStringLiteral("\r\n "));
    const TRDprintPaginas p = Imprime(QString::fromLatin1(c.exportacao), {1});
    QStringList linhas = NaColuna(p, c.coluna);
    linhas.removeIf([](const QString& l) { return l.startsWith(QLatin1String("PRODUTO")) || l.startsWith(QLatin1String("***")) ||
                                                  l.startsWith(QLatin1String("Temp.:")) || l == QLatin1String("-18 GRAUS") ||
                                                  l == QLatin1String("0 GRAUS"); });
    EXPECT_EQ(linhas.size(), c.linhas) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.join(QString()), texto.left(3 * c.largura));
}

INSTANTIATE_TEST_SUITE_P(Limites, TresPedacos, ::testing::Values(
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldonorte", 9, 126, 1, 1},
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldonorte", 9, 126, 127, 2},
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldonorte", 9, 126, 253, 3},
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldonorte", 9, 126, 500, 3},
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldo", 9, 126, 253, 3},
    CasoPedacos{"ex_impressao_certificado_sanitario_mirtaldo", 9, 126, 126, 1},
    CasoPedacos{"ex_impressao_certificado_sanitario_sorvinel", 4, 86, 173, 3},
    CasoPedacos{"ex_impressao_certificado_sanitario_sorvinel", 4, 86, 1, 1},
    CasoPedacos{"ex_impressao_certificado_sanitario_branteo_para", 4, 126, 253, 3}),
    [](const ::testing::TestParamInfo<CasoPedacos>& i) {
        return QString::fromLatin1(i.param.exportacao).section(QLatin1Char('_'), 4).toStdString() + "_" +
               std::to_string(i.param.comprimento);
    });

TEST_F(RegrasSegunda, TheBranteoCertificatePrintsALone127thCharacter) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    const QString texto = Marcado(127);
    form->Memo1->SetText(texto);
    const TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_branteo"), {1});
    EXPECT_EQ(Textos(p, 1, 17, 6), QStringList{texto.left(126)});
    EXPECT_EQ(Textos(p, 1, 18, 6), QStringList{texto.mid(126)});
    EXPECT_EQ(Textos(p, 1, 19, 6), QStringList{"Temp.: 0 GRAUS"});
}

TEST_F(RegrasSegunda, TheReservedBlockKeepsItsLastSingleCharacter) {
    // 126 asterisks, "Obs:" and 123 characters: three lines, the third one character.
    Nota(1, 501, {}, Produtos(13, QStringLiteral("PRODUTO A")));
    const QString texto = Marcado(123);
    form->Memo1->SetText(texto);
    const TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_guia_transito_mirtaldo"), {1});
    EXPECT_EQ(Textos(p, 1, 23, 5), QStringList{"PRODUTO A 12"});
    EXPECT_EQ(Textos(p, 1, 24, 5), QStringList{QString(126, u'*')});
    EXPECT_EQ(Textos(p, 1, 25, 5), QStringList{QStringLiteral("Obs:") + texto.left(122)});
    EXPECT_EQ(Textos(p, 1, 26, 5), QStringList{texto.right(1) + QString(125, u'X')});
    EXPECT_EQ(Textos(p, 2, 12, 5), QStringList{"PRODUTO A 13"});
}

TEST_F(RegrasSegunda, ALongInvoiceObservationGoesOnOnANewPageNotOverTheFooter) {
    // 126 asterisks, "Obs:" and 2643 characters: 22 full lines, which fill the first page
    // after the two rows and the second page, and a last single character, which goes on
    // on a third page.
    Nota(1, 501, Marcado(2643), Produtos(2, QStringLiteral("PRODUTO A")));
    Nota(2, 501, QStringLiteral("OBS DO PEDIDO DOIS"), Produtos(1, QStringLiteral("PRODUTO B")));
    form->edit_data_emissao->SetDate(EncodeDate(2026, 3, 10));
    const TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_calvessa"));
    // Nothing but the footer below line 22, on every page.
    for (const TRDprintCelula& c : p.Celulas) {
        if (c.Linha > 22) EXPECT_TRUE(c.Linha >= 24 || c.Texto == QLatin1String("CONTINUA...")) << c.Linha << " " << c.Texto.toStdString();
    }
    // The block: asterisks, then the whole observation in pieces, then "X" to the page's end.
    QString bloco;
    for (const TRDprintCelula& c : p.Celulas)
        if (c.Coluna == 9 && c.Linha <= 22 && !c.Texto.startsWith(QLatin1String("PRODUTO"))) bloco += c.Texto;
    const QString esperado = QString(126, u'*') + QStringLiteral("Obs:") + Marcado(2643) + QString(125, u'X');
    EXPECT_TRUE(bloco.startsWith(esperado)) << bloco.left(300).toStdString();
    EXPECT_EQ(p.QtePaginas, 4);
    // Pages 1 and 2 continue with "CONTINUA..." below the item area; the single character
    // opens page 3; the second invoice has its own.
    EXPECT_EQ(Textos(p, 1, 23, 124), QStringList{"CONTINUA..."});
    EXPECT_EQ(Textos(p, 2, 23, 124), QStringList{"CONTINUA..."});
    EXPECT_EQ(Textos(p, 3, 11, 9), QStringList{Marcado(2643).right(1) + QString(125, u'X')});
    EXPECT_EQ(Textos(p, 4, 11, 9), QStringList{"PRODUTO B 01"});
    EXPECT_EQ(Textos(p, 4, 13, 9).value(0).left(22), "Obs:OBS DO PEDIDO DOIS");
    EXPECT_EQ(Textos(p, 3, 24, 22), QStringList{"1001"});
    EXPECT_EQ(Textos(p, 4, 24, 22), QStringList{"1002"});
}

TEST_F(RegrasSegunda, TheSolmardeTotalsAreThoseOfTheRowsPrinted) {
    Nota(1, 501, {}, Produtos(20, QStringLiteral("PRODUTO A")));
    const TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1});
    // Rows 1 to 19 on page 1, row 20 on page 2.
    EXPECT_EQ(Textos(p, 1, 39, 73), QStringList{"     19.004,750"});
    EXPECT_EQ(Textos(p, 1, 39, 95), QStringList{"    190,00"});
    EXPECT_EQ(Textos(p, 2, 39, 73), QStringList{"      2.000,250"});
    EXPECT_EQ(Textos(p, 2, 39, 95), QStringList{"     20,00"});
}

TEST_F(RegrasSegunda, DiversosPrintsInTheConsigneeAndDestinationCells) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    Nota(2, 502, {}, Produtos(1, QStringLiteral("PRODUTO B")), 1, 6);
    TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_guia_transito_calvessabrava"));
    EXPECT_TRUE(form->bDiversos);
    for (int pagina : {1, 2}) {
        EXPECT_EQ(Textos(p, pagina, 31, 84), QStringList{"DIVERSOS"});
        EXPECT_EQ(Textos(p, pagina, 34, 86), QStringList{"DIVERSOS"});
        EXPECT_EQ(Textos(p, pagina, 34, 84), QStringList{});
    }
    // The Solmarde guide clears the flag and its guard at its end.
    p = Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"));
    EXPECT_EQ(Textos(p, 1, 44, 88), QStringList{"DIVERSOS"});
    EXPECT_FALSE(form->bDiversos);
    EXPECT_FALSE(form->bDiversosVerificado);
}

struct CasoMemo {
    const char* exportacao;
    bool devolveAparado;   // the memo gets its text back trimmed
};

class MemoDevolvido : public SegundaTest, public ::testing::WithParamInterface<CasoMemo> {};

// The guides that join the memo with the order's observation give it its text back,
// after the print and when the print fails.
TEST_P(MemoDevolvido, AfterThePrintAndAfterAFailure) {
    const CasoMemo& c = GetParam();
    Nota(1, 501, QStringLiteral("OBS DO PEDIDO"), Produtos(3, QStringLiteral("PRODUTO A")));
    const QString memo = QStringLiteral("  CARGA CONFERIDA\r\n");
    const QString devolvido = c.devolveAparado ? QStringLiteral("CARGA CONFERIDA") : memo;
    form->Memo1->SetText(memo);
    TRDprintPaginas p = Imprime(QString::fromLatin1(c.exportacao), {1});
    bool juntou = false;
    for (const TRDprintCelula& cel : p.Celulas) juntou = juntou || cel.Texto.contains(QLatin1String("PEDIDO"));
    EXPECT_TRUE(juntou);
    EXPECT_EQ(form->Memo1->Text(), devolvido);

    // A refused cell whose error event raises ends the print early.
    form->Memo1->SetText(memo);
    form->RDprint2->SetOnError([](TRDprint&, const QString& m) { throw Exception(m); });
    host::PrepareCertificateForm(*form, {1}, 7);
    host::PrepareOrdersGrid(*form, {1});
    TF_CertificadoInspecao* variavel = form.get();
    form->RDprint2->SetTamanhoQteColunas(100);
    EXPECT_THROW(host::RunPrintExport(*lib, QString::fromLatin1(c.exportacao), variavel, 2, p), Exception);
    EXPECT_EQ(form->Memo1->Text(), devolvido);
}

INSTANTIATE_TEST_SUITE_P(Guias, MemoDevolvido, ::testing::Values(
    CasoMemo{"ex_impressao_guia_transito_solmarde", true},
    CasoMemo{"ex_impressao_guia_transito_pradeso", false},
    CasoMemo{"ex_impressao_guia_transito_branteo", false},
    CasoMemo{"ex_impressao_guia_transito_branteo_para", true}),
    [](const ::testing::TestParamInfo<CasoMemo>& i) {
        return QString::fromLatin1(i.param.exportacao).section(QLatin1Char('_'), 4).toStdString();
    });

TEST_F(RegrasSegunda, TheRewrittenMemoStaysOnTheForm) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    form->Memo1->SetText(QStringLiteral(" CARGA  "));
    const TRDprintPaginas p = Imprime(QStringLiteral("ex_impressao_guia_transito_calvessabrava"), {1});
    QString esperado = QStringLiteral("CARGA") + QStringLiteral(" X").repeated(2016);
    // Ten lines of 62 characters, word-wrapped: the text ends where the tenth ends.
    EXPECT_EQ(form->Memo1->LineCount(), 10);
    const QString texto = form->Memo1->Text();
    EXPECT_TRUE(esperado.startsWith(texto));
    EXPECT_GE(texto.size(), 600);
    // Five pieces of 126 characters, each memo line one print line.
    EXPECT_EQ(Textos(p, 1, 14, 5), QStringList{"OBS:"});
    EXPECT_EQ(Textos(p, 1, 14, 9), QStringList{Trim(texto.left(126))});
    EXPECT_EQ(Textos(p, 1, 18, 9), QStringList{Trim(texto.mid(504, 126))});
    EXPECT_EQ(Textos(p, 1, 19, 9), QStringList{});
    // A second print starts from that text and prints the same observation.
    const TRDprintPaginas segunda = Imprime(QStringLiteral("ex_impressao_guia_transito_calvessabrava"), {1});
    EXPECT_EQ(form->Memo1->Text(), texto);
    EXPECT_EQ(Textos(segunda, 1, 14, 9), Textos(p, 1, 14, 9));

    // The north-plant guide keeps eight lines.
    form->Memo1->SetText(QStringLiteral("CARGA"));
    Imprime(QStringLiteral("ex_impressao_guia_transito_mirtaldonorte"), {1});
    EXPECT_EQ(form->Memo1->LineCount(), 8);
    EXPECT_TRUE(form->Memo1->Text().startsWith(QStringLiteral("CARGA X X")));
}

TEST_F(RegrasSegunda, PageSettingsStayOnTheComponents) {
    Nota(1, 501, {}, Produtos(1, QStringLiteral("PRODUTO A")));
    Imprime(QStringLiteral("ex_impressao_guia_transito_solmarde"), {1});
    EXPECT_EQ(form->RDprint2->TamanhoQteLinhas(), 68);
    EXPECT_EQ(form->RDprint2->Espacamento(), 1);
    EXPECT_EQ(form->RDprint2->Pitch(), 3);
    // The host's own page on RDprint1; the certificate sets 44 lines and 94 columns.
    form->RDprint1->SetTamanhoQteLinhas(66);
    form->RDprint1->SetTamanhoQteColunas(160);
    TF_CertificadoInspecao* variavel = form.get();
    TRDprintPaginas p;
    host::RunPrintExport(*lib, QStringLiteral("ex_impressao_certificado_sanitario_sorvinel"), variavel, 1, p);
    EXPECT_EQ(p.QteLinhas, 44);
    EXPECT_EQ(p.QteColunas, 94);
    EXPECT_EQ(form->RDprint1->Pitch(), 1);
    form->RDprint2->SetPitch(0);
    Imprime(QStringLiteral("ex_impressao_certificado_sanitario_branteo"), {1});
    EXPECT_EQ(form->RDprint2->Pitch(), 3);
}

} // namespace
} // namespace korvo::test
