// Banco Itaú.
#include "boleto/Cob341.h"

namespace korvo {

namespace {

// Supplies the check digit, the free field and the printed texts of bank 341, while the file
// handling comes from TBancoCNAB400Itau. The free field calls CalcularDigitoNossoNumero and then
// adds a second digit over its own later part.
class TBanco341 final : public TBancoCNAB400Itau {
public:
    // CNAB 400 files: Cob341Arquivos.cpp.
    TBanco341() : TBancoCNAB400Itau(u"341", TArquivos::NaoDisponivel) {}

    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }

    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override {
        const TCamposBanco s(ATitulo);
        // The digit covers 4 + 5 + 3 + 8 = 20 places, with s.ag and s.cc ahead of s.ct and s.nn.
        // The free field has the two pairs the other way round.
        return Modulo10(TMontagem().F(s.ag, 4).F(s.cc, 5).F(s.ct, 3).F(s.nn, 8).Atual());
    }

    // Carteira, nosso número and its digit, agency, account and the agency/account digit.
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override {
        const TCamposBanco s(ATitulo);
        campo.F(s.ct, 3).F(s.nn, 8)(CalcularDigitoNossoNumero(ATitulo));
        // Marks where s.ag starts, so that the second digit covers only the nine places added
        // next. In a field that began empty this is 3 + 8 + 1 = 12.
        const qsizetype inicioConta = campo.Atual().size();
        campo.F(s.ag, 4).F(s.cc, 5);
        const int digitoConta = DigitoModulo10(campo.Atual().sliced(inicioConta));
        // The digit and the three zeros bring the field from 21 to its 25 positions.
        campo.Digito(digitoConta)(u"000");
    }

    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
        const TCamposBanco s(ATitulo);
        AAgenciaCodigoCedente = TMontagem().F(s.ag, 4)(u'/').F(s.ced, 5)(u'-')(s.dced).Texto();
        ANossoNumero = TMontagem().F(s.ct, 3)(u'/').F(s.nn, 8)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
        ACarteira = F(s.ct, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = AparaTexto(s.uso).toString();
    }
};

} // namespace

void RegistrarCob341() { RegistrarClasseBanco<TBanco341>(u"341"); }

} // namespace korvo
