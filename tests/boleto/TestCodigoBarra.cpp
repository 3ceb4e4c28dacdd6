// The barcode of a slip, its typeable line, the bar pattern and the image.
#include "BoletoTeste.h"
#include "Interbancario.h"

#include "boleto/CobBanco.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace korvo;
using namespace Qt::StringLiterals;
using boletoteste::Data;
using boletoteste::MensagemDe;
using boletoteste::PreencherPadrao;

namespace {

using CodigoBarra = boletoteste::ComBancos;

// Bank 001 with a seven-digit agreement: the worked example of the barcode layout.
void PreencherExemplo001(TTitulo& t) {
    t.Cedente().ContaBancaria().Banco().SetCodigo(u"001"_s);
    t.Cedente().SetCodigoConvenio(u"1234567"_s);
    // The 17 digits are the agreement 1234567 followed by the sequence 0000000012. The free field
    // carries them after six zeros and ends with the carteira: 000000 + 1234567 + 0000000012 + 18,
    // 25 positions in all.
    t.SetNossoNumero(u"12345670000000012"_s);
    t.SetCarteira(u"18"_s);
    // 5380 days after 07/10/1997, which gives the factor 5380 in positions 6 to 9 of the code.
    t.SetDataVencimento(Data(2012, 6, 30));
    t.SetValorDocumento(Currency::Parse(u"1500.00"));
}

TEST_F(CodigoBarra, WorkedExampleOfBank001) {
    TTitulo t;
    PreencherExemplo001(t);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"9"_s);
    const TCobCodBar c = t.CodigoBarra();
    // The fifth position is the general digit over the other 43. With weights 2 to 9 repeating
    // from the right the sum is 443, 443 mod 11 is 3, and 11 - 3 gives 8.
    EXPECT_EQ(c.Codigo(), u"00198538000001500000000001234567000000001218"_s);
    const QString linha = c.LinhaDigitavel();
    // The free field is split 5 + 10 + 10 over the first three groups, each closed by its own
    // modulo 10 digit. In the first group 1 counts double and 9 once, 2 + 9 = 11, so its digit is
    // 9. The general digit stands alone, and factor and value close the line.
    EXPECT_EQ(linha, u"00190.00009 01234.567004 00000.012187 8 53800000150000"_s);
    // 47 digits, three dots and four spaces.
    EXPECT_EQ(linha.size(), 54);
    EXPECT_EQ(linha.count(u' '), 4);
    EXPECT_TRUE(interbancario::Confere(c.Codigo(), linha));
}

TEST_F(CodigoBarra, GeneralDigitZeroBecomesOne) {
    // Walk the nosso número until the 43 positions give a remainder of 0 or 1 (a digit
    // of 0 by plain modulo 11), as the independent check computes it.
    TTitulo t;
    PreencherExemplo001(t);
    int achados = 0;
    // Stops at the third hit; the bound of 200 keeps the loop finite if no number qualifies.
    for (int n = 0; n < 200 && achados < 3; ++n) {
        t.SetNossoNumero(QString::number(12345670000000000LL + n));
        const QString codigo = t.CodigoBarra().Codigo();
        const std::string c = codigo.toStdString();
        // Leaves out index 4, the general digit itself, since it is not part of its own sum.
        const std::string c43 = c.substr(0, 4) + c.substr(5);
        int soma = 0, peso = 2;
        for (auto it = c43.rbegin(); it != c43.rend(); ++it) {
            soma += (*it - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        // A remainder of 0 or 1 would give 11 or 10, which do not fit in one position. Other
        // numbers have an ordinary digit and are skipped.
        if (soma % 11 > 1) continue;
        ++achados;
        EXPECT_EQ(codigo[4], u'1') << c;
        EXPECT_TRUE(interbancario::Confere(codigo, t.CodigoBarra().LinhaDigitavel()));
    }
    // Without this count the test would pass even if the loop had never met the case.
    EXPECT_EQ(achados, 3);
}

TEST_F(CodigoBarra, ValueFieldAndItsLimits) {
    TTitulo t;
    PreencherExemplo001(t);
    // The field holds cents, zero-filled to ten positions, with half a cent rounded up: 0.005
    // becomes 1 and 0.0049 becomes 0. The last case still rounds down to the largest value that
    // fits.
    struct Caso { QString valor, campo; } casos[] = {
        {u"1500.00"_s, u"0000150000"_s},  {u"123.45"_s, u"0000012345"_s},     {u"0.01"_s, u"0000000001"_s},
        {u"0.005"_s, u"0000000001"_s},    {u"0.0049"_s, u"0000000000"_s},     {u"0"_s, u"0000000000"_s},
        {u"99999999.99"_s, u"9999999999"_s}, {u"99999999.994"_s, u"9999999999"_s},
    };
    for (const Caso& c : casos) {
        t.SetValorDocumento(Currency::Parse(c.valor));
        // The value starts at index 9, after bank (3), currency (1), general digit (1) and factor
        // (4).
        EXPECT_EQ(t.CodigoBarra().Codigo().mid(9, 10), c.campo) << c.valor.toStdString();
    }
    t.SetValorDocumento(Currency::Parse(u"100000000.00"));
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"O valor do documento (100.000.000,00) não cabe nas dez posições do código de barras; "
              u"o maior valor é 99.999.999,99"_s);
    // Below 100 million as typed, but it rounds up to 10000000000 cents, eleven digits, so the
    // limit has to hold for the rounded value.
    t.SetValorDocumento(Currency::Parse(u"99999999.995"));
    EXPECT_THROW(t.CodigoBarra(), Exception);
    t.SetValorDocumento(Currency::Parse(u"-0.01"));
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"O valor do documento (-0,01) é negativo e não pode ir para o código de barras"_s);
}

