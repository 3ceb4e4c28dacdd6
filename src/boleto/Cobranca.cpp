/*
 * Copies the slip model, works out what depends on a slip's bank, and keeps the slip list. Each
 * Assign copies field by field and hands the owned parts to their own Assign, so a new field joins
 * a copy only once it is added there by hand. Bank rules are reached from the bank of the
 * beneficiary's account through ClasseBancoParaOperacao, which gives the class that does the work.
 * CodigoBarra checks the value and the free field before TCobCodBar::Montar, which copies fixed
 * lengths without checking them. The list owns its slips and recognises them by address, not by
 * content.
 */
#include "boleto/Cobranca.h"

#include "boleto/BancoRegistry.h"
#include "boleto/CobBanco.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"


namespace korvo {

namespace {

// Built once and shared by CalcularDigitoNossoNumero and CodigoBarra; the reference stays valid
// because the text is static.
const QString& MensagemBoletosIndisponiveis() {
    static const QString m = QStringLiteral("Os boletos para o banco %1 não estão disponíveis");
    return m;
}

// Asks for `linhas` cache lines from `inicio` on without waiting for them.
void PedirLinhas(const void* inicio, int linhas) {
    const char* p = static_cast<const char*>(inicio);
    // The step is 64 bytes, so 7 lines reach over 448 bytes. A prefetch is only a hint and does
    // not fault, so the count need not match the object's size exactly.
    for (int i = 0; i < linhas; ++i) __builtin_prefetch(p + 64 * i);
}

// "100.000.000,00": an amount in a message, with the Brazilian separators.
QString ValorEmMensagem(Currency valor) { return FormatarMoeda(valor, u'.', u','); }

} // namespace

// --- TEndereco ---------------------------------------------------------------------

void TEndereco::Assign(const TEndereco& AEndereco) {
    // QString shares its characters when copied, here and in the Assign methods below, and
    // duplicates them only when one side is written.
    fRua = AEndereco.fRua;
    fNumero = AEndereco.fNumero;
    fComplemento = AEndereco.fComplemento;
    fBairro = AEndereco.fBairro;
    fCidade = AEndereco.fCidade;
    fEstado = AEndereco.fEstado;
    fCEP = AEndereco.fCEP;
    fEMail = AEndereco.fEMail;
}

// --- TBanco ------------------------------------------------------------------------

void TBanco::SetCodigo(const QString& valor) {
    char16_t digitos[3];
    FormatarCampoEm(digitos, valor, 3, false, u'0');
    const QStringView codigo(digitos, 3);
    // "1" becomes "001" and an empty value "000", which counts as no code. The last branch makes a
    // new text only when the stored one differs, so setting "1" again keeps the existing "001".
    if (codigo == u"000") fCodigo.clear();
    else if (codigo == valor) fCodigo = valor; // already formatted: shares the text
    else if (codigo != fCodigo) fCodigo = codigo.toString();
    // Has to follow every change of fCodigo: CodigoBarra writes the bank's positions from this
    // number alone when it is not negative.
    fNumeroCodigo = fCodigo.isEmpty() ? -1 : NumeroCodigoBanco(codigo);
}

QString TBanco::Digito() const { return fCodigo.isEmpty() ? QString() : Modulo11(fCodigo, 9, false); }

QString TBanco::Nome() const {
    // The first text is for a code without a bank class, the second for a class that lacks this
    // operation.
    return ClasseBancoParaOperacao(*this, TOperacaoBanco::GetNomeBanco,
                                   QStringLiteral("O banco %1 não está disponível"),
                                   QStringLiteral("O nome do banco %1 não está disponível"))
        .GetNomeBanco();
}

// Going through SetCodigo keeps text and number in step; a code already stored has its three
// positions, so its text is shared.
void TBanco::Assign(const TBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

// --- TContaBancaria ------------------------------------------------------------------

void TContaBancaria::Assign(const TContaBancaria& AContaBancaria) {
    const TContaBancaria& o = AContaBancaria;
    fBanco.Assign(o.fBanco);
    fCodigoAgencia = o.fCodigoAgencia;
    fDigitoAgencia = o.fDigitoAgencia;
    fPostoAgencia = o.fPostoAgencia;
    fNumeroConta = o.fNumeroConta;
    fDigitoConta = o.fDigitoConta;
    fNomeCliente = o.fNomeCliente;
    fTipoConta = o.fTipoConta;
    fUsoBanco = o.fUsoBanco;
    fTipoContrato = o.fTipoContrato;
    fNumeroContrato = o.fNumeroContrato;
    fDigitoContrato = o.fDigitoContrato;
    // Read by the bank rules as well: a copied slip must give the same free field,
    // barcode and texts as its source.
    fBancoCorrespondente = o.fBancoCorrespondente;
    fCodigoAgenciaCorrespondente = o.fCodigoAgenciaCorrespondente;
    fDigitoAgenciaCorrespondente = o.fDigitoAgenciaCorrespondente;
    fNumeroContaCorrespondente = o.fNumeroContaCorrespondente;
    fDigitoContaCorrespondente = o.fDigitoContaCorrespondente;
    fImprimirDigitoBoleto = o.fImprimirDigitoBoleto;
    fNossoNumeroRegraPadrao = o.fNossoNumeroRegraPadrao;
}

// --- TPessoa, TCedente -------------------------------------------------------------------

void TPessoa::Assign(const TPessoa& APessoa) {
    fTipoInscricao = APessoa.fTipoInscricao;
    fNumeroCPFCGC = APessoa.fNumeroCPFCGC;
    fNome = APessoa.fNome;
    fEnderecoCedente = APessoa.fEnderecoCedente;
    fRazaoSocial = APessoa.fRazaoSocial;
    // Address and account exist only once used. A source part never used empties the target's part
    // if there is one and creates nothing otherwise.
    fEndereco.Assign(APessoa.fEndereco);
    fContaBancaria.Assign(APessoa.fContaBancaria);
}

void TCedente::Assign(const TCedente& ACedente) {
    // Assign is not virtual: called through a TPessoa reference it copies the base fields only and
    // leaves the ones below.
    TPessoa::Assign(ACedente);
    fCodigoConvenio = ACedente.fCodigoConvenio;
    fCodigoCedente = ACedente.fCodigoCedente;
    fDigitoCodigoCedente = ACedente.fDigitoCodigoCedente;
    fLinhaDigitavelRecibPagador = ACedente.fLinhaDigitavelRecibPagador;
    fCedente7posicoes = ACedente.fCedente7posicoes;
    // Bank 653's free field reads it.
    fCodigoEmpresaBanco = ACedente.fCodigoEmpresaBanco;
}

// --- TTitulo ---------------------------------------------------------------------------

TTitulo::TTitulo() : fLocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")) {}

TTitulo::~TTitulo() = default;

void TTitulo::Assign(const TTitulo& ATitulo) {
    const TTitulo& o = ATitulo;
    fOcorrenciaOriginal = o.fOcorrenciaOriginal;
    fTipoOcorrencia = o.fTipoOcorrencia;
    fMotivoRejeicaoComando = o.fMotivoRejeicaoComando;
    fCedente.Assign(o.fCedente);
    fSacado.Assign(o.fSacado);
    fSacadoAvalista.Assign(o.fSacadoAvalista);
    fLocalPagamento = o.fLocalPagamento;
    fSeuNumero = o.fSeuNumero;
    fNossoNumero = o.fNossoNumero;
    fNumeroDocumento = o.fNumeroDocumento;
    fCarteira = o.fCarteira;
    fAceiteDocumento = o.fAceiteDocumento;
    fImprimeComprovanteEntrega = o.fImprimeComprovanteEntrega;
    fImprimeFichaRegistro = o.fImprimeFichaRegistro;
    fEspecieDocumento = o.fEspecieDocumento;
    fDataProcessamento = o.fDataProcessamento;
    fDataDocumento = o.fDataDocumento;
    fDataVencimento = o.fDataVencimento;
    fDataOcorrencia = o.fDataOcorrencia;
    fDataCredito = o.fDataCredito;
    fDataAbatimento = o.fDataAbatimento;
    fDataDesconto = o.fDataDesconto;
    fDataMoraJuros = o.fDataMoraJuros;
    fDataProtesto = o.fDataProtesto;
    fDataBaixa = o.fDataBaixa;
    fValorDocumento = o.fValorDocumento;
    fValorDespesaCobranca = o.fValorDespesaCobranca;
    fValorAbatimento = o.fValorAbatimento;
    fValorDesconto = o.fValorDesconto;
    fValorMoraJuros = o.fValorMoraJuros;
    fValorIOF = o.fValorIOF;
    fValorOutrasDespesas = o.fValorOutrasDespesas;
    fValorOutrosCreditos = o.fValorOutrosCreditos;
    // The list is shared until one of the two slips changes its lines; Qt then gives that slip its
    // own copy.
    fInstrucoes = o.fInstrucoes;
    fEmissaoBoleto = o.fEmissaoBoleto;
    fValorDescontoAbatimento = o.fValorDescontoAbatimento;
    fValorCobrado = o.fValorCobrado;
    fParcela = o.fParcela;
    fTipoIdentificadorBoleto = o.fTipoIdentificadorBoleto;
    fCobrancaRegistrada = o.fCobrancaRegistrada;
    fGeraObsevacaoPadraoVariaveis = o.fGeraObsevacaoPadraoVariaveis;
    // Bank 399's free field without registration reads it.
    fDataJuliana = o.fDataJuliana;
}

QString TTitulo::CalcularDigitoNossoNumero() const {
    // Even this const read creates the beneficiary's account if nothing has used it yet; its bank
    // then has no code.
    return ClasseBancoParaOperacao(
               fCedente.ContaBancaria().Banco(), TOperacaoBanco::CalcularDigitoNossoNumero,
               MensagemBoletosIndisponiveis(),
               QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível"))
        .CalcularDigitoNossoNumero(*this);
}

// Not const, because it also updates fChaveASBACE. The first check that fails decides the message:
// due date, value, bank class, then length of the free field.
TCobCodBar TTitulo::CodigoBarra() {
    // Slips read one after another seldom stay in the cache. The lines the barcode
    // reads are asked for at once, so that their misses overlap instead of coming one
    // after another: the slip's first fields (those the barcode reads lead the class),
    // then, once the account's address is known, its first fields and the characters
    // of the nosso número.
    PedirLinhas(this, 7);
    const TContaBancaria& conta = fCedente.ContaBancaria();
    PedirLinhas(&conta, 5);
    PedirLinhas(fNossoNumero.constData(), 1);
    const TBanco& bancoTitulo = conta.Banco();
    char16_t digitosBanco[3];
    // 341 gives '3', '4', '1' and 21 gives '0', '2', '1'. The other branch serves a bank without a
    // code, which gives "000", and a code that holds something other than digits.
    if (const int numero = bancoTitulo.NumeroCodigo(); numero >= 0) {
        digitosBanco[0] = char16_t(u'0' + numero / 100);
        digitosBanco[1] = char16_t(u'0' + numero / 10 % 10);
        digitosBanco[2] = char16_t(u'0' + numero % 10);
    } else {
        FormatarCampoEm(digitosBanco, bancoTitulo.Codigo(), 3, false, u'0');
    }
    const QStringView codigo(digitosBanco, 3);

    const int fator = ValorFatorVencimento(fDataVencimento);

    // 1.234,56 becomes 123456 and is written as "0000123456". Montar converts the cents to an
    // unsigned number and keeps ten digits, so a negative value would turn into a huge one.
    const std::int64_t centavos = fValorDocumento.RoundedCents();
    if (centavos < 0)
        throw Exception(QStringLiteral("O valor do documento (%1) é negativo e não pode ir para o código de barras")
                            .arg(ValorEmMensagem(fValorDocumento)));
    // One cent more than the limit, 10000000000, would come out as ten zeros without any error.
    if (centavos > 9999999999LL)
        throw Exception(QStringLiteral("O valor do documento (%1) não cabe nas dez posições do código de barras; "
                                       "o maior valor é 99.999.999,99")
                            .arg(ValorEmMensagem(fValorDocumento)));

    const TBancoClasse& banco = ClasseBancoParaOperacao(
        bancoTitulo, TOperacaoBanco::GetCampoLivreCodigoBarra, MensagemBoletosIndisponiveis(),
        QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível"));
    // The free field is read below through a view, so this object must stay alive and unchanged
    // until the key and the barcode have copied it.
    TMontagem campo;
    banco.MontarCampoLivre(*this, campo);
    const QStringView livre = campo.Atual();
    // Montar copies exactly 25 characters whatever the view's size; a shorter field would make it
    // read past the end.
    if (livre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 posições em vez de 25: '%3'")
                            .arg(codigo).arg(livre.size()).arg(livre));

    // Written only after the checks above have passed. On a shared text data() would first
    // duplicate characters that are about to be overwritten, so that case takes a new text.
    if (codigo == u"021") {
        // The key keeps its own text; one not shared with another is written over.
        if (fChaveASBACE.size() == 25 && fChaveASBACE.isDetached())
            std::copy(livre.utf16(), livre.utf16() + 25, reinterpret_cast<char16_t*>(fChaveASBACE.data()));
        else
            fChaveASBACE = livre.toString();
    } else {
        // Keeps a slip whose bank was changed from 021 from carrying the old key.
        fChaveASBACE.clear();
    }
    // 3 bank positions, "9", 4 of factor, 10 of value and 25 of free field make 43; Montar adds
    // the check digit as the 44th.
    return TCobCodBar::Montar(codigo, fator, centavos, livre);
}

QString TTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const {
    // No remainder is taken, despite the name: "10", "20" and "5" give "35".
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}

// --- TTituloList ---------------------------------------------------------------------

void TTituloList::VerificarIndice(int Index, int limite) const {
    // `limite` is itself allowed. Insert passes Count(), so a slip can go after the last one; the
    // others pass Count() - 1, which is -1 for an empty list and refuses every index.
    if (Index < 0 || Index > limite)
        throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}

int TTituloList::Add(const TTitulo& ATitulo) {
    // The copy is a plain TTitulo even when the source is of a derived class, so FindInstanceOf
    // does not find it under that class. It is complete before it enters the list.
    auto copia = std::make_unique<TTitulo>();
    copia->Assign(ATitulo);
    m_itens.push_back(std::move(copia));
    return Count() - 1;
}

void TTituloList::Insert(int Index, std::unique_ptr<TTitulo> ATitulo) {
    VerificarIndice(Index, Count());
    if (!ATitulo) throw Exception(QStringLiteral("Não há título para incluir na lista"));
    // A linear search, which Acrescentar avoids. Without the release, the parameter would free the
    // slip while the list still points to it.
    if (IndexOf(ATitulo.get()) >= 0) {
        (void)ATitulo.release(); // already owned here: keep one owner
        throw Exception(QStringLiteral("O título já está na lista"));
    }
    m_itens.insert(m_itens.begin() + Index, std::move(ATitulo));
}

TTitulo& TTituloList::Items(int Index) const {
    VerificarIndice(Index, Count() - 1);
    // The reference is to the slip, not to its place in the vector, so it outlives insertions and
    // ends when the slip is removed or replaced.
    return *m_itens[std::size_t(Index)];
}

void TTituloList::SetItem(int Index, std::unique_ptr<TTitulo> ATitulo) {
    VerificarIndice(Index, Count() - 1);
    if (!ATitulo) throw Exception(QStringLiteral("Não há título para incluir na lista"));
    // Storing a slip over itself changes nothing. This must come before the search below, which
    // would find the same slip and raise.
    if (m_itens[std::size_t(Index)].get() == ATitulo.get()) {
        (void)ATitulo.release();
        return;
    }
    if (IndexOf(ATitulo.get()) >= 0) {
        (void)ATitulo.release();
        throw Exception(QStringLiteral("O título já está na lista"));
    }
    // Frees the slip that stood here; references to it end at this point.
    m_itens[std::size_t(Index)] = std::move(ATitulo);
}

int TTituloList::Remove(const TTitulo* ATitulo) {
    const int i = IndexOf(ATitulo);
    // The pointer is only compared, never followed, so an unknown slip just gives -1. After a
    // removal it no longer points to a live slip.
    if (i >= 0) m_itens.erase(m_itens.begin() + i);
    return i;
}

void TTituloList::Delete(int Index) {
    VerificarIndice(Index, Count() - 1);
    // Later slips move down one index, so a loop that deletes several should run from the end.
    m_itens.erase(m_itens.begin() + Index);
}

int TTituloList::IndexOf(const TTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (m_itens[std::size_t(i)].get() == ATitulo) return i;
    return -1;
}

} // namespace korvo
