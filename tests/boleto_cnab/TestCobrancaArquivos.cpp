// The collection's file work: the remittance through the first slip's bank, the
// recognition of a return file by its first line, its encodings and line ends.
#include "CnabTeste.h"

#include "boleto/Windows1252.h"

using namespace korvo;
using namespace Qt::StringLiterals;
using cnabteste::Data;
using cnabteste::Fixture;
using cnabteste::GravarBytes;
using cnabteste::LerBytes;
using cnabteste::Linha;
using cnabteste::MensagemDe;
using cnabteste::Z;

namespace {

// Tests the collection's own GerarRemessa and LerRetorno, which work on the file named by
// SetNomeArquivo and pick the bank themselves, from the slips or from the first line read. Titulos
// fills the collection and Caminho names files in m_dir, a directory that exists for one test and
// is deleted with it. For a remittance the written bytes are compared through LerBytes; for a
// return GravarBytes puts a file there, or a fixture is used, and the slips are checked. Much of
// the work lies in failures: file, slips and header values must then be as before, so tests set
// them to recognisable values first.
class CobrancaArquivos : public boletoteste::ComBancos {
protected:
    // Adds to what is there, so a test that wants another bank clears the collection first; the
    // numbers start again at 1 with each call.
    void Titulos(const QString& banco, int n) {
        for (int i = 1; i <= n; ++i) {
            TTitulo t;
            cnabteste::PreencherTitulo(t, banco, i);
            // Set after the shared filling, with the five digits that bank 341's account field has
            // room for.
            t.Cedente().ContaBancaria().SetNumeroConta(u"12345"_s);
            m_cobranca.Titulos().Add(t);
        }
    }
    QString Caminho(const char* nome) const { return m_dir.filePath(QString::fromUtf8(nome)); }
    // Made new with each fixture, so a listing of it shows exactly what the test itself left
    // behind, including files it did not ask for.
    QTemporaryDir m_dir;
    TCobranca m_cobranca;
};

TEST_F(CobrancaArquivos, RemittanceWrittenInWindows1252WithCrLf) {
    Titulos(u"341"_s, 2);
    m_cobranca.SetNomeArquivo(Caminho("remessa.rem"));
    m_cobranca.SetDataArquivo(Data(2025, 8, 16));
    ASSERT_TRUE(m_cobranca.GerarRemessa());
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRemessa); // was tmRetorno
    const QByteArray bytes = LerBytes(m_cobranca.NomeArquivo());
    // Header, two details and trailer make four records, each of 400 characters and two for the
    // line end. The size in bytes also shows that a character takes one byte.
    ASSERT_EQ(bytes.size(), 4 * 402);
    EXPECT_TRUE(bytes.startsWith("01REMESSA01COBRANCA"));
    // Record i starts at i * 402, so its line end is at i * 402 + 400; for the last one that is
    // 1606, the final two bytes of the 1608.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes.mid(i * 402 + 400, 2), QByteArray("\r\n")) << i;
    EXPECT_TRUE(bytes.endsWith("000004\r\n"));

    // A test remittance is already a kind of remittance and keeps its type; tmRetorno above was
    // turned into tmRemessa.
    m_cobranca.SetTipoMovimento(tmRemessaTeste);
    ASSERT_TRUE(m_cobranca.GerarRemessa());
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRemessaTeste);
}

TEST_F(CobrancaArquivos, RemittanceDispatch) {
    m_cobranca.SetNomeArquivo(Caminho("remessa.rem"));
    EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }),
              u"Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"_s);
    // The empty collection is refused before the movement type is touched.
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRetorno);

    // Two different refusals: 999 is not known at all, while 001 is a known bank, named in the
    // message, that has no remittance.
    const std::pair<QString, QString> recusas[] = {
        {u"999"_s, u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível"_s},
        {u"001"_s, u"Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"_s}};
    for (const auto& [banco, mensagem] : recusas) {
        m_cobranca.Titulos().Clear();
        Titulos(banco, 1);
        EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }), mensagem);
    }
    m_cobranca.Titulos().Clear();
    Titulos(u"237"_s, 1);
    // Bank 237 declines with false instead of an exception, so a caller has to look at the result
    // as well as catch errors. Bank 104 does the same below when the layout is neither CNAB 240
    // nor CNAB 400.
    EXPECT_FALSE(m_cobranca.GerarRemessa());
    m_cobranca.Titulos().Clear();
    Titulos(u"104"_s, 1);
    m_cobranca.SetLayoutArquivo(laOutro);
    EXPECT_FALSE(m_cobranca.GerarRemessa());
    // The file name was the same through all the attempts above, so none of them, thrown or
    // answered with false, created the file.
    EXPECT_FALSE(QFile::exists(m_cobranca.NomeArquivo()));
}

