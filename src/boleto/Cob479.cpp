// BankBoston.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The check digit covers 8 digits of the nosso número, while the free field gives the number 14
// positions and the slip shows it in 14.
class TBanco479 final : public TBancoCampoLivre {
public:
    TBanco479() : TBancoCampoLivre(u"479", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Bank Boston"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, 8).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 9 + 14 + 1 + 1 = 25 positions. The digit goes in as it stands, so the total holds only
        // while it is one character long.
        campo.F(s.ced, 9).F(s.nn, 14)(CalcularDigitoNossoNumero(ATitulo))(u'8');
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem()(s.ag)(u'/')(s.ced).Texto();
        // R fills with blanks, not zeros: "12345678" is printed with six blanks in front of it.
        ANossoNumero = TMontagem().R(s.nn, 14)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = L(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob479() { RegistrarClasseBanco<TBanco479>(u"479"); }

} // namespace korvo
