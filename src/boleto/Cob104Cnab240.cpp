// Bank 104: the CNAB 240 remittance and return.
#include "boleto/ArquivoCNAB.h"
#include "boleto/Cob104.h"
#include "platform/rtl/Exceptions.h"

#include <deque>

namespace korvo {

namespace {

// Writes slips as a single lot of 240-character records and turns a return file back into slips.
// For a remittance the first slip supplies both headers, each slip becomes a P and a Q segment,
// and the trailers take their counts from the lines written so far, so the writing order matters.
// A return is read into a local list from its T and U segments, with the last two lines held back
// as trailers; the collection is replaced only once their counts agree.
constexpr int Lote = 1;

// The fallback differs from the payer's: tiOutro gives 3 here and 9 in CodigoInscricaoSacado, so
// the two functions cannot be merged.
QString CodigoInscricaoCedente(TTipoInscricao tipo) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    case tiOutro: break;
    }
    return QStringLiteral("3");
}

QString CodigoInscricaoSacado(TTipoInscricao tipo) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    case tiOutro: break;
    }
    return QStringLiteral("9");
}

// Modulo 11 (base 9) of the agency in five positions and the account in twelve.
QString DigitoAgenciaConta(const TContaBancaria& k) {
    // The digit covers 17 positions, agency first. The separate digits of the agency and the
    // account do not enter into it.
    return Modulo11(FormatarCampo(k.CodigoAgencia(), 5, false, u'0') + FormatarCampo(k.NumeroConta(), 12, false, u'0'),
                    9, false);
}

QString CodigoMovimento(const TTitulo& t) {
    switch (t.TipoOcorrencia()) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    // Waiving interest and changing the payer's name or address share one code, so the file does
    // not tell them apart.
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: break;
    }
    // This call must throw: the function has no value to return for a command without a code.
    // SegmentoP reaches it first, before either segment of that slip is written.
    ErroOcorrenciaRemessa(t);
}

QString CodigoEmissao(TEmissaoBoleto e) {
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: break;
    }
    return QStringLiteral("52");
}

QString CodigoEspecie(TEspecieDocumento e) {
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("20");
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataRural: return QStringLiteral("06");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edFatura: return QStringLiteral("18");
    case edLetraCambio: return QStringLiteral("07");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaDebito: return QStringLiteral("19");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edNotaSeguro: return QStringLiteral("16");
    case edParcelaConsorcio: return QStringLiteral("22");
    case edRecibo: return QStringLiteral("17");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    // A kind without a code of its own is sent as 99, where the printed slip leaves it empty.
    default: return QStringLiteral("99");
    }
}

// Whole days from one date to a later one, on the dates alone: a time of day on
// either side changes nothing.
qint64 DiasEntre(TDateTime de, TDateTime ate) { return qint64(DatePart(ate)) - qint64(DatePart(de)); }

// A prazo after the due date: the code and the days when the date falls on a later
// day, otherwise the code for none and zeros.
void Prazo(TRegistroCNAB& r, TDateTime vencimento, TDateTime data, QStringView comPrazo, QStringView semPrazo,
           int largura, const char* campo) {
    // With a due date of 1 June, a protest date of 6 June in two positions gives code 1 and 05,
    // while 1 June itself gives the code for none and 00. An unset date (0) lies before any
    // ordinary due date and also counts as none.
    if (DatePart(data) > DatePart(vencimento)) r.Constante(comPrazo).Numero(DiasEntre(vencimento, data), largura, campo);
    else r.Constante(semPrazo).Zeros(largura);
}

// Each slip is checked with this because the records carry 104 as a constant and would otherwise
// claim a slip of another bank.
[[noreturn]] void ErroBanco(const TTitulo& t) {
    throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco 104 (Caixa Econ. Federal)")
                        .arg(t.NossoNumero()));
}

