// Caixa Econômica Federal.
#include "boleto/Cob104.h"

#include "boleto/ArquivoCNAB.h"
#include "platform/rtl/Exceptions.h"

namespace korvo {

// Computes the slip fields of bank 104 and sends collection files to the CNAB 240 or CNAB 400
// methods. The remittance follows the layout set in the collection, while the return follows the
// length of its first line. The nosso número is handled in 17 positions throughout, and its digit
// is printed on the slip but left out of the free field.
QString TBanco104::CalcularDigitoNossoNumero(const TTitulo& ATitulo) const {
    const TCamposBanco s(ATitulo);
    return Modulo11(TMontagem().F(s.nn, 17).Atual(), 9, false);
}

// Beneficiary code, then the nosso número in three pieces with its first two
// characters (collection kind and issuer) between them, then Modulo 11 of it all.
void TBanco104::MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const {
    const TCamposBanco s(ATitulo);
    TMontagem n;
    // v looks into the text held by n, so n must outlive it and take no further pieces while v is
    // in use.
    const QStringView v = n.F(s.nn, 17).Atual();
    // Both branches fill seven positions: the whole code, or six positions and the code's digit.
    if (ATitulo.Cedente().Cedente7posicoes()) campo.F(s.ced, 7);
    else campo.F(s.ced, 6).F(s.dced, 1);
    // For 14123456789012345 this gives 123, 1, 456, 4 and 789012345, so the same 17 digits in
    // another order.
    campo(v.mid(2, 3))(v[0])(v.mid(5, 3))(v[1])(v.mid(8, 9));
    // The digit covers the 24 positions already in place (7 + 17) and becomes the 25th, so it has
    // to come last.
    campo.Digito(DigitoModulo11(campo.Atual(), 9));
}

void TBanco104::FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const {
    const TCamposBanco s(ATitulo);
    AAgenciaCodigoCedente = TMontagem()
                                .F(s.ag, 4)(u'/')
                                .F(s.ced, ATitulo.Cedente().Cedente7posicoes() ? 7 : 6)(u'-')(s.dced)
                                .Texto();
    ANossoNumero = TMontagem().F(s.nn, 17)(u'-')(ATitulo.CalcularDigitoNossoNumero()).Texto();
    ACarteira = L(s.ct, 2);
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento());
    AUsoBanco = AparaTexto(s.uso).toString();
}

bool TBanco104::GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const {
    switch (ACobranca.LayoutArquivo()) {
    case laCNAB240: return GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400: return GerarRemessaCNAB400(ACobranca, Remessa);
    case laOutro: break;
    }
    return false;
}

bool TBanco104::LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const {
    // This check has to come first, because the next line dereferences the result of Espiar.
    VerificarRetornoVazio(Retorno);
    // The line is only peeked at, so the layout's own reader still gets it as its header.
    const qsizetype tamanho = Retorno.Espiar()->size();
    if (tamanho == 240) return LerRetornoCNAB240(ACobranca, Retorno);
    if (tamanho == 400) return LerRetornoCNAB400(ACobranca, Retorno);
    throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

QString TBanco104::Especie(TEspecieDocumento e) {
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataServico: return QStringLiteral("TS");
    // Kinds without an abbreviation leave the field empty on the slip.
    default: return QString();
    }
}

void RegistrarCob104() { RegistrarClasseBanco<TBanco104>(u"104"); }

} // namespace korvo
