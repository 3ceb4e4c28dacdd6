// The slip outputs: the PDF of every bank read back with poppler (the text of each
// field inside its box, pages and page size) and zbar (the bars decode to the slip's
// code), the file names and folder, the print and preview requests, the two images.
#include "SlipTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QApplication>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

using namespace slipteste;

namespace {

// Returns only what the program writes to standard output; the exit code and the error output are
// not looked at. When the program can't start or runs past 60 seconds, the caller gets a short
// text naming it, which then turns up in the failed comparison in place of the expected words or
// code.
QString Executar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QStringLiteral("(%1 did not finish)").arg(programa);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of pdftotext -bbox, in layout pixels (96 per inch) of the page.
struct Palavra {
    int pagina;
    QRectF caixa;
    QString texto;
};

// pdftotext -bbox writes HTML with one element per word and its box in points from the top left of
// the page. The pattern matches page tags and word tags alike, in document order, so counting the
// page tags gives each word its page, starting at 1.
std::vector<Palavra> Palavras(const QString& pdf) {
    const QString html = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Palavra> r;
    int pagina = 0;
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        // Points are 72 to the inch and layout pixels 96, so a word at 72 points lies at pixel 96.
        // The boxes of the layouts can then be compared without further scaling.
        const double k = 96.0 / 72.0;
        QString texto = m.captured(5);
        // The HTML escapes are undone so that a word holding an ampersand or a quote equals the
        // plain caption of the form.
        texto.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        r.push_back({pagina, QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                    QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k)),
                     texto});
    }
    return r;
}

// The words of `texto`, one after the other on page `pagina`, all inside `caixa`
// (1 pixel of slack).
bool NaCaixa(const std::vector<Palavra>& palavras, int pagina, const QString& texto, const QRectF& caixa) {
    // pdftotext gives one box per word, so a caption of several words has to be found as a run:
    // "Açougue Boa Carne" needs three neighbouring entries. Repeated blanks count as one.
    const QStringList esperadas = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QRectF folga = caixa.adjusted(-1, -1, 1, 1);
    // The bound stops the run from reading past the last word. A text without words is found at
    // once, so callers have to rule out an empty caption first.
    for (size_t i = 0; i + esperadas.size() <= palavras.size(); ++i) {
        bool ok = true;
        for (qsizetype k = 0; k < esperadas.size() && ok; ++k) {
            const Palavra& p = palavras[i + size_t(k)];
            // The whole box of the word has to lie inside, so text that starts in its field but
            // runs over the edge is not accepted.
            ok = p.pagina == pagina && p.texto == esperadas[k] && folga.contains(p.caixa);
        }
        if (ok) return true;
    }
    return false;
}

// The codes zbar reads from page `pagina` rendered at `dpi` dots per inch.
QStringList Barras(const QString& pdf, int pagina, int dpi) {
    // The folder and the page image in it are deleted when the function returns, after zbarimg has
    // read them.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("p"));
    // With -singlefile the image is named exactly p.png, without a page number added, which is the
    // name handed to zbarimg below. The same page is given as first and last.
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                          QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), pdf, base});
    // The order of the options matters: all symbologies are switched off first, then Interleaved 2
    // of 5 alone is switched on. With --raw each code stands on its own line without a type
    // prefix, so a comparison with a list of one code also fails when a second one is read.
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                QStringLiteral("-Si25.enable"), base + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Same reading as Barras, but from an image already in memory, at its own resolution. PNG keeps
// the pixels unchanged, so the bars are judged as they were drawn.
QStringList BarrasDaImagem(const QImage& img) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("i.png"));
    img.save(arq);
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                QStringLiteral("-Si25.enable"), arq})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Points the slip folder at a temporary directory of its own for each test, so that file counts
// and names don't depend on earlier tests or on the user's real folder.
class Saida : public ComSlip {
protected:
    void SetUp() override {
        ComSlip::SetUp();
        // A fatal failure here keeps the test body from running, so no slip is written when the
        // temporary directory could not be made.
        ASSERT_TRUE(temp.isValid());
        DefinirPastaTemporariaBoleto(temp.path());
    }
    void TearDown() override {
        // The folder setting lives outside the fixture, so it is taken back before the temporary
        // directory it names is deleted with the fixture.
        DefinirPastaTemporariaBoleto(QString());
        ComSlip::TearDown();
    }
    QTemporaryDir temp;
};

