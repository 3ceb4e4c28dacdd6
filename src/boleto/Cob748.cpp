// Sicredi.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco748 final : public TBancoBase {
public:
    TBanco748() : TBancoBase(u"748", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.ag, 4).F(s.posto, 2)(CodigoBeneficiario(s)).F(s.nn, 8).Atual(), 9, false);
    }

    // Collection kind, carteira, nosso número with its digit, cooperative, post,
    // beneficiary code, "10", and Modulo 11 of those 24 positions.
    QString GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        TMontagem campo(25);
        campo(s.reg == 1 ? u'1' : u'3').F(s.ct, 1).F(s.nn + CalcularDigitoNossoNumero(ATitulo), 9);
        campo.F(s.ag, 4).F(s.posto, 2)(CodigoBeneficiario(s))(u"10");
        return campo.Digito(DigitoModulo11(campo.Atual(), 9)).Texto();
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'.')(s.posto)(u'.').F(s.ced, 5).Texto();
        const QStringView nn(s.nn);
        ANossoNumero =
            TMontagem().F(nn.left(2), 2)(u'/').F(nn.mid(2, 6), 6)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        UsoBancoSeInformado(s, AUsoBanco);
    }

private:
    // F(ced, 5), or F(cc, 5) when the code formats to "00000".
    static QString CodigoBeneficiario(const TCamposBanco& s) {
        QString p = F(s.ced, 5);
        if (p == u"00000") p = F(s.cc, 5);
        return p;
    }
};

} // namespace

void RegistrarCob748() { RegistrarClasseBanco<TBanco748>(u"748"); }

} // namespace korvo
