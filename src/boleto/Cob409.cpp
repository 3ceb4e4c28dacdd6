// Unibanco.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

class TBanco409 final : public TBancoBase {
public:
    TBanco409() : TBancoBase(u"409", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo11(TMontagem().F(s.nn, 10).Atual(), 9, false);
    }

    // "04", the due date as YYMMDD, agency and its digit, the nosso número with its
    // digit, and the super digit over "1" and the nosso número.
    QString GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        const QDate venc = QDateFromDateTime(s.venc);
        TMontagem campo(25);
        campo(u"04").Numero(venc.year() % 100, 2).Numero(venc.month(), 2).Numero(venc.day(), 2);
        const QString numero = NossoNumeroComDigito(s, CalcularDigitoNossoNumero(ATitulo));
        campo.F(s.ag, 4).F(s.dag, 1)(numero);
        return campo.Digito(SuperDigito(numero)).Texto();
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().R(s.ag, 4)(u'-').F(s.dag, 1)(u'/').F(s.ced, 6)(u'-').F(s.dced, 1).Texto();
        const QString numero = NossoNumeroComDigito(s, ATitulo.CalcularDigitoNossoNumero());
        ANossoNumero = TMontagem()(u"1/")(numero)(u'/').Digito(SuperDigito(numero)).Texto();
        ACarteira = L(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    // F(nn, 10) and its check digit.
    static QString NossoNumeroComDigito(const TCamposBanco& s, const QString& dv) {
        return TMontagem().F(s.nn, 10)(dv).Texto();
    }
    // Modulo 11 of "1" and the nosso número with its digit.
    static int SuperDigito(QStringView numero) { return DigitoModulo11(TMontagem()(u'1')(numero).Atual(), 9); }
};

} // namespace

void RegistrarCob409() { RegistrarClasseBanco<TBanco409>(u"409"); }

} // namespace korvo
