// The object model: defaults, code setter, copies, the slip list, the registry and its
// dispatch messages.
#include "BoletoTeste.h"

#include "boleto/CobBanco.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

using namespace korvo;
using namespace Qt::StringLiterals;
using boletoteste::Data;
using boletoteste::MensagemDe;
using boletoteste::PreencherPadrao;

namespace {

using BoletoModelo = boletoteste::ComBancos;

// A bank class that offers nothing but its name, registered as bank 998.
class TBancoSoNome final : public TBancoBase {
public:
    // The code given to the base stays 998 even for the object registered as TBanco997; which bank
    // finds the class depends on the registered name.
    TBancoSoNome() : TBancoBase(u"998", TArquivos::Nenhum) {}
    QString GetNomeBanco() const override { return u"SO NOME"_s; }
    // A well-formed free field, so a refusal for bank 998 can only come from the operations it was
    // registered with, not from what this method returns.
    QString GetCampoLivreCodigoBarra(const TTitulo&) const override { return QString(25, u'0'); }
    QString CalcularDigitoNossoNumero(const TTitulo&) const override { return u"0"_s; }
    void FormatarBoleto(const TTitulo&, QString&, QString&, QString&, QString&, QString&) const override {}
};

// Adds the two test banks once per process. Several tests call it in whatever order they run, and
// registering a taken name throws.
void RegistrarBancosDeTeste() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    // The third argument is the set of operations the class offers. Here it holds just the name,
    // so the other calls for bank 998 end in a message although the class implements them.
    RegisterBankClass(u"TBanco998"_s, std::make_unique<TBancoSoNome>(), OperacaoBanco(TOperacaoBanco::GetNomeBanco));
    // An empty set: the bank is found, but even its name is refused.
    RegisterBankClass(u"TBanco997"_s, std::make_unique<TBancoSoNome>(), 0);
}

// The ordinals are checked as plain numbers, so a value inserted or moved in the middle of an
// enumeration fails here. Checking late members such as 27, 30 and 70 covers the ones counted
// before them.
TEST(Enumeracoes, OrdinalsInOrder) {
    EXPECT_EQ(tiOutro, 2);
    EXPECT_EQ(adNao, 1);
    EXPECT_EQ(ebBancoNaoReemite, 3);
    EXPECT_EQ(laOutro, 2);
    EXPECT_EQ(tmOutro, 4);
    EXPECT_EQ(edDuplicataMercantil, 9);
    EXPECT_EQ(edRecibo, 27);
    EXPECT_EQ(edWarrant, 30);
    EXPECT_EQ(toRemessaOutrasOcorrencias, 13);
    // The return occurrences continue the numbering of the remittance ones, so adding a remittance
    // value shifts all that follow.
    EXPECT_EQ(toRetornoRegistroConfirmado, 14);
    EXPECT_EQ(toRetornoLiquidadoPorConta, 22);
    EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
}

TEST(Modelo, SlipAndCollectionDefaults) {
    // A const slip, so the defaults are read without any setter or writing accessor having run.
    const TTitulo t;
    EXPECT_EQ(t.LocalPagamento(), u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s);
    EXPECT_EQ(t.TipoOcorrencia(), toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento(), edRecibo);
    EXPECT_EQ(t.AceiteDocumento(), adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega(), aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro(), tNao);
    EXPECT_EQ(t.EmissaoBoleto(), ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada(), 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto(), 4);
    EXPECT_TRUE(t.OcorrenciaOriginal().isEmpty());
    // Zero is the date of a slip without a due date.
    EXPECT_EQ(t.DataVencimento(), 0);
    EXPECT_TRUE(t.ValorDocumento().IsZero());
    EXPECT_EQ(t.Sacado().TipoInscricao(), tiPessoaFisica);
    EXPECT_FALSE(t.Cedente().Cedente7posicoes());

    const TCobranca c;
    EXPECT_EQ(c.LayoutArquivo(), laCNAB400);
    EXPECT_EQ(c.TipoMovimento(), tmRetorno);
    EXPECT_EQ(c.Titulos().Count(), 0);
}

TEST(Modelo, ShortTextsAreCut) {
    TEndereco e;
    e.SetEstado(u"SPX"_s);
    e.SetCEP(u"01310-100"_s);
    EXPECT_EQ(e.Estado(), u"SP"_s);
    // The postcode keeps eight characters. That is enough for the form without a hyphen; with one,
    // the last digit is lost.
    EXPECT_EQ(e.CEP(), u"01310-10"_s);
}

