// Banestes.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco021 final : public TBancoCampoLivre {
public:
    TBanco021() : TBancoCampoLivre(u"021", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANESTES"); }

    // Two digits: Modulo 11 (base 9) of the number, then Modulo 11 (base 10) of the
    // number followed by the first digit.
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        TMontagem digitos;
        digitos.F(s.nn, 8).Digito(DigitoModulo11(digitos.Atual(), 9));
        const int segundo = DigitoModulo11(digitos.Atual(), 10);
        return digitos.Digito(segundo).Texto().right(2);
    }

    // The ASBACE key: number, account, "4", the bank code, and its two digits.
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        TMontagem conta;
        conta(QStringView(s.cc).left(11))(s.dc);
        campo.F(s.nn, 8).F(conta.Atual(), 11)(u"4")(u"021");
        char16_t digitos[2];
        CalcularDigitosASBACEEm(digitos, campo.Atual());
        campo(QStringView(digitos, 2));
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, 11)(u'-')(s.dced).Texto();
        ANossoNumero = TMontagem().F(s.nn, 8)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob021() { RegistrarClasseBanco<TBanco021>(u"021"); }

} // namespace korvo
