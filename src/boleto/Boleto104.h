#pragma once
// The slip layout of bank 104: the standard layout with the bank's own logo and wording,
// no CIP box, the typeable line at the head of the payer's receipt as well, and the
// bank's service lines at the foot of the payer's receipt.
#include "boleto/BoletoLayout.h"

namespace korvo {

TDesenhoBoleto DesenhoBoleto104();

class TBoleto104 : public TFormBoleto {
public:
    TBoleto104() : TFormBoleto(DesenhoBoleto104()) {}
};

} // namespace korvo
