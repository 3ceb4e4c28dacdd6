// Bank 104: CNAB 240 and CNAB 400 remittance and return, and the choice between them.
//
// The CNAB 240 frame is the interbank standard's: record type in position 8 (0 file
// header, 1 lot header, 3 detail, 5 lot trailer, 9 file trailer), lot 0000 and 9999
// for the file records, the segment letter in position 14 with its number in the lot
// in 9-13, "R" (remittance) or "T" (return) and service 01 in the lot header, "1" or
// "2" in position 143 of the file header, currency 09 in segment P, the lot trailer
// counting its records and the file trailer its lots and lines.
#include "CnabTeste.h"

#include "platform/rtl/Exceptions.h"

using namespace korvo;
using namespace Qt::StringLiterals;
using cnabteste::B;
using cnabteste::Campo;
using cnabteste::ComLimite;
using cnabteste::ConferirRegistro;
using cnabteste::Data;
using cnabteste::E;
using cnabteste::Fixture;
using cnabteste::Linha;
using cnabteste::MensagemDe;
using cnabteste::Z;

namespace {

constexpr int TBanco104Maximo = 49999;

// Google Test builds a fresh fixture for each test, so m_cobranca starts anew and each test fills
// it itself. Tests change a slip in place through Primeiro() or Items() and render again;
// Remessa() reflects whatever state the collection holds at that call.
class Cnab104 : public boletoteste::ComBancos {
protected:
    // Interest 1,50 a day from the due date, rebate 10,00, protest 5 days and
    // write-off 30 days after the due date.
    static void Titulo(TTitulo& t, int n) {
        // The slip number drives the identifying fields the tests look for: slip 1 has nosso
        // número 12345678 and seu número NF-1001, slip 2 has 12345679 and NF-1002.
        cnabteste::PreencherTitulo(t, u"104"_s, n);
        t.SetValorMoraJuros(Currency::FromCents(150));
        t.SetValorAbatimento(Currency::FromCents(1000));
        // Protest and write-off are stored as dates, but segment P carries them as days after the
        // due date of 15/08/2025. 20/08 gives 05 in 222-223 and 14/09 gives 030 in 225-227, so
        // moving the due date changes both fields.
        t.SetDataProtesto(Data(2025, 8, 20));
        t.SetDataBaixa(Data(2025, 9, 14));
    }
    void Cobranca(int n, TLayoutArquivo layout) {
        m_cobranca.SetLayoutArquivo(layout);
        m_cobranca.SetTipoMovimento(tmRemessa);
        // The time is a fraction of a day: 0.4375 x 24 is 10.5 hours. As 7/16 it has an exact
        // binary value, so no rounding can turn the expected 103000 into a second less.
        m_cobranca.SetDataArquivo(Data(2025, 8, 16) + 0.4375); // 10:30:00
        m_cobranca.SetNumeroArquivo(77);
        for (int i = 1; i <= n; ++i) {
            TTitulo t;
            Titulo(t, i);
            m_cobranca.Titulos().Add(t);
        }
    }
    TTitulo& Primeiro() { return m_cobranca.Titulos().Items(0); }
    // The check is EXPECT_TRUE because Google Test's ASSERT macros need a function returning void.
    // A failed generation therefore still returns its list, and a caller that indexes the lines
    // relies on the size it has asserted or on the generation having worked.
    QStringList Remessa() {
        QStringList linhas;
        EXPECT_TRUE(Banco().GerarRemessa(m_cobranca, linhas));
        return linhas;
    }
    // The lookup result is dereferenced at once, so a bank with code 104 has to be found before a
    // test calls this.
    static const TBancoClasse& Banco() { return *FindBankClassByCode(u"104")->Classe; }
    TCobranca m_cobranca;
};

TEST_F(Cnab104, Cnab240RemittanceRecordByRecord) {
    Cobranca(1, laCNAB240);
    const QStringList r = Remessa();
    // One slip gives file header, lot header, segments P and Q, lot trailer and file trailer. The
    // assertion is fatal because the six indexes below depend on it.
    ASSERT_EQ(r.size(), 6);
    // Twenty characters: agency (5), its digit, account (12), its digit and the agency/account
    // digit. The same block is expected at 53-72 of the file header, 54-73 of the lot header and
    // 18-37 of segment P.
    const QString conta = u"01234"_s + u"5"_s + u"000000123456"_s + u"7"_s + u"7"_s;
    // Each entry gives a name, the first and last position, both inclusive and counted from 1, and
    // the text expected there. The entries cover the record from 1 to 240 without a gap, so a
    // stray character in a blank or reserved area fails too. Keep the coverage whole when a field
    // is split or moved.
    ConferirRegistro(r[0], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"0000"_s}, {"record type", 8, 8, u"0"_s}, {"blanks", 9, 17, B(9)},
        {"registration type", 18, 18, u"2"_s}, {"CNPJ", 19, 32, u"12345678000195"_s},
        {"beneficiary code", 33, 48, u"0000000000054321"_s}, {"blanks", 49, 52, B(4)},
        {"agency, digit, account, digit, agency/account digit", 53, 72, conta},
        {"beneficiary name", 73, 102, E(u"FRIGORIFICO ACAO LTDA"_s, 30)},
        {"bank name", 103, 132, E(u"CAIXA ECONOMICA FEDERAL"_s, 30)}, {"blanks", 133, 142, B(10)},
        {"remittance", 143, 143, u"1"_s}, {"date", 144, 151, u"16082025"_s}, {"time", 152, 157, u"103000"_s},
        {"file number", 158, 163, u"000077"_s}, {"layout version", 164, 166, u"030"_s}, {"density", 167, 171, Z(5)},
        {"bank use", 172, 191, B(20)}, {"company use", 192, 211, B(20)}, {"blanks", 212, 240, B(29)},
    });
    // The CNPJ takes 15 digits here against 14 in the file header, which is why the beneficiary
    // code, the account block and the name all start one position later than in that record.
    ConferirRegistro(r[1], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"0001"_s}, {"record type", 8, 8, u"1"_s}, {"operation", 9, 9, u"R"_s},
        {"service", 10, 11, u"01"_s}, {"zeros", 12, 13, u"00"_s}, {"lot layout", 14, 16, u"020"_s}, {"blank", 17, 17, B(1)},
        {"registration type", 18, 18, u"2"_s}, {"CNPJ", 19, 33, u"012345678000195"_s},
        {"beneficiary code", 34, 49, u"0000000000054321"_s}, {"blanks", 50, 53, B(4)},
        {"agency, digit, account, digit, agency/account digit", 54, 73, conta},
        {"beneficiary name", 74, 103, E(u"FRIGORIFICO ACAO LTDA"_s, 30)}, {"message 1", 104, 143, B(40)},
        {"message 2", 144, 183, B(40)}, {"remittance number", 184, 191, u"00000077"_s},
        {"recording date", 192, 199, u"16082025"_s}, {"credit date", 200, 207, B(8)}, {"blanks", 208, 240, B(33)},
    });
    // Numbers are right-aligned with zeros: 1.234,56 becomes 000000000123456 cents and the
    // eight-digit nosso número fills eleven positions. The seu número appears twice and
    // differently, zero-filled in 63-73 and left-aligned with blanks in 196-220. Interest has code
    // 1 although no interest date is set, and the date then goes out as zeros.
    ConferirRegistro(r[2], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"0001"_s}, {"record type", 8, 8, u"3"_s},
        {"number in the lot", 9, 13, u"00001"_s}, {"segment", 14, 14, u"P"_s}, {"blank", 15, 15, B(1)},
        {"movement", 16, 17, u"01"_s}, {"agency, digit, account, digit, agency/account digit", 18, 37, conta},
        {"blanks", 38, 46, B(9)}, {"nosso número", 47, 57, u"00012345678"_s}, {"constants", 58, 60, u"111"_s},
        {"issuing and delivery", 61, 62, u"22"_s}, {"seu número", 63, 73, u"0000NF-1001"_s}, {"blanks", 74, 77, B(4)},
        {"due date", 78, 85, u"15082025"_s}, {"value", 86, 100, u"000000000123456"_s}, {"zeros", 101, 105, Z(5)},
        {"blank", 106, 106, B(1)}, {"kind", 107, 108, u"02"_s}, {"acceptance", 109, 109, u"N"_s},
        {"issue date", 110, 117, u"01082025"_s}, {"interest code", 118, 118, u"1"_s},
        {"interest date, not set", 119, 126, Z(8)}, {"interest", 127, 141, u"000000000000150"_s},
        {"discount code", 142, 142, u"0"_s}, {"discount date", 143, 150, Z(8)}, {"discount", 151, 165, Z(15)},
        {"IOF", 166, 180, Z(15)}, {"rebate", 181, 195, u"000000000001000"_s},
        {"company use", 196, 220, E(u"NF-1001"_s, 25)}, {"protest code and days", 221, 223, u"105"_s},
        {"write-off code and days", 224, 227, u"1030"_s}, {"currency", 228, 229, u"09"_s}, {"blanks", 230, 240, B(11)},
    });
    // Segment Q continues the numbering of its P, so the first slip holds 00001 and 00002, and it
    // repeats the movement code. The eleven-digit CPF is zero-filled to 15, the width a CNPJ would
    // use too.
    ConferirRegistro(r[3], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"0001"_s}, {"record type", 8, 8, u"3"_s},
        {"number in the lot", 9, 13, u"00002"_s}, {"segment", 14, 14, u"Q"_s}, {"blank", 15, 15, B(1)},
        {"movement", 16, 17, u"01"_s}, {"payer registration type", 18, 18, u"1"_s},
        {"payer CPF", 19, 33, u"000012345678901"_s}, {"payer name", 34, 73, E(u"JOSE DA CONCEICAO"_s, 40)},
        {"address", 74, 113, E(u"RUA DAS FLORES 100 SALA 2"_s, 40)}, {"district", 114, 128, E(u"CENTRO"_s, 15)},
        {"postal code", 129, 136, u"01310100"_s}, {"city", 137, 151, E(u"SAO PAULO"_s, 15)}, {"state", 152, 153, u"SP"_s},
        {"guarantor type", 154, 154, u"0"_s}, {"guarantor number", 155, 169, Z(15)}, {"guarantor name", 170, 209, B(40)},
        {"correspondent bank", 210, 212, B(3)}, {"correspondent nosso número", 213, 232, B(20)}, {"blanks", 233, 240, B(8)},
    });
    // The four records are the lot header, P, Q and this trailer. The file header and file trailer
    // stay out of the count here but are part of the six in the next record.
    ConferirRegistro(r[4], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"0001"_s}, {"record type", 8, 8, u"5"_s}, {"blanks", 9, 17, B(9)},
        {"records in the lot", 18, 23, u"000004"_s}, {"zeros", 24, 46, Z(23)}, {"blanks", 47, 69, B(23)},
        {"zeros", 70, 92, Z(23)}, {"blanks", 93, 240, B(148)},
    });
    ConferirRegistro(r[5], 240, {
        {"bank", 1, 3, u"104"_s}, {"lot", 4, 7, u"9999"_s}, {"record type", 8, 8, u"9"_s}, {"blanks", 9, 17, B(9)},
        {"lots", 18, 23, u"000001"_s}, {"records", 24, 29, u"000006"_s}, {"blanks", 30, 240, B(211)},
    });
}