TEST_F(CobrancaArquivos, FailedRemittanceLeavesTheOldFile) {
    m_cobranca.SetNomeArquivo(Caminho("remessa.rem"));
    m_cobranca.SetDataArquivo(Data(2025, 8, 16));
    GravarBytes(m_cobranca.NomeArquivo(), "the remittance of yesterday\r\n");
    Titulos(u"341"_s, 3);
    // The fault is in the third slip, so two good ones come before it. A writer that sent its
    // records straight to the file would already have destroyed the old content by then.
    m_cobranca.Titulos().Items(2).SetTipoOcorrencia(toRemessaDebitarEmConta);
    EXPECT_TRUE(MensagemDe([&] { m_cobranca.GerarRemessa(); }).startsWith(u"Ocorrência inválida em remessa"_s));
    EXPECT_EQ(LerBytes(m_cobranca.NomeArquivo()), QByteArray("the remittance of yesterday\r\n"));
    // The old file is the single entry: no half-written or temporary file stays beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"remessa.rem"_s});
}

TEST_F(CobrancaArquivos, MissingFileLosesNothing) {
    Titulos(u"341"_s, 2);
    m_cobranca.SetNomeArquivo(Caminho("nao-existe.ret"));
    EXPECT_EQ(MensagemDe([&] { m_cobranca.LerRetorno(); }), u"O arquivo "_s + Caminho("nao-existe.ret") + u" não foi localizado"_s);
    EXPECT_EQ(m_cobranca.Titulos().Count(), 2);
    // A directory exists but is no file to read, and it gets the same message as a missing one.
    m_cobranca.SetNomeArquivo(m_dir.path());
    EXPECT_EQ(MensagemDe([&] { m_cobranca.LerRetorno(); }), u"O arquivo "_s + m_dir.path() + u" não foi localizado"_s);
    EXPECT_EQ(m_cobranca.Titulos().Count(), 2);
}

