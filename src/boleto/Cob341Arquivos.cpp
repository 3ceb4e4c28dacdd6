// CNAB 400 files of bank 341 (and of bank 653, which uses the same layout).
#include "boleto/ArquivoCNAB.h"
#include "boleto/Cob341.h"
#include "platform/rtl/Exceptions.h"

namespace korvo {

namespace {

// Writes and reads the 400-column files for the banks built on TBancoCNAB400Itau. Going out,
// CodigoComando and CodigoEspecie turn the slip's command and document type into two-digit codes
// for fixed columns; coming in, OcorrenciaRetorno and EspecieRetorno turn codes into enum values.
// A command without a code is refused, while other unlisted values fall into a catch-all. The
// writer numbers the records as it goes, and the reader fills a local list that replaces the
// collection's slips at the end.
QString CodigoComando(const TTitulo& t) {
    switch (t.TipoOcorrencia()) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    default: break;
    }
    // This call has to raise, since the function has no value to return after it. A new command
    // therefore needs its own case above before it can be sent.
    ErroOcorrenciaRemessa(t);
}

// Several types share a code, so the way back is not exact: edNotaPromissoriaRural goes out as 02,
// which EspecieRetorno reads as edNotaPromissoria. Types without a case go out as 99.
QString CodigoEspecie(TEspecieDocumento e) {
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// The numbers belong to this layout alone and must not be merged with bank 104's table: 6 is a
// payment here and a data change there. The anonymous namespace lets both files use the same
// function name. A code without a case, such as 7, gives toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaRetorno(int codigo) {
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16: case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34: case 45: return toRetornoDespesasProtesto;
    case 35: case 46: return toRetornoDespesasSustacaoProtesto;
    case 26: case 27: case 28: case 29: case 30: case 33:
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: case 44:
    case 48: case 51: case 52: case 53: case 54: case 55: case 56: return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento EspecieRetorno(const TRegistroLido& r) {
    // Blank columns count as edOutros and are caught first, so Inteiro is not asked to make a
    // number of them.
    if (r.Campo(174, 175).trimmed().isEmpty()) return edOutros;
    switch (r.Inteiro(174, 175, "Espécie do título")) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

} // namespace

bool TBancoCNAB400Itau::GerarRemessa(TCobranca& ACobranca, TSaidaLinhas& Remessa) const {
    Remessa.Iniciar();
    VerificarTitulosRemessa(ACobranca);
    VerificarDatasRemessa(ACobranca);
    const TTituloList& titulos = ACobranca.Titulos();
    {
        // One beneficiary and one account stand for the whole file, taken from slip 0, so the list
        // cannot be empty at this point.
        const TCedente& c = titulos.Items(0).Cedente();
        const TContaBancaria& k = c.ContaBancaria();
        // The widths add up to 400. The account takes 5 columns after a fixed 00, and the 294
        // blanks run up to the record number in 395-400.
        Remessa.Escrever(TRegistroCNAB(400, QStringLiteral("header do arquivo"))
                           .Constante(u"01REMESSA01")
                           .LB(u"COBRANCA", 15)
                           .R0(k.CodigoAgencia(), 4)
                           .Constante(u"00")
                           .R0(k.NumeroConta(), 5)
                           .LB(k.DigitoConta(), 1)
                           .Brancos(8)
                           .LB(c.Nome(), 30)
                           .R0(k.Banco().Codigo(), 3)
                           .LB(k.Banco().Nome(), 15)
                           .DDMMAA(ACobranca.DataArquivo())
                           .Brancos(294)
                           .Constante(u"000001")
                           .Texto());
    }
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Items(i);
        if (CodigoBancoTitulo(t) != Codigo())
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(Codigo(), GetNomeBanco()));
        const TCedente& c = t.Cedente();
        const TContaBancaria& k = c.ContaBancaria();
        const TPessoa& s = t.Sacado();
        const TEndereco& e = s.Endereco();
        // The record has a name here, unlike the header, because the discount date below splits
        // the chain in two. Errors quote the slip as i + 1.
        TRegistroCNAB r(400, QStringLiteral("registro de detalhe do título %1"), i + 1);
        // CodigoComando raises while the record is still being built, so a refused slip adds no
        // line of its own, though the records before it are already out.
        r.Constante(u"1")
            .R0(CodigoInscricaoCNAB400(c.TipoInscricao()), 2)
            .R0(c.NumeroCPFCGC(), 14)
            .R0(k.CodigoAgencia(), 4)
            .Constante(u"00")
            .R0(k.NumeroConta(), 5)
            .LB(k.DigitoConta(), 1)
            .Brancos(8)
            .LB(t.SeuNumero(), 25)
            .R0(t.NossoNumero(), 8)
            .Zeros(13)
            .R0(t.Carteira(), 3)
            .Brancos(21)
            .Constante(u"I")
            .Constante(CodigoComando(t))
            .LB(t.NumeroDocumento(), 10)
            .DDMMAA(t.DataVencimento())
            .Centavos(t.ValorDocumento(), 13, "Valor do título")
            .R0(k.Banco().Codigo(), 3)
            .Zeros(5)
            .Constante(CodigoEspecie(t.EspecieDocumento()))
            .Constante(t.AceiteDocumento() == adSim ? u"A" : u"N")
            .DDMMAA(t.DataDocumento())
            .Brancos(4)
            .Centavos(t.ValorMoraJuros(), 13, "Juros de um dia");
        // A date of 0 means that no discount date is set, and it goes out as zeros. Both branches
        // fill the six columns 174-179, so the discount value starts at 180 either way.
        if (t.DataDesconto() != 0) r.DDMMAA(t.DataDesconto());
        else r.Zeros(6);
        r.Centavos(t.ValorDesconto(), 13, "Valor do desconto")
            .Centavos(t.ValorIOF(), 13, "Valor do IOF")
            .Centavos(t.ValorAbatimento(), 13, "Valor do abatimento")
            .R0(CodigoInscricaoCNAB400(s.TipoInscricao()), 2)
            .R0(s.NumeroCPFCGC(), 14)
            .LB(s.Nome(), 30)
            .Brancos(10)
            .LB(EnderecoCNAB(e), 40)
            .LB(e.Bairro(), 12)
            .L0(e.CEP(), 8)
            .LB(e.Cidade(), 15)
            .RB(e.Estado(), 2)
            .Brancos(43)
            .Numero(i + 2, 6, "Número sequencial");
        // The record is handed over only when complete, with i + 2 as its number: the header is 1,
        // so the first slip is 2.
        Remessa.Escrever(r.Texto());
    }
    // With 2 slips the records are header 1, details 2 and 3, and trailer 4.
    Remessa.Escrever(TrailerCNAB400(titulos.Count() + 2));
    return true;
}

