/*
 * Produces one PDF slip per bank code from the same sample data, plus a second slip for bank 399
 * with registered collection turned off. A single helper fills a slip, has the library render it,
 * and moves the result into the output folder under a name built from the bank code. A running
 * counter keeps the slips apart. The first exception ends the run with exit code 1, leaving the
 * PDFs already copied in place.
 */
#include "BoletoPdf.h"

#ifdef KORVO_WITHOUT_BOLETO
#include <cstdio>

namespace korvo::host {

// Lets the command link in a build without the slip library and ends it with the same code as a
// missing output folder.
int CommandBoletoPdf(const QStringList&) {
    std::fprintf(stderr, "korvo-host: this build has no slip library\n");
    return 2;
}

} // namespace korvo::host
#else
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace korvo::host {

namespace {

void out(const QString& s) { std::fprintf(stdout, "%s\n", s.toUtf8().constData()); }

TDateTime Dia(int a, int m, int d) { return DateTimeFromQDate(QDate(a, m, d)); }

// Each code is used twice: to select the bank and to name the file. A repeated code would
// therefore overwrite the earlier slip's PDF.
const char16_t* const Bancos[28] = {u"707", u"237", u"001", u"004", u"275", u"356", u"033", u"341", u"453", u"422",
                                    u"399", u"479", u"409", u"347", u"653", u"745", u"748", u"756", u"104", u"246",
                                    u"212", u"643", u"224", u"021", u"604", u"329", u"457", u"094"};

// Fills the slip through references into it, so nothing has to be handed back. The data is the
// same for all banks except for the bank code and what n varies: n = 0 gives number 12345678,
// document NF5001 and 1234.56, while n = 27 gives 12345705, NF5028 and 1261.56.
void Preencher(TTitulo& t, const QString& banco, int n) {
    TCedente& c = t.Cedente();
    c.SetTipoInscricao(tiPessoaJuridica);
    c.SetNumeroCPFCGC(QStringLiteral("11222333000181"));
    c.SetNome(QStringLiteral("Frigorífico Vale Verde S.A."));
    c.SetRazaoSocial(QStringLiteral("Frigorífico Vale Verde S.A."));
    c.SetEnderecoCedente(QStringLiteral("Rodovia BR-163, km 12 - Distrito Industrial - 78850-000 - Primavera do Leste/MT"));
    c.SetCodigoCedente(QStringLiteral("54321"));
    c.SetDigitoCodigoCedente(QStringLiteral("8"));
    c.SetCodigoConvenio(QStringLiteral("1234567"));
    c.SetCodigoEmpresaBanco(QStringLiteral("87654321"));
    TEndereco& ce = c.Endereco();
    ce.SetRua(QStringLiteral("Rodovia BR-163"));
    ce.SetNumero(QStringLiteral("km 12"));
    ce.SetBairro(QStringLiteral("Distrito Industrial"));
    ce.SetCidade(QStringLiteral("Primavera do Leste"));
    ce.SetEstado(QStringLiteral("MT"));
    ce.SetCEP(QStringLiteral("78850000"));
    TContaBancaria& k = c.ContaBancaria();
    k.Banco().SetCodigo(banco);
    k.SetCodigoAgencia(QStringLiteral("1234"));
    k.SetDigitoAgencia(QStringLiteral("5"));
    k.SetPostoAgencia(QStringLiteral("07"));
    k.SetNumeroConta(QStringLiteral("123456"));
    k.SetDigitoConta(QStringLiteral("7"));
    k.SetTipoContrato(QStringLiteral("01"));
    k.SetNumeroContrato(QStringLiteral("7654321"));
    k.SetDigitoContrato(QStringLiteral("3"));
    k.SetTipoConta(QStringLiteral("02"));
    k.SetImprimirDigitoBoleto(1);
    t.SetCarteira(QStringLiteral("09"));
    t.SetNossoNumero(QString::number(12345678 + n));
    t.SetNumeroDocumento(QStringLiteral("NF%1").arg(5001 + n));
    t.SetParcela(QStringLiteral("1"));
    t.SetDataJuliana(QStringLiteral("2275"));
    t.SetEspecieDocumento(edDuplicataMercantil);
    t.SetDataDocumento(Dia(2025, 8, 15));
    t.SetDataVencimento(Dia(2025, 9, 15));
    // In cents, so each slip is worth exactly 1.00 more than the one before it.
    t.SetValorDocumento(Currency::FromCents(123456 + 100 * n));
    t.SetValorMoraJuros(Currency::FromCents(41));
    t.SetGeraObsevacaoPadraoVariaveis(1);
    t.SetInstrucoes({QStringLiteral("Não receber após 30 dias do vencimento.")});
    t.SetImprimeComprovanteEntrega(aSim);
    TPessoa& s = t.Sacado();
    s.SetTipoInscricao(tiPessoaJuridica);
    s.SetNome(QStringLiteral("Açougue Boa Carne Ltda."));
    s.SetNumeroCPFCGC(QStringLiteral("45723174000110"));
    TEndereco& e = s.Endereco();
    e.SetRua(QStringLiteral("Rua das Palmeiras"));
    e.SetNumero(QStringLiteral("250"));
    e.SetComplemento(QStringLiteral("Loja 2"));
    e.SetBairro(QStringLiteral("Centro"));
    e.SetCidade(QStringLiteral("Cuiabá"));
    e.SetEstado(QStringLiteral("MT"));
    e.SetCEP(QStringLiteral("78005100"));
}

} // namespace

int CommandBoletoPdf(const QStringList& arguments) {
    // An absent argument reads as an empty string here, so it is refused just like an empty folder
    // name.
    const QString pasta = arguments.value(1);
    if (pasta.isEmpty()) {
        std::fprintf(stderr, "korvo-host boleto-pdf: no output folder\n");
        return 2;
    }
    try {
        RegisterBankClasses();
        QDir().mkpath(pasta);
        const QDir dir(pasta);
        int n = 0;
        // n is captured by reference and raised on each call, so the numbering runs on across the
        // loop and the extra slip after it. A new TTitulo is made each time, so no bank's settings
        // carry over to the next.
        auto gerar = [&](const QString& banco, int registrada, const QString& arquivo) {
            TTitulo t;
            Preencher(t, banco, n++);
            t.SetCobrancaRegistrada(registrada);
            QStringList mensagem;
            const QString pdf = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);
            const QString destino = dir.filePath(arquivo);
            // QFile::copy does not overwrite, so without this a second run into the same folder
            // would fail at the first slip.
            QFile::remove(destino);
            if (!QFile::copy(pdf, destino))
                throw Exception(QStringLiteral("Não foi possível copiar \"%1\" para \"%2\"").arg(pdf, destino));
            // The library's own PDF is deleted only after the copy has succeeded; when the copy
            // fails, it stays where the error message says.
            QFile::remove(pdf);
            out(QStringLiteral("%1  %2  %3").arg(banco, t.Cedente().ContaBancaria().Banco().Nome(), destino));
        };
        for (const char16_t* banco : Bancos) gerar(QString::fromUtf16(banco), 1, QStringLiteral("boleto-%1.pdf").arg(banco));
        // The loop has already made a registered slip for bank 399, so this one needs its own file
        // name to keep both.
        gerar(QStringLiteral("399"), 0, QStringLiteral("boleto-399-cnr.pdf"));
        out(QStringLiteral("The slips were written into: %1").arg(dir.absolutePath()));
    } catch (const Exception& e) {
        std::fprintf(stderr, "korvo-host boleto-pdf: %s\n", e.Message().toUtf8().constData());
        return 1;
    }
    return 0;
}

} // namespace korvo::host
#endif
