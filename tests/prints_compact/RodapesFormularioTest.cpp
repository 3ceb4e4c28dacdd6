// The footer operations of the certificate form and the compact prints that use them
// (Falquete certificate, Gelvano, Falquete and Tarvena guides), and the prints with a
// footer at fixed lines (Orlanta, Gelvano Trebisco).
#include "CompactoFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace korvo::test {
namespace {

class RodapeFormulario : public CompactoTest {
protected:
    // One order whose item has batches of three SIFs; the form prepared as for a print.
    void Prepara(const char* metodo) {
        Metodo(metodo);
        ItemFixture item;
        item.descricao = "PRODUTO 01";
        item.quantidade = 1;
        item.peso = 100.25;
        item.sifs = {"1234", "555", "777"};
        Pedido(1, 501, Texto(150) + "\r\n" + Texto(48, 'p'), {item}, 1);
        host::PrepareCertificateForm(*form, {1}, 7);
        form->iDeslocamentoColuna = 2;
    }
    QStringList Rodape(void (TF_CertificadoInspecao::*operacao)()) {
        form->RDprint1->Abrir();
        try {
            (form.get()->*operacao)();
        } catch (...) {
            form->RDprint1->Fechar();
            throw;
        }
        return Celulas(form->RDprint1->Fechar());
    }
    // A cell of page 1 at the base column plus the offset 2.
    static QString C(int linha, int coluna, const QString& texto, int fonte = 64) {
        return QStringLiteral("1/%1/%2/%3:%4").arg(linha).arg(coluna + 2).arg(fonte).arg(texto);
    }
};

// Three inspection numbers behind commas at 52, 57 and 62 plus the offset; the cells
// after the list at the offset the footer found.
TEST_F(RodapeFormulario, GelvanoGuideFooterOutsideMetodoC) {
    Prepara("METODO_A");
    const auto c = [](int l, int col, const QString& t, int f = 64) { return C(l, col, t, f); };
    EXPECT_EQ(Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaGelvano),
              (QStringList{c(23, 25, "1001"), c(23, 55, "0"), c(23, 71, Peso(100.25)), c(23, 92, Qtde(1)),
                           c(23, 107, "0 GRAUS"), c(24, 31, "ANAPOLIS - GO"), c(24, 95, "FRIGORIFICO TESTE LTDA"),
                           c(25, 28, "MARCA TESTE"), c(25, 98, "CLIENTE UM LTDA"), c(26, 39, "MARCA TESTE - S.I.F 1234"),
                           c(26, 52, ",1234"), c(26, 57, ",555"), c(26, 62, ",777"), c(26, 97, "FRIGORIFICO TESTE LTDA"),
                           c(27, 30, "Rodoviario - ABC1D23"), c(27, 92, "BRASILIA - DF"), c(28, 96, "778899"),
                           c(29, 75, "00"), c(33, 45, QString(16, ' ') + "ANAPOLIS", 16), c(33, 86, dia, 16),
                           c(33, 96, mes, 16), c(34, 125, ano4, 16)}));
    EXPECT_EQ(form->iDeslocamentoColuna, 2);
    EXPECT_EQ(form->dTotalPeso, 100.25) << "outside METODO_C the host's totals stay";
}

// Under METODO_C: the page totals copied into the form's totals, the label "S.I.F." and
// the numbers behind a blank, no origin, the order observation in two lines of 82 with
// its line break as a blank, the date line 32.
TEST_F(RodapeFormulario, FalqueteGuideFooterUnderMetodoC) {
    Prepara("METODO_C");
    form->dQuantidadeImpressa = 3;
    form->dPesoImpresso = 300;
    form->RororiDateTimeEdit3->SetTime(EncodeTime(6, 45, 0, 0));
    // Under METODO_C the host sets no reference consignee: the cell stays empty.
    const QStringList cells = Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaFalquete);
    const auto c = [](int l, int col, const QString& t, int f = 64) { return C(l, col, t, f); };
    EXPECT_EQ(cells, (QStringList{c(23, 25, "1001"), c(23, 49, "0"), c(23, 71, Peso(300)), c(23, 92, Qtde(3)),
                                  c(23, 107, "0 GRAUS"), c(26, 31, "ANAPOLIS - GO"), c(26, 95, "FRIGORIFICO TESTE LTDA"),
                                  c(27, 28, "MARCA TESTE"), c(28, 52, "S.I.F."),
                                  c(28, 58, " 1234"), c(28, 63, " 555"), c(28, 68, " 777"),
                                  c(28, 97, "FRIGORIFICO TESTE LTDA"), c(29, 30, "Rodoviario - ABC1D23"),
                                  c(29, 92, "BRASILIA - DF"), c(30, 96, "778899"), c(31, 40, "06:45:00"), c(31, 80, "00"),
                                  c(32, 15, Texto(82)), c(33, 15, Texto(68) + "  " + Texto(12, 'p')),
                                  c(34, 45, QString(16, ' ') + "ANAPOLIS", 16), c(34, 90, dia, 16), c(34, 100, mes, 16),
                                  c(34, 130, ano4, 16)}));
    EXPECT_EQ(form->dTotalQuantidade, 3);
    EXPECT_EQ(form->dTotalPeso, 300);
}

