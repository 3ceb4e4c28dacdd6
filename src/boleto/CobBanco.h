#pragma once
// What the 28 bank classes share: the short names of the slip fields they read, the
// builder of fixed-width texts, the base class with the file operations of a bank
// without CNAB files, the rules that several banks have in common, and the
// registration call of each bank unit.

#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"

#include <algorithm>
#include <memory>

namespace korvo {

// The current date for the rules that read it (bank 237 with correspondent 422).
TDateTime DataAtualBoleto();
// Replaces the clock of DataAtualBoleto; null gives the system clock back.
void DefinirRelogioBoleto(TDateTime (*relogio)());

// The slip's fields under the short names of the bank rules.
struct TCamposBanco {
    explicit TCamposBanco(const TTitulo& t) : TCamposBanco(t, t.Cedente().ContaBancaria()) {}

    const TTitulo& titulo;
    const QString& ag;    // Cedente.ContaBancaria.CodigoAgencia
    const QString& dag;   // DigitoAgencia
    const QString& posto; // PostoAgencia
    const QString& cc;    // NumeroConta
    const QString& dc;    // DigitoConta
    const QString& corr;  // BancoCorrespondente
    const QString& agc;   // CodigoAgenciaCorrespondente
    const QString& tc;    // TipoContrato
    const QString& nc;    // NumeroContrato
    const QString& dct;   // DigitoContrato
    const QString& tipo;  // TipoConta
    const QString& uso;   // UsoBanco
    const QString& ced;   // Cedente.CodigoCedente
    const QString& dced;  // Cedente.DigitoCodigoCedente
    const QString& cv;    // Cedente.CodigoConvenio
    const QString& ceb;   // Cedente.CodigoEmpresaBanco
    const QString& ct;    // Carteira
    const QString& nn;    // NossoNumero
    const QString& parc;  // Parcela
    const QString& dj;    // DataJuliana
    TDateTime venc;       // DataVencimento
    int reg;              // CobrancaRegistrada
    const TContaBancaria& conta;

private:
    TCamposBanco(const TTitulo& t, const TContaBancaria& k);
};

// A text put together from pieces, in a buffer on the stack (on the heap only past
// its inline size):
//   F(x, n) right-aligned, zero-filled; L(x, n) left-aligned and R(x, n) right-aligned,
//   blank-filled (all through FormatarCampo); (x) the text as it stands.
// Atual() reads what is there without a QString; Texto() makes the one QString.
class TMontagem {
public:
    TMontagem() = default;
    explicit TMontagem(qsizetype reserva) {
        if (reserva > m_capacidade) Crescer(reserva);
    }
    TMontagem(const TMontagem&) = delete;
    TMontagem& operator=(const TMontagem&) = delete;

    TMontagem& F(QStringView x, int n) { return Campo(x, n, false, u'0'); }
    TMontagem& L(QStringView x, int n) { return Campo(x, n, true, u' '); }
    TMontagem& R(QStringView x, int n) { return Campo(x, n, false, u' '); }
    TMontagem& Campo(QStringView x, int n, bool esquerda, QChar preenchimento) {
        if (n > 0) FormatarCampoEm(Espaco(n), x, n, esquerda, preenchimento);
        return *this;
    }
    TMontagem& operator()(QStringView texto) {
        std::copy(texto.utf16(), texto.utf16() + texto.size(), Espaco(texto.size()));
        return *this;
    }
    TMontagem& operator()(QChar c) { *Espaco(1) = c.unicode(); return *this; }
    TMontagem& Digito(int d) { *Espaco(1) = char16_t(u'0' + d); return *this; }
    // A number from 0 to 10^n - 1 in n digits, zeros in front.
    TMontagem& Numero(int valor, int n) {
        char16_t* p = Espaco(n);
        for (int i = n - 1; i >= 0; --i, valor /= 10) p[i] = char16_t(u'0' + valor % 10);
        return *this;
    }
    // What has been put together so far.
    QStringView Atual() const { return QStringView(m_dados, m_tamanho); }
    QString Texto() const { return Atual().toString(); }

private:
    // Room for n more units at the end; gives where they go.
    char16_t* Espaco(qsizetype n) {
        if (m_tamanho + n > m_capacidade) Crescer(m_tamanho + n);
        char16_t* p = m_dados + m_tamanho;
        m_tamanho += n;
        return p;
    }
    void Crescer(qsizetype minimo);

