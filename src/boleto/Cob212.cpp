// Banco Original.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco212 final : public TBancoAgenciaCarteiraConvenio {
public:
    TBanco212() : TBancoAgenciaCarteiraConvenio(u"212", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral(" Banco Original S/A"); }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        FormatarBoletoAgenciaCincoPosicoes(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                                           AEspecieDocumento, AUsoBanco);
    }
};

} // namespace

void RegistrarCob212() { RegistrarClasseBanco<TBanco212>(u"212"); }

} // namespace korvo
