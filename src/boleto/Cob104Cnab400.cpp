// Bank 104: the CNAB 400 remittance and return.
#include "boleto/ArquivoCNAB.h"
#include "boleto/Cob104.h"
#include "platform/rtl/Exceptions.h"

namespace korvo {

namespace {

// Writes and reads the 400-column files that bank 104 exchanges with a TCobranca. The writer runs
// its checks on the collection, then sends a header, one record per slip and a trailer to Remessa,
// numbered in turn. The reader goes the other way: it takes the header first, walks the details
// that follow in the same Retorno and builds a new slip from each. The table here turns the
// numeric occurrence codes into TTipoOcorrencia for that reader. Several codes share a result,
// such as 21 and 22, and a code with no case becomes toRetornoOutrasOcorrencias instead of
// raising.
TTipoOcorrencia OcorrenciaRetorno(int codigo) {
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

} // namespace

// True comes back only after the trailer is written. A slip refused inside the loop raises when
// the header and the records of the slips before it have already gone to Remessa, so after an
// exception Remessa does not hold a full file.
bool TBanco104::GerarRemessaCNAB400(TCobranca& ACobranca, TSaidaLinhas& Remessa) const {
    Remessa.Iniciar();
    // Both checks stand ahead of the first Escrever, so a collection they refuse is refused before
    // any record goes out.
    VerificarTitulosRemessa(ACobranca);
    VerificarDatasRemessa(ACobranca);
    const TTituloList& titulos = ACobranca.Titulos();
    {
        // The header has room for one beneficiary and one account and takes them from slip 0, so
        // the list must hold at least one slip here. The details use each slip's own beneficiary
        // and account.
        const TCedente& c = titulos.Items(0).Cedente();
        const TContaBancaria& k = c.ContaBancaria();
        // The widths add up to 400. They put the name in 47-76, the bank in 77-79, the date in
        // 95-100 and the file number in 390-394, the columns LerRetornoCNAB400 also reads.
        // Changing one width shifts every field after it.
        Remessa.Escrever(TRegistroCNAB(400, QStringLiteral("header do arquivo"))
                           .Constante(u"01REMESSA01")
                           .LB(u"COBRANCA", 15)
                           .R0(k.CodigoAgencia(), 4)
                           .R0(k.NumeroConta(), 11)
                           .LB(k.DigitoConta(), 1)
                           .Brancos(4)
                           .LB(c.Nome(), 30)
                           .R0(k.Banco().Codigo(), 3)
                           .LB(u"C ECON FEDERAL", 15)
                           .DDMMAA(ACobranca.DataArquivo())
                           .Brancos(289)
                           .Numero(ACobranca.NumeroArquivo(), 5, "Número sequencial do arquivo")
                           .Constante(u"000001")
                           .Texto());
    }
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Items(i);
        // The bank is tested on each slip because the header reflects slip 0 alone.
        if (CodigoBancoTitulo(t) != u"104")
            throw Exception(QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
        // The layout carries no command: it registers the slip. Another command would go
        // out as a registration, so it is refused.
        if (t.TipoOcorrencia() != toRemessaRegistrar) ErroOcorrenciaRemessa(t);
        const TCedente& c = t.Cedente();
        const TContaBancaria& k = c.ContaBancaria();
        const TPessoa& s = t.Sacado();
        const TEndereco& e = s.Endereco();
        // i starts at 0, so errors quote the slip as i + 1, while the sequence in 395-400 is i + 2
        // because the header is record 1. The first slip is thus number 1 in a message and 2 in
        // the file. SeuNumero goes out twice, 25 wide from column 38 and 10 wide from column 111.
        Remessa.Escrever(TRegistroCNAB(400, QStringLiteral("registro de detalhe do título %1"), i + 1)
                           .Constante(u"1")
                           .R0(CodigoInscricaoCNAB400(c.TipoInscricao()), 2)
                           .R0(c.NumeroCPFCGC(), 14)
                           .R0(k.CodigoAgencia(), 4)
                           .R0(k.NumeroConta(), 11)
                           .LB(k.DigitoConta(), 1)
                           .Brancos(2)
                           .Constante(u"00")
                           .LB(t.SeuNumero(), 25)
                           .R0(t.NossoNumero(), 10)
                           .R0(t.CalcularDigitoNossoNumero(), 1)
                           .Brancos(3)
                           .LB(TextoInstrucoes(t.Instrucoes()), 30)
                           .R0(t.Carteira(), 2)
                           .Constante(u"01")
                           .LB(t.SeuNumero(), 10)
                           .DDMMAA(t.DataVencimento())
                           .Centavos(t.ValorDocumento(), 13, "Valor do título")
                           .R0(k.Banco().Codigo(), 3)
                           .Zeros(5)
                           .Constante(u"09")
                           .Constante(u"N")
                           .DDMMAA(t.DataDocumento())
                           .Brancos(4)
                           .Zeros(13)
                           .Zeros(6)
                           .Zeros(13)
                           .Zeros(13)
                           .Zeros(13)
                           .R0(CodigoInscricaoCNAB400(s.TipoInscricao()), 2)
                           .R0(s.NumeroCPFCGC(), 14)
                           .LB(s.Nome(), 40)
                           .LB(EnderecoCNAB(e), 40)
                           .LB(e.Bairro(), 12)
                           .L0(e.CEP(), 8)
                           .LB(e.Cidade(), 15)
                           .RB(e.Estado(), 2)
                           .Zeros(6)
                           .Zeros(10)
                           .Brancos(22)
                           .Constante(u"00")
                           .Constante(u"00")
                           .Constante(u"1")
                           .Numero(i + 2, 6, "Número sequencial")
                           .Texto());
    }
    // The header and the details use up the numbers 1 to Count + 1. With 3 slips the details are 2
    // to 4 and the trailer is 5.
    Remessa.Escrever(TrailerCNAB400(titulos.Count() + 2));
    return true;
}

// The slips gather in a local list and replace those of ACobranca only after the loop, so a field
// that raises part-way does not leave a mix of old and new slips.
bool TBanco104::LerRetornoCNAB400(TCobranca& ACobranca, TFonteLinhas& Retorno) const {
    // The header has to be taken first, because TDetalhesCNAB400 goes on reading from the same
    // Retorno.
    const TRegistroLido header =
        HeaderRetornoCNAB400(ACobranca, Retorno, u"104", GetNomeBanco(),
                             QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    const QString codigoBanco = header.Campo(77, 79);
    const QString nomeCedente = header.Campo(47, 76).trimmed();
    const TDateTime dataArquivo = header.Data(95, 100, "Data de geração do arquivo");
    const int numeroArquivo = header.Inteiro(390, 394, "Número sequencial do arquivo");

    TTituloList lidos;
    TDetalhesCNAB400 detalhes(ACobranca, Retorno);
    // These strings live outside the loop so that each CampoRepetido call is handed the value left
    // by the record before.
    QString cpfCgc, agencia, conta, digitoConta, carteira;
    while (detalhes.Proximo()) {
        const TRegistroLido& r = detalhes.Registro();
        // novo owns the slip while it is being filled, so an exception in a field read frees it.
        // t, c and k refer into that slip, which is why the move into lidos is the last step of
        // the pass.
        auto novo = std::make_unique<TTitulo>();
        TTitulo& t = *novo;
        TCedente& c = t.Cedente();
        TContaBancaria& k = c.ContaBancaria();
        c.SetTipoInscricao(TipoInscricaoLido(r.Campo(2, 3), u"01", u"02"));
        c.SetNumeroCPFCGC(r.CampoRepetido(4, 17, cpfCgc));
        k.Banco().SetCodigo(codigoBanco);
        c.SetNome(nomeCedente);
        t.SetSeuNumero(r.Campo(38, 62));
        t.SetValorDocumento(r.Valor(153, 165, "Valor do título"));
        t.SetValorIOF(r.Valor(215, 227, "Valor do IOF"));
        t.SetValorAbatimento(r.Valor(228, 240, "Valor do abatimento"));
        t.SetValorDesconto(r.Valor(241, 253, "Valor do desconto"));
        t.SetValorMoraJuros(r.Valor(267, 279, "Juros de mora"));
        t.SetValorOutrosCreditos(r.Valor(280, 292, "Outros créditos", true));
        // Ten columns, the width the remittance gives this number. The check digit that the
        // remittance puts in column 73 is not read here.
        t.SetNossoNumero(r.Campo(63, 72));
        k.SetCodigoAgencia(r.CampoRepetido(18, 21, agencia));
        k.SetNumeroConta(r.CampoRepetido(22, 32, conta));
        k.SetDigitoConta(r.CampoRepetido(33, 33, digitoConta));
        // The occurrence code stands in 109-110; 80-82 hold the reason of a refusal,
        // blank for every other slip.
        t.SetTipoOcorrencia(OcorrenciaRetorno(r.Inteiro(109, 110, "Código de ocorrência")));
        const QString motivo = r.Campo(80, 82);
        // The reason is set only when the columns hold something; otherwise the slip keeps the
        // value a new TTitulo starts with.
        if (!LinhaEmBranco(motivo)) t.SetMotivoRejeicaoComando(motivo);
        t.SetCarteira(r.CampoRepetido(107, 108, carteira));
        t.SetValorDespesaCobranca(r.Valor(176, 188, "Tarifa de cobrança"));
        t.SetDataCredito(r.Data(294, 299, "Data do crédito"));
        t.Sacado().SetNome(r.Campo(325, 354));
        lidos.Acrescentar(std::move(novo));
    }
    SubstituirTitulos(ACobranca, lidos, dataArquivo, numeroArquivo);
    // Reached only when the slips have been replaced, so a read that raises never gets to this
    // setting.
    ACobranca.SetLayoutArquivo(laCNAB400);
    return true;
}

} // namespace korvo