// Agency, its digit, account, its digit and the agency/account digit of the headers
// and segment P.
void ContaCNAB240(TRegistroCNAB& r, const TContaBancaria& k) {
    // These fields fill 20 positions: 5 + 1 + 12 + 1 + 1. In the file header they stand at 53-72,
    // where the return reader looks for the agency and account.
    r.R0(k.CodigoAgencia(), 5)
        .R0(k.DigitoAgencia(), 1)
        .R0(k.NumeroConta(), 12)
        .R0(k.DigitoConta(), 1)
        .Constante(DigitoAgenciaConta(k));
}

// Positions 1-15 of segment P or Q of slip i (0-based): bank, lot, record type 3, the
// record's number in the lot (P 2i + 1, Q 2i + 2), the segment and a blank.
TRegistroCNAB InicioSegmento(char16_t segmento, int i) {
    // The third slip (i = 2) gets the record numbers 5 and 6. The last one allowed, i = 49998,
    // ends at 99998; for i = 49999 the Q record would be 100000, which no longer fits five
    // positions. The multiplication is done in 64 bits, so the range check sees the true number.
    TRegistroCNAB r(240,
                    segmento == u'P' ? QStringLiteral("segmento P do título %1") : QStringLiteral("segmento Q do título %1"),
                    i + 1);
    r.Constante(u"104")
        .Numero(Lote, 4, "Lote")
        .Constante(u"3")
        .Numero(2 * qint64(i) + (segmento == u'P' ? 1 : 2), 5, "Número do registro no lote")
        .Constante(QStringView(&segmento, 1))
        .Constante(u" ");
    return r;
}

// Builds the segment that carries the slip's own data: account, numbers, dates, amounts and
// deadlines. The pieces are appended in order without stated positions, so each optional block
// must fill the same width in both branches, or everything after it shifts.
QString SegmentoP(const TTitulo& t, int i) {
    const TContaBancaria& k = t.Cedente().ContaBancaria();
    TRegistroCNAB r = InicioSegmento(u'P', i);
    r.Constante(CodigoMovimento(t));
    ContaCNAB240(r, k);
    r.Brancos(9)
        .R0(t.NossoNumero(), 11)
        .Constante(u"111")
        .Constante(CodigoEmissao(t.EmissaoBoleto()))
        .R0(t.SeuNumero(), 11)
        .Brancos(4)
        .DDMMAAAA(t.DataVencimento())
        .Centavos(t.ValorDocumento(), 15, "Valor do título")
        .Zeros(5)
        .Constante(u" ")
        .Constante(CodigoEspecie(t.EspecieDocumento()))
        .Constante(t.AceiteDocumento() == adSim ? u"A" : u"N")
        .DDMMAAAA(t.DataDocumento());
    // Interest takes 24 positions either way: code, date in 8, amount in 15. Zero or a negative
    // amount counts as no interest and gives code 4 with zeros.
    if (t.ValorMoraJuros() > Currency()) {
        r.Constante(u"1");
        // An unset date is sent as eight zeros, and the amount is still sent.
        if (t.DataMoraJuros() != 0) r.DDMMAAAA(t.DataMoraJuros());
        else r.Zeros(8);
        r.Centavos(t.ValorMoraJuros(), 15, "Juros de mora por dia");
    } else {
        r.Constante(u"4").Zeros(8).Zeros(15);
    }
    // The same 24-position block as for interest, but here the code for none is 0.
    if (t.ValorDesconto() > Currency()) {
        r.Constante(u"1");
        if (t.DataDesconto() != 0) r.DDMMAAAA(t.DataDesconto());
        else r.Zeros(8);
        r.Centavos(t.ValorDesconto(), 15, "Valor do desconto");
    } else {
        r.Constante(u"0").Zeros(8).Zeros(15);
    }
    r.Centavos(t.ValorIOF(), 15, "Valor do IOF")
        .Centavos(t.ValorAbatimento(), 15, "Valor do abatimento")
        .LB(t.SeuNumero(), 25);
    // The protest deadline has two positions and the write-off deadline three, so with its code
    // each fills 3 and 4. A write-off on 1 July for a slip due on 1 June is sent as 1030.
    Prazo(r, t.DataVencimento(), t.DataProtesto(), u"1", u"3", 2, "Prazo para protesto");
    Prazo(r, t.DataVencimento(), t.DataBaixa(), u"1", u"2", 3, "Prazo para baixa");
    r.Constante(u"09").Brancos(10).Brancos(1);
    return r.Texto();
}