// Boxes of the compensation form and the payer's receipt (left, top, width, height in
// the section), as each layout designs them.
struct Caixa {
    // The name under which the form's text is looked up; the text found there is what the PDF must
    // show in this box.
    const char* campo;
    int l, t, w, h;
};
struct Leiaute {
    // Distance in pixels from the top of the page to the top of each section; the boxes are
    // relative to it.
    double topoRecibo, topoCompensacao;
    std::vector<Caixa> recibo, compensacao;
};

// Chooses the boxes by bank and registration. The layouts are static, so the returned reference
// stays valid for the whole run.
const Leiaute& LeiauteDe(const QString& banco, int registrada) {
    const double margem = 5 / 25.4 * 96; // the top margin of 5 mm
    // 5 mm are about 18.9 pixels, so here the receipt starts at 18.9 and the compensation form 367
    // pixels lower, at about 385.9. The other two layouts have taller receipts, 390 and 388
    // pixels, and push the form down accordingly.
    static const Leiaute padrao{margem, margem + 367,
        {{"txtDataVencimento", 512, 45, 177, 17}, {"txtValorDocumento", 512, 118, 177, 23}, {"txtCodigoBanco", 136, 5, 84, 30},
         {"txtNumeroDocumento", 128, 96, 103, 15}, {"txtSacadoNome", 32, 256, 475, 15}, {"txtNossoNumero", 514, 96, 175, 15}},
        {{"txtDataVencimento3", 510, 46, 179, 16}, {"txtValorDocumento3", 510, 119, 179, 16}, {"txtCodigoBanco3", 136, 6, 84, 30},
         {"txtNumeroDocumento3", 128, 96, 103, 15}, {"txtSacadoNome3", 32, 256, 475, 15}, {"txtNossoNumero3", 510, 96, 179, 15},
         {"txtAgenciaCodigoCedente3", 510, 72, 179, 15}, {"txtLinhaDigitavel3", 225, 16, 481, 19}, {"txtDataDocumento3", 8, 96, 117, 15}}};
    static const Leiaute caixa{margem, margem + 390,
        {{"txtDataVencimento", 512, 45, 177, 17}, {"txtValorDocumento", 512, 118, 177, 23}, {"txtLinhaDigitavel4", 224, 16, 481, 19},
         {"txtNumeroDocumento", 113, 96, 103, 15}, {"txtSacadoNome", 32, 256, 475, 15}},
        {{"txtDataVencimento3", 510, 46, 179, 16}, {"txtValorDocumento3", 510, 119, 179, 16}, {"txtLinhaDigitavel3", 224, 17, 481, 19},
         {"txtNumeroDocumento3", 113, 96, 103, 15}, {"txtDataDocumento3", 8, 96, 100, 15}, {"txtSacadoNome3", 32, 256, 475, 15}}};
    static const Leiaute semRegistro{margem, margem + 388,
        {{"txtDataVencimento", 615, 45, 98, 17}, {"txtNumeroDocumento", 128, 126, 103, 15}, {"txtValorDocumento", 512, 148, 177, 23},
         {"txtSacadoNome", 32, 286, 475, 15}, {"txtCedenteRuaNumeroComplementoBairro", 8, 86, 475, 14},
         {"txtCedenteCEPEstado", 8, 100, 475, 14}},
        {{"txtDataVencimento3", 615, 46, 98, 16}, {"txtValorDocumento3", 510, 119, 179, 16}, {"txtLinhaDigitavel3", 225, 16, 481, 19},
         {"txtParcela3", 519, 46, 78, 16}, {"txtSacadoNome3", 32, 256, 475, 15}}};
    if (banco == u"104") return caixa;
    // Only bank 399 changes its boxes with the registration; for 104 and the rest the second
    // argument has no effect.
    if (banco == u"399" && registrada == 0) return semRegistro;
    return padrao;
}