TEST_F(CobrancaArquivos, LayoutRecognitionByTheFirstLine) {
    // A good header of bank 341, used as the second line of each case. As the file is refused all
    // the same, the layout can't have been looked for beyond the first line.
    const QString r341 = Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {77, u"341"_s}, {95, u"160825"_s}, {109, u"00001"_s}});
    // The field sufixo has two forms: with a leading blank it is the end of a message that starts
    // with the file's name, otherwise it is the whole message. The field layout is what the length
    // of the first line suggests, 240 or 400 characters, and laOutro for lengths one off. In the
    // last case the code is kept as read, so " 41" leaves two blanks in the message.
    struct Caso {
        const char* nome;
        QString primeira;
        TLayoutArquivo layout;
        QString sufixo;
    } casos[] = {
        {"399 characters", QString(399, u'0'), laOutro, u" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"_s},
        {"241 characters", QString(241, u' '), laOutro, u" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"_s},
        {"240 without 2 at 143", Linha(240, {{1, u"104"_s}, {143, u"1"_s}}), laCNAB240,
         u" não é um arquivo de retorno de cobrança com layout CNAB240"_s},
        {"400 without the literal", Linha(400, {{1, u"01REMESSA01COBRANCA"_s}}), laCNAB400,
         u" não é um arquivo de retorno de cobrança com layout CNAB400"_s},
        {"240 of bank 999", Linha(240, {{1, u"999"_s}, {143, u"2"_s}}), laCNAB240,
         u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível"_s},
        {"400 of bank 001", Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {77, u"001"_s}}), laCNAB400,
         u"Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"_s},
        {"400 of bank \" 41\"", Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {77, u" 41"_s}}), laCNAB400,
         u"Processamento de arquivos remessa / retorno para o banco  41 não está disponível"_s},
    };
    const QString nome = Caminho("retorno.ret");
    m_cobranca.SetNomeArquivo(nome);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_cobranca.Titulos().Clear();
        Titulos(u"341"_s, 1);
        // Another layout than the first line's, which a failed read must not set.
        const TLayoutArquivo antes = c.layout == laCNAB240 ? laCNAB400 : laCNAB240;
        m_cobranca.SetLayoutArquivo(antes);
        // Opposite to what a return sets, so a change made too early would show.
        m_cobranca.SetTipoMovimento(tmRemessa);
        // Three lines in each case, because a shorter file is answered with false before its first
        // line is judged, as the second loop shows, and no message would come.
        GravarBytes(nome, (c.primeira + u"\r\n"_s + r341 + u"\r\n9\r\n"_s).toLatin1());
        const QString m = MensagemDe([&] { m_cobranca.LerRetorno(); });
        // The leading blank decides whether the file's name belongs in front.
        EXPECT_EQ(m, c.sufixo.startsWith(u' ') ? nome + c.sufixo : c.sufixo);
        // A file that cannot be read changes nothing.
        EXPECT_EQ(m_cobranca.LayoutArquivo(), antes);
        EXPECT_EQ(m_cobranca.TipoMovimento(), tmRemessa);
        EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
    }

    // An empty file and a file of one or two lines answer false and change nothing.
    for (const QString& conteudo : {QString(), r341, r341 + u"\r\n"_s, r341 + u"\r\n9\r\n"_s}) {
        // From nothing at all up to a good header and one more line. The single slip counted below
        // is still the one from the last case of the loop above.
        GravarBytes(nome, conteudo.toLatin1());
        m_cobranca.SetLayoutArquivo(laOutro);
        m_cobranca.SetTipoMovimento(tmRemessa);
        // Date and number differ from the header's 160825 and 00001, so values taken over from it
        // would be noticed.
        m_cobranca.SetDataArquivo(Data(2025, 1, 2));
        m_cobranca.SetNumeroArquivo(9);
        EXPECT_FALSE(m_cobranca.LerRetorno());
        EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
        EXPECT_EQ(m_cobranca.LayoutArquivo(), laOutro);
        EXPECT_EQ(m_cobranca.TipoMovimento(), tmRemessa);
        EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 1, 2));
        EXPECT_EQ(m_cobranca.NumeroArquivo(), 9);
    }

    // A bank that declines answers false, with nothing read.
    GravarBytes(nome, (QString(r341).replace(76, 3, u"237"_s) + u"\r\n"_s + r341 + u"\r\n9\r\n"_s).toLatin1());
    // Here the file has its three lines and a header that is recognised, with 237 in place of 341
    // on a copy of it; the answer false comes from the bank and not from the length of the file.
    EXPECT_FALSE(m_cobranca.LerRetorno());
    EXPECT_EQ(m_cobranca.Titulos().Count(), 1);
    // In contrast to the refusals above, the movement type has changed from tmRemessa: the file
    // was recognised as a return before the bank was asked.
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRetorno);
}

