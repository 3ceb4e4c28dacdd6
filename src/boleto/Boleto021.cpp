/*
 * Derives the slip layout of bank 021 from the standard one, changing logos, instruction boxes and
 * payment-place labels. The work runs once, on the first call, and later calls copy the stored
 * result.
 */
#include "boleto/Boleto021.h"

#include "boleto/BoletoDesenhoComum.h"

namespace korvo {

using namespace desenho;

// The bank's logo takes the place of the bank-name label and of the other logos (left,
// top and size of the standard layout's logos of the section).
TDesenhoBoleto DesenhoBoleto021() {
    static const TDesenhoBoleto desenho = [] {
        TDesenhoBoleto d = DesenhoBoletoPadrao();
        // Each row pairs a section with the label it loses and the logo it gains; the size, 134 by
        // 32, is common to all four.
        const struct {
            TSecaoBoleto secao;
            const char16_t* rotulo;
            const char16_t* logo;
            int left, top;
        } logos[4] = {{TSecaoBoleto::Entrega, u"txtNomeBancoEntrega", u"imgNomeBancoEntregaBanestes", 3, 3},
                      {TSecaoBoleto::Recibo, u"txtNomeBanco", u"imgNomeBancoBanestes1", 1, 2},
                      {TSecaoBoleto::Registro, u"txtNomeBanco2", u"imgNomeBancoBanestes2", 1, -1},
                      {TSecaoBoleto::Compensacao, u"txtNomeBanco3", u"imgNomeBancoBanestes3", 1, 2}};
        for (const auto& l : logos) {
            TDesenhoSecao& s = d.Secao(l.secao);
            // Clearing comes before inserting, so the new logo is not exposed to it.
            RemoverLogos(s);
            s.Remover(QString::fromUtf16(l.rotulo));
            s.Inserir(LogoNovo(QString::fromUtf16(l.logo), QStringLiteral("021"), l.left, l.top, 134, 32));
        }
        // Both arrays run parallel to the first three entries of SecoesCompletas: entry 0 gets
        // height 96 and a key text at top 240, named txtChaveASBACE1.
        const int alturas[3] = {96, 96, 95};
        const int topos[3] = {240, 236, 239};
        for (int k = 0; k < 3; ++k) {
            const TSecaoCompleta& c = SecoesCompletas[k];
            TDesenhoSecao& s = d.Secao(c.Secao);
            s.Item(Nome(u"txtInstrucoes", c.Sufixo)).Height = alturas[k];
            s.Inserir(TextoNovo(QStringLiteral("txtChaveASBACE%1").arg(k + 1), 5, topos[k], 504, 12, 6, true, 'L',
                                QStringLiteral("CHAVE ASBACE")),
                      Nome(u"txtInstrucoes", c.Sufixo));
            s.Item(Nome(u"lblLocalPagamento", c.Sufixo)).Desenho =
                QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
        }
        // This section keeps the short label, without the sentence set in the loop.
        d.Secao(TSecaoBoleto::Entrega).Item(QStringLiteral("lblLocalPagamentoEntrega")).Desenho =
            QStringLiteral("Local de Pagamento");
        return d;
    }();
    return desenho;
}

} // namespace korvo