TEST_F(BoletoModelo, BankCodeSetterAndDigit) {
    // Empty and zero codes end up empty with no digit; the others are trimmed and brought to three
    // digits. The digit agrees with modulo 11 over weights 2, 3, 4 from the right: 237 gives 14 +
    // 9 + 8 = 31, remainder 9, digit 2. For 104 the sum is 12, remainder 1, and 10 becomes 0.
    struct Caso { QString valor, codigo, digito; } casos[] = {
        {QString(), QString(), QString()}, {u"0"_s, QString(), QString()}, {u"000"_s, QString(), QString()},
        {u"1"_s, u"001"_s, u"9"_s},         {u"0237"_s, u"237"_s, u"2"_s}, {u" 341 "_s, u"341"_s, u"7"_s},
        {u"104"_s, u"104"_s, u"0"_s},
    };
    for (const Caso& c : casos) {
        TBanco b;
        // Starts from another valid code, so that a setter which ignored an empty or zero value
        // would be seen keeping 756.
        b.SetCodigo(u"756"_s);
        b.SetCodigo(c.valor);
        EXPECT_EQ(b.Codigo(), c.codigo) << c.valor.toStdString();
        EXPECT_EQ(b.Digito(), c.digito) << c.valor.toStdString();
    }
}

TEST_F(BoletoModelo, BankNameAndItsMessages) {
    RegistrarBancosDeTeste();
    TBanco b;
    b.SetCodigo(u"1"_s);
    EXPECT_EQ(b.Nome(), u"Banco do Brasil SA"_s);
    b.SetCodigo(u"999"_s);
    // Two failures are told apart: a code with no class behind it, as here, and a class that does
    // not offer its name, as 997 below.
    EXPECT_EQ(MensagemDe([&] { b.Nome(); }), u"O banco 999 não está disponível"_s);
    b.SetCodigo(QString());
    // An empty code is shown as 000 in the message.
    EXPECT_EQ(MensagemDe([&] { b.Nome(); }), u"O banco 000 não está disponível"_s);
    b.SetCodigo(u"997"_s);
    EXPECT_EQ(MensagemDe([&] { b.Nome(); }), u"O nome do banco 997 não está disponível"_s);
}

TEST_F(BoletoModelo, SlipDispatchMessages) {
    RegistrarBancosDeTeste();
    TTitulo t;
    PreencherPadrao(t, u"999"_s);
    // With no class for the bank, the check digit and the barcode fail with the same message; the
    // operation is not looked at yet.
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), u"Os boletos para o banco 999 não estão disponíveis"_s);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Os boletos para o banco 999 não estão disponíveis"_s);
    // Bank 229 has no class of its own.
    t.Cedente().ContaBancaria().Banco().SetCodigo(u"229"_s);
    EXPECT_EQ(MensagemDe([&] { t.DigitoNossoNumero(); }), u"Os boletos para o banco 229 não estão disponíveis"_s);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Os boletos para o banco 229 não estão disponíveis"_s);
    // A class that offers only its name.
    t.Cedente().ContaBancaria().Banco().SetCodigo(u"998"_s);
    // Now the class is found and the missing operation decides, so each call has a message of its
    // own.
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }),
              u"O cálculo do dígito do nosso número para o banco 998 não está disponível"_s);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"A geração de código de barras para títulos do banco 998 não está disponível"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco().Nome(), u"SO NOME"_s);
}

