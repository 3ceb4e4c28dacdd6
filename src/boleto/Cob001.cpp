// Banco do Brasil.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Derives the check digit, the free field and the printed texts of a slip from its TCamposBanco,
// and registers the class under code 001. The length of the agreement decides the width of the
// nosso número everywhere: 17 positions when it has seven digits, otherwise 11. Both layouts of
// the free field fill 25 positions: 6 + 17 + 2, or 11 + 4 + 8 + 2.
class TBanco001 final : public TBancoCampoLivre {
public:
    TBanco001() : TBancoCampoLivre(u"001", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco do Brasil SA"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, LarguraNossoNumero(s)).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // An agreement of seven digits carries the whole nosso número; the shorter
        // ones the agency and the beneficiary code beside it.
        if (ConvenioSeteDigitos(s)) campo(u"000000").F(s.nn, 17).F(s.ct, 2);
        else campo.F(s.nn, 11).F(s.ag, 4).F(s.ced, 8).F(s.ct, 2);
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'-')(s.dag)(u'/').F(s.ced, 8)(u'-')(s.dced).Texto();
        TMontagem nn;
        nn.F(s.nn, LarguraNossoNumero(s));
        // The digit is printed only when the account asks for it with exactly 1; otherwise the
        // number stands without hyphen or digit.
        if (s.conta.ImprimirDigitoBoleto() == 1) nn(u'-')(ATitulo.CalcularDigitoNossoNumero());
        ANossoNumero = nn.Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    static bool ConvenioSeteDigitos(const TCamposBanco& s) { return s.cv.size() == 7; }
    // The check digit and the printed number share this width; MontarCampoLivre writes 17 and 11
    // itself, so a change here has to be repeated there.
    static int LarguraNossoNumero(const TCamposBanco& s) { return ConvenioSeteDigitos(s) ? 17 : 11; }
};

} // namespace

void RegistrarCob001() { RegistrarClasseBanco<TBanco001>(u"001"); }

} // namespace korvo
