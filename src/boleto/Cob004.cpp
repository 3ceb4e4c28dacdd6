// Banco do Nordeste.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Derives a check digit from the nosso número in seven positions, places it in the free field
// beside the number, and formats the printed texts of the slip. The same width of seven has to be
// kept in all three methods, or the digit would no longer belong to the number shown.
class TBanco004 final : public TBancoCampoLivre {
public:
    TBanco004() : TBancoCampoLivre(u"004", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, 7).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // The widths add up to 25: 4 + 7 + 1 + 7 + 1 + 2 and three zeros. The account and its
        // digit go in here, while the slip prints the beneficiary code.
        campo.F(s.ag, 4).F(s.cc, 7).F(s.dc, 1).F(s.nn, 7).F(CalcularDigitoNossoNumero(ATitulo), 1).F(s.ct, 2)(u"000");
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'-')(s.dag)(u'/').F(s.ced, 7)(u'-')(s.dced).Texto();
        ANossoNumero = TMontagem().F(s.nn, 7)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob004() { RegistrarClasseBanco<TBanco004>(u"004"); }

} // namespace korvo