TEST_F(CodigoBarra, DueDateFactorInTheBarcode) {
    TTitulo t;
    PreencherExemplo001(t);
    // The factor reaches 9999 on 21/02/2025 and starts again at 1000 the next day. 01/01/2026 is
    // 313 days after that restart, hence 1313.
    struct Caso { TDateTime venc; QString fator; } casos[] = {
        {Data(2025, 2, 21), u"9999"_s}, {Data(2025, 2, 22), u"1000"_s}, {Data(2026, 1, 1), u"1313"_s},
        {0, u"0000"_s}, // no due date
    };
    for (const Caso& c : casos) {
        t.SetDataVencimento(c.venc);
        const TCobCodBar b = t.CodigoBarra();
        EXPECT_EQ(b.Codigo().mid(5, 4), c.fator);
        EXPECT_TRUE(interbancario::Confere(b.Codigo(), b.LinhaDigitavel()));
    }
    // A date before the base day is refused with a message, unlike the missing date above, which
    // gives 0000.
    t.SetDataVencimento(Data(1997, 1, 1));
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"A data de vencimento 01/01/1997 é anterior a 07/10/1997 e não tem fator de vencimento"_s);
}

TEST_F(CodigoBarra, AsbaceKeyOnlyForBank021) {
    TTitulo t;
    PreencherPadrao(t, u"021"_s);
    const QString codigo = t.CodigoBarra().Codigo();
    // The key is the free field, the last 25 of the 44 positions. It is filled in while the
    // barcode is made, so CodigoBarra() has to run before it is read.
    EXPECT_EQ(t.ChaveASBACE(), codigo.mid(19, 25));
    t.Cedente().ContaBancaria().Banco().SetCodigo(u"341"_s);
    // Called only for its effect on the slip: making a barcode for another bank clears the key
    // left by bank 021.
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE().isEmpty());
}

TEST_F(CodigoBarra, FreeFieldOfTheWrongLengthIsRefused) {
    // Bank 399 with correspondent 637 puts the account digit in as it stands: without
    // one the free field has 23 positions and the barcode would have 42.
    TTitulo t;
    PreencherPadrao(t, u"399"_s);
    t.Cedente().ContaBancaria().SetBancoCorrespondente(u"637"_s);
    t.Cedente().ContaBancaria().SetDigitoConta(QString());
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"O campo livre do código de barras do banco 399 tem 23 posições em vez de 25: "
              u"'00123456785123423456001'"_s);
}

