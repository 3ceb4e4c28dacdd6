// Banco Safra.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The check digit has its own modulo 11 variant, Modulo11Safra, taken over 8 digits of the number;
// free field and slip text show those same 8 digits.
class TBanco422 final : public TBancoCampoLivre {
public:
    TBanco422() : TBancoCampoLivre(u"422", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Safra"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11Safra(TMontagem().F(s.nn, 8).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 positions. The digit goes through F with width 1, so it
        // takes exactly one position.
        campo(u'7').F(s.ag, 5).F(s.cc, 8).F(s.dced, 1).F(s.nn, 8).F(CalcularDigitoNossoNumero(ATitulo), 1)(u'2');
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // The printed text pairs the digit with the beneficiary code, whereas the free field puts
        // the account number in front of it.
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 5)(u'/').F(s.ced, 8)(u'-').F(s.dced, 1).Texto();
        ANossoNumero = TMontagem().F(s.nn, 8)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob422() { RegistrarClasseBanco<TBanco422>(u"422"); }

} // namespace korvo