TEST_F(Cnab104, Cnab240FrameOfSeveralSlips) {
    Cobranca(3, laCNAB240);
    const QStringList r = Remessa();
    ASSERT_EQ(r.size(), 10);
    // One character for each expected line: two headers, three P/Q pairs, two trailers. The size
    // assertion above keeps the index i within this string.
    const char16_t tipos[] = u"0133333359";
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].size(), 240);
        EXPECT_EQ(r[i].left(3), u"104"_s);
        EXPECT_EQ(r[i][7], QChar(tipos[i]));
        // QString offsets count from 0 while the layout counts from 1, so mid(3, 4) is positions 4
        // to 7. The same shift applies to each mid, replace and index in these tests.
        EXPECT_EQ(r[i].mid(3, 4), i == 0 ? u"0000"_s : i == 9 ? u"9999"_s : u"0001"_s);
    }
    // Details start at line index 2, so the number in the lot is i - 1 and an even index is a P.
    // The numbering runs on across slips instead of restarting: the third slip's Q, at index 7, is
    // 00006.
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(r[i].mid(8, 5), u"%1"_s.arg(i - 1, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(r[i][13], i % 2 == 0 ? u'P' : u'Q');
    }
    EXPECT_EQ(r[8].mid(17, 6), u"000008"_s);
    EXPECT_EQ(r[9].mid(17, 12), u"000001000010"_s);
}

TEST_F(Cnab104, Cnab240FieldRules) {
    Cobranca(1, laCNAB240);
    TTitulo& t = Primeiro();
    // Each call generates the whole remittance again, so a change made through t just before it is
    // visible. The deduced return type is a QString by value, which outlives the temporary list it
    // is taken from.
    auto p = [&] { return Remessa()[2]; };

    m_cobranca.SetTipoMovimento(tmRemessaTeste);
    // The test marker is expected in the company-use area, 192-211, which is blank in an ordinary
    // remittance. The movement type is set back afterwards so that the remaining checks run on the
    // ordinary kind.
    EXPECT_EQ(Remessa()[0].mid(191, 20), E(u"REMESSA-TESTE"_s, 20));
    m_cobranca.SetTipoMovimento(tmRemessa);

    t.SetDataMoraJuros(Data(2025, 8, 16));
    // The 24 characters are the code (118), the date (119-126) and the value (127-141).
    EXPECT_EQ(p().mid(117, 24), u"116082025000000000000150"_s);
    t.SetValorMoraJuros(Currency());
    // The interest date set above is still on the slip. With a zero value it is not written: code
    // 4 is followed by 23 zeros, covering both date and value.
    EXPECT_EQ(p().mid(117, 24), u"4"_s + Z(23));
    t.SetValorDesconto(Currency::FromCents(500));
    // A discount without a date still gets code 1 and its value, with zeros for the date. The
    // value alone decides whether there is a discount.
    EXPECT_EQ(p().mid(141, 24), u"1"_s + Z(8) + u"000000000000500"_s);
    t.SetDataDesconto(Data(2025, 8, 10));
    EXPECT_EQ(p().mid(141, 24), u"110082025000000000000500"_s);

    // A protest date equal to the due date is zero days, which the layout writes as no protest,
    // 300, the same as having no date at all. A missing write-off date gives 2000.
    t.SetDataProtesto(t.DataVencimento());
    t.SetDataBaixa(0);
    EXPECT_EQ(p().mid(220, 7), u"3002000"_s);
    t.SetDataProtesto(0);
    EXPECT_EQ(p().mid(220, 3), u"300"_s);
    // The days are counted on whole dates: the due date at a later hour is no protest,
    // and 23:00 of the due date to 01:00 of the next day is one day.
    t.SetDataProtesto(t.DataVencimento() + 0.75);
    t.SetDataBaixa(t.DataVencimento() + 0.5);
    EXPECT_EQ(p().mid(220, 7), u"3002000"_s);
    const TDateTime vencimento = t.DataVencimento();
    t.SetDataVencimento(vencimento + 23.0 / 24);
    t.SetDataProtesto(vencimento + 1 + 1.0 / 24);
    // From 23:00 of the due date this is 29 days and 2 hours, and the protest is only 2 hours
    // away. Subtracting the raw values and truncating would give 29 and 0 where 030 and 01 are
    // expected.
    t.SetDataBaixa(vencimento + 30 + 1.0 / 24);
    EXPECT_EQ(p().mid(220, 7), u"1011030"_s);
    t.SetDataVencimento(vencimento);

    t.SetEmissaoBoleto(ebBancoEmite);
    t.SetAceiteDocumento(adSim);
    t.SetEspecieDocumento(edFatura);
    EXPECT_EQ(p().mid(60, 2), u"11"_s);
    EXPECT_EQ(p().mid(106, 3), u"18A"_s);

    t.Sacado().SetTipoInscricao(tiOutro);
    // The beneficiary belongs to the slip, yet its registration type shows in position 18 of both
    // the file header and the lot header. The payer's type goes to position 18 of segment Q.
    t.Cedente().SetTipoInscricao(tiPessoaFisica);
    const QStringList r = Remessa();
    EXPECT_EQ(r[3].mid(17, 1), u"9"_s);
    EXPECT_EQ(r[0].mid(17, 1), u"1"_s);
    EXPECT_EQ(r[1].mid(17, 1), u"1"_s);
}