// No SIF rows: no numbers, the offset unchanged; under METODO_C the label stays.
TEST_F(RodapeFormulario, AnEmptySifListPrintsOnlyTheLabel) {
    Prepara("METODO_C");
    form->Q_SIF->Close();
    form->Q_SIF->SQL().SetLines({"SELECT '1' SIF FROM DUAL WHERE 1 = 0"});
    const QStringList cells = Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaGelvano);
    EXPECT_EQ(cells.filter(QRegularExpression("^1/26/")),
              (QStringList{"1/26/47/64:S.I.F.", "1/26/99/64:FRIGORIFICO TESTE LTDA"}));
    EXPECT_EQ(form->iDeslocamentoColuna, 2);
}

// The unit and Tarvena footers: no switch, no overrides of the loading point, sender
// and shipper, the seal times of the row and of the form, the seal number with the SIF,
// copies also at 0, and the year's last two digits.
TEST_F(RodapeFormulario, UnitAndTarvenaFooters) {
    Prepara("METODO_A");
    form->RDprint1->SetTamanhoQteColunas(160);
    form->CheckBox2->setChecked(true);
    form->edtPontoEmbarque->setText("PE TRANSF");
    form->edtMarca->setText("MARCA TRANSF");
    form->RororiDateTimeEdit3->SetTime(EncodeTime(6, 45, 0, 0));
    const auto c = [](int l, int col, const QString& t, int f = 64) { return C(l, col, t, f); };
    EXPECT_EQ(Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaTarvena),
              (QStringList{c(27, 26, "1001"), c(27, 53, "0"), c(27, 80, Peso(100.25)), c(27, 101, Qtde(1)),
                           c(27, 116, "0 GRAUS"), c(29, 40, "ANAPOLIS - GO"), c(29, 104, "FRIGORIFICO TESTE LTDA"),
                           c(30, 40, "MARCA TRANSF"), c(30, 104, "CLIENTE UM LTDA"), c(31, 40, " - S.I.F 1234"),
                           c(31, 104, "FRIGORIFICO TESTE LTDA"), c(32, 39, "Rodoviario - ABC1D23"),
                           c(32, 104, "BRASILIA - DF"), c(33, 49, "08:15"), c(33, 49, "06:45:00"),
                           c(33, 105, "778899 / S.I.F 1234"), c(34, 89, "00"),
                           c(40, 49, QString(16, ' ') + "ANAPOLIS", 16), c(40, 99, dia, 16), c(40, 113, mes, 16),
                           c(40, 143, ano2, 16)}));
    const QStringList unidade = Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaUnidadeFalquete);
    EXPECT_TRUE(unidade.contains(c(26, 31, "FALQUETE")));
    EXPECT_TRUE(unidade.contains(c(28, 31, "FALQUETE - S.I.F 1234")));
    EXPECT_TRUE(unidade.contains(c(25, 31, "ANAPOLIS - GO"))) << "no transfer override";
    EXPECT_TRUE(unidade.contains(c(30, 40, "08:15")));
    EXPECT_TRUE(unidade.contains(c(36, 134, ano2, 16)));
    EXPECT_EQ(ano2.size(), 2);
    EXPECT_EQ(ano2, ano4.right(2));
}