TEST_F(BoletoModelo, RegistryHoldsTheBanksInOrderOnce) {
    RegisterBankClasses(); // a second call changes nothing
    QStringList esperado;
    // The expected order is that of the CodigosBancos table, each code behind the prefix TBanco.
    for (const char16_t* c : boletoteste::CodigosBancos) esperado.append(u"TBanco"_s + QString::fromUtf16(c));
    const QStringList registrados = RegisteredBankClasses();
    // Only the first 28 names are compared, because tests that ran earlier in the same process may
    // have added their own banks after them.
    EXPECT_EQ(registrados.mid(0, 28), esperado);
    EXPECT_EQ(registrados.count(u"TBanco001"_s), 1);
    EXPECT_EQ(FindBankClass(u"TBanco229"), nullptr);
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(FindBankClass(u"TBanco341"), nullptr);
    // The library's banks offer the full set of operations, unlike the test banks registered
    // above.
    EXPECT_EQ(FindBankClass(u"TBanco341")->Operacoes, TodasOperacoesBanco);
    // The search by code brings its argument to three digits first: 41 is found as 041, and 0341
    // as 341.
    EXPECT_EQ(FindBankClassByCode(u"41"), FindBankClass(u"TBanco041"));
    EXPECT_EQ(FindBankClassByCode(u"0341"), FindBankClass(u"TBanco341"));
    // A name can be registered once; the second attempt throws instead of replacing the class.
    EXPECT_THROW(RegisterBankClass(u"TBanco001"_s, std::make_unique<TBancoSoNome>()), Exception);
}

// A slip with every field set, the fields no bank rule reads included.
void PreencherTudo(TTitulo& t) {
    // Runs first, because it sets fields that the lines below overwrite or add to. Values not set
    // here, such as the company code 87654321 that a later test expects, come from it.
    PreencherPadrao(t, u"237"_s);
    TContaBancaria& k = t.Cedente().ContaBancaria();
    // The correspondent's fields hold different values, so a copy that mixed up two of them would
    // not go unnoticed.
    k.SetBancoCorrespondente(u"422"_s);
    k.SetCodigoAgenciaCorrespondente(u"12"_s);
    k.SetDigitoAgenciaCorrespondente(u"3"_s);
    k.SetNumeroContaCorrespondente(u"4567"_s);
    k.SetDigitoContaCorrespondente(u"8"_s);
    k.SetCIP(u"130"_s);
    k.SetBoletoResponsabilidade(u"S"_s);
    k.SetImprimirDigitoBoleto(1);
    k.SetNossoNumeroRegraPadrao(1);
    k.SetNomeCliente(u"CLIENTE"_s);
    t.Cedente().SetIdentificacaoEmpresa(u"ID"_s);
    t.Cedente().SetLinhaDigitavelRecibPagador(u"1"_s);
    t.Cedente().Endereco().SetCEP(u"01310100"_s);
    t.Sacado().SetNome(u"PAGADOR"_s);
    t.Sacado().SetTipoInscricao(tiPessoaJuridica);
    t.SacadoAvalista().SetNome(u"AVALISTA"_s);
    t.SetChaveASBACE(u"CHAVE"_s);
    t.SetInstrucoes({u"linha 1"_s, u"linha 2"_s});
    t.SetValorMoraJuros(Currency::Parse(u"1.23"));
    t.SetDescontoAbatimento(Currency::Parse(u"4.56"));
    t.SetDataBaixa(Data(2026, 1, 2));
    t.SetGeraObsevacaoPadraoVariaveis(7);
}

