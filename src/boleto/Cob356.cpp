// Banco ABN AMRO Real.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Agency and account go into three different check digits, which differ in how much of the nosso
// número they cover: 15 digits for the number's own digit, 13 for the free field and 7 for the
// printed agency text. They are computed separately, so a change of width in one does not reach
// the others.
class TBanco356 final : public TBancoCampoLivre {
public:
    TBanco356() : TBancoCampoLivre(u"356", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Real ABN AMRO"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo10(TMontagem().F(s.nn, 15).F(s.ag, 4).F(s.cc, 7).Atual());
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // The digit is taken over number, agency and account (13 + 4 + 7 = 24), an order other
        // than that of the field, so it needs a buffer of its own.
        const int digito = DigitoModulo10(TMontagem().F(s.nn, 13).F(s.ag, 4).F(s.cc, 7).Atual());
        campo.F(s.ag, 4).F(s.cc, 7).Digito(digito).F(s.nn, 13);
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        const int digito = DigitoModulo10(TMontagem().F(s.nn, 7).F(s.ag, 4).F(s.cc, 7).Atual());
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.cc, 7)(u'-').Digito(digito).Texto();
        ANossoNumero = F(s.nn, 7);
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob356() { RegistrarClasseBanco<TBanco356>(u"356"); }

} // namespace korvo
