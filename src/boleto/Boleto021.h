#pragma once
// The slip layout of bank 021: the standard layout with the bank's own logo in place of
// the bank-name labels and of the other banks' logos, shorter instruction memos and the
// ASBACE key line under each of them.
#include "boleto/BoletoLayout.h"

namespace korvo {

TDesenhoBoleto DesenhoBoleto021();

class TBoleto021 : public TFormBoleto {
public:
    TBoleto021() : TFormBoleto(DesenhoBoleto021()) {}
};

} // namespace korvo
