#pragma once
// What the CNAB tests share: the slips they write, the check of a record against its
// table of positions, return lines put together by position, the fixture files and a
// time limit for a reader that could loop.

#include "../boleto/BoletoTeste.h"

#include "boleto/ArquivoCNAB.h"
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <initializer_list>
#include <thread>

namespace cnabteste {

using namespace korvo;
using boletoteste::Data;
using boletoteste::MensagemDe;

// Runs of blanks and zeros; a text padded with blanks on the right.
inline QString B(int n) { return QString(n, u' '); }
inline QString Z(int n) { return QString(n, u'0'); }
inline QString E(const QString& s, int n) { return s.leftJustified(n, u' '); }

// One field of a record: its name, first and last position (1-based) and its text.
struct Campo {
    const char* nome;
    int de, ate;
    QString esperado;
};

// The record has `tamanho` characters, the fields cover positions 1 to `tamanho` in
// order with no gap or overlap (so the table is the whole record), and each holds its
// expected text.
inline void ConferirRegistro(const QString& linha, int tamanho, std::initializer_list<Campo> campos) {
    ASSERT_EQ(linha.size(), tamanho) << linha.toStdString();
    int proxima = 1;
    for (const Campo& c : campos) {
        EXPECT_EQ(c.de, proxima) << "the table skips or overlaps before " << c.nome;
        ASSERT_EQ(c.ate - c.de + 1, c.esperado.size()) << "expected text of " << c.nome << " has another width";
        EXPECT_EQ(linha.mid(c.de - 1, c.ate - c.de + 1), c.esperado) << c.nome << " (" << c.de << "-" << c.ate << ")";
        proxima = c.ate + 1;
    }
    EXPECT_EQ(proxima, tamanho + 1) << "the table ends before the record";
}

// A line of blanks with texts laid in at their positions.
inline QString Linha(int tamanho, std::initializer_list<std::pair<int, QString>> textos) {
    QString linha(tamanho, u' ');
    for (const auto& [de, texto] : textos) linha.replace(de - 1, texto.size(), texto);
    linha.truncate(tamanho);
    return linha;
}

inline QString Fixture(const char* nome) {
    return QStringLiteral(KORVO_SOURCE_DIR "/tests/fixtures/boleto/") + QString::fromUtf8(nome);
}

inline void GravarBytes(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray LerBytes(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("(missing)");
    return f.readAll();
}

// Runs f on a thread of its own; a run past the limit ends the test program at once,
// naming the test, instead of hanging until the suite's time-out.
inline void ComLimite(const char* oQue, int segundos, std::function<void()> f) {
    std::packaged_task<void()> tarefa(std::move(f));
    std::future<void> fim = tarefa.get_future();
    std::thread(std::move(tarefa)).detach();
    if (fim.wait_for(std::chrono::seconds(segundos)) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not finish within %d s\n", oQue, segundos);
        std::_Exit(1);
    }
    fim.get();
}

// A slip of the bank with every field the writers read set to a value of its own:
// a company beneficiary with agency 1234-5, account 123456-7 and code 54321-8; a
// natural-person payer in São Paulo; due 15/08/2025, 1.234,56.
inline void PreencherTitulo(TTitulo& t, const QString& banco, int n = 1) {
    boletoteste::PreencherPadrao(t, banco);
    TCedente& c = t.Cedente();
    c.SetTipoInscricao(tiPessoaJuridica);
    c.SetNumeroCPFCGC(QStringLiteral("12345678000195"));
    c.SetNome(QStringLiteral("Frigorífico Ação Ltda"));
    t.SetNossoNumero(QStringLiteral("%1").arg(12345677 + n));
    t.SetSeuNumero(QStringLiteral("NF-%1").arg(1000 + n));
    t.SetNumeroDocumento(QStringLiteral("DOC%1").arg(n));
    t.SetDataDocumento(Data(2025, 8, 1));
    TPessoa& s = t.Sacado();
    s.SetTipoInscricao(tiPessoaFisica);
    s.SetNumeroCPFCGC(QStringLiteral("12345678901"));
    s.SetNome(QStringLiteral("José da Conceição"));
    TEndereco& e = s.Endereco();
    e.SetRua(QStringLiteral("Rua das Flores"));
    e.SetNumero(QStringLiteral("100"));
    e.SetComplemento(QStringLiteral("Sala 2"));
    e.SetBairro(QStringLiteral("Centro"));
    e.SetCidade(QStringLiteral("São Paulo"));
    e.SetEstado(QStringLiteral("SP"));
    e.SetCEP(QStringLiteral("01310100"));
}

// Tests that need the bank classes and the Brazilian format settings (the report's
// dates and amounts); the process's settings come back afterwards.
class ComBancosBR : public boletoteste::ComBancos {
protected:
    void SetUp() override {
        m_anteriores = FormatSettings();
        FormatSettings() = TFormatSettings::FromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        FormatSettings().ShortDateFormat = LibraryShortDateFormat();
    }
    void TearDown() override { FormatSettings() = m_anteriores; }

private:
    TFormatSettings m_anteriores;
};

} // namespace cnabteste
