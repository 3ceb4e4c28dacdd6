#pragma once
// The slip layout of bank 399 without registered collection ("CNR - COBRANÇA NÃO
// REGISTRADA"): the older captions, the instalment beside the due date, the
// beneficiary's address lines on the payer's receipt, no CIP box and no typeable line on
// the payer's receipt.
#include "boleto/BoletoLayout.h"

namespace korvo {

TDesenhoBoleto DesenhoBoletoSemRegistro();

class TBoletoSemRegistro : public TFormBoleto {
public:
    TBoletoSemRegistro() : TFormBoleto(DesenhoBoletoSemRegistro()) {}
};

} // namespace korvo
