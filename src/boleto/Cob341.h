#pragma once
// The CNAB 400 remittance and return of bank 341, which bank 653 shares: one writer
// and one reader, told apart by the bank code that the slips and the file must carry
// and the bank name that the errors quote.

#include "boleto/CobBanco.h"

namespace korvo {

class TBancoCNAB400Itau : public TBancoCampoLivre {
public:
    using TBancoBase::GerarRemessa;
    using TBancoBase::LerRetorno;
    // Writes the header, one detail per slip and the trailer. Raises, before the first
    // line, for a date that is not set (VerificarDatasRemessa); part-way, for a slip of
    // another bank and for a command the layout has no code for.
    bool GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const override;
    // Reads the header, every detail (the lines between the header and the trailer whose
    // position 1 is "1") into a slip, and replaces the collection's slips with them. A
    // file without its trailer, or that fails part-way, leaves the collection as it was.
    bool LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const override;

protected:
    using TBancoCampoLivre::TBancoCampoLivre;
};

} // namespace korvo