TEST_F(BoletoModelo, ListAddCopiesWhatTheBankRulesRead) {
    TTitulo origem;
    PreencherTudo(origem);
    TTituloList lista;
    // The index returned is that of the new copy; the caller's slip is not stored, which the
    // address comparison below confirms.
    ASSERT_EQ(lista.Add(origem), 0);
    TTitulo& copia = lista.Items(0);
    ASSERT_NE(&copia, &origem);

    // A reference into the copy, kept to the end of the test so that it also shows the copy
    // unchanged after the source is altered.
    const TContaBancaria& k = copia.Cedente().ContaBancaria();
    EXPECT_EQ(k.Banco().Codigo(), u"237"_s);
    EXPECT_EQ(k.BancoCorrespondente(), u"422"_s);
    EXPECT_EQ(k.CodigoAgenciaCorrespondente(), u"12"_s);
    EXPECT_EQ(k.DigitoAgenciaCorrespondente(), u"3"_s);
    EXPECT_EQ(k.NumeroContaCorrespondente(), u"4567"_s);
    EXPECT_EQ(k.DigitoContaCorrespondente(), u"8"_s);
    EXPECT_EQ(k.ImprimirDigitoBoleto(), 1);
    EXPECT_EQ(k.NossoNumeroRegraPadrao(), 1);
    EXPECT_EQ(k.NomeCliente(), u"CLIENTE"_s);
    EXPECT_EQ(copia.Cedente().CodigoEmpresaBanco(), u"87654321"_s);
    EXPECT_EQ(copia.Cedente().LinhaDigitavelRecibPagador(), u"1"_s);
    EXPECT_EQ(copia.Cedente().Endereco().CEP(), u"01310100"_s);
    EXPECT_EQ(copia.DataJuliana(), u"0754"_s);
    EXPECT_EQ(copia.Sacado().Nome(), u"PAGADOR"_s);
    EXPECT_EQ(copia.Sacado().TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(copia.SacadoAvalista().Nome(), u"AVALISTA"_s);
    EXPECT_EQ(copia.Instrucoes(), (QStringList{u"linha 1"_s, u"linha 2"_s}));
    EXPECT_EQ(copia.ValorMoraJuros(), Currency::Parse(u"1.23"));
    EXPECT_EQ(copia.DescontoAbatimento(), Currency::Parse(u"4.56"));
    EXPECT_EQ(copia.DataBaixa(), Data(2026, 1, 2));
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis(), 7);
    // Not read by any bank rule: left out of the copy as the copy lists say.
    EXPECT_TRUE(k.CIP().isEmpty());
    EXPECT_TRUE(k.BoletoResponsabilidade().isEmpty());
    EXPECT_TRUE(copia.Cedente().IdentificacaoEmpresa().isEmpty());
    EXPECT_TRUE(copia.ChaveASBACE().isEmpty());

    // The copy is independent of its source.
    origem.SetNossoNumero(u"99"_s);
    // Changes a nested part as well as a field of the slip itself, since a copy that shared its
    // account with the source would pass the check on the nosso número alone.
    origem.Cedente().ContaBancaria().SetBancoCorrespondente(QString());
    EXPECT_EQ(copia.NossoNumero(), u"12345678"_s);
    EXPECT_EQ(k.BancoCorrespondente(), u"422"_s);
}

// What a slip gives alone and what its copy in a collection gives must agree.
TEST_F(BoletoModelo, CopyInACollectionGivesTheSameSlip) {
    // Each adjustment sets a field that the copy must carry over, such as the correspondent bank
    // or the registration flag. If one were missing from the copy lists, the slip in the
    // collection could print differently from the original.
    struct Caso { const char* nome; QString banco; std::function<void(TTitulo&)> ajuste; } casos[] = {
        {"237 with correspondent 707", u"237"_s,
         [](TTitulo& t) { t.Cedente().ContaBancaria().SetBancoCorrespondente(u"707"_s); }},
        {"237 with correspondent 320", u"237"_s, [](TTitulo& t) {
             t.Cedente().ContaBancaria().SetBancoCorrespondente(u"320"_s);
             t.Cedente().ContaBancaria().SetCodigoAgenciaCorrespondente(u"45"_s);
         }},
        {"237 alternative nosso numero", u"237"_s,
         [](TTitulo& t) { t.Cedente().ContaBancaria().SetNossoNumeroRegraPadrao(1); }},
        {"653 company code", u"653"_s, [](TTitulo&) {}},
        {"399 without registration", u"399"_s, [](TTitulo& t) { t.SetCobrancaRegistrada(0); }},
        {"001 digit shown", u"001"_s, [](TTitulo& t) { t.Cedente().ContaBancaria().SetImprimirDigitoBoleto(1); }},
    };
    for (const Caso& c : casos) {
        TTitulo original;
        PreencherPadrao(original, c.banco);
        c.ajuste(original);
        TCobranca cobranca;
        // Add returns the position of the copy and Items gives access to it; the collection is new
        // in each round, so nothing is left from the case before.
        TTitulo& copia = cobranca.Titulos().Items(cobranca.Titulos().Add(original));
        EXPECT_EQ(copia.CodigoBarra().Codigo(), original.CodigoBarra().Codigo()) << c.nome;
        EXPECT_EQ(copia.CalcularDigitoNossoNumero(), original.CalcularDigitoNossoNumero()) << c.nome;
        // Calls the class directly, past the slip's own dispatch, to compare the printed fields as
        // the bank rule writes them.
        const TBancoClasse& banco = *FindBankClassByCode(c.banco)->Classe;
        QString a1, n1, c1, e1, u1, a2, n2, c2, e2, u2;
        banco.FormatarBoleto(original, a1, n1, c1, e1, u1);
        banco.FormatarBoleto(copia, a2, n2, c2, e2, u2);
        // The five texts are compared as one list, so a difference in any of them fails and the
        // output shows them side by side.
        EXPECT_EQ((QStringList{a2, n2, c2, e2, u2}), (QStringList{a1, n1, c1, e1, u1})) << c.nome;
    }
}

