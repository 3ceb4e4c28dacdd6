// Banco Daycoval.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The free field and the check digit are those of the base class; this class only lays out the
// slip texts.
class TBanco707 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco707() : TBancoAgenciaCarteiraConvenio(u"707", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("DAYCOVAL"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // Agency 1-9 and code 12345-6 give "0001-9/0012345-6". The digits go in as they stand, so
        // an empty one leaves its hyphen behind.
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'-')(s.dag)(u'/').F(s.ced, 7)(u'-')(s.dced).Texto();
        ANossoNumero = NossoNumeroAgenciaCarteira(s, s.dag, true);
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = s.uso;
    }
};

} // namespace

void RegistrarCob707() { RegistrarClasseBanco<TBanco707>(u"707"); }

} // namespace korvo
