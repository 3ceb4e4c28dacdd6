/*
 * Holds the shared parts on which the bank classes build: the clock, the view of a slip's fields,
 * the growth of the text buffer, and the digit, free field and slip text rules common to several
 * banks. A free field starts in GetCampoLivreCodigoBarra, which hands an empty buffer to the
 * bank's MontarCampoLivre; that reads the slip through TCamposBanco and appends fixed-width
 * pieces. The only state shared between calls is the clock pointer.
 */
#include "boleto/CobBanco.h"

#include "platform/rtl/Exceptions.h"

namespace korvo {

namespace {

TDateTime RelogioSistema() { return Date(); }

// Never null, since DefinirRelogioBoleto puts the system clock in place of a null, so
// DataAtualBoleto can call it unchecked. It is one plain pointer for the whole program, without a
// lock: replace it only while no other thread reads the date.
TDateTime (*g_relogio)() = &RelogioSistema;

} // namespace

TDateTime DataAtualBoleto() { return g_relogio(); }

void DefinirRelogioBoleto(TDateTime (*relogio)()) { g_relogio = relogio ? relogio : &RelogioSistema; }

// Apart from venc and reg, the members are references into the slip and its account. The object
// must therefore not outlive them, and each rule makes one locally for the length of a call.
TCamposBanco::TCamposBanco(const TTitulo& t, const TContaBancaria& k)
    : titulo(t),
      ag(k.CodigoAgencia()),
      dag(k.DigitoAgencia()),
      posto(k.PostoAgencia()),
      cc(k.NumeroConta()),
      dc(k.DigitoConta()),
      corr(k.BancoCorrespondente()),
      agc(k.CodigoAgenciaCorrespondente()),
      tc(k.TipoContrato()),
      nc(k.NumeroContrato()),
      dct(k.DigitoContrato()),
      tipo(k.TipoConta()),
      uso(k.UsoBanco()),
      ced(t.Cedente().CodigoCedente()),
      dced(t.Cedente().DigitoCodigoCedente()),
      cv(t.Cedente().CodigoConvenio()),
      ceb(t.Cedente().CodigoEmpresaBanco()),
      ct(t.Carteira()),
      nn(t.NossoNumero()),
      parc(t.Parcela()),
      dj(t.DataJuliana()),
      venc(t.DataVencimento()),
      reg(t.CobrancaRegistrada()),
      conta(k) {}

// Capacity at least doubles, so a full buffer of 64 that needs one more unit goes to 128. Views
// taken earlier from Atual() no longer follow the buffer after this.
void TMontagem::Crescer(qsizetype minimo) {
    const qsizetype capacidade = std::max(minimo, 2 * m_capacidade);
    auto novo = std::make_unique<char16_t[]>(std::size_t(capacidade));
    // The copy has to come before the move below: m_dados may point into the old heap block, which
    // the move frees.
    std::copy(m_dados, m_dados + m_tamanho, novo.get());
    m_heap = std::move(novo);
    m_dados = m_heap.get();
    m_capacidade = capacidade;
}

QString DigitoRegraP(QStringView digitos) {
    // 11 - r would be 10 for a remainder of 1 and 11 for 0, hence the two special cases. A
    // remainder of 4 gives "7", one of 10 gives "1".
    const int r = RestoModulo11(digitos, 7);
    if (r == 1) return QStringLiteral("P");
    if (r == 0) return QStringLiteral("0");
    return DigitoTexto(11 - r);
}

void UsoBancoSeInformado(const TCamposBanco& s, QString& AUsoBanco) {
    if (!AparaTexto(s.uso).isEmpty()) AUsoBanco = F(s.uso, 7);
}

QString AgenciaCodigoCedenteLargo(const TCamposBanco& s) {
    return TMontagem().F(s.ag, 4)(u'-')(s.dag)(u'/').F(s.ced, LarguraCedente(s.ced))(u'-')(s.dced).Texto();
}

QString TBancoCampoLivre::GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const {
    // A fresh buffer for each call matters, because some banks compute a digit over everything
    // campo holds.
    TMontagem campo;
    MontarCampoLivre(ATitulo, campo);
    return campo.Texto();
}

// Nenhum leaves quietly with false; the other two values raise and differ only in the wording of
// the message. The bank's name comes from the virtual GetNomeBanco, so the text names the derived
// class's bank.
bool TBancoBase::LerRetorno(TCobranca&, TFonteLinhas&) const {
    switch (m_arquivos) {
    case TArquivos::Nenhum: return false;
    case TArquivos::NaoDisponivel:
        throw Exception(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                            .arg(m_codigo, GetNomeBanco()));
    case TArquivos::NaoDisponivelRetornoDizRemessa: break;
    }
    throw Exception(QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(m_codigo, GetNomeBanco()));
}

bool TBancoBase::GerarRemessa(TCobranca&, TSaidaLinhas&) const {
    if (m_arquivos == TArquivos::Nenhum) return false;
    throw Exception(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(m_codigo, GetNomeBanco()));
}

QString TBancoAgenciaCarteiraConvenio::CalcularDigitoNossoNumero(const TTitulo& ATitulo) const {
    const TCamposBanco s(ATitulo);
    return Modulo10(TMontagem().F(s.ag, 4).F(s.ct, 3).F(s.nn, 10).Atual());
}

void TBancoAgenciaCarteiraConvenio::MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const {
    const TCamposBanco s(ATitulo);
    // 4 + 3 + 7 + 10 + 1 = 25 positions. The agreement code is in the field but not under the
    // digit, which covers agency, carteira and number.
    campo.F(s.ag, 4).F(s.ct, 3).F(s.cv, 7).F(s.nn, 10)(CalcularDigitoNossoNumero(ATitulo));
}

QString TBancoAgenciaCarteiraConvenio::NossoNumeroAgenciaCarteira(const TCamposBanco& s, QStringView digitoAgencia,
                                                                  bool hifen) {
    TMontagem nn(24);
    nn.F(s.ag, 4)(digitoAgencia)(u'/').F(s.ct, 3)(u'/').F(s.nn, 10);
    if (hifen) nn(u'-');
    // The digit is requested from the slip, so this static helper needs no bank object.
    return nn(s.titulo.CalcularDigitoNossoNumero()).Texto();
}

void TBancoAgenciaCincoPosicoes::FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                                QString& ANossoNumero, QString& ACarteira,
                                                QString& AEspecieDocumento, QString& AUsoBanco) const {
    const TCamposBanco s(ATitulo);
    // The agency is five wide here but four wide in the number below, where its digit follows it.
    AAgenciaCodigoCedente = TMontagem().F(s.ag, 5)(u'/').F(s.ced, 8)(s.dced).Texto();
    ANossoNumero = NossoNumeroAgenciaCarteira(s, F(s.dag, 1), true);
    ACarteira = F(s.ct, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = AparaTexto(s.uso).toString();
}

QString TBancoAgenciaCarteiraConta::CalcularDigitoNossoNumero(const TTitulo& ATitulo) const {
    const TCamposBanco s(ATitulo);
    return DigitoRegraP(TMontagem().F(s.ct, 2).F(s.nn, 11).Atual());
}

void TBancoAgenciaCarteiraConta::MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const {
    const TCamposBanco s(ATitulo);
    // 4 + 2 + 11 + 7 + 1 = 25 positions. The check digit is left out, so a "P" does not get into
    // the field.
    campo.F(s.ag, 4).F(s.ct, 2).F(s.nn, 11).F(s.cc, 7)(u'0');
}

} // namespace korvo
