// The CNAB 400 remittance and return of banks 341 and 653.
//
// The fixed fields follow the bank's published CNAB 400 layout: "01REMESSA01" and
// "COBRANCA" in the header, record type 1 for details and 9 for the trailer, the
// sequence number in positions 395-400, "02RETORNO01COBRANCA" in a return header.
#include "CnabTeste.h"

#include "platform/rtl/Exceptions.h"

using namespace korvo;
using namespace Qt::StringLiterals;
using cnabteste::B;
using cnabteste::Campo;
using cnabteste::ConferirRegistro;
using cnabteste::Data;
using cnabteste::E;
using cnabteste::Linha;
using cnabteste::MensagemDe;
using cnabteste::Z;

namespace {

// Drives the CNAB 400 writer and reader of banks 341 and 653 through the class that
// FindBankClassByCode gives, on lists of lines in memory, so no file is written or opened here.
// The remittance tests fill m_cobranca with Cobranca, let Remessa write it and compare the lines
// by position; the return tests go the other way, from the lines of RetornoItau through LerRetorno
// to the slips. RoundTrip joins both directions. GoogleTest builds a new fixture for each test, so
// m_cobranca starts empty. Tables of fields count positions from 1 with both ends included, while
// mid() and replace() count from 0: position 109 is mid(108, ...).
class CnabItau : public boletoteste::ComBancos {
protected:
    // Bank 341's slip: account 12345-7, carteira 109, interest 1,50 a day, rebate 10,00.
    static void Titulo(TTitulo& t, const QString& banco, int n) {
        // The shared filling comes first and the four settings after it, so that these have the
        // last word. Number n ends up in the slip's own texts: slip 1 has NF-1001 and 12345678,
        // slip 2 has NF-1002 and 12345679, which the error messages below rely on.
        cnabteste::PreencherTitulo(t, banco, n);
        // Five digits, because the account field of the records has five positions (33-37 in the
        // header, 24-28 in a detail); the digit 7 stands in a field of its own.
        t.Cedente().ContaBancaria().SetNumeroConta(u"12345"_s);
        t.SetCarteira(u"109"_s);
        // Amounts are held in cents: 150 is 1,50 and must come out as 0000000000150 in positions
        // 161-173, 1000 is 10,00 and goes to 206-218.
        t.SetValorMoraJuros(Currency::FromCents(150));
        t.SetValorAbatimento(Currency::FromCents(1000));
    }
    void Cobranca(const QString& banco, int n) {
        // The part after the point is a time of day, 0.4375 of 24 hours being 10:30. The header
        // must still show plain 160825, so the writer has to leave the time out.
        m_cobranca.SetDataArquivo(Data(2025, 8, 16) + 0.4375);
        for (int i = 1; i <= n; ++i) {
            // A new slip in each pass, so nothing set for one number carries over to the next.
            TTitulo t;
            Titulo(t, banco, i);
            m_cobranca.Titulos().Add(t);
        }
    }
    QStringList Remessa(const QString& banco) {
        QStringList linhas;
        // EXPECT and not ASSERT, since an ASSERT can't be used in a function that returns a value.
        // After a failure the lines are still handed back, so a caller that indexes them should
        // check the size first.
        EXPECT_TRUE(FindBankClassByCode(banco)->Classe->GerarRemessa(m_cobranca, linhas));
        return linhas;
    }
    TCobranca m_cobranca;
};

TEST_F(CnabItau, RemittanceOfOneSlipRecordByRecord) {
    Cobranca(u"341"_s, 1);
    const QStringList r = Remessa(u"341"_s);
    // One slip gives header, detail and trailer. The assertion has to stop the test here, because
    // r[0] to r[2] are indexed below.
    ASSERT_EQ(r.size(), 3);
    // The ranges of this table follow one another from 1 to 400 without a gap, blanks included, as
    // do those of the two tables below. A new field must therefore be cut out of a neighbouring
    // range: the 294 blanks run from 101 to 394.
    ConferirRegistro(r[0], 400, {
        {"record type, operation, literal, service", 1, 11, u"01REMESSA01"_s},
        {"service literal", 12, 26, E(u"COBRANCA"_s, 15)},
        {"agency", 27, 30, u"1234"_s},
        {"zeros", 31, 32, u"00"_s},
        {"account", 33, 37, u"12345"_s},
        {"account digit", 38, 38, u"7"_s},
        {"blanks", 39, 46, B(8)},
        {"beneficiary name, accents folded", 47, 76, E(u"FRIGORIFICO ACAO LTDA"_s, 30)},
        {"bank code", 77, 79, u"341"_s},
        {"bank name", 80, 94, u"BANCO ITAU S.A."_s},
        {"file date", 95, 100, u"160825"_s},
        {"blanks", 101, 394, B(294)},
        {"sequence", 395, 400, u"000001"_s},
    });
    // Numbers are filled with zeros on the left and texts with blanks on the right. So the value
    // 1.234,56 becomes 0000000123456, and the payer's CPF of 11 digits gets three zeros to fill
    // the same 14 positions as a CNPJ. An unset discount date is six zeros, not blanks.
    ConferirRegistro(r[1], 400, {
        {"record type", 1, 1, u"1"_s},
        {"beneficiary registration type", 2, 3, u"02"_s},
        {"beneficiary CNPJ", 4, 17, u"12345678000195"_s},
        {"agency", 18, 21, u"1234"_s},
        {"zeros", 22, 23, u"00"_s},
        {"account", 24, 28, u"12345"_s},
        {"account digit", 29, 29, u"7"_s},
        {"blanks", 30, 37, B(8)},
        {"seu número", 38, 62, E(u"NF-1001"_s, 25)},
        {"nosso número", 63, 70, u"12345678"_s},
        {"quantity of currency", 71, 83, Z(13)},
        {"carteira", 84, 86, u"109"_s},
        {"bank use", 87, 107, B(21)},
        {"carteira code", 108, 108, u"I"_s},
        {"command", 109, 110, u"01"_s},
        {"document number", 111, 120, E(u"DOC1"_s, 10)},
        {"due date", 121, 126, u"150825"_s},
        {"value", 127, 139, u"0000000123456"_s},
        {"bank code", 140, 142, u"341"_s},
        {"collecting agency", 143, 147, Z(5)},
        {"kind", 148, 149, u"01"_s},
        {"acceptance", 150, 150, u"N"_s},
        {"issue date", 151, 156, u"010825"_s},
        {"instructions", 157, 160, B(4)},
        {"interest per day", 161, 173, u"0000000000150"_s},
        {"discount date, not set", 174, 179, Z(6)},
        {"discount", 180, 192, Z(13)},
        {"IOF", 193, 205, Z(13)},
        {"rebate", 206, 218, u"0000000001000"_s},
        {"payer registration type", 219, 220, u"01"_s},
        {"payer CPF", 221, 234, u"00012345678901"_s},
        {"payer name", 235, 264, E(u"JOSE DA CONCEICAO"_s, 30)},
        {"blanks", 265, 274, B(10)},
        {"street, number, complement", 275, 314, E(u"RUA DAS FLORES 100 SALA 2"_s, 40)},
        {"district", 315, 326, E(u"CENTRO"_s, 12)},
        {"postal code", 327, 334, u"01310100"_s},
        {"city", 335, 349, E(u"SAO PAULO"_s, 15)},
        {"state", 350, 351, u"SP"_s},
        {"blanks", 352, 394, B(43)},
        {"sequence", 395, 400, u"000002"_s},
    });
    // The trailer counts as a record too, so with one slip its sequence number is 3.
    ConferirRegistro(r[2], 400, {{"record type", 1, 1, u"9"_s}, {"blanks", 2, 394, B(393)}, {"sequence", 395, 400, u"000003"_s}});
    // Writing changes nothing in the collection.
    EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
    // A new collection starts as tmRetorno and the bank class leaves it so. The change to
    // tmRemessa belongs to TCobranca::GerarRemessa, which this test goes round by calling the bank
    // directly.
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRetorno);
}