TEST_F(Saida, APdfOfEachBankWithEveryFieldInItsBoxAndBarsThatDecode) {
    struct Caso {
        QString banco;
        int registrada;
    };
    std::vector<Caso> casos;
    for (const char16_t* b : boletoteste::CodigosBancos) casos.push_back({QString::fromUtf16(b), 1});
    // Every bank runs registered; 399 then runs once more without registration, the only case that
    // reaches the third layout.
    casos.push_back({QStringLiteral("399"), 0});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco.toStdString() + (c.registrada ? "" : " sem registro"));
        TTitulo t;
        PreencherSlip(t, c.banco);
        t.SetCobrancaRegistrada(c.registrada);
        // The parcel is set in every case but its box is checked only in the layout of 399 without
        // registration.
        t.SetParcela(QStringLiteral("3"));
        QStringList mensagem;
        // The empty operation asks for neither print nor preview, so only the file is made.
        const QString pdf = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);
        const QString info = Executar(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        // 595 by 842 points is A4 in portrait. The fraction is optional, so both "595 x 842" and
        // "595.2 x 842.1" pass.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts"))))
            << info.toStdString();

        // The expected texts come from a form built from the same slip, not from literals. The
        // test therefore shows that the PDF puts the form's captions in the right places, not that
        // the captions themselves are right.
        const std::unique_ptr<TFormBoleto> f = t.MontarBoleto();
        const std::vector<Palavra> palavras = Palavras(pdf);
        const Leiaute& l = LeiauteDe(c.banco, c.registrada);
        // The left margin of 10 mm is about 37.8 pixels. With it, txtNossoNumero of the standard
        // receipt, at 514 and 96, is expected at about 551.8 and 114.9 on the page.
        const double esquerda = 10 / 25.4 * 96;
        // An ASSERT leaves only this lambda: an empty caption ends the check of its section, while
        // the other section and the bar code are still checked.
        auto conferir = [&](const std::vector<Caixa>& caixas, double topo) {
            for (const Caixa& x : caixas) {
                const QString texto = f->Texto(QString::fromLatin1(x.campo)).Caption;
                ASSERT_FALSE(texto.isEmpty()) << x.campo;
                EXPECT_TRUE(NaCaixa(palavras, 1, texto, QRectF(esquerda + x.l, topo + x.t, x.w, x.h)))
                    << x.campo << " \"" << texto.toStdString() << "\"";
            }
        };
        conferir(l.recibo, l.topoRecibo);
        conferir(l.compensacao, l.topoCompensacao);
        // The bars are read from the rendered page, so drawing, scaling and quiet zones are tested
        // together with the digits.
        EXPECT_EQ(Barras(pdf, 1, 200), QStringList{t.CodigoBarra().Codigo()});
    }
}

