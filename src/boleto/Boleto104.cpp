#include "boleto/Boleto104.h"

#include "boleto/BoletoDesenhoComum.h"

namespace korvo {

using namespace desenho;

// Places the design leaves to us, chosen to fit the 390-pixel payer's receipt: the
// second row's rules follow its moved boxes (x 110 and 169), the "Recibo do Pagador"
// caption is 7 points high at the top right, the cut line sits below the service lines,
// the logos take the places of the standard layout's, the currency and quantity
// captions are wide enough for one line.
TDesenhoBoleto DesenhoBoleto104() {
    static const TDesenhoBoleto desenho = [] {
        TDesenhoBoleto d = DesenhoBoletoPadrao();
        d.Secao(TSecaoBoleto::Recibo).Altura = 390;
        d.Secao(TSecaoBoleto::Compensacao).Altura = 380;

        // One logo per section, over the emptied bank-name label.
        // (The places of the standard layout's logos of each section.)
        const struct {
            TSecaoBoleto secao;
            const char16_t* rotulo;
            const char16_t* logo;
            int left, top, width, height;
        } logos[4] = {{TSecaoBoleto::Entrega, u"txtNomeBancoEntrega", u"imgNomeBancoEntrega", 3, 3, 136, 32},
                      {TSecaoBoleto::Recibo, u"txtNomeBanco", u"imgNomeBanco", 1, 2, 134, 32},
                      {TSecaoBoleto::Registro, u"txtNomeBanco2", u"imgNomeBanco2", 1, -1, 132, 32},
                      {TSecaoBoleto::Compensacao, u"txtNomeBanco3", u"imgNomeBanco3", 1, 2, 132, 32}};
        for (const auto& l : logos) {
            TDesenhoSecao& s = d.Secao(l.secao);
            RemoverLogos(s);
            s.Inserir(LogoNovo(QString::fromUtf16(l.logo), QStringLiteral("104"), l.left, l.top, l.width, l.height),
                      QString::fromUtf16(l.rotulo));
        }

        RemoverCIP(d);
        for (const TSecaoCompleta& c : SecoesCompletas) {
            TDesenhoSecao& s = d.Secao(c.Secao);
            auto lugar = [&](const char16_t* base, int left, int width) {
                TItemBoleto& i = s.Item(Nome(base, c.Sufixo));
                i.Left = left;
                i.Width = width;
            };
            for (const char16_t* base : {u"lblDataDocumento", u"txtDataDocumento"}) lugar(base, 8, 100);
            for (const char16_t* base : {u"lblNumeroDocumento", u"txtNumeroDocumento"}) lugar(base, 113, 103);
            for (const char16_t* base : {u"lblCarteira", u"txtCarteira"}) lugar(base, 113, 53);
            for (const char16_t* base : {u"lblEspecieMoeda", u"txtEspecieMoeda"}) lugar(base, 172, 55);
            // The longer captions on one line.
            lugar(u"lblEspecieMoeda", 172, 57);
            s.Item(Nome(u"lblQuantidadeMoeda", c.Sufixo)).Width = 143;
            lugar(u"txtUsoBanco", 3, 105);
            ParaCadaRegra(s, TItemBoleto::Vertical, c.Secao == TSecaoBoleto::Registro ? 127 : 126,
                          [](TItemBoleto& r) { r.Left = 110; });
            ParaCadaRegra(s, TItemBoleto::Vertical, 181, [](TItemBoleto& r) { r.Left = 169; });
        }
        TrocarLegenda(d, u"Espécie", QStringLiteral("Espécie Moeda"));
        TrocarLegenda(d, u"Quantidade", QStringLiteral("Quantidade Moeda "));
        TrocarLegenda(d, u"Valor", QStringLiteral("xValor"));
        TrocarLegenda(d, u"(-) Desconto/Abatimento", QStringLiteral("(-) Desconto"));
        TrocarLegenda(d, u"(-) Outras Deduções", QStringLiteral("(-) Outras Deduções/Abatimentos"));
        TrocarLegenda(d, u"(+) Mora/Multa", QStringLiteral("(+) Mora/Multa/Juros"));

        // Head of the payer's receipt: the caption small at the top right, the typeable
        // line below it.
        TDesenhoSecao& recibo = d.Secao(TSecaoBoleto::Recibo);
        recibo.Remover(QStringLiteral("txtLinhaDigitavel"));
        recibo.Remover(QStringLiteral("lblReciboPagador"));
        TItemBoleto& cabecalho = recibo.Item(QStringLiteral("lblReciboSacado"));
        cabecalho.Left = 581;
        cabecalho.Top = 2;
        cabecalho.Width = 125;
        cabecalho.Height = 12;
        cabecalho.Pontos = 7;
        cabecalho.Alinhamento = 'R';
        recibo.Inserir(TextoNovo(QStringLiteral("txtLinhaDigitavel4"), 224, 16, 481, 19, 12, false, 'C'),
                       QStringLiteral("lblReciboSacado"));
        // The service lines, and the cut line under them.
        TItemBoleto servico = TextoNovo(
            QStringLiteral("txtServicos"), 43, 343, 633, 36, 7, false, 'C',
            QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                           "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                           "Ouvidoria: 0800 725 7474    www.caixa.gov.br"));
        servico.Tipo = TItemBoleto::Memo;
        recibo.Inserir(servico);
        recibo.Item(QStringLiteral("QRShape1")).Top = 383;

        TDesenhoSecao& compensacao = d.Secao(TSecaoBoleto::Compensacao);
        TItemBoleto& linha = compensacao.Item(QStringLiteral("txtLinhaDigitavel3"));
        linha.Left = 224;
        linha.Top = 17;
        TItemBoleto& barras = compensacao.Item(QStringLiteral("imgCodigoBarras3"));
        barras.Left = 21;
        barras.Width = 413;
        barras.Height = 50;
        return d;
    }();
    return desenho;
}

} // namespace korvo
