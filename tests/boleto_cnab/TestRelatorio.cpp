// The collection's plain-text return report.
#include "CnabTeste.h"

using namespace korvo;
using namespace Qt::StringLiterals;
using cnabteste::Data;
using cnabteste::MensagemDe;

namespace {

using Relatorio = cnabteste::ComBancosBR;

// Compares the text report of a collection, line by line, with the exact expected wording, spacing
// and number formats. A header of nine entries comes first, then one block per slip, closed by a
// line of hyphens. One test covers the header alone and another two complete blocks; the later
// ones go through a helper that cuts the header off and look at single lines. Many lines appear
// only when their field is set, so several cases check that a line is absent.
const QString Iguais = QString(80, u'=');
const QString Hifens = QString(80, u'-');

// Builds the nine entries every report starts with, for file name retorno.ret and number 42, which
// the calling test must set on its collection. Only the date, layout and movement texts vary.
QStringList Cabecalho(const QString& data, const QString& layout, const QString& movimento) {
    return {Iguais, QString(), u"Nome do arquivo  : retorno.ret"_s, u"Número do arquivo: 42"_s,
            u"Data do arquivo  : "_s + data, u"Layout do arquivo: "_s + layout, u"Tipo de movimento: "_s + movimento,
            QString(), Iguais};
}

TEST_F(Relatorio, EmptyCollection) {
    TCobranca c;
    c.SetNomeArquivo(u"retorno.ret"_s);
    c.SetNumeroArquivo(42);
    c.SetDataArquivo(Data(2025, 8, 16));
    // Layout and movement were not set, so this also fixes the defaults of a new collection:
    // CNAB400 and Retorno. A date without a time part prints no time.
    EXPECT_EQ(c.Relatorio(), Cabecalho(u"16/08/2025"_s, u"CNAB400"_s, u"Retorno"_s));
    // The fraction is the part of the day: 0.4375 × 24 = 10.5 hours, printed as 10:30:00.
    c.SetDataArquivo(Data(2025, 8, 16) + 0.4375);
    const std::tuple<TLayoutArquivo, TTipoMovimento, QString, QString> casos[] = {
        {laCNAB240, tmRemessa, u"CNAB240"_s, u"Remessa"_s}, {laOutro, tmRemessaTeste, u"Outro"_s, u"Remessa - Teste"_s},
        {laCNAB400, tmRetornoTeste, u"CNAB400"_s, u"Retorno - Teste"_s}, {laCNAB400, tmOutro, u"CNAB400"_s, u"Outro"_s}};
    for (const auto& [layout, movimento, textoLayout, textoMovimento] : casos) {
        c.SetLayoutArquivo(layout);
        c.SetTipoMovimento(movimento);
        EXPECT_EQ(c.GerarRelatorio(), Cabecalho(u"16/08/2025 10:30:00"_s, textoLayout, textoMovimento));
    }
}

TEST_F(Relatorio, SlipBlock) {
    TCobranca c;
    c.SetNomeArquivo(u"retorno.ret"_s);
    c.SetNumeroArquivo(42);
    c.SetDataArquivo(Data(2025, 8, 16) + 0.4375);
    TTitulo t;
    cnabteste::PreencherTitulo(t, u"341"_s);
    TContaBancaria& k = t.Cedente().ContaBancaria();
    // The blanks around the account number must vanish: the report shows 12345-7.
    k.SetNumeroConta(u" 12345 "_s);
    k.SetImprimirDigitoBoleto(1);
    t.SetCarteira(u"109"_s);
    t.SetTipoOcorrencia(toRetornoLiquidado);
    // A reason made only of blanks counts as not set, so the expected block has no line for it.
    t.SetMotivoRejeicaoComando(u"   "_s);
    t.SetDataOcorrencia(Data(2025, 8, 20));
    t.SetDataCredito(Data(2025, 8, 21));
    t.SetValorDespesaCobranca(Currency::FromCents(250));
    t.SetValorAbatimento(Currency::FromCents(1000));
    t.SetValorDesconto(Currency::FromCents(500));
    // With a discount date the report prints the date line and labels the amount as a discount per
    // day; without one the label is "Valor desconto", as IfSetRules checks.
    t.SetDataDesconto(Data(2025, 8, 10));
    // No interest date is set, so the amount appears under "Valor mora/juros" and not as interest
    // per day.
    t.SetValorMoraJuros(Currency::FromCents(150));
    t.SetValorOutrosCreditos(Currency::FromCents(30));
    // The tax gets its own line but stays out of the credit: 1234.56 - 2.50 - 10.00 - 5.00 + 1.50
    // + 0.30 = 1218.86.
    t.SetValorIOF(Currency::FromCents(300));
    // Both instructions end up in a single list entry, each closed by a carriage return and line
    // feed, so entries of the report are not always single text lines.
    t.SetInstrucoes({u"LINHA 1"_s, u"LINHA 2"_s});
    c.Titulos().Add(t);
    // An untouched slip still prints its occurrence, value and party headings. Its empty number
    // goes through the CPF mask, which leaves blanks between the dots and the hyphen.
    c.Titulos().Add(TTitulo());

    QStringList esperado = Cabecalho(u"16/08/2025 10:30:00"_s, u"CNAB400"_s, u"Retorno"_s);
    esperado += QStringList{
        QString(),
        u"Tipo ocorrência  : O título foi liquidado"_s,
        u"Seu número       : NF-1001"_s,
        u"Nosso número     : 12345678-4"_s,
        u"Carteira         : 109"_s,
        u"Número documento : DOC1"_s,
        u"Data documento   : 01/08/2025"_s,
        u"Data vencimento  : 15/08/2025"_s,
        u"Data ocorrência  : 20/08/2025"_s,
        u"Data crédito     : 21/08/2025"_s,
        u"Valor documento  : 1.234,56"_s,
        u"Despesa cobrança : 2,50"_s,
        u"Valor abatimento : 10,00"_s,
        u"Desconto até     : 10/08/2025"_s,
        u"Vr. desconto/dia : 5,00"_s,
        u"Valor mora/juros : 1,50"_s,
        u"Outros acréscimos: 0,30"_s,
        u"Valor IOF        : 3,00"_s,
        u"Valor do crédito : 1.218,86"_s,
        u"CEDENTE"_s,
        u" Nome / CNPJ     : Frigorífico Ação Ltda / 12.345.678/0001-95"_s,
        u" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 12345-7"_s,
        u" Código cedente  : 54321-8"_s,
        u"SACADO"_s,
        u" Nome / CPF      : José da Conceição / 123.456.789-01"_s,
        u" Endereço        : Rua das Flores 100 Sala 2 - Centro - São Paulo - SP - 01310-100"_s,
        u"<INSTRUÇÕES>     :"_s,
        u"LINHA 1\r\nLINHA 2\r\n"_s,
        QString(),
        Hifens,
        // A slip with nothing set: its occurrence, the document value, the headings.
        QString(),
        u"Tipo ocorrência  : Registrar o título no banco"_s,
        u"Valor documento  : 0,00"_s,
        u"CEDENTE"_s,
        u" Nome / CPF      :  /    .   .   -  "_s,
        u"SACADO"_s,
        u" Nome / CPF      :  /    .   .   -  "_s,
        QString(),
        Hifens,
    };
    const QStringList relatorio = c.Relatorio();
    EXPECT_EQ(relatorio, esperado);
    // Repeats the comparison entry by entry so a failure names the line that differs; the smaller
    // size keeps the index valid when the lengths differ.
    for (qsizetype i = 0; i < std::min(relatorio.size(), esperado.size()); ++i)
        EXPECT_EQ(relatorio[i], esperado[i]) << "line " << i;
    EXPECT_EQ(c.Titulos().Count(), 2); // the report changes nothing
}

// The lines of the one slip of a collection, without the file lines around it.
QStringList BlocoDe(const TTitulo& t) {
    TCobranca c;
    c.Titulos().Add(t);
    // Skips the nine header entries, so index 0 is the blank line that opens the block and index 1
    // the occurrence line. A change in header length shifts every index used on the result.
    return c.GerarRelatorio().mid(9);
}

TEST_F(Relatorio, IfSetRules) {
    TTitulo t;
    t.SetValorDesconto(Currency::FromCents(500));
    t.SetValorMoraJuros(Currency::FromCents(100));
    // Setting the interest date switches the output to two lines, the starting date and the
    // interest per day.
    t.SetDataMoraJuros(Data(2025, 8, 16));
    t.SetValorOutrasDespesas(Currency::FromCents(-100)); // never shown; enters the credit only
    QStringList b = BlocoDe(t);
    EXPECT_TRUE(b.contains(u"Valor desconto   : 5,00"_s));
    EXPECT_FALSE(b.contains(u"Vr. desconto/dia : 5,00"_s));
    EXPECT_TRUE(b.contains(u"Juros a partir de: 16/08/2025"_s));
    EXPECT_TRUE(b.contains(u"Valor juros/dia  : 1,00"_s));
    // This slip has no credit date, and its sum would be 0 - 5 + 1 + 1 = -3; no credit line is
    // printed.
    EXPECT_FALSE(b.join(u'|').contains(u"Valor do crédito"_s));

    // The credit: value - costs - rebate - discount + interest + other credits - other
    // expenses; the IOF does not enter it.
    TTitulo credito;
    // With a credit date the line appears: 100 - 2 + 1 = 99. Counting the tax of 3 would give 96
    // or 102.
    credito.SetDataCredito(Data(2025, 8, 21));
    credito.SetValorDocumento(Currency(100));
    credito.SetValorDespesaCobranca(Currency(2));
    credito.SetValorMoraJuros(Currency(1));
    credito.SetValorIOF(Currency(3));
    EXPECT_TRUE(BlocoDe(credito).contains(u"Valor do crédito : 99,00"_s));

    TTitulo outro;
    outro.SetTipoOcorrencia(toRetornoLiquidadoPorConta);
    // The rebate date prints by itself, even though the amount set below gets no line.
    outro.SetDataAbatimento(Data(2025, 8, 1));
    outro.SetDataProtesto(Data(2025, 9, 1));
    outro.SetDataBaixa(Data(2025, 10, 1));
    outro.SetValorAbatimento(Currency::FromCents(-1)); // not greater than zero
    // This registration type changes the label to "Inscrição" and prints the number as given,
    // without a CPF or CNPJ mask.
    outro.Sacado().SetTipoInscricao(tiOutro);
    outro.Sacado().SetNome(u"PAGADOR"_s);
    outro.Sacado().SetNumeroCPFCGC(u"X-1"_s);
    // The postal code is masked from the left without zero padding: seven digits become 13101-00
    // with a blank in the last place. Setting it alone is enough to bring up the address line,
    // whose empty parts keep their separators.
    outro.Sacado().Endereco().SetCEP(u"1310100"_s);
    b = BlocoDe(outro);
    EXPECT_EQ(b[1], u"Tipo ocorrência  : Outra ocorrência não identificada"_s);
    EXPECT_TRUE(b.contains(u"Abatimento até   : 01/08/2025"_s));
    EXPECT_FALSE(b.join(u'|').contains(u"Valor abatimento"_s));
    EXPECT_TRUE(b.contains(u"Protestar em     : 01/09/2025"_s));
    EXPECT_TRUE(b.contains(u"Baixar em        : 01/10/2025"_s));
    EXPECT_TRUE(b.contains(u" Nome / Inscrição: PAGADOR / X-1"_s));
    EXPECT_TRUE(b.contains(u" Endereço        :    -  -  -  - 13101-00 "_s));
}

TEST_F(Relatorio, OccurrenceLines) {
    // Samples texts from both the outgoing and return groups, with three values that fall back to
    // the "not identified" line.
    const std::pair<TTipoOcorrencia, const char*> casos[] = {
        {toRemessaBaixar, "Baixar o título no banco"},
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
        {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
        {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoDebitoTarifas, "Débito de tarifas"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
        {toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
        {toRetornoBaixadoPorDevolucao, "Outra ocorrência não identificada"},
    };
    for (const auto& [o, texto] : casos) {
        TTitulo t;
        t.SetTipoOcorrencia(o);
        // The numeric value is added to the failure message because the loop reuses one assertion
        // for all cases.
        EXPECT_EQ(BlocoDe(t)[1], u"Tipo ocorrência  : "_s + QString::fromUtf8(texto)) << int(o);
    }
    // 54 values have a text of their own, the other 17 the "not identified" line.
    int proprias = 0;
    // Walks the enumeration by number from its first outgoing to its last return value, 71 in
    // total. Giving another value in this range its own text changes the count below.
    for (int o = toRemessaRegistrar; o <= toRetornoOutrasOcorrencias; ++o) {
        TTitulo t;
        t.SetTipoOcorrencia(TTipoOcorrencia(o));
        if (BlocoDe(t)[1] != u"Tipo ocorrência  : Outra ocorrência não identificada"_s) ++proprias;
    }
    EXPECT_EQ(proprias, 54);
}

TEST_F(Relatorio, BankNameOfAnUnknownBankFails) {
    TTitulo t;
    // The code is set outside the checked call, so the error has to come from building the report.
    // An unknown bank on the payer's account is enough to make the whole report fail instead of
    // leaving the name blank.
    t.Sacado().ContaBancaria().Banco().SetCodigo(u"999"_s);
    EXPECT_EQ(MensagemDe([&] { BlocoDe(t); }), u"O banco 999 não está disponível"_s);
}

} // namespace
