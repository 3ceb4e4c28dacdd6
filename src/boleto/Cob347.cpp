// Banco Sudameris.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Supplies the check digit, the free field and the printed texts of bank 347. DigitoCobranca feeds
// both MontarCampoLivre and FormatarBoleto, so the printed code and the barcode carry the same
// digit.
class TBanco347 final : public TBancoCampoLivre {
public:
    TBanco347() : TBancoCampoLivre(u"347", TArquivos::NaoDisponivelRetornoDizRemessa) {}

    QString GetNomeBanco() const override { return QStringLiteral("SUDAMERIS"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        // Only 2 + 6 places enter this digit, although s.nn takes 13 in the free field and in
        // print.
        return Modulo11(TMontagem().F(s.ct, 2).F(s.nn, 6).Atual(), 9, false);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 4 + 7 + 1 + 13 give the 25 positions of the free field.
        campo.F(s.ag, 4).F(s.ced, 7).Digito(DigitoCobranca(s)).F(s.nn, 13);
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'.').F(s.ced, 7)(u'.').Digito(DigitoCobranca(s)).Texto();
        ANossoNumero = F(s.nn, 13);
        ACarteira = L(s.ct, 2);
        AEspecieDocumento = Especie(ATitulo.EspecieDocumento());
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    // Modulo 10 of the number, the agency and the beneficiary code.
    static int DigitoCobranca(const TCamposBanco& s) {
        // The order is part of the rule, since modulo 10 weights alternate by position. It is not
        // the order of the free field, where s.ag and s.ced come before s.nn.
        return DigitoModulo10(TMontagem().F(s.nn, 13).F(s.ag, 4).F(s.ced, 7).Atual());
    }
    static QString Especie(TEspecieDocumento e) {
        switch (e) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao: return QStringLiteral("01");
        case edDuplicataServico:
        case edDuplicataServicoIndicacao: return QStringLiteral("08");
        case edNotaSeguro: return QStringLiteral("03");
        case edRecibo: return QStringLiteral("05");
        // A type without a code prints as empty text instead of raising; edNotaPromissoria is one
        // of these.
        default: return QString();
        }
    }
};

} // namespace

void RegistrarCob347() { RegistrarClasseBanco<TBanco347>(u"347"); }

} // namespace korvo
