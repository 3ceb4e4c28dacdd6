// Sicredi.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Check digit and free field both take the beneficiary code from CodigoBeneficiario, so they agree
// on which code is in use. Change the choice there, not in one of the callers.
class TBanco748 final : public TBancoCampoLivre {
public:
    TBanco748() : TBancoCampoLivre(u"748", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        TMontagem digitos;
        digitos.F(s.ag, 4).F(s.posto, 2);
        CodigoBeneficiario(s, digitos);
        // The digit runs over 4 + 2 + 5 + 8 = 19 positions: cooperative, post, beneficiary code
        // and number.
        return Modulo11(digitos.F(s.nn, 8).Atual(), 9, false);
    }

    // Collection kind, carteira, nosso número with its digit, cooperative, post,
    // beneficiary code, "10", and Modulo 11 of those 24 positions.
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        campo(s.reg == 1 ? u'1' : u'3').F(s.ct, 1);
        TMontagem numero;
        // The digit is joined to the unpadded number and the whole is then filled to 9, so number
        // 7123456 with digit 8 gives "071234568".
        numero(s.nn)(CalcularDigitoNossoNumero(ATitulo));
        campo.F(numero.Atual(), 9).F(s.ag, 4).F(s.posto, 2);
        CodigoBeneficiario(s, campo);
        campo(u"10");
        // The digit closes the field as its 25th position. It covers all that campo holds, so
        // campo must be empty on entry and nothing may be added before this line without changing
        // the digit.
        campo.Digito(DigitoModulo11(campo.Atual(), 9));
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'.')(s.posto)(u'.').F(s.ced, 5).Texto();
        const QStringView nn(s.nn);
        // The cuts count from the left of the number as stored, so it must carry its eight
        // characters: "24200001" is shown as "24/200001-" and the digit.
        ANossoNumero =
            TMontagem().F(nn.left(2), 2)(u'/').F(nn.mid(2, 6), 6)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        UsoBancoSeInformado(s, AUsoBanco);
    }

private:
    // F(ced, 5), or F(cc, 5) when the code formats to "00000", written into `destino`.
    static void CodigoBeneficiario(const TCamposBanco& s, TMontagem& destino) {
        char16_t p[5];
        FormatarCampoEm(p, s.ced, 5, false, u'0');
        // Comparing after formatting treats an empty code and one of zeros alike; both give way to
        // the account number.
        if (QStringView(p, 5) == u"00000") FormatarCampoEm(p, s.cc, 5, false, u'0');
        destino(QStringView(p, 5));
    }
};

} // namespace

void RegistrarCob748() { RegistrarClasseBanco<TBanco748>(u"748"); }

} // namespace korvo