TEST_F(CnabItau, RemittanceFieldRules) {
    // The first slip stays as prepared and serves for comparison; the second gets the discount,
    // the accents and the short texts, the third the other registration types. Slip i is written
    // to line r[i], as r[0] is the header.
    Cobranca(u"653"_s, 3);
    TTituloList& l = m_cobranca.Titulos();
    // Date and value of the discount are set together here; the first slip, with neither, must
    // show zeros in 174-179.
    l.Items(1).SetDataDesconto(Data(2025, 8, 10));
    l.Items(1).SetValorDesconto(Currency::FromCents(12345));
    l.Items(1).SetAceiteDocumento(adSim);
    l.Items(1).Sacado().SetNome(u"JOSÉ AÇÃO"_s);
    // Too short on purpose, as is the state in the next line. The two are filled up differently:
    // the postal code with zeros on the right, 1234 to 12340000, and the state with a blank on the
    // left, S to " S".
    l.Items(1).Sacado().Endereco().SetCEP(u"1234"_s);
    l.Items(1).Sacado().Endereco().SetEstado(u"S"_s);
    // Payer and beneficiary get different types, neither of them the prepared one (payer 01,
    // beneficiary 02), so a writer that mixed up the two fields would be noticed: 03 is expected
    // in 219-220 and 01 in 2-3.
    l.Items(2).Sacado().SetTipoInscricao(tiOutro);
    l.Items(2).Cedente().SetTipoInscricao(tiPessoaFisica);
    const QStringList r = Remessa(u"653"_s);
    ASSERT_EQ(r.size(), 5);
    // Covers two fields at once, the code in 77-79 and the name in 80-94. BANCO INDUSVAL has 14
    // characters, hence the one blank at the end.
    EXPECT_EQ(r[0].mid(76, 18), u"653BANCO INDUSVAL "_s);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].size(), 400);
        // The pattern holds five zeros and one digit, enough for the five records here; from ten
        // records on the expected text would be seven characters long.
        EXPECT_EQ(r[i].right(6), u"00000%1"_s.arg(i + 1));
    }
    EXPECT_EQ(r[1].mid(173, 6), Z(6));
    EXPECT_EQ(r[2].mid(173, 6), u"100825"_s);
    EXPECT_EQ(r[2].mid(179, 13), u"0000000012345"_s);
    EXPECT_EQ(r[2].mid(149, 1), u"A"_s);
    EXPECT_EQ(r[2].mid(234, 30), E(u"JOSE ACAO"_s, 30));
    EXPECT_EQ(r[2].mid(326, 8), u"12340000"_s);
    EXPECT_EQ(r[2].mid(349, 2), u" S"_s);
    EXPECT_EQ(r[2].mid(139, 3), u"653"_s);
    EXPECT_EQ(r[3].mid(1, 2), u"01"_s);
    EXPECT_EQ(r[3].mid(218, 2), u"03"_s);
}