TEST_F(Saida, FileNameFolderAndCounter) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    t.SetNossoNumero(QStringLiteral("123"));
    t.SetNumeroDocumento(QStringLiteral("45"));
    QStringList m;
    // The user id in the folder name keeps the slips of several users apart under one common
    // temporary folder.
    const QString pasta = temp.path() + QStringLiteral("/korvo-boletos-") + QString::number(getuid());
    const QString primeiro = t.GerarPDF(QString(), QString(), m);
    // The name is "Tit", the number 123, the document 45, the date 13122024 and the time 234405
    // run together. The literal holds only while the test runs with a fixed clock.
    EXPECT_EQ(primeiro, pasta + QStringLiteral("/Tit1234513122024234405.pdf"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    // The mask leaves the permission bits alone: the owner may do everything, group and others
    // nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second slip in the same second keeps the first.
    const QString segundo = t.GerarPDF(QString(), QString(), m);
    EXPECT_EQ(segundo, pasta + QStringLiteral("/Tit1234513122024234405-2.pdf"));
    EXPECT_TRUE(QFileInfo::exists(primeiro));

    // A link planted under the next name is not followed: the slip takes another name.
    const QString alvo = temp.filePath(QStringLiteral("alvo"));
    // The target does not exist, so the link dangles. A plain test for an existing file follows
    // the link and would report the name as free.
    ASSERT_TRUE(QFile::link(alvo, pasta + QStringLiteral("/Tit1234513122024234405-3.pdf")));
    EXPECT_EQ(t.GerarPDF(QString(), QString(), m), pasta + QStringLiteral("/Tit1234513122024234405-4.pdf"));
    // Writing through the link would have created the target.
    EXPECT_FALSE(QFileInfo::exists(alvo));

    // A slash, a backslash and a NUL character in the number are each refused instead of being
    // replaced, since the number goes into the file name as it is.
    for (const QString& nn : {QStringLiteral("1/2"), QStringLiteral("..\\1"), QStringLiteral("1") + QChar(0)}) {
        t.SetNossoNumero(nn);
        EXPECT_TRUE(boletoteste::MensagemDe([&] { t.GerarPDF(QString(), QString(), m); }).contains("nome do arquivo PDF"));
    }
    t.SetNossoNumero(QStringLiteral("123"));
    t.SetNumeroDocumento(QStringLiteral("a/b"));
    EXPECT_TRUE(boletoteste::MensagemDe([&] { t.GerarPDF(QString(), QString(), m); }).contains("nome do arquivo PDF"));
    // The four entries are the first slip, -2, the planted link -3 and -4, so the refused calls
    // left nothing. QDir::System is needed because Qt lists a dangling link under it and not under
    // Files.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::System).size(), 4);
}

TEST_F(Saida, AFolderOpenToOthersOrALinkIsRefused) {
    const QString pasta = temp.path() + QStringLiteral("/korvo-boletos-") + QString::number(getuid());
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    QStringList m;
    ASSERT_TRUE(QDir().mkdir(pasta));
    ::chmod(QFile::encodeName(pasta).constData(), 0777);
    EXPECT_TRUE(boletoteste::MensagemDe([&] { t.GerarPDF(QString(), QString(), m); }).contains("não é uma pasta só do usuário"));
    // The open folder has to go first, because a link can't be made over an existing name.
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkdir(temp.filePath(QStringLiteral("outra"))));
    // The link leads to an existing folder of the same user; the name must itself be the folder,
    // not lead to one.
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("outra")), pasta));
    EXPECT_TRUE(boletoteste::MensagemDe([&] { t.GerarPDF(QString(), QString(), m); }).contains("não é uma pasta só do usuário"));
}

// Records the print and preview requests.
class SaidaGravada : public TSaidaImpressaBoleto {
public:
    void Visualizar(const TLayoutPages& p) override { pedidos << QStringLiteral("V:") + p.Title; }
    void Imprimir(const TLayoutPages& p, const QString& impressora) override {
        // The request is noted before the failure is raised, so a failed print is recorded too.
        // The page count is part of the record.
        pedidos << QStringLiteral("I:") + impressora + QStringLiteral(":") + QString::number(p.Count());
        if (falhar) throw Exception(QStringLiteral("sem impressora"));
    }
    QStringList pedidos;
    bool falhar = false;
};

