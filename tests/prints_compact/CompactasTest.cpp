// The compact prints with their own footers: the pages written from the layouts' cells,
// the write-back to the form, the stamping and the page geometry of every variant.
#include "CompactoFixture.h"

#include "common/Rotinas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace korvo::test {
namespace {

class Compacta : public CompactoTest {};

// The Pelvora certificate, 11 edible rows of one order: page 1 holds 10 items and its
// footer at line 25 with "CONTINUA..." at (25, 124); page 2 one item, 9 filler lines and
// the footer with that page's totals. Every column is one less than the layout's.
TEST_F(Compacta, PelvoraCertificateOnTwoPages) {
    Pedido(1, 501, QString(), Itens(11), 1);
    form->edVias->SetValue(2);
    form->RororiDateTimeEdit3->SetTime(EncodeTime(17, 30, 0, 0));
    const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_pelvora");

    const auto rodape = [&](int pg, const QString& peso, const QString& qtde) {
        const QString n = QString::number(pg);
        return QStringList{
            n + "/25/22/64:1001", n + "/25/55/64:0", n + "/25/72/64:" + peso, n + "/25/92/64:" + qtde,
            n + "/25/109/64:0 GRAUS",
            n + "/27/33/64:ANAPOLIS - GO", n + "/28/33/64:MARCA TESTE", n + "/29/33/64:MARCA TESTE - S.I.F 1234",
            n + "/30/33/64:RODOVIARIO - ABC1D23", n + "/31/33/64:17:30:00", n + "/31/89/64:778899",
            n + "/27/89/64:FRIGORIFICO TESTE LTDA", n + "/28/89/64:CLIENTE UM LTDA", n + "/29/89/64:FRIGORIFICO TESTE LTDA",
            n + "/30/89/64:BRASILIA - DF", n + "/33/71/64:02",
            n + "/35/62/64:                ANAPOLIS - GO,", n + "/35/94/16:" + dia, n + "/35/107/16:" + mes,
            n + "/35/130/16:" + ano2};
    };
    QStringList esperado;
    for (int i = 1; i <= 10; ++i) {
        const QString l = QString::number(14 + i);
        esperado << "1/" + l + "/4/64:PRODUTO " + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))
                 << "1/" + l + "/72/64:" + Peso(i * 100 + 0.25) << "1/" + l + "/92/64:" + Qtde(i)
                 << "1/" + l + "/109/64:CAIXAS";
    }
    esperado << rodape(1, "      5.502,500", "    55,00") << "1/25/124/64:CONTINUA...";
    esperado << "2/15/4/64:PRODUTO 11" << "2/15/72/64:" + Peso(1100.25) << "2/15/92/64:    11,00" << "2/15/109/64:CAIXAS";
    for (int l = 16; l <= 24; ++l) esperado << "2/" + QString::number(l) + "/4/64:" + QString(132, '*');
    esperado << rodape(2, "      1.100,250", "    11,00");
    EXPECT_EQ(Celulas(p), esperado);
    EXPECT_EQ(p.QtePaginas, 2);
    // Every batch of the orders in the IN-list, once, as a certificate.
    EXPECT_EQ(Carimbos(host).filter(":C:7").size(), 11);
    // The form keeps the last page's totals and the first row's consignee and destination.
    EXPECT_EQ(form->dQuantidadeImpressa, 11);
    EXPECT_DOUBLE_EQ(form->dPesoImpresso, 1100.25);
    EXPECT_EQ(form->sPrimeiroConsignatario, "CLIENTE UM LTDA");
    EXPECT_EQ(form->sPrimeiroDestino, "BRASILIA - DF");
}

// Not-edible rows: 12 items from line 12, the footer one line lower (totals at 25), no
// left column, copies or city; the date at 75, 103 and 121. A COMESTIVEL of 2 is not
// edible either and takes the same page, its footer also at 25 where the form has it.
TEST_F(Compacta, PelvoraCertificateNotEdible) {
    for (const int comestivel : {0, 2}) {
        SCOPED_TRACE(comestivel);
        LimpaPedidos();
        Pedido(1, 501, QString(), Itens(12, comestivel), 1);
        const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_pelvora");
        EXPECT_EQ(p.QtePaginas, 1);
        EXPECT_EQ(Celula(p, 1, 12, 4), "PRODUTO 01");
        EXPECT_EQ(Celula(p, 1, 23, 76), Peso(1200.25));
        EXPECT_EQ(Celula(p, 1, 23, 96), Qtde(12));
        EXPECT_EQ(Celula(p, 1, 23, 113), "CAIXAS");
        const int t = 25;
        EXPECT_EQ(Celulas(p, 1, t, 44),
                  (QStringList{QString("1/%1/22/64:1001").arg(t), QString("1/%1/55/64:0").arg(t),
                               QString("1/%1/76/64:").arg(t) + Peso(7803), QString("1/%1/96/64:").arg(t) + Qtde(78),
                               QString("1/%1/113/64:0 GRAUS").arg(t), QString("1/%1/89/64:778899").arg(t + 6),
                               QString("1/%1/89/64:FRIGORIFICO TESTE LTDA").arg(t + 2),
                               QString("1/%1/89/64:CLIENTE UM LTDA").arg(t + 3),
                               QString("1/%1/89/64:FRIGORIFICO TESTE LTDA").arg(t + 4),
                               QString("1/%1/89/64:BRASILIA - DF").arg(t + 5), QString("1/%1/75/16:").arg(t + 10) + dia,
                               QString("1/%1/103/16:").arg(t + 10) + mes, QString("1/%1/121/16:").arg(t + 10) + ano2}));
    }
}

