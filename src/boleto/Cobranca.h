#pragma once
// The boleto object model: the slip (TTitulo) with its beneficiary, payer, guarantor,
// address, bank account and bank; the owning slip list; the collection (TCobranca).
//
// Every property reads and writes the field of its name with an "f" in front. Fields
// are declared in their declaration order, except those that the barcode reads, which
// come first in their class; accessors in the published order. The
// owned parts are members created with their owner and never replaced: Assign copies
// values into them. Objects are not copyable; Assign is the copy, with the field list
// that each class gives.
//
// Bank rules are reached through the bank registry (BancoRegistry.h); nothing here
// knows a particular bank.

#include "boleto/ArenaTitulos.h"
#include "boleto/CobCodBar.h"
#include "boleto/CobrancaRotinas.h"
#include "boleto/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <typeinfo>
#include <vector>

namespace korvo {

class TFormBoleto;
class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

// Accessors of a property backed by the field of its name.
#define KORVO_BOLETO_TEXTO(Nome)                                   \
    const QString& Nome() const { return f##Nome; }                \
    void Set##Nome(const QString& valor) { f##Nome = valor; }
#define KORVO_BOLETO_VALOR(Tipo, Nome)                             \
    Tipo Nome() const { return f##Nome; }                          \
    void Set##Nome(Tipo valor) { f##Nome = valor; }
#define KORVO_BOLETO_PARTE(Tipo, Nome)                             \
    Tipo& Nome() { return f##Nome; }                               \
    const Tipo& Nome() const { return f##Nome; }

// --- Enumerations (ordinal values from 0, in this order) ---------------------------

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural,
    edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico,
    edWarrant
};

// 0 to 13 are remittance commands, 14 to 70 return occurrences.
enum TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado, toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
    toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio, toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados, toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca, toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto, toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital, toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas, toRetornoAcertoDepositaria, toRetornoOutrasOcorrencias
};

// A text of fixed capacity: a longer value is cut to the capacity when assigned.
template <int Capacidade>
class TTextoCurto {
public:
    TTextoCurto() = default;
    TTextoCurto(const QString& valor) : m_texto(valor.left(Capacidade)) {}
    operator const QString&() const { return m_texto; }
    const QString& Texto() const { return m_texto; }
    friend bool operator==(const TTextoCurto&, const TTextoCurto&) = default;

private:
    QString m_texto;
};
using TEstado = TTextoCurto<2>;
using TCEP = TTextoCurto<8>;

// A part of its owner created at its first use, through either accessor, and kept
// from then on for the owner's life (it is never replaced): a part that nothing reads
// or writes takes no memory, and a slip that only some rules fill stays small.
template <class T>
class TParteSobDemanda {
public:
    TParteSobDemanda() = default;
    TParteSobDemanda(const TParteSobDemanda&) = delete;
    TParteSobDemanda& operator=(const TParteSobDemanda&) = delete;

    T& operator*() const {
        if (!m_parte) m_parte = std::make_unique<T>();
        return *m_parte;
    }
    // Copies the source part through T::Assign; a source part never used is an empty one.
    void Assign(const TParteSobDemanda& AOrigem) {
        if (AOrigem.m_parte) (**this).Assign(*AOrigem.m_parte);
        else if (m_parte) m_parte->Assign(Vazia());
    }

private:
    static const T& Vazia() {
        static const T vazia;
        return vazia;
    }
    mutable std::unique_ptr<T> m_parte;
};

// --- Address ---------------------------------------------------------------------

class TEndereco {
public:
    KORVO_OBJETOS_NA_ARENA
    TEndereco() = default;
    TEndereco(const TEndereco&) = delete;
    TEndereco& operator=(const TEndereco&) = delete;

    KORVO_BOLETO_TEXTO(Rua)
    KORVO_BOLETO_TEXTO(Numero)
    KORVO_BOLETO_TEXTO(Complemento)
    KORVO_BOLETO_TEXTO(Bairro)
    KORVO_BOLETO_TEXTO(Cidade)
    const QString& Estado() const { return fEstado; }
    void SetEstado(const QString& valor) { fEstado = valor; }
    const QString& CEP() const { return fCEP; }
    void SetCEP(const QString& valor) { fCEP = valor; }
    KORVO_BOLETO_TEXTO(EMail)

    // Copies all eight properties.
    void Assign(const TEndereco& AEndereco);

private:
    QString fRua, fNumero, fComplemento, fBairro, fCidade, fEMail;
    TEstado fEstado;
    TCEP fCEP;
};

// --- Bank ------------------------------------------------------------------------

class TBanco {
public:
    TBanco() = default;
    TBanco(const TBanco&) = delete;
    TBanco& operator=(const TBanco&) = delete;

    // The three-digit code, or empty. Writing formats the value to three positions
    // (FormatarCampo, zeros in front); "000" (an empty value included) leaves it empty.
    const QString& Codigo() const { return fCodigo; }
    void SetCodigo(const QString& valor);
    // The code as a number, kept beside its text; -1 without a code or when it holds
    // anything but digits. The barcode finds its bank class by it without reading the text.
    int NumeroCodigo() const { return fNumeroCodigo; }
    // Modulo 11 (base 9) of the code; empty without a code. 001 gives 9, 341 gives 7.
    QString Digito() const;
    // The name of the bank, from its bank class. Raises "O banco %s não está
    // disponível" when the code has no class.
    QString Nome() const;

    void Assign(const TBanco& ABanco);

private:
    QString fCodigo;
    int fNumeroCodigo = -1;
};

// --- Bank account ----------------------------------------------------------------

class TContaBancaria {
public:
    KORVO_OBJETOS_NA_ARENA
    TContaBancaria() = default;
    TContaBancaria(const TContaBancaria&) = delete;
    TContaBancaria& operator=(const TContaBancaria&) = delete;

    KORVO_BOLETO_PARTE(TBanco, Banco)
    KORVO_BOLETO_TEXTO(CodigoAgencia)
    KORVO_BOLETO_TEXTO(DigitoAgencia)
    KORVO_BOLETO_TEXTO(PostoAgencia)
    KORVO_BOLETO_TEXTO(NumeroConta)
    KORVO_BOLETO_TEXTO(DigitoConta)
    // Three-digit code of a correspondent bank, empty when none.
    KORVO_BOLETO_TEXTO(BancoCorrespondente)
    KORVO_BOLETO_TEXTO(CodigoAgenciaCorrespondente)
    KORVO_BOLETO_TEXTO(DigitoAgenciaCorrespondente)
    KORVO_BOLETO_TEXTO(NumeroContaCorrespondente)
    KORVO_BOLETO_TEXTO(DigitoContaCorrespondente)
    KORVO_BOLETO_TEXTO(CIP)
    KORVO_BOLETO_TEXTO(NomeCliente)
    KORVO_BOLETO_TEXTO(TipoConta)
    // Text of the slip's bank-use field.
    KORVO_BOLETO_TEXTO(UsoBanco)
    KORVO_BOLETO_TEXTO(TipoContrato)
    KORVO_BOLETO_TEXTO(NumeroContrato)
    KORVO_BOLETO_TEXTO(DigitoContrato)
    // 1: show the nosso número with its check digit where a rule offers the choice.
    KORVO_BOLETO_VALOR(int, ImprimirDigitoBoleto)
    // 1: bank 237's alternative nosso-número text.
    KORVO_BOLETO_VALOR(int, NossoNumeroRegraPadrao)
    KORVO_BOLETO_TEXTO(BoletoResponsabilidade)

    // Copies the bank (through TBanco::Assign), the agency, account and contract
    // fields, NomeCliente, TipoConta and UsoBanco, the correspondent bank with its
    // agency and account, ImprimirDigitoBoleto and NossoNumeroRegraPadrao: everything
    // the bank rules read. CIP and BoletoResponsabilidade of the target are left as
    // they are.
    void Assign(const TContaBancaria& AContaBancaria);

private:
    // The fields the barcode's free fields read come first, side by side.
    TBanco fBanco;
    QString fCodigoAgencia, fDigitoAgencia, fPostoAgencia, fNumeroConta, fDigitoConta;
    QString fBancoCorrespondente, fCodigoAgenciaCorrespondente, fTipoContrato, fNumeroContrato, fDigitoContrato;
    QString fDigitoAgenciaCorrespondente, fNumeroContaCorrespondente, fDigitoContaCorrespondente;
    QString fCIP, fNomeCliente, fTipoConta, fUsoBanco;
    QString fBoletoResponsabilidade;
    int fImprimirDigitoBoleto = 0;
    int fNossoNumeroRegraPadrao = 0;
};

// --- Person ------------------------------------------------------------------------

class TPessoa {
public:
    KORVO_OBJETOS_NA_ARENA
    TPessoa() = default;
    TPessoa(const TPessoa&) = delete;
    TPessoa& operator=(const TPessoa&) = delete;
    virtual ~TPessoa() = default;

    KORVO_BOLETO_VALOR(TTipoInscricao, TipoInscricao)
    KORVO_BOLETO_TEXTO(NumeroCPFCGC)
    KORVO_BOLETO_TEXTO(Nome)
    KORVO_BOLETO_TEXTO(EnderecoCedente)
    KORVO_BOLETO_TEXTO(RazaoSocial)
    TEndereco& Endereco() { return *fEndereco; }
    const TEndereco& Endereco() const { return *fEndereco; }
    TContaBancaria& ContaBancaria() { return *fContaBancaria; }
    const TContaBancaria& ContaBancaria() const { return *fContaBancaria; }

    // Copies TipoInscricao, NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial, then the
    // address and the account through their Assign.
    void Assign(const TPessoa& APessoa);

private:
    // The account first: a slip's barcode reads it beside the slip's own fields.
    TParteSobDemanda<TContaBancaria> fContaBancaria;
    TTipoInscricao fTipoInscricao = tiPessoaFisica;
    QString fNumeroCPFCGC, fNome, fRazaoSocial;
    TParteSobDemanda<TEndereco> fEndereco;
    QString fEnderecoCedente;
};

// The beneficiary.
class TCedente : public TPessoa {
public:
    TCedente() = default;

    KORVO_BOLETO_TEXTO(CodigoConvenio)
    KORVO_BOLETO_TEXTO(IdentificacaoEmpresa)
    KORVO_BOLETO_TEXTO(CodigoEmpresaBanco)
    KORVO_BOLETO_TEXTO(CodigoCedente)
    KORVO_BOLETO_TEXTO(DigitoCodigoCedente)
    KORVO_BOLETO_TEXTO(LinhaDigitavelRecibPagador)
    // Bank 104: a seven-digit beneficiary code.
    KORVO_BOLETO_VALOR(bool, Cedente7posicoes)

    // TPessoa::Assign, then CodigoConvenio, CodigoEmpresaBanco, CodigoCedente,
    // DigitoCodigoCedente, LinhaDigitavelRecibPagador and Cedente7posicoes.
    // IdentificacaoEmpresa of the target is left as it is.
    void Assign(const TCedente& ACedente);

private:
    // The fields the bank rules read first.
    QString fCodigoCedente, fDigitoCodigoCedente, fCodigoConvenio, fCodigoEmpresaBanco;
    bool fCedente7posicoes = false;
    QString fIdentificacaoEmpresa, fLinhaDigitavelRecibPagador;
};

// --- Slip ----------------------------------------------------------------------------

class TTitulo {
public:
    KORVO_OBJETOS_NA_ARENA
    // The defaults: LocalPagamento "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
    // TipoOcorrencia toRemessaRegistrar, EspecieDocumento edRecibo, AceiteDocumento
    // adNao, ImprimeComprovanteEntrega aNao, ImprimeFichaRegistro tNao, EmissaoBoleto
    // ebClienteEmite, CobrancaRegistrada 1, TipoIdentificadorBoleto 4; everything else
    // zero, empty or the first value.
    TTitulo();
    TTitulo(const TTitulo&) = delete;
    TTitulo& operator=(const TTitulo&) = delete;
    virtual ~TTitulo();

    KORVO_BOLETO_VALOR(TTipoOcorrencia, TipoOcorrencia)
    KORVO_BOLETO_TEXTO(OcorrenciaOriginal)
    KORVO_BOLETO_TEXTO(MotivoRejeicaoComando)
    KORVO_BOLETO_TEXTO(LocalPagamento)
    KORVO_BOLETO_PARTE(TCedente, Cedente)
    KORVO_BOLETO_PARTE(TPessoa, Sacado)
    TPessoa& SacadoAvalista() { return *fSacadoAvalista; }
    const TPessoa& SacadoAvalista() const { return *fSacadoAvalista; }
    KORVO_BOLETO_TEXTO(SeuNumero)
    KORVO_BOLETO_TEXTO(NossoNumero)
    KORVO_BOLETO_TEXTO(NumeroDocumento)
    KORVO_BOLETO_TEXTO(Carteira)
    KORVO_BOLETO_VALOR(TAceiteDocumento, AceiteDocumento)
    KORVO_BOLETO_VALOR(TImprimeComprovanteEntrega, ImprimeComprovanteEntrega)
    KORVO_BOLETO_VALOR(TImprimeFichaRegistro, ImprimeFichaRegistro)
    KORVO_BOLETO_VALOR(TEspecieDocumento, EspecieDocumento)
    KORVO_BOLETO_VALOR(TDateTime, DataProcessamento)
    KORVO_BOLETO_VALOR(TDateTime, DataDocumento)
    KORVO_BOLETO_VALOR(TDateTime, DataVencimento)
    KORVO_BOLETO_VALOR(TDateTime, DataOcorrencia)
    KORVO_BOLETO_VALOR(TDateTime, DataCredito)
    KORVO_BOLETO_VALOR(TDateTime, DataAbatimento)
    KORVO_BOLETO_VALOR(TDateTime, DataDesconto)
    KORVO_BOLETO_VALOR(TDateTime, DataMoraJuros)
    KORVO_BOLETO_VALOR(TDateTime, DataProtesto)
    KORVO_BOLETO_VALOR(TDateTime, DataBaixa)
    KORVO_BOLETO_VALOR(Currency, ValorDocumento)
    KORVO_BOLETO_VALOR(Currency, ValorDespesaCobranca)
    KORVO_BOLETO_VALOR(Currency, ValorAbatimento)
    KORVO_BOLETO_VALOR(Currency, ValorDesconto)
    KORVO_BOLETO_VALOR(Currency, ValorMoraJuros)
    KORVO_BOLETO_VALOR(Currency, ValorIOF)
    KORVO_BOLETO_VALOR(Currency, ValorOutrasDespesas)
    KORVO_BOLETO_VALOR(Currency, ValorOutrosCreditos)
    // Writing copies the given lines into the slip's own list.
    const QStringList& Instrucoes() const { return fInstrucoes; }
    QStringList& Instrucoes() { return fInstrucoes; }
    void SetInstrucoes(const QStringList& valor) { fInstrucoes = valor; }
    KORVO_BOLETO_VALOR(TEmissaoBoleto, EmissaoBoleto)
    Currency DescontoAbatimento() const { return fValorDescontoAbatimento; }
    void SetDescontoAbatimento(Currency valor) { fValorDescontoAbatimento = valor; }
    KORVO_BOLETO_VALOR(Currency, ValorCobrado)
    KORVO_BOLETO_TEXTO(Parcela)
    KORVO_BOLETO_VALOR(int, TipoIdentificadorBoleto)
    KORVO_BOLETO_VALOR(int, CobrancaRegistrada)
    KORVO_BOLETO_TEXTO(DataJuliana)
    KORVO_BOLETO_TEXTO(ChaveASBACE)
    KORVO_BOLETO_VALOR(int, GeraObsevacaoPadraoVariaveis)

    // Copies every property except ChaveASBACE (which the barcode recomputes); the
    // beneficiary, payer and guarantor through their Assign.
    void Assign(const TTitulo& ATitulo);

    // The check digit (or digits) of the nosso número by the rule of the slip's bank.
    // Raises "Os boletos para o banco %s não estão disponíveis" when the bank has no
    // class, "O cálculo do dígito do nosso número para o banco %s não está disponível"
    // when the class lacks the operation.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The slip's 44-digit barcode: bank, "9", general check digit, due-date factor,
    // value in cents (ten digits) and the bank's free field. Sets ChaveASBACE to the
    // free field for bank 021 and clears it for any other bank. Raises the dispatch
    // messages of the bank ("Os boletos para o banco %s não estão disponíveis", "A
    // geração de código de barras para títulos do banco %s não está disponível"), and
    // raises on a negative value, on a value of 100.000.000,00 or more and on a due date
    // before 07/10/1997.
    TCobCodBar CodigoBarra();

    // The three texts read as floating-point numbers with the process's format
    // settings, and the text of their sum (FloatToStr). Raises the platform's
    // conversion error on a text that is not a number.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // --- The slip on paper and in PDF (BoletoPreenchimento.cpp, BoletoSaida.cpp) ---

    // Fills a new standard layout: the texts, logos and bands of the four sections, the
    // typeable line and the bars. Raises "Nosso Número em branco ou Inválido (...)!"
    // before writing anything; errors of the bank rules and the barcode pass through.
    // Reading the barcode sets ChaveASBACE (CodigoBarra).
    void PreencherBoleto(TBoleto& ABoleto);
    // The layout of the slip's bank (bank 399 without registered collection, 104, 021,
    // or the standard one), new and filled; the caller owns it.
    std::unique_ptr<TFormBoleto> MontarBoleto();
    // The slip in the print preview, on the printer (ImpressoraBoleto, or the default).
    void Visualizar();
    void Imprimir();
    // Writes the slip's PDF (A4, one page per page of the layout) into the user's slip
    // folder (BoletoSaida.h) and returns its full name; MensagemInstrucao receives the
    // instruction lines. An Operacao beginning with "I" prints the slip as well, one
    // beginning with "V" previews it. OrigemGeracao plays no part: the PDF depends on no
    // printer. On an error nothing is returned and no file stays behind.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // Makes the first printer whose name holds "PDF" the layout's printer (none: the
    // layout keeps its own).
    void SelecionarImpressoraPDF(TFormBoleto& ARelatorio) const;
    // Page 1 of the standard layout at 96 dots per inch, one bit per pixel.
    QImage ImagemBoleto();
    // The compensation form alone, cut from its page at the section's own bounds and as
    // wide as the page picture.
    QImage ImagemFichaCompensacao();

private:
    void PreencherBoleto104(TBoleto104& ABoleto);
    void PreencherBoleto021(TBoleto021& ABoleto);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& ABoleto);

    // What the barcode reads comes first, side by side, followed by the beneficiary
    // (whose account pointer leads it): 100,000 slips do not stay in the cache, and
    // every line the barcode touches is a miss.
    QString fNossoNumero, fCarteira, fParcela, fDataJuliana, fChaveASBACE;
    TDateTime fDataVencimento = 0;
    Currency fValorDocumento;
    int fCobrancaRegistrada = 1;
    TTipoOcorrencia fTipoOcorrencia = toRemessaRegistrar;
    TCedente fCedente;
    QString fOcorrenciaOriginal, fMotivoRejeicaoComando;
    TPessoa fSacado;
    QString fLocalPagamento, fSeuNumero, fNumeroDocumento;
    TAceiteDocumento fAceiteDocumento = adNao;
    TImprimeComprovanteEntrega fImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro fImprimeFichaRegistro = tNao;
    TEspecieDocumento fEspecieDocumento = edRecibo;
    TDateTime fDataProcessamento = 0, fDataDocumento = 0, fDataOcorrencia = 0, fDataCredito = 0,
              fDataAbatimento = 0, fDataDesconto = 0, fDataMoraJuros = 0, fDataProtesto = 0, fDataBaixa = 0;
    Currency fValorDescontoAbatimento, fValorCobrado, fValorDespesaCobranca,
        fValorAbatimento, fValorDesconto, fValorMoraJuros, fValorIOF, fValorOutrasDespesas,
        fValorOutrosCreditos;
    QStringList fInstrucoes;
    int fTipoIdentificadorBoleto = 4;
    TEmissaoBoleto fEmissaoBoleto = ebClienteEmite;
    TParteSobDemanda<TPessoa> fSacadoAvalista;
    int fGeraObsevacaoPadraoVariaveis = 0;
};

// --- Slip list -----------------------------------------------------------------------

// Owns its slips: an item is freed when it is removed, replaced, or when the list is
// cleared or freed.
class TTituloList {
public:
    TTituloList() = default;
    TTituloList(const TTituloList&) = delete;
    TTituloList& operator=(const TTituloList&) = delete;

    int Count() const { return static_cast<int>(m_itens.size()); }
    // Appends a copy of ATitulo (through TTitulo::Assign) and returns its index; the
    // caller keeps ATitulo.
    int Add(const TTitulo& ATitulo);
    // Stores the slip itself; the list takes it over.
    void Insert(int Index, std::unique_ptr<TTitulo> ATitulo);
    // Appends a slip that no list holds yet (a reader's new slip), taking it over
    // without looking for it among the others.
    void Acrescentar(std::unique_ptr<TTitulo> ATitulo) { m_itens.push_back(std::move(ATitulo)); }
    // The item; raises the list's index error out of range.
    TTitulo& Items(int Index) const;
    // Stores the slip itself in place of the item, which is freed.
    void SetItem(int Index, std::unique_ptr<TTitulo> ATitulo);
    // Removes and frees that very slip; its former index, or -1.
    int Remove(const TTitulo* ATitulo);
    void Delete(int Index);
    int IndexOf(const TTitulo* ATitulo) const;
    void Clear() { m_itens.clear(); }
    // Exchanges the slips of the two lists.
    void Swap(TTituloList& AOutra) noexcept { m_itens.swap(AOutra.m_itens); }

    // The first index from AStartAt upward whose slip is of class T (AExact) or of a
    // class derived from it; -1 when none or when AStartAt is past the last index.
    template <class T>
    int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TTitulo* t = m_itens[std::size_t(i)].get();
            if (AExact ? typeid(*t) == typeid(T) : dynamic_cast<const T*>(t) != nullptr) return i;
        }
        return -1;
    }

private:
    void VerificarIndice(int Index, int limite) const;
    std::vector<std::unique_ptr<TTitulo>> m_itens;
};