TEST_F(Saida, OperacaoPrintsOrPreviewsAndTheMessageHoldsOnlyThisSlipsLines) {
    SaidaGravada gravada;
    // The output keeps a pointer to this local object, so it must be taken back before the test
    // ends, as the last lines do.
    DefinirSaidaImpressaBoleto(&gravada);
    DefinirImpressoraBoleto(QStringLiteral("Escritorio"));
    TTitulo t;
    PreencherSlip(t, QStringLiteral("237"));
    t.SetInstrucoes({QStringLiteral("Linha A")});
    struct Caso {
        const char* operacao;
        const char* origem;
        const char* pedido;
    };
    // Letter case counts: "V" previews while "v" does nothing, like an empty or unknown operation.
    // The origins "A" and "M" both lead to a print. A null request means that nothing may be
    // recorded, though the PDF is still made.
    const Caso casos[] = {{"I", "A", "I:Escritorio:1"}, {"Imprimir", "M", "I:Escritorio:1"}, {"V", "M", "V: Cobrança - NF5001  BRADESCO S.A. - Sacado: Açougue Boa Carne"},
                          {"v", "A", nullptr}, {"", "M", nullptr}, {"X", "A", nullptr}};
    for (const Caso& c : casos) {
        gravada.pedidos.clear();
        // The list arrives with an old line in it. Only "Linha A" may come back, so the call
        // replaces the content and does not append to it.
        QStringList m = {QStringLiteral("velha")};
        const QString pdf = t.GerarPDF(QString::fromLatin1(c.operacao), QString::fromLatin1(c.origem), m);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(m, QStringList{QStringLiteral("Linha A")});
        EXPECT_EQ(gravada.pedidos, c.pedido ? QStringList{QString::fromUtf8(c.pedido)} : QStringList()) << c.operacao;
    }
    // A print that fails returns nothing and leaves no file behind.
    gravada.falhar = true;
    QStringList m;
    // The files of the loop above are still in the folder, so the check is that the number stays
    // the same, not that it is zero.
    const int antes = int(QDir(PastaPdfBoleto()).entryList(QDir::Files).size());
    EXPECT_EQ(boletoteste::MensagemDe([&] { t.GerarPDF(QStringLiteral("I"), QString(), m); }), "sem impressora");
    EXPECT_EQ(int(QDir(PastaPdfBoleto()).entryList(QDir::Files).size()), antes);
    DefinirSaidaImpressaBoleto(nullptr);
    DefinirImpressoraBoleto(QString());
}

TEST_F(Saida, QtsPreviewIsCaptionedWithTheTitleAndPrintingWithoutAPrinterRaises) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("001"));
    QString titulo;
    // Visualizar blocks in a modal loop, so the timer has to be started before it. It fires inside
    // that loop, reads the caption and closes the window, which lets the call return.
    QTimer::singleShot(200, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            w->close();
        }
    });
    t.Visualizar();
    // The title begins with a blank, which is part of the expected text.
    EXPECT_EQ(titulo, " Cobrança - NF5001  Banco do Brasil SA - Sacado: Açougue Boa Carne");
    // With a printer installed the next call would really print, so the rest is skipped. It
    // expects both a missing default printer and an unknown name.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
    EXPECT_EQ(boletoteste::MensagemDe([&] { t.Imprimir(); }), "Não há impressora padrão para imprimir o boleto.");
    // With a name set, the message names that printer and no longer speaks of the default one.
    DefinirImpressoraBoleto(QStringLiteral("Nenhuma"));
    EXPECT_EQ(boletoteste::MensagemDe([&] { t.Imprimir(); }), "A impressora \"Nenhuma\" não foi encontrada.");
    DefinirImpressoraBoleto(QString());
}

TEST_F(Saida, ImagesOfTheSlipAndOfTheWholeCompensationForm) {
    TTitulo t;
    PreencherSlip(t, QStringLiteral("341"));
    const QImage pagina = t.ImagemBoleto();
    // A4 at 96 dots per inch: 210 mm give 793.7 and 297 mm give 1122.5 pixels, rounded up to 794
    // by 1123.
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    // Read once before the switches change: the optional sections must not alter the code.
    const QString codigo = t.CodigoBarra().Codigo();
    // With every optional section on and off the crop holds the section, bars included.
    for (const auto& [entrega, registro] : {std::pair{aNao, tNao}, {aSim, tNao}, {aNao, tSim}, {aSim, tSim}}) {
        t.SetImprimeComprovanteEntrega(entrega);
        t.SetImprimeFichaRegistro(registro);
        const QImage ficha = t.ImagemFichaCompensacao();
        EXPECT_EQ(ficha.width(), 794);
        // The height stays the same in all four combinations, give or take two pixels, so no
        // optional section may end up in the crop.
        EXPECT_NEAR(ficha.height(), 378, 2);
        EXPECT_EQ(BarrasDaImagem(ficha), QStringList{codigo})
            << entrega << registro;
    }
}

} // namespace