TEST_F(CnabItau, CommandAndKindCodes) {
    // Pairs a command with its two digits in positions 109-110. A command without a code is
    // refused by the writer, which RemittanceErrors shows with toRemessaDebitarEmConta.
    struct { TTipoOcorrencia o; const char16_t* codigo; } comandos[] = {
        {toRemessaRegistrar, u"01"}, {toRemessaBaixar, u"02"}, {toRemessaConcederAbatimento, u"04"},
        {toRemessaCancelarAbatimento, u"05"}, {toRemessaAlterarVencimento, u"06"}, {toRemessaAlterarNumeroControle, u"08"},
        {toRemessaProtestar, u"09"}, {toRemessaCancelarInstrucaoProtesto, u"18"}, {toRemessaDispensarJuros, u"47"}};
    // Several kinds may share a code: both forms of the duplicata mercantil give 01, and edFatura
    // and edCheque give 99. The way back is therefore not one to one, and a return with 01 is read
    // as edDuplicataMercantil.
    struct { TEspecieDocumento e; const char16_t* codigo; } especies[] = {
        {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edNotaPromissoria, u"02"},
        {edNotaPromissoriaRural, u"02"}, {edNotaSeguro, u"03"}, {edMensalidadeEscolar, u"04"}, {edRecibo, u"05"},
        {edContrato, u"06"}, {edCosseguros, u"07"}, {edDuplicataServico, u"08"}, {edDuplicataServicoIndicacao, u"08"},
        {edLetraCambio, u"09"}, {edNotaDebito, u"13"}, {edFatura, u"99"}, {edCheque, u"99"}};
    Cobranca(u"341"_s, 1);
    // A reference into the collection, so that each setting below reaches the slip which Remessa
    // then writes.
    TTitulo& t = m_cobranca.Titulos().Items(0);
    for (const auto& c : comandos) {
        t.SetTipoOcorrencia(c.o);
        EXPECT_EQ(Remessa(u"341"_s)[1].mid(108, 2), QString::fromUtf16(c.codigo)) << int(c.o);
    }
    // The loop leaves its last command in the slip; putting back the plain registration keeps the
    // command the same while the kinds change.
    t.SetTipoOcorrencia(toRemessaRegistrar);
    for (const auto& c : especies) {
        t.SetEspecieDocumento(c.e);
        EXPECT_EQ(Remessa(u"341"_s)[1].mid(147, 2), QString::fromUtf16(c.codigo)) << int(c.e);
    }
}

