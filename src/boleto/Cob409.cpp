// Unibanco.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco409 final : public TBancoCampoLivre {
public:
    TBanco409() : TBancoCampoLivre(u"409", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, 10).Atual(), 9, false);
    }

    // "04", the due date as YYMMDD, agency and its digit, the nosso número with its
    // digit, and the super digit over "1" and the nosso número.
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        const QDate venc = QDateFromDateTime(s.venc);
        campo(u"04").Numero(venc.year() % 100, 2).Numero(venc.month(), 2).Numero(venc.day(), 2);
        TMontagem numero;
        NossoNumeroComDigito(s, CalcularDigitoNossoNumero(ATitulo), numero);
        campo.F(s.ag, 4).F(s.dag, 1)(numero.Atual());
        campo.Digito(SuperDigito(numero.Atual()));
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().R(s.ag, 4)(u'-').F(s.dag, 1)(u'/').F(s.ced, 6)(u'-').F(s.dced, 1).Texto();
        TMontagem numero;
        NossoNumeroComDigito(s, ATitulo.CalcularDigitoNossoNumero(), numero);
        ANossoNumero = TMontagem()(u"1/")(numero.Atual())(u'/').Digito(SuperDigito(numero.Atual())).Texto();
        ACarteira = L(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    // F(nn, 10) and its check digit, written into `destino`.
    static void NossoNumeroComDigito(const TCamposBanco& s, const QString& dv, TMontagem& destino) {
        destino.F(s.nn, 10)(dv);
    }
    // Modulo 11 of "1" and the nosso número with its digit.
    static int SuperDigito(QStringView numero) { return DigitoModulo11(TMontagem()(u'1')(numero).Atual(), 9); }
};

} // namespace

void RegistrarCob409() { RegistrarClasseBanco<TBanco409>(u"409"); }

} // namespace korvo
