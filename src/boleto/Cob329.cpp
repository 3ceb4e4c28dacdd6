// QI Sociedade de Crédito Direto.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Bank 329 keeps the rules of TBancoAgenciaCarteiraConta and overrides only the name and the
// printed texts.
class TBanco329 final : public TBancoAgenciaCarteiraConta {
public:
    TBanco329() : TBancoAgenciaCarteiraConta(u"329", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("QI SCD"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // The width of s.ced is not fixed: LarguraCedente picks it from the value itself.
        AAgenciaCodigoCedente =
            TMontagem().F(s.ag, 4)(u'/').F(s.ced, LarguraCedente(s.ced))(u'-')(s.dced).Texto();
        // left(11) keeps the first 11 characters, so "1234567890123" goes on as "12345678901", and
        // a shorter text passes whole. The digit comes from the slip, not from this cut text.
        ANossoNumero = TMontagem().F(QStringView(s.nn).left(11), 11)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        UsoBancoSeInformado(s, AUsoBanco);
    }
};

} // namespace

void RegistrarCob329() { RegistrarClasseBanco<TBanco329>(u"329"); }

} // namespace korvo
