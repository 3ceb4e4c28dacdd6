// Banco Original.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Bank 212 overrides only the displayed name of TBancoAgenciaCincoPosicoes, and RegistrarCob212
// registers the class under the code its constructor passes.
class TBanco212 final : public TBancoAgenciaCincoPosicoes {
public:
    TBanco212() : TBancoAgenciaCincoPosicoes(u"212", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral(" Banco Original S/A"); }
};

} // namespace

void RegistrarCob212() { RegistrarClasseBanco<TBanco212>(u"212"); }

} // namespace korvo
