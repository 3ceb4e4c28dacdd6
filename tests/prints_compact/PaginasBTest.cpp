// Whole pages of the compact prints with a footer at fixed lines (Orlanta certificate
// and guide, Gelvano Trebisco guide) and of those that end their pages with the form's
// footer operations (Falquete certificate and guide): every cell in write order,
// written from the layouts' own lines, columns and texts.
//
// The fixture: order 1 of company 1 (sender "FRIGORIFICO TESTE LTDA", SIF 1234, loading
// point "ANAPOLIS - GO", brand "MARCA TESTE", city "ANAPOLIS") with the items "A nn", and
// order 2 of company 2 (FRIGORIFICO DOIS S/A, SIF 2222, "RIO VERDE - GO", "MARCA DOIS",
// "RIO VERDE", origin "ESTAB DOIS", observation "OBS PEDIDO DOIS") with "B nn", for the
// customer 501 (one consignee: DIVERSOS off) or 502 (DIVERSOS on). The rows come by
// description, so a footer after the last row reads order 2's row and the header values
// come from order 1's.
#include "CompactoFixture.h"

#include "platform/rtl/SysUtils.h"

namespace korvo::test {
namespace {

class PaginasB : public CompactoTest {
protected:
    void SetUp() override {
        CompactoTest::SetUp();
        // The host's page: the Orlanta year (152) and the Falquete packing (137) and
        // year (150) lie beyond the form's design-time 136 columns.
        form->RDprint1->SetTamanhoQteLinhas(66);
        form->RDprint1->SetTamanhoQteColunas(160);
    }
    void Pedidos(int itens1, int itens2, int cliente2) {
        Pedido(1, 501, QStringLiteral("OBS PEDIDO UM"), Itens(itens1, 1, QStringLiteral("A")), 1);
        QList<ItemFixture> segundo = Itens(itens2, 1, QStringLiteral("B"));
        for (ItemFixture& i : segundo) i.sifs = {QStringLiteral("2222")};
        Pedido(2, cliente2, QStringLiteral("OBS PEDIDO DOIS"), segundo, 2, QStringLiteral("ESTAB DOIS"));
    }
    // "page/line/column/font:text"; an empty text is no cell.
    static QStringList C(int pagina, int linha, int coluna, const QString& texto, int fonte = 64) {
        if (texto.isEmpty()) return {};
        return {QStringLiteral("%1/%2/%3/%4:%5").arg(pagina).arg(linha).arg(coluna).arg(fonte).arg(texto)};
    }
    // The item line "A nn"/"B nn" (quantity n, weight n * 100 + 0.25) at these columns.
    static QStringList Item(int pagina, int linha, const QString& prefixo, int n, int colDescricao, int colPeso,
                            int colQuantidade, int larguraQuantidade, int colEmbalagem) {
        return C(pagina, linha, colDescricao, QStringLiteral("%1 %2").arg(prefixo).arg(n, 2, 10, QLatin1Char('0'))) +
               C(pagina, linha, colPeso, Peso(n * 100 + 0.25)) +
               C(pagina, linha, colQuantidade, Qtde(n, larguraQuantidade)) + C(pagina, linha, colEmbalagem, "CAIXAS");
    }
    static QString Cidade(const QString& cidade) { return QString(24 - cidade.size(), ' ') + cidade; }
};

// ---------------------------------------------------------------- Orlanta

// The Orlanta footer at lines 38-51, columns less 5; no quantity total.
struct TRodapeOrlanta {
    QString notas{}, peso{}, ponto{}, remetente{}, marca{}, consignatario{}, origem{}, embarcador{}, destino{}, hora{},
        vias{}, cidade{};
    QStringList data{};   // day, month name, four-digit year
};

QStringList RodapeOrlanta(int p, const TRodapeOrlanta& r) {
    const auto c = [p](int l, int col, const QString& t, int f = 64) {
        return t.isEmpty() ? QStringList{} : QStringList{QStringLiteral("%1/%2/%3/%4:%5").arg(p).arg(l).arg(col).arg(f).arg(t)};
    };
    return c(38, 20, r.notas) + c(38, 78, "0") + c(38, 93, r.peso) + c(38, 130, "0 GRAUS") + c(41, 29, r.ponto) +
           c(41, 96, r.remetente) + c(42, 28, r.marca) + c(42, 98, r.consignatario) + c(43, 35, r.origem) +
           c(43, 95, r.embarcador) + c(44, 28, "Rodoviario - ABC1D23") + c(44, 93, r.destino) + c(45, 43, r.hora) +
           c(46, 25, "778899") + c(47, 94, r.vias) + c(51, 67, QString(24 - r.cidade.size(), ' ') + r.cidade, 16) +
           c(51, 115, r.data.value(0), 16) + c(51, 124, r.data.value(1), 16) + c(51, 152, r.data.value(2), 16);
}

// The certificate on one page: a validity line under the first item, the memo as one
// piece of 150 padded with "*", filler lines to line 36 and the footer with the header
// sender and shipper of the first row and the loading point, brand, origin and city of
// the row the query stands on (the last); the date of issue from the edit. Under
// METODO_C no origin; a ticked CheckBox2 takes the transfer edits, origin included.
TEST_F(PaginasB, OrlantaCertificateOnePage) {
    Pedidos(2, 1, 501);
    ExecSql(host, "update korvo_pcp.lote_entrada set data_producao = DATE '2026-03-01', data_validade = DATE '2026-06-01'"
                  " where id_lote_entrada = 10011");
    const struct {
        const char* metodo;
        bool transferencia;
        const char* origem;
    } casos[] = {{"METODO_A", false, "ESTAB DOIS"}, {"METODO_C", false, ""}, {"METODO_C", true, "ORIGEM DIGITADA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.metodo << " transfer " << c.transferencia);
        Metodo(c.metodo);
        host::PrepareCertificateForm(*form, {1, 2}, 7);
        form->Memo1->SetText("LINHA UM\r\nLINHA DOIS");
        form->edVias->SetValue(2);
        form->RororiDateTimeEdit3->SetTime(EncodeTime(17, 30, 0, 0));
        form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
        Transferencia(c.transferencia);
        const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_orlanta");

        const bool t = c.transferencia;
        const auto item = [](int l, const char* pre, int n) { return Item(1, l, pre, n, 7, 93, 113, 12, 130); };
        QStringList esperado = item(15, "A", 1) + C(1, 16, 7, "PROD: 01/03/2026 VAL: 01/06/2026" + QString(118, '*')) +
                               item(17, "A", 2) + item(18, "B", 1) +
                               C(1, 19, 7, "OBS: LINHA UM LINHA DOIS" + QString(126, '*'));
        for (int l = 20; l <= 36; ++l) esperado += C(1, l, 7, QString(150, '*'));
        esperado += RodapeOrlanta(1, {.notas = "1001 a 1002", .peso = Peso(400.75),
                                      .ponto = t ? "PONTO DIGITADO" : "RIO VERDE - GO",
                                      .remetente = t ? "REMETENTE DIGITADO" : "FRIGORIFICO TESTE LTDA",
                                      .marca = t ? "MARCA DIGITADA" : "MARCA DOIS",
                                      .consignatario = "CLIENTE UM LTDA", .origem = c.origem,
                                      .embarcador = t ? "EMBARCADOR DIGITADO" : "FRIGORIFICO TESTE LTDA",
                                      .destino = "BRASILIA - DF", .hora = "17:30:00", .vias = "02",
                                      .cidade = "RIO VERDE", .data = {"20", "Abril", "2026"}});
        EXPECT_EQ(Celulas(p), esperado);
        EXPECT_EQ(p.QtePaginas, 1);
        EXPECT_EQ(Carimbos(host), (QStringList{"10011:C:7", "10021:C:7", "20011:C:7"}));
        EXPECT_EQ(form->sPrimeiroConsignatario, "CLIENTE UM LTDA");
        EXPECT_DOUBLE_EQ(form->dPesoImpresso, 400.75);
    }
}

// 23 rows: 22 on page 1 with "CONTINUA..." beside the 22nd (line 36), the footer showing
// the row the query stands on (the 23rd, order 2's) and page 1's weight; page 2 the last
// row, filler lines and its own total. Two customers: DIVERSOS in consignee and
// destination. Outside METODO_C the origin is the row's; today's date.
TEST_F(PaginasB, OrlantaCertificateTwoPagesWithDiversos) {
    Pedidos(22, 1, 502);
    const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_orlanta", {1, 2});

    QStringList esperado;
    for (int i = 1; i <= 22; ++i) esperado += Item(1, 14 + i, "A", i, 7, 93, 113, 12, 130);
    TRodapeOrlanta r{.notas = "1001 a 1002", .peso = Peso(25300 + 22 * 0.25), .ponto = "RIO VERDE - GO",
                     .remetente = "FRIGORIFICO TESTE LTDA", .marca = "MARCA DOIS", .consignatario = "DIVERSOS",
                     .origem = "ESTAB DOIS", .embarcador = "FRIGORIFICO TESTE LTDA", .destino = "DIVERSOS",
                     .cidade = "RIO VERDE", .data = {dia, mes, ano4}};
    esperado += RodapeOrlanta(1, r);
    esperado += C(1, 36, 135, "CONTINUA...");
    esperado += Item(2, 15, "B", 1, 7, 93, 113, 12, 130);
    for (int l = 16; l <= 36; ++l) esperado += C(2, l, 7, QString(150, '*'));
    r.peso = Peso(100.25);
    esperado += RodapeOrlanta(2, r);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_TRUE(form->bDiversos);
}

// The guide under METODO_C: 21 rows a page, "CONTINUA..." on line 36 below the 21st, the
// quantity right-aligned to 9; no origin; page 2 with the 22nd row and the memo piece.
TEST_F(PaginasB, OrlantaGuideTwoPagesUnderMetodoC) {
    Metodo("METODO_C");
    Pedidos(21, 1, 501);
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("NOTA");
    form->RororiRadioGroup1->SetItemIndex(0);
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_orlanta");

    QStringList esperado;
    for (int i = 1; i <= 21; ++i) esperado += Item(1, 14 + i, "A", i, 7, 93, 113, 9, 130);
    TRodapeOrlanta r{.notas = "1001 a 1002", .peso = Peso(23100 + 21 * 0.25), .ponto = "RIO VERDE - GO",
                     .remetente = "FRIGORIFICO TESTE LTDA", .marca = "MARCA DOIS", .consignatario = "CLIENTE UM LTDA",
                     .embarcador = "FRIGORIFICO TESTE LTDA", .destino = "BRASILIA - DF", .cidade = "RIO VERDE",
                     .data = {dia, mes, ano4}};
    esperado += RodapeOrlanta(1, r);
    esperado += C(1, 36, 135, "CONTINUA...");
    esperado += Item(2, 15, "B", 1, 7, 93, 113, 9, 130);
    esperado += C(2, 16, 7, "OBS: NOTA" + QString(141, '*'));
    for (int l = 17; l <= 36; ++l) esperado += C(2, l, 7, QString(150, '*'));
    r.peso = Peso(100.25);
    esperado += RodapeOrlanta(2, r);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(Carimbos(host).filter(":G:7").size(), 22) << "the guide selected: G";
}

// ---------------------------------------------------------------- Gelvano Trebisco

// Trebisco's item line at 11.., columns less 5.
QStringList ItemTrebisco(int p, int l, const char* pre, int n) {
    const QString d = QStringLiteral("%1 %2").arg(QLatin1String(pre)).arg(n, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("%1/%2/2/64:%3").arg(p).arg(l).arg(d), QStringLiteral("%1/%2/68/64:%3").arg(p).arg(l).arg(Peso(n * 100 + 0.25)),
            QStringLiteral("%1/%2/92/64:%3").arg(p).arg(l).arg(Qtde(n)), QStringLiteral("%1/%2/108/64:CAIXAS").arg(p).arg(l)};
}

// Outside METODO_C, DIVERSOS on: three rows, the closing line of 76 "*", the memo lines
// behind "OBS : "; the footer with the page totals, the first row's sender and shipper,
// the last row's loading point, brand and origin, the SIF list behind commas 5 apart
// (the shipper after it at the offset the footer found), copies at 59 and the date on
// lines 35 and 36.
TEST_F(PaginasB, GelvanoTrebiscoOnePageOutsideMetodoC) {
    Pedidos(2, 1, 502);
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("PRIMEIRA\r\nSEGUNDA");
    form->edVias->SetValue(3);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(6, 45, 0, 0));
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_gelvano_trebisco");

    const QStringList esperado =
        ItemTrebisco(1, 11, "A", 1) + ItemTrebisco(1, 12, "A", 2) + ItemTrebisco(1, 13, "B", 1) +
        C(1, 14, 2, QString(76, '*'), 16) + C(1, 15, 6, "OBS : ", 16) + C(1, 15, 6, "      PRIMEIRA", 16) +
        C(1, 16, 6, "      SEGUNDA", 16) +
        C(1, 24, 20, "1001 a 1002") + C(1, 24, 50, "0") + C(1, 24, 68, Peso(400.75)) + C(1, 24, 91, Qtde(4)) +
        C(1, 24, 107, "0 GRAUS") + C(1, 26, 21, "RIO VERDE - GO") + C(1, 26, 84, "FRIGORIFICO TESTE LTDA") +
        C(1, 27, 20, "MARCA DOIS") + C(1, 27, 85, "DIVERSOS") + C(1, 28, 22, "ESTAB DOIS") + C(1, 28, 47, ",1234") +
        C(1, 28, 52, ",2222") + C(1, 28, 84, "FRIGORIFICO TESTE LTDA") + C(1, 29, 20, "Rodoviario - ABC1D23") +
        C(1, 29, 79, "DIVERSOS") + C(1, 30, 83, "778899") + C(1, 30, 31, "06:45:00") + C(1, 31, 59, "03") +
        C(1, 35, 40, Cidade("RIO VERDE"), 16) + C(1, 35, 81, "20", 16) + C(1, 35, 91, "Abril", 16) +
        C(1, 36, 120, "2026", 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 1);
}

// Under METODO_C, 12 rows fill page 1 and the memo breaks the page before the closing
// line: page 2 holds only memo lines ("OBS : " on its first line, no asterisk line). The
// footer reads the form's page totals: page 1's, and 0 on page 2, which has no row (the
// print clears the form's page totals at the break, so that a page does not show the
// previous page's weight again). No origin; "S.I.F." and the numbers behind a blank; the
// last row's order observation on line 32; copies at 55; the date on line 34, "YY".
TEST_F(PaginasB, GelvanoTrebiscoMemoPageUnderMetodoC) {
    Metodo("METODO_C");
    Pedidos(11, 1, 501);
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("PRIMEIRA\r\nSEGUNDA");
    form->edVias->SetValue(1);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_gelvano_trebisco");

    const auto rodape = [&](int pg, double peso, double qtde) {
        return C(pg, 24, 20, "1001 a 1002") + C(pg, 24, 50, "0") + C(pg, 24, 68, Peso(peso)) + C(pg, 24, 91, Qtde(qtde)) +
               C(pg, 24, 107, "0 GRAUS") + C(pg, 26, 21, "RIO VERDE - GO") + C(pg, 26, 84, "FRIGORIFICO TESTE LTDA") +
               C(pg, 27, 20, "MARCA DOIS") + C(pg, 27, 85, "CLIENTE UM LTDA") + C(pg, 28, 28, "S.I.F.") +
               C(pg, 28, 33, " 1234") + C(pg, 28, 38, " 2222") + C(pg, 28, 84, "FRIGORIFICO TESTE LTDA") +
               C(pg, 29, 20, "Rodoviario - ABC1D23") + C(pg, 29, 79, "BRASILIA - DF") + C(pg, 30, 83, "778899") +
               C(pg, 31, 55, "01") + C(pg, 32, 10, "OBS PEDIDO DOIS") + C(pg, 34, 20, Cidade("RIO VERDE"), 16) +
               C(pg, 34, 70, "20", 16) + C(pg, 34, 90, "Abril", 16) + C(pg, 34, 115, "26", 16);
    };
    QStringList esperado;
    for (int i = 1; i <= 11; ++i) esperado += ItemTrebisco(1, 10 + i, "A", i);
    esperado += ItemTrebisco(1, 22, "B", 1);
    esperado += rodape(1, 6600 + 11 * 0.25 + 100.25, 67);
    esperado += C(2, 11, 6, "OBS : ", 16) + C(2, 11, 6, "      PRIMEIRA", 16) + C(2, 12, 6, "      SEGUNDA", 16);
    esperado += rodape(2, 0, 0);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
}

// Exactly 12 rows and no memo: no closing line, the footer on the same page.
TEST_F(PaginasB, GelvanoTrebiscoFullPageWithoutMemo) {
    Pedidos(12, 0, 501);
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_gelvano_trebisco", {1});
    EXPECT_EQ(p.QtePaginas, 1);
    EXPECT_EQ(Celulas(p, 1, 22, 23), (ItemTrebisco(1, 22, "A", 12)));
    EXPECT_EQ(Celula(p, 1, 24, 68), Peso(7800 + 12 * 0.25));
}

// ---------------------------------------------------------------- Falquete certificate

// Outside METODO_C, with company data, DIVERSOS on: items at 20/98/117/137, the closing
// line of 89 "*" at 15 (font 16) and the memo piece; the footer with the host's totals
// (quantity to 10), the general observation in font set 8, the company's city and name,
// the row's SIF, the SIF list behind a blank, "Rodoviário - " before the means of
// transport, and the row's date of issue.
TEST_F(PaginasB, FalqueteCertificateOnePageOutsideMetodoC) {
    Pedidos(2, 1, 502);
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("OBSERVACAO DO CORPO");
    form->edObsGeral->setText("GERAL");
    form->edVias->SetValue(2);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(17, 30, 0, 0));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_falquete");

