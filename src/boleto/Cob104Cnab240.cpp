// Bank 104: the CNAB 240 remittance and return.
#include "boleto/ArquivoCNAB.h"
#include "boleto/Cob104.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace korvo {

namespace {

constexpr int Lote = 1;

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
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: break;
    }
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
    default: return QStringLiteral("99");
    }
}

// Whole days between two date-times: the absolute difference in milliseconds divided
// by a day's milliseconds, truncated.
qint64 DiasEntre(TDateTime de, TDateTime ate) {
    const auto ms = static_cast<qint64>(std::llround(std::fabs(ate - de) * MSecsPerDay));
    return ms / 86400000;
}

[[noreturn]] void ErroBanco(const TTitulo& t) {
    throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco 104 (Caixa Econ. Federal)")
                        .arg(t.NossoNumero()));
}

// Agency, its digit, account, its digit and the agency/account digit of the headers
// and segment P.
void ContaCNAB240(TRegistroCNAB& r, const TContaBancaria& k) {
    r.R0(k.CodigoAgencia(), 5)
        .R0(k.DigitoAgencia(), 1)
        .R0(k.NumeroConta(), 12)
        .R0(k.DigitoConta(), 1)
        .Constante(DigitoAgenciaConta(k));
}

QString SegmentoP(const TTitulo& t, int i) {
    const TContaBancaria& k = t.Cedente().ContaBancaria();
    TRegistroCNAB r(240, QStringLiteral("segmento P do título %1").arg(i + 1));
    r.Constante(u"104")
        .Numero(Lote, 4, "Lote")
        .Constante(u"3")
        .Numero(2 * qint64(i) + 1, 5, "Número do registro no lote")
        .Constante(u"P")
        .Constante(u" ")
        .Constante(CodigoMovimento(t));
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
    if (t.ValorMoraJuros() > Currency()) {
        r.Constante(u"1");
        if (t.DataMoraJuros() != 0) r.DDMMAAAA(t.DataMoraJuros());
        else r.Zeros(8);
        r.Centavos(t.ValorMoraJuros(), 15, "Juros de mora por dia");
    } else {
        r.Constante(u"4").Zeros(8).Zeros(15);
    }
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
    if (t.DataProtesto() > t.DataVencimento())
        r.Constante(u"1").Numero(DiasEntre(t.DataVencimento(), t.DataProtesto()), 2, "Prazo para protesto");
    else r.Constante(u"3").Zeros(2);
    if (t.DataBaixa() > t.DataVencimento())
        r.Constante(u"1").Numero(DiasEntre(t.DataVencimento(), t.DataBaixa()), 3, "Prazo para baixa");
    else r.Constante(u"2").Zeros(3);
    r.Constante(u"09").Brancos(10).Brancos(1);
    return r.Texto();
}

QString SegmentoQ(const TTitulo& t, int i) {
    const TPessoa& s = t.Sacado();
    const TEndereco& e = s.Endereco();
    return TRegistroCNAB(240, QStringLiteral("segmento Q do título %1").arg(i + 1))
        .Constante(u"104")
        .Numero(Lote, 4, "Lote")
        .Constante(u"3")
        .Numero(2 * qint64(i) + 2, 5, "Número do registro no lote")
        .Constante(u"Q")
        .Constante(u" ")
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

// The segment letter of a detail line, or a blank.
QChar Segmento(const QString& linha) { return linha.size() >= 14 ? linha[13] : QChar(u' '); }

} // namespace

