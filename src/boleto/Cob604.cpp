// Banco Industrial do Brasil.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The base class supplies check digit and free field; what is set here is how the slip shows them.
class TBanco604 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco604() : TBancoAgenciaCarteiraConvenio(u"604", TArquivos::NaoDisponivelRetornoDizRemessa) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        // No hyphens separate the digits: agency 12 with digit 3 and code 4567 with digit 8 give
        // "00123/000045678".
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4).F(s.dag, 1)(u'/').F(s.ced, 8).F(s.dced, 1).Texto();
        // Passing the agency digit through F turns an empty one into "0", so the agency part keeps
        // five positions.
        ANossoNumero = NossoNumeroAgenciaCarteira(s, F(s.dag, 1), true);
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob604() { RegistrarClasseBanco<TBanco604>(u"604"); }

} // namespace korvo