TEST_F(Cnab104, Cnab240Codes) {
    Cobranca(1, laCNAB240);
    TTitulo& t = Primeiro();
    // Code 31 stands for two commands, dispensing interest and changing the payer's name or
    // address, so the movement code alone does not tell which one was asked for.
    const std::pair<TTipoOcorrencia, QString> movimentos[] = {
        {toRemessaRegistrar, u"01"_s}, {toRemessaBaixar, u"02"_s}, {toRemessaConcederAbatimento, u"04"_s},
        {toRemessaCancelarAbatimento, u"05"_s}, {toRemessaAlterarVencimento, u"06"_s},
        {toRemessaConcederDesconto, u"07"_s}, {toRemessaCancelarDesconto, u"08"_s}, {toRemessaProtestar, u"09"_s},
        {toRemessaCancelarInstrucaoProtesto, u"10"_s}, {toRemessaDispensarJuros, u"31"_s},
        {toRemessaAlterarNomeEnderecoSacado, u"31"_s}};
    for (const auto& [o, codigo] : movimentos) {
        t.SetTipoOcorrencia(o);
        const QStringList r = Remessa();
        // P and Q are separate records of one slip and have to carry the same movement code, so
        // both are checked for each command.
        EXPECT_EQ(r[2].mid(15, 2), codigo) << int(o);
        EXPECT_EQ(r[3].mid(15, 2), codigo) << int(o);
    }
    const std::pair<TEspecieDocumento, QString> especies[] = {
        {edApoliceSeguro, u"20"_s}, {edCheque, u"01"_s}, {edDuplicataMercantil, u"02"_s},
        {edDuplicataMercantialIndicacao, u"03"_s}, {edDuplicataRural, u"06"_s}, {edDuplicataServico, u"04"_s},
        {edDuplicataServicoIndicacao, u"05"_s}, {edFatura, u"18"_s}, {edLetraCambio, u"07"_s},
        {edMensalidadeEscolar, u"21"_s}, {edNotaCreditoComercial, u"08"_s}, {edNotaCreditoExportacao, u"09"_s},
        {edNotaCreditoIndustrial, u"10"_s}, {edNotaCreditoRural, u"11"_s}, {edNotaDebito, u"19"_s},
        {edNotaPromissoria, u"12"_s}, {edNotaPromissoriaRural, u"13"_s}, {edNotaSeguro, u"16"_s},
        {edParcelaConsorcio, u"22"_s}, {edRecibo, u"17"_s}, {edTriplicataMercantil, u"14"_s},
        {edTriplicataServico, u"15"_s}, {edWarrant, u"99"_s}, {edOutros, u"99"_s}};
    // The loop above leaves the slip on its last command, a change of name or address. Going back
    // to registration keeps the kinds tested on an ordinary entry.
    t.SetTipoOcorrencia(toRemessaRegistrar);
    for (const auto& [e, codigo] : especies) {
        t.SetEspecieDocumento(e);
        EXPECT_EQ(Remessa()[2].mid(106, 2), codigo) << int(e);
    }
}

TEST_F(Cnab104, Cnab240RemittanceErrors) {
    // This list is passed to each failing call and checked only after the last of them, so a line
    // left behind by any refusal would show there. Remessa() fills a list of its own and does not
    // disturb that check.
    QStringList linhas;
    // This check must come before Cobranca(), while the collection still has no slips.
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }), u"Não há títulos para gerar remessa"_s);
    Cobranca(2, laCNAB240);
    TTitulo& segundo = m_cobranca.Titulos().Items(1);
    segundo.SetTipoOcorrencia(toRemessaDebitarEmConta);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"Ocorrência inválida em remessa - Nosso número: 12345679 / Seu número: NF-1002"_s);
    segundo.SetTipoOcorrencia(toRemessaRegistrar);

    // Spans that do not fit their fields are refused, not cut to their last digits.
    segundo.SetDataProtesto(segundo.DataVencimento() + 100);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"O valor 100 não cabe no campo Prazo para protesto (posições 222 a 223) do segmento P do título 2: "
              u"o campo tem 2 posições"_s);
    // 99 is the largest span that fits two digits. Line index 4 is the second slip's P, after the
    // two headers and the first slip's P and Q.
    segundo.SetDataProtesto(segundo.DataVencimento() + 99);
    EXPECT_EQ(Remessa()[4].mid(220, 3), u"199"_s);
    segundo.SetDataBaixa(segundo.DataVencimento() + 1000);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"O valor 1000 não cabe no campo Prazo para baixa (posições 225 a 227) do segmento P do título 2: "
              u"o campo tem 3 posições"_s);
    // Each fault is undone before the next is set up, since only one message comes out of a call
    // and a leftover fault could mask the one under test.
    segundo.SetDataBaixa(0);
    // The lot header has eight digits for this number, but the file header has six, so the
    // narrower field sets the limit: 999,999 is the largest number that fits.
    m_cobranca.SetNumeroArquivo(1000000);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"O valor 1000000 não cabe no campo Número sequencial do arquivo (posições 158 a 163) do header do "
              u"arquivo: o campo tem 6 posições"_s);
    m_cobranca.SetNumeroArquivo(1);

    segundo.Cedente().ContaBancaria().Banco().SetCodigo(u"341"_s);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"O título (Nosso Número: 12345679) não pertence ao banco 104 (Caixa Econ. Federal)"_s);
    // Now both slips belong to another bank and the message names the first, 12345678, where
    // before it named the second. The slips are checked in list order and the first mismatch ends
    // the run.
    Primeiro().Cedente().ContaBancaria().Banco().SetCodigo(u"341"_s);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"_s);
    EXPECT_TRUE(linhas.isEmpty());

    // A layout the bank has no writer for: no remittance, the list untouched.
    m_cobranca.SetLayoutArquivo(laOutro);
    linhas = QStringList{u"antes"_s};
    // Both slips still carry bank 341 here, yet the call returns false instead of raising the bank
    // error. The layout is therefore settled before the slips are validated.
    EXPECT_FALSE(Banco().GerarRemessa(m_cobranca, linhas));
    EXPECT_EQ(linhas, QStringList{u"antes"_s});
}

