// Banco ABC Brasil.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Bank 246 overrides only the displayed name of TBancoAgenciaCincoPosicoes, and RegistrarCob246
// makes it available under its code.
class TBanco246 final : public TBancoAgenciaCincoPosicoes {
public:
    TBanco246() : TBancoAgenciaCincoPosicoes(u"246", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("ABC do Brasil"); }
};

} // namespace

void RegistrarCob246() { RegistrarClasseBanco<TBanco246>(u"246"); }

} // namespace korvo
