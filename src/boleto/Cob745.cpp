// Citibank.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The agreement code identifies the beneficiary in both the free field and the printed text; the
// account number is not used.
class TBanco745 final : public TBancoCampoLivre {
public:
    TBanco745() : TBancoCampoLivre(u"745", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("CITIBANK"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, 11).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 1 + 3 + 9 + 11 + 1 = 25 positions, given a check digit of one character. The agreement
        // code is trimmed before F pads it, since blanks around it would otherwise count as part
        // of its 9 positions.
        campo(u'3').F(s.ct, 3).F(AparaTexto(s.cv), 9).F(s.nn, 11)(CalcularDigitoNossoNumero(ATitulo));
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString&, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(AparaTexto(s.cv), 9).Texto();
        ANossoNumero = TMontagem().F(s.nn, 10)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        // For a document kind other than these two, the argument keeps what the caller passed. The
        // same goes for the carteira, whose parameter is unnamed here and is not written.
        if (ATitulo.EspecieDocumento() == edDuplicataMercantil) AEspecieDocumento = QStringLiteral("DM");
        else if (ATitulo.EspecieDocumento() == edDuplicataMercantialIndicacao) AEspecieDocumento = QStringLiteral("DMI");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob745() { RegistrarClasseBanco<TBanco745>(u"745"); }

} // namespace korvo