// Builds the payer's segment. It repeats the movement code of segment P, so both records of a slip
// carry the same command, and it takes its record number from the same index i.
QString SegmentoQ(const TTitulo& t, int i) {
    const TPessoa& s = t.Sacado();
    const TEndereco& e = s.Endereco();
    return InicioSegmento(u'Q', i)
        .Constante(CodigoMovimento(t))
        .Constante(CodigoInscricaoSacado(s.TipoInscricao()))
        .R0(s.NumeroCPFCGC(), 15)
        .LB(s.Nome(), 40)
        .LB(EnderecoCNAB(e), 40)
        .LB(e.Bairro(), 15)
        .L0(e.CEP(), 8)
        .LB(e.Cidade(), 15)
        .RB(e.Estado(), 2)
        .Constante(u"0")
        .Zeros(15)
        .Brancos(40)
        .Brancos(3)
        .Brancos(20)
        .Brancos(8)
        .Texto();
}

// The code arrives as a number, so 06 in the file is matched as 6. Codes 3 and 30 both mean a
// refusal, and 6 and 17 both a settlement; an unlisted code raises no error and becomes
// toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaRetorno(int codigo) {
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 30: return toRetornoRegistroRecusado;
    case 6: case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The segment letter of a detail line (position 14) and the record type of a line
// (position 8), or a blank.
QChar Segmento(const QString& linha) { return linha.size() >= 14 ? linha[13] : QChar(u' '); }
QChar TipoRegistro(const QString& linha) { return linha.size() >= 8 ? linha[7] : QChar(u' '); }

} // namespace

