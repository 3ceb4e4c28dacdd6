#pragma once
// The bank registry: one class per bank, registered under its class name ("TBanco"
// followed by the three-digit code) by one registration call at load, and found by
// that name. A class offers the six operations of a bank; a registration may offer
// fewer, and a dispatcher then reports the missing operation with its own message.
//
// A bank class carries no state: the registry keeps one instance of each and every
// call goes to it.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace korvo {

class TTitulo;
class TCobranca;
class TFonteLinhas;
class TSaidaLinhas;
class TMontagem;
class TBanco;

enum class TOperacaoBanco : unsigned {
    GetNomeBanco,
    GetCampoLivreCodigoBarra,
    CalcularDigitoNossoNumero,
    FormatarBoleto,
    LerRetorno,
    GerarRemessa,
};
constexpr unsigned OperacaoBanco(TOperacaoBanco op) { return 1u << static_cast<unsigned>(op); }
constexpr unsigned TodasOperacoesBanco = 0x3Fu;
// The published name of the operation ("GetNomeBanco" ...).
QString NomeOperacaoBanco(TOperacaoBanco op);

// The rules of one bank.
class TBancoClasse {
public:
    virtual ~TBancoClasse() = default;

    // The bank's name.
    virtual QString GetNomeBanco() const = 0;
    // The 25 positions of the barcode's free field (positions 20 to 44).
    virtual QString GetCampoLivreCodigoBarra(const TTitulo& ATitulo) const = 0;
    // The same free field written into `campo`, which is empty when called: what it
    // holds afterwards is the field (a rule that goes wrong may leave another count,
    // which the barcode reports). This one copies GetCampoLivreCodigoBarra's text in;
    // the bank classes write theirs in place, with no text of their own.
    virtual void MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const;
    // The check digit (or digits) of the slip's nosso número.
    virtual QString CalcularDigitoNossoNumero(const TTitulo& ATitulo) const = 0;
    // The display texts of five slip fields; a text the bank does not set keeps the
    // value passed in.
    virtual void FormatarBoleto(const TTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const = 0;
    // Reads the lines of a return file, as they come from the source, into the
    // collection; false when the bank declines.
    virtual bool LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const = 0;
    // Writes the remittance lines of the collection into the sink, one by one, after
    // TSaidaLinhas::Iniciar; false when the bank declines.
    virtual bool GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const = 0;

    // The same with a whole list: the return's lines; the remittance's lines, which
    // replace the list's once the bank begins writing (the lines written before a
    // failure stay in it), and leave it as it was when the bank declines.
    bool LerRetorno(TCobranca& ACobranca, const QStringList& Retorno) const;
    bool GerarRemessa(TCobranca& ACobranca, QStringList& Remessa) const;
};

struct TClasseBancoRegistrada {
    QString Nome;                // "TBanco001"
    const TBancoClasse* Classe;  // owned by the registry
    unsigned Operacoes;          // OperacaoBanco bits

    bool Oferece(TOperacaoBanco op) const { return (Operacoes & OperacaoBanco(op)) != 0; }
};

// Registers a class under its name; raises when the name is taken.
void RegisterBankClass(const QString& ANomeClasse, std::unique_ptr<const TBancoClasse> AClasse,
                       unsigned AOperacoes = TodasOperacoesBanco);

// Registers the 28 bank classes, in the order 707, 237, 001, 004, 275, 356, 033, 341,
// 453, 422, 399, 479, 409, 347, 653, 745, 748, 756, 104, 246, 212, 643, 224, 021, 604,
// 329, 457, 094. Called once by the library's start-up; a second call does nothing.
void RegisterBankClasses();

// The names of the registered classes, in registration order.
QStringList RegisteredBankClasses();

// The class registered under that name, or null.
const TClasseBancoRegistrada* FindBankClass(QStringView ANomeClasse);

// The code as the registry names it: FormatarCampo to three positions, zeros in front.
QString CodigoBancoRegistro(QStringView ACodigo);
// "TBanco" followed by CodigoBancoRegistro(ACodigo).
QString NomeClasseBanco(QStringView ACodigo);
// The class for a bank code, or null.
const TClasseBancoRegistrada* FindBankClassByCode(QStringView ACodigo);

// The rules of the bank with that code, for one operation. Raises ASemClasse when no
// class is registered for the code and ASemOperacao when the class does not offer the
// operation; "%1" in either is replaced by the three-digit code.
const TBancoClasse& ClasseBancoParaOperacao(QStringView ACodigo, TOperacaoBanco AOperacao,
                                            const QString& ASemClasse, const QString& ASemOperacao);
// The same for the code of a bank, found by its number (TBanco::NumeroCodigo) when it
// has one.
const TBancoClasse& ClasseBancoParaOperacao(const TBanco& ABanco, TOperacaoBanco AOperacao,
                                            const QString& ASemClasse, const QString& ASemOperacao);

// The number of a code of three ASCII digits ("021" gives 21), or -1.
int NumeroCodigoBanco(QStringView ACodigo);

} // namespace korvo