    char16_t m_local[64];
    char16_t* m_dados = m_local;
    qsizetype m_tamanho = 0;
    qsizetype m_capacidade = 64;
    std::unique_ptr<char16_t[]> m_heap;
};

inline QString F(QStringView x, int n) { return FormatarCampo(x, n, false, u'0'); }
inline QString L(QStringView x, int n) { return FormatarCampo(x, n, true, u' '); }
inline QString R(QStringView x, int n) { return FormatarCampo(x, n, false, u' '); }
inline QString DigitoTexto(int d) { return TextoDigitoOuDez(d); }

// The "P" rule: r, the Modulo 11 remainder with base 7; "P" for 1, "0" for 0, else 11 - r.
QString DigitoRegraP(QStringView digitos);

// w of the slip texts: 7, or the length of the code when it has 8 characters or more.
inline int LarguraCedente(const QString& ced) { return ced.size() >= 8 ? int(ced.size()) : 7; }

// F(uso, 7) when the bank-use text, trimmed, is not empty; otherwise it stays as passed.
void UsoBancoSeInformado(const TCamposBanco& s, QString& AUsoBanco);

// F(ag, 4) "-" dag "/" F(ced, w) "-" dced.
QString AgenciaCodigoCedenteLargo(const TCamposBanco& s);

// Base of the bank classes. Answers the file operations for a bank without CNAB files.
class TBancoBase : public TBancoClasse {
public:
    using TBancoClasse::GerarRemessa;
    using TBancoClasse::LerRetorno;
    bool LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const override;
    bool GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const override;

protected:
    enum class TArquivos {
        // both raise that they are not available for the bank
        NaoDisponivel,
        // the same, the return message saying "remessa"
        NaoDisponivelRetornoDizRemessa,
        // both do nothing and answer false
        Nenhum,
    };
    TBancoBase(QStringView codigo, TArquivos arquivos) : m_codigo(codigo), m_arquivos(arquivos) {}
    QStringView Codigo() const { return m_codigo; }

private:
    QStringView m_codigo;
    TArquivos m_arquivos;
};

// Base of the 28 bank classes: each writes its free field into the caller's buffer
// (MontarCampoLivre), and the text of GetCampoLivreCodigoBarra is made from that.
class TBancoCampoLivre : public TBancoBase {
public:
    QString GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const final;
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override = 0;

protected:
    using TBancoBase::TBancoBase;
};

// Banks 212, 224, 246, 604, 643 and 707: digit Modulo10 of F(ag, 4) F(ct, 3) F(nn, 10);
// free field F(ag, 4) F(ct, 3) F(cv, 7) F(nn, 10) DV.
class TBancoAgenciaCarteiraConvenio : public TBancoCampoLivre {
public:
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override;
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override;

protected:
    using TBancoCampoLivre::TBancoCampoLivre;
    // F(ag, 4) digitoAgencia "/" F(ct, 3) "/" F(nn, 10), then "-" (with hifen) and the
    // slip's check digit.
    static QString NossoNumeroAgenciaCarteira(const TCamposBanco& s, QStringView digitoAgencia, bool hifen);
};

// Banks 212 and 246, whose texts are AG F(ag, 5) "/" F(ced, 8) dced, NN F(ag, 4) F(dag, 1)
// "/" F(ct, 3) "/" F(nn, 10) "-" DV, CT F(ct, 3), ESP "DM" and USO trimmed.
class TBancoAgenciaCincoPosicoes : public TBancoAgenciaCarteiraConvenio {
public:
    void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;

protected:
    using TBancoAgenciaCarteiraConvenio::TBancoAgenciaCarteiraConvenio;
};

// Banks 329, 457 (and bank 237 without correspondent): digit by the "P" rule on
// F(ct, 2) F(nn, 11); free field F(ag, 4) F(ct, 2) F(nn, 11) F(cc, 7) "0".
class TBancoAgenciaCarteiraConta : public TBancoCampoLivre {
public:
    QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const override;
    void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const override;

protected:
    using TBancoCampoLivre::TBancoCampoLivre;
};

// Registers one bank class under "TBanco" + its code.
template <class TClasse>
void RegistrarClasseBanco(QStringView codigo) {
    RegisterBankClass(QStringLiteral("TBanco").append(codigo), std::make_unique<const TClasse>());
}

// The registration call of each bank unit (Cob001.cpp ...).
void RegistrarCob001();
void RegistrarCob004();
void RegistrarCob021();
void RegistrarCob033();
void RegistrarCob094();
void RegistrarCob104();
void RegistrarCob212();
void RegistrarCob224();
void RegistrarCob237();
void RegistrarCob246();
void RegistrarCob275();
void RegistrarCob329();
void RegistrarCob341();
void RegistrarCob347();
void RegistrarCob356();
void RegistrarCob399();
void RegistrarCob409();
void RegistrarCob422();
void RegistrarCob453();
void RegistrarCob457();
void RegistrarCob479();
void RegistrarCob604();
void RegistrarCob643();
void RegistrarCob653();
void RegistrarCob707();
void RegistrarCob745();
void RegistrarCob748();
void RegistrarCob756();

} // namespace korvo