// The certificate footer: the two methods with and without company data; the date of
// issue from the edit or the row; copies only above 0.
TEST_F(RodapeFormulario, FalqueteCertificateFooter) {
    Prepara("METODO_C");
    form->edObsGeral->setText("GERAL");
    QStringList cells = Rodape(&TF_CertificadoInspecao::ImprimeRodapeCertificadoFalquete);
    const auto tem = [&](int l, int col, const QString& t, int f = 64) {
        return cells.contains(QStringLiteral("1/%1/%2/%3:%4").arg(l).arg(col + 2).arg(f).arg(t));
    };
    EXPECT_TRUE(tem(22, 80, "Totais"));
    EXPECT_TRUE(tem(24, 5, "GERAL", 8 | 64));
    EXPECT_TRUE(tem(26, 27, "FALQUETE"));
    EXPECT_TRUE(tem(26, 37, "ANAPOLIS - GO")) << "company data: the company's city";
    EXPECT_TRUE(tem(28, 47, "S.I.F. 1234"));
    EXPECT_TRUE(tem(27, 52, "S.I.F."));
    EXPECT_TRUE(tem(27, 58, " 1234"));
    EXPECT_TRUE(tem(34, 84, "05", 16)) << "the emission date of the row";
    EXPECT_TRUE(tem(34, 96, "Março", 16));
    EXPECT_TRUE(tem(34, 125, "2026", 16));
    EXPECT_FALSE(cells.join("|").contains("/31/")) << "no copies at 0";

    Metodo("METODO_A");
    ExecSql(host, "update korvo_ven.parametros set imprime_dados_certificado = 0");
    host::PrepareCertificateForm(*form, {1}, 7);
    form->iDeslocamentoColuna = 2;
    form->edVias->SetValue(3);
    form->edit_data_emissao->SetDate(EncodeDate(2026, 4, 20));
    cells = Rodape(&TF_CertificadoInspecao::ImprimeRodapeCertificadoFalquete);
    EXPECT_TRUE(tem(23, 30, "1001"));
    EXPECT_TRUE(tem(23, 97, Qtde(1, 10)));
    EXPECT_TRUE(tem(25, 15, "GERAL", 8 | 64));
    EXPECT_TRUE(tem(27, 33, "MARCA TESTE"));
    EXPECT_TRUE(tem(28, 52, " 1234"));
    EXPECT_TRUE(tem(29, 35, "Rodoviario - ABC1D23"));
    EXPECT_TRUE(tem(31, 87, "03"));
    EXPECT_TRUE(tem(34, 55, "ANAPOLIS - GO", 16));
    EXPECT_TRUE(tem(34, 94, "20", 16));
    EXPECT_TRUE(tem(34, 106, "Abril", 16));
    EXPECT_FALSE(tem(26, 103, "FRIGORIFICO TESTE LTDA")) << "no company data: no company name";
    EXPECT_FALSE(tem(28, 47, "S.I.F. 1234"));
}

// An error that interrupts the SIF list (the report's error event raising on a cell
// beyond the page) leaves the form's offset as it was.
TEST_F(RodapeFormulario, TheOffsetComesBackWhenTheSifListFails) {
    ItemFixture item;
    item.descricao = "PRODUTO 01";
    for (int i = 1; i <= 18; ++i) item.sifs << QString::number(1000 + i);
    Pedido(1, 501, QString(), {item}, 1);
    host::PrepareCertificateForm(*form, {1}, 7);
    // The 18th number stands at 52 + 2 + 85 = 139, beyond the 136 columns.
    form->iDeslocamentoColuna = 2;
    form->RDprint1->SetOnError([](TRDprint&, const QString& m) { throw Exception(m); });
    EXPECT_THROW(Rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaGelvano), Exception);
    EXPECT_EQ(form->iDeslocamentoColuna, 2);
}

class ComRodapeDoFormulario : public CompactoTest {};

// The Falquete certificate, 10 rows: "FINALIZADO   " beside line 21; with a memo the
// closing step breaks the page ("CONTINUA..." beside line 21) and page 2 holds the
// observation from line 12 and a footer whose totals are 0, under METODO_C too.
TEST_F(ComRodapeDoFormulario, FalqueteCertificateTenRows) {
    Metodo("METODO_C");
    Pedido(1, 501, QString(), Itens(10), 1);
    TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_falquete");
    EXPECT_EQ(p.QtePaginas, 1);
    EXPECT_EQ(Celula(p, 1, 12, 10), "PRODUTO 01") << "METODO_C: 10 columns to the left";
    EXPECT_EQ(Celula(p, 1, 21, 88), Peso(1000.25));
    EXPECT_EQ(Celula(p, 1, 21, 107), Qtde(10, 12));
    EXPECT_EQ(Celula(p, 1, 21, 127), "CAIXAS");
    EXPECT_EQ(Celula(p, 1, 21, 130), "FINALIZADO   ");
    EXPECT_EQ(Celula(p, 1, 22, 88), Peso(5502.5)) << "the footer's weight total";

    form->Memo1->SetText("OBSERVACAO");
    p = Imprime("ex_impressao_certificado_sanitario_falquete");
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(Celula(p, 1, 21, 130), "CONTINUA...");
    EXPECT_EQ(Celula(p, 2, 12, 5), "OBSERVACAO");
    EXPECT_EQ(Celula(p, 2, 22, 88), Peso(0)) << "a page without rows shows 0";
    EXPECT_EQ(Celula(p, 2, 22, 107), Qtde(0, 12));
}