// --- Collection ----------------------------------------------------------------------

// The slips of one remittance or return file. Its bank reaches it through the file
// operations of the bank classes (TBancoClasse::GerarRemessa, LerRetorno).
class TCobranca {
public:
    // LayoutArquivo laCNAB400, TipoMovimento tmRetorno, an empty slip list.
    TCobranca() = default;
    TCobranca(const TCobranca&) = delete;
    TCobranca& operator=(const TCobranca&) = delete;

    KORVO_BOLETO_TEXTO(NomeArquivo)
    KORVO_BOLETO_VALOR(int, NumeroArquivo)
    KORVO_BOLETO_VALOR(TDateTime, DataArquivo)
    KORVO_BOLETO_VALOR(TLayoutArquivo, LayoutArquivo)
    KORVO_BOLETO_VALOR(TTipoMovimento, TipoMovimento)
    KORVO_BOLETO_PARTE(TTituloList, Titulos)

    // Writes the remittance file NomeArquivo for all slips through the bank of the first
    // one (its GerarRemessa, found in the bank registry). True when the bank produced
    // the lines and the file was saved; false when the bank declined, and then nothing
    // is written. TipoMovimento becomes tmRemessa unless it is tmRemessa or
    // tmRemessaTeste. The lines go one by one into a temporary file, which replaces the
    // old file only once it is complete: a failure leaves the old file and no other.
    bool GerarRemessa();
    // Reads the return file NomeArquivo, a line at a time: its layout from the first
    // line (240 characters with "2" at position 143, or 400 beginning with
    // "02RETORNO01COBRANCA"), its bank from that line, and the slips through the bank's
    // LerRetorno, which replace Titulos and set DataArquivo and NumeroArquivo; then
    // LayoutArquivo and TipoMovimento (tmRetorno). False when the file has fewer than
    // three lines or when the bank declines. A file that cannot be found, read or
    // recognised, or that the bank's reader refuses (a missing trailer among them),
    // raises and changes nothing.
    bool LerRetorno();
    // The plain-text report of the file and its slips, one line per entry (the
    // instructions of a slip are one entry with their line breaks). A new list on every
    // call; dates, times and amounts with the process's format settings.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }

private:
    QString fNomeArquivo;
    int fNumeroArquivo = 0;
    TDateTime fDataArquivo = 0;
    TLayoutArquivo fLayoutArquivo = laCNAB400;
    TTipoMovimento fTipoMovimento = tmRetorno;
    TTituloList fTitulos;
};

#undef KORVO_BOLETO_TEXTO
#undef KORVO_BOLETO_VALOR
#undef KORVO_BOLETO_PARTE

} // namespace korvo
