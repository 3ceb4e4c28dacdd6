// The print steps that the families share: the statements, the observation built and
// cut into pieces, and the footer-cell interpreter (its SIF list above all).
#include "SentencasEsperadas.h"
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "prints/kit/CelulasRodape.h"
#include "prints/kit/PassosImpressao.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace korvo;

namespace {

TEST(PassosImpressao, StatementsOfTheInListCarryTheirTagsAndLines) {
    const TSqlImpressao sql{.Pedidos = TPedidosDoDocumento::ListaIn, .TagVerificacao = "/*PRG#8641*/"};
    EXPECT_EQ(LinhasVerificacaoProdutos(sql), test::VerificacaoProdutosEsperada("/*PRG#8641*/"));
    const TSqlImpressao carimbo{.Pedidos = TPedidosDoDocumento::ListaIn, .TagSelecao = "/*PRG# 6111*/"};
    EXPECT_EQ(LinhasCarimboLotes(carimbo), test::CarimboEsperado("/*PRG# 6111*/"));
    // The flat block of one row's order and product, tagged in both places.
    const QStringList plana = LinhasCarimboLotes(
        {.Forma = TFormaSql::Plana, .TagSelecao = "/*PRG# 8273*/", .TagAtualizacao = "/*PRG# 8273*/"});
    EXPECT_EQ(plana.value(1), "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA");
    EXPECT_EQ(plana.value(12), "AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    EXPECT_EQ(plana.value(13), "AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
    EXPECT_EQ(plana.value(15), "UPDATE /*PRG# 8273*/ KORVO_PCP.LOTE_ENTRADA");
}

TEST(PassosImpressao, ObservationsJoinTheirParts) {
    // Full-page family and the memo extension: trimmed memo (or not), blank, order text.
    EXPECT_EQ(ObservacaoDoMemoEDoPedido("  A\r\nB  ", "C"), "A\r\nB C");
    EXPECT_EQ(ObservacaoDoMemoEDoPedido("  A ", "C", false), "A  C");
    EXPECT_EQ(ObservacaoDoMemoEDoPedido("", ""), "");
    // Compact family: trimmed parts, separator, JuntaLinhas, prefix when not empty.
    EXPECT_EQ(JuntaObservacao({" GERAL ", "L1\r\n  L2 ", " PED"}, "", "OBS: "), "OBS: GERALL1 L2PED");
    EXPECT_EQ(JuntaObservacao({" GERAL ", "L1\r\n  L2 ", " PED"}, " ", "OBS: "), "OBS: GERAL L1 L2 PED");
    EXPECT_EQ(JuntaObservacao({"", "  ", ""}, " ", "OBS: "), "");
}

TEST(PassosImpressao, PiecesAreCutFromTheFrontOfTheText) {
    const struct {
        QString texto;
        TCortePedaco corte;
        QString pedaco, resto;
    } casos[] = {
        // Cleaned: trimmed, line breaks to blanks, both counted in the width.
        {" AB\r\nCD EF", {.Largura = 7}, "AB  CD", " EF"},
        // Padded after the cut, not cleaned: every line exactly the width.
        {"ABC", {.Largura = 5, .Limpa = false, .PreencheDepois = '*'}, "ABC**", ""},
        {"", {.Largura = 4, .Limpa = false, .PreencheDepois = '*'}, "****", ""},
        {"ABCDEFG", {.Largura = 5, .Limpa = false, .PreencheDepois = '*'}, "ABCDE", "FG"},
        // Padded before the cut, then cleaned: the X's stand after the text.
        {"OBS:A ", {.Largura = 8, .PreencheAntes = 'X'}, "OBS:A XX", ""},
        {"", {.Largura = 3, .PreencheAntes = 'X'}, "XXX", ""},
    };
    for (const auto& c : casos) {
        QString texto = c.texto;
        EXPECT_EQ(CortaPedaco(texto, c.corte), c.pedaco) << c.texto.toStdString();
        EXPECT_EQ(texto, c.resto) << c.texto.toStdString();
    }
}

// The interpreter on an open report of 40 columns, with Q_SIF on the test server.
class Celulas : public ::testing::Test {
protected:
    void SetUp() override {
        conn = test::OpenTestDatabase();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AdoptHandle(&conn);
        InitFormatSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rd.SetTamanhoQteLinhas(44);
        rd.SetTamanhoQteColunas(40);
        sif.SQL().SetLines({QStringLiteral("SELECT '11' SIF FROM DUAL UNION ALL SELECT '22' FROM DUAL"),
                            QStringLiteral("UNION ALL SELECT '33' FROM DUAL")});
        rd.Abrir();
    }
    void TearDown() override {
        rd.Fechar();
        sif.Close();
        db.reset();
    }
    QStringList Escritas() {
        QStringList r;
        for (const TRDprintCelula& c : rd.Fechar().Celulas)
            r << QStringLiteral("%1,%2,%3:%4").arg(c.Linha).arg(c.Coluna).arg(c.Fonte).arg(c.Texto);
        rd.Abrir();
        return r;
    }
    QSqlDatabase conn;
    std::unique_ptr<TDatabase> db;
    TRDprint rd;
    TQuery sif;
};

TEST_F(Celulas, CellsFollowTheirConditionsOffsetBaseLineAndFormats) {
    TValoresRodape v;
    v[cpNotas] = "NF 10";
    v[cpCidade] = "ANAPOLIS - GO";
    v[cpPlaca] = "ABC1D23";
    v.Peso = 1234.5;
    v.Quantidade = 7;
    v.Data = EncodeDate(2026, 3, 5);
    const TCelulaRodape tabela[] = {
        {.Linha = 0, .Coluna = 2, .Campo = cpNotas},
        {.Linha = 0, .Coluna = 10, .Campo = cpPeso},
        {.Linha = 1, .Coluna = 10, .Campo = cpQuantidade, .Largura = 6},
        {.Linha = 2, .Coluna = 5, .Campo = cpPlaca, .Texto = "ROD - ", .Quando = ccComestivel},
        {.Linha = 2, .Coluna = 5, .Campo = cpPlaca, .Quando = ccNaoComestivel},
        {.Linha = 3, .Coluna = 2, .Campo = cpCidade, .Sufixo = ",", .Largura = 16},
        {.Linha = 3, .Coluna = 20, .Campo = cpDia, .Fonte = 16},
        {.Linha = 3, .Coluna = 23, .Campo = cpMes, .Fonte = 16},
        {.Linha = 3, .Coluna = 30, .Campo = cpAno2, .Fonte = 16},
        {.Linha = 4, .Coluna = 30, .Campo = cpAno4, .Fonte = 16},
        {.Linha = 4, .Coluna = 2, .Texto = "CARIMBO"},
        {.Linha = 5, .Coluna = 2, .Campo = cpSerie},   // empty: nothing written
    };
    int deslocamento = -1;
    TContextoRodape ctx{rd, 10, deslocamento, ccComestivel, &sif};
    ImprimeCelulas(tabela, v, ctx);
    EXPECT_EQ(Escritas(), (QStringList{"10,1,64:NF 10", "10,9,64:      1.234,500", "11,9,64:  7,00",
                                       "12,4,64:ROD - ABC1D23", "13,1,64:  ANAPOLIS - GO,", "13,19,16:05",
                                       "13,22,16:Março", "13,29,16:26", "14,29,16:2026", "14,1,64:CARIMBO"}));
}

// The cells of the item rows and footers that read the row they stand on: its columns in
// the texts, a fallback text, a cut before the alignment, the transfer edits, the column
// under DIVERSOS and the report's default font set.
TEST_F(Celulas, CellsReadTheRowTheTransferEditsAndTheDiversosColumn) {
    TQuery linha;
    linha.SQL().SetLines(
        {QStringLiteral("SELECT 'PRODUTO UM' DESCRICAO, 1234.5 PESO, CAST(NULL AS VARCHAR(10)) ORIGEM,"),
         QStringLiteral("       '778899' LACRE, '3012' SIF FROM DUAL")});
    linha.Open();
    QWidget edits;
    auto* remetente = new QLineEdit(&edits);
    remetente->setObjectName(QStringLiteral("edtRemetente"));
    remetente->setText(QStringLiteral("REMETENTE DA TRANSFERENCIA"));
    auto* marca = new QLineEdit(&edits);
    marca->setObjectName(QStringLiteral("edtMarca"));
    TValoresRodape v;
    v[cpRemetente] = "FRIGORIFICO";
    v[cpDestino] = "DIVERSOS";
    rd.Fechar();
    rd.SetFontePadrao(32);
    rd.Abrir();
    const TCelulaRodape tabela[] = {
        {.Coluna = 2, .Texto = "{DESCRICAO}"},
        {.Coluna = 14, .Texto = "{PESO|,0.000}", .Largura = 10, .Fonte = 0},
        {.Linha = 1, .Coluna = 2, .Texto = "{LACRE} / S.I.F {SIF}"},
        {.Linha = 1, .Coluna = 25, .Texto = "{ORIGEM}", .SeVazio = "S.I.F {SIF}"},
        {.Linha = 2, .Coluna = 2, .Campo = cpRemetente, .Texto = "{SIF} - ", .Largura = 12, .Limite = 9},
        {.Linha = 2, .Coluna = 20, .Campo = cpRemetente, .Transferencia = "edtRemetente"},
        {.Linha = 3, .Coluna = 2, .Texto = "MARCA", .Transferencia = "edtMarca"},
        {.Linha = 3,
         .Coluna = 10,
         .Texto = "MARCA",
         .Transferencia = "edtMarca",
         .ModoTransferencia = TTransferenciaCelula::SePreenchida},
        {.Linha = 4, .Coluna = 2, .Campo = cpDestino, .ColunaDiversos = 4},
        {.Linha = 5, .Coluna = 2, .Texto = "{SEM FECHO"},
    };
    int deslocamento = 0;
    TContextoRodape ctx{rd, 10, deslocamento, 0, nullptr, &linha, &edits};
    ImprimeCelulas(tabela, v, ctx);
    EXPECT_EQ(Escritas(), (QStringList{"10,2,64:PRODUTO UM", "10,14,32: 1.234,500", "11,2,64:778899 / S.I.F 3012",
                                       "11,25,64:S.I.F 3012", "12,2,64:   3012 - FR", "12,20,64:FRIGORIFICO",
                                       "13,2,64:MARCA", "13,10,64:MARCA", "14,2,64:DIVERSOS", "15,2,64:{SEM FECHO"}));

    // The transfer box ticked and bDiversos set: the edits' texts (an empty one too, which
    // writes nothing, unless the cell takes it only when filled) and the DIVERSOS column.
    ctx.Condicoes = ccTransferencia | ccDiversos;
    ImprimeCelulas(tabela, v, ctx);
    EXPECT_EQ(Escritas(),
              (QStringList{"10,2,64:PRODUTO UM", "10,14,32: 1.234,500", "11,2,64:778899 / S.I.F 3012",
                           "11,25,64:S.I.F 3012", "12,2,64:   3012 - FR", "12,20,64:REMETENTE DA TRANSFERENCIA",
                           "13,10,64:MARCA", "14,4,64:DIVERSOS", "15,2,64:{SEM FECHO"}));

    // Without a row the texts stay as written; a transfer edit that the form lacks is an error.
    TContextoRodape semLinha{rd, 0, deslocamento, 0, nullptr};
    EXPECT_EQ(TextoDaCelula(tabela[0], v, &semLinha), QStringLiteral("{DESCRICAO}"));
    const TCelulaRodape desconhecida{.Texto = "X", .Transferencia = "edtNenhum"};
    ctx.Condicoes = ccTransferencia;
    EXPECT_THROW(TextoDaCelula(desconhecida, v, &ctx), Exception);
}

TEST_F(Celulas, TheSifListStandsFiveColumnsApartAndPutsTheOffsetBack) {
    const TCelulaRodape tabela[] = {
        {.Linha = 26, .Coluna = 10, .Texto = ",", .Acao = TAcaoCelula::ListaSIF},
        {.Linha = 26, .Coluna = 30, .Texto = "DEPOIS"},
    };
    int deslocamento = 2;
    TContextoRodape ctx{rd, 0, deslocamento, 0, &sif};
    ImprimeCelulas(tabela, {}, ctx);
    EXPECT_EQ(deslocamento, 2);
    EXPECT_EQ(Escritas(), (QStringList{"26,12,64:,11", "26,17,64:,22", "26,22,64:,33", "26,32,64:DEPOIS"}));

    // An error of the report in the middle of the list (the third number beyond the
    // component's columns, and a host whose error event raises): the offset is back.
    rd.SetOnError([](TRDprint&, const QString& m) { throw Exception(m); });
    deslocamento = 22;
    EXPECT_THROW(ImprimeCelulas(tabela, {}, ctx), Exception);
    EXPECT_EQ(deslocamento, 22);
    EXPECT_EQ(Escritas(), (QStringList{"26,32,64:,11", "26,37,64:,22"}));
    rd.SetOnError({});

    // No row: nothing listed, the offset untouched.
    sif.SQL().SetLines({QStringLiteral("SELECT '1' SIF FROM DUAL WHERE 1 = 0")});
    deslocamento = 0;
    ImprimeCelulas(tabela, {}, ctx);
    EXPECT_EQ(Escritas(), QStringList{"26,30,64:DEPOIS"});
}

} // namespace