TEST_F(Compacta, NoProductShowsTheMessageAndStopsBeforeAnyCellOrStamp) {
    form->edVias->SetValue(1);
    // An order without invoice items: the product check finds nothing.
    ExecSql(host, "insert into korvo_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
                  " values (9, 1, 501, 1)");
    for (const char* exportName : {"ex_impressao_certificado_sanitario_pelvora", "ex_ImpressaoGuiaTransitoPelvora",
                                   "ex_impressao_certificado_sanitario_nordalfe",
                                   "ex_impressao_certificado_sanitario_cresvilo_alimentos"}) {
        SCOPED_TRACE(exportName);
        mensagens.clear();
        TRDprintPaginas p;
        try {
            p = Imprime(exportName, {9});
            ADD_FAILURE() << "no abort";
        } catch (const EAbort&) {
        }
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("%1|Não há produtos para imprimir!").arg(int(TMsgDlgType::mtError))});
    }
}

// The observation: the general observation, Memo1 and the order's memo joined, "OBS: "
// before it, in pieces of 132 padded with "*"; 132 characters fill one line, 133 two.
TEST_F(Compacta, PelvoraGuideObservationPieces) {
    Pedido(1, 501, QString(), Itens(1), 1);
    form->edObsGeral->setText("  GERAL ");
    form->Memo1->SetText(" linha 1\r\n  linha 2 ");
    form->RororiRadioGroup1->SetItemIndex(0);
    TRDprintPaginas p = Imprime("ex_ImpressaoGuiaTransitoPelvora");
    // Guide: items from line 15 at columns 5, 77, 97, 114; observation from line 16.
    EXPECT_EQ(Celula(p, 1, 15, 5), "PRODUTO 01");
    EXPECT_EQ(Celula(p, 1, 16, 5), QStringLiteral("OBS: GERALlinha 1 linha 2") + QString(132 - 25, '*'));
    EXPECT_EQ(Celula(p, 1, 17, 5), QString(132, '*'));
    // The footer always one line down: totals at 26, "CONTINUA..." would be at (26, 125),
    // copies always at (34, 70), the date at 36.
    EXPECT_EQ(Celula(p, 1, 26, 20), "1001");
    EXPECT_EQ(Celula(p, 1, 31, 34), "RODOVIARIO - ABC1D23");
    EXPECT_EQ(Celula(p, 1, 34, 70), "00");
    EXPECT_EQ(Celula(p, 1, 36, 131), ano2);
    EXPECT_EQ(Carimbos(host), QStringList{"10011:G:7"}) << "a guide stamps G";

    for (const int n : {132, 133}) {
        SCOPED_TRACE(n);
        form->edObsGeral->clear();
        form->Memo1->SetText(QString(n - 5, 'o'));
        p = Imprime("ex_ImpressaoGuiaTransitoPelvora");
        EXPECT_EQ(Celula(p, 1, 16, 5), "OBS: " + QString(127, 'o'));
        EXPECT_EQ(Celula(p, 1, 17, 5), n == 132 ? QString(132, '*') : "o" + QString(131, '*'));
    }
}

// 10 rows and an observation: the first piece breaks the page; page 2 holds only the
// observation and filler lines, and its footer shows totals of 0.
TEST_F(Compacta, AnObservationAfterAFullPageGoesOnTheNext) {
    Pedido(1, 501, QString(), Itens(10), 1);
    form->Memo1->SetText("NOTA");
    const TRDprintPaginas p = Imprime("ex_ImpressaoGuiaTransitoPelvora");
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(Celula(p, 1, 26, 125), "CONTINUA...");
    EXPECT_EQ(Celula(p, 2, 15, 5), "OBS: NOTA" + QString(123, '*'));
    EXPECT_EQ(Celula(p, 2, 26, 77), Peso(0));
    EXPECT_EQ(Celula(p, 2, 26, 97), Qtde(0));
}

