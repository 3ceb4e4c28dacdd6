/*
 * Runs a full collection round trip for a table of bank and layout pairs, without a real bank. For
 * each pair it fills three slips, has the library write the remittance, and reads that file back
 * as lines. A answer function then builds the return by cutting fields out of those lines and
 * laying them at the return's positions, so the return matches whatever the library wrote. The
 * library reads the return, and its report goes to a file and to stdout. The second slip is the
 * paid one in each answer, so slip order must stay the same throughout.
 */
#include "BoletoDemo.h"

#ifdef KORVO_WITHOUT_BOLETO
#include <cstdio>

namespace korvo::host {

// Keeps the command linkable when the slip library is left out; the exit code 2 is the one a
// missing output folder gives in the full build.
int CommandBoletoDemo(const QStringList&) {
    std::fprintf(stderr, "korvo-host: this build has no slip library\n");
    return 2;
}

} // namespace korvo::host
#else
#include "boleto/ArquivoCNAB.h"
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>

namespace korvo::host {

namespace {

void Escrever(const QString& s) { std::fprintf(stdout, "%s\n", s.toUtf8().constData()); }

TDateTime Dia(int ano, int mes, int dia) { return DateTimeFromQDate(QDate(ano, mes, dia)); }

struct TPagador {
    const char* nome;
    const char* cpfCnpj;
    TTipoInscricao tipo;
    const char* rua;
    const char* numero;
    const char* bairro;
    const char* cidade;
    const char* estado;
    const char* cep;
};

// Slip i goes to payer i, so the table needs as many rows as the loop in PreencherCobranca has
// turns. The registration numbers are bare digits whose length follows the type: 14 for a company,
// 11 for a person. The texts are UTF-8 and are decoded with fromUtf8.
const TPagador Pagadores[3] = {
    {"Mercado Boa Carne Ltda", "12345678000195", tiPessoaJuridica, "Avenida Brasil", "1500", "Centro", "Campinas", "SP", "13010000"},
    {"José da Conceição", "12345678901", tiPessoaFisica, "Rua das Flores", "100", "Jardim América", "São Paulo", "SP", "01310100"},
    {"Açougue São João", "98765432000110", tiPessoaJuridica, "Rua Sete de Setembro", "42", "Vila Nova", "Curitiba", "PR", "80060070"},
};

// Three slips of the demo plant for one bank.
void PreencherCobranca(TCobranca& cobranca, const QString& banco, TLayoutArquivo layout, int numeroArquivo) {
    cobranca.SetLayoutArquivo(layout);
    cobranca.SetTipoMovimento(tmRemessa);
    cobranca.SetNumeroArquivo(numeroArquivo);
    // A TDateTime counts days, so the time is added as a fraction: 10.5 / 24 is 0.4375 of a day,
    // which is 10:30.
    cobranca.SetDataArquivo(Dia(2025, 8, 16) + 10.5 / 24);
    for (int i = 0; i < 3; ++i) {
        TTitulo t;
        // c, k, s and e are references into t, so their setters fill the slip in place; all of
        // them run before the slip is added to the collection.
        TCedente& c = t.Cedente();
        c.SetTipoInscricao(tiPessoaJuridica);
        c.SetNumeroCPFCGC(QStringLiteral("11222333000181"));
        c.SetNome(QStringLiteral("Frigorífico Vale Verde S.A."));
        c.SetCodigoCedente(QStringLiteral("123456"));
        c.SetDigitoCodigoCedente(QStringLiteral("7"));
        TContaBancaria& k = c.ContaBancaria();
        k.Banco().SetCodigo(banco);
        k.SetCodigoAgencia(QStringLiteral("0057"));
        k.SetDigitoAgencia(QStringLiteral("1"));
        k.SetNumeroConta(QStringLiteral("12345"));
        k.SetDigitoConta(QStringLiteral("7"));
        t.SetCarteira(banco == u"104" ? QStringLiteral("14") : QStringLiteral("109"));
        t.SetNossoNumero(QString::number(10000001 + i));
        t.SetSeuNumero(QStringLiteral("NF-%1").arg(5001 + i));
        t.SetNumeroDocumento(QStringLiteral("%1").arg(5001 + i));
        t.SetEspecieDocumento(edDuplicataMercantil);
        t.SetDataDocumento(Dia(2025, 8, 15));
        // The due dates step by five days to 15, 20 and 25 September; a fourth step still fits the
        // month, a fifth would give an invalid date.
        t.SetDataVencimento(Dia(2025, 9, 15 + 5 * i));
        // Amounts are built from whole cents to avoid floating-point rounding: 1250.00, 1625.50
        // and 2001.00, with interest of 0.42, 0.54 and 0.66.
        t.SetValorDocumento(Currency::FromCents(125000 + 37550 * i));
        t.SetValorMoraJuros(Currency::FromCents(42 + 12 * i));
        if (banco == u"104") t.SetInstrucoes({QStringLiteral("Não receber após 30 dias"), QStringLiteral("Juros de mora ao dia")});
        const TPagador& p = Pagadores[i];
        TPessoa& s = t.Sacado();
        s.SetTipoInscricao(p.tipo);
        s.SetNome(QString::fromUtf8(p.nome));
        s.SetNumeroCPFCGC(QString::fromUtf8(p.cpfCnpj));
        TEndereco& e = s.Endereco();
        e.SetRua(QString::fromUtf8(p.rua));
        e.SetNumero(QString::fromUtf8(p.numero));
        e.SetBairro(QString::fromUtf8(p.bairro));
        e.SetCidade(QString::fromUtf8(p.cidade));
        e.SetEstado(QString::fromUtf8(p.estado));
        e.SetCEP(QString::fromUtf8(p.cep));
        cobranca.Titulos().Add(t);
    }
}

// A record of blanks with texts laid in at their (1-based) positions.
class TRegistroBanco {
public:
    explicit TRegistroBanco(int tamanho) : m_linha(tamanho, u' ') {}
    // Overwrites as many characters as the text has, so the record keeps its length as long as the
    // text ends inside it; a text running past the end would lengthen the record. A later call
    // wins where two overlap. Returning the record itself lets the calls be chained.
    TRegistroBanco& Em(int posicao, const QString& texto) {
        m_linha.replace(posicao - 1, texto.size(), texto);
        return *this;
    }
    const QString& Texto() const { return m_linha; }

private:
    QString m_linha;
};

QString Zeros(int n) { return QString(n, u'0'); }

// What the bank answers to each remitted slip: registered, paid on 20/08/2025 with
// its interest, refused.
const char* const OcorrenciasItau[3] = {"02", "06", "03"};
// Indexed by the slip counter n, because in this layout a slip takes two lines; the 400-character
// tables are indexed by the line number less one.
const char* const OcorrenciasCnab240[3] = {"02", "06", "03"};
const char* const OcorrenciasCaixa400[3] = {"01", "21", "99"};

// The bank's CNAB 400 return (banks 341 and 653) to the remittance lines.
QStringList RetornoItau(const QStringList& remessa, const QString& banco) {
    // The positions given to Em count from 1 and those given to mid from 0, so Em(27, mid(26, 12))
    // copies columns 27 to 38 to the same place.
    QStringList r{TRegistroBanco(400)
                      .Em(1, QStringLiteral("02RETORNO01COBRANCA"))
                      .Em(27, remessa[0].mid(26, 12))
                      .Em(47, remessa[0].mid(46, 30))
                      .Em(77, banco)
                      .Em(95, QStringLiteral("200825"))
                      .Em(109, QStringLiteral("00001"))
                      .Em(395, QStringLiteral("000001"))
                      .Texto()};
    for (int i = 1; i < remessa.size() - 1; ++i) {
        const QString& d = remessa[i];
        const bool pago = i == 2;
        // Some fields move between the two layouts: the 13 characters at 127 go to 153, and those
        // at 161 go to 267 on the paid slip alone. Unpaid slips carry zeros there and in the date
        // at 296. The record number at 395 is i + 1, as the header is record 1: the first slip has
        // 000002.
        r += TRegistroBanco(400)
                 .Em(1, d.left(29))
                 .Em(38, d.mid(37, 33))
                 .Em(83, d.mid(83, 3))
                 .Em(109, QString::fromLatin1(OcorrenciasItau[i - 1]))
                 .Em(111, QStringLiteral("200825"))
                 .Em(153, d.mid(126, 13))
                 .Em(174, d.mid(147, 2))
                 .Em(176, QStringLiteral("0000000000350"))
                 .Em(215, Zeros(39))
                 .Em(267, pago ? d.mid(160, 13) : Zeros(13))
                 .Em(280, Zeros(13))
                 .Em(296, pago ? QStringLiteral("210825") : Zeros(6))
                 .Em(325, d.mid(234, 30))
                 .Em(395, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')))
                 .Texto();
    }
    // The return has one record for each remittance line, so the remittance's size is also the
    // trailer's record number: 000005 for three slips.
    r += TRegistroBanco(400).Em(1, QStringLiteral("9")).Em(395, QStringLiteral("%1").arg(remessa.size(), 6, 10, QLatin1Char('0'))).Texto();
    return r;
}

// Bank 104's CNAB 240 return: file and lot headers, T and U of each slip, trailers.
QStringList RetornoCnab240(const QStringList& remessa) {
    // Copies the first 142 columns of the remittance's file header and then writes "2" at 143; the
    // lot header takes its 86 copied columns from the second line.
    QStringList r{TRegistroBanco(240).Em(1, remessa[0].left(142)).Em(143, QStringLiteral("2")).Em(144, QStringLiteral("20082025")).Texto(),
                  TRegistroBanco(240)
                      .Em(1, QStringLiteral("10400011T0100030 "))
                      .Em(18, remessa[1].mid(17, 86))
                      .Em(184, QStringLiteral("00000001"))
                      .Em(192, QStringLiteral("20082025"))
                      .Texto()};
    int n = 0;
    // Two header lines come first and two trailers last, with a pair of lines per slip between
    // them. Three slips make ten lines, so i takes 2, 4 and 6 while n takes 0, 1 and 2. The body
    // reads line i + 1 as well, so the lines between headers and trailers must come in pairs.
    for (int i = 2; i < remessa.size() - 2; i += 2, ++n) {
        const QString& p = remessa[i];
        const QString& q = remessa[i + 1];
        const bool pago = n == 1;
        const auto numero = [&](int k) { return QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')); };
        // The T segment draws on both lines of the pair: most fields come from p, while the 56
        // columns at 133 come from q. Segments are numbered through the lot, two per slip, so the
        // second slip has 00003 here and 00004 in its U segment. The third slip, the refused one,
        // alone has digits at 214; the others have ten blanks.
        r += TRegistroBanco(240)
                 .Em(1, QStringLiteral("10400013"))
                 .Em(9, numero(2 * n + 1))
                 .Em(14, QStringLiteral("T"))
                 .Em(16, QString::fromLatin1(OcorrenciasCnab240[n]))
                 .Em(18, p.mid(17, 20))
                 .Em(47, p.mid(47, 10))
                 .Em(59, p.mid(62, 11))
                 .Em(74, p.mid(77, 8))
                 .Em(82, p.mid(85, 15))
                 .Em(133, q.mid(17, 56))
                 .Em(199, QStringLiteral("000000000000350"))
                 .Em(214, n == 2 ? QStringLiteral("0000000045") : QString(10, u' '))
                 .Texto();
        // The paid slip repeats the 15 characters from column 127 of p at 18 and has a date at
        // 146; the other two have zeros of the same widths, so no numeric field is left blank
        // there.
        r += TRegistroBanco(240)
                 .Em(1, QStringLiteral("10400013"))
                 .Em(9, numero(2 * n + 2))
                 .Em(14, QStringLiteral("U"))
                 .Em(18, pago ? p.mid(126, 15) : Zeros(15))
                 .Em(33, Zeros(60))
                 .Em(108, Zeros(30))
                 .Em(138, QStringLiteral("20082025"))
                 .Em(146, pago ? QStringLiteral("21082025") : Zeros(8))
                 .Texto();
    }
    // The lot counts its header, its segments and its trailer; the file every record.
    r += TRegistroBanco(240).Em(1, QStringLiteral("10400015")).Em(18, QStringLiteral("%1").arg(r.size(), 6, 10, QLatin1Char('0'))).Texto();
    // For three slips r held eight records when the lot trailer was built: the file header, which
    // is not in the lot, made up for the trailer not yet added, giving 000008. Now r holds nine,
    // and adding this record gives 000010.
    r += TRegistroBanco(240)
             .Em(1, QStringLiteral("10499999"))
             .Em(18, QStringLiteral("000001%1").arg(r.size() + 1, 6, 10, QLatin1Char('0')))
             .Texto();
    return r;
}

// Bank 104's CNAB 400 return: the occurrence code in 109-110, the reason of a refusal in
// 80-82 (blank here).
QStringList RetornoCaixa400(const QStringList& remessa) {
    // The last text is eleven characters long and starts at 390, so its final six, 000001, fall on
    // the record number at 395 to 400 and end the record exactly.
    QStringList r{TRegistroBanco(400)
                      .Em(1, QStringLiteral("02RETORNO01COBRANCA"))
                      .Em(47, remessa[0].mid(46, 30))
                      .Em(77, QStringLiteral("104C ECON FEDERAL"))
                      .Em(95, QStringLiteral("200825"))
                      .Em(390, QStringLiteral("00002000001"))
                      .Texto()};
    for (int i = 1; i < remessa.size() - 1; ++i) {
        const QString& d = remessa[i];
        const bool pago = i == 2;
        // Unlike the layout of RetornoItau, the columns from 267 hold zeros even for the paid
        // slip, which differs only in its occurrence code and in the date at 294.
        r += TRegistroBanco(400)
                 .Em(1, d.left(33))
                 .Em(38, d.mid(37, 35))
                 .Em(107, d.mid(106, 2))
                 .Em(109, QString::fromLatin1(OcorrenciasCaixa400[i - 1]))
                 .Em(153, d.mid(126, 13))
                 .Em(176, QStringLiteral("0000000000350"))
                 .Em(215, Zeros(39))
                 .Em(267, Zeros(26))
                 .Em(294, pago ? QStringLiteral("210825") : Zeros(6))
                 .Em(325, d.mid(234, 30))
                 .Em(395, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')))
                 .Texto();
    }
    r += TRegistroBanco(400).Em(1, QStringLiteral("9")).Em(395, QStringLiteral("%1").arg(remessa.size(), 6, 10, QLatin1Char('0'))).Texto();
    return r;
}

// One round trip: nome goes into the three file names, and resposta turns the remittance's lines
// into the return's. The function must fit the bank and layout of its row, since it reads fixed
// columns.
struct TExemplo {
    const char* nome;
    const char* banco;
    TLayoutArquivo layout;
    QStringList (*resposta)(const QStringList& remessa);
};

// The table's function pointer takes the remittance alone, so these two wrappers bind the bank
// code that RetornoItau also needs.
QStringList Resposta341(const QStringList& remessa) { return RetornoItau(remessa, QStringLiteral("341")); }
QStringList Resposta653(const QStringList& remessa) { return RetornoItau(remessa, QStringLiteral("653")); }

const TExemplo Exemplos[] = {
    {"341-cnab400", "341", laCNAB400, &Resposta341},
    {"653-cnab400", "653", laCNAB400, &Resposta653},
    {"104-cnab240", "104", laCNAB240, &RetornoCnab240},
    {"104-cnab400", "104", laCNAB400, &RetornoCaixa400},
};

// Replaces an existing file and writes UTF-8 with a newline after each line; the file is closed
// when f goes out of scope.
void GravarTexto(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    for (const QString& l : linhas) f.write((l + u'\n').toUtf8());
}

} // namespace

int CommandBoletoDemo(const QStringList& arguments) {
    // value(1) gives an empty string when the argument is absent, so a missing folder and an empty
    // one take the same exit.
    const QString pasta = arguments.value(1);
    if (pasta.isEmpty()) {
        std::fprintf(stderr, "korvo-host: boleto-demo needs an output folder\n");
        return 2;
    }
    try {
        if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
        RegisterBankClasses();
        // The report's dates and amounts as a Brazilian host shows them.
        FormatSettings() = TFormatSettings::FromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Must follow the assignment above, which replaces the whole settings object and would
        // undo this format.
        FormatSettings().ShortDateFormat = LibraryShortDateFormat();
        const QDir dir(pasta);
        int numeroArquivo = 1;
        for (const TExemplo& x : Exemplos) {
            const QString nome = QString::fromLatin1(x.nome);
            TCobranca remessa;
            PreencherCobranca(remessa, QString::fromLatin1(x.banco), x.layout, numeroArquivo++);
            remessa.SetNomeArquivo(dir.filePath(QStringLiteral("remessa-%1.rem").arg(nome)));
            if (!remessa.GerarRemessa()) throw Exception(QStringLiteral("O banco %1 não gerou a remessa").arg(nome));
            // The answer is built from the file on disk, not from the slips in memory, so the
            // written remittance itself is put to use.
            const QStringList linhas = CarregarArquivoTexto(remessa.NomeArquivo());
            Escrever(QStringLiteral("== Bank %1: remittance %2 (%3 records of %4 characters)")
                         .arg(nome, remessa.NomeArquivo())
                         .arg(linhas.size())
                         .arg(linhas.first().size()));

            // The bank's answer, as it would come back the next day.
            TCobranca retorno;
            retorno.SetNomeArquivo(dir.filePath(QStringLiteral("retorno-%1.ret").arg(nome)));
            GravarArquivoRemessa(retorno.NomeArquivo(), x.resposta(linhas));
            if (!retorno.LerRetorno()) throw Exception(QStringLiteral("O retorno %1 não foi lido").arg(retorno.NomeArquivo()));
            const QStringList relatorio = retorno.Relatorio();
            const QString arquivoRelatorio = dir.filePath(QStringLiteral("relatorio-%1.txt").arg(nome));
            GravarTexto(arquivoRelatorio, relatorio);
            Escrever(QStringLiteral("   return %1 read: %2 slips; report %3")
                         .arg(retorno.NomeArquivo())
                         .arg(retorno.Titulos().Count())
                         .arg(arquivoRelatorio));
            // l is a copy because it is changed for the console only; the report file has already
            // been written with the entries' original line breaks.
            for (QString l : relatorio) {
                // The instructions are one entry with their own line breaks.
                l.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                // Escrever adds a newline of its own, so one trailing break is dropped to avoid an
                // empty line.
                if (l.endsWith(u'\n')) l.chop(1);
                Escrever(l);
            }
        }
    } catch (const korvo::Exception& e) {
        std::fprintf(stderr, "korvo-host: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace korvo::host
#endif