bool TBancoCNAB400Itau::LerRetorno(TCobranca& ACobranca, TFonteLinhas& Retorno) const {
    // This call comes before the details are opened because both read from Retorno. Codigo() and
    // GetNomeBanco() make the check fit whichever bank the object stands for.
    const TRegistroLido header = HeaderRetornoCNAB400(ACobranca, Retorno, Codigo(), GetNomeBanco(),
                                                      QStringLiteral(" não é um arquivo de retorno de cobrança"));
    const QString nomeCedente = header.Campo(47, 76).trimmed();
    const QString codigoBanco = header.Campo(77, 79);
    const TDateTime dataArquivo = header.Data(95, 100, "Data de geração do arquivo");
    // The file number is read from 109-113, which the remittance header above leaves blank.
    const int numeroArquivo = header.Inteiro(109, 113, "Número sequencial do arquivo");

    TTituloList lidos;
    TDetalhesCNAB400 detalhes(ACobranca, Retorno);
    // Declared outside the loop so that each value carries over to the next record's CampoRepetido
    // call.
    QString cpfCgc, agencia, conta, digitoConta, carteira;
    while (detalhes.Proximo()) {
        const TRegistroLido& r = detalhes.Registro();
        // The slip belongs to novo until the move at the end of the pass. If a field raises first,
        // the half-filled slip is freed and never enters lidos.
        auto novo = std::make_unique<TTitulo>();
        TTitulo& t = *novo;
        TCedente& c = t.Cedente();
        TContaBancaria& k = c.ContaBancaria();
        c.SetTipoInscricao(TipoInscricaoLido(r.Campo(2, 3), u"01", u"02"));
        c.SetNumeroCPFCGC(r.CampoRepetido(4, 17, cpfCgc));
        k.Banco().SetCodigo(codigoBanco);
        k.SetCodigoAgencia(r.CampoRepetido(18, 21, agencia));
        // Called for what it leaves in conta and digitoConta, not for the result, because both
        // values are used twice: as the account and its digit, and as the beneficiary code and its
        // digit.
        r.CampoRepetido(24, 28, conta);
        r.CampoRepetido(29, 29, digitoConta);
        k.SetNumeroConta(conta);
        c.SetCodigoCedente(conta);
        k.SetDigitoConta(digitoConta);
        c.SetDigitoCodigoCedente(digitoConta);
        c.SetNome(nomeCedente);
        t.SetSeuNumero(r.Campo(38, 62));
        t.SetNossoNumero(r.Campo(63, 70));
        // The return has this field in 83-85, one column before the 84-86 where the remittance
        // writes it, so the two sets of positions cannot be shared.
        t.SetCarteira(r.CampoRepetido(83, 85, carteira));
        t.SetTipoOcorrencia(OcorrenciaRetorno(r.Inteiro(109, 110, "Código de ocorrência")));
        t.SetValorDocumento(r.Valor(153, 165, "Valor do título"));
        t.SetEspecieDocumento(EspecieRetorno(r));
        t.SetValorDespesaCobranca(r.Valor(176, 188, "Tarifa de cobrança"));
        t.SetValorIOF(r.Valor(215, 227, "Valor do IOF"));
        t.SetValorAbatimento(r.Valor(228, 240, "Valor do abatimento"));
        t.SetValorDesconto(r.Valor(241, 253, "Valor do desconto"));
        t.SetValorMoraJuros(r.Valor(267, 279, "Juros de mora"));
        t.SetValorOutrosCreditos(r.Valor(280, 292, "Outros créditos", true));
        t.SetDataCredito(r.Data(296, 301, "Data do crédito"));
        // The payer gets only a name from the record, so the registration type is set to tiOutro
        // and no document number is filled in.
        t.Sacado().SetTipoInscricao(tiOutro);
        t.Sacado().SetNome(r.Campo(325, 354));
        lidos.Acrescentar(std::move(novo));
    }
    // The collection's slips change only here, once Proximo has reported no more details.
    SubstituirTitulos(ACobranca, lidos, dataArquivo, numeroArquivo);
    return true;
}

} // namespace korvo