TEST_F(Cnab104, Cnab240RemittanceHoldsAtMostOneLotOfSlips) {
    // The lot numbers its records in five digits, two per slip: 49,999 slips fit, one
    // more is refused before anything is written.
    QTemporaryDir dir;
    // This goes through TCobranca and a real file, unlike the tests that call the bank class with
    // a list, so that the test also covers what is on disk before and after a refusal.
    Cobranca(TBanco104Maximo, laCNAB240);
    m_cobranca.SetNomeArquivo(dir.filePath(u"remessa.rem"_s));
    ASSERT_TRUE(m_cobranca.GerarRemessa());
    QFile arquivo(m_cobranca.NomeArquivo());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Each record takes 240 bytes plus two for the line end. The four extra records are the two
    // headers and two trailers: 2 x 49,999 + 4 = 100,002 lines.
    EXPECT_EQ(arquivo.size(), qint64(2 * TBanco104Maximo + 4) * 242);
    // Only the last two records are read, so offset 0 is the lot trailer and offset 242 the file
    // trailer.
    arquivo.seek(arquivo.size() - 2 * 242);
    const QByteArray trailers = arquivo.readAll();
    EXPECT_EQ(trailers.mid(17, 6), QByteArray("100000")); // lot: its header, 99,998 segments, its trailer
    // One lot and 100,002 lines. The file count has six digits, so the five-digit number in the
    // lot runs out first.
    EXPECT_EQ(trailers.mid(242 + 17, 12), QByteArray("000001100002"));
    const QByteArray antes = cnabteste::LerBytes(m_cobranca.NomeArquivo());

    TTitulo mais;
    Titulo(mais, TBanco104Maximo + 1);
    m_cobranca.Titulos().Add(mais);
    // The segment P of slip 50,000 would still fit, as number 99,999. It is its Q, number 100,000,
    // that does not, and so the message names segment Q.
    EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }),
              u"O valor 100000 não cabe no campo Número do registro no lote (posições 9 a 13) do segmento Q do título "
              u"50000: o campo tem 5 posições"_s);
    // The earlier file must survive the refusal byte for byte, and the directory listing below
    // shows that no partial or temporary file stays beside it.
    EXPECT_EQ(cnabteste::LerBytes(m_cobranca.NomeArquivo()), antes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"remessa.rem"_s});
}

TEST_F(Cnab104, Cnab400RemittanceRecordByRecord) {
    Cobranca(1, laCNAB400);
    // The two instructions share one field of 30 characters. The first takes 19, the line break
    // becomes two blanks, and 9 remain, so the second is cut after "COBRAR JU".
    Primeiro().SetInstrucoes({u"NAO RECEBER APOS 30"_s, u"COBRAR JUROS DE 1,50 POR DIA."_s});
    // Kind and acceptance are set to values that differ from the constants 09 and N expected in
    // the record. In the CNAB 240 layout the same two settings come out as 18 and A.
    Primeiro().SetEspecieDocumento(edFatura);
    Primeiro().SetAceiteDocumento(adSim);
    const QStringList r = Remessa();
    ASSERT_EQ(r.size(), 3);
    // Widths differ from CNAB 240: the agency has four digits, the account eleven, the file number
    // five, and dates have a two-digit year. The entries again cover each position, here from 1 to
    // 400.
    ConferirRegistro(r[0], 400, {
        {"record type, operation, literal, service", 1, 11, u"01REMESSA01"_s},
        {"service literal", 12, 26, E(u"COBRANCA"_s, 15)}, {"agency", 27, 30, u"1234"_s},
        {"account", 31, 41, u"00000123456"_s}, {"account digit", 42, 42, u"7"_s}, {"blanks", 43, 46, B(4)},
        {"beneficiary name", 47, 76, E(u"FRIGORIFICO ACAO LTDA"_s, 30)}, {"bank code", 77, 79, u"104"_s},
        {"bank name", 80, 94, E(u"C ECON FEDERAL"_s, 15)}, {"file date", 95, 100, u"160825"_s},
        {"blanks", 101, 389, B(289)}, {"file number", 390, 394, u"00077"_s}, {"sequence", 395, 400, u"000001"_s},
    });
    // The slip still has interest of 1,50 a day and a rebate of 10,00, while 161-218 is expected
    // to be zeros. The nosso número is zero-filled to ten digits and followed by its check digit,
    // 9.
    ConferirRegistro(r[1], 400, {
        {"record type", 1, 1, u"1"_s}, {"beneficiary registration type", 2, 3, u"02"_s},
        {"CNPJ", 4, 17, u"12345678000195"_s}, {"agency", 18, 21, u"1234"_s}, {"account", 22, 32, u"00000123456"_s},
        {"account digit", 33, 33, u"7"_s}, {"blanks", 34, 35, B(2)}, {"zeros", 36, 37, u"00"_s},
        {"seu número", 38, 62, E(u"NF-1001"_s, 25)}, {"nosso número", 63, 72, u"0012345678"_s},
        {"nosso número digit", 73, 73, u"9"_s}, {"blanks", 74, 76, B(3)},
        {"instructions: line, line break, line", 77, 106, u"NAO RECEBER APOS 30  COBRAR JU"_s},
        {"carteira", 107, 108, u"09"_s}, {"registration", 109, 110, u"01"_s},
        {"seu número", 111, 120, E(u"NF-1001"_s, 10)}, {"due date", 121, 126, u"150825"_s},
        {"value", 127, 139, u"0000000123456"_s}, {"bank code", 140, 142, u"104"_s}, {"zeros", 143, 147, Z(5)},
        {"kind, whatever the slip's", 148, 149, u"09"_s}, {"acceptance, whatever the slip's", 150, 150, u"N"_s},
        {"issue date", 151, 156, u"010825"_s}, {"blanks", 157, 160, B(4)},
        {"interest, discount date, discount, IOF, rebate", 161, 218, Z(58)},
        {"payer registration type", 219, 220, u"01"_s}, {"payer CPF", 221, 234, u"00012345678901"_s},
        {"payer name", 235, 274, E(u"JOSE DA CONCEICAO"_s, 40)},
        {"address", 275, 314, E(u"RUA DAS FLORES 100 SALA 2"_s, 40)}, {"district", 315, 326, E(u"CENTRO"_s, 12)},
        {"postal code", 327, 334, u"01310100"_s}, {"city", 335, 349, E(u"SAO PAULO"_s, 15)}, {"state", 350, 351, u"SP"_s},
        {"zeros", 352, 367, Z(16)}, {"blanks", 368, 389, B(22)}, {"constants", 390, 394, u"00001"_s},
        {"sequence", 395, 400, u"000002"_s},
    });
    // The sequence counts each line of the file from the header on, so with one slip the trailer
    // is number 3.
    ConferirRegistro(r[2], 400, {{"record type", 1, 1, u"9"_s}, {"blanks", 2, 394, B(393)}, {"sequence", 395, 400, u"000003"_s}});
}

TEST_F(Cnab104, Cnab400RemittanceRefusesCommandsItCannotExpress) {
    // The layout has no command field: every slip goes out as a registration. Any other
    // command would be sent as a registration and reported as done, so it is refused.
    Cobranca(2, laCNAB400);
    QStringList linhas;
    // The first three are valid commands in CNAB 240, with codes 02, 06 and 09. The refusal thus
    // depends on the layout chosen and not only on the command.
    for (TTipoOcorrencia o : {toRemessaBaixar, toRemessaAlterarVencimento, toRemessaProtestar, toRemessaDebitarEmConta}) {
        m_cobranca.Titulos().Items(1).SetTipoOcorrencia(o);
        EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
                  u"Ocorrência inválida em remessa - Nosso número: 12345679 / Seu número: NF-1002"_s) << int(o);
    }
    // The command has to be valid again, or its error could hide the bank mismatch set up on the
    // next line. The bank message of this layout has its own wording and does not name the slip.
    m_cobranca.Titulos().Items(1).SetTipoOcorrencia(toRemessaRegistrar);
    m_cobranca.Titulos().Items(1).Cedente().ContaBancaria().Banco().SetCodigo(u"001"_s);
    EXPECT_EQ(MensagemDe([&] { Banco().GerarRemessa(m_cobranca, linhas); }),
              u"Titulo não pertence ao banco 104 - Caixa Econ. Federal"_s);
}