TEST_F(CnabItau, RemittanceErrors) {
    // The bank's class is called directly because Remessa expects success, and here the
    // exception's text is what counts.
    const TBancoClasse& banco = *FindBankClassByCode(u"341")->Classe;
    // The list starts with a line of its own to show that old content does not survive: after the
    // failure on the second slip it holds two lines, and "antes" is not counted among them.
    QStringList linhas{u"antes"_s};
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(m_cobranca, linhas); }), u"Não há títulos para gerar remessa"_s);

    // With the fault in the second slip the writer gets through the header and the first detail
    // before it stops, which shows that slips are checked as they are written and not all
    // beforehand.
    Cobranca(u"341"_s, 2);
    TTitulo& segundo = m_cobranca.Titulos().Items(1);
    segundo.Cedente().ContaBancaria().Banco().SetCodigo(u"237"_s);
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(m_cobranca, linhas); }),
              u"Titulo não pertence ao banco 341 - Banco Itaú S.A."_s);
    EXPECT_EQ(linhas.size(), 2); // the header and the first detail stay in the list

    // The bank is put right before the next fault is set, so that a single cause remains for the
    // message. The same is done with the command further down.
    segundo.Cedente().ContaBancaria().Banco().SetCodigo(u"341"_s);
    segundo.SetTipoOcorrencia(toRemessaDebitarEmConta);
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(m_cobranca, linhas); }),
              u"Ocorrência inválida em remessa - Nosso número: 12345679 / Seu número: NF-1002"_s);

    // An amount that does not fit its thirteen positions is refused, not cut.
    segundo.SetTipoOcorrencia(toRemessaRegistrar);
    segundo.SetValorDocumento(Currency::FromCents(10000000000000LL));
    EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(m_cobranca, linhas); }),
              u"O valor 100.000.000.000,00 não cabe no campo Valor do título (posições 127 a 139) do registro de "
              u"detalhe do título 2: o campo tem 13 posições"_s);
    // One cent would fit easily; it is the sign that has no place in the field, and the amount is
    // refused with the same message as one that is too long.
    segundo.SetValorDocumento(Currency::FromCents(-1));
    EXPECT_TRUE(MensagemDe([&] { banco.GerarRemessa(m_cobranca, linhas); }).startsWith(u"O valor -0,01 não cabe"_s));
}

// A return file of bank 341: header, details, trailer.
QStringList RetornoItau(const QString& banco) {
    // The date and the file number test the reader: 69 is the last year taken as 20xx, and the
    // number is filled with blanks instead of zeros.
    const QString header = Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {47, u"FRIGORIFICO EXEMPLO"_s}, {77, banco},
                                       {95, u"311269"_s}, {109, u"  042"_s}, {395, u"000001"_s}});
    // Three fields vary between the details, the rest stays the same. The amounts are all
    // different (250, 11, 22, 33, 44, 55), so a reader that took one from the wrong position would
    // give a wrong value. The last has blanks on the left, and "102" is record type 1 followed by
    // registration type 02.
    auto detalhe = [](const QString& ocorrencia, const QString& credito, const QString& especie) {
        return Linha(400, {{1, u"102"_s}, {4, u"12345678000195"_s}, {18, u"0057"_s}, {22, u"00"_s}, {24, u"12345"_s},
                           {29, u"7"_s}, {38, u"SEU NUMERO 1"_s}, {63, u"00001234"_s}, {83, u"109"_s}, {109, ocorrencia},
                           {153, u"0000000123456"_s}, {174, especie}, {176, u"0000000000250"_s},
                           {215, u"0000000000011"_s}, {228, u"0000000000022"_s}, {241, u"0000000000033"_s},
                           {267, u"0000000000044"_s}, {280, u"          055"_s}, {296, credito},
                           {325, u"MERCADO BOA CARNE"_s}});
    };
    // The tests below change these lines by index, so the order matters: 0 is the header, 1, 3 and
    // 4 are details, 2 is a line of type 4 and 5 the trailer. A line added in between would shift
    // those changes to other records.
    return {header, detalhe(u"06"_s, u"010170"_s, u"01"_s), Linha(400, {{1, u"4"_s}}), detalhe(u"08"_s, u"000000"_s, u"13"_s),
            detalhe(u"99"_s, B(6), u"  "_s), Linha(400, {{1, u"9"_s}, {395, u"000006"_s}})};
}

