// Banco Real.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Supplies the check digit, the free field and the printed texts of bank 275, each from a
// TCamposBanco read off the slip. The width of s.nn depends on the use: 15 places for the digit
// and the print, 13 in the free field.
class TBanco275 final : public TBancoCampoLivre {
public:
    TBanco275() : TBancoCampoLivre(u"275", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Real S.A."); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo10(TMontagem().F(s.nn, 15).F(s.ag, 4).F(s.cc, 7).Atual());
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 4 + 7 + 1 + 13 fill the 25 positions of the free field, so no width can change alone.
        campo.F(s.ag, 4).F(s.cc, 7).F(s.dc, 1).F(s.nn, 13);
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.cc, 7)(u'-')(s.dc).Texto();
        ANossoNumero = TMontagem().F(s.nn, 15)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 1);
        // Cleared explicitly, so that text already in the caller's string does not stay there.
        AEspecieDocumento.clear();
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob275() { RegistrarClasseBanco<TBanco275>(u"275"); }

} // namespace korvo
