#pragma once
// The slip the tests and the benchmark start from: every field a bank rule reads set to
// a value of its own.

#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace boletoteste {

using namespace korvo;

// The message of the exception that f raises.
inline QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// Tests that need the bank classes registered.
class ComBancos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBankClasses(); }
};

inline TDateTime Data(int ano, int mes, int dia) { return DateTimeFromQDate(QDate(ano, mes, dia)); }

inline void PreencherPadrao(TTitulo& t, const QString& banco) {
    TCedente& c = t.Cedente();
    TContaBancaria& k = c.ContaBancaria();
    k.Banco().SetCodigo(banco);
    k.SetCodigoAgencia(QStringLiteral("1234"));
    k.SetDigitoAgencia(QStringLiteral("5"));
    k.SetPostoAgencia(QStringLiteral("07"));
    k.SetNumeroConta(QStringLiteral("123456"));
    k.SetDigitoConta(QStringLiteral("7"));
    k.SetUsoBanco(QStringLiteral("  USO  "));
    k.SetTipoContrato(QStringLiteral("01"));
    k.SetNumeroContrato(QStringLiteral("7654321"));
    k.SetDigitoContrato(QStringLiteral("3"));
    k.SetTipoConta(QStringLiteral("02"));
    c.SetCodigoCedente(QStringLiteral("54321"));
    c.SetDigitoCodigoCedente(QStringLiteral("8"));
    c.SetCodigoConvenio(QStringLiteral("1234567"));
    c.SetCodigoEmpresaBanco(QStringLiteral("87654321"));
    t.SetCarteira(QStringLiteral("09"));
    t.SetNossoNumero(QStringLiteral("12345678"));
    t.SetParcela(QStringLiteral("1"));
    t.SetDataJuliana(QStringLiteral("0754"));
    t.SetDataVencimento(Data(2025, 8, 15));
    t.SetValorDocumento(Currency::FromCents(123456));
    t.SetEspecieDocumento(edDuplicataMercantil);
}

// The 28 bank codes in registration order.
inline const char16_t* const CodigosBancos[28] = {
    u"707", u"237", u"001", u"004", u"275", u"356", u"033", u"341", u"453", u"422",
    u"399", u"479", u"409", u"347", u"653", u"745", u"748", u"756", u"104", u"246",
    u"212", u"643", u"224", u"021", u"604", u"329", u"457", u"094"};

} // namespace boletoteste