// Works in file order: the checks on the whole collection, the two headers, the segments, the two
// trailers. Iniciar comes before anything is written because the trailers later rely on
// Remessa.Quantidade.
bool TBanco104::GerarRemessaCNAB240(TCobranca& ACobranca, TSaidaLinhas& Remessa) const {
    Remessa.Iniciar();
    VerificarTitulosRemessa(ACobranca);
    VerificarDatasRemessa(ACobranca);
    const TTituloList& titulos = ACobranca.Titulos();
    // A remittance past the lot's limit is refused before anything is written, by the
    // error of the first record number that does not fit.
    if (titulos.Count() > MaximoTitulosCNAB240) InicioSegmento(u'Q', MaximoTitulosCNAB240);
    // The headers describe the beneficiary and account of the first slip, while each segment P
    // takes the account from its own slip. The list must hold at least one slip by this point.
    const TTitulo& primeiro = titulos.Items(0);
    const TCedente& c = primeiro.Cedente();
    const TContaBancaria& k = c.ContaBancaria();
    const QString inscricao = CodigoInscricaoCedente(c.TipoInscricao());
    // The loop below checks this slip again, but only after the headers are written; here a wrong
    // bank is refused before the first line.
    if (CodigoBancoTitulo(primeiro) != u"104") ErroBanco(primeiro);

    // The 1 after the ten blanks lands on position 143, which the return reader tests: a return
    // has 2 there.
    TRegistroCNAB header(240, QStringLiteral("header do arquivo"));
    header.Constante(u"104").Constante(u"0000").Constante(u"0").Brancos(9)
        .Constante(inscricao)
        .R0(c.NumeroCPFCGC(), 14)
        .R0(c.CodigoCedente(), 16)
        .Brancos(4);
    ContaCNAB240(header, k);
    header.LB(c.Nome(), 30)
        .LB(u"CAIXA ECONOMICA FEDERAL", 30)
        .Brancos(10)
        .Constante(u"1")
        .DDMMAAAA(ACobranca.DataArquivo())
        .HHMMSS(ACobranca.DataArquivo())
        .Numero(ACobranca.NumeroArquivo(), 6, "Número sequencial do arquivo")
        .Constante(u"030")
        .Zeros(5)
        .Brancos(20)
        .LB(ACobranca.TipoMovimento() == tmRemessaTeste ? u"REMESSA-TESTE" : u"", 20)
        .Brancos(29);
    Remessa.Escrever(header.Texto());

    // The registration number has 15 positions here against 14 in the file header, so the account
    // and name stand one position further right. The file number ends up at 184-191 and the date
    // at 192-199, the positions the return reader uses.
    TRegistroCNAB lote(240, QStringLiteral("header do lote"));
    lote.Constante(u"104")
        .Numero(Lote, 4, "Lote")
        .Constante(u"1")
        .Constante(u"R")
        .Constante(u"01")
        .Constante(u"00")
        .Constante(u"020")
        .Constante(u" ")
        .Constante(inscricao)
        .R0(c.NumeroCPFCGC(), 15)
        .R0(c.CodigoCedente(), 16)
        .Brancos(4);
    ContaCNAB240(lote, k);
    lote.LB(c.Nome(), 30)
        .Brancos(40)
        .Brancos(40)
        .Numero(ACobranca.NumeroArquivo(), 8, "Número da remessa")
        .DDMMAAAA(ACobranca.DataArquivo())
        .Brancos(8)
        .Brancos(33);
    Remessa.Escrever(lote.Texto());

    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Items(i);
        // The bank is checked before either segment is built, so a slip of another bank adds no
        // record.
        if (CodigoBancoTitulo(t) != u"104") ErroBanco(t);
        Remessa.Escrever(SegmentoP(t, i));
        Remessa.Escrever(SegmentoQ(t, i));
    }

    // The lines written so far include the file header, which is outside the lot, but not this
    // trailer, which is inside it, so the two cancel out. With three slips, 1 + 1 + 6 = 8 lines
    // are written and the lot has 1 + 6 + 1 = 8 records.
    Remessa.Escrever(TRegistroCNAB(240, QStringLiteral("trailer do lote"))
                       .Constante(u"104")
                       .Numero(Lote, 4, "Lote")
                       .Constante(u"5")
                       .Brancos(9)
                       .Numero(Remessa.Quantidade(), 6, "Quantidade de registros no lote")
                       .Zeros(6)
                       .Zeros(17)
                       .Brancos(23)
                       .Zeros(6)
                       .Zeros(17)
                       .Brancos(31)
                       .Brancos(117)
                       .Texto());
    // The lot trailer is now counted as well, and the + 1 stands for this record itself. With
    // three slips that is 9 + 1 = 10.
    Remessa.Escrever(TRegistroCNAB(240, QStringLiteral("trailer do arquivo"))
                       .Constante(u"104")
                       .Constante(u"9999")
                       .Constante(u"9")
                       .Brancos(9)
                       .Numero(1, 6, "Quantidade de lotes")
                       .Numero(Remessa.Quantidade() + 1, 6, "Quantidade de registros do arquivo")
                       .Brancos(6)
                       .Brancos(205)
                       .Texto());
    return true;
}

