// Banco Finaxis.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Builds the free field and the printed texts from the nosso número in ten positions, with a check
// digit taken over the carteira and the number together. A change of carteira therefore changes
// the digit too.
class TBanco094 final : public TBancoCampoLivre {
public:
    TBanco094() : TBancoCampoLivre(u"094", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco FINAXIS"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return DigitoRegraP(TMontagem().F(s.ct, 2).F(s.nn, 10).Atual());
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // The widths fill 25 positions: 12 + 10 + 2 and the closing 3. The check digit is not part
        // of them; it appears only on the printed slip.
        campo.F(s.ced, 12).F(s.nn, 10).F(s.ct, 2)(u'3');
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = AgenciaCodigoCedenteLargo(s);
        ANossoNumero = TMontagem().F(QStringView(s.nn).left(10), 10)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        UsoBancoSeInformado(s, AUsoBanco);
    }
};

} // namespace

void RegistrarCob094() { RegistrarClasseBanco<TBanco094>(u"094"); }

} // namespace korvo
