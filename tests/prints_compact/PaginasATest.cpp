// Whole pages of the compact prints with their own footer, every cell handed to the
// report component, written from the layouts' tables: two orders of two companies and
// two customers, so that a footer that reads another row than the one the query stands
// on, or a header value taken from another row than the first, shows in the cells. The
// stand-alone certificate and guide: the typed items and edits of the stand-alone form.
#include "CompactoFixture.h"

#include "common/Rotinas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"


namespace korvo::test {
namespace {

// "page/line/column/font:text", as CompactoTest::Celulas gives the cells.
QString C(int pagina, int linha, int coluna, const QString& texto, int fonte = 64) {
    return QStringLiteral("%1/%2/%3/%4:%5").arg(pagina).arg(linha).arg(coluna).arg(fonte).arg(texto);
}

// The cells of one item line at these columns (description, weight, quantity, packing).
QStringList Item(int pagina, int linha, const int (&colunas)[4], const QString& descricao, int i) {
    return {C(pagina, linha, colunas[0], descricao), C(pagina, linha, colunas[1], Peso(i * 100 + 0.25)),
            C(pagina, linha, colunas[2], Qtde(i)), C(pagina, linha, colunas[3], QStringLiteral("CAIXAS"))};
}

QStringList Ordenadas(QStringList celulas) {
    celulas.sort();
    return celulas;
}

// What one order's rows carry into the footers.
struct DoPedido {
    QString pontoEmbarque, marca, origem, remetente, destino, cidade;
};
const DoPedido kPedido1{"ANAPOLIS - GO", "MARCA TESTE", "MARCA TESTE - S.I.F 1234", "FRIGORIFICO TESTE LTDA", "BRASILIA - DF",
                     "ANAPOLIS"};
const DoPedido kPedido2{"RIO VERDE - GO", "MARCA DOIS", "ESTAB DOIS", "FRIGORIFICO DOIS S/A", "GOIANIA - GO", "RIO VERDE"};

class PaginasA : public CompactoTest {
protected:
    // Order 1: company 1, customer 501 (CLIENTE UM LTDA, BRASILIA - DF), observation
    // "OBS PEDIDO UM", rows "A 01".. ; order 2: company 2, customer 502 (CLIENTE DOIS ME,
    // GOIANIA - GO), origin "ESTAB DOIS", rows "B 01".. . Q_Relatorio gives every row its
    // own customer as consignee and destination; Q_Pedidos stands on order 1, so DBMemo1
    // shows "OBS PEDIDO UM". The form's edits hold values unlike their defaults.
    void Prepara(int itens1, int itens2) {
        Pedido(1, 501, QStringLiteral("OBS PEDIDO UM"), Itens(itens1, 1, QStringLiteral("A")), 1);
        Pedido(2, 502, QStringLiteral("OBS PEDIDO DOIS"), Itens(itens2, 1, QStringLiteral("B")), 2,
               QStringLiteral("ESTAB DOIS"));
        PreparaFormulario();
    }
    // The host's preparation for both orders, again before each print.
    void PreparaFormulario() {
        host::PrepareCertificateForm(*form, {1, 2}, 7);
        QStringList linhas = host::StatementRelatorio();
        const auto indice = [&linhas](const char* trecho) {
            for (qsizetype l = 0; l < linhas.size(); ++l)
                if (linhas[l].contains(QLatin1String(trecho))) return l;
            return qsizetype(-1);
        };
        const qsizetype i = indice("COUNT(DISTINCT P2.CODIGO_CLIENTE)");
        const qsizetype fim = indice("END DESTINO,");
        ASSERT_TRUE(i >= 0 && fim > i);
        linhas.remove(i, fim - i + 1);
        linhas.insert(i, "       CLI.CIDADE || ' - ' || CLI.UF DESTINO,");
        linhas.insert(i, "       CLI.RAZAO_SOCIAL CONSIGNATARIO,");
        form->Q_Relatorio->Close();
        form->Q_Relatorio->SQL().SetLines(linhas);
        form->Q_Relatorio->Open();
        host::PrepareOrdersGrid(*form, {1, 2});
        form->edSerie->setText("2");
        form->edGrau1->setText("5");
        form->edVias->SetValue(3);
        form->RororiDateTimeEdit3->SetTime(EncodeTime(17, 30, 0, 0));
        form->edObsGeral->setText(" GERAL ");
        form->Memo1->SetText("MEMO UM \r\n MEMO DOIS");
    }
};

// The Pelvora guide: 10 items a page from line 15 at 5, 77, 97, 114; the footer one line
// below the item area (26) with the totals at 20, 53, 77, 97, 114, the parties at 34 and
// 90 (lines 28-32), copies at (34, 70), no city, today at (36, 95/108/131); "CONTINUA..."
// at (26, 125). The observation joins its three parts without a separator. The footer
// reads the row the query stands on: page 1's the next page's first row (order 2), the
// last page's the last row; the consignee is the first row's, the destination the row's,
// or "DIVERSOS" for both when the first VerificaDiversos meets the other customer.
TEST_F(PaginasA, PelvoraGuide) {
    const struct {
        int itens1;
        bool diversos;
    } casos[] = {{10, false}, {1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens1);
        LimpaPedidos();
        Prepara(c.itens1, 2);
        form->RororiRadioGroup1->SetItemIndex(0);
        const TRDprintPaginas p = ImprimeSemPreparar("ex_ImpressaoGuiaTransitoPelvora");

        const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
            const QString consignatario = c.diversos ? "DIVERSOS" : "CLIENTE UM LTDA";
            const QString destino = c.diversos ? "DIVERSOS" : kPedido2.destino;
            return QStringList{C(pg, 26, 20, "1001 a 1002"), C(pg, 26, 53, "2"), C(pg, 26, 77, peso),
                               C(pg, 26, 97, qtde), C(pg, 26, 114, "5 GRAUS"),
                               C(pg, 28, 34, kPedido2.pontoEmbarque), C(pg, 29, 34, kPedido2.marca),
                               C(pg, 30, 34, kPedido2.origem), C(pg, 31, 34, "RODOVIARIO - ABC1D23"),
                               C(pg, 32, 34, "17:30:00"), C(pg, 32, 90, "778899"), C(pg, 28, 90, kPedido2.remetente),
                               C(pg, 29, 90, consignatario), C(pg, 30, 90, kPedido2.remetente), C(pg, 31, 90, destino),
                               C(pg, 34, 70, "03"), C(pg, 36, 95, dia, 16), C(pg, 36, 108, mes, 16),
                               C(pg, 36, 131, ano2, 16)};
        };
        const int col[4] = {5, 77, 97, 114};
        const QString obs = "OBS: GERALMEMO UM MEMO DOISOBS PEDIDO UM";
        QStringList esperado;
        if (c.itens1 == 10) {
            for (int i = 1; i <= 10; ++i) esperado << Item(1, 14 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
            esperado << rodape(1, "      5.502,500", "    55,00") << C(1, 26, 125, "CONTINUA...");
            esperado << Item(2, 15, col, "B 01", 1) << Item(2, 16, col, "B 02", 2) << C(2, 17, 5, obs + QString(92, '*'));
            for (int l = 18; l <= 24; ++l) esperado << C(2, l, 5, QString(132, '*'));
            esperado << rodape(2, "        300,500", "     3,00");
        } else {
            esperado << Item(1, 15, col, "A 01", 1) << Item(1, 16, col, "B 01", 1) << Item(1, 17, col, "B 02", 2)
                     << C(1, 18, 5, obs + QString(92, '*'));
            for (int l = 19; l <= 24; ++l) esperado << C(1, l, 5, QString(132, '*'));
            esperado << rodape(1, "        400,750", "     4,00");
        }
        EXPECT_EQ(Celulas(p), esperado);
        EXPECT_EQ(p.QtePaginas, c.itens1 == 10 ? 2 : 1);
        EXPECT_EQ(form->bDiversos, c.diversos);
        EXPECT_EQ(form->sPrimeiroConsignatario, "CLIENTE UM LTDA");
        EXPECT_EQ(form->sPrimeiroDestino, "BRASILIA - DF");
        EXPECT_EQ(form->dQuantidadeImpressa, c.itens1 == 10 ? 3 : 4);
        EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join('\n').toStdString();
    }
}

// The Pelvora guide when the report query has no row (the orders' invoices cancelled,
// the product check still finds their products): no item and no stamping; the
// observation and filler lines from line 15 to 24 and one footer with totals of 0 and
// only what the form gives: the row's fields are empty, the origin is the empty brand
// with " - S.I.F " and no number, the first consignee is empty. A seal time of 00:00:00
// prints no cell.
TEST_F(PaginasA, PelvoraGuideWithoutReportRows) {
    Pedido(1, 501, QStringLiteral("OBS PEDIDO UM"), Itens(2, 1, QStringLiteral("A")), 1);
    Pedido(2, 502, QString(), Itens(1, 1, QStringLiteral("B")), 2);
    ExecSql(host, "update korvo_mat.nota_saida set situacao = 'C'");
    PreparaFormulario();
    form->RororiDateTimeEdit3->SetTime(0);
    form->RororiRadioGroup1->SetItemIndex(0);
    const TRDprintPaginas p = ImprimeSemPreparar("ex_ImpressaoGuiaTransitoPelvora");
    QStringList esperado{C(1, 15, 5, "OBS: GERALMEMO UM MEMO DOISOBS PEDIDO UM" + QString(92, '*'))};
    for (int l = 16; l <= 24; ++l) esperado << C(1, l, 5, QString(132, '*'));
    esperado << C(1, 26, 53, "2") << C(1, 26, 77, "          0,000") << C(1, 26, 97, "     0,00") << C(1, 26, 114, "5 GRAUS")
             << C(1, 30, 34, " - S.I.F ") << C(1, 31, 34, "RODOVIARIO - ") << C(1, 34, 70, "03")
             << C(1, 36, 95, dia, 16) << C(1, 36, 108, mes, 16) << C(1, 36, 131, ano2, 16);
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 1);
    EXPECT_EQ(Carimbos(host).filter(":G:").size(), 0) << "no batch stamped";
}

// The Pelvora certificate, edible rows: 10 items a page from line 15 at 4, 72, 92, 109
// (offset -1, shift -4); the footer at the line below the items (25) with the totals at
// 22, 55, 72, 92, 109, the left column at 33 (lines 27-30, seal time 31), the right
// column at 89 (seal number 31, then 27-30), copies (33, 71), the company's city with a
// comma right-aligned to 30 at (35, 62) and today at 94, 107, 130; "CONTINUA..." at
// (25, 124). The footer reads the row the query stands on: page 1's the next page's
// first row (order 2), page 2's the last row; the consignee is the first row's.
TEST_F(PaginasA, PelvoraCertificate) {
    Prepara(10, 2);
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_pelvora");
    const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
        const DoPedido& r = kPedido2;
        return QStringList{C(pg, 25, 22, "1001 a 1002"), C(pg, 25, 55, "2"), C(pg, 25, 72, peso), C(pg, 25, 92, qtde),
                           C(pg, 25, 109, "5 GRAUS"),
                           C(pg, 27, 33, r.pontoEmbarque), C(pg, 28, 33, r.marca), C(pg, 29, 33, r.origem),
                           C(pg, 30, 33, "RODOVIARIO - ABC1D23"), C(pg, 31, 33, "17:30:00"), C(pg, 31, 89, "778899"),
                           C(pg, 27, 89, r.remetente), C(pg, 28, 89, "CLIENTE UM LTDA"), C(pg, 29, 89, r.remetente),
                           C(pg, 30, 89, r.destino), C(pg, 33, 71, "03"),
                           C(pg, 35, 62, QString(16, ' ') + "ANAPOLIS - GO,"), C(pg, 35, 94, dia, 16),
                           C(pg, 35, 107, mes, 16), C(pg, 35, 130, ano2, 16)};
    };
    const int col[4] = {4, 72, 92, 109};
    QStringList esperado;
    for (int i = 1; i <= 10; ++i) esperado << Item(1, 14 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
    esperado << rodape(1, "      5.502,500", "    55,00") << C(1, 25, 124, "CONTINUA...");
    esperado << Item(2, 15, col, "B 01", 1) << Item(2, 16, col, "B 02", 2)
             << C(2, 17, 4, "OBS: GERALMEMO UM MEMO DOISOBS PEDIDO UM" + QString(92, '*'));
    for (int l = 18; l <= 24; ++l) esperado << C(2, l, 4, QString(132, '*'));
    esperado << rodape(2, "        300,500", "     3,00");
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(form->sPrimeiroConsignatario, "CLIENTE UM LTDA");
    EXPECT_EQ(form->sPrimeiroDestino, "BRASILIA - DF");
    EXPECT_EQ(form->dQuantidadeImpressa, 3);
    EXPECT_DOUBLE_EQ(form->dPesoImpresso, 300.5);
    EXPECT_EQ(Carimbos(host).filter(":C:7").size(), 10) << "order 2's batches are not of its company's SIF";
    EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join('\n').toStdString();
}

// The Nordalfe certificate: 10 items from line 14 at 5, 78, 95, 111; the footer at the
// line below the items (24) and the current line one lower, so "CONTINUA..." at
// (25, 125); parties at L+2..L+6 (25/93, 24/94, 28/93, 25/92, 29/93), copies (31, 61), the
// date of issue at (33, 95/105/134). The header values are the first row's (order 1):
// sender, consignee and shipper; loading point, brand, origin and destination the row's.
// The observation's parts are joined with a blank, pieces of 132 at 5.
TEST_F(PaginasA, NordalfeCertificate) {
    Prepara(10, 2);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_nordalfe");
    const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
        return QStringList{C(pg, 24, 20, "1001 a 1002"), C(pg, 24, 54, "2"), C(pg, 24, 78, peso), C(pg, 24, 95, qtde),
                           C(pg, 24, 111, "5 GRAUS"),
                           C(pg, 26, 25, kPedido2.pontoEmbarque), C(pg, 26, 93, kPedido1.remetente),
                           C(pg, 27, 24, kPedido2.marca), C(pg, 27, 94, "CLIENTE UM LTDA"),
                           C(pg, 28, 28, kPedido2.origem), C(pg, 28, 93, kPedido1.remetente),
                           C(pg, 29, 25, "RODOVIARIO - ABC1D23"), C(pg, 29, 92, kPedido2.destino),
                           C(pg, 30, 29, "17:30:00"), C(pg, 30, 93, "778899"), C(pg, 31, 61, "03"),
                           C(pg, 33, 95, "20", 16), C(pg, 33, 105, "Abril", 16), C(pg, 33, 134, "26", 16)};
    };
    const int col[4] = {5, 78, 95, 111};
    QStringList esperado;
    for (int i = 1; i <= 10; ++i) esperado << Item(1, 13 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
    esperado << rodape(1, "      5.502,500", "    55,00") << C(1, 25, 125, "CONTINUA...");
    esperado << Item(2, 14, col, "B 01", 1) << Item(2, 15, col, "B 02", 2)
             << C(2, 16, 5, "OBS: GERAL MEMO UM MEMO DOIS OBS PEDIDO UM" + QString(90, '*'));
    for (int l = 17; l <= 23; ++l) esperado << C(2, l, 5, QString(132, '*'));
    esperado << rodape(2, "        300,500", "     3,00");
    EXPECT_EQ(Ordenadas(Celulas(p)), Ordenadas(esperado));
    EXPECT_EQ(p.QtePaginas, 2);
    // Order 2's batches carry SIF 1234, not its company's 2222: only order 1's are stamped.
    EXPECT_EQ(Carimbos(host).filter(":C:7").size(), 10);
}

// The Cresvilo certificate: 11 items from line 12 at 7, 75, 95, 120; the footer called at
// the line below the items (23) prints its totals one line lower (24, at 25/55/75/95/120)
// and leaves the current line two lower, "CONTINUA..." at (25, 125); parties at
// L+3..L+7 (25/87, 23/89, 32/88, 25/84, 32/87), copies (31, 64), the date of issue at
// (34, 87/95/132). Pieces of 130 at 7.
TEST_F(PaginasA, CresviloCertificate) {
    Prepara(10, 2);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_certificado_sanitario_cresvilo_alimentos");
    const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
        return QStringList{C(pg, 24, 25, "1001 a 1002"), C(pg, 24, 55, "2"), C(pg, 24, 75, peso), C(pg, 24, 95, qtde),
                           C(pg, 24, 120, "5 GRAUS"),
                           C(pg, 26, 25, kPedido2.pontoEmbarque), C(pg, 26, 87, kPedido1.remetente),
                           C(pg, 27, 23, kPedido2.marca), C(pg, 27, 89, "CLIENTE UM LTDA"),
                           C(pg, 28, 32, kPedido2.origem), C(pg, 28, 88, kPedido1.remetente),
                           C(pg, 29, 25, "RODOVIARIO - ABC1D23"), C(pg, 29, 84, kPedido2.destino),
                           C(pg, 30, 32, "17:30:00"), C(pg, 30, 87, "778899"), C(pg, 31, 64, "03"),
                           C(pg, 34, 87, "20", 16), C(pg, 34, 95, "Abril", 16), C(pg, 34, 132, "26", 16)};
    };
    const int col[4] = {7, 75, 95, 120};
    QStringList esperado;
    for (int i = 1; i <= 10; ++i) esperado << Item(1, 11 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
    esperado << Item(1, 22, col, "B 01", 1);
    esperado << rodape(1, "      5.602,750", "    56,00") << C(1, 25, 125, "CONTINUA...");
    esperado << Item(2, 12, col, "B 02", 2) << C(2, 13, 7, "OBS: GERAL MEMO UM MEMO DOIS OBS PEDIDO UM" + QString(88, '*'));
    for (int l = 14; l <= 22; ++l) esperado << C(2, l, 7, QString(130, '*'));
    esperado << rodape(2, "        200,250", "     2,00");
    EXPECT_EQ(Ordenadas(Celulas(p)), Ordenadas(esperado));
    EXPECT_EQ(p.QtePaginas, 2);
}

// The Nordalfe guide in both form models, the observation's parts joined without a
// separator in pieces of 128 at 8, the date of issue, the row's city with a comma
// right-aligned to 24 in font set 16.
// First model: 9 items from line 15 at 8, 70, 90, 110; the footer called at 24 prints its
// totals at 25 (25/57/70/90/110) and leaves the current line at 26 ("CONTINUA..."); the
// parties at 27-31 (32/92, 30/97, 37/95 with the row's shipper, "RODOVIARIO" 30 with the
// header shipper at 55 and the destination at 90, seal 39/92), copies (33, 78), the date
// line 35 (50, 95, 108, 134). Page 1's footer reads A 10 (order 1), page 2's B 02.
// Second model (any iModeloFormulario but 0): 12 items from 16 at 8, 70, 90, 114; the
// footer called at 28: totals at 29 (32/63/70/90/114), "CONTINUA..." at 30, parties on
// every second line 31-39 (27/98, 26/103, 35/102, 28/97, 36/100), copies (41, 75), the
// date line 49 (50, 92, 103, 134), beyond a 44-line page: the page has 66. The 12 rows
// fill page 1, the observation goes to page 2, whose footer shows totals of 0.
TEST_F(PaginasA, NordalfeGuideInBothModels) {
    Prepara(10, 2);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    form->RDprint1->SetTamanhoQteLinhas(66);
    const QString obs = "OBS: GERALMEMO UM MEMO DOISOBS PEDIDO UM" + QString(88, '*');
    const QString cabecalho = kPedido1.remetente;  // header sender and shipper: the first row's
    {
        SCOPED_TRACE("first model");
        form->iModeloFormulario = 0;
        const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_nordalfe");
        const auto rodape = [&](int pg, const DoPedido& r, const QString& peso, const QString& qtde) {
            return QStringList{C(pg, 25, 25, "1001 a 1002"), C(pg, 25, 57, "2"), C(pg, 25, 70, peso), C(pg, 25, 90, qtde),
                               C(pg, 25, 110, "5 GRAUS"),
                               C(pg, 27, 32, r.pontoEmbarque), C(pg, 27, 92, cabecalho),
                               C(pg, 28, 30, r.marca), C(pg, 28, 97, "CLIENTE UM LTDA"),
                               C(pg, 29, 37, r.origem), C(pg, 29, 95, r.remetente),
                               C(pg, 30, 30, "RODOVIARIO"), C(pg, 30, 55, cabecalho), C(pg, 30, 90, r.destino),
                               C(pg, 31, 39, "17:30:00"), C(pg, 31, 92, "778899"), C(pg, 33, 78, "03"),
                               C(pg, 35, 50, AlinhaDireita(r.cidade + ",", 24), 16), C(pg, 35, 95, "20", 16),
                               C(pg, 35, 108, "Abril", 16), C(pg, 35, 134, "26", 16)};
        };
        const int col[4] = {8, 70, 90, 110};
        QStringList esperado;
        for (int i = 1; i <= 9; ++i) esperado << Item(1, 14 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
        esperado << rodape(1, kPedido1, "      4.502,250", "    45,00") << C(1, 26, 125, "CONTINUA...");
        esperado << Item(2, 15, col, "A 10", 10) << Item(2, 16, col, "B 01", 1) << Item(2, 17, col, "B 02", 2)
                 << C(2, 18, 8, obs);
        for (int l = 19; l <= 23; ++l) esperado << C(2, l, 8, QString(128, '*'));
        esperado << rodape(2, kPedido2, "      1.300,750", "    13,00");
        EXPECT_EQ(Ordenadas(Celulas(p)), Ordenadas(esperado));
        EXPECT_EQ(p.QtePaginas, 2);
    }
    {
        SCOPED_TRACE("second model");
        PreparaFormulario();
        form->iModeloFormulario = 7;
        const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_nordalfe");
        const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
            const DoPedido& r = kPedido2;
            return QStringList{C(pg, 29, 32, "1001 a 1002"), C(pg, 29, 63, "2"), C(pg, 29, 70, peso), C(pg, 29, 90, qtde),
                               C(pg, 29, 114, "5 GRAUS"),
                               C(pg, 31, 27, r.pontoEmbarque), C(pg, 31, 98, cabecalho),
                               C(pg, 33, 26, r.marca), C(pg, 33, 103, "CLIENTE UM LTDA"),
                               C(pg, 35, 35, r.origem), C(pg, 35, 102, cabecalho),
                               C(pg, 37, 28, "RODOVIARIO - ABC1D23"), C(pg, 37, 97, r.destino),
                               C(pg, 39, 36, "17:30:00"), C(pg, 39, 100, "778899"), C(pg, 41, 75, "03"),
                               C(pg, 49, 50, AlinhaDireita(r.cidade + ",", 24), 16), C(pg, 49, 92, "20", 16),
                               C(pg, 49, 103, "Abril", 16), C(pg, 49, 134, "26", 16)};
        };
        const int col[4] = {8, 70, 90, 114};
        QStringList esperado;
        for (int i = 1; i <= 10; ++i) esperado << Item(1, 15 + i, col, QStringLiteral("A %1").arg(i, 2, 10, QLatin1Char('0')), i);
        esperado << Item(1, 26, col, "B 01", 1) << Item(1, 27, col, "B 02", 2);
        esperado << rodape(1, "      5.803,000", "    58,00") << C(1, 30, 125, "CONTINUA...");
        esperado << C(2, 16, 8, obs);
        for (int l = 17; l <= 27; ++l) esperado << C(2, l, 8, QString(128, '*'));
        esperado << rodape(2, "          0,000", "     0,00");
        EXPECT_EQ(Ordenadas(Celulas(p)), Ordenadas(esperado));
        EXPECT_EQ(p.QtePaginas, 2);
        EXPECT_EQ(form->dQuantidadeImpressa, 58) << "the last row's page";
    }
    EXPECT_TRUE(errosRelatorio.isEmpty()) << errosRelatorio.join('\n').toStdString();
}

class PaginaAvulsa : public AvulsaTest {
protected:
    // Series, degrees, means of transport, seal time and copies typed unlike their defaults.
    void DadosDoCertificado() {
        avulsa->Edit9->setText("2");
        avulsa->Edit10->setText("4");
        avulsa->Edit3->setText("PLACA: KLM2B34");
        avulsa->Edit5->setText("06:45");
        avulsa->Edit7->setText("02");
    }
    // The guide's as well the degrees unit and a loading point that is not the issuing
    // company's city.
    void DadosDaGuia() {
        DadosDoCertificado();
        avulsa->Edit11->setText("GRAUS C");
        avulsa->Edit12->setText("NEROPOLIS - GO");
    }
    // The guide's footer at fixed lines 27 to 39, in the order of its cells: the page's
    // own totals (weight to 15, volume to 9), today's date in font set 16.
    QStringList RodapeGuia(int pg, const QString& peso, const QString& volume) const {
        return {C(pg, 27, 18, "123"), C(pg, 27, 58, "2"), C(pg, 27, 122, "4 GRAUS C"),
                C(pg, 27, 76, peso.rightJustified(15)), C(pg, 27, 96, volume.rightJustified(9)),
                C(pg, 29, 28, "NEROPOLIS - GO"), C(pg, 29, 84, "FIRMA REMETENTE"),
                C(pg, 31, 28, "CARIMBO OFICIAL"), C(pg, 31, 84, "CONSIGNATARIO X"),
                C(pg, 32, 35, "S.I.F. 4321"), C(pg, 32, 86, "FIRMA EMBARCADORA"),
                C(pg, 34, 33, "PLACA: KLM2B34"), C(pg, 34, 84, "DESTINO X"),
                C(pg, 35, 35, "06:45"), C(pg, 35, 84, "L55 / S.I.F. 4321"), C(pg, 37, 74, "02"),
                C(pg, 39, 72, "ANAPOLIS - GO"), C(pg, 39, 98, dia, 16), C(pg, 39, 110, mes, 16),
                C(pg, 39, 128, ano4, 16)};
    }
    // Item i of the guide (weight 10 * i, volume i, below 1.000): 5, 76, 96 (width 9), 115.
    static QStringList ItemGuia(int pg, int linha, int i) {
        return {C(pg, linha, 5, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'))),
                C(pg, linha, 76, (QString::number(10 * i) + ",000").rightJustified(15)),
                C(pg, linha, 96, (QString::number(i) + ",00").rightJustified(9)), C(pg, linha, 115, "CX")};
    }
    static QString Asteriscos(int pg, int linha) { return C(pg, linha, 5, QString(74, '*'), 16); }
    // The certificate's footer at fixed lines 24 to 34, in the order of its cells.
    QStringList RodapeCertificado(int pg, const QString& peso, const QString& volume) const {
        return {C(pg, 24, 22, "123"), C(pg, 24, 52, "2"), C(pg, 24, 76, peso), C(pg, 24, 97, volume),
                C(pg, 24, 116, "4 GRAUS"), C(pg, 26, 86, "FIRMA REMETENTE"), C(pg, 27, 86, "CONSIGNATARIO X"),
                C(pg, 28, 86, "FIRMA EMBARCADORA"), C(pg, 28, 36, "S.I.F. 4321"), C(pg, 29, 29, "PLACA: KLM2B34"),
                C(pg, 29, 86, "DESTINO X"), C(pg, 30, 30, "06:45"), C(pg, 30, 86, "L55 / S.I.F. 4321"),
                C(pg, 31, 61, "02"), C(pg, 34, 76, dia, 16), C(pg, 34, 86, mes, 16), C(pg, 34, 126, ano2, 16)};
    }
    // Item i of the certificate: 9, 76, 97 (width 10), 110.
    static QStringList ItemCertificado(int pg, int linha, int i) {
        return {C(pg, linha, 9, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'))),
                C(pg, linha, 76, Peso(10 * i)), C(pg, linha, 97, Qtde(i, 10)), C(pg, linha, 110, "CX")};
    }
    static QStringList LinhasX(int pg, int de, int ate) {
        QStringList r;
        for (int l = de; l <= ate; ++l) r << C(pg, l, 5, QString(126, 'X'));
        return r;
    }
};

// The certificate's memo " CARGA LACRADA.\r\nMANTER CONGELADO. " trimmed, its line break
// as two blanks, padded with X to 126.
const QString kObservacaoCertificado = "CARGA LACRADA.  MANTER CONGELADO." + QString(93, 'X');

// A memo of two lines with blanks and a line break around it: trimmed, behind "OBS:", it
// is 134 characters, so two pieces of 126, the line break printed as two blanks and the
// rest padded with X.
const QString kMemoGuia = "  CARGA LACRADA.\r\n" + QString(110, 'A') + " FIM\r\n";
const QString kPedaco1Guia = "OBS:CARGA LACRADA.  " + QString(106, 'A');
const QString kPedaco2Guia = "AAAA FIM" + QString(118, 'X');

// The stand-alone guide on one page: 3 items from line 12, the closing line of 74
// asterisks under them, the observation's two pieces at 16 and 17, lines of 126 X down to
// line 25, the footer with the page's totals.
TEST_F(PaginaAvulsa, GuideOnOnePage) {
    Itens(3);
    DadosDaGuia();
    avulsa->Memo1->SetText(kMemoGuia);
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_avulso_calvessa");
    QStringList esperado = ItemGuia(1, 12, 1) + ItemGuia(1, 13, 2) + ItemGuia(1, 14, 3);
    esperado << Asteriscos(1, 15) << C(1, 16, 5, kPedaco1Guia) << C(1, 17, 5, kPedaco2Guia);
    esperado << LinhasX(1, 18, 25) << RodapeGuia(1, "60,000", "6,00");
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 1);
    EXPECT_EQ(Linha(p, 1, 16), QString(4, ' ') + kPedaco1Guia);
}

// 32 items run over three pages: 15 a page from line 12 to 26, the page's footer and a new
// page with no continuation text, the totals of each page its own. Without a memo the
// closing line still follows the last item, as the page has room, then only X lines.
TEST_F(PaginaAvulsa, GuideOnThreePages) {
    Itens(32);
    DadosDaGuia();
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_avulso_calvessa");
    QStringList esperado;
    for (int i = 1; i <= 15; ++i) esperado << ItemGuia(1, 11 + i, i);
    esperado << RodapeGuia(1, "1.200,000", "120,00");
    for (int i = 16; i <= 30; ++i) esperado << ItemGuia(2, i - 4, i);
    esperado << RodapeGuia(2, "3.450,000", "345,00");
    esperado << ItemGuia(3, 12, 31) << ItemGuia(3, 13, 32) << Asteriscos(3, 14) << LinhasX(3, 15, 25);
    esperado << RodapeGuia(3, "630,000", "63,00");
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 3);
}

// Items that end near the page's foot with a memo. 12 items: the closing line at 24, the
// first piece at 25 fills the observation lines, the second goes to page 2. 13 and 14
// items: the closing line at 25 or 26 leaves no observation line, and the whole
// observation goes to page 2 instead of being dropped. 15 items: the closing line itself
// breaks the page, and page 2 has none. Page 2: the pieces from line 12, X lines to 25,
// its footer with totals of 0.
TEST_F(PaginaAvulsa, GuideObservationCarriedToANewPage) {
    const struct {
        int itens, fechamento;
        bool pedacoNaPrimeira;
        const char *peso, *volume;
    } casos[] = {{12, 24, true, "780,000", "78,00"},
                 {13, 25, false, "910,000", "91,00"},
                 {14, 26, false, "1.050,000", "105,00"},
                 {15, 0, false, "1.200,000", "120,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        ExecSql(host, "delete from korvo_ven.temp_certificado_avulsa_rows");
        ExecSql(host, "delete from korvo_ven.produto where sequencial_produto > 900");
        Itens(c.itens);
        DadosDaGuia();
        avulsa->Memo1->SetText(kMemoGuia);
        const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_avulso_calvessa");
        QStringList esperado;
        for (int i = 1; i <= c.itens; ++i) esperado << ItemGuia(1, 11 + i, i);
        if (c.fechamento) esperado << Asteriscos(1, c.fechamento);
        if (c.pedacoNaPrimeira) {
            esperado << C(1, 25, 5, kPedaco1Guia) << RodapeGuia(1, c.peso, c.volume);
            esperado << C(2, 12, 5, kPedaco2Guia) << LinhasX(2, 13, 25);
        } else {
            esperado << RodapeGuia(1, c.peso, c.volume);
            esperado << C(2, 12, 5, kPedaco1Guia) << C(2, 13, 5, kPedaco2Guia) << LinhasX(2, 14, 25);
        }
        esperado << RodapeGuia(2, "0,000", "0,00");
        EXPECT_EQ(Celulas(p), esperado);
        EXPECT_EQ(p.QtePaginas, 2);
    }
}

// The stand-alone certificate with 13 typed items: 12 a page from line 11 at 9, 76, 97
// (width 10) and 110; the 13th on page 2 after page 1's footer, with no "CONTINUA...";
// the closing line of 73 asterisks (font set 16) under it, the observation padded with X
// to 126, its line break turned to blanks, and lines of 126 X down to line 22; each page
// with the footer at fixed lines and its own totals, today's date.
TEST_F(PaginaAvulsa, CertificateOnTwoPages) {
    Itens(13);
    DadosDoCertificado();
    avulsa->Memo1->SetText(" CARGA LACRADA.\r\nMANTER CONGELADO. ");
    const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_avulso_calvessa");
    QStringList esperado;
    for (int i = 1; i <= 12; ++i) esperado << ItemCertificado(1, 10 + i, i);
    esperado << RodapeCertificado(1, "        780,000", "     78,00");
    esperado << ItemCertificado(2, 11, 13) << C(2, 12, 9, QString(73, '*'), 16) << C(2, 13, 9, kObservacaoCertificado);
    for (int l = 14; l <= 22; ++l) esperado << C(2, l, 9, QString(126, 'X'));
    esperado << RodapeCertificado(2, "        130,000", "     13,00");
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(Linha(p, 2, 13), QString(8, ' ') + kObservacaoCertificado);
}

// The certificate's items ending at the page's foot with a memo. 11 items: the closing
// line takes line 22 and leaves no observation line, so the observation goes to page 2
// instead of being dropped. 12 items: the closing-line step itself breaks the page and
// page 2 has no closing line. Either way page 1 ends with its footer and "CONTINUA..."
// beside the last item line, and page 2 holds the observation from line 11, X lines to
// 22 and a footer with totals of 0.
TEST_F(PaginaAvulsa, CertificateObservationCarriedToANewPage) {
    const struct {
        int itens, fechamento;
        const char *peso, *volume;
    } casos[] = {{11, 22, "        660,000", "     66,00"}, {12, 0, "        780,000", "     78,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        ExecSql(host, "delete from korvo_ven.temp_certificado_avulsa_rows");
        ExecSql(host, "delete from korvo_ven.produto where sequencial_produto > 900");
        Itens(c.itens);
        DadosDoCertificado();
        avulsa->Memo1->SetText(" CARGA LACRADA.\r\nMANTER CONGELADO. ");
        const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_avulso_calvessa");
        QStringList esperado;
        for (int i = 1; i <= c.itens; ++i) esperado << ItemCertificado(1, 10 + i, i);
        if (c.fechamento) esperado << C(1, c.fechamento, 9, QString(73, '*'), 16);
        esperado << RodapeCertificado(1, c.peso, c.volume) << C(1, 10 + c.itens, 124, "CONTINUA...");
        esperado << C(2, 11, 9, kObservacaoCertificado);
        for (int l = 12; l <= 22; ++l) esperado << C(2, l, 9, QString(126, 'X'));
        esperado << RodapeCertificado(2, "          0,000", "      0,00");
        EXPECT_EQ(Celulas(p), esperado);
        EXPECT_EQ(p.QtePaginas, 2);
    }
}

} // namespace
} // namespace korvo::test