TEST_F(CobrancaArquivos, BankChosenByTheCodeInTheFile) {
    // The same return read by bank 341's reader and, with 104 in positions 77-79, by
    // bank 104's CNAB 400 reader (which takes the file number from 390-394).
    QString header = Linha(400, {{1, u"02RETORNO01COBRANCA"_s}, {77, u"341"_s}, {95, u"160825"_s}, {109, u"00005"_s},
                                 {390, u"00006"_s}});
    // One detail that both readers accept. Its number has ten digits from position 63 and its
    // reason stands in 80-82, where bank 341's reader takes nothing for a slip's reason in these
    // tests.
    const QString detalhe = Linha(400, {{1, u"102"_s}, {63, u"0000000012"_s}, {80, u"021"_s}, {109, u"06"_s},
                                        {153, Z(13)}, {174, u"01"_s}, {176, Z(13)}, {215, Z(39)},
                                        {267, Z(26)}, {294, u"00000000"_s}});
    const QString trailer = Linha(400, {{1, u"9"_s}});
    const QString nome = Caminho("retorno.ret");
    m_cobranca.SetNomeArquivo(nome);
    // Bare line feeds here, while the tests above used CR LF.
    GravarBytes(nome, (header + u"\n"_s + detalhe + u"\n"_s + trailer + u"\n"_s).toLatin1());
    ASSERT_TRUE(m_cobranca.LerRetorno());
    // Taken from 109-113, where this header has 00005; 390-394 has 00006, so the number tells
    // which reader was at work.
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 5);
    // Bank 341 takes eight positions, 63-70, and so sees just the zeros of 0000000012; bank 104
    // takes ten and gets the whole number further down.
    EXPECT_EQ(m_cobranca.Titulos().Items(0).NossoNumero(), u"00000000"_s);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).TipoOcorrencia(), toRetornoLiquidado);
    // Index 76 is position 77. Nothing but these three characters differs between the two files,
    // and the collection was told nothing about the bank.
    header.replace(76, 3, u"104"_s);
    GravarBytes(nome, (header + u"\n"_s + detalhe + u"\n"_s + trailer + u"\n"_s).toLatin1());
    ASSERT_TRUE(m_cobranca.LerRetorno());
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 6);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).NossoNumero(), u"0000000012"_s);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).MotivoRejeicaoComando(), u"021"_s);
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB400);
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRetorno);
}

TEST_F(CobrancaArquivos, ReturnFilesInEveryEncodingAndLineEnd) {
    // Bank 341 in Windows-1252 with CR LF.
    m_cobranca.SetNomeArquivo(Fixture("retorno-341.ret"));
    ASSERT_TRUE(m_cobranca.LerRetorno());
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB400);
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 42);
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 8, 15));
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);
    const TTituloList& t = m_cobranca.Titulos();
    EXPECT_EQ(t.Items(0).TipoOcorrencia(), toRetornoRegistroConfirmado);
    EXPECT_EQ(t.Items(0).DataCredito(), 0);
    EXPECT_EQ(t.Items(1).TipoOcorrencia(), toRetornoLiquidado);
    // A return keeps its accents, unlike a remittance, which folds them. A wrong decoding of the
    // file would therefore be seen in this name.
    EXPECT_EQ(t.Items(1).Sacado().Nome().trimmed(), u"JOSÉ AÇÃO"_s);
    EXPECT_EQ(t.Items(1).ValorDocumento(), Currency::FromCents(50000));
    EXPECT_EQ(t.Items(1).ValorOutrosCreditos(), Currency::FromCents(100));
    EXPECT_EQ(t.Items(1).DataCredito(), Data(2025, 8, 20));
    EXPECT_EQ(t.Items(1).EspecieDocumento(), edDuplicataServico);
    EXPECT_EQ(t.Items(2).Sacado().Nome().trimmed(), u"AÇOUGUE SÃO JOÃO"_s);
    EXPECT_EQ(t.Items(2).DataCredito(), 0);
    EXPECT_EQ(t.Items(2).EspecieDocumento(), edOutros);
    EXPECT_EQ(t.Items(2).ValorDesconto(), Currency::FromCents(500));

    // Bank 653 in UTF-16 with its signature.
    m_cobranca.SetNomeArquivo(Fixture("retorno-653-utf16.ret"));
    // The same collection is read into again, so the count of 1 also shows that the three slips of
    // the previous file are gone.
    ASSERT_TRUE(m_cobranca.LerRetorno());
    ASSERT_EQ(m_cobranca.Titulos().Count(), 1);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).Sacado().Nome().trimmed(), u"CASA DE CARNES ÉDEN"_s);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).Cedente().ContaBancaria().Banco().Codigo(), u"653"_s);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).DataCredito(), Data(2025, 9, 5));

    // Bank 104 CNAB 400 in UTF-8 with its signature and CR line ends.
    m_cobranca.SetNomeArquivo(Fixture("retorno-104-cnab400.ret"));
    ASSERT_TRUE(m_cobranca.LerRetorno());
    ASSERT_EQ(m_cobranca.Titulos().Count(), 2);
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 15);
    // This date and the credit date of 2069 below lie in the first and the last year that a
    // two-digit year can mean, 70 being 1970 and 69 being 2069.
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(1970, 9, 1));
    EXPECT_EQ(m_cobranca.Titulos().Items(0).Sacado().Nome().trimmed(), u"AÇOUGUE SÃO JOÃO"_s);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).TipoOcorrencia(), toRetornoLiquidado);
    EXPECT_EQ(m_cobranca.Titulos().Items(0).DataCredito(), Data(2069, 12, 31));
    EXPECT_EQ(m_cobranca.Titulos().Items(1).TipoOcorrencia(), toRetornoRegistroRecusado);
    EXPECT_EQ(m_cobranca.Titulos().Items(1).DataCredito(), 0);

    // The same CNAB 240 file with each line end and signature gives the same slips.
    const QStringList linhas = CarregarArquivoTexto(Fixture("retorno-104-cnab240.ret"));
    const QString texto = linhas.join(u"\n"_s);
    // The first two have no signature and differ in the line end; the others start with the
    // signature of their encoding. For UTF-16 the length is doubled because a QChar has two bytes,
    // and FF FE announces the low byte first, so the memory copied here has to be in that order.
    struct Variante { const char* nome; QByteArray bytes; } variantes[] = {
        {"CR LF", CodificarWindows1252(QString(texto).replace(u"\n"_s, u"\r\n"_s))},
        {"CR", CodificarWindows1252(QString(texto).replace(u"\n"_s, u"\r"_s))},
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
        {"UTF-16", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2)},
    };
    for (const Variante& v : variantes) {
        SCOPED_TRACE(v.nome);
        // Each variant overwrites the same file, so the name can't influence the outcome.
        GravarBytes(Caminho("r240.ret"), v.bytes);
        m_cobranca.SetNomeArquivo(Caminho("r240.ret"));
        ASSERT_TRUE(m_cobranca.LerRetorno());
        ASSERT_EQ(m_cobranca.Titulos().Count(), 4);
        // The à is one byte in Windows-1252 and two in UTF-8 or UTF-16, so it comes out right just
        // when the encoding was recognised.
        EXPECT_EQ(m_cobranca.Titulos().Items(0).Sacado().Nome(), u"JOÃO DA SILVA"_s);
        EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB240);
    }
}

