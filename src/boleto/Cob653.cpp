// Banco Indusval.
#include "boleto/Cob341.h"

namespace korvo {

namespace {

// Digit, free field and slip texts are this bank's own and replace whatever the base class would
// give. The check digit goes neither into the free field nor into the printed number, which are
// made without calling it.
class TBanco653 final : public TBancoCNAB400Itau {
public:
    // CNAB 400 files, those of bank 341: Cob341Arquivos.cpp.
    TBanco653() : TBancoCNAB400Itau(u"653", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        return Modulo10(TMontagem().F(s.nn, 8).Atual());
    }

    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        // 5 + 8 + 8 + 4 = 25 positions. Number 56 and company code 1234 give "30000", "00000056",
        // "00001234" and "0000". Agency and account have no part in it.
        campo(u"30000").F(s.nn, 8).F(s.ceb, 8)(u"0000");
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, 9)(u'-')(s.dced).Texto();
        ANossoNumero = F(s.nn, 8);
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob653() { RegistrarClasseBanco<TBanco653>(u"653"); }

} // namespace korvo
