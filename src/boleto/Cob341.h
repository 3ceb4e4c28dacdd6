#pragma once
// The CNAB 400 remittance and return of bank 341, which bank 653 shares: one writer
// and one reader, told apart by the bank code that the slips and the file must carry
// and the bank name that the errors quote.

#include "boleto/CobBanco.h"

namespace korvo {

class TBancoCNAB400Itau : public TBancoBase {
public:
    // Clears the list and writes the header, one detail per slip and the trailer.
    // Raises for a slip of another bank and for a command the layout has no code for;
    // the lines written before stay in the list.
    bool GerarRemessa(TCobranca& ACobranca, QStringList& Remessa) const override;
    // Reads the header, every detail (lines between the first and the last whose
    // position 1 is "1") into a slip, and replaces the collection's slips with them.
    bool LerRetorno(TCobranca& ACobranca, const QStringList& Retorno) const override;

protected:
    using TBancoBase::TBancoBase;
};

} // namespace korvo