bool TBanco104::GerarRemessaCNAB240(TCobranca& ACobranca, QStringList& Remessa) const {
    Remessa.clear();
    VerificarTitulosRemessa(ACobranca);
    const TTituloList& titulos = ACobranca.Titulos();
    const TTitulo& primeiro = titulos.Items(0);
    const TCedente& c = primeiro.Cedente();
    const TContaBancaria& k = c.ContaBancaria();
    const QString inscricao = CodigoInscricaoCedente(c.TipoInscricao());
    if (CodigoBancoTitulo(primeiro) != u"104") ErroBanco(primeiro);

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
    Remessa.append(header.Texto());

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
    Remessa.append(lote.Texto());

    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Items(i);
        if (CodigoBancoTitulo(t) != u"104") ErroBanco(t);
        Remessa.append(SegmentoP(t, i));
        Remessa.append(SegmentoQ(t, i));
    }

    Remessa.append(TRegistroCNAB(240, QStringLiteral("trailer do lote"))
                       .Constante(u"104")
                       .Numero(Lote, 4, "Lote")
                       .Constante(u"5")
                       .Brancos(9)
                       .Numero(Remessa.size(), 6, "Quantidade de registros no lote")
                       .Zeros(6)
                       .Zeros(17)
                       .Brancos(23)
                       .Zeros(6)
                       .Zeros(17)
                       .Brancos(31)
                       .Brancos(117)
                       .Texto());
    Remessa.append(TRegistroCNAB(240, QStringLiteral("trailer do arquivo"))
                       .Constante(u"104")
                       .Constante(u"9999")
                       .Constante(u"9")
                       .Brancos(9)
                       .Numero(1, 6, "Quantidade de lotes")
                       .Numero(Remessa.size() + 1, 6, "Quantidade de registros do arquivo")
                       .Brancos(6)
                       .Brancos(205)
                       .Texto());
    return true;
}

bool TBanco104::LerRetornoCNAB240(TCobranca& ACobranca, const QStringList& Retorno) const {
    VerificarRetornoVazio(Retorno);
    ACobranca.SetLayoutArquivo(laCNAB240);

    const TRegistroLido header(Retorno, 0, 240, QStringLiteral("CNAB240"));
    if (header.Posicao(143) != u'2')
        throw Exception(ACobranca.NomeArquivo() + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (header.Campo(1, 3) != u"104")
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    if (header.Posicao(8) != u'0')
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    if (Retorno.size() < 2 || Retorno[1].mid(8, 3) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    const TRegistroLido lote(Retorno, 1, 240, QStringLiteral("CNAB240"));
    const TDateTime dataArquivo = lote.Data(192, 199, "Data de gravação");
    const int numeroArquivo = lote.Inteiro(184, 191, "Número do retorno");

    // The beneficiary of the file, on every slip.
    TTitulo cedente;
    {
        TCedente& c = cedente.Cedente();
        TContaBancaria& k = c.ContaBancaria();
        c.SetTipoInscricao(TipoInscricaoLido(header.Campo(18, 18), u"1", u"2"));
        c.SetNumeroCPFCGC(header.Campo(19, 32));
        c.SetCodigoCedente(header.Campo(33, 48));
        k.Banco().SetCodigo(header.Campo(1, 3));
        k.SetCodigoAgencia(header.Campo(53, 57));
        k.SetDigitoAgencia(header.Campo(58, 58));
        k.SetNumeroConta(header.Campo(59, 70));
        k.SetDigitoConta(header.Campo(71, 71));
        c.SetNome(header.Campo(73, 102).trimmed());
    }

    // A slip is a T segment, the U segment that follows it, or both; every slip starts
    // empty. Any other line (another segment, a second lot's records, an empty line) is
    // passed over and ends the slip before it.
    TTituloList lidos;
    const int fim = int(Retorno.size()) - 2;
    int i = 2;
    while (i < fim) {
        const QChar segmento = Segmento(Retorno[i]);
        if (segmento != u'T' && segmento != u'U') {
            ++i;
            continue;
        }
        TTitulo t;
        t.Cedente().Assign(cedente.Cedente());
        if (segmento == u'T') {
            const TRegistroLido r(Retorno, i, 240, QStringLiteral("CNAB240"));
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
            ++i;
        }
        if (i < fim && Segmento(Retorno[i]) == u'U') {
            const TRegistroLido r(Retorno, i, 240, QStringLiteral("CNAB240"));
            t.SetValorMoraJuros(r.Valor(18, 32, "Juros, multa e encargos"));
            t.SetValorDesconto(r.Valor(33, 47, "Valor do desconto"));
            t.SetValorAbatimento(r.Valor(48, 62, "Valor do abatimento"));
            t.SetValorIOF(r.Valor(63, 77, "Valor do IOF"));
            t.SetValorOutrasDespesas(r.Valor(108, 122, "Outras despesas", true));
            t.SetValorOutrosCreditos(r.Valor(123, 137, "Outros créditos", true));
            t.SetDataCredito(r.Data(146, 153, "Data do crédito"));
            ++i;
        }
        lidos.Add(t);
    }
    SubstituirTitulos(ACobranca, lidos, dataArquivo, numeroArquivo);
    return true;
}

} // namespace korvo