// The record counts of the two trailers at the end of a CNAB 240 return, from the
// records (the lines that are not blank) before them: the lot counts its header, its
// details and its trailer; the file counts every record.
void Contagens240(QStringList& r) {
    // The list must end in a lot trailer directly followed by a file trailer, with nothing but
    // blank lines after them. At least one line must not be blank, or the backward search would
    // run past the start.
    qsizetype registros = 0;
    for (const QString& l : r) registros += !l.trimmed().isEmpty();
    qsizetype fim = r.size();
    while (r[fim - 1].trimmed().isEmpty()) --fim;
    // The file header and file trailer are not part of the lot, hence the 2 taken off. For one T/U
    // pair there are 6 records, which gives 000004 here and 000001 with 000006 in the file
    // trailer.
    r[fim - 2].replace(17, 6, u"%1"_s.arg(registros - 2, 6, 10, QLatin1Char('0')));
    r[fim - 1].replace(17, 12, u"%1"_s.arg(1, 6, 10, QLatin1Char('0')) + u"%1"_s.arg(registros, 6, 10, QLatin1Char('0')));
}

// A CNAB 240 return of one lot: header, lot header, the detail lines, the two trailers.
QStringList Retorno240(const QStringList& detalhes) {
    // Linha takes positions counted from 1. The text at 53 joins agency 01234, digit 5 and account
    // 000000123456. The file header has no date or file number here: the reader is expected to
    // take both from the lot header, where the number stands with leading blanks as "    0042".
    QStringList r{Linha(240, {{1, u"10400000"_s}, {18, u"2"_s}, {19, u"12345678000195"_s}, {33, u"0000000000054321"_s},
                              {53, u"012345000000123456"_s}, {71, u"77"_s}, {73, u"FRIGORIFICO"_s}, {143, u"2"_s}}),
                  Linha(240, {{1, u"10400011T01"_s}, {184, u"    0042"_s}, {192, u"16082025"_s}})};
    r += detalhes;
    // The trailers start without counts. Contagens240 fills them in last, once all the details are
    // in the list, because it counts the finished lines.
    r += Linha(240, {{1, u"10400015"_s}});
    r += Linha(240, {{1, u"10499999"_s}});
    Contagens240(r);
    return r;
}

// The default occurrence 06 is a payment. The payer's name has blanks on both sides so that
// trimming is tested, and the value of 150000 is in cents, 1.500,00. These positions are those of
// the return and do not match segments P and Q.
QString SegT(const QString& nn, const QString& ocorrencia = u"06"_s) {
    return Linha(240, {{1, u"10400013"_s}, {14, u"T"_s}, {16, ocorrencia}, {47, nn}, {59, u"SEU"_s}, {74, u"30082025"_s},
                       {82, u"000000000150000"_s}, {133, u"2"_s}, {134, u"012345678000195"_s}, {149, u"  MERCADO  "_s},
                       {199, u"000000000000250"_s}, {214, u"MOTIVO"_s}});
}

// Only the interest varies, so that a test can tell which U reached which slip. The values at 108
// and 123 are padded with blanks instead of zeros, and the reader has to accept both forms.
QString SegU(const QString& juros) {
    return Linha(240, {{1, u"10400013"_s}, {14, u"U"_s}, {18, juros}, {33, u"000000000000500"_s}, {48, Z(15)},
                       {63, u"000000000000007"_s}, {108, u"            100"_s}, {123, u"            200"_s},
                       {138, Z(8)}, {146, u"21082025"_s}});
}

