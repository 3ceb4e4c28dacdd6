#pragma once
// HSBC: registered collection (CobrancaRegistrada not 0) and the unregistered one,
// whose free field carries the slip's Julian date.

#include "boleto/CobBanco.h"

namespace korvo {

class TBanco399 final : public TBancoCampoLivre {
public:
    TBanco399() : TBancoCampoLivre(u"399", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override;
    // The Julian date of the unregistered collection: the day of the year (three
    // digits) followed by the last digit of the year, as a number (15/03/2024 gives
    // 754, that is "0754").
    int DataJuliano(TDateTime DT) const;
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override;
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override;
    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
};

} // namespace korvo