TEST_F(CodigoBarra, AsbaceKeyHeldElsewhereKeepsItsText) {
    TTitulo t;
    PreencherPadrao(t, u"021"_s);
    t.CodigoBarra();
    const QString antes = t.ChaveASBACE();
    // Built from the characters so that it has a buffer of its own. A plain QString copy would
    // share data with antes, and a change made in place would alter both and go unnoticed.
    const QString copiaAntes = QString(antes.constData(), antes.size());
    t.SetNossoNumero(u"87654321"_s);
    const QString codigo = t.CodigoBarra().Codigo();
    EXPECT_EQ(antes, copiaAntes);
    EXPECT_NE(t.ChaveASBACE(), antes);
    EXPECT_EQ(t.ChaveASBACE(), codigo.mid(19, 25));
}

TEST_F(CodigoBarra, BankFoundByTheNumberOfItsCode) {
    // The number follows every write of the code, and copies.
    struct Caso { QString valor; int numero; } casos[] = {
        {u"341"_s, 341}, {u"1"_s, 1}, {u" 21 "_s, 21}, {u"0237"_s, 237},
        {u"000"_s, -1}, {QString(), -1}, {u"ab1"_s, -1}, {u"-21"_s, -1},
    };
    TBanco b;
    for (const Caso& c : casos) {
        // A known code goes in first, so a write that left the old number behind would show up as
        // 104.
        b.SetCodigo(u"104"_s);
        b.SetCodigo(c.valor);
        EXPECT_EQ(b.NumeroCodigo(), c.numero) << c.valor.toStdString();
        TBanco copia;
        // The number must travel with the code; a copy that took only the text would fail here.
        copia.Assign(b);
        EXPECT_EQ(copia.NumeroCodigo(), c.numero) << c.valor.toStdString();
    }
    // A short code gives the barcode of its three digits; a code with letters is named
    // as written in the message.
    TTitulo curto, longo;
    PreencherPadrao(curto, u"1"_s);
    PreencherPadrao(longo, u"001"_s);
    EXPECT_EQ(curto.CodigoBarra().Codigo(), longo.CodigoBarra().Codigo());
    EXPECT_EQ(curto.CodigoBarra().Codigo().first(3), u"001"_s);
    curto.Cedente().ContaBancaria().Banco().SetCodigo(u"x1"_s);
    // The message pads the code to three characters and puts it in upper case, so "x1" reads 0X1.
    EXPECT_EQ(MensagemDe([&] { curto.CodigoBarra(); }), u"Os boletos para o banco 0X1 não estão disponíveis"_s);
}

// A bank class outside the library that gives its free field as text only: the slip's
// nosso número as it stands.
class TBancoCampoTexto final : public TBancoBase {
public:
    TBancoCampoTexto() : TBancoBase(u"996", TArquivos::Nenhum) {}
    QString GetNomeBanco() const override { return u"CAMPO TEXTO"_s; }
    QString GetCampoLivreCodigoBarra(const TTitulo& t) const override { return t.NossoNumero(); }
    QString CalcularDigitoNossoNumero(const TTitulo&) const override { return u"0"_s; }
    void FormatarBoleto(const TTitulo&, QString&, QString&, QString&, QString&, QString&) const override {}
};

TEST_F(CodigoBarra, FreeFieldGivenAsTextOnly) {
    // The registry outlives a single test and refuses a name that is already taken, so a repeated
    // run in one process must not register again.
    if (!FindBankClass(u"TBanco996")) RegisterBankClass(u"TBanco996"_s, std::make_unique<TBancoCampoTexto>());
    TTitulo t;
    PreencherExemplo001(t);
    t.Cedente().ContaBancaria().Banco().SetCodigo(u"996"_s);
    // The worked example's free field under bank 996: general digit over
    // "9969" "5380" "0000150000" and the 25 positions.
    t.SetNossoNumero(u"0000001234567000000001218"_s);
    const TCobCodBar c = t.CodigoBarra();
    // The general digit at index 4 is left out of both comparisons; Confere covers it below.
    EXPECT_EQ(c.Codigo().first(4), u"9969"_s);
    EXPECT_EQ(c.Codigo().sliced(5), u"538000001500000000001234567000000001218"_s);
    EXPECT_TRUE(interbancario::Confere(c.Codigo(), c.LinhaDigitavel()));
    t.SetNossoNumero(u"00000012345670000000012189"_s);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"O campo livre do código de barras do banco 996 tem 26 posições em vez de 25: "
              u"'00000012345670000000012189'"_s);
}

