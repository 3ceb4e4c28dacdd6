// Banco Pine.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Check digit and free field are inherited; only the printed texts belong to this bank.
class TBanco643 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco643() : TBancoAgenciaCarteiraConvenio(u"643", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Pine S/A"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, 7).Texto();
        // The digit follows the number directly.
        ANossoNumero = NossoNumeroAgenciaCarteira(s, QString(), false);
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        // The bank-use text is passed on untrimmed, blanks included.
        AUsoBanco = s.uso;
    }
};

} // namespace

void RegistrarCob643() { RegistrarClasseBanco<TBanco643>(u"643"); }

} // namespace korvo
