/*
 * Builds the free field, the check digit and the slip texts for HSBC, in two layouts chosen by
 * CobrancaRegistrada. The free field and the digit treat anything but 0 as registered, while the
 * slip texts are filled for 1 alone. Both layouts come to 25 positions, so a width can change only
 * if another makes up for it.
 */
#include "boleto/Cob399.h"

namespace korvo {

namespace {

// The account part: F(cc, 5) F(dc, 2); with correspondent 637, F(cc, 6) dc when the
// digit has one character and F(cc, 5) dc otherwise.
void Conta(const TCamposBanco& s, TMontagem& destino) {
    // Each form gives 7 positions as long as the digit has one or two characters here: 6 + 1 or 5
    // + 2.
    if (s.corr == u"637") {
        if (s.dc.size() == 1) destino.F(s.cc, 6)(s.dc);
        else destino.F(s.cc, 5)(s.dc);
    } else {
        destino.F(s.cc, 5).F(s.dc, 2);
    }
}

} // namespace

QString TBanco399::GetNomeBanco() const { return QStringLiteral("HSBC"); }

int TBanco399::DataJuliano(TDateTime DT) const {
    const QDate d = QDateFromDateTime(DT);
    return d.dayOfYear() * 10 + d.year() % 10;
}

QString TBanco399::CalcularDigitoNossoNumero(const TTitulo& ATitulo) const {
    const TCamposBanco s(ATitulo);
    if (s.reg != 0) return Modulo11(TMontagem().F(s.nn, 10).Atual(), 7, false);
    return Modulo11(s.nn, 9, false);
}

void TBanco399::MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const {
    const TCamposBanco s(ATitulo);
    if (s.reg != 0) {
        campo.F(s.nn, 10);
        // Atual() is the whole buffer, so campo must arrive empty for the digit to cover just the
        // ten digits of the number.
        campo.Digito(DigitoModulo11(campo.Atual(), 7)).F(s.ag, 4);
        Conta(s, campo);
        campo(u"001");
        return;
    }
    // The last three characters are dropped before padding: "12345678" becomes "12345" and then
    // "0000000012345". qMin is there because chopped() must not be asked for more than the text
    // holds.
    const QStringView semDigitos = QStringView(s.nn).chopped(qMin<qsizetype>(3, s.nn.size()));
    campo.F(s.ced, 7).F(semDigitos, 13).F(s.dj, 4)(u'2');
}

void TBanco399::FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                               QString&, QString& AEspecieDocumento, QString& AUsoBanco) const {
    const TCamposBanco s(ATitulo);
    AEspecieDocumento.clear();
    if (s.reg != 1) return;
    TMontagem ag;
    ag.F(s.ag, 4)(u'/');
    if (s.corr == u"637" && s.dc.size() == 1) ag.F(s.cc, 6)(u'-')(s.dc);
    else ag.F(s.cc, 5)(u'-').F(s.dc, 2);
    AAgenciaCodigoCedente = ag.Texto();
    ANossoNumero = TMontagem().F(s.nn, 10)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
    AUsoBanco = AparaTexto(s.uso).toString();
}

void RegistrarCob399() { RegistrarClasseBanco<TBanco399>(u"399"); }

} // namespace korvo
