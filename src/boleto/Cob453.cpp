// Banco Rural.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Contract type, number and digit take the place of the account in both the check digit and the
// free field; the account itself appears only in the printed agency text.
class TBanco453 final : public TBancoCampoLivre {
public:
    TBanco453() : TBancoCampoLivre(u"453", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO RURAL"); }

    // The rural modulo 10 over agency, contract and nosso número (21 digits).
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        // Read through a const text: the digit's shared text is not copied.
        const QString rural =
            Modulo10Rural(TMontagem().F(s.ag, 4).F(s.tc, 2).F(s.nc, 7).F(s.dct, 1).F(s.nn, 7).Atual());
        // Only the first character of the result counts, so the text must not be empty. The digit
        // is its complement to 10: 3 gives 7. Zero is kept apart because 10 - 0 would need two
        // positions.
        const int soma = ValorDigito(rural[0]);
        return DigitoTexto(soma == 0 ? 0 : 10 - soma);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 1 + 3 + 2 + 7 + 1 + 7 + 1 + 3 = 25 positions. The agency has 3 here, against 4 under the
        // check digit.
        campo(u'0')
            .F(s.ag, 3).F(s.tc, 2).F(s.nc, 7).F(s.dct, 1).F(s.nn, 7).F(CalcularDigitoNossoNumero(ATitulo), 1)(u"000");
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u' ').F(s.tipo, 2)(u'.').F(s.cc, 7)(u'-')(s.dc).Texto();
        ANossoNumero = TMontagem().F(s.nn, 7)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = QStringLiteral("CV");
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = F(s.uso, 10);
    }
};

} // namespace

void RegistrarCob453() { RegistrarClasseBanco<TBanco453>(u"453"); }

} // namespace korvo
