#pragma once
// The standard slip layout: the four sections as designed, every bank's logo among them.
#include "boleto/BoletoLayout.h"

namespace korvo {

class TBoleto : public TFormBoleto {
public:
    TBoleto() : TFormBoleto(DesenhoBoletoPadrao()) {}
};

} // namespace korvo