TEST_F(CobrancaArquivos, CaixaCnab400ReturnAsTheBankSendsIt) {
    // The occurrence code stands in 109-110 and the reason of a refusal in 80-82, blank
    // for the slips that were not refused.
    m_cobranca.SetNomeArquivo(Fixture("retorno-104-cnab400-caixa.ret"));
    ASSERT_TRUE(m_cobranca.LerRetorno());
    EXPECT_EQ(m_cobranca.LayoutArquivo(), laCNAB400);
    EXPECT_EQ(m_cobranca.TipoMovimento(), tmRetorno);
    EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 8, 20));
    EXPECT_EQ(m_cobranca.NumeroArquivo(), 7);
    ASSERT_EQ(m_cobranca.Titulos().Count(), 3);

    const TTitulo& pago = m_cobranca.Titulos().Items(0);
    EXPECT_EQ(pago.TipoOcorrencia(), toRetornoLiquidado);
    // Three blanks in the file become an empty text here, not a text of three blanks; code that
    // asks whether there is a reason can test for empty.
    EXPECT_EQ(pago.MotivoRejeicaoComando(), QString());
    const TCedente& c = pago.Cedente();
    EXPECT_EQ(c.TipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(c.NumeroCPFCGC(), u"11222333000181"_s);
    // Without trailing blanks, whereas the slip's own number and the payer's name below keep the
    // full 25 and 30 characters of their fields.
    EXPECT_EQ(c.Nome(), u"FRIGORÍFICO VALE VERDE S.A."_s);
    EXPECT_EQ(c.ContaBancaria().Banco().Codigo(), u"104"_s);
    EXPECT_EQ(c.ContaBancaria().CodigoAgencia(), u"0057"_s);
    // Eleven digits with the zeros kept as text, and the digit 7 apart from them; bank 341's
    // reader gives five.
    EXPECT_EQ(c.ContaBancaria().NumeroConta(), u"00000012345"_s);
    EXPECT_EQ(c.ContaBancaria().DigitoConta(), u"7"_s);
    EXPECT_EQ(pago.SeuNumero(), u"NF-5001"_s.leftJustified(25, u' '));
    EXPECT_EQ(pago.NossoNumero(), u"0010000001"_s);
    EXPECT_EQ(pago.Carteira(), u"14"_s);
    EXPECT_EQ(pago.ValorDocumento(), Currency::FromCents(125000));
    EXPECT_EQ(pago.ValorDespesaCobranca(), Currency::FromCents(350));
    EXPECT_TRUE(pago.ValorIOF().IsZero());
    EXPECT_TRUE(pago.ValorAbatimento().IsZero());
    EXPECT_EQ(pago.ValorDesconto(), Currency::FromCents(100));
    EXPECT_EQ(pago.ValorMoraJuros(), Currency::FromCents(42));
    EXPECT_TRUE(pago.ValorOutrosCreditos().IsZero());
    EXPECT_EQ(pago.DataCredito(), Data(2025, 8, 21));
    EXPECT_EQ(pago.Sacado().Nome(), u"MERCADO BOA CARNE LTDA"_s.leftJustified(30, u' '));

    // Registered but not yet paid, which is why there is a value and no credit date.
    const TTitulo& registrado = m_cobranca.Titulos().Items(1);
    EXPECT_EQ(registrado.TipoOcorrencia(), toRetornoRegistroConfirmado);
    EXPECT_EQ(registrado.MotivoRejeicaoComando(), QString());
    EXPECT_EQ(registrado.NossoNumero(), u"0010000002"_s);
    EXPECT_EQ(registrado.ValorDocumento(), Currency::FromCents(162550));
    EXPECT_EQ(registrado.DataCredito(), 0);
    EXPECT_EQ(registrado.Sacado().Nome().trimmed(), u"JOSÉ DA CONCEIÇÃO"_s);

    const TTitulo& recusado = m_cobranca.Titulos().Items(2);
    EXPECT_EQ(recusado.TipoOcorrencia(), toRetornoRegistroRecusado);
    // The reason stays a text of three characters; as a number it would lose its leading zero.
    EXPECT_EQ(recusado.MotivoRejeicaoComando(), u"048"_s);
}

