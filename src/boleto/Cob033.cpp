// Santander.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Chooses between a short and a long nosso número by its length and uses that choice alike for the
// check digit, the free field and the printed number. Up to seven characters take the width 7, and
// eight or more take 12.
class TBanco033 final : public TBancoCampoLivre {
public:
    TBanco033() : TBancoCampoLivre(u"033", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Santander"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, NossoNumeroLongo(s) ? 12 : 7).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        campo(u'9').F(s.ced, 7);
        // Both branches fill 12 positions, the short number behind five zeros, so what follows
        // stays in place: 1 + 7 + 12 + 1 + 1 + 3 = 25.
        if (NossoNumeroLongo(s)) campo.F(s.nn, 12);
        else campo(u"00000").F(s.nn, 7);
        campo(CalcularDigitoNossoNumero(ATitulo))(u'0').F(s.ct, 3);
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // A beneficiary code of more than seven characters is printed in nine positions.
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, s.ced.size() > 7 ? 9 : 7).Texto();
        ANossoNumero =
            TMontagem().F(s.nn, NossoNumeroLongo(s) ? 12 : 7)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    static bool NossoNumeroLongo(const TCamposBanco& s) { return s.nn.size() > 7; }
};

} // namespace

void RegistrarCob033() { RegistrarClasseBanco<TBanco033>(u"033"); }

} // namespace korvo