TEST_F(Cnab104, Cnab240ReturnPairsAndLoneSegments) {
    const QStringList retorno =
        Retorno240({SegT(u"0000000001"_s), SegU(u"000000000000150"_s), SegT(u"0000000002"_s, u"02"_s),
                    Linha(240, {{1, u"10400013"_s}, {14, u"Y"_s}}), SegU(u"000000000000020"_s),
                    SegT(u"0000000003"_s, u"03"_s)});
    // This slip is there before the file is read. The count of 4 below shows that a successful
    // read replaces the list instead of adding to it.
    m_cobranca.Titulos().Add(TTitulo());
    ASSERT_TRUE(Banco().LerRetorno(m_cobranca, retorno));
    // No layout was set on m_cobranca in this test, so the reader has to work it out from the
    // lines and store it.
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB240);
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 42);
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 8, 16));
    // T+U, T (ended by the Y segment), U alone, T followed by the lot trailer.
    ASSERT_EQ(m_cobranca.Titulos().Count(), 4);
    const TTitulo& a = m_cobranca.Titulos().Items(0);
    EXPECT_EQ(a.TipoOcorrencia(), toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero(), u"0000000001"_s);
    // The seu número keeps the padding of its 11 positions, as does the refusal reason further
    // down, while the payer's and beneficiary's names come back trimmed.
    EXPECT_EQ(a.SeuNumero(), E(u"SEU"_s, 11));
    EXPECT_EQ(a.DataVencimento(), Data(2025, 8, 30));
    EXPECT_EQ(a.ValorDocumento(), Currency::FromCents(150000));
    EXPECT_EQ(a.Sacado().TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(a.Sacado().NumeroCPFCGC(), u"012345678000195"_s);
    EXPECT_EQ(a.Sacado().Nome(), u"MERCADO"_s);
    EXPECT_EQ(a.ValorDespesaCobranca(), Currency::FromCents(250));
    EXPECT_EQ(a.MotivoRejeicaoComando(), E(u"MOTIVO"_s, 10));
    EXPECT_EQ(a.ValorMoraJuros(), Currency::FromCents(150));
    EXPECT_EQ(a.ValorDesconto(), Currency::FromCents(500));
    EXPECT_EQ(a.ValorIOF(), Currency::FromCents(7));
    EXPECT_EQ(a.ValorOutrasDespesas(), Currency::FromCents(100));
    EXPECT_EQ(a.ValorOutrosCreditos(), Currency::FromCents(200));
    EXPECT_EQ(a.DataCredito(), Data(2025, 8, 21));
    const TCedente& c = a.Cedente();
    EXPECT_EQ(c.TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(c.NumeroCPFCGC(), u"12345678000195"_s);
    EXPECT_EQ(c.CodigoCedente(), u"0000000000054321"_s);
    EXPECT_EQ(c.ContaBancaria().Banco().Codigo(), u"104"_s);
    EXPECT_EQ(c.ContaBancaria().CodigoAgencia(), u"01234"_s);
    EXPECT_EQ(c.ContaBancaria().DigitoAgencia(), u"5"_s);
    EXPECT_EQ(c.ContaBancaria().NumeroConta(), u"000000123456"_s);
    EXPECT_EQ(c.ContaBancaria().DigitoConta(), u"7"_s);
    EXPECT_EQ(c.Nome(), u"FRIGORIFICO"_s);

    // Each slip starts empty: nothing of the slip before it carries over.
    const TTitulo& b = m_cobranca.Titulos().Items(1);
    EXPECT_EQ(b.TipoOcorrencia(), toRetornoRegistroConfirmado);
    EXPECT_EQ(b.NossoNumero(), u"0000000002"_s);
    // A U segment does follow this T in the file, but the Y between them ends the slip, so the
    // interest of 0,20 must not arrive here.
    EXPECT_TRUE(b.ValorMoraJuros().IsZero());
    EXPECT_EQ(b.DataCredito(), 0);
    // The U left alone becomes a slip of its own: it has its values and the beneficiary of the
    // file header, but no nosso número and no document value, which come with a T.
    const TTitulo& u = m_cobranca.Titulos().Items(2);
    EXPECT_TRUE(u.NossoNumero().isEmpty());
    EXPECT_TRUE(u.ValorDocumento().IsZero());
    EXPECT_EQ(u.ValorMoraJuros(), Currency::FromCents(20));
    EXPECT_EQ(u.Cedente().NumeroCPFCGC(), u"12345678000195"_s);
    const TTitulo& d = m_cobranca.Titulos().Items(3);
    EXPECT_EQ(d.TipoOcorrencia(), toRetornoRegistroRecusado);
    EXPECT_TRUE(d.ValorMoraJuros().IsZero());
}

TEST_F(Cnab104, Cnab240ReturnEndsOnLinesItDoesNotKnow) {
    // An empty last line puts the lot trailer among the details; a second lot's records
    // and odd lines sit there too. The reader moves past each of them.
    QStringList retorno = Retorno240({SegT(u"0000000001"_s), SegU(u"000000000000150"_s)});
    // Both insertions go in at index 4, so the second lot's header ends up before the blank line,
    // and both stand between the U and the lot trailer.
    retorno.insert(4, QString());
    retorno.insert(4, Linha(240, {{1, u"10400021T01"_s}}));
    retorno.append(QString());
    // The counts made by Retorno240 are stale now. There are seven records that are not blank, so
    // the trailers must say 5 and 7 or the reader would refuse the file.
    Contagens240(retorno);
    // A reader that stayed on a line it does not know would loop for ever, hence the limit. The
    // ASSERT_TRUE inside the lambda leaves only the lambda, so the checks after it still run.
    ComLimite("the CNAB 240 return reader", 10, [&] { ASSERT_TRUE(Banco().LerRetorno(m_cobranca, retorno)); });
    EXPECT_EQ(m_cobranca.Titulos().Count(), 1);

    TCobranca arquivo;
    arquivo.SetNomeArquivo(Fixture("retorno-104-cnab240.ret"));
    ComLimite("the CNAB 240 fixture", 10, [&] { ASSERT_TRUE(arquivo.LerRetorno()); });
    ASSERT_EQ(arquivo.Titulos().Count(), 4);
    EXPECT_EQ(arquivo.Titulos().Items(0).Sacado().Nome(), u"JOÃO DA SILVA"_s);
    EXPECT_EQ(arquivo.Titulos().Items(0).ValorMoraJuros(), Currency::FromCents(150));
    EXPECT_EQ(arquivo.Titulos().Items(1).NossoNumero(), u"0000000102"_s);
    EXPECT_TRUE(arquivo.Titulos().Items(1).ValorMoraJuros().IsZero());
    EXPECT_EQ(arquivo.Titulos().Items(2).ValorMoraJuros(), Currency::FromCents(10));
    EXPECT_EQ(arquivo.Titulos().Items(2).ValorOutrosCreditos(), Currency::FromCents(300));
    EXPECT_EQ(arquivo.Titulos().Items(2).DataCredito(), 0);
    EXPECT_EQ(arquivo.Titulos().Items(3).Sacado().TipoInscricao(), tiOutro);
    EXPECT_EQ(arquivo.Titulos().Items(3).MotivoRejeicaoComando(), u"A1B2C3D4E5"_s);
    EXPECT_EQ(arquivo.NumeroArquivo(), 77);
}

TEST_F(Cnab104, Cnab240ReturnOccurrenceCodes) {
    // Several codes share a result: 3 and 30 are refusals, 6 and 17 payments. Codes 1 and 99 stand
    // for those without a meaning of their own, which end as toRetornoOutrasOcorrencias.
    const std::pair<int, TTipoOcorrencia> casos[] = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
        {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
        {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
        {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
        {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
        {45, toRetornoDadosAlterados}, {1, toRetornoOutrasOcorrencias}, {99, toRetornoOutrasOcorrencias}};
    for (const auto& [codigo, esperado] : casos) {
        // Each pass reads a whole new file into the same collection. As the list is replaced every
        // time, Items(0) is the slip just read.
        Banco().LerRetorno(m_cobranca, Retorno240({SegT(u"1"_s, u"%1"_s.arg(codigo, 2, 10, QLatin1Char('0')))}));
        EXPECT_EQ(m_cobranca.Titulos().Items(0).TipoOcorrencia(), esperado) << codigo;
    }
}

TEST_F(Cnab104, Cnab240ReturnErrorsLoseNothing) {
    TTitulo antigo;
    antigo.SetNossoNumero(u"ANTIGO"_s);
    m_cobranca.Titulos().Add(antigo);
    m_cobranca.SetNomeArquivo(u"r.ret"_s);
    const QStringList bom = Retorno240({SegT(u"1"_s), SegU(u"000000000000150"_s)});
    // The line counts from 0 but the position from 1, as in the layout. Line index 2 is thus
    // "Linha 3" in a message. The replacement has the length of what it covers, so the record
    // stays at 240 characters and only the field under test is wrong.
    auto com = [&](int linha, int pos, const QString& texto) {
        QStringList r = bom;
        r[linha].replace(pos - 1, texto.size(), texto);
        return r;
    };
    QStringList curta = bom;
    curta[3].chop(40);
    const std::pair<QStringList, QString> casos[] = {
        {{}, u"O retorno está vazio. Não há dados para processar"_s},
        {com(0, 143, u"1"_s), u"r.ret não é um arquivo de retorno de cobrança com layout CNAB240"_s},
        {com(0, 1, u"341"_s), u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_s},
        {com(0, 8, u"1"_s), u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"_s},
        {com(1, 9, u"R01"_s), u"Este não é um lote de retorno de cobrança"_s},
        {curta, u"A linha 4 do arquivo de retorno tem 200 caracteres; um registro CNAB240 tem 240"_s},
        {com(2, 82, u"00000000015000O"_s),
         u"Linha 3 do arquivo de retorno, campo Valor do título (posições 82 a 96): '00000000015000O' não é um valor em centavos"_s},
        {com(2, 16, u"0X"_s), u"Linha 3 do arquivo de retorno, campo Código de movimento (posições 16 a 17): '0X' não é um número"_s},
        {com(3, 146, u"32082025"_s),
         u"Linha 4 do arquivo de retorno, campo Data do crédito (posições 146 a 153): '32082025' não é uma data válida"_s},
        {com(1, 192, u"16-08-25"_s),
         u"Linha 2 do arquivo de retorno, campo Data de gravação (posições 192 a 199): '16-08-25' não é uma data"_s},
    };
    // These values differ from what the good file carries, CNAB 240, 16/08/2025 and number 42. A
    // reader that stored any of them before failing would be caught by nadaMudou.
    m_cobranca.SetLayoutArquivo(laCNAB400);
    m_cobranca.SetDataArquivo(Data(2025, 1, 2));
    m_cobranca.SetNumeroArquivo(9);
    auto nadaMudou = [&] {
        // Fatal, so that Items(0) is not reached with an empty list. It leaves the lambda only,
        // and the loop goes on with the next case.
        ASSERT_EQ(m_cobranca.Titulos().Count(), 1);
        EXPECT_EQ(m_cobranca.Titulos().Items(0).NossoNumero(), u"ANTIGO"_s);
        EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB400);
        EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 1, 2));
        EXPECT_EQ(m_cobranca.NumeroArquivo(), 9);
    };
    for (const auto& [retorno, mensagem] : casos) {
        EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, retorno); }), mensagem);
        nadaMudou();
    }
    // A line of 399 characters matches neither record size, so no layout can be chosen and the
    // error comes before any field is looked at.
    EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, {QString(399, u'0')}); }), u"Tamanho de registro inválido: 399"_s);
    nadaMudou();

    // A file cut anywhere after the lot header, and trailers that count other records
    // than the file holds, are refused whole.
    const QString incompleto = u"O arquivo de retorno r.ret está incompleto: termina sem o trailer do lote (registro tipo 5) "
                               u"seguido do trailer do arquivo (registro tipo 9)"_s;
    QStringList semLote = bom;
    semLote.removeAt(4);
    // The cuts are: no trailers, a lot trailer without the file trailer, a file trailer without
    // the lot trailer, and a detail after the end. Then the lot count is wrong by one in each
    // direction, 5 and 3 against 4, and the file count is 7 against 6.
    const std::pair<QStringList, QString> cortes[] = {
        {bom.mid(0, 4), incompleto},
        {bom.mid(0, 5), incompleto},
        {semLote, incompleto},
        {bom + QStringList{SegT(u"2"_s)}, incompleto},
        {com(4, 18, u"000005"_s), u"O trailer do lote do arquivo de retorno r.ret conta 5 registros, mas o lote tem 4"_s},
        {com(4, 18, u"000003"_s), u"O trailer do lote do arquivo de retorno r.ret conta 3 registros, mas o lote tem 4"_s},
        {com(5, 24, u"000007"_s), u"O trailer do arquivo de retorno r.ret conta 7 registros, mas o arquivo tem 6"_s},
        {com(5, 24, u"00000X"_s),
         u"Linha 6 do arquivo de retorno, campo Quantidade de registros do arquivo (posições 24 a 29): '00000X' não é um número"_s},
    };
    for (const auto& [retorno, mensagem] : cortes) {
        EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, retorno); }), mensagem);
        nadaMudou();
    }
    // Blank lines after the trailer are nothing.
    ASSERT_TRUE(Banco().LerRetorno(m_cobranca, bom + QStringList{QString(), QString(240, u' '), QString()}));
    EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
    // The count was 1 before the read as well, so it is the layout, CNAB 400 until here, that
    // shows the file was taken in.
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB240);
}

