#include "boleto/Boleto5SemRegistro.h"

#include "boleto/BoletoDesenhoComum.h"

namespace korvo {

using namespace desenho;

// Places the design leaves to us: the beneficiary's caption and name keep the tops of a
// standard slip without a beneficiary address; the instalment caption and box take the
// due date's tops, with a rule at x 605 between them; a rule at y 83 closes the
// beneficiary code box above "Para Uso do Banco"; the two head captions are 19 high at
// top 14, "CNR - COBRANÇA NÃO REGISTRADA" at 11 points, the size at which it fits its
// 285 pixels.
TDesenhoBoleto DesenhoBoletoSemRegistro() {
    static const TDesenhoBoleto desenho = [] {
        TDesenhoBoleto d = DesenhoBoletoPadrao();
        d.Secao(TSecaoBoleto::Recibo).Altura = 388;

        // Logos: the bank-name label at the left edge, the Real picture under it and the
        // HSBC logo over its middle.
        const struct {
            TSecaoBoleto secao;
            const char16_t *rotulo, *hsbc, *real;
        } logos[4] = {{TSecaoBoleto::Entrega, u"txtNomeBancoEntrega", u"imgNomeBancoEntrega", u"imgNomeBancoEntregaReal"},
                      {TSecaoBoleto::Recibo, u"txtNomeBanco", u"imgNomeBanco", u"imgNomeBancoReal"},
                      {TSecaoBoleto::Registro, u"txtNomeBanco2", u"imgNomeBanco2", u"imgNomeBancoReal2"},
                      {TSecaoBoleto::Compensacao, u"txtNomeBanco3", u"imgNomeBanco03", u"imgNomeBancoReal3"}};
        for (const auto& l : logos) {
            TDesenhoSecao& s = d.Secao(l.secao);
            const TItemBoleto hsbc = s.Item(QString::fromUtf16(l.hsbc));
            const TItemBoleto real = s.Item(QString::fromUtf16(l.real));
            RemoverLogos(s);
            const QString rotulo = QString::fromUtf16(l.rotulo);
            TItemBoleto& r = s.Item(rotulo);
            r.Left = 0;
            r.Width = 136;
            r.Negrito = true;
            r.Alinhamento = 'C';
            s.Itens.insert(s.Itens.begin(), LogoNovo(real.Nome, QStringLiteral("356"), 0, real.Top, 132, 32));
            s.Inserir(LogoNovo(hsbc.Nome, QStringLiteral("399"), 17, hsbc.Top, 108, 27), rotulo);
        }

        RemoverCIP(d);
        TrocarLegenda(d, u"Beneficiário", QStringLiteral("Cedente"), true);
        TrocarLegenda(d, u"Pagador", QStringLiteral("Sacado"), true);
        TrocarLegenda(d, u"Agência/Código Beneficiário", QStringLiteral("Agência/Código Cedente"), true);
        TrocarLegenda(d, u"Agência/Código Beneficiario", QStringLiteral("Agência/Código Cedente"), true);
        TrocarLegenda(d, u"CPF/CNPJ do Pagador", QStringLiteral("CPF/CNPJ do Sacado"));
        TrocarLegenda(d, u"Data do Documento", QStringLiteral("Data de Emissão"));
        TrocarLegenda(d, u"banco pagador.", QStringLiteral("banco sacado."));

        // Payer's receipt: the head, then everything from the document row down 30
        // lower, the beneficiary's address lines and "Para Uso do Banco" in the room.
        TDesenhoSecao& recibo = d.Secao(TSecaoBoleto::Recibo);
        recibo.Remover(QStringLiteral("txtLinhaDigitavel"));
        recibo.Remover(QStringLiteral("lblReciboPagador"));
        TItemBoleto& cabecalho = recibo.Item(QStringLiteral("lblReciboSacado"));
        cabecalho.Desenho = QStringLiteral("Recibo do Sacado");
        cabecalho.Left = 406;
        cabecalho.Top = 14;
        cabecalho.Width = 296;
        cabecalho.Pontos = 12;
        recibo.Inserir(TextoNovo(QStringLiteral("lblCobrancaNaoRegistrada"), 225, 14, 285, 19, 11, false, 'R',
                                 QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA")),
                       QStringLiteral("lblReciboSacado"));
        recibo.Deslocar(80, 30);
        recibo.Inserir(TextoNovo(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 8, 86, 475, 14, 8, false, 'L',
                                 QStringLiteral("RUA / NÚMERO / COMPLEMENTO / BAIRRO")));
        recibo.Inserir(TextoNovo(QStringLiteral("txtCedenteCEPEstado"), 8, 100, 475, 14, 8, false, 'L',
                                 QStringLiteral("CEP    CIDADE    ESTADO")));
        recibo.Inserir(TextoNovo(QStringLiteral("lblParaUsoBanco"), 516, 86, 190, 11, 6, false, 'L',
                                 QStringLiteral("Para Uso do Banco")));
        recibo.Inserir(TItemBoleto{TItemBoleto::Horizontal, {}, 513, 83, 204, 0});

        const int topoRegra[3] = {36, 31, 37}, baseRegra[3] = {58, 55, 59};
        const int topoLegenda[3] = {61, 59, 61}, topoNome[3] = {71, 68, 72};
        for (int k = 0; k < 3; ++k) {
            const TSecaoCompleta& c = SecoesCompletas[k];
            TDesenhoSecao& s = d.Secao(c.Secao);
            s.Remover(Nome(u"txtEnderecoCedente", c.Sufixo));
            TItemBoleto& legenda = s.Item(Nome(u"lblNomeCedente", c.Sufixo));
            legenda.Top = topoLegenda[k];
            legenda.Width = 510;
            TItemBoleto& nome = s.Item(Nome(u"txtNomeCedente", c.Sufixo));
            nome.Left = c.Secao == TSecaoBoleto::Compensacao ? 6 : 8;
            nome.Top = topoNome[k];
            nome.Width = 502;
            TItemBoleto& uso = s.Item(Nome(u"txtUsoBanco", c.Sufixo));
            uso.Left = 8;
            uso.Width = 117;

            // Instalment beside the due date.
            TItemBoleto& legendaVenc = s.Item(Nome(u"lblDataVencimento", c.Sufixo));
            TItemBoleto& venc = s.Item(Nome(u"txtDataVencimento", c.Sufixo));
            const TItemBoleto parcela =
                TextoNovo(Nome(u"txtParcela", c.Sufixo), 519, venc.Top, 78, venc.Height, 9, true, 'C');
            const TItemBoleto legendaParcela =
                TextoNovo(Nome(u"lblParcela", c.Sufixo), 516, legendaVenc.Top, 85, 11, 6, false, 'L', QStringLiteral("Parcela"));
            legendaVenc.Left = 608;
            legendaVenc.Width = 98;
            venc.Left = 615;
            venc.Width = 98;
            venc.Alinhamento = 'C';
            s.Inserir(legendaParcela, legendaVenc.Nome);
            s.Inserir(parcela, legendaParcela.Nome);
            s.Inserir(TItemBoleto{TItemBoleto::Vertical, {}, 605, topoRegra[k], 0, baseRegra[k] - topoRegra[k]});
        }

        TItemBoleto& barras = d.Secao(TSecaoBoleto::Compensacao).Item(QStringLiteral("imgCodigoBarras3"));
        barras.Width = 389;
        return d;
    }();
    return desenho;
}

} // namespace korvo