TEST_F(CobrancaArquivos, TruncatedReturnOfEachLayoutChangesNothing) {
    // Every fixture cut after each of its lines before the last record: refused with the
    // file's name, and the collection as it was.
    const struct {
        const char* arquivo;
        // The end of the message, which depends on the layout: a CNAB 400 file lacks one trailer,
        // a CNAB 240 file needs that of the batch followed by that of the file.
        QString falta;
    } casos[] = {
        {"retorno-341.ret", u"o trailer (registro tipo 9)"_s},
        {"retorno-104-cnab400-caixa.ret", u"o trailer (registro tipo 9)"_s},
        {"retorno-104-cnab240.ret",
         u"o trailer do lote (registro tipo 5) seguido do trailer do arquivo (registro tipo 9)"_s},
    };
    const QString nome = Caminho("cortado.ret");
    for (const auto& c : casos) {
        const QStringList linhas = CarregarArquivoTexto(Fixture(c.arquivo));
        // Counted back over blank lines at the end of the fixture. Without that, a cut that
        // removed blank lines alone would leave a complete file, and the expected refusal would
        // not come.
        qsizetype registros = linhas.size();
        while (linhas[registros - 1].trimmed().isEmpty()) --registros;
        // Starts at 3 because a file of fewer lines is answered with false and no message. It
        // stops before the full count: a file of five records is cut after 3 and after 4.
        for (qsizetype corte = 3; corte < registros; ++corte) {
            SCOPED_TRACE(std::string(c.arquivo) + " cut after line " + std::to_string(corte));
            GravarArquivoRemessa(nome, linhas.mid(0, corte));
            // Everything is set anew in each pass, so that a value changed by one cut can't hide
            // in the next or make it fail.
            m_cobranca.Titulos().Clear();
            Titulos(u"341"_s, 1);
            m_cobranca.SetNomeArquivo(nome);
            // Layout, type, date and number all get values that a good read of the fixture would
            // replace.
            m_cobranca.SetLayoutArquivo(laOutro);
            m_cobranca.SetTipoMovimento(tmRemessa);
            m_cobranca.SetDataArquivo(Data(2025, 1, 2));
            m_cobranca.SetNumeroArquivo(9);
            EXPECT_EQ(MensagemDe([&] { m_cobranca.LerRetorno(); }),
                      u"O arquivo de retorno "_s + nome + u" está incompleto: termina sem "_s + c.falta);
            ASSERT_EQ(m_cobranca.Titulos().Count(), 1);
            // The number of the prepared first slip; the count alone would not show that it had
            // been exchanged for one from the file.
            EXPECT_EQ(m_cobranca.Titulos().Items(0).NossoNumero(), u"12345678"_s);
            EXPECT_EQ(m_cobranca.LayoutArquivo(), laOutro);
            EXPECT_EQ(m_cobranca.TipoMovimento(), tmRemessa);
            EXPECT_EQ(m_cobranca.DataArquivo(), Data(2025, 1, 2));
            EXPECT_EQ(m_cobranca.NumeroArquivo(), 9);
        }
    }
}