// Header values: the override edits (their trimmed text not empty), the date of issue;
// the footer's consignee follows the untrimmed edit; the Cresvilo certificate cuts the
// consignee to 34 characters, also what it writes back.
TEST_F(Compacta, HeaderValuesOfTheNordalfeAndCresviloCertificates) {
    DoisPedidos(1, 1);
    form->edit_remetente->setText("REMETENTE DIGITADO");
    form->edit_embarcador->setText("   ");
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    form->edVias->SetValue(0);
    TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_nordalfe", {1, 2});
    // Items 14-23, totals at 24, the footer's parts from line 26, the date at 33.
    EXPECT_EQ(Celula(p, 1, 14, 5), "A 01");
    EXPECT_EQ(Celula(p, 1, 15, 5), "B 01");
    EXPECT_EQ(Celula(p, 1, 24, 20), "1001 a 1002");
    EXPECT_EQ(Celula(p, 1, 26, 93), "REMETENTE DIGITADO");
    EXPECT_EQ(Celula(p, 1, 27, 94), "DIVERSOS") << "two customers: the query's consignee";
    EXPECT_EQ(Celula(p, 1, 28, 93), "FRIGORIFICO TESTE LTDA") << "blanks fall back to the first row's shipper";
    // The footer reads the last row: company 2's origin and the second order's destination.
    EXPECT_EQ(Celula(p, 1, 28, 28), "ESTAB DOIS");
    EXPECT_EQ(Celula(p, 1, 31, 61), "<nada>") << "no copies at 0";
    EXPECT_EQ(Celulas(p, 1, 33, 33), (QStringList{"1/33/95/16:20", "1/33/105/16:Abril", "1/33/134/16:26"}));

    form->edit_consignatario->setText(QString(40, 'C'));
    form->edit_data_emissao->Clear();
    p = Imprime("ex_impressao_certificado_sanitario_cresvilo_alimentos", {1, 2});
    // Items 12-22, totals at 24, "CONTINUA..." would be at 25, the date at 34.
    EXPECT_EQ(Celula(p, 1, 12, 7), "A 01");
    EXPECT_EQ(Celula(p, 1, 24, 25), "1001 a 1002");
    EXPECT_EQ(Celula(p, 1, 24, 75), Peso(200.5));
    EXPECT_EQ(Celula(p, 1, 27, 89), QString(34, 'C'));
    EXPECT_EQ(form->sPrimeiroConsignatario, QString(34, 'C'));
    EXPECT_EQ(Celula(p, 1, 34, 87), dia) << "no date in the edit: today";
}