TEST(Montagem, TextLongerThanItsOwnBuffer) {
    TMontagem m;
    // F fills with zeros on the left and L with blanks on the right, the latter in upper case: 28
    // zeros + 12 + AB + 38 blanks, 70 characters.
    m.F(u"12", 30).L(u"ab", 40);
    // Atual shows the text so far without ending it; the next line goes on appending to the same
    // object.
    EXPECT_EQ(m.Atual(), QString(28, u'0') + u"12AB"_s + QString(38, u' '));
    // Plain text keeps its case, Numero(5, 3) writes 005, and R aligns to the right in upper case,
    // so "c" in two positions becomes " C".
    m(u"xyz")(u'-').Digito(7).Numero(5, 3).R(u"c", 2);
    EXPECT_EQ(m.Texto(), QString(28, u'0') + u"12AB"_s + QString(38, u' ') + u"xyz-7005 C"_s);
}

TEST(Modelo, CopyFromPartsNeverUsedEmptiesTheTargetsParts) {
    // The target's guarantor, payer address and accounts hold values; the source's
    // were never read or written. The copy leaves them as empty as the source's.
    TTitulo alvo;
    alvo.SacadoAvalista().SetNome(u"AVALISTA"_s);
    alvo.SacadoAvalista().Endereco().SetCidade(u"Campinas"_s);
    alvo.Sacado().Endereco().SetRua(u"Rua A"_s);
    alvo.Sacado().ContaBancaria().SetNumeroConta(u"123"_s);
    alvo.Sacado().ContaBancaria().SetCIP(u"CIP"_s);
    alvo.Cedente().ContaBancaria().SetCodigoAgencia(u"0001"_s);
    // Const, so that only reading accessors can reach its parts and they stay unused.
    const TTitulo origem;
    alvo.Assign(origem);
    EXPECT_TRUE(alvo.SacadoAvalista().Nome().isEmpty());
    EXPECT_TRUE(alvo.SacadoAvalista().Endereco().Cidade().isEmpty());
    EXPECT_TRUE(alvo.Sacado().Endereco().Rua().isEmpty());
    EXPECT_TRUE(alvo.Sacado().ContaBancaria().NumeroConta().isEmpty());
    EXPECT_TRUE(alvo.Cedente().ContaBancaria().CodigoAgencia().isEmpty());
    // Not part of an account's copy: kept, as with any source.
    EXPECT_EQ(alvo.Sacado().ContaBancaria().CIP(), u"CIP"_s);

    // Both accessors reach the one part, whichever is used first; the source read
    // through its const accessors still gives empty parts.
    const TTitulo& leitura = alvo;
    // The address is taken through the const accessor first. If that one handed out an object
    // other than the slip's own part, the comparison below and the later change of name would
    // reveal it.
    const TPessoa* avalista = &leitura.SacadoAvalista();
    EXPECT_EQ(avalista, &alvo.SacadoAvalista());
    EXPECT_EQ(&leitura.Sacado().ContaBancaria(), &alvo.Sacado().ContaBancaria());
    alvo.SacadoAvalista().SetNome(u"OUTRO"_s);
    EXPECT_EQ(avalista->Nome(), u"OUTRO"_s);
    EXPECT_TRUE(origem.SacadoAvalista().Endereco().CEP().isEmpty());
    // The opposite direction: here the target has not used its guarantor and must receive one from
    // the source.
    TTitulo novo;
    novo.Assign(alvo);
    EXPECT_EQ(novo.SacadoAvalista().Nome(), u"OUTRO"_s);
}

// Counts the slips it frees.
class TTituloContado : public TTitulo {
public:
    explicit TTituloContado(int& liberados) : m_liberados(liberados) {}
    ~TTituloContado() override { ++m_liberados; }

private:
    int& m_liberados;
};

