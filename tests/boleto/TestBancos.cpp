// The rules of the 28 banks: one slip (or more) per bank with its nosso-número digit,
// free field, barcode, typeable line and slip texts; the names; the file operations.
//
// The expected values follow each bank's rule worked out by hand from the slip below;
// every barcode and line also passes the interbank checks of Interbancario.h.
#include "BoletoTeste.h"
#include "Interbancario.h"

#include "boleto/Cob399.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace korvo;
using namespace Qt::StringLiterals;
using boletoteste::Data;
using boletoteste::MensagemDe;
using boletoteste::PreencherPadrao;

namespace {

// The clock of the tests is a function because DefinirRelogioBoleto takes the address of one. Row
// 237_corr422 depends on its year: 26 stands in that row's barcode and in its nosso número text.
TDateTime Marco2026() { return Data(2026, 3, 10); }
TDateTime Janeiro2027() { return Data(2027, 1, 5); }

// ComBancos registers the bank classes once for the suite; this fixture adds the fixed date before
// each test. A test may install another clock without altering the next one.
class Bancos : public boletoteste::ComBancos {
protected:
    // Bank 237 with correspondent 422 reads the current year.
    void SetUp() override { DefinirRelogioBoleto(&Marco2026); }
    void TearDown() override { DefinirRelogioBoleto(nullptr); }
};

// The five texts follow the order of FormatarBoleto's arguments. The rows of Casos fill them by
// position and all five are QString, so a changed order would still compile and compare the wrong
// texts.
struct Textos {
    QString ag, nn, ct, esp, uso;
};

// In a row, ajuste changes the standard slip and the other fields say what must come out. It is a
// plain function pointer, so its lambdas capture nothing and reach the slip through the
// parameters. The barcode holds bank, currency 9, check digit, 4 digits of due factor, 10 of value
// in cents and 25 of free field. Row 341 reads 341 9 1 1174 0000123456, then 009 12345678 8 1234
// 23456 3 000: carteira, nosso número with its digit, agency, last five account digits, a digit
// over agency and account, zeros.
struct CasoBanco {
    const char* nome;
    QString banco;
    void (*ajuste)(TTitulo& t, TCedente& c, TContaBancaria& k);
    QString digito, campoLivre, codigo, linha;
    Textos textos; // FormatarBoleto, called with "ag?", "nn?", "ct?", "esp?", "uso?"
};

// The standard slip: agency 1234-5, post 07, account 123456-7, beneficiary 54321-8,
// agreement 1234567, company code 87654321, carteira 09, nosso número 12345678, due
// 15/08/2025 (factor 1174), value 1234.56, bank use "  USO  ", contract 01 7654321-3,
// account kind 02, parcel 1, Julian date 0754, registered, a duplicata mercantil.
const CasoBanco Casos[] = {
    {"001_convenio7", u"001"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"0000000000000001234567809"_s, u"00194117400001234560000000000000001234567809"_s,
     u"00190.00009 00000.000000 12345.678093 4 11740000123456"_s,
     {u"1234-5/00054321-8"_s, u"00000000012345678"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"001_convenio6_digito", u"001"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { c.SetCodigoConvenio(u"123456"_s); k.SetImprimirDigitoBoleto(1); },
     u"9"_s, u"0001234567812340005432109"_s, u"00198117400001234560001234567812340005432109"_s,
     u"00190.00124 34567.812341 00054.321096 8 11740000123456"_s,
     {u"1234-5/00054321-8"_s, u"00012345678-9"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"004", u"004"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"7"_s, u"1234012345672345678709000"_s, u"00494117400001234561234012345672345678709000"_s,
     u"00491.23409 12345.672344 56787.090002 4 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"2345678-7"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"021", u"021"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"90"_s, u"1234567800001234567402122"_s, u"02191117400001234561234567800001234567402122"_s,
     u"02191.23452 67800.001231 45674.021220 1 11740000123456"_s,
     {u"1234/00000054321-8"_s, u"12345678-90"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"033_nn7", u"033"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { t.SetNossoNumero(u"1234567"_s); },
     u"9"_s, u"9005432100000123456790009"_s, u"03399117400001234569005432100000123456790009"_s,
     u"03399.00540 32100.000127 34567.900096 9 11740000123456"_s,
     {u"1234/0054321"_s, u"1234567-9"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"033_nn12", u"033"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { t.SetNossoNumero(u"123456789012"_s); c.SetCodigoCedente(u"12345678"_s); },
     u"3"_s, u"9234567812345678901230009"_s, u"03396117400001234569234567812345678901230009"_s,
     u"03399.23450 67812.345675 89012.300094 6 11740000123456"_s,
     {u"1234/012345678"_s, u"123456789012-3"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"094", u"094"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"6"_s, u"0000000543210012345678093"_s, u"09493117400001234560000000543210012345678093"_s,
     u"09490.00004 00543.210017 23456.780933 3 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"0012345678-6"_s, u"09"_s, u"DM"_s, u"0000USO"_s}},
    {"104", u"104"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"0543218000000000123456786"_s, u"10495117400001234560543218000000000123456786"_s,
     u"10490.54321 18000.000002 01234.567863 5 11740000123456"_s,
     {u"1234/054321-8"_s, u"00000000012345678-9"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"104_cedente7", u"104"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { c.SetCedente7posicoes(true); c.SetCodigoCedente(u"1234567"_s); },
     u"9"_s, u"1234567000000000123456781"_s, u"10492117400001234561234567000000000123456781"_s,
     u"10491.23456 67000.000009 01234.567814 2 11740000123456"_s,
     {u"1234/1234567-8"_s, u"00000000012345678-9"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"212", u"212"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"21296117400001234561234009123456700123456789"_s,
     u"21291.23408 09123.456700 01234.567897 6 11740000123456"_s,
     {u"01234/000543218"_s, u"12345/009/0012345678-9"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"224", u"224"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"22491117400001234561234009123456700123456789"_s,
     u"22491.23403 09123.456700 01234.567897 1 11740000123456"_s,
     {u"1234/0000543218"_s, u"1234/009/0012345678-9"_s, u"009"_s, u"DM"_s, u"  USO  "_s}},
    {"237", u"237"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"1234090001234567801234560"_s, u"23792117400001234561234090001234567801234560"_s,
     u"23791.23405 90001.234567 78012.345605 2 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/00012345678-8"_s, u"09"_s, u"DM"_s, u"  USO  "_s}},
    {"237_regra_padrao", u"237"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetNossoNumeroRegraPadrao(1); c.SetCodigoCedente(u"1234567890"_s); },
     u"8"_s, u"1234090001234567801234560"_s, u"23792117400001234561234090001234567801234560"_s,
     u"23791.23405 90001.234567 78012.345605 2 11740000123456"_s,
     {u"1234-5/1234567890-8"_s, u"009/1234/2345678-8"_s, u"009"_s, u"DM"_s, u"0000USO"_s}},
    {"237_corr320", u"237"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetBancoCorrespondente(u"320"_s); k.SetCodigoAgenciaCorrespondente(u"12"_s); },
     u"3"_s, u"1234090001234567801234560"_s, u"23792117400001234561234090001234567801234560"_s,
     u"23791.23405 90001.234567 78012.345605 2 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/00012345678-3"_s, u"09"_s, u"DM"_s, u"  USO  "_s}},
    {"237_corr422", u"237"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetBancoCorrespondente(u"422"_s); k.SetUsoBanco(QString()); },
     u"7"_s, u"1234092612345678901234560"_s, u"23797117400001234561234092612345678901234560"_s,
     u"23791.23405 92612.345675 89012.345602 7 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/26123456789-7"_s, u"09"_s, u"DM"_s, u"CIP130"_s}},
    {"237_corr229", u"237"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetBancoCorrespondente(u"229"_s); },
     u"8"_s, u"1234090001234567800543210"_s, u"23794117400001234561234090001234567800543210"_s,
     u"23791.23405 90001.234567 78005.432105 4 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/00012345678-8"_s, u"09"_s, u"DM"_s, u"  USO  "_s}},
    {"237_corr707", u"237"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetBancoCorrespondente(u"707"_s); },
     u"8"_s, u"1234090001234567800543210"_s, u"23794117400001234561234090001234567800543210"_s,
     u"23791.23405 90001.234567 78005.432105 4 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/00012345678-8"_s, u"09"_s, u"DM"_s, u"  USO  "_s}},
    {"246", u"246"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"24691117400001234561234009123456700123456789"_s,
     u"24691.23406 09123.456700 01234.567897 1 11740000123456"_s,
     {u"01234/000543218"_s, u"12345/009/0012345678-9"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"275", u"275"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"1234012345670000012345678"_s, u"27599117400001234561234012345670000012345678"_s,
     u"27591.23405 12345.670009 00123.456782 9 11740000123456"_s,
     {u"1234/0123456-7"_s, u"000000012345678-8"_s, u"9"_s, u""_s, u"USO"_s}},
    {"329", u"329"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"1234090001234567801234560"_s, u"32998117400001234561234090001234567801234560"_s,
     u"32991.23400 90001.234567 78012.345605 8 11740000123456"_s,
     {u"1234/0054321-8"_s, u"00012345678-8"_s, u"009"_s, u"DM"_s, u"0000USO"_s}},
    {"341", u"341"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"0091234567881234234563000"_s, u"34191117400001234560091234567881234234563000"_s,
     u"34190.09125 34567.881239 42345.630000 1 11740000123456"_s,
     {u"1234/54321-8"_s, u"009/12345678-8"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"347", u"347"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"6"_s, u"1234005432170000012345678"_s, u"34793117400001234561234005432170000012345678"_s,
     u"34791.23402 05432.170008 00123.456782 3 11740000123456"_s,
     {u"1234.0054321.7"_s, u"0000012345678"_s, u"09"_s, u"01"_s, u"USO"_s}},
    {"356", u"356"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"1234012345680000012345678"_s, u"35692117400001234561234012345680000012345678"_s,
     u"35691.23403 12345.680008 00123.456782 2 11740000123456"_s,
     {u"1234/0123456-0"_s, u"2345678"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"399", u"399"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"5"_s, u"0012345678512342345607001"_s, u"39995117400001234560012345678512342345607001"_s,
     u"39990.01237 45678.512349 23456.070012 5 11740000123456"_s,
     {u"1234/23456-07"_s, u"0012345678-5"_s, u"ct?"_s, u""_s, u"USO"_s}},
    {"399_corr637", u"399"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetBancoCorrespondente(u"637"_s); },
     u"5"_s, u"0012345678512341234567001"_s, u"39999117400001234560012345678512341234567001"_s,
     u"39990.01237 45678.512349 12345.670017 9 11740000123456"_s,
     {u"1234/123456-7"_s, u"0012345678-5"_s, u"ct?"_s, u""_s, u"USO"_s}},
    {"399_sem_registro", u"399"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { t.SetCobrancaRegistrada(0); t.SetNossoNumero(u"1234567890123"_s); },
     u"0"_s, u"0054321000123456789007542"_s, u"39998117400001234560054321000123456789007542"_s,
     u"39990.05436 21000.123451 67890.075426 8 11740000123456"_s,
     {u"ag?"_s, u"nn?"_s, u"ct?"_s, u""_s, u"uso?"_s}},
    {"409", u"409"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"0425081512345001234567892"_s, u"40998117400001234560425081512345001234567892"_s,
     u"40990.42501 81512.345000 12345.678929 8 11740000123456"_s,
     {u"1234-5/054321-8"_s, u"1/00123456789/2"_s, u"09 "_s, u"DM"_s, u"USO"_s}},
    {"422", u"422"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"7012340012345681234567892"_s, u"42294117400001234567012340012345681234567892"_s,
     u"42297.01232 40012.345688 12345.678929 4 11740000123456"_s,
     {u"01234/00054321-8"_s, u"12345678-9"_s, u"09"_s, u"DM"_s, u"USO"_s}},
    {"453", u"453"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"0234017654321323456788000"_s, u"45397117400001234560234017654321323456788000"_s,
     u"45390.23400 17654.321326 34567.880009 7 11740000123456"_s,
     {u"1234 02.0123456-7"_s, u"2345678-8"_s, u"CV"_s, u"DM"_s, u"0000000USO"_s}},
    {"457", u"457"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"8"_s, u"1234090001234567801234560"_s, u"45791117400001234561234090001234567801234560"_s,
     u"45791.23409 90001.234567 78012.345605 1 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"09/00012345678-8"_s, u"09"_s, u"DM"_s, u"  USO  "_s}},
    {"479", u"479"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"0000543210000001234567898"_s, u"47991117400001234560000543210000001234567898"_s,
     u"47990.00056 43210.000006 12345.678986 1 11740000123456"_s,
     {u"1234/54321"_s, u"      12345678-9"_s, u"09 "_s, u"DM"_s, u"USO"_s}},
    {"604", u"604"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"60491117400001234561234009123456700123456789"_s,
     u"60491.23406 09123.456700 01234.567897 1 11740000123456"_s,
     {u"12345/000543218"_s, u"12345/009/0012345678-9"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"643", u"643"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"64391117400001234561234009123456700123456789"_s,
     u"64391.23404 09123.456700 01234.567897 1 11740000123456"_s,
     {u"1234/0054321"_s, u"1234/009/00123456789"_s, u"009"_s, u"DM"_s, u"  USO  "_s}},
    {"653", u"653"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"2"_s, u"3000012345678876543210000"_s, u"65391117400001234563000012345678876543210000"_s,
     u"65393.00001 12345.678879 65432.100009 1 11740000123456"_s,
     {u"1234/000054321-8"_s, u"12345678"_s, u"009"_s, u"DM"_s, u"USO"_s}},
    {"707", u"707"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"1234009123456700123456789"_s, u"70791117400001234561234009123456700123456789"_s,
     u"70791.23407 09123.456700 01234.567897 1 11740000123456"_s,
     {u"1234-5/0054321-8"_s, u"12345/009/0012345678-9"_s, u"009"_s, u"DM"_s, u"  USO  "_s}},
    {"745", u"745"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"9"_s, u"3009001234567000123456789"_s, u"74596117400001234563009001234567000123456789"_s,
     u"74593.00906 01234.567004 01234.567897 6 11740000123456"_s,
     {u"1234/001234567"_s, u"0012345678-9"_s, u"ct?"_s, u"DM"_s, u"USO"_s}},
    {"745_recibo", u"745"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { t.SetEspecieDocumento(edRecibo); },
     u"9"_s, u"3009001234567000123456789"_s, u"74596117400001234563009001234567000123456789"_s,
     u"74593.00906 01234.567004 01234.567897 6 11740000123456"_s,
     {u"1234/001234567"_s, u"0012345678-9"_s, u"ct?"_s, u"esp?"_s, u"USO"_s}},
    {"748", u"748"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"3"_s, u"1912345678312340754321105"_s, u"74897117400001234561912345678312340754321105"_s,
     u"74891.91234 45678.312344 07543.211051 7 11740000123456"_s,
     {u"1234.07.54321"_s, u"12/345678-3"_s, u"009"_s, u"DM"_s, u"0000USO"_s}},
    {"748_sem_cedente", u"748"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { c.SetCodigoCedente(u"00000"_s); t.SetCobrancaRegistrada(0); },
     u"3"_s, u"3912345678312340723456100"_s, u"74899117400001234563912345678312340723456100"_s,
     u"74893.91230 45678.312344 07234.561004 9 11740000123456"_s,
     {u"1234.07.00000"_s, u"12/345678-3"_s, u"009"_s, u"DM"_s, u"0000USO"_s}},
    {"756", u"756"_s, [](TTitulo&, TCedente&, TContaBancaria&) {},
     u"5"_s, u"9123409054321823456785100"_s, u"75695117400001234569123409054321823456785100"_s,
     u"75699.12343 09054.321824 34567.851000 5 11740000123456"_s,
     {u"1234/0543218"_s, u"2345678"_s, u"9"_s, u"DM"_s, u"USO"_s}},
    {"756_digito", u"756"_s, [](TTitulo& t, TCedente& c, TContaBancaria& k) { k.SetImprimirDigitoBoleto(1); },
     u"5"_s, u"9123409054321823456785100"_s, u"75695117400001234569123409054321823456785100"_s,
     u"75699.12343 09054.321824 34567.851000 5 11740000123456"_s,
     {u"1234/0543218"_s, u"2345678-5"_s, u"9"_s, u"DM"_s, u"USO"_s}},
};

// The texts go in holding markers instead of being empty, so one that the bank leaves alone
// differs from one it sets to empty. In row 399_sem_registro four markers come back and only esp
// is set, to an empty text.
Textos FormatarBoleto(const TTitulo& t) {
    Textos r{u"ag?"_s, u"nn?"_s, u"ct?"_s, u"esp?"_s, u"uso?"_s};
    // The bank is looked up by the code in the slip and the entry is used without a check, so the
    // slip must carry a registered code and the bank classes must be registered first.
    FindBankClassByCode(t.Cedente().ContaBancaria().Banco().Codigo())
        ->Classe->FormatarBoleto(t, r.ag, r.nn, r.ct, r.esp, r.uso);
    return r;
}

// Each row goes through the digit, the free field, the barcode, the line and the texts. The checks
// are EXPECT, so one wrong value does not hide those after it, in the same row or in later ones.
TEST_F(Bancos, EverySlipOfEveryBank) {
    QStringList cobertos;
    for (const CasoBanco& c : Casos) {
        // Puts the row's name into the failure messages, which otherwise would not say which row
        // of the loop they belong to.
        SCOPED_TRACE(c.nome);
        TTitulo t;
        PreencherPadrao(t, c.banco);
        // Must come after PreencherPadrao, which sets carteira, nosso número, codes and account
        // itself and would undo the change.
        c.ajuste(t, t.Cedente(), t.Cedente().ContaBancaria());
        const TBancoClasse& banco = *FindBankClassByCode(c.banco)->Classe;
        // Compared as text because the result need not be one digit: row 021 expects 90, and bank
        // 237 can give the letter P.
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito);
        const QString livre = banco.GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(livre, c.campoLivre);
        EXPECT_EQ(livre.size(), 25);
        const TCobCodBar barras = t.CodigoBarra();
        EXPECT_EQ(barras.Codigo(), c.codigo);
        // Position 19 is where the free field starts: 4 digits of bank and currency, 1 check
        // digit, 4 of factor and 10 of value come before it.
        EXPECT_EQ(barras.Codigo().mid(19), livre);
        // The line regroups the barcode's digits and adds a digit to each of three fields. In row
        // 341 the first field is 3419 and the first five free digits, 00912; its modulo 10 sum is
        // 35, so the digit is 5 and it prints as 34190.09125.
        EXPECT_EQ(barras.LinhaDigitavel(), c.linha);
        // Works the check digits out again without the library, so an error shared by library and
        // table still shows. In row 341 the 43 digits without the fifth, weighted 2 to 9 from the
        // right, sum to 803 = 73 × 11; remainder 0 gives 11, which is written as 1, the fifth
        // digit of 34191.
        EXPECT_TRUE(interbancario::Confere(barras.Codigo(), barras.LinhaDigitavel()));
        const Textos x = FormatarBoleto(t);
        EXPECT_EQ((QStringList{x.ag, x.nn, x.ct, x.esp, x.uso}),
                  (QStringList{c.textos.ag, c.textos.nn, c.textos.ct, c.textos.esp, c.textos.uso}));
        if (!cobertos.contains(c.banco)) cobertos.append(c.banco);
    }
    // Counts codes, not rows, since a bank may have several, as 237 has six. Taking away a bank's
    // last row fails here even though the rows left pass.
    EXPECT_EQ(cobertos.size(), 28);
}

// Examples published by the banks themselves.
TEST_F(Bancos, PublishedExamples) {
    // Itaú: agency 0057, account 12345-7, carteira 110, nosso número 12345678: DAC 8.
    TTitulo itau;
    PreencherPadrao(itau, u"341"_s);
    itau.Cedente().ContaBancaria().SetCodigoAgencia(u"0057"_s);
    itau.Cedente().ContaBancaria().SetNumeroConta(u"12345"_s);
    itau.SetCarteira(u"110"_s);
    // Modulo 10 over agency, account, carteira and nosso número, 0057 12345 110 12345678, with
    // weights 2 and 1 from the right and the digits of products added: the sum is 72, and 80 - 72
    // = 8.
    EXPECT_EQ(itau.CalcularDigitoNossoNumero(), u"8"_s);
    itau.SetCarteira(u"109"_s);
    // With 109 the carteira's part of the sum grows from 3 to 11, because 9 × 2 = 18 counts 1 + 8.
    // The total is 80, a multiple of 10, and the digit is 0, not 10.
    EXPECT_EQ(itau.CalcularDigitoNossoNumero(), u"0"_s);
    // In groups this is 109 12345678 0 0057 12345 7 000. The 7 is the modulo 10 digit over agency
    // and account (sum 23), which here equals the account's own digit.
    EXPECT_EQ(FindBankClass(u"TBanco341")->Classe->GetCampoLivreCodigoBarra(itau), u"1091234567800057123457000"_s);

    // Bradesco: carteira 19, nosso número 00000000002: digit 8; remainder 1 gives "P"
    // and remainder 0 gives "0".
    TTitulo bradesco;
    PreencherPadrao(bradesco, u"237"_s);
    bradesco.SetCarteira(u"19"_s);
    bradesco.SetNossoNumero(u"00000000002"_s);
    // Modulo 11 over carteira and nosso número, weights 2 to 7 from the right: the final 2 gives 4
    // and carteira 19 gives 9 × 7 + 1 × 2 = 65. The sum 69 leaves 3, and 11 - 3 = 8.
    EXPECT_EQ(bradesco.CalcularDigitoNossoNumero(), u"8"_s);
    bradesco.SetNossoNumero(u"00000000001"_s);
    // 65 + 1 × 2 = 67 leaves 1; 11 - 1 = 10 does not fit one digit, hence the letter.
    EXPECT_EQ(bradesco.CalcularDigitoNossoNumero(), u"P"_s);
    bradesco.SetNossoNumero(u"00000000006"_s);
    // 65 + 6 × 2 = 77 leaves 0, and the resulting 11 is written as 0.
    EXPECT_EQ(bradesco.CalcularDigitoNossoNumero(), u"0"_s);
}

// With correspondent 422 the free field carries two digits of the current year in front of the
// nosso número, so an unchanged slip gives another barcode in another year.
TEST_F(Bancos, Bradesco422DependsOnTheCurrentYear) {
    TTitulo t;
    PreencherPadrao(t, u"237"_s);
    t.Cedente().ContaBancaria().SetBancoCorrespondente(u"422"_s);
    const QString digito2026 = t.CalcularDigitoNossoNumero();
    const QString codigo2026 = t.CodigoBarra().Codigo();
    // The free field is 1234 09 26 12345678 9 0123456 0: the year follows agency and carteira, at
    // 19 + 4 + 2 = 25.
    EXPECT_EQ(codigo2026.mid(25, 2), u"26"_s);
    // Only the clock changes, not the slip. The calls below must read the date again; a barcode
    // kept from the first call would fail.
    DefinirRelogioBoleto(&Janeiro2027);
    EXPECT_EQ(t.CodigoBarra().Codigo().mid(25, 2), u"27"_s);
    // Digit and barcode are joined into one text, so the check holds once either differs; the two
    // year digits are enough.
    EXPECT_NE(t.CalcularDigitoNossoNumero() + t.CodigoBarra().Codigo(), digito2026 + codigo2026);
}

TEST_F(Bancos, HsbcJulianDate) {
    const TBanco399 hsbc;
    // The number is the day of the year followed by the last digit of the year: 31 + 29 + 15 = 75
    // in a leap year, then 4. The standard slip holds the same value as the text 0754, with a
    // leading zero that a number cannot keep.
    EXPECT_EQ(hsbc.DataJuliano(Data(2024, 3, 15)), 754);
    EXPECT_EQ(hsbc.DataJuliano(Data(2008, 1, 1)), 18);
    EXPECT_EQ(hsbc.DataJuliano(Data(2025, 12, 31)), 3655);
    // The cast gives null unless the registered object really is a TBanco399, the type that
    // DataJuliano is called on above.
    EXPECT_NE(dynamic_cast<const TBanco399*>(FindBankClass(u"TBanco399")->Classe), nullptr);
}

// Checks the name each code gives, then how banks without file support answer. NaoDisponivel
// raises in both directions; RetornoDizRemessa does too, but its message for reading says remessa;
// Nenhum returns false without raising; Cnab has only its name checked here.
TEST_F(Bancos, NamesAndFileOperations) {
    // Cnab: the bank writes and reads its files (tests/boleto_cnab).
    enum Arquivos { NaoDisponivel, RetornoDizRemessa, Nenhum, Cnab };
    // The names are compared letter by letter and used again in the messages, so capitals, spaces
    // and full stops count. Bank 212's name begins with a space, which leaves two spaces after the
    // dash in its messages.
    struct Caso { QString codigo, nome; Arquivos arquivos; } casos[] = {
        {u"001"_s, u"Banco do Brasil SA"_s, NaoDisponivel},
        {u"004"_s, u"BANCO DO NORDESTE"_s, NaoDisponivel},
        {u"021"_s, u"BANESTES"_s, NaoDisponivel},
        {u"033"_s, u"Santander"_s, NaoDisponivel},
        {u"094"_s, u"Banco FINAXIS"_s, Nenhum},
        {u"104"_s, u"Caixa Econ. Federal"_s, Cnab},
        {u"212"_s, u" Banco Original S/A"_s, NaoDisponivel},
        {u"224"_s, u"BANCO FIBRA"_s, Nenhum},
        {u"237"_s, u"BRADESCO S.A."_s, Nenhum},
        {u"246"_s, u"ABC do Brasil"_s, NaoDisponivel},
        {u"275"_s, u"Banco Real S.A."_s, NaoDisponivel},
        {u"329"_s, u"QI SCD"_s, Nenhum},
        {u"341"_s, u"Banco Itaú S.A."_s, Cnab},
        {u"347"_s, u"SUDAMERIS"_s, RetornoDizRemessa},
        {u"356"_s, u"Banco Real ABN AMRO"_s, NaoDisponivel},
        {u"399"_s, u"HSBC"_s, NaoDisponivel},
        {u"409"_s, u"UNIBANCO"_s, NaoDisponivel},
        {u"422"_s, u"Banco Safra"_s, NaoDisponivel},
        {u"453"_s, u"BANCO RURAL"_s, NaoDisponivel},
        {u"457"_s, u"UY3"_s, Nenhum},
        {u"479"_s, u"Bank Boston"_s, NaoDisponivel},
        {u"604"_s, u"BANCO INDUSTRIAL DO BRASIL"_s, RetornoDizRemessa},
        {u"643"_s, u"Banco Pine S/A"_s, NaoDisponivel},
        {u"653"_s, u"Banco Indusval S. A. - Voiter"_s, Cnab},
        {u"707"_s, u"DAYCOVAL"_s, Nenhum},
        {u"745"_s, u"CITIBANK"_s, NaoDisponivel},
        {u"748"_s, u"SICREDI"_s, Nenhum},
        {u"756"_s, u"SICOOB"_s, Nenhum},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        TBanco b;
        b.SetCodigo(c.codigo);
        EXPECT_EQ(b.Nome(), c.nome);
        // Stands after the name check, so 104, 341 and 653 still have their names compared.
        if (c.arquivos == Cnab) continue;

        TCobranca cobranca;
        TTitulo t;
        PreencherPadrao(t, c.codigo);
        // With one slip in the collection, a refusal cannot come from having nothing to write, and
        // the count at the end can show that the slip is still there.
        cobranca.Titulos().Add(t);
        // Holds a line beforehand, so that both adding to the list and clearing it would show in
        // the check at the end.
        QStringList remessa{u"linha"_s};
        const QStringList retorno{u"a"_s, u"b"_s, u"c"_s};
        const TBancoClasse& banco = *FindBankClassByCode(c.codigo)->Classe;
        if (c.arquivos == Nenhum) {
            EXPECT_FALSE(banco.GerarRemessa(cobranca, remessa));
            EXPECT_FALSE(banco.LerRetorno(cobranca, retorno));
        } else {
            const QString sufixo = c.codigo + u" - "_s + c.nome;
            // MensagemDe gives "(no error)" when nothing is raised, so a bank that stays silent
            // fails the comparison.
            EXPECT_EQ(MensagemDe([&] { banco.GerarRemessa(cobranca, remessa); }),
                      u"Geração de arquivo remessa não está disponível para o banco "_s + sufixo);
            EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(cobranca, retorno); }),
                      (c.arquivos == RetornoDizRemessa ? u"Processamento de arquivo remessa não está disponível para o banco "_s
                                                       : u"Processamento de arquivo retorno não está disponível para o banco "_s) +
                          sufixo);
        }
        // Applies to both branches: whether the bank raised or returned false, the caller's list
        // and collection must be as they were.
        EXPECT_EQ(remessa, QStringList{u"linha"_s});
        EXPECT_EQ(cobranca.Titulos().Count(), 1);
    }
}

// A letter in the nosso número must end in EConvertError for each bank, whether the barcode or the
// slip texts find it. FormatarBoleto runs only if CodigoBarra did not raise, so one of the two
// raising is enough.
TEST_F(Bancos, NonDigitInTheNossoNumeroRaisesFromEveryRule) {
    for (const char16_t* codigo : boletoteste::CodigosBancos) {
        TTitulo t;
        PreencherPadrao(t, QString::fromUtf16(codigo));
        // Eight characters, as in the standard slip, so the letter in third place is the only
        // difference from the number the other tests use.
        t.SetNossoNumero(u"12A45678"_s);
        EXPECT_THROW(
            {
                t.CodigoBarra();
                FormatarBoleto(t);
            },
            EConvertError)
            << QString::fromUtf16(codigo).toStdString();
    }
}

} // namespace