TEST_F(CnabItau, ReturnFields) {
    m_cobranca.Titulos().Add(TTitulo()); // replaced by the return's slips
    const QStringList retorno = RetornoItau(u"341"_s);
    ASSERT_TRUE(FindBankClassByCode(u"341")->Classe->LerRetorno(m_cobranca, retorno));
    // The century comes from the two digits of the year: 311269 is read as 2069, while the credit
    // date 010170 of the first detail is read as 1970.
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(2069, 12, 31));
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 42);
    // The line beginning with 4 and the trailer are no details.
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);
    const TTitulo& t = m_cobranca.Titulos().Items(0);
    EXPECT_EQ(t.Cedente().TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC(), u"12345678000195"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco().Codigo(), u"341"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia(), u"0057"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta(), u"12345"_s);
    // The account number of the detail is given twice, as the account and as the beneficiary's
    // code; the same holds for its digit.
    EXPECT_EQ(t.Cedente().CodigoCedente(), u"12345"_s);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta(), u"7"_s);
    EXPECT_EQ(t.Cedente().DigitoCodigoCedente(), u"7"_s);
    // The name stands once, in the header's positions from 47 on, and is put into the slip without
    // its trailing blanks. Texts taken from a detail keep theirs, as the next check shows.
    EXPECT_EQ(t.Cedente().Nome(), u"FRIGORIFICO EXEMPLO"_s);
    EXPECT_EQ(t.SeuNumero(), E(u"SEU NUMERO 1"_s, 25)); // texts as read
    EXPECT_EQ(t.NossoNumero(), u"00001234"_s);
    EXPECT_EQ(t.Carteira(), u"109"_s);
    EXPECT_EQ(t.TipoOcorrencia(), toRetornoLiquidado);
    EXPECT_EQ(t.ValorDocumento(), Currency::FromCents(123456));
    EXPECT_EQ(t.EspecieDocumento(), edDuplicataMercantil);
    EXPECT_EQ(t.ValorDespesaCobranca(), Currency::FromCents(250));
    EXPECT_EQ(t.ValorIOF(), Currency::FromCents(11));
    EXPECT_EQ(t.ValorAbatimento(), Currency::FromCents(22));
    EXPECT_EQ(t.ValorDesconto(), Currency::FromCents(33));
    EXPECT_EQ(t.ValorMoraJuros(), Currency::FromCents(44));
    EXPECT_EQ(t.ValorOutrosCreditos(), Currency::FromCents(55));
    EXPECT_EQ(t.DataCredito(), Data(1970, 1, 1));
    // Nothing in these details says what kind of person the payer is, and the slip then has
    // tiOutro.
    EXPECT_EQ(t.Sacado().TipoInscricao(), tiOutro);
    EXPECT_EQ(t.Sacado().Nome(), E(u"MERCADO BOA CARNE"_s, 30));

    const TTitulo& t2 = m_cobranca.Titulos().Items(1);
    EXPECT_EQ(t2.TipoOcorrencia(), toRetornoLiquidado);
    EXPECT_EQ(t2.EspecieDocumento(), edNotaDebito);
    // A credit date of zeros or blanks is not set: the entry was not paid.
    EXPECT_EQ(t2.DataCredito(), 0);
    const TTitulo& t3 = m_cobranca.Titulos().Items(2);
    EXPECT_EQ(t3.TipoOcorrencia(), toRetornoOutrasOcorrencias);
    // Two blanks in the kind field are no error and read as edOutros.
    EXPECT_EQ(t3.EspecieDocumento(), edOutros);
    EXPECT_EQ(t3.DataCredito(), 0);
}