// A CNAB 400 return of bank 104.
// The occurrence code of each detail stands in 109-110; the reason of a refusal (blank
// otherwise) in 80-82.
QStringList Retorno400(const QString& banco, const QStringList& ocorrencias, const QString& motivo = QString()) {
    // The year has two digits. 010170 is expected to read as 1970 and the 311269 in the details as
    // 2069, so these two dates pin both sides of the century split.
    QStringList r{Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {47, u" FRIGORIFICO "_s}, {77, banco}, {95, u"010170"_s},
                              {390, u"00015"_s}})};
    for (const QString& o : ocorrencias) {
        // The leading 102 is record type 1 and registration type 02, a company. The value at 280
        // is padded with blanks, and each amount differs from the others so that two swapped
        // fields would show.
        r += Linha(400, {{1, u"102"_s}, {4, u"12345678000195"_s}, {18, u"0123"_s}, {22, u"00000012345"_s}, {33, u"6"_s},
                         {38, u"NF-1"_s}, {63, u"0000000201"_s}, {80, motivo}, {107, u"14"_s}, {109, o}, {153, u"0000000030000"_s},
                         {176, u"0000000000190"_s}, {215, u"0000000000001"_s}, {228, u"0000000000002"_s},
                         {241, u"0000000000003"_s}, {267, u"0000000000075"_s}, {280, u"            4"_s},
                         {294, u"311269"_s}, {325, u"ACOUGUE"_s}});
    }
    r += Linha(400, {{1, u"9"_s}});
    return r;
}

TEST_F(Cnab104, Cnab400Return) {
    ASSERT_TRUE(Banco().LerRetorno(m_cobranca, Retorno400(u"104"_s, {u"21"_s, u"99"_s, u"06"_s}, u"048"_s)));
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB400);
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 15);
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(1970, 1, 1));
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);
    const TTitulo& t = m_cobranca.Titulos().Items(0);
    EXPECT_EQ(t.TipoOcorrencia(), toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando(), u"048"_s);
    EXPECT_EQ(t.Cedente().TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC(), u"12345678000195"_s);
    EXPECT_EQ(t.Cedente().Nome(), u"FRIGORIFICO"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco().Codigo(), u"104"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia(), u"0123"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta(), u"00000012345"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta(), u"6"_s);
    // The seu número and the payer's name below keep their full width, 25 and 30, while the
    // beneficiary's name from the header is trimmed. In CNAB 240 the payer's name comes back
    // trimmed too.
    EXPECT_EQ(t.SeuNumero(), E(u"NF-1"_s, 25));
    EXPECT_EQ(t.NossoNumero(), u"0000000201"_s);
    EXPECT_EQ(t.Carteira(), u"14"_s);
    EXPECT_EQ(t.ValorDocumento(), Currency::FromCents(30000));
    EXPECT_EQ(t.ValorDespesaCobranca(), Currency::FromCents(190));
    EXPECT_EQ(t.ValorIOF(), Currency::FromCents(1));
    EXPECT_EQ(t.ValorAbatimento(), Currency::FromCents(2));
    EXPECT_EQ(t.ValorDesconto(), Currency::FromCents(3));
    EXPECT_EQ(t.ValorMoraJuros(), Currency::FromCents(75));
    EXPECT_EQ(t.ValorOutrosCreditos(), Currency::FromCents(4));
    EXPECT_EQ(t.DataCredito(), Data(2069, 12, 31));
    EXPECT_EQ(t.Sacado().Nome(), E(u"ACOUGUE"_s, 30));
    EXPECT_EQ(m_cobranca.Titulos().Items(1).TipoOcorrencia(), toRetornoRegistroRecusado);
    EXPECT_EQ(m_cobranca.Titulos().Items(2).TipoOcorrencia(), toRetornoDadosAlterados);

    // The codes are not those of CNAB 240: 2 is a write-off here and a confirmed registration
    // there, and 6 is changed data here and a payment there. The two tables cannot be merged.
    const std::pair<int, TTipoOcorrencia> casos[] = {
        {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {23, toRetornoBaixado}, {24, toRetornoBaixado},
        {3, toRetornoAbatimentoConcedido}, {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado},
        {6, toRetornoDadosAlterados}, {12, toRetornoDadosAlterados}, {30, toRetornoDadosAlterados},
        {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {25, toRetornoProtestado},
        {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
        {29, toRetornoProtestoOuSustacaoEstornado}, {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
        {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado}, {13, toRetornoOutrasOcorrencias},
        {0, toRetornoOutrasOcorrencias}};
    for (const auto& [codigo, esperado] : casos) {
        Banco().LerRetorno(m_cobranca, Retorno400(u"104"_s, {u"%1"_s.arg(codigo, 2, 10, QLatin1Char('0'))}));
        EXPECT_EQ(m_cobranca.Titulos().Items(0).TipoOcorrencia(), esperado) << codigo;
    }
}

// The account's fields of a detail that reads otherwise than the one before it are its own.
TEST_F(Cnab104, Cnab400ReturnAccountFieldsThatChangeBetweenDetails) {
    QStringList retorno = Retorno400(u"104"_s, {u"21"_s, u"21"_s, u"21"_s});
    // Index 2 is the second detail, after the header and the first. The offsets cover positions
    // 4-17, 18-21 and 22-33, the last being eleven account digits and the check digit, so
    // 000000543219 reads as account 00000054321 and digit 9.
    retorno[2].replace(3, 14, u"98765432000110"_s).replace(17, 4, u"0456"_s).replace(21, 12, u"000000543219"_s);
    retorno[2].replace(106, 2, u"11"_s);
    ASSERT_TRUE(Banco().LerRetorno(m_cobranca, retorno));
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);
    // The third detail repeats the first one's fields, so it also shows that the second one's
    // values do not stick once a detail goes back to the earlier ones.
    for (int i : {0, 2}) {
        const TTitulo& t = m_cobranca.Titulos().Items(i);
        EXPECT_EQ(t.Cedente().NumeroCPFCGC(), u"12345678000195"_s);
        EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia(), u"0123"_s);
        EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta(), u"00000012345"_s);
        EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta(), u"6"_s);
        EXPECT_EQ(t.Carteira(), u"14"_s);
    }
    const TTitulo& b = m_cobranca.Titulos().Items(1);
    EXPECT_EQ(b.Cedente().NumeroCPFCGC(), u"98765432000110"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().CodigoAgencia(), u"0456"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().NumeroConta(), u"00000054321"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().DigitoConta(), u"9"_s);
    EXPECT_EQ(b.Carteira(), u"11"_s);
}

