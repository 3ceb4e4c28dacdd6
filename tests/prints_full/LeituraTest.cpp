// What the prints read and send, beyond the pages' look: the texts handed to the report
// component (no line breaks in the observation pieces), the statements sent (their
// program tags), the header values and footer fields from the rows they name, and the
// footer cells of single variants.
#include "PrintFixture.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace korvo::test {
namespace {

const QString kDrumeta = QStringLiteral("ex_impressao_certificado_sanitario_drumeta");

// The statements the library sends while it lives.
class Sentencas {
public:
    Sentencas() {
        TQuery::SetStatementMonitor([this](const QString& texto) { enviadas << texto; });
    }
    ~Sentencas() { TQuery::SetStatementMonitor({}); }
    // The statements that contain this text.
    QStringList Com(const QString& trecho) const {
        QStringList r;
        for (const QString& s : enviadas)
            if (s.contains(trecho)) r << s;
        return r;
    }
    QStringList enviadas;
};

// The comments of a statement, in order.
QStringList Comentarios(const QString& sentenca) {
    static const QRegularExpression comentario(QStringLiteral("/\\*.*?\\*/"));
    QStringList r;
    for (auto it = comentario.globalMatch(sentenca); it.hasNext();) r << it.next().captured();
    return r;
}

// The observation's line breaks never reach the report component: the text renderer
// would drop them, so the cells themselves are read.
TEST_F(PrintTest, ObservationPiecesReachTheReportWithoutLineBreaks) {
    for (const char* exportacao : kExportacoesFolhaCheia) {
        SCOPED_TRACE(exportacao);
        RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
        Pedido(1, 501, QStringLiteral("OBS LINHA UM\r\nOBS LINHA DOIS\nOBS LINHA TRES"), Itens(2));
        form->Memo1->SetText(QStringLiteral("MEMO A\r\nMEMO B"));
        const TRDprintPaginas paginas = Imprime(QString::fromLatin1(exportacao));
        QString observacao;
        for (const TRDprintCelula& c : paginas.Celulas) {
            EXPECT_FALSE(c.Texto.contains(QLatin1Char('\r')) || c.Texto.contains(QLatin1Char('\n')))
                << "line " << c.Linha << ", column " << c.Coluna << ": " << c.Texto.toStdString();
            if (c.Texto.contains(QLatin1String("MEMO")) || c.Texto.contains(QLatin1String("OBS LINHA"))) observacao += c.Texto;
        }
        for (const char* parte : {"MEMO A", "MEMO B", "OBS LINHA UM", "OBS LINHA DOIS", "OBS LINHA TRES"})
            EXPECT_TRUE(observacao.contains(QLatin1String(parte))) << parte << " in " << observacao.toStdString();
    }
}

// The product check and the batch stamping carry each variant's program tag, and no other.
TEST_F(PrintTest, ProductCheckAndStampingCarryTheVariantsTags) {
    const QString t6111 = QStringLiteral("/*PRG# 6111*/");
    const struct {
        const char* exportacao;
        QStringList verificacao, carimbo;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_drumeta", {}, {t6111}},
        {"ex_impressao_certificado_sanitario_drumeta_lusqueira", {}, {t6111}},
        {"ex_impressao_certificado_sanitario_drumeta_pesvalo", {}, {t6111}},
        {"ex_ImpressaoCertificadoSanitarioDrumetaTarvena", {}, {"/*PRG# 8274*/", "/*PRG# 8274*/"}},
        {"ex_impressao_certificado_sanitario_quelvis", {}, {"/*PRG# 8159*/"}},
        {"ex_impressao_certificado_sanitario_zulmeto", {}, {"/*PRG# 8165*/"}},
        {"ex_impressao_guia_transito_vintaro", {}, {}},
        {"ex_impressao_guia_transito_drumeta", {}, {}},
        {"ex_impressao_guia_transito_drumeta_lusqueira", {}, {}},
        {"ex_ImpressaoGuiaTransitoDrumetaTarvena", {"/*PRG# 8273*/"}, {"/*PRG# 8273*/", "/*PRG# 8273*/"}},
    };
    Pedido(1, 501, QString(), Itens(2));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        Sentencas sentencas;
        Imprime(QString::fromLatin1(c.exportacao));
        const QStringList verificacao = sentencas.Com(QStringLiteral("NVL(PROD.COMESTIVEL,0) COMESTIVEL"));
        ASSERT_EQ(verificacao.size(), 1);
        EXPECT_EQ(Comentarios(verificacao[0]), c.verificacao);
        const QStringList carimbo = sentencas.Com(QStringLiteral("UPDATE"));
        ASSERT_FALSE(carimbo.isEmpty());
        for (const QString& s : carimbo) {
            EXPECT_TRUE(s.contains(QLatin1String("KORVO_PCP.LOTE_ENTRADA"))) << s.toStdString();
            EXPECT_EQ(Comentarios(s), c.carimbo);
        }
        // Once per printed row in the certificates, once per print in the guides.
        EXPECT_EQ(carimbo.size(), QString::fromLatin1(c.exportacao).contains(QLatin1String("guia"), Qt::CaseInsensitive) ? 1 : 2);
    }
    // The certificates' tag stands on the block's second line, the Tarvena plant's also
    // on the update line.
    Sentencas sentencas;
    Imprime(QStringLiteral("ex_ImpressaoCertificadoSanitarioDrumetaTarvena"));
    const QStringList linhas = sentencas.Com(QStringLiteral("UPDATE")).value(0).split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 16);
    EXPECT_EQ(linhas[1], "FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA");
    EXPECT_EQ(linhas[15], "   UPDATE /*PRG# 8274*/ KORVO_PCP.LOTE_ENTRADA");
}