// Collects slips in a local list and touches the collection's slips and layout only at the end, so
// a bad header, field or count raises while the old slips are still in place.
bool TBanco104::LerRetornoCNAB240(TCobranca& ACobranca, TFonteLinhas& Retorno) const {
    VerificarRetornoVazio(Retorno);
    QString linha;
    Retorno.Ler(linha);
    const TRegistroLido header(std::move(linha), Retorno.Numero(), 240, QStringLiteral("CNAB240"));
    // A remittance has 1 at this position, so one of those files given by mistake is refused here.
    if (header.Posicao(143) != u'2')
        throw Exception(ACobranca.NomeArquivo() + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (header.Campo(1, 3) != u"104")
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    if (header.Posicao(8) != u'0')
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // The file may end after its header, so the null test must come before the text is looked at.
    // Positions 9-11 read T01 in a return, where the remittance writes R01.
    const QString* segunda = Retorno.Espiar();
    if (!segunda || segunda->mid(8, 3) != u"T01") throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    Retorno.Ler(linha);
    const TRegistroLido lote(std::move(linha), Retorno.Numero(), 240, QStringLiteral("CNAB240"));
    // The date and number of the return come from the lot header, while the beneficiary comes from
    // the file header.
    const TDateTime dataArquivo = lote.Data(192, 199, "Data de gravação");
    const int numeroArquivo = lote.Inteiro(184, 191, "Número do retorno");

    // The beneficiary of the file, on every slip.
    TCedente cedente;
    {
        TContaBancaria& k = cedente.ContaBancaria();
        cedente.SetTipoInscricao(TipoInscricaoLido(header.Campo(18, 18), u"1", u"2"));
        cedente.SetNumeroCPFCGC(header.Campo(19, 32));
        cedente.SetCodigoCedente(header.Campo(33, 48));
        k.Banco().SetCodigo(header.Campo(1, 3));
        k.SetCodigoAgencia(header.Campo(53, 57));
        k.SetDigitoAgencia(header.Campo(58, 58));
        k.SetNumeroConta(header.Campo(59, 70));
        k.SetDigitoConta(header.Campo(71, 71));
        cedente.SetNome(header.Campo(73, 102).trimmed());
    }

    // A slip is a T segment, the U segment that follows it, or both; every slip starts
    // empty. Any other line (another segment, a second lot's records) is passed over and
    // ends the slip before it. The last two lines that are not blank wait until the file
    // shows they are not its trailers.
    TTituloList lidos;
    std::unique_ptr<TTitulo> aberto;
    // With a slip already open this does nothing, which is how a U segment joins the T before it.
    auto abrir = [&] {
        if (aberto) return;
        aberto = std::make_unique<TTitulo>();
        aberto->Cedente().Assign(cedente);
    };
    // Ownership passes to the list. The pointer must be empty afterwards, because abrir takes an
    // empty one as the sign to start a new slip.
    auto fechar = [&] {
        if (aberto) lidos.Acrescentar(std::move(aberto));
    };
    struct TLinha {
        QString texto;
        int numero;
    };
    // Lines are handled two reads late, so each keeps its own line number; by then
    // Retorno.Numero() has moved on. In a file with header, lot header, T, U and two trailers,
    // reading the lot trailer releases T and reading the file trailer releases U, which leaves
    // exactly the trailers here.
    std::deque<TLinha> espera;
    int detalhes = 0;
    while (Retorno.Ler(linha)) {
        // Blank lines neither enter the queue nor count as records, so they cannot pass for a
        // trailer or upset the totals.
        if (LinhaEmBranco(linha)) continue;
        espera.push_back({std::move(linha), Retorno.Numero()});
        if (espera.size() <= 2) continue;
        TLinha atual = std::move(espera.front());
        espera.pop_front();
        // Lines of other segments count too, because the trailers' totals cover all records and
        // not just those that become slips.
        ++detalhes;
        // The letter is taken out first, since the branches move the text away into a
        // TRegistroLido.
        const QChar segmento = Segmento(atual.texto);
        if (segmento == u'T') {
            // A T segment still open had no U, so it is stored as a slip of its own before the new
            // one starts.
            fechar();
            abrir();
            TTitulo& t = *aberto;
            const TRegistroLido r(std::move(atual.texto), atual.numero, 240, QStringLiteral("CNAB240"));
            t.SetTipoOcorrencia(OcorrenciaRetorno(r.Inteiro(16, 17, "Código de movimento")));
            t.SetNossoNumero(r.Campo(47, 56));
            t.SetSeuNumero(r.Campo(59, 69));
            t.SetDataVencimento(r.Data(74, 81, "Data de vencimento"));
            t.SetValorDocumento(r.Valor(82, 96, "Valor do título"));
            t.Sacado().SetTipoInscricao(TipoInscricaoLido(r.Campo(133, 133), u"1", u"2"));
            t.Sacado().SetNumeroCPFCGC(r.Campo(134, 148));
            t.Sacado().SetNome(r.Campo(149, 188).trimmed());
            t.SetValorDespesaCobranca(r.Valor(199, 213, "Valor da tarifa"));
            t.SetMotivoRejeicaoComando(r.Campo(214, 223));
        } else if (segmento == u'U') {
            // Without a preceding T this starts a slip that holds just the beneficiary and the
            // values of the U segment.
            abrir();
            TTitulo& t = *aberto;
            const TRegistroLido r(std::move(atual.texto), atual.numero, 240, QStringLiteral("CNAB240"));
            t.SetValorMoraJuros(r.Valor(18, 32, "Juros, multa e encargos"));
            t.SetValorDesconto(r.Valor(33, 47, "Valor do desconto"));
            t.SetValorAbatimento(r.Valor(48, 62, "Valor do abatimento"));
            t.SetValorIOF(r.Valor(63, 77, "Valor do IOF"));
            t.SetValorOutrasDespesas(r.Valor(108, 122, "Outras despesas", true));
            t.SetValorOutrosCreditos(r.Valor(123, 137, "Outros créditos", true));
            t.SetDataCredito(r.Data(146, 153, "Data do crédito"));
            // Closing at once keeps a second U segment from overwriting the values of this slip.
            fechar();
        } else {
            fechar();
        }
    }
    // The last detail may be a T without a U, which is still open when the lines run out.
    fechar();

    // The lot trailer (record type 5) and the file trailer (9) end the file, and their
    // counts are the records read: the lot's from its header to its trailer, the file's all.
    if (espera.size() < 2 || TipoRegistro(espera[0].texto) != u'5' || TipoRegistro(espera[1].texto) != u'9')
        ErroRetornoIncompleto(ACobranca, QStringLiteral("o trailer do lote (registro tipo 5) seguido do trailer do arquivo (registro tipo 9)"));
    const TRegistroLido trailerLote(std::move(espera[0].texto), espera[0].numero, 240, QStringLiteral("CNAB240"));
    const TRegistroLido trailerArquivo(std::move(espera[1].texto), espera[1].numero, 240, QStringLiteral("CNAB240"));
    // The lot holds its header, the details and its trailer; the file, two records more.
    const auto conferir = [&](const TRegistroLido& trailer, int de, const char* campo, int registros, const char* qual,
                              const char* onde) {
        // Each count has six positions: 18-23 in the lot trailer and 24-29 in the file trailer.
        const int conta = trailer.Inteiro(de, de + 5, campo);
        if (conta != registros)
            throw Exception(QStringLiteral("O %1 do arquivo de retorno %2 conta %3 registros, mas %4 tem %5")
                                .arg(QString::fromUtf8(qual), ACobranca.NomeArquivo())
                                .arg(conta)
                                .arg(QString::fromUtf8(onde))
                                .arg(registros));
    };
    // One T and one U give detalhes = 2, so the lot trailer must say 4 and the file trailer 6.
    conferir(trailerLote, 18, "Quantidade de registros no lote", detalhes + 2, "trailer do lote", "o lote");
    conferir(trailerArquivo, 24, "Quantidade de registros do arquivo", detalhes + 4, "trailer", "o arquivo");
    // Nothing before this line replaces the collection's slips, so it has to stay behind both
    // count checks.
    SubstituirTitulos(ACobranca, lidos, dataArquivo, numeroArquivo);
    ACobranca.SetLayoutArquivo(laCNAB240);
    return true;
}

} // namespace korvo