TEST_F(CobrancaArquivos, UnsetDatesRefusedByEveryWriter) {
    // A date that is not set would be written as 30/12/1899: the remittance is refused
    // before anything is written, naming the slip and the field.
    const struct {
        // Bank and layout together choose the writer, and bank 104 has two of them; so the trace
        // below names the layout as well.
        QString banco;
        TLayoutArquivo layout;
    } escritores[] = {{u"341"_s, laCNAB400}, {u"104"_s, laCNAB240}, {u"104"_s, laCNAB400}};
    const QString semVencimento =
        u"A remessa não foi gerada: o título 2 (número do documento \"DOC2\") não tem a data de vencimento (DataVencimento) informada"_s;
    const QString semEmissao =
        u"A remessa não foi gerada: o título 2 (número do documento \"DOC2\") não tem a data do documento (DataDocumento) informada"_s;
    const QString semData = u"A remessa não foi gerada: a data do arquivo (DataArquivo) não está informada"_s;
    for (const auto& e : escritores) {
        SCOPED_TRACE(e.banco.toStdString() + (e.layout == laCNAB240 ? " CNAB 240" : " CNAB 400"));
        m_cobranca.Titulos().Clear();
        Titulos(e.banco, 2);
        m_cobranca.SetLayoutArquivo(e.layout);
        m_cobranca.SetNomeArquivo(Caminho("remessa.rem"));
        // Written again in each pass, as the last step of the pass before has replaced it with a
        // real remittance.
        GravarBytes(m_cobranca.NomeArquivo(), "the remittance of yesterday\r\n");
        TTitulo& segundo = m_cobranca.Titulos().Items(1);
        // Day 0 is 30/12/1899 and stands for a date that is not set. From here on each fault is
        // put right before the next is made, so a message has a single cause.
        m_cobranca.SetDataArquivo(0);
        EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }), semData);
        // Noon of that day: a time together with a real date is accepted, in contrast to the time
        // alone tried below.
        m_cobranca.SetDataArquivo(Data(2025, 8, 16) + 0.5);
        segundo.SetDataVencimento(0);
        EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }), semVencimento);
        segundo.SetDataVencimento(0.75); // a time of day on 30/12/1899 is no date either
        EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }), semVencimento);
        segundo.SetDataVencimento(Data(2025, 9, 15));
        segundo.SetDataDocumento(0);
        EXPECT_EQ(MensagemDe([&] { m_cobranca.GerarRemessa(); }), semEmissao);
        // Checked after the four refusals, which all had this file as their target.
        EXPECT_EQ(LerBytes(m_cobranca.NomeArquivo()), QByteArray("the remittance of yesterday\r\n"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"remessa.rem"_s});
        segundo.SetDataDocumento(Data(2025, 8, 1));
        // With the dates in place the same collection is written, so the refusals left nothing
        // behind that would prevent a later attempt.
        ASSERT_TRUE(m_cobranca.GerarRemessa());
        const QByteArray escrito = LerBytes(m_cobranca.NomeArquivo());
        // Day 0 in both spellings, with six digits and with eight, since the layouts differ in how
        // they write the year.
        EXPECT_FALSE(escrito.contains("301299") || escrito.contains("30121899"));
    }
}

} // namespace