// Override edits: a sender or shipper of blanks is no override (the header value
// stands); the notes edit prints whatever it holds that is not empty; the SIF edit, not
// blank when trimmed, prints as typed.
TEST_F(PrintTest, OverrideEditsOfBlanks) {
    Pedido(1, 501, QString(), Itens(1));
    const struct {
        const char* nome;
        QLineEdit* TF_CertificadoInspecao::*edit;
        QString texto;
        int linha, coluna;
        QString esperado;
    } casos[] = {
        {"sender of blanks", &TF_CertificadoInspecao::edit_remetente, "   ", 37, 106, "FRIGORIFICO TESTE LTDA"},
        {"shipper of blanks", &TF_CertificadoInspecao::edit_embarcador, "   ", 41, 106, "FRIGORIFICO TESTE LTDA"},
        {"sender with blanks", &TF_CertificadoInspecao::edit_remetente, " REM X ", 37, 106, " REM X "},
        {"notes empty", &TF_CertificadoInspecao::edit_notas, "", 35, 30, "1001"},
        {"notes of blanks", &TF_CertificadoInspecao::edit_notas, "  ", 35, 30, "  "},
        {"SIF with blanks around", &TF_CertificadoInspecao::EdtSIF, " 77 ", 41, 49, "SIF -  77 "},
        {"SIF of blanks", &TF_CertificadoInspecao::EdtSIF, " \t", 41, 49, "SIF - 1234"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        form = std::make_unique<TF_CertificadoInspecao>();
        form->RDprint1->SetTamanhoQteLinhas(66);
        form->RDprint1->SetTamanhoQteColunas(160);
        ((*form).*(c.edit))->setText(c.texto);
        EXPECT_EQ(Celula(Imprime(kDrumeta), 1, c.linha, c.coluna), c.esperado);
    }
}

// Rows of three companies: the header values (sender, shipper, emission date) come from
// the first row; a footer's own fields from the row it names: the first row of the next
// page at a page break, the last row at the end.
TEST_F(PrintTest, HeaderFromTheFirstRowFootersFromTheRowTheyName) {
    Pedido(1, 501, QString(), Itens(18), 1);
    Pedido(2, 501, QString(), Itens(1, 1, QStringLiteral("PRODUTO B")), 2);
    Pedido(3, 501, QString(), Itens(1, 1, QStringLiteral("PRODUTO C")), 3);
    ExecSql(host, "update korvo_mat.nota_saida set data_emissao = DATE '2026-04-09' where sequencial_pedido = 3");
    const TRDprintPaginas paginas = Imprime(kDrumeta, {1, 2, 3});
    ASSERT_EQ(paginas.QtePaginas, 2);
    EXPECT_EQ(Celula(paginas, 1, 33, 8).left(10), "PRODUTO 18");
    EXPECT_EQ(Celula(paginas, 2, 16, 8).left(12), "PRODUTO B 01");
    const struct {
        int pagina;
        const char* ponto, *marca, *origem;
    } rodapes[] = {
        {1, "RIO VERDE - GO", "MARCA DOIS", "SIF - 2222"},   // the first row of page 2
        {2, "JATAI - GO", "MARCA TRES", "SIF - 3333"},       // the last row
    };
    for (const auto& r : rodapes) {
        SCOPED_TRACE(r.pagina);
        EXPECT_EQ(Celula(paginas, r.pagina, 37, 37), r.ponto);
        EXPECT_EQ(Celula(paginas, r.pagina, 39, 37), r.marca);
        EXPECT_EQ(Celula(paginas, r.pagina, 41, 49), r.origem);
        EXPECT_EQ(Celula(paginas, r.pagina, 37, 106), "FRIGORIFICO TESTE LTDA") << "sender of the first row";
        EXPECT_EQ(Celula(paginas, r.pagina, 41, 106), "FRIGORIFICO TESTE LTDA") << "shipper of the first row";
        EXPECT_EQ(Celula(paginas, r.pagina, 50, 101) + Celula(paginas, r.pagina, 50, 115), "05Março") << "date of the first row";
    }
}

// Pesvalo, not edible: the seal number of a page break footer and the consignee of the
// final footer stand at column 115; the consignee edit's text stays at 112.
TEST_F(PrintTest, PesvaloNotEdibleFooterColumns) {
    const QString exportacao = QStringLiteral("ex_impressao_certificado_sanitario_drumeta_pesvalo");
    Pedido(1, 501, QString(), Itens(17, 0));
    TRDprintPaginas paginas = Imprime(exportacao);
    ASSERT_EQ(paginas.QtePaginas, 2);
    EXPECT_EQ(Celula(paginas, 1, 48, 115), "778899");
    EXPECT_EQ(Celula(paginas, 1, 48, 112), "<nada>");
    EXPECT_EQ(Celula(paginas, 1, 42, 112), "CLIENTE UM LTDA");
    EXPECT_EQ(Celula(paginas, 2, 48, 112), "778899");
    EXPECT_EQ(Celula(paginas, 2, 42, 115), "CLIENTE UM LTDA");
    EXPECT_EQ(Celula(paginas, 2, 42, 112), "<nada>");
    form->edit_consignatario->setText(QStringLiteral("OUTRO"));
    paginas = Imprime(exportacao);
    EXPECT_EQ(Celula(paginas, 2, 42, 112), "OUTRO");
    EXPECT_EQ(Celula(paginas, 2, 42, 115), "<nada>");
    EXPECT_EQ(Celula(paginas, 1, 42, 112), "OUTRO");
}

// Zulmeto, edible, the company not printing its data: both page break footers (of the
// row loop and of the closing observation) show today's date, the final one the
// emission date.
TEST_F(PrintTest, ZulmetoDateInTheClosingPageBreakFooter) {
    ExecSql(host, "update korvo_ven.parametros set imprime_dados_certificado = 0");
    // 15 rows and the observation on page 1, 16 rows on page 2, the observation again on page 3.
    Pedido(1, 501, Texto(100), Itens(31));
    const double antes = Date();
    const TRDprintPaginas paginas = Imprime(QStringLiteral("ex_impressao_certificado_sanitario_zulmeto"));
    const double depois = Date();
    ASSERT_EQ(paginas.QtePaginas, 3);
    ASSERT_EQ(Forma(paginas, 20, 16), "20-34:I 35:o | 20-35:I | 20-34:x 35:o");
    for (int pagina : {1, 2}) {
        const QString data = Celula(paginas, pagina, 53, 101) + Celula(paginas, pagina, 53, 115);
        EXPECT_TRUE(data == PartesData(antes)[0] + PartesData(antes)[1] || data == PartesData(depois)[0] + PartesData(depois)[1])
            << "page " << pagina << ": " << data.toStdString();
    }
    EXPECT_EQ(Celula(paginas, 3, 53, 101) + Celula(paginas, 3, 53, 115), "05Março");
}

} // namespace
} // namespace korvo::test