// The account's fields usually repeat on every detail and are then kept once; a detail
// that reads otherwise keeps its own values.
TEST_F(CnabItau, ReturnAccountFieldsThatChangeBetweenDetails) {
    QStringList retorno = RetornoItau(u"341"_s);
    QString& outro = retorno[3]; // the second detail
    // Positions 4-17, 18-21 and 24-29; the last piece holds the account and its digit together,
    // 54321 and 6. New and old texts have the same length, since a line of other than 400
    // characters is refused.
    outro.replace(3, 14, u"98765432000110"_s).replace(17, 4, u"0099"_s).replace(23, 6, u"543216"_s);
    // Positions 83-85. In a return the carteira starts one position earlier than in a remittance,
    // where it is 84-86.
    outro.replace(82, 3, u"175"_s);
    ASSERT_TRUE(FindBankClassByCode(u"341")->Classe->LerRetorno(m_cobranca, retorno));
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);
    const TTitulo& a = m_cobranca.Titulos().Items(0);
    const TTitulo& b = m_cobranca.Titulos().Items(1);
    const TTitulo& c = m_cobranca.Titulos().Items(2);
    // The details before and after the changed one. The third must have the first one's values
    // again, so what was read from the second may not be carried on.
    for (const TTitulo* t : {&a, &c}) {
        EXPECT_EQ(t->Cedente().NumeroCPFCGC(), u"12345678000195"_s);
        EXPECT_EQ(t->Cedente().ContaBancaria().CodigoAgencia(), u"0057"_s);
        EXPECT_EQ(t->Cedente().ContaBancaria().NumeroConta(), u"12345"_s);
        EXPECT_EQ(t->Cedente().ContaBancaria().DigitoConta(), u"7"_s);
        EXPECT_EQ(t->Carteira(), u"109"_s);
    }
    EXPECT_EQ(b.Cedente().NumeroCPFCGC(), u"98765432000110"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().CodigoAgencia(), u"0099"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().NumeroConta(), u"54321"_s);
    EXPECT_EQ(b.Cedente().CodigoCedente(), u"54321"_s);
    EXPECT_EQ(b.Cedente().ContaBancaria().DigitoConta(), u"6"_s);
    EXPECT_EQ(b.Carteira(), u"175"_s);
    // Details that all read the same keep one copy of each of those texts.
    TCobranca lida;
    ASSERT_TRUE(FindBankClassByCode(u"341")->Classe->LerRetorno(lida, RetornoItau(u"341"_s)));
    ASSERT_EQ(lida.Titulos().Count(), 3);
    const TContaBancaria& k0 = lida.Titulos().Items(0).Cedente().ContaBancaria();
    const TContaBancaria& k2 = lida.Titulos().Items(2).Cedente().ContaBancaria();
    // isSharedWith is true when both strings use the same data block, which a comparison of the
    // texts could not tell: two separate copies of 0057 are equal as well.
    EXPECT_TRUE(k0.CodigoAgencia().isSharedWith(k2.CodigoAgencia()));
    EXPECT_TRUE(k0.NumeroConta().isSharedWith(k2.NumeroConta()));
    EXPECT_TRUE(lida.Titulos().Items(0).Cedente().NumeroCPFCGC().isSharedWith(lida.Titulos().Items(2).Cedente().NumeroCPFCGC()));
    EXPECT_TRUE(lida.Titulos().Items(0).Carteira().isSharedWith(lida.Titulos().Items(2).Carteira()));
}

TEST_F(CnabItau, ReturnOccurrenceCodes) {
    // Many codes lead to one occurrence, such as 6 and 8 to toRetornoLiquidado. The entries 31, 47
    // and 57 are neighbours of codes that have a meaning of their own and must still fall into
    // toRetornoOutrasOcorrencias, as a range in place of single codes would not allow.
    const std::pair<int, TTipoOcorrencia> casos[] = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado}, {8, toRetornoLiquidado},
        {9, toRetornoBaixado}, {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {16, toRetornoComandoRecusado},
        {17, toRetornoComandoRecusado}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio}, {32, toRetornoProtestado},
        {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto}, {35, toRetornoDespesasSustacaoProtesto},
        {46, toRetornoDespesasSustacaoProtesto}, {26, toRetornoDebitoTarifas}, {30, toRetornoDebitoTarifas},
        {33, toRetornoDebitoTarifas}, {36, toRetornoDebitoTarifas}, {44, toRetornoDebitoTarifas}, {48, toRetornoDebitoTarifas},
        {51, toRetornoDebitoTarifas}, {56, toRetornoDebitoTarifas}, {31, toRetornoOutrasOcorrencias},
        {47, toRetornoOutrasOcorrencias}, {57, toRetornoOutrasOcorrencias}, {99, toRetornoOutrasOcorrencias}};
    QStringList retorno = RetornoItau(u"341"_s);
    // Reduced to header, first detail and trailer, so that Items(0) is the detail changed in the
    // loop.
    retorno = {retorno[0], retorno[1], retorno[5]};
    for (const auto& [codigo, esperado] : casos) {
        // Two digits with a leading zero, 2 becoming "02", put in place of the old pair so that
        // the line stays 400 characters long. Each read replaces the slips of the one before.
        retorno[1].replace(108, 2, u"%1"_s.arg(codigo, 2, 10, QLatin1Char('0')));
        FindBankClassByCode(u"341")->Classe->LerRetorno(m_cobranca, retorno);
        EXPECT_EQ(m_cobranca.Titulos().Items(0).TipoOcorrencia(), esperado) << codigo;
    }
}

