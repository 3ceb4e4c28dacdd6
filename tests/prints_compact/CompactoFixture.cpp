/*
 * Puts the database rows and the form's fields in a known state, runs a print export and turns the
 * cells it recorded into strings that a test can compare in one step. The setups build on each
 * other, with the stand-alone form added on top of the compact one, and the helpers share the
 * server's tables. Rows therefore have to be inserted before Imprime, which rereads them, and
 * cleared before a second case inserts them again.
 */
#include "CompactoFixture.h"

#include "common/Rotinas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/LibraryExports.h"

namespace korvo::test {

void CompactoTest::SetUp() {
    PrintTest::SetUp();
    // The number masks take their separators from these settings, so the expected texts of Peso
    // and Qtde need the Brazilian ones.
    InitFormatSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
    form->RDprint1->SetTamanhoQteLinhas(44);
    form->RDprint1->SetTamanhoQteColunas(136);
    // Read once, so that day, month and years agree even if midnight passes during the setup.
    const TDateTime hoje = Date();
    dia = FormatDateTime(QStringLiteral("DD"), hoje);
    mes = MesExtenso(static_cast<quint8>(DecodificaDataHora(hoje).Mes));
    ano2 = FormatDateTime(QStringLiteral("YY"), hoje);
    ano4 = FormatDateTime(QStringLiteral("YYYY"), hoje);
}

void CompactoTest::TearDown() {
    // The print fixture renames the demo's company 1; tests of other folders that run
    // later on the same server read its demo name.
    ExecSql(host, QStringLiteral("UPDATE korvo_fis.empresa SET razao_social = 'FRIGORÍFICO SERRA AZUL LTDA'"
                                 " WHERE codigo_empresa = 1"));
    PrintTest::TearDown();
}

void CompactoTest::DoisPedidos(int itens1, int itens2) {
    Pedido(1, 501, QString(), Itens(itens1, 1, QStringLiteral("A")), 1);
    Pedido(2, 502, QStringLiteral("OBS PEDIDO DOIS"), Itens(itens2, 1, QStringLiteral("B")), 2, QStringLiteral("ESTAB DOIS"));
}

// Leaves exactly one configuration row, or none when metodo is null; an empty string still inserts
// a row.
void CompactoTest::Metodo(const char* metodo) {
    ExecSql(host, "delete from korvo.config_korvo");
    if (metodo)
        ExecSql(host, QStringLiteral("insert into korvo.config_korvo (calculo_faturamento) values ('%1')").arg(QLatin1String(metodo)));
}

void CompactoTest::LimpaPedidos() {
    // Item rows go before the orders and products they belong to.
    for (const char* tabela : {"korvo_pcp.lote_entrada", "korvo_ven.item_pedido_lote", "korvo_ven.item_saida_produto",
                               "korvo_mat.nota_saida", "korvo_ven.item_pedido", "korvo_ven.pedido", "korvo_ven.produto"})
        ExecSql(host, QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
}

QStringList CompactoTest::Celulas(const TRDprintPaginas& paginas) {
    QStringList r;
    for (const TRDprintCelula& c : paginas.Celulas)
        r << QStringLiteral("%1/%2/%3/%4:%5").arg(c.Pagina).arg(c.Linha).arg(c.Coluna).arg(c.Fonte).arg(c.Texto);
    return r;
}

QStringList CompactoTest::Celulas(const TRDprintPaginas& paginas, int pagina, int de, int ate) {
    QStringList r;
    for (const TRDprintCelula& c : paginas.Celulas)
        if (c.Pagina == pagina && c.Linha >= de && c.Linha <= ate)
            r << QStringLiteral("%1/%2/%3/%4:%5").arg(c.Pagina).arg(c.Linha).arg(c.Coluna).arg(c.Fonte).arg(c.Texto);
    return r;
}

void AvulsaTest::SetUp() {
    CompactoTest::SetUp();
    ExecSql(host, "delete from korvo_ven.temp_certificado_avulsa_rows");
    ExecSql(host, "delete from korvo_ven.composicao_certificado");
    avulsa = std::make_unique<TF_CertificadoInspecaoAvulsa>();
    avulsa->Q_Empresa->SQL().SetLines(
        {"SELECT CIDADE || ' - ' || UF DESCRICAO_CIDADE FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"});
    avulsa->Edit2->setText("CONSIGNATARIO X");
    avulsa->Edit4->setText("DESTINO X");
    avulsa->Edit8->setText("123");
    avulsa->Edit12->setText("ANAPOLIS - GO");
    avulsa->Edit13->setText("FIRMA REMETENTE");
    avulsa->Edit14->setText("S.I.F. 4321");
    avulsa->Edit15->setText("FIRMA EMBARCADORA");
    avulsa->Edit6->setText("L55");
}

// Item 3 becomes product 903, "ITEM 03", weight 30, volume 3. Numbering restarts at 901 on each
// call, so a repeated call needs the earlier rows deleted. Within this class the name hides the
// three-argument Itens.
void AvulsaTest::Itens(int n) {
    for (int i = 1; i <= n; ++i) {
        ExecSql(host, QStringLiteral("insert into korvo_ven.produto (sequencial_produto, descricao, descricao_faturamento)"
                                     " values (%1, 'X', 'ITEM %2')").arg(900 + i).arg(i, 2, 10, QLatin1Char('0')));
        ExecSql(host, QStringLiteral("insert into korvo_ven.temp_certificado_avulsa (sequencial_produto, peso, volume, natureza)"
                                     " values (%1, %2, %3, 'CX')").arg(900 + i).arg(10 * i).arg(i));
    }
}

TRDprintPaginas AvulsaTest::Imprime(const char* exportName) {
    // Closing first makes Open run the statement again and pick up rows inserted since.
    avulsa->Q_Certificado_Avulsa->Close();
    avulsa->Q_Certificado_Avulsa->Open();
    avulsa->Q_Empresa->Close();
    avulsa->Q_Empresa->Open();
    // The cast checks nothing: exportName must name an export with this signature.
    auto print = reinterpret_cast<PrintAvulsaProc>(lib->Symbol(exportName));
    // The export takes the address of a form pointer; a local copy leaves ownership with avulsa.
    TF_CertificadoInspecaoAvulsa* variavel = avulsa.get();
    avulsa->RDprint1->Abrir();
    print(&variavel);
    return avulsa->RDprint1->Fechar();
}

void CompactoTest::Transferencia(bool marcada) {
    form->CheckBox2->setChecked(marcada);
    form->edtPontoEmbarque->setText(QStringLiteral("PONTO DIGITADO"));
    form->edtMarca->setText(QStringLiteral("MARCA DIGITADA"));
    form->edtEstabelecimentoOrigem->setText(QStringLiteral("ORIGEM DIGITADA"));
    form->edtRemetente->setText(QStringLiteral("REMETENTE DIGITADO"));
    form->edtEmbarcador->setText(QStringLiteral("EMBARCADOR DIGITADO"));
}

// 100.25 gives "100,250" behind eight blanks at width 15.
QString Peso(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), v), largura); }
QString Qtde(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v), largura); }

} // namespace korvo::test