// The certificate's observation: every character within three lines of 126.
TEST_F(ComRodapeDoFormulario, FalqueteCertificateObservationKeepsEveryCharacter) {
    Pedido(1, 501, QString(), Itens(1), 1);
    const QString t253 = Texto(126, 'a') + Texto(126, 'b') + "c";
    const struct {
        QString memo;
        QStringList linhas;
    } casos[] = {
        {"X", {"X"}},
        {t253, {Texto(126, 'a'), Texto(126, 'b'), "c"}},
        {Texto(400, 'd'), {Texto(126, 'd'), Texto(126, 'd'), Texto(126, 'd')}},
        {"A\r\nB", {"A  B"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.memo.left(20).toStdString());
        form->Memo1->SetText(c.memo);
        const TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_falquete");
        // Item at 12, closing line of 89 asterisks at 13 (font 16), observation from 14.
        EXPECT_EQ(Celula(p, 1, 13, 15), QString(89, '*'));
        QStringList linhas;
        for (int l = 14; l <= 21; ++l)
            if (const QString t = Celula(p, 1, l, 15); t != "<nada>") linhas << t;
        EXPECT_EQ(linhas, c.linhas);
    }
}

// The Gelvano guide: 12 rows and a two-line memo break the page first; page 2 begins
// with "OBS : " and the first memo line at line 11. The form's unit footer when the
// company prints its data and adds no freight, the guide's own footer otherwise.
TEST_F(ComRodapeDoFormulario, GelvanoGuideMemoAndFooterChoice) {
    Pedido(1, 501, QString(), Itens(12), 1);
    form->Memo1->SetText("PRIMEIRA\r\nSEGUNDA");
    TRDprintPaginas p = Imprime("ex_ImpressaoGuiaTransitoGelvano");
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(Celula(p, 1, 22, 10), "PRODUTO 12");
    EXPECT_EQ(Celula(p, 1, 22, 25), "1001") << "unit footer (data 1, freight 0) at line 22";
    EXPECT_EQ(Celulas(p, 2, 11, 12), (QStringList{"2/11/6/16:OBS : ", "2/11/6/16:      PRIMEIRA", "2/12/6/16:      SEGUNDA"}));

    ExecSql(host, "update korvo_ven.parametros set soma_frete_nota = 1");
    p = Imprime("ex_ImpressaoGuiaTransitoGelvano");
    EXPECT_EQ(Celula(p, 1, 23, 25), "1001") << "the guide's own footer at line 23";
    EXPECT_EQ(Celula(p, 1, 22, 25), "<nada>");
}

// The Tarvena guide breaks the page after line 26 with its footer: a 13th row goes to
// the next page, not onto the footer. The memo lines A and B with the order observation
// C print as A and "B C"; afterwards the memo holds "A B".
TEST_F(ComRodapeDoFormulario, TarvenaGuidePageLimitAndMemo) {
    Pedido(1, 501, "C", Itens(13), 1);
    form->Memo1->SetText("A\r\nB");
    const TRDprintPaginas p = Imprime("ex_impressao_guia_transito_tarvena");
    EXPECT_EQ(p.QtePaginas, 2);
    EXPECT_EQ(Celula(p, 1, 26, 7), "PRODUTO 12");
    EXPECT_EQ(Celula(p, 1, 27, 7), "<nada>");
    EXPECT_EQ(Celula(p, 1, 27, 26), "1001") << "the Tarvena footer on page 1";
    EXPECT_EQ(Celula(p, 2, 15, 7), "PRODUTO 13");
    EXPECT_EQ(Celula(p, 2, 16, 6), QString(73, '*'));
    EXPECT_EQ(Celulas(p, 2, 17, 18), (QStringList{"2/17/6/16:OBS : ", "2/17/6/16:      A", "2/18/6/16:      B C"}));
    EXPECT_EQ(Celula(p, 2, 27, 80), Peso(9103.25)) << "the host's totals";
    EXPECT_EQ(form->Memo1->Text(), "A B");
}

// A print that fails part-way gives the memo back all the same.
TEST_F(ComRodapeDoFormulario, TarvenaGuideGivesTheMemoBackWhenItFails) {
    Pedido(1, 501, "C", Itens(2), 1);
    form->Memo1->SetText("A\r\nB");
    form->RDprint1->SetOnError([](TRDprint&, const QString& m) { throw Exception(m); });
    form->RDprint1->SetTamanhoQteColunas(100);   // the item's packing cell at 117 is refused
    EXPECT_THROW(Imprime("ex_impressao_guia_transito_tarvena"), Exception);
    EXPECT_EQ(form->Memo1->Text(), "A B");
    form->RDprint1->SetOnError({});
    form->RDprint1->SetTamanhoQteColunas(136);
    Imprime("ex_impressao_guia_transito_tarvena");
    EXPECT_EQ(form->Memo1->Text(), "A B") << "no second order observation";
}

// The Falquete guide takes the consignee edit as typed (blanks kept) when its trim is not
// empty; blanks only leave the query's consignee.
TEST_F(ComRodapeDoFormulario, FalqueteGuideFirstConsignee) {
    Pedido(1, 501, QString(), Itens(1), 1);
    form->edit_consignatario->setText("   ");
    Imprime("ex_impressao_guia_transito_falquete");
    EXPECT_EQ(form->sPrimeiroConsignatario, "CLIENTE UM LTDA");
    form->edit_consignatario->setText(" NOVO ");
    Imprime("ex_impressao_guia_transito_falquete");
    EXPECT_EQ(form->sPrimeiroConsignatario, " NOVO ");
    Imprime("ex_impressao_guia_transito_tarvena");
    EXPECT_EQ(form->sPrimeiroConsignatario, "NOVO");
}

class LinhasFixas : public CompactoTest {};

// Orlanta: 23 plain rows put "CONTINUA..." beside the 22nd item on line 36 in the
// certificate; the guide breaks after 21 rows with the mark on line 36 below the 21st.
// With validity lines a page holds 11 rows.
TEST_F(LinhasFixas, OrlantaPageBreaks) {
    Pedido(1, 501, QString(), Itens(23), 1);
    TRDprintPaginas p = Imprime("ex_impressao_certificado_sanitario_orlanta");
    EXPECT_EQ(Celula(p, 1, 36, 7), "PRODUTO 22");
    EXPECT_EQ(Celula(p, 1, 36, 135), "CONTINUA...");
    EXPECT_EQ(Celula(p, 1, 38, 20), "1001") << "footer at 38, columns less 5";
    EXPECT_EQ(Celula(p, 2, 15, 7), "PRODUTO 23");
    p = Imprime("ex_impressao_guia_transito_orlanta");
    EXPECT_EQ(Celula(p, 1, 35, 7), "PRODUTO 21");
    EXPECT_EQ(Celula(p, 1, 36, 7), "<nada>");
    EXPECT_EQ(Celula(p, 1, 36, 135), "CONTINUA...");
    EXPECT_EQ(Celula(p, 2, 15, 7), "PRODUTO 22");

    ExecSql(host, "update korvo_pcp.lote_entrada set data_producao = DATE '2026-03-01', data_validade = DATE '2026-06-01'");
    p = Imprime("ex_impressao_certificado_sanitario_orlanta");
    EXPECT_EQ(Celula(p, 1, 35, 7), "PRODUTO 11");
    EXPECT_EQ(Celula(p, 1, 36, 7), "PROD: 01/03/2026 VAL: 01/06/2026" + QString(150 - 32, '*'));
    EXPECT_EQ(Celula(p, 2, 15, 7), "PRODUTO 12");
}

// Gelvano Trebisco: the SIF list in both methods, the order observation in two lines
// under METODO_C, and the memo after an exactly full page.
TEST_F(LinhasFixas, GelvanoTrebiscoFooter) {
    Metodo("METODO_C");
    Pedido(1, 501, Texto(100), Itens(1), 1);
    TRDprintPaginas p = Imprime("ex_impressao_guia_transito_gelvano_trebisco");
    EXPECT_EQ(Celula(p, 1, 11, 2), "PRODUTO 01");
    EXPECT_EQ(Celula(p, 1, 28, 28), "S.I.F.");
    EXPECT_EQ(Celula(p, 1, 28, 33), " 1234");
    EXPECT_EQ(Celula(p, 1, 28, 22), "<nada>") << "no origin under METODO_C";
    EXPECT_EQ(Celula(p, 1, 32, 10), Texto(82));
    EXPECT_EQ(Celula(p, 1, 33, 10), Texto(18));
    EXPECT_EQ(Celula(p, 1, 34, 115), ano2);

    Metodo(nullptr);
    p = Imprime("ex_impressao_guia_transito_gelvano_trebisco");
    EXPECT_EQ(Celula(p, 1, 28, 47), ",1234");
    EXPECT_EQ(Celula(p, 1, 28, 22), "MARCA TESTE - S.I.F 1234");
    EXPECT_EQ(Celula(p, 1, 36, 120), ano4);
}

} // namespace
} // namespace korvo::test
