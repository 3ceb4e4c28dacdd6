// Sicoob.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// The check digit has a rule of its own, with weights that repeat from the left, so the width of
// each part matters: moving a digit by one position changes its weight.
class TBanco756 final : public TBancoCampoLivre {
public:
    TBanco756() : TBancoCampoLivre(u"756", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("SICOOB"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override { return CalcularDigitoSicoob(ATitulo); }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 = 25 positions; the carteira goes in twice, at widths 1
        // and 2. Leading zeros come off the code before it is fitted into 6 positions.
        campo.F(s.ct, 1).F(s.ag, 4).F(s.ct, 2).F(SemZerosEsquerda(s.ced), 6).F(s.dced, 1).F(s.nn, 7)
            .F(CalcularDigitoNossoNumero(ATitulo), 1)
            .Campo(s.parc, 3, true, u'0');
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(RemoverZerosEsquerda(s.ced), 6)(s.dced).Texto();
        TMontagem nn;
        nn.F(s.nn, 7);
        // The account's setting affects only the printed number; the free field carries the digit
        // in either case.
        if (s.conta.ImprimirDigitoBoleto() == 1) nn(u'-')(ATitulo.CalcularDigitoNossoNumero());
        ANossoNumero = nn.Texto();
        ACarteira = F(s.ct, 1);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }

private:
    // Cooperative, beneficiary code with its digit and nosso número (21 digits) under
    // the weights 3, 1, 9, 7 from the left; r = sum mod 11; 11 - r, or 0 when r is 0 or 1.
    static QString CalcularDigitoSicoob(const TTitulo& ATitulo) {
        const TCamposBanco s(ATitulo);
        TMontagem cliente;
        cliente.F(s.ced, 9).F(s.dced, 1);
        TMontagem digitos;
        digitos.F(s.ag, 4).F(cliente.Atual(), 10).F(s.nn, 7);
        static constexpr int pesos[4] = {3, 1, 9, 7};
        int soma = 0;
        const QStringView d = digitos.Atual();
        // Agency 1, code 1 with digit 9 and number 21 give "000100000000190000021". The sum is 7 +
        // 3 + 9 + 14 + 3 = 36, the remainder 3 and the digit 8.
        for (qsizetype i = 0; i < d.size(); ++i) soma += ValorDigito(d[i]) * pesos[i % 4];
        const int r = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which do not fit in one position.
        return DigitoTexto(r > 1 ? 11 - r : 0);
    }
};

} // namespace

void RegistrarCob756() { RegistrarClasseBanco<TBanco756>(u"756"); }

} // namespace korvo
