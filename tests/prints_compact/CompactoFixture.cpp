#include "CompactoFixture.h"

#include "common/Rotinas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace korvo::test {

void CompactoTest::SetUp() {
    PrintTest::SetUp();
    InitFormatSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
    form->RDprint1->SetTamanhoQteLinhas(44);
    form->RDprint1->SetTamanhoQteColunas(136);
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

void CompactoTest::Metodo(const char* metodo) {
    ExecSql(host, "delete from korvo.config_korvo");
    if (metodo)
        ExecSql(host, QStringLiteral("insert into korvo.config_korvo (calculo_faturamento) values ('%1')").arg(QLatin1String(metodo)));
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

void CompactoTest::SemPedidos() {
    for (const char* tabela : {"korvo_pcp.lote_entrada", "korvo_ven.item_pedido_lote", "korvo_ven.item_saida_produto",
                               "korvo_mat.nota_saida", "korvo_ven.item_pedido", "korvo_ven.pedido", "korvo_ven.produto"})
        ExecSql(host, QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
}

void CompactoTest::Transferencia(bool marcada) {
    form->CheckBox2->setChecked(marcada);
    form->edtPontoEmbarque->setText(QStringLiteral("PONTO DIGITADO"));
    form->edtMarca->setText(QStringLiteral("MARCA DIGITADA"));
    form->edtEstabelecimentoOrigem->setText(QStringLiteral("ORIGEM DIGITADA"));
    form->edtRemetente->setText(QStringLiteral("REMETENTE DIGITADO"));
    form->edtEmbarcador->setText(QStringLiteral("EMBARCADOR DIGITADO"));
}

QString Peso(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), v), largura); }
QString Qtde(double v, int largura) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), v), largura); }

} // namespace korvo::test
