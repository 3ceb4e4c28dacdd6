/*
 * Keeps the process-wide table of bank classes and picks the one that serves a given bank code and
 * operation. Registration stores each class once and indexes it by name and, where the name ends
 * in a three-digit code, by that code's number as well. A lookup turns its code or name into that
 * number where it can and falls back to the name index. Dispatch then checks that a class was
 * found and offers the operation before handing out its rules. Registration has to come first:
 * until then each lookup gives null and each dispatch raises.
 */
#include "boleto/BancoRegistry.h"

#include "boleto/ArquivoTexto.h"
#include "boleto/CobBanco.h"
#include "boleto/CobrancaRotinas.h"
#include "platform/rtl/Exceptions.h"

#include <QHash>

#include <array>
#include <deque>

namespace korvo {

namespace {

struct TRegistroBancos {
    std::deque<TClasseBancoRegistrada> classes; // stable addresses, registration order
    // Owns the rule objects that the Classe pointers in the entries above refer to.
    std::deque<std::unique_ptr<const TBancoClasse>> instancias;
    // Points into `classes`, as porCodigo does, so entries may be appended there but not erased or
    // moved.
    QHash<QString, const TClasseBancoRegistrada*> porNome;
    // Names "TBanco" + three digits, by the number of the code: the lookup of every
    // dispatch goes through here without building the name.
    std::array<const TClasseBancoRegistrada*, 1000> porCodigo{};
    bool bancosRegistrados = false;
};

TRegistroBancos& Registro() {
    static TRegistroBancos registro;
    return registro;
}

constexpr QStringView PrefixoClasse = u"TBanco";

// The null test must precede Oferece, which reads the entry. Classe itself needs no test, since
// RegisterBankClass refuses a class without rules.
const TBancoClasse& ClasseParaOperacao(const TClasseBancoRegistrada* c, QStringView ACodigo,
                                       TOperacaoBanco AOperacao, const QString& ASemClasse,
                                       const QString& ASemOperacao) {
    if (!c) throw Exception(ASemClasse.arg(CodigoBancoRegistro(ACodigo)));
    if (!c->Oferece(AOperacao)) throw Exception(ASemOperacao.arg(CodigoBancoRegistro(ACodigo)));
    return *c->Classe;
}

} // namespace

// Accepts ASCII digits only, so a result other than -1 is between 0 and 999 and can index
// porCodigo directly. For "021" n goes 0, 2, 21; "21" gives -1 because of its length.
int NumeroCodigoBanco(QStringView ACodigo) {
    if (ACodigo.size() != 3) return -1;
    int n = 0;
    for (QChar c : ACodigo) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString NomeOperacaoBanco(TOperacaoBanco op) {
    switch (op) {
    case TOperacaoBanco::GetNomeBanco: return QStringLiteral("GetNomeBanco");
    case TOperacaoBanco::GetCampoLivreCodigoBarra: return QStringLiteral("GetCampoLivreCodigoBarra");
    case TOperacaoBanco::CalcularDigitoNossoNumero: return QStringLiteral("CalcularDigitoNossoNumero");
    case TOperacaoBanco::FormatarBoleto: return QStringLiteral("FormatarBoleto");
    case TOperacaoBanco::LerRetorno: return QStringLiteral("LerRetorno");
    case TOperacaoBanco::GerarRemessa: return QStringLiteral("GerarRemessa");
    }
    // Reached only by a value outside the enumeration, which gets a null string.
    return QString();
}

// Both checks come before any change, so a refused registration leaves the registry as it was.
void RegisterBankClass(const QString& ANomeClasse, std::unique_ptr<const TBancoClasse> AClasse,
                       unsigned AOperacoes) {
    TRegistroBancos& r = Registro();
    if (!AClasse) throw Exception(QStringLiteral("A classe %1 não tem regras de banco").arg(ANomeClasse));
    if (r.porNome.contains(ANomeClasse))
        throw Exception(QStringLiteral("Já existe uma classe registrada com o nome %1").arg(ANomeClasse));
    // The raw pointer is taken here, before the next statement moves AClasse away. The mask drops
    // bits beyond the six operations.
    r.classes.push_back(TClasseBancoRegistrada{ANomeClasse, AClasse.get(), AOperacoes & TodasOperacoesBanco});
    r.instancias.push_back(std::move(AClasse));
    const TClasseBancoRegistrada* registrada = &r.classes.back();
    r.porNome.insert(ANomeClasse, registrada);
    if (ANomeClasse.startsWith(PrefixoClasse)) {
        // "TBanco021" leaves "021" and fills slot 21; a name with another ending is found through
        // porNome alone.
        const int n = NumeroCodigoBanco(QStringView(ANomeClasse).sliced(PrefixoClasse.size()));
        if (n >= 0) r.porCodigo[std::size_t(n)] = registrada;
    }
}

void RegisterBankClasses() {
    TRegistroBancos& r = Registro();
    // Without this test a second call would raise on the first name, already taken.
    if (r.bancosRegistrados) return;
    r.bancosRegistrados = true;
    RegistrarCob707();
    RegistrarCob237();
    RegistrarCob001();
    RegistrarCob004();
    RegistrarCob275();
    RegistrarCob356();
    RegistrarCob033();
    RegistrarCob341();
    RegistrarCob453();
    RegistrarCob422();
    RegistrarCob399();
    RegistrarCob479();
    RegistrarCob409();
    RegistrarCob347();
    RegistrarCob653();
    RegistrarCob745();
    RegistrarCob748();
    RegistrarCob756();
    RegistrarCob104();
    RegistrarCob246();
    RegistrarCob212();
    RegistrarCob643();
    RegistrarCob224();
    RegistrarCob021();
    RegistrarCob604();
    RegistrarCob329();
    RegistrarCob457();
    RegistrarCob094();
}

QStringList RegisteredBankClasses() {
    QStringList nomes;
    for (const TClasseBancoRegistrada& c : Registro().classes) nomes.append(c.Nome);
    return nomes;
}

const TClasseBancoRegistrada* FindBankClass(QStringView ANomeClasse) {
    const TRegistroBancos& r = Registro();
    if (ANomeClasse.startsWith(PrefixoClasse)) {
        const int n = NumeroCodigoBanco(ANomeClasse.sliced(PrefixoClasse.size()));
        // A null slot is a final answer: registration fills the slot of every such name, so
        // porNome could not know more.
        if (n >= 0) return r.porCodigo[std::size_t(n)];
    }
    return r.porNome.value(ANomeClasse.toString(), nullptr);
}

QString CodigoBancoRegistro(QStringView ACodigo) { return FormatarCampo(ACodigo, 3, false, u'0'); }

QString NomeClasseBanco(QStringView ACodigo) {
    QString nome = PrefixoClasse.toString();
    AcrescentarCampo(nome, ACodigo, 3, false, u'0');
    return nome;
}

const TClasseBancoRegistrada* FindBankClassByCode(QStringView ACodigo) {
    // A code held by TBanco is already three digits: no name to build.
    const int n = NumeroCodigoBanco(ACodigo);
    if (n >= 0) return Registro().porCodigo[std::size_t(n)];
    // A code such as "21" arrives here, becomes "TBanco021" and is found in slot 21.
    return FindBankClass(NomeClasseBanco(ACodigo));
}

const TBancoClasse& ClasseBancoParaOperacao(QStringView ACodigo, TOperacaoBanco AOperacao,
                                            const QString& ASemClasse, const QString& ASemOperacao) {
    return ClasseParaOperacao(FindBankClassByCode(ACodigo), ACodigo, AOperacao, ASemClasse, ASemOperacao);
}

const TBancoClasse& ClasseBancoParaOperacao(const TBanco& ABanco, TOperacaoBanco AOperacao,
                                            const QString& ASemClasse, const QString& ASemOperacao) {
    const int n = ABanco.NumeroCodigo();
    // Number and text lead to the same slot; the number merely saves parsing the code. It must
    // stay below 1000, the size of the table.
    const TClasseBancoRegistrada* c =
        n >= 0 ? Registro().porCodigo[std::size_t(n)] : FindBankClassByCode(ABanco.Codigo());
    return ClasseParaOperacao(c, ABanco.Codigo(), AOperacao, ASemClasse, ASemOperacao);
}

void TBancoClasse::MontarCampoLivre(const TTitulo& ATitulo, TMontagem& campo) const {
    campo(GetCampoLivreCodigoBarra(ATitulo));
}

bool TBancoClasse::LerRetorno(TCobranca& ACobranca, const QStringList& Retorno) const {
    TFonteLista fonte(Retorno);
    // The TFonteLista argument selects the virtual overload, so the call reaches the bank's own
    // reader and does not come back here.
    return LerRetorno(ACobranca, fonte);
}

bool TBancoClasse::GerarRemessa(TCobranca& ACobranca, QStringList& Remessa) const {
    // The sink writes straight into Remessa, so lines appear in the caller's list as the bank
    // produces them.
    TSaidaLista saida(Remessa);
    return GerarRemessa(ACobranca, saida);
}

} // namespace korvo
