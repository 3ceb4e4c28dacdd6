// Banco ABC Brasil.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco246 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco246() : TBancoAgenciaCarteiraConvenio(u"246", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("ABC do Brasil"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        FormatarBoletoAgenciaCincoPosicoes(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                           AEspecieDocumento, AUsoBanco);
    }
};

} // namespace

void RegistrarCob246() { RegistrarClasseBanco<TBanco246>(u"246"); }

} // namespace korvo
