// Bradesco, with the variants of its correspondent banks.
#include "boleto/CobBanco.h"

namespace korvo {

namespace {

// Adapts the rules of TBancoAgenciaCarteiraConta to bank 237 and to correspondents chosen by
// s.corr. The check digit, the free field and the printed number each branch on that code, and a
// code without a branch gets the common form. Correspondent 422 builds its number from the current
// year, so its three results agree only when they are made in the same year.
class TBanco237 final : public TBancoAgenciaCarteiraConta {
public:
    TBanco237() : TBancoAgenciaCarteiraConta(u"237", TArquivos::Nenhum) {}

    QString GetNomeBanco() const override { return QStringLiteral("BRADESCO S.A."); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        // The digit is taken over 2 + 2 + 9 places, as many as the 2 + 11 that correspondent 422
        // feeds it below.
        if (s.corr == u"320") return DigitoRegraP(TMontagem().F(s.ct, 2).F(s.agc, 2).F(s.nn, 9).Atual());
        if (s.corr == u"422") {
            TMontagem digitos;
            digitos.F(s.ct, 2);
            NumeroSafra(s, digitos);
            return DigitoRegraP(digitos.Atual());
        }
        return TBancoAgenciaCarteiraConta::CalcularDigitoNossoNumero(ATitulo);
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        if (s.corr == u"229" || s.corr == u"707") {
            // The widths 4 + 2 + 11 + 7 and the closing zero make the 25 positions of the
            // barcode's free field.
            campo.F(s.ag, 4).F(s.ct, 2).F(s.nn, 11).F(s.ced, 7)(u'0');
        } else if (s.corr == u"422") {
            campo.F(s.ag, 4).F(s.ct, 2);
            // NumeroSafra adds 2 + 8 + 1 places, the same 11 that s.nn takes in the branch above,
            // so the total stays 25.
            NumeroSafra(s, campo);
            campo.F(s.cc, 7)(u'0');
        } else {
            TBancoAgenciaCarteiraConta::MontarCampoLivre(ATitulo, campo);
        }
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = AgenciaCodigoCedenteLargo(s);
        AEspecieDocumento = QStringLiteral("DM");
        const QString dv = ATitulo.CalcularDigitoNossoNumero();
        if (s.corr.isEmpty() && s.conta.NossoNumeroRegraPadrao() == 1) {
            ANossoNumero =
                TMontagem().F(s.ct, 3)(u'/').F(QStringView(s.nn).left(4), 4)(u'/').F(s.nn, 7)(u'-')(dv).Texto();
            // Three places in this branch, two in the others.
            ACarteira = F(s.ct, 3);
            UsoBancoSeInformado(s, AUsoBanco);
        } else if (s.corr == u"422") {
            ANossoNumero = TMontagem()
                               .F(s.ct, 2)(u'/')(AnoAtual())
                               .F(s.nn, 8)
                               .Digito(DigitoModulo11Safra(s.nn, 9))(u'-')(dv)
                               .Texto();
            ACarteira = F(s.ct, 2);
            // The text is tested after trimming, so a field of spaces also gets the default. The
            // view owns no characters, hence the copy made by toString.
            const QStringView uso = AparaTexto(s.uso);
            AUsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso.toString();
        } else {
            ANossoNumero = TMontagem().F(s.ct, 2)(u'/').F(s.nn, 11)(u'-')(dv).Texto();
            ACarteira = F(s.ct, 2);
            AUsoBanco = s.uso;
        }
    }

private:
    // The last two digits of the current year.
    static QString AnoAtual() {
        // The remainder is padded to two digits: 2005 gives 5 and then "05". Without the padding
        // the number would lose a place.
        return QStringLiteral("%1").arg(QDateFromDateTime(DataAtualBoleto()).year() % 100, 2, 10, QLatin1Char('0'));
    }
    // Correspondent 422: yy F(nn, 8) and its Safra digit.
    static void NumeroSafra(const TCamposBanco& s, TMontagem& destino) {
        // The Safra digit covers the eight places of s.nn and leaves out the year, although the
        // year is written in front of them.
        const QString numero = F(s.nn, 8);
        destino(AnoAtual())(numero).Digito(DigitoModulo11Safra(numero, 9));
    }
};

} // namespace

void RegistrarCob237() { RegistrarClasseBanco<TBanco237>(u"237"); }

} // namespace korvo