TEST_F(Cnab104, Cnab400ReturnErrors) {
    m_cobranca.SetNomeArquivo(u"r.ret"_s);
    m_cobranca.Titulos().Add(TTitulo());
    EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, Retorno400(u"341"_s, {u"21"_s})); }),
              u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_s);
    QStringList remessa = Retorno400(u"104"_s, {u"21"_s});
    // Both texts are nine characters long, so the header keeps its 400 characters and the failure
    // comes from its content, not its length.
    remessa[0].replace(0, 9, u"01REMESSA"_s);
    EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, remessa); }),
              u"r.ret não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    QStringList semData = Retorno400(u"104"_s, {u"21"_s});
    // Positions 294-299, the credit date. Zeros there mean no date and are accepted, giving 0,
    // unlike an invalid code, which fails the whole read.
    semData[1].replace(293, 6, u"000000"_s);
    ASSERT_TRUE(Banco().LerRetorno(m_cobranca, semData));
    EXPECT_EQ(m_cobranca.Titulos().Items(0).DataCredito(), 0);
    semData[1].replace(108, 2, u"2-"_s);
    EXPECT_EQ(MensagemDe([&] { Banco().LerRetorno(m_cobranca, semData); }),
              u"Linha 2 do arquivo de retorno, campo Código de ocorrência (posições 109 a 110): '2-' não é um número"_s);
    EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
}

TEST_F(Cnab104, RoundTripInBothLayouts) {
    // The bank's answer to a remittance: every slip of it paid on 21/08/2025.
    Cobranca(3, laCNAB240);
    QStringList linhas = Remessa();
    QStringList detalhes;
    // Starts after the two headers, stops before the two trailers and takes the lines in pairs, P
    // then Q.
    for (int i = 2; i < linhas.size() - 2; i += 2) {
        const QString& p = linhas[i];
        const QString& q = linhas[i + 1];
        // Segment P holds the nosso número in 11 digits, while ten are copied to the T, so the
        // first digit, a zero, is skipped. The 16 characters from segment Q are the payer's
        // registration type and number, which stand side by side in both records.
        detalhes += Linha(240, {{1, u"10400013"_s}, {14, u"T"_s}, {16, u"06"_s}, {47, p.mid(47, 10)},
                                {59, p.mid(62, 11)}, {74, p.mid(77, 8)}, {82, p.mid(85, 15)}, {133, q.mid(17, 16)},
                                {149, q.mid(33, 40)}, {199, Z(15)}});
        // Rebate and IOF change places: in P the IOF (166-180) comes before the rebate (181-195),
        // in U the rebate (48) comes before the IOF (63).
        detalhes += Linha(240, {{1, u"10400013"_s}, {14, u"U"_s}, {18, p.mid(126, 15)}, {33, p.mid(150, 15)},
                                {48, p.mid(180, 15)}, {63, p.mid(165, 15)}, {108, Z(30)}, {146, u"21082025"_s}});
    }
    TCobranca lida;
    ASSERT_TRUE(Banco().LerRetorno(lida, Retorno240(detalhes)));
    ASSERT_EQ(lida.Titulos().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TTitulo& a = m_cobranca.Titulos().Items(i);
        const TTitulo& b = lida.Titulos().Items(i);
        // Compared as numbers because the widths differ: the slip has 12345678 and the return
        // 0012345678.
        EXPECT_EQ(b.NossoNumero().toLongLong(), a.NossoNumero().toLongLong());
        // Segment P zero-fills the seu número to 11 characters, so NF-1001 returns as 0000NF-1001.
        // In the CNAB 400 half below it only needs trimming.
        EXPECT_EQ(b.SeuNumero(), u"0000"_s + a.SeuNumero());
        EXPECT_EQ(b.DataVencimento(), a.DataVencimento());
        EXPECT_EQ(b.ValorDocumento(), a.ValorDocumento());
        EXPECT_EQ(b.ValorMoraJuros(), a.ValorMoraJuros());
        EXPECT_EQ(b.ValorAbatimento(), a.ValorAbatimento());
        EXPECT_EQ(b.Sacado().TipoInscricao(), tiPessoaFisica);
        EXPECT_EQ(b.Sacado().Nome(), u"JOSE DA CONCEICAO"_s);
        EXPECT_EQ(b.TipoOcorrencia(), toRetornoLiquidado);
        EXPECT_EQ(b.DataCredito(), Data(2025, 8, 21));
    }

    m_cobranca.SetLayoutArquivo(laCNAB400);
    linhas = Remessa();
    // The number 78 is one above the remittance's 77, so the check on NumeroArquivo shows that it
    // was read from the return.
    QStringList retorno{Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {47, linhas[0].mid(46, 30)}, {77, u"104"_s},
                                    {95, u"210825"_s}, {390, u"00078"_s}})};
    for (int i = 1; i < linhas.size() - 1; ++i) {
        const QString& d = linhas[i];
        // Positions 1-33 and 38-72 hold the same fields in remittance and return and are copied as
        // they stand. The value moves from 127 to 153, and the payer's name from 235 to 325, cut
        // from 40 characters to 30.
        retorno += Linha(400, {{1, d.left(33)}, {38, d.mid(37, 35)}, {107, d.mid(106, 2)}, {109, u"21"_s},
                               {153, d.mid(126, 13)}, {176, Z(13)}, {215, Z(39)}, {267, Z(26)}, {294, u"210825"_s},
                               {325, d.mid(234, 30)}});
    }
    retorno += Linha(400, {{1, u"9"_s}});
    // lida still holds the three slips of the CNAB 240 return. The count stays at 3 because this
    // read replaces them.
    ASSERT_TRUE(Banco().LerRetorno(lida, retorno));
    ASSERT_EQ(lida.Titulos().Count(), 3);
    EXPECT_EQ(lida.NumeroArquivo(), 78);
    for (int i = 0; i < 3; ++i) {
        const TTitulo& a = m_cobranca.Titulos().Items(i);
        const TTitulo& b = lida.Titulos().Items(i);
        EXPECT_EQ(b.NossoNumero(), u"00"_s + a.NossoNumero());
        EXPECT_EQ(b.SeuNumero().trimmed(), a.SeuNumero());
        EXPECT_EQ(b.ValorDocumento(), a.ValorDocumento());
        EXPECT_EQ(b.Carteira(), a.Carteira());
        EXPECT_EQ(b.Cedente().NumeroCPFCGC(), a.Cedente().NumeroCPFCGC());
        EXPECT_EQ(b.TipoOcorrencia(), toRetornoLiquidado);
        EXPECT_EQ(b.DataCredito(), Data(2025, 8, 21));
    }
}

} // namespace