TEST(ListaTitulos, InsertAndSetStoreTheObjectAndFreeReplacedItems) {
    // Declared outside the block so that it can still be read after the list is gone.
    int liberados = 0;
    {
        TTituloList lista;
        auto a = std::make_unique<TTituloContado>(liberados);
        // The address is noted before the move, because the unique_ptr is empty afterwards and
        // ownership has passed to the list.
        TTitulo* pa = a.get();
        lista.Insert(0, std::move(a));
        EXPECT_EQ(&lista.Items(0), pa);
        EXPECT_EQ(lista.IndexOf(pa), 0);

        auto b = std::make_unique<TTituloContado>(liberados);
        TTitulo* pb = b.get();
        lista.Insert(0, std::move(b));
        // Inserting at 0 moves the earlier slip up by one position.
        EXPECT_EQ(lista.IndexOf(pa), 1);

        lista.SetItem(1, std::make_unique<TTituloContado>(liberados));
        EXPECT_EQ(liberados, 1); // pa freed
        // pa no longer points to a live slip and serves only as an address to look for. The
        // replacement was built before the old slip was freed, so it cannot have the same address.
        EXPECT_EQ(lista.IndexOf(pa), -1);

        // Remove returns the position the slip had and frees it; a second call with the same
        // address finds nothing and gives -1.
        EXPECT_EQ(lista.Remove(pb), 0);
        EXPECT_EQ(liberados, 2);
        EXPECT_EQ(lista.Remove(pb), -1);
        EXPECT_EQ(lista.Count(), 1);
    }
    // Three slips were created: one was replaced, one removed, and the last freed with the list.
    EXPECT_EQ(liberados, 3); // the list frees what it holds
}

TEST(ListaTitulos, IndexErrorsAndClassSearch) {
    // Declared before the list, so it is destroyed after it; the counted slip still increments it
    // when the list goes.
    int liberados = 0;
    TTituloList lista;
    TTitulo simples;
    lista.Add(simples);
    // The list now reads plain, derived, plain. Add stores copies, which is why the same slip can
    // be added twice.
    lista.Insert(1, std::make_unique<TTituloContado>(liberados));
    lista.Add(simples);

    // With three slips, 3 is the first index past the end.
    EXPECT_EQ(MensagemDe([&] { lista.Items(3); }), u"Índice da lista fora dos limites (3)"_s);
    EXPECT_THROW(lista.Items(-1), Exception);
    EXPECT_THROW(lista.Insert(5, std::make_unique<TTitulo>()), Exception);
    EXPECT_THROW(lista.Insert(0, nullptr), Exception);

    // The first argument asks for the exact class, the second is where the search starts. From 1
    // the exact search for TTitulo passes over the derived slip and finds 2.
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(true, 1), 2);
    EXPECT_EQ(lista.FindInstanceOf<TTituloContado>(true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, 1), 1); // a derived class counts
    // Starting at the end is allowed and simply finds nothing.
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, lista.Count()), -1);
    EXPECT_EQ(lista.FindInstanceOf<TTituloContado>(true, 2), -1);
}

TEST(Hsbc, ModuloSumsThreeNumbersWithTheFormatSettings) {
    const TTitulo t;
    TFormatSettings& formato = FormatSettings();
    // The settings are shared by the whole process, so the separator is kept here and put back on
    // the last line; otherwise later tests would read and write numbers with a comma.
    const QChar separador = formato.DecimalSeparator;
    formato.DecimalSeparator = u'.';
    EXPECT_EQ(t.ModuloHsbc(u"1.5"_s, u"2"_s, u"0.25"_s), u"3.75"_s);
    // In binary floating point 0.1 + 0.2 is 0.30000000000000004; the result text must be rounded
    // enough to hide that.
    EXPECT_EQ(t.ModuloHsbc(u"0.1"_s, u"0.2"_s, u"0"_s), u"0.3"_s);
    EXPECT_EQ(t.ModuloHsbc(u"-2"_s, u"0.5"_s, u"0"_s), u"-1.5"_s);
    EXPECT_EQ(MensagemDe([&] { t.ModuloHsbc(u"abc"_s, u"1"_s, u"2"_s); }),
              u"'abc' is not a valid floating point value"_s);
    formato.DecimalSeparator = u',';
    EXPECT_EQ(t.ModuloHsbc(u"1,5"_s, u"2"_s, u"0,25"_s), u"3,75"_s);
    // With the comma set, a dot is no longer accepted as decimal separator, so the same text that
    // worked above now fails to convert.
    EXPECT_THROW(t.ModuloHsbc(u"1.5"_s, u"0"_s, u"0"_s), EConvertError);
    formato.DecimalSeparator = separador;
}

} // namespace