TEST_F(CnabItau, ReturnErrorsLoseNothing) {
    // A slip that no return file contains. Finding it after each refused read proves that the old
    // slips were not cleared or exchanged on the way.
    TTitulo antigo;
    antigo.SetNossoNumero(u"ANTIGO"_s);
    m_cobranca.Titulos().Add(antigo);
    // The reader gets its lines from the test and needs no such file; the name is there to appear
    // in the messages.
    m_cobranca.SetNomeArquivo(u"/tmp/r.ret"_s);
    const TBancoClasse& b653 = *FindBankClassByCode(u"653")->Classe;
    const TBancoClasse& b341 = *FindBankClassByCode(u"341")->Classe;
    const QStringList bom = RetornoItau(u"341"_s);
    struct Caso { const char* nome; QStringList retorno; QString mensagem; const TBancoClasse& banco; };
    QStringList comprimento = bom;
    // Index 3 is the fourth line of the file; the messages count from 1 and include the line of
    // type 4.
    comprimento[3].chop(1);
    QStringList naoNumero = bom;
    // Index 160 is position 161, the ninth of the value field 153-165, where the 2 of
    // 0000000123456 stood. The message quotes the field as 00000001X3456.
    naoNumero[3].replace(160, 1, u"X"_s);
    QStringList dataImpossivel = bom;
    // Positions 296-301 with 31 February, six proper digits that form no date.
    dataImpossivel[1].replace(295, 6, u"310225"_s);
    QStringList cabecalho = bom;
    cabecalho[0].replace(2, 7, u"REMESSA"_s);
    QStringList trailerCurto = bom;
    trailerCurto[5].chop(10);
    const QString incompleto = u"O arquivo de retorno /tmp/r.ret está incompleto: termina sem o trailer (registro tipo 9)"_s;
    // The cases differ in what is reached before the refusal: some fail at the header, others at a
    // later line when good details have already been read. In the second, a correct return of 341
    // goes to the class of 653.
    const Caso casos[] = {
        {"empty", {}, u"O retorno está vazio. Não há dados para processar"_s, b341},
        {"other bank", bom, u"Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"_s, b653},
        {"no collection return", cabecalho, u"/tmp/r.ret não é um arquivo de retorno de cobrança"_s, b341},
        {"line length", comprimento, u"A linha 4 do arquivo de retorno tem 399 caracteres; um registro CNAB400 tem 400"_s, b341},
        {"not a number", naoNumero,
         u"Linha 4 do arquivo de retorno, campo Valor do título (posições 153 a 165): '00000001X3456' não é um valor em centavos"_s, b341},
        {"impossible date", dataImpossivel,
         u"Linha 2 do arquivo de retorno, campo Data do crédito (posições 296 a 301): '310225' não é uma data válida"_s, b341},
        // A file cut after any detail, or inside its trailer, and lines after the trailer.
        {"cut after a detail", bom.mid(0, 5), incompleto, b341},
        {"cut after the header", bom.mid(0, 1), incompleto, b341},
        {"trailer cut short", trailerCurto, u"A linha 6 do arquivo de retorno tem 390 caracteres; um registro CNAB400 tem 400"_s, b341},
        {"a detail after the trailer", bom + bom.mid(1, 1), incompleto, b341},
    };
    // One collection serves all cases in turn, which works because each refusal must leave it as
    // it was.
    for (const Caso& c : casos) {
        EXPECT_EQ(MensagemDe([&] { c.banco.LerRetorno(m_cobranca, c.retorno); }), c.mensagem) << c.nome;
        ASSERT_EQ(m_cobranca.Titulos().Count(), 1) << c.nome;
        EXPECT_EQ(m_cobranca.Titulos().Items(0).NossoNumero(), u"ANTIGO"_s) << c.nome;
        // The good header carries file number 42, so 0 shows that header values are not kept
        // either when a later line fails.
        EXPECT_EQ(m_cobranca.NumeroArquivo(), 0) << c.nome;
    }
    // Blank lines after the trailer are nothing.
    ASSERT_TRUE(b341.LerRetorno(m_cobranca, bom + QStringList{QString(), QString(400, u' ')}));
    // Three slips of the return and no longer the old one: a successful read replaces what was
    // there.
    EXPECT_EQ(m_cobranca.Titulos().Count(), 3);
    EXPECT_THROW(b341.LerRetorno(m_cobranca, naoNumero), EConvertError);
}