    const auto item = [](int l, const char* pre, int n) { return Item(1, l, pre, n, 20, 98, 117, 12, 137); };
    const QStringList esperado =
        item(12, "A", 1) + item(13, "A", 2) + item(14, "B", 1) + C(1, 15, 15, QString(89, '*'), 16) +
        C(1, 16, 15, "OBSERVACAO DO CORPO") +
        C(1, 23, 30, "1001 a 1002") + C(1, 23, 60, "0") + C(1, 23, 77, Peso(400.75)) + C(1, 23, 97, Qtde(4, 10)) +
        C(1, 23, 113, "0 GRAUS") + C(1, 25, 15, "GERAL", 8 | 64) + C(1, 26, 37, "ANAPOLIS - GO") +
        C(1, 26, 103, "FRIGORIFICO TESTE LTDA") + C(1, 27, 33, "MARCA DOIS") + C(1, 27, 103, "DIVERSOS") +
        C(1, 28, 47, "S.I.F. 2222") + C(1, 28, 103, "FRIGORIFICO TESTE LTDA") + C(1, 28, 52, " 1234") +
        C(1, 28, 57, " 2222") + C(1, 29, 39, "Rodoviário - Rodoviario - ABC1D23") + C(1, 29, 96, "DIVERSOS") +
        C(1, 30, 47, "17:30:00") + C(1, 30, 100, "778899") + C(1, 31, 87, "02") + C(1, 34, 94, "05", 16) +
        C(1, 34, 106, "Março", 16) + C(1, 34, 135, "2026", 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(Carimbos(host), (QStringList{"10011:C:7", "10021:C:7", "20011:C:7"}));
}

// Under METODO_C without company data, 11 rows: the item cells 10 columns to the left,
// "CONTINUA..." beside line 21 after page 1's footer, "FINALIZADO   " beside the last row
// on page 2, the closing line there; each footer with its page's totals copied into the
// form's totals, the sender, origin and shipper of the row the query stands on (order
// 2's), the literal brand, the reference consignee VerificaDiversos took from the first
// row, the order observation, and the company's city and the date of issue on line 33.
TEST_F(PaginasB, FalqueteCertificateTwoPagesUnderMetodoC) {
    Metodo("METODO_C");
    Pedidos(10, 1, 501);
    ExecSql(host, "update korvo_ven.parametros set imprime_dados_certificado = 0 where codigo_empresa = 1");
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_falquete");

    const auto rodape = [&](int pg, double peso, double qtde) {
        return C(pg, 22, 80, "Totais") + C(pg, 22, 88, Peso(peso)) + C(pg, 22, 107, Qtde(qtde, 12)) +
               C(pg, 23, 25, "1001 a 1002") + C(pg, 23, 75, "0") + C(pg, 23, 129, "0 GRAUS") +
               C(pg, 25, 28, "RIO VERDE - GO") + C(pg, 25, 92, "FRIGORIFICO DOIS S/A") + C(pg, 26, 27, "FALQUETE") +
               C(pg, 26, 96, "CLIENTE UM LTDA") + C(pg, 27, 36, "ESTAB DOIS") + C(pg, 27, 93, "FRIGORIFICO DOIS S/A") +
               C(pg, 27, 52, "S.I.F.") + C(pg, 27, 58, " 1234") + C(pg, 27, 63, " 2222") +
               C(pg, 28, 27, "Rodoviario - ABC1D23") + C(pg, 28, 88, "BRASILIA - DF") +
               C(pg, 29, 74, "OBS PEDIDO DOIS") + C(pg, 30, 20, "778899") + C(pg, 33, 71, "ANAPOLIS - GO", 16) +
               C(pg, 33, 109, "20", 16) + C(pg, 33, 121, "Abril", 16) + C(pg, 33, 150, "2026", 16);
    };
    QStringList esperado;
    for (int i = 1; i <= 10; ++i) esperado += Item(1, 11 + i, "A", i, 10, 88, 107, 12, 127);
    esperado += rodape(1, 5500 + 10 * 0.25, 55) + C(1, 21, 130, "CONTINUA...");
    esperado += Item(2, 12, "B", 1, 10, 88, 107, 12, 127) + C(2, 12, 130, "FINALIZADO   ") +
                C(2, 13, 5, QString(89, '*'), 16);
    esperado += rodape(2, 100.25, 1);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(form->dTotalQuantidade, 1);
    EXPECT_DOUBLE_EQ(form->dTotalPeso, 100.25);
}

// ---------------------------------------------------------------- Falquete guide

// The guide's own footer (the company adds freight), outside METODO_C, DIVERSOS on, 10
// rows: 9 on page 1 (13-21) and no continuation mark; both footers with the host's
// totals and the row the query stands on; page 2 with the 10th row, the closing line of
// 76 "*" at 8 and the memo lines; copies "00" at 75 of line 32.
TEST_F(PaginasB, FalqueteGuideOwnFooterOnTwoPages) {
    Pedidos(9, 1, 502);
    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("LINHA A\r\nLINHA B");
    form->RororiDateTimeEdit3->SetTime(EncodeTime(6, 45, 0, 0));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_falquete");

    const auto rodape = [&](int pg) {
        return C(pg, 23, 25, "1001 a 1002") + C(pg, 23, 49, "0") + C(pg, 23, 71, Peso(4500 + 9 * 0.25 + 100.25)) +
               C(pg, 23, 92, Qtde(46)) + C(pg, 23, 107, "0 GRAUS") + C(pg, 26, 31, "RIO VERDE - GO") +
               C(pg, 26, 95, "FRIGORIFICO DOIS S/A") + C(pg, 27, 28, "MARCA DOIS") + C(pg, 27, 98, "DIVERSOS") +
               C(pg, 28, 39, "ESTAB DOIS") + C(pg, 28, 52, ",1234") + C(pg, 28, 57, ",2222") +
               C(pg, 28, 97, "FRIGORIFICO DOIS S/A") + C(pg, 29, 30, "Rodoviario - ABC1D23") + C(pg, 29, 92, "DIVERSOS") +
               C(pg, 30, 96, "778899") + C(pg, 31, 40, "06:45:00") + C(pg, 32, 75, "00") +
               C(pg, 33, 45, Cidade("RIO VERDE"), 16) + C(pg, 33, 86, dia, 16) + C(pg, 33, 96, mes, 16) +
               C(pg, 34, 125, ano4, 16);
    };
    QStringList esperado;
    for (int i = 1; i <= 9; ++i) esperado += Item(1, 12 + i, "A", i, 10, 68, 92, 9, 108);
    esperado += rodape(1);
    esperado += Item(2, 13, "B", 1, 10, 68, 92, 9, 108) + C(2, 14, 8, QString(76, '*'), 16) +
                C(2, 15, 6, "OBS : ", 16) + C(2, 15, 6, "      LINHA A", 16) + C(2, 16, 6, "      LINHA B", 16);
    esperado += rodape(2);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
}

// Under METODO_C, one customer: the page totals copied into the form's totals, the
// reference consignee VerificaDiversos took from the first row, no origin, "S.I.F." and
// the numbers behind a blank, copies at 80 of line 31, the last row's order observation
// on line 32 and the date on line 34.
TEST_F(PaginasB, FalqueteGuideOwnFooterUnderMetodoC) {
    Metodo("METODO_C");
    Pedidos(2, 1, 501);
    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->edVias->SetValue(2);
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_falquete");

    const QStringList esperado =
        Item(1, 13, "A", 1, 10, 68, 92, 9, 108) + Item(1, 14, "A", 2, 10, 68, 92, 9, 108) +
        Item(1, 15, "B", 1, 10, 68, 92, 9, 108) + C(1, 16, 8, QString(76, '*'), 16) +
        C(1, 23, 25, "1001 a 1002") + C(1, 23, 49, "0") + C(1, 23, 71, Peso(400.75)) + C(1, 23, 92, Qtde(4)) +
        C(1, 23, 107, "0 GRAUS") + C(1, 26, 31, "RIO VERDE - GO") + C(1, 26, 95, "FRIGORIFICO DOIS S/A") +
        C(1, 27, 28, "MARCA DOIS") + C(1, 27, 98, "CLIENTE UM LTDA") + C(1, 28, 52, "S.I.F.") + C(1, 28, 58, " 1234") +
        C(1, 28, 63, " 2222") + C(1, 28, 97, "FRIGORIFICO DOIS S/A") + C(1, 29, 30, "Rodoviario - ABC1D23") +
        C(1, 29, 92, "BRASILIA - DF") + C(1, 30, 96, "778899") + C(1, 31, 80, "02") + C(1, 32, 15, "OBS PEDIDO DOIS") +
        C(1, 34, 45, Cidade("RIO VERDE"), 16) + C(1, 34, 90, dia, 16) + C(1, 34, 100, mes, 16) + C(1, 34, 130, ano4, 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(form->dTotalQuantidade, 4);
    EXPECT_DOUBLE_EQ(form->dTotalPeso, 400.75);
}

// The unit footer (the company prints its data and adds no freight), DIVERSOS off: the
// host's reference consignee and the row's destination, the literal brand, the origin
// of the row, HORA_LACRE of the row at (30, 40), the seal number with the row's SIF,
// copies "00" at 71 and the year's last two digits at 134.
TEST_F(PaginasB, FalqueteGuideUnitFooter) {
    Pedidos(2, 1, 501);
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_falquete", {1, 2});

    const QStringList esperado =
        Item(1, 13, "A", 1, 10, 68, 92, 9, 108) + Item(1, 14, "A", 2, 10, 68, 92, 9, 108) +
        Item(1, 15, "B", 1, 10, 68, 92, 9, 108) + C(1, 16, 8, QString(76, '*'), 16) +
        C(1, 22, 25, "1001 a 1002") + C(1, 22, 49, "0") + C(1, 22, 71, Peso(400.75)) + C(1, 22, 92, Qtde(4)) +
        C(1, 22, 107, "0 GRAUS") + C(1, 25, 31, "RIO VERDE - GO") + C(1, 25, 95, "FRIGORIFICO DOIS S/A") +
        C(1, 26, 31, "FALQUETE") + C(1, 26, 95, "CLIENTE UM LTDA") + C(1, 28, 31, "ESTAB DOIS") +
        C(1, 28, 95, "FRIGORIFICO DOIS S/A") + C(1, 29, 30, "Rodoviario - ABC1D23") + C(1, 29, 95, "BRASILIA - DF") +
        C(1, 30, 40, "08:15") + C(1, 31, 96, "778899 / S.I.F 2222") + C(1, 33, 71, "00") +
        C(1, 36, 48, Cidade("RIO VERDE"), 16) + C(1, 36, 92, dia, 16) + C(1, 36, 104, mes, 16) +
        C(1, 36, 134, ano4.right(2), 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_FALSE(form->bDiversos);
}


// ---------------------------------------------------------------- Gelvano and Tarvena guides

// The Gelvano guide with its own footer under METODO_C, 13 rows: 12 on page 1 (11-22),
// no continuation mark; page 2 the 13th row and the closing line of 73 "*" at 8 (room
// left); each footer with its page's totals, the row the query stands on, the reference
// consignee, "S.I.F." at 45 and the numbers from 50, copies "00" at 80, the order
// observation at (30, 15) and the date on line 32.
TEST_F(PaginasB, GelvanoGuideOwnFooterOnTwoPagesUnderMetodoC) {
    Metodo("METODO_C");
    Pedidos(12, 1, 501);
    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(6, 45, 0, 0));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_ImpressaoGuiaTransitoGelvano");

    const auto rodape = [&](int pg, double peso, double qtde) {
        return C(pg, 23, 25, "1001 a 1002") + C(pg, 23, 55, "0") + C(pg, 23, 71, Peso(peso)) + C(pg, 23, 92, Qtde(qtde)) +
               C(pg, 23, 107, "0 GRAUS") + C(pg, 24, 31, "RIO VERDE - GO") + C(pg, 24, 95, "FRIGORIFICO DOIS S/A") +
               C(pg, 25, 28, "MARCA DOIS") + C(pg, 25, 98, "CLIENTE UM LTDA") + C(pg, 26, 45, "S.I.F.") +
               C(pg, 26, 50, " 1234") + C(pg, 26, 55, " 2222") + C(pg, 26, 97, "FRIGORIFICO DOIS S/A") +
               C(pg, 27, 30, "Rodoviario - ABC1D23") + C(pg, 27, 92, "BRASILIA - DF") + C(pg, 28, 96, "778899") +
               C(pg, 28, 40, "06:45:00") + C(pg, 29, 80, "00") + C(pg, 30, 15, "OBS PEDIDO DOIS") +
               C(pg, 32, 25, Cidade("RIO VERDE"), 16) + C(pg, 32, 77, dia, 16) + C(pg, 32, 95, mes, 16) +
               C(pg, 32, 126, ano4, 16);
    };
    QStringList esperado;
    for (int i = 1; i <= 12; ++i) esperado += Item(1, 10 + i, "A", i, 10, 68, 92, 9, 108);
    esperado += rodape(1, 7800 + 12 * 0.25, 78);
    esperado += Item(2, 11, "B", 1, 10, 68, 92, 9, 108) + C(2, 12, 8, QString(73, '*'), 16);
    esperado += rodape(2, 100.25, 1);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(form->dTotalQuantidade, 1);
}

// The Tarvena guide on one page, DIVERSOS on: the memo extended with the first row's order
// observation (its last line "B OBS PEDIDO UM"), the closing line of 73 "*" at 6, the
// footer at 27 with the host's totals, the typed consignee as typed, the row's HORA_LACRE,
// the seal number with the row's SIF, copies "00" and the year's last two digits; the
// first consignee written back trimmed, and the memo given back joined.
TEST_F(PaginasB, TarvenaGuideOnePage) {
    Pedidos(2, 1, 502);
    host::PrepareCertificateForm(*form, {1, 2}, 7);
    form->Memo1->SetText("A\r\nB");
    form->edit_consignatario->setText(" NOVO ");
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_tarvena");

    const auto item = [](int l, const char* pre, int n) { return Item(1, l, pre, n, 7, 80, 101, 9, 117); };
    const QStringList esperado =
        item(15, "A", 1) + item(16, "A", 2) + item(17, "B", 1) + C(1, 18, 6, QString(73, '*'), 16) +
        C(1, 19, 6, "OBS : ", 16) + C(1, 19, 6, "      A", 16) + C(1, 20, 6, "      B OBS PEDIDO UM", 16) +
        C(1, 27, 26, "1001 a 1002") + C(1, 27, 53, "0") + C(1, 27, 80, Peso(400.75)) + C(1, 27, 101, Qtde(4)) +
        C(1, 27, 116, "0 GRAUS") + C(1, 29, 40, "RIO VERDE - GO") + C(1, 29, 104, "FRIGORIFICO DOIS S/A") +
        C(1, 30, 40, "MARCA DOIS") + C(1, 30, 104, " NOVO ") + C(1, 31, 40, "ESTAB DOIS") +
        C(1, 31, 104, "FRIGORIFICO DOIS S/A") + C(1, 32, 39, "Rodoviario - ABC1D23") + C(1, 32, 104, "DIVERSOS") +
        C(1, 33, 49, "08:15") + C(1, 33, 105, "778899 / S.I.F 2222") + C(1, 34, 89, "00") +
        C(1, 40, 49, Cidade("RIO VERDE"), 16) + C(1, 40, 99, dia, 16) + C(1, 40, 113, mes, 16) +
        C(1, 40, 143, ano4.right(2), 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(form->sPrimeiroConsignatario, "NOVO");
    EXPECT_EQ(form->Memo1->Text(), "A B");
}

// ---------------------------------------------------------------- pages without rows

// Under METODO_C the footers show the form's page totals; a page that holds only memo
// lines after a full page shows 0, not the full page's totals again.
TEST_F(PaginasB, APageWithoutRowsShowsZeroTotalsUnderMetodoC) {
    const struct {
        const char* exportName;
        int linhas, linhaTotais, colPeso, colQtde;
    } casos[] = {
        {"ex_ImpressaoGuiaTransitoGelvano", 12, 23, 71, 92},
        {"ex_impressao_guia_transito_falquete", 9, 23, 71, 92},
        {"ex_impressao_guia_transito_gelvano_trebisco", 12, 24, 68, 91},
    };
    Metodo("METODO_C");
    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportName);
        LimpaPedidos();
        Pedido(1, 501, QString(), Itens(c.linhas), 1);
        form->Memo1->SetText("PRIMEIRA\r\nSEGUNDA");
        const TRDprintPaginas p = Imprime(c.exportName);
        ASSERT_EQ(p.QtePaginas, 2);
        const double peso = 100.0 * c.linhas * (c.linhas + 1) / 2 + 0.25 * c.linhas;
        EXPECT_EQ(Celula(p, 1, c.linhaTotais, c.colPeso), Peso(peso));
        EXPECT_EQ(Celula(p, 1, c.linhaTotais, c.colQtde), Qtde(c.linhas * (c.linhas + 1) / 2));
        EXPECT_EQ(Celula(p, 2, c.linhaTotais, c.colPeso), Peso(0));
        EXPECT_EQ(Celula(p, 2, c.linhaTotais, c.colQtde), Qtde(0));
        EXPECT_EQ(form->dPesoImpresso, 0) << "the form ends with the last page's totals";
    }
}

// A document without rows (the order has no invoice item) shows 0 under METODO_C, not the
// page totals a print before it left in the form.
TEST_F(PaginasB, ADocumentWithoutRowsShowsZeroTotalsUnderMetodoC) {
    const struct {
        const char* exportName;
        int linhaTotais, colPeso, colQtde;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_falquete", 22, 88, 107},
        {"ex_ImpressaoGuiaTransitoGelvano", 23, 71, 92},
        {"ex_impressao_guia_transito_falquete", 23, 71, 92},
        {"ex_impressao_guia_transito_gelvano_trebisco", 24, 68, 91},
    };
    Metodo("METODO_C");
    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    Pedido(1, 501, QString(), {}, 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportName);
        host::PrepareCertificateForm(*form, {1}, 7);
        form->dQuantidadeImpressa = 3;
        form->dPesoImpresso = 300;
        const TRDprintPaginas p = ImprimeSemPreparar(c.exportName);
        EXPECT_EQ(p.QtePaginas, 1);
        EXPECT_EQ(Celula(p, 1, c.linhaTotais, c.colPeso), Peso(0));
        EXPECT_EQ(Celula(p, 1, c.linhaTotais, c.colQtde), c.colQtde == 107 ? Qtde(0, 12) : Qtde(0));
        EXPECT_EQ(form->dPesoImpresso, 0);
    }
}

// ---------------------------------------------------------------- Tarvena page limit

// The closing line and the memo lines past line 26 go to a new page behind the Tarvena
// footer (line 27 on), as the rows do; "OBS : " again on the new page's first memo line.
TEST_F(PaginasB, TarvenaClosingAndMemoLinesBreakThePage) {
    const struct {
        int linhas;
        QString memo;
        QStringList pagina1, pagina2;
    } casos[] = {
        // 12 rows fill lines 15-26: no closing line, the memo on page 2.
        {12, "A\r\nB", {}, {"2/15/6/16:OBS : ", "2/15/6/16:      A", "2/16/6/16:      B"}},
        // 10 rows: the closing line at 25, the first memo line at 26, the second on page 2.
        {10, "A\r\nB\r\nC",
         {"1/25/6/16:" + QString(73, '*'), "1/26/6/16:OBS : ", "1/26/6/16:      A"},
         {"2/15/6/16:OBS : ", "2/15/6/16:      B", "2/16/6/16:      C"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        LimpaPedidos();
        Pedido(1, 501, QString(), Itens(c.linhas), 1);
        form->Memo1->SetText(c.memo);
        const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_tarvena");
        ASSERT_EQ(p.QtePaginas, 2);
        EXPECT_EQ(Celulas(p, 1, 25, 26).filter("/6/16:"), c.pagina1);
        EXPECT_EQ(Celulas(p, 1, 27, 27).filter("/6/"), QStringList{}) << "nothing of the item area on the footer";
        EXPECT_EQ(Celula(p, 1, 27, 26), "1001") << "the Tarvena footer on page 1";
        EXPECT_EQ(Celulas(p, 2, 15, 16), c.pagina2);
        EXPECT_EQ(Celula(p, 2, 27, 26), "1001");
    }
}

} // namespace
} // namespace korvo::test