TEST(BarrasMontadas, DigitsKeptUntilTheTextIsRead) {
    const QString exemplo = u"00198538000001500000000001234567000000001218"_s;
    // The arguments are bank, factor, value in cents and free field; 150000 is 1500.00.
    const TCobCodBar montado = TCobCodBar::Montar(u"001", 5380, 150000, u"0000001234567000000001218");
    // A copy taken before the text was ever made has the same code.
    const TCobCodBar copia = montado;
    // The typeable line and the pattern are read before Codigo(), so they are checked while the
    // code's text has not yet been asked for.
    EXPECT_EQ(montado.LinhaDigitavel(), u"00190.00009 01234.567004 00000.012187 8 53800000150000"_s);
    EXPECT_EQ(montado.PadraoBarras(), TCobCodBar(exemplo).PadraoBarras());
    EXPECT_EQ(montado.Codigo(), exemplo);
    EXPECT_EQ(copia.Codigo(), exemplo);
    EXPECT_EQ(copia.LinhaDigitavel(), montado.LinhaDigitavel());

    // A code written over it replaces the digits everywhere.
    TCobCodBar trocado = montado;
    trocado.SetCodigo(u"1234"_s);
    EXPECT_EQ(trocado.Codigo(), u"1234"_s);
    // Start 0000, then ten elements for each pair of digits, then the end 100. In a pair the first
    // digit gives the bars and the second the spaces: 1 (10001) and 2 (01001) interleave to
    // 1001000011.
    EXPECT_EQ(trocado.PadraoBarras(), u"000010010000111010010001100"_s);
    // 27 elements, 9 of them wide: 18 narrow ones of one pixel and 9 of three make 45.
    EXPECT_EQ(trocado.Imagem().width(), 45);
    EXPECT_EQ(trocado.LinhaDigitavel(), TCobCodBar(u"1234"_s).LinhaDigitavel());
    EXPECT_EQ(montado.Codigo(), exemplo);
}

TEST(BarrasPadrao, PatternOfDigits) {
    EXPECT_EQ(TCobCodBar(u"1234"_s).PadraoBarras(), u"000010010000111010010001100"_s);
    // An odd count gets a "0" in front.
    EXPECT_EQ(TCobCodBar(u"123"_s).PadraoBarras(), TCobCodBar(u"0123"_s).PadraoBarras());
    EXPECT_EQ(TCobCodBar(u"12a4"_s).PadraoBarras(), u"Erro"_s);
    // Four start elements, five for each digit and three at the end: 227.
    EXPECT_EQ(TCobCodBar(QString(44, u'0')).PadraoBarras().size(), 4 + 44 * 5 + 3);
}

TEST(BarrasImagem, WidthAndBars) {
    const QImage i1234 = TCobCodBar(u"1234"_s).Imagem();
    EXPECT_EQ(i1234.width(), 45);
    EXPECT_EQ(i1234.height(), 50);
    // Element by element: even ones black, odd ones white, "1" three pixels wide.
    const QString padrao = u"000010010000111010010001100"_s;
    int x = 0;
    for (int i = 0; i < padrao.size(); ++i) {
        const QRgb esperado = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        // x runs on across elements, so each of the 45 columns is compared once, in the top row
        // and in the bottom row.
        for (int k = 0; k < (padrao[i] == u'1' ? 3 : 1); ++k, ++x) {
            EXPECT_EQ(i1234.pixel(x, 0), esperado) << "x " << x;
            EXPECT_EQ(i1234.pixel(x, 49), esperado) << "x " << x;
        }
    }
    // 227 elements, of which 89 are wide: two for each of the 44 digits and one at the end. 227 +
    // 2 * 89 = 405.
    EXPECT_EQ(TCobCodBar(u"00198538000001500000000001234567000000001218"_s).Imagem().width(), 405);

    const QImage erro = TCobCodBar(u"12a4"_s).Imagem();
    EXPECT_EQ(erro.height(), 50);
    bool barra = false; // no column is black from top to bottom
    for (int col = 0; col < erro.width() && !barra; ++col) {
        bool toda = true;
        // Leaves the column at the first pixel that is not black; only a column black over its
        // full height would count as a bar.
        for (int y = 0; y < erro.height() && toda; ++y) toda = erro.pixel(col, y) == qRgb(0, 0, 0);
        barra = toda;
    }
    EXPECT_FALSE(barra);
}

} // namespace