// The geometry of every variant with its own footer at the current line: the first and
// last item lines, the totals line and "CONTINUA..." on a page that overflows.
TEST_F(Compacta, PageGeometryOfTheFooterAtTheCurrentLine) {
    const struct {
        const char* exportName;
        int modelo, linhas, primeira, ultima, colDescricao, linhaNotas, colNotas, linhaContinua, colContinua;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_pelvora", 0, 10, 15, 24, 4, 25, 22, 25, 124},
        {"ex_ImpressaoGuiaTransitoPelvora", 0, 10, 15, 24, 5, 26, 20, 26, 125},
        {"ex_impressao_certificado_sanitario_nordalfe", 0, 10, 14, 23, 5, 24, 20, 25, 125},
        {"ex_impressao_certificado_sanitario_cresvilo_alimentos", 0, 11, 12, 22, 7, 24, 25, 25, 125},
        {"ex_impressao_guia_transito_nordalfe", 0, 9, 15, 23, 8, 25, 25, 26, 125},
        {"ex_impressao_guia_transito_nordalfe", 7, 12, 16, 27, 8, 29, 32, 30, 125},
        {"ex_impressao_guia_transito_cresvilo_alimentos", 0, 12, 12, 23, 13, 24, 33, 24, 125},
        {"ex_impressao_guia_transito_cresvilo_alimentos", 1, 12, 12, 23, 13, 24, 33, 24, 125},
    };
    Pedido(1, 501, QString(), Itens(13), 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.exportName << " model " << c.modelo);
        host::PrepareCertificateForm(*form, {1}, 7);
        form->iModeloFormulario = c.modelo;
        const TRDprintPaginas p = ImprimeSemPreparar(c.exportName);
        EXPECT_EQ(Celula(p, 1, c.primeira, c.colDescricao), "PRODUTO 01");
        EXPECT_EQ(Celula(p, 1, c.ultima, c.colDescricao), QStringLiteral("PRODUTO %1").arg(c.linhas, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(Celula(p, 1, c.ultima + 1, c.colDescricao), "<nada>");
        EXPECT_EQ(Celula(p, 1, c.linhaNotas, c.colNotas), "1001");
        EXPECT_EQ(Celula(p, 1, c.linhaContinua, c.colContinua), "CONTINUA...");
        EXPECT_EQ(Celula(p, 2, c.primeira, c.colDescricao), QStringLiteral("PRODUTO %1").arg(c.linhas + 1, 2, 10, QLatin1Char('0')));
    }
}

// The Nordalfe guide's first model: "RODOVIARIO" without a plate and the header shipper
// beside it; its shipper cell is the row's; the city of the row with a comma.
TEST_F(Compacta, NordalfeGuideFirstModelVehicleLine) {
    Pedido(1, 501, QString(), Itens(1), 1);
    form->edit_embarcador->setText("EMBARCADOR DIGITADO");
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_nordalfe");
    EXPECT_EQ(Celulas(p, 1, 29, 29), (QStringList{"1/29/37/64:MARCA TESTE - S.I.F 1234", "1/29/95/64:FRIGORIFICO TESTE LTDA"}));
    EXPECT_EQ(Celulas(p, 1, 30, 30),
              (QStringList{"1/30/30/64:RODOVIARIO", "1/30/55/64:EMBARCADOR DIGITADO", "1/30/90/64:BRASILIA - DF"}));
    EXPECT_EQ(Celula(p, 1, 35, 50), "               ANAPOLIS,");
}


// The Cresvilo guide's page, both form models (their footers print the same cells):
// 2 items at 12-13, filler lines of 125 "*" at 13 up to line 23, the footer at 24 that
// leaves the current line where it is; the date of issue, the city of the row in font
// set 16. A ticked CheckBox2 takes the transfer edits, and the brand moves to 30.
TEST_F(Compacta, CresviloGuidePageInBothModels) {
    Pedido(1, 501, QString(), Itens(2), 1);
    const struct {
        int modelo;
        bool transferencia;
    } casos[] = {{0, false}, {1, false}, {1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "model " << c.modelo << " transfer " << c.transferencia);
        host::PrepareCertificateForm(*form, {1}, 7);
        form->iModeloFormulario = c.modelo;
        form->edVias->SetValue(2);
        form->RororiDateTimeEdit3->SetTime(EncodeTime(17, 30, 0, 0));
        form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
        Transferencia(c.transferencia);
        const TRDprintPaginas p = ImprimeSemPreparar("ex_impressao_guia_transito_cresvilo_alimentos");
        const bool t = c.transferencia;
        QStringList esperado{"1/12/13/64:PRODUTO 01", "1/12/75/64:" + Peso(100.25), "1/12/95/64:" + Qtde(1),
                             "1/12/119/64:CAIXAS",   "1/13/13/64:PRODUTO 02",      "1/13/75/64:" + Peso(200.25),
                             "1/13/95/64:" + Qtde(2), "1/13/119/64:CAIXAS"};
        for (int l = 14; l <= 23; ++l) esperado << "1/" + QString::number(l) + "/13/64:" + QString(125, '*');
        esperado << "1/24/33/64:1001" << "1/24/64/64:0" << "1/24/75/64:" + Peso(300.5) << "1/24/95/64:" + Qtde(3)
                 << "1/24/119/64:0 GRAUS"
                 << (t ? "1/25/36/64:PONTO DIGITADO" : "1/25/36/64:ANAPOLIS - GO")
                 << (t ? "1/25/100/64:REMETENTE DIGITADO" : "1/25/100/64:FRIGORIFICO TESTE LTDA")
                 << (t ? "1/26/30/64:MARCA DIGITADA" : "1/26/34/64:MARCA TESTE") << "1/26/104/64:CLIENTE UM LTDA"
                 << (t ? "1/27/44/64:ORIGEM DIGITADA" : "1/27/44/64:MARCA TESTE - S.I.F 1234")
                 << (t ? "1/27/102/64:EMBARCADOR DIGITADO" : "1/27/102/64:FRIGORIFICO TESTE LTDA")
                 << "1/28/36/64:RODOVIARIO - ABC1D23" << "1/28/97/64:BRASILIA - DF" << "1/29/45/64:17:30:00"
                 << "1/29/101/64:778899" << "1/30/87/64:02" << "1/33/38/16:" + AlinhaDireita("ANAPOLIS,", 24)
                 << "1/33/84/16:20" << "1/33/95/16:Abril" << "1/33/132/16:26";
        QStringList celulas = Celulas(p);
        celulas.sort();
        esperado.sort();
        EXPECT_EQ(celulas, esperado);
        EXPECT_EQ(p.QtePaginas, 1);
    }
}

} // namespace
} // namespace korvo::test
