// The collection's file work: the remittance through the first slip's bank, the
// recognition and reading of a return file, and the return report.
#include "boleto/ArquivoCNAB.h"
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>

namespace korvo {

namespace {

// The text keeps its %1 open. LerRetornoCobranca fills it with the code read from the file, while
// GerarRemessa passes it on unfilled, so exactly one placeholder has to stay in it.
QString MensagemBancoSemArquivos() {
    return QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível");
}

} // namespace

// One bank writes the whole remittance, and it is picked from the first slip's Cedente alone; the
// banks of the other slips are not compared with it here. The return value is the bank's own
// answer, while an empty collection ends in an exception instead.
bool TCobranca::GerarRemessa() {
    // This test has to come first, because Items(0) below needs at least one slip.
    if (fTitulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // A test remittance stays a test. Any other value, such as the tmRetorno that an earlier
    // reading leaves behind, becomes tmRemessa. It is set before the bank gets *this, so the bank
    // already sees the final type, and it stays changed even if a later step throws.
    if (fTipoMovimento != tmRemessa && fTipoMovimento != tmRemessaTeste) fTipoMovimento = tmRemessa;
    const TBancoClasse& banco = ClasseBancoParaOperacao(
        fTitulos.Items(0).Cedente().ContaBancaria().Banco().Codigo(), TOperacaoBanco::GerarRemessa,
        MensagemBancoSemArquivos(), QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível"));
    // Line by line into the temporary file, which takes the old file's place only once
    // the bank has written the whole remittance.
    TSaidaArquivoRemessa remessa(fNomeArquivo);
    const bool gerou = banco.GerarRemessa(*this, remessa);
    // Concluir is reached only when the bank returned true. On false, or when the bank throws, it
    // is skipped.
    if (gerou) remessa.Concluir();
    return gerou;
}

// Only checks and opens the file; recognising the layout and choosing the bank happen in
// LerRetornoCobranca, which takes any TFonteLinhas and so does not depend on a file on disk.
bool TCobranca::LerRetorno() {
    const QFileInfo info(fNomeArquivo);
    // An empty name, a missing path and a directory all end in the same message, before the file
    // is opened.
    if (fNomeArquivo.isEmpty() || !info.exists() || info.isDir())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(fNomeArquivo));
    TFonteArquivoTexto retorno(fNomeArquivo);
    return LerRetornoCobranca(*this, retorno);
}

// The header line decides everything: its length gives the layout, a fixed marker proves it is a
// return, and three characters name the bank. Only then does the bank's class read the slips from
// the same source. A file that is too short gives false, while an unrecognised header or an
// unavailable bank throws.
bool LerRetornoCobranca(TCobranca& ACobranca, TFonteLinhas& Retorno) {
    // A readable file without a single slip.
    if (!Retorno.Espiar(2)) return false;

    // The dereference relies on the Espiar(2) test above having passed. The line is held by
    // reference, so it is used only before the bank starts reading; codigoBanco is a separate
    // copy.
    const QString& primeira = *Retorno.Espiar();
    const QString& nome = ACobranca.NomeArquivo();
    // Left unset here because both accepted lengths assign it and the remaining branch throws, so
    // it has a value whenever the code gets past the chain.
    TLayoutArquivo layout;
    QString codigoBanco;
    // The length must match exactly: a header of 239 or 241 characters falls through to the last
    // branch and is refused.
    if (primeira.size() == 240) {
        layout = laCNAB240;
        // Indexes count from zero, so this is column 143. The length test just above makes the
        // access valid.
        if (primeira[142] != u'2')
            throw Exception(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigoBanco = primeira.left(3);
    } else if (primeira.size() == 400) {
        layout = laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            throw Exception(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        // Columns 77 to 79 of the header, whereas the 240 layout has the bank in columns 1 to 3.
        // With "001" there, the class looked up below is "TBanco001".
        codigoBanco = primeira.mid(76, 3);
    } else {
        throw Exception(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }

    // The code as it stands in the file: "TBanco" and those three characters.
    const TClasseBancoRegistrada* classe = FindBankClass(QStringLiteral("TBanco") + codigoBanco);
    if (!classe) throw Exception(MensagemBancoSemArquivos().arg(codigoBanco));
    // A bank can be registered without offering this operation, so it gets a message different
    // from that of an unknown code.
    if (!classe->Oferece(TOperacaoBanco::LerRetorno))
        throw Exception(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigoBanco));
    const bool lido = classe->Classe->LerRetorno(ACobranca, Retorno);
    // Layout and type are set after the bank returns. If it throws, the collection keeps its
    // former values; if it returns false, they are set all the same. While reading, the bank still
    // sees the old ones.
    ACobranca.SetLayoutArquivo(layout);
    ACobranca.SetTipoMovimento(tmRetorno);
    return lido;
}

// --- The report ----------------------------------------------------------------------

namespace {

// Turns an occurrence into its report line. The texts are narrow literals converted through
// fromUtf8, so this source has to stay in UTF-8 for the accents to come out right.
QString LinhaOcorrencia(TTipoOcorrencia t) {
    const char* texto = nullptr;
    switch (t) {
    case toRemessaRegistrar: texto = "Registrar o título no banco"; break;
    case toRemessaBaixar: texto = "Baixar o título no banco"; break;
    case toRemessaDebitarEmConta: texto = "Debitar em conta"; break;
    case toRemessaConcederAbatimento: texto = "Conceder abatimento"; break;
    case toRemessaCancelarAbatimento: texto = "Cancelar abatimento"; break;
    case toRemessaConcederDesconto: texto = "Conceder desconto"; break;
    case toRemessaCancelarDesconto: texto = "Cancelar desconto"; break;
    case toRemessaAlterarVencimento: texto = "Alterar vencimento"; break;
    case toRemessaProtestar: texto = "Protestar o título"; break;
    case toRemessaCancelarInstrucaoProtesto: texto = "Cancelar instrução de protesto"; break;
    case toRemessaDispensarJuros: texto = "Dispensar juros"; break;
    case toRemessaAlterarNomeEnderecoSacado: texto = "Alterar nome e endereço do sacado"; break;
    case toRemessaOutrasOcorrencias: texto = "Outras ocorrências de remessa"; break;
    case toRetornoRegistroConfirmado: texto = "Registro do título foi confirmado"; break;
    case toRetornoRegistroRecusado: texto = "Registro do título foi recusado"; break;
    case toRetornoComandoRecusado: texto = "Comando recusado"; break;
    case toRetornoLiquidado: texto = "O título foi liquidado"; break;
    case toRetornoBaixado: texto = "O título foi baixado"; break;
    case toRetornoRecebimentoInstrucaoBaixar: texto = "Recebimento de instrução para baixar título"; break;
    case toRetornoBaixaOuLiquidacaoEstornada: texto = "Baixa / liquidação estornada"; break;
    case toRetornoTituloEmSer: texto = "Título em ser"; break;
    case toRetornoRecebimentoInstrucaoConcederAbatimento: texto = "Recebimento de instrução para conceder abatimento"; break;
    case toRetornoAbatimentoConcedido: texto = "Abatimento concedido"; break;
    case toRetornoRecebimentoInstrucaoCancelarAbatimento: texto = "Recebimento de instrução para cancelar abatimento"; break;
    case toRetornoAbatimentoCancelado: texto = "Abatimento cancelado"; break;
    case toRetornoRecebimentoInstrucaoConcederDesconto: texto = "Recebimento de instrução para conceder desconto"; break;
    case toRetornoDescontoConcedido: texto = "Desconto concedido"; break;
    case toRetornoRecebimentoInstrucaoCancelarDesconto: texto = "Recebimento de instrução para cancelar desconto"; break;
    case toRetornoDescontoCancelado: texto = "Desconto cancelado"; break;
    case toRetornoRecebimentoInstrucaoAlterarDados: texto = "Recebimento de instrução para alterar dados"; break;
    case toRetornoDadosAlterados: texto = "Dados alterados"; break;
    case toRetornoRecebimentoInstrucaoAlterarVencimento: texto = "Recebimento de instrução para alterar vencimento"; break;
    case toRetornoVencimentoAlterado: texto = "Vencimento alterado"; break;
    case toRetornoRecebimentoInstrucaoProtestar: texto = "Recebimento de instrução para protestar título"; break;
    case toRetornoProtestado: texto = "Título protestado"; break;
    case toRetornoRecebimentoInstrucaoSustarProtesto: texto = "Recebimento de instrução para sustar protesto"; break;
    case toRetornoProtestoSustado: texto = "Protesto sustado"; break;
    case toRetornoDebitoEmConta: texto = "Debitado em conta"; break;
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado: texto = "Recebimento de instrução para alterar nome do sacado"; break;
    case toRetornoNomeSacadoAlterado: texto = "Nome do sacado alterado"; break;
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado: texto = "Recebimento instrução para alterar endereço do sacado"; break;
    case toRetornoEnderecoSacadoAlterado: texto = "Endereço do sacado alterado"; break;
    case toRetornoEncaminhadoACartorio: texto = "Título encaminhado para cartório"; break;
    case toRetornoRetiradoDeCartorio: texto = "Título retirado do cartório"; break;
    case toRetornoRecebimentoInstrucaoDispensarJuros: texto = "Recebimento de instrucão para dispensar juros"; break;
    case toRetornoJurosDispensados: texto = "Juros dispensados"; break;
    case toRetornoManutencaoTituloVencido: texto = "Manutenção de título vencido"; break;
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca: texto = "Recebimento de instrução para alterar tipo de cobrança"; break;
    case toRetornoTipoCobrancaAlterado: texto = "Tipo de cobrança alterado"; break;
    case toRetornoDespesasProtesto: texto = "Despesas com protesto"; break;
    case toRetornoDespesasSustacaoProtesto: texto = "Despesas com sustação de protesto"; break;
    case toRetornoProtestoOuSustacaoEstornado: texto = "Protesto ou sustação estornado"; break;
    case toRetornoDebitoTarifas: texto = "Débito de tarifas"; break;
    case toRetornoOutrasOcorrencias: texto = "Outra ocorrência de retorno"; break;
    // Catches every value without a case of its own, so texto is never null at the conversion
    // below.
    default: texto = "Outra ocorrência não identificada"; break;
    }
    // The label is padded to 17 characters before the colon, the same width as the other labels of
    // the report, so the values line up.
    return QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(texto);
}

// The lines of one slip, with the "if set" rules of the report.
class TRelatorioTitulo {
public:
    // Keeps a reference to the caller's list, not a copy. BlocoTitulo depends on this: it also
    // passes the list to LinhasPessoa, and both sets of lines must land in one sequence. The list
    // has to outlive this object.
    explicit TRelatorioTitulo(QStringList& linhas) : m_linhas(linhas) {}

    void Linha(const QString& texto) { m_linhas.append(texto); }
    // Trimming serves only the test for blank; a value that is printed keeps its own spaces.
    void Texto(const char* rotulo, const QString& valor) {
        if (!Trim(valor).isEmpty()) Linha(Rotulo(rotulo) + valor);
    }
    // A date of 0 counts as not set and gives no line.
    void Data(const char* rotulo, TDateTime valor) {
        if (valor != 0) Linha(Rotulo(rotulo) + DateToStr(valor));
    }
    // Without sempre, only amounts above zero are printed, so zero and negative ones both vanish.
    // A caller that must show them passes true or goes through Linha.
    void Valor(const char* rotulo, Currency valor, bool sempre = false) {
        if (sempre || valor > Currency()) Linha(Rotulo(rotulo) + Moeda(valor));
    }
    static QString Rotulo(const char* rotulo) { return QString::fromUtf8(rotulo) + QStringLiteral(": "); }
    // The separators are read from FormatSettings at each call, so amounts follow the settings in
    // force when the report is made.
    static QString Moeda(Currency valor) {
        const TFormatSettings& f = FormatSettings();
        return FormatarMoeda(valor, f.ThousandSeparator, f.DecimalSeparator);
    }

private:
    QStringList& m_linhas;
};

// CPF (11 digits), CNPJ (14) and CEP (8) as they are written.
constexpr QStringView MascaraCPF = u"!###\\.###\\.###\\-##;0; ";
// A backslash makes the next character a literal and each # takes one digit: 2+3+3+4+2 places for
// the fourteen, so 12345678000190 reads 12.345.678/0001-90.
constexpr QStringView MascaraCNPJ = u"!##\\.###\\.###\\/####\\-##;0; ";
constexpr QStringView MascaraCEP = u"#####\\-###;0; ";

// Serves both Cedente and Sacado through their common TPessoa and appends up to three lines: name
// with number, address, and bank account. The last two are left out when they have nothing to
// show.
void LinhasPessoa(QStringList& linhas, const TPessoa& p) {
    switch (p.TipoInscricao()) {
    case tiPessoaFisica:
        linhas.append(QStringLiteral(" Nome / CPF      : ") + p.Nome() + QStringLiteral(" / ") +
                      FormatarMascara(MascaraCPF, p.NumeroCPFCGC()));
        break;
    case tiPessoaJuridica:
        linhas.append(QStringLiteral(" Nome / CNPJ     : ") + p.Nome() + QStringLiteral(" / ") +
                      FormatarMascara(MascaraCNPJ, p.NumeroCPFCGC()));
        break;
    case tiOutro:
        // With no known format for this kind of number, it is printed as stored, without a mask.
        linhas.append(QStringLiteral(" Nome / Inscrição: ") + p.Nome() + QStringLiteral(" / ") + p.NumeroCPFCGC());
        break;
    }
    const TEndereco& e = p.Endereco();
    // The seven parts are joined only to test them together. One filled part is enough for the
    // line, which then carries all its separators even around the empty parts.
    if (!Trim(e.Rua() + e.Numero() + e.Complemento() + e.Bairro() + e.Cidade() + e.Estado() + e.CEP()).isEmpty()) {
        linhas.append(QStringLiteral(" Endereço        : ") + e.Rua() + u' ' + e.Numero() + u' ' + e.Complemento() +
                      QStringLiteral(" - ") + e.Bairro() + QStringLiteral(" - ") + e.Cidade() + QStringLiteral(" - ") +
                      e.Estado() + QStringLiteral(" - ") + FormatarMascara(MascaraCEP, e.CEP()));
    }
    const TContaBancaria& k = p.ContaBancaria();
    // The bank code alone decides here: an account or agency number without it is not shown.
    if (!Trim(k.Banco().Codigo()).isEmpty()) {
        linhas.append(QStringLiteral(" Banco/Ag./Conta : ") + k.Banco().Codigo() + u'-' + k.Banco().Digito() +
                      QStringLiteral(" - ") + k.Banco().Nome() + QStringLiteral(" / ") + Trim(k.CodigoAgencia()) +
                      QStringLiteral(" / ") + Trim(k.NumeroConta()) + u'-' + Trim(k.DigitoConta()));
    }
}

// Writes one slip from the occurrence down to the closing rule. The order of the calls is the
// order of the lines in the report, and fields that are not set leave no gap.
void BlocoTitulo(QStringList& linhas, const TTitulo& t) {
    TRelatorioTitulo r(linhas);
    r.Linha(QString());
    r.Linha(LinhaOcorrencia(t.TipoOcorrencia()));
    r.Texto("Motivo rejeição  ", t.MotivoRejeicaoComando());
    r.Texto("Seu número       ", t.SeuNumero());
    if (!Trim(t.NossoNumero()).isEmpty()) {
        QString nn = t.NossoNumero();
        // The check digit is calculated from the slip, not read from a field, and is added to a
        // local copy only when the account's ImprimirDigitoBoleto is 1.
        if (t.Cedente().ContaBancaria().ImprimirDigitoBoleto() == 1) nn += u'-' + t.CalcularDigitoNossoNumero();
        r.Linha(TRelatorioTitulo::Rotulo("Nosso número     ") + nn);
    }
    r.Texto("Carteira         ", t.Carteira());
    r.Texto("Número documento ", t.NumeroDocumento());
    r.Data("Data documento   ", t.DataDocumento());
    r.Data("Data vencimento  ", t.DataVencimento());
    r.Data("Data ocorrência  ", t.DataOcorrencia());
    r.Data("Data crédito     ", t.DataCredito());
    // The one amount printed through Valor even when it is zero, since the slip's face value
    // belongs in every block.
    r.Valor("Valor documento  ", t.ValorDocumento(), true);
    r.Valor("Despesa cobrança ", t.ValorDespesaCobranca());
    r.Data("Abatimento até   ", t.DataAbatimento());
    r.Valor("Valor abatimento ", t.ValorAbatimento());
    // The date changes the meaning of the amount: with one, the discount is labelled as per day
    // and the date comes first; without one, it is a single total. A date with no discount amount
    // prints nothing.
    if (t.ValorDesconto() > Currency()) {
        if (t.DataDesconto() != 0) {
            r.Data("Desconto até     ", t.DataDesconto());
            r.Valor("Vr. desconto/dia ", t.ValorDesconto());
        } else {
            r.Valor("Valor desconto   ", t.ValorDesconto());
        }
    }
    // Same rule as for the discount: a start date makes the interest a daily amount, no date makes
    // it a total.
    if (t.ValorMoraJuros() > Currency()) {
        if (t.DataMoraJuros() != 0) {
            r.Data("Juros a partir de", t.DataMoraJuros());
            r.Valor("Valor juros/dia  ", t.ValorMoraJuros());
        } else {
            r.Valor("Valor mora/juros ", t.ValorMoraJuros());
        }
    }
    r.Valor("Outros acréscimos", t.ValorOutrosCreditos());
    r.Valor("Valor IOF        ", t.ValorIOF());
    // The credit is worked out only for a slip with a credit date. For example, a document of
    // 100.00 with a charge of 2.00, a discount of 5.00 and interest of 1.00 gives 94.00.
    // ValorOutrasDespesas is also deducted but has no line of its own, so the result can be lower
    // than the lines above suggest.
    if (t.DataCredito() != 0) {
        // The IOF does not enter the credit.
        const Currency credito = t.ValorDocumento() - t.ValorDespesaCobranca() - t.ValorAbatimento() -
                                 t.ValorDesconto() + t.ValorMoraJuros() + t.ValorOutrosCreditos() -
                                 t.ValorOutrasDespesas();
        // Goes through Linha rather than Valor so that a zero or negative credit is still shown.
        r.Linha(TRelatorioTitulo::Rotulo("Valor do crédito ") + TRelatorioTitulo::Moeda(credito));
    }
    r.Data("Protestar em     ", t.DataProtesto());
    r.Data("Baixar em        ", t.DataBaixa());

    r.Linha(QStringLiteral("CEDENTE"));
    LinhasPessoa(linhas, t.Cedente());
    const TCedente& c = t.Cedente();
    // Either part is enough for the line; the hyphen is written even if the digit is blank.
    if (!Trim(c.CodigoCedente() + c.DigitoCodigoCedente()).isEmpty())
        r.Linha(QStringLiteral(" Código cedente  : ") + Trim(c.CodigoCedente()) + u'-' + Trim(c.DigitoCodigoCedente()));
    r.Linha(QStringLiteral("SACADO"));
    LinhasPessoa(linhas, t.Sacado());

    const QString instrucoes = TextoInstrucoes(t.Instrucoes());
    if (!Trim(instrucoes).isEmpty()) {
        r.Linha(QStringLiteral("<INSTRUÇÕES>     :"));
        // The instructions go in as a single list entry, whatever text they hold.
        r.Linha(instrucoes);
    }
    r.Linha(QString());
    r.Linha(QString(80, u'-'));
}

} // namespace

// Changes nothing in the collection, so it can be called after a remittance as well as after a
// return. The heading shows the fields as they stand at that moment, followed by one block per
// slip; an empty collection gives the heading alone.
QStringList TCobranca::GerarRelatorio() const {
    QStringList linhas;
    linhas.append(QString(80, u'='));
    linhas.append(QString());
    linhas.append(QStringLiteral("Nome do arquivo  : ") + fNomeArquivo);
    linhas.append(QStringLiteral("Número do arquivo: ") + IntToStr(fNumeroArquivo));
    linhas.append(QStringLiteral("Data do arquivo  : ") + DateTimeToStr(fDataArquivo));
    // There is no default: a value outside these three simply leaves the layout line out. The
    // movement type below works the same way.
    switch (fLayoutArquivo) {
    case laCNAB240: linhas.append(QStringLiteral("Layout do arquivo: CNAB240")); break;
    case laCNAB400: linhas.append(QStringLiteral("Layout do arquivo: CNAB400")); break;
    case laOutro: linhas.append(QStringLiteral("Layout do arquivo: Outro")); break;
    }
    switch (fTipoMovimento) {
    case tmRemessa: linhas.append(QStringLiteral("Tipo de movimento: Remessa")); break;
    case tmRetorno: linhas.append(QStringLiteral("Tipo de movimento: Retorno")); break;
    case tmRemessaTeste: linhas.append(QStringLiteral("Tipo de movimento: Remessa - Teste")); break;
    case tmRetornoTeste: linhas.append(QStringLiteral("Tipo de movimento: Retorno - Teste")); break;
    case tmOutro: linhas.append(QStringLiteral("Tipo de movimento: Outro")); break;
    }
    linhas.append(QString());
    linhas.append(QString(80, u'='));
    // Blocks follow the order of the collection, and each appends straight to the same list.
    for (int i = 0; i < fTitulos.Count(); ++i) BlocoTitulo(linhas, fTitulos.Items(i));
    return linhas;
}

} // namespace korvo
