// Banco Fibra.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Bank 224 keeps the rules of TBancoAgenciaCarteiraConvenio and overrides only the name and the
// printed texts, which FormatarBoleto derives from one TCamposBanco of the slip.
class TBanco224 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco224() : TBancoAgenciaCarteiraConvenio(u"224", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO FIBRA"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // s.dced follows the nine places of s.ced with no separator, where bank 329 puts a dash.
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, 9)(s.dced).Texto();
        ANossoNumero = NossoNumeroAgenciaCarteira(s, QString(), true);
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = s.uso;
    }
};

} // namespace

void RegistrarCob224() { RegistrarClasseBanco<TBanco224>(u"224"); }

} // namespace korvo