TEST_F(CnabItau, RoundTrip) {
    // The bank's answer to a remittance: each slip of the file registered, with its own
    // numbers and value.
    for (const QString& banco : {u"341"_s, u"653"_s}) {
        TCobranca remessa;
        remessa.SetDataArquivo(Data(2025, 8, 16));
        for (int i = 1; i <= 3; ++i) {
            TTitulo t;
            Titulo(t, banco, i);
            // Gives 10,01, 20,01 and 30,01, so slips that changed places would be noticed.
            t.SetValorDocumento(Currency::FromCents(1000 * i + 1));
            remessa.Titulos().Add(t);
        }
        QStringList linhas;
        ASSERT_TRUE(FindBankClassByCode(banco)->Classe->GerarRemessa(remessa, linhas));
        QStringList retorno{Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {47, linhas[0].mid(46, 30)}, {77, banco},
                                        {95, u"170825"_s}, {109, u"00007"_s}})};
        for (int i = 1; i < linhas.size() - 1; ++i) {
            const QString& d = linhas[i];
            // Moves the remittance's fields to where the return has them. Positions 1-29 and 38-70
            // are the same in both; the value goes from 127 to 153, IOF from 193 to 215, rebate
            // from 206 to 228, discount from 180 to 241, interest from 161 to 267 and the payer's
            // name from 235 to 325. Charges, other credits and the credit date have no counterpart
            // and are zeros.
            retorno.append(Linha(400, {{1, d.mid(0, 29)}, {38, d.mid(37, 33)}, {83, d.mid(83, 3)}, {109, u"02"_s},
                                       {153, d.mid(126, 13)}, {174, u"01"_s}, {176, Z(13)}, {215, d.mid(192, 13)},
                                       {228, d.mid(205, 13)}, {241, d.mid(179, 13)}, {267, d.mid(160, 13)},
                                       {280, Z(13)}, {296, Z(6)}, {325, d.mid(234, 30)}}));
        }
        // The trailer's own number is one more than the lines so far: header and three details
        // give 000005.
        retorno.append(Linha(400, {{1, u"9"_s}, {395, u"%1"_s.arg(retorno.size() + 1, 6, 10, QLatin1Char('0'))}}));
        TCobranca lida;
        ASSERT_TRUE(FindBankClassByCode(banco)->Classe->LerRetorno(lida, retorno));
        ASSERT_EQ(lida.Titulos().Count(), 3);
        for (int i = 0; i < 3; ++i) {
            const TTitulo& a = remessa.Titulos().Items(i);
            const TTitulo& b = lida.Titulos().Items(i);
            EXPECT_EQ(b.NossoNumero(), a.NossoNumero());
            EXPECT_EQ(b.SeuNumero().trimmed(), a.SeuNumero());
            EXPECT_EQ(b.ValorDocumento(), a.ValorDocumento());
            EXPECT_EQ(b.ValorMoraJuros(), a.ValorMoraJuros());
            EXPECT_EQ(b.ValorAbatimento(), a.ValorAbatimento());
            EXPECT_EQ(b.Carteira(), a.Carteira());
            EXPECT_EQ(b.Cedente().ContaBancaria().Banco().Codigo(), banco);
            EXPECT_EQ(b.Cedente().NumeroCPFCGC(), a.Cedente().NumeroCPFCGC());
            // The accents were folded when the remittance was written, so the name comes back
            // without them and is compared with a fixed text.
            EXPECT_EQ(b.Cedente().Nome(), u"FRIGORIFICO ACAO LTDA"_s);
            EXPECT_EQ(b.Sacado().Nome().trimmed(), u"JOSE DA CONCEICAO"_s);
            EXPECT_EQ(b.TipoOcorrencia(), toRetornoRegistroConfirmado);
        }
        EXPECT_EQ(lida.NumeroArquivo(), 7);
        EXPECT_EQ(lida.DataArquivo(), Data(2025, 8, 17));
    }
}

} // namespace
