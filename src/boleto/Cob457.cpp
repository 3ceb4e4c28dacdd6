// UY3 Sociedade de Crédito Direto.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Only the slip texts are defined here; check digit and free field come from the base class, which
// works on the same F(ct, 2) and F(nn, 11).
class TBanco457 final : public TBancoAgenciaCarteiraConta {
public:
    // With Nenhum the file operations answer false instead of raising, so a caller has to look at
    // the result.
    TBanco457() : TBancoAgenciaCarteiraConta(u"457", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("UY3"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = AgenciaCodigoCedenteLargo(s);
        // The part after the hyphen is appended as text because the base's rule can give the
        // letter "P".
        ANossoNumero = TMontagem().F(s.ct, 2)(u'/').F(s.nn, 11)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = s.uso;
    }
};

} // namespace

void RegistrarCob457() { RegistrarClasseBanco<TBanco457>(u"457"); }

} // namespace korvo
