/*
 * Builds fixed-width bank records for a remittance and takes such records apart when a return file
 * is read. On the writing side, chained calls on TRegistroCNAB each claim the next positions
 * through Espaco, so the order of the calls is the layout, and Texto closes the chain by checking
 * the length. On the reading side, TRegistroLido checks the width once and then decodes fields by
 * position, with errors that name the line and the field. HeaderRetornoCNAB400 takes the first
 * line before TDetalhesCNAB400 walks the rest. SubstituirTitulos then swaps the finished list into
 * the collection.
 */
#include "boleto/ArquivoCNAB.h"

#include "boleto/Cobranca.h"
#include "boleto/CobrancaRotinas.h"
#include "boleto/Windows1252.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace korvo {

// --- Files ---------------------------------------------------------------------------

QString TextoInstrucoes(const QStringList& instrucoes) {
    QString texto;
    for (const QString& linha : instrucoes) {
        texto += linha;
        texto += QStringLiteral("\r\n");
    }
    return texto;
}

// --- Records written -------------------------------------------------------------------

TRegistroCNAB::TRegistroCNAB(int tamanho, QString registro)
    : m_tamanho(tamanho), m_registro(std::move(registro)), m_texto(std::max(tamanho, 0), Qt::Uninitialized) {}

TRegistroCNAB::TRegistroCNAB(int tamanho, QString registro, int numero)
    : m_tamanho(tamanho), m_registro(std::move(registro)), m_numero(numero),
      m_texto(std::max(tamanho, 0), Qt::Uninitialized) {}

// A negative number marks a name without "%1"; arg() on such a name would make Qt print a warning
// about the missing placeholder.
QString TRegistroCNAB::Registro() const { return m_numero < 0 ? m_registro : m_registro.arg(m_numero); }

// The units handed out are uninitialised, so the caller must fill all n of them, and must do so
// before the next call, whose resize may move the buffer. With 398 of 400 positions written, a
// field of 6 grows the text to 404 and leaves m_escritos at 404, which Texto() then rejects.
char16_t* TRegistroCNAB::Espaco(qsizetype n) {
    // The record's width is there from the start; a writer that goes past it gets more
    // room, and Texto() refuses the record.
    if (m_escritos + n > m_texto.size()) m_texto.resize(m_escritos + n);
    char16_t* p = reinterpret_cast<char16_t*>(m_texto.data()) + m_escritos;
    m_escritos += n;
    return p;
}

TRegistroCNAB& TRegistroCNAB::Constante(QStringView texto) {
    std::copy(texto.utf16(), texto.utf16() + texto.size(), Espaco(texto.size()));
    return *this;
}

// A width of zero or less adds nothing. Otherwise FormatarCampoEm has to fill the whole width,
// since Espaco gives uninitialised room.
TRegistroCNAB& TRegistroCNAB::Campo(QStringView valor, int largura, bool esquerda, QChar preenchimento) {
    if (largura > 0) FormatarCampoEm(Espaco(largura), valor, largura, esquerda, preenchimento);
    return *this;
}

TRegistroCNAB& TRegistroCNAB::R0(QStringView valor, int largura) { return Campo(valor, largura, false, u'0'); }
TRegistroCNAB& TRegistroCNAB::LB(QStringView valor, int largura) { return Campo(valor, largura, true, u' '); }
TRegistroCNAB& TRegistroCNAB::RB(QStringView valor, int largura) { return Campo(valor, largura, false, u' '); }
TRegistroCNAB& TRegistroCNAB::L0(QStringView valor, int largura) { return Campo(valor, largura, true, u'0'); }

TRegistroCNAB& TRegistroCNAB::Brancos(int largura) {
    if (largura > 0) std::fill_n(Espaco(largura), largura, u' ');
    return *this;
}

TRegistroCNAB& TRegistroCNAB::Zeros(int largura) {
    if (largura > 0) std::fill_n(Espaco(largura), largura, u'0');
    return *this;
}

namespace {

// The decimal digits of a value that is not negative, written at the end of a buffer
// of 20 units; gives the first of them.
char16_t* DigitosDecimais(qint64 valor, char16_t (&buffer)[20]) {
    // The digits are written backwards from the end: 305 stores 5, 0 and 3, and the result points
    // at the 3. The largest qint64 has 19 digits, so 20 units are enough.
    char16_t* p = buffer + 20;
    auto v = static_cast<quint64>(valor);
    // The test comes after the first digit so that 0 gives "0" and not an empty text.
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    return p;
}

} // namespace

// The positions come from Posicao(), so this must be called before the field claims its room. With
// 394 positions written, a field of 6 is reported as positions 395 to 400.
void TRegistroCNAB::NaoCabe(const QString& valor, int largura, const char* campo) const {
    throw Exception(QStringLiteral("O valor %1 não cabe no campo %2 (posições %3 a %4) do %5: o campo tem %6 posições")
                        .arg(valor, QString::fromUtf8(campo))
                        .arg(Posicao())
                        .arg(Posicao() + largura - 1)
                        .arg(Registro())
                        .arg(largura));
}

TRegistroCNAB& TRegistroCNAB::Numero(qint64 valor, int largura, const char* campo) {
    // The sign is tested first because DigitosDecimais converts to unsigned, which would turn -1
    // into a 20-digit number.
    if (valor < 0) NaoCabe(QString::number(valor), largura, campo);
    char16_t buffer[20];
    const char16_t* digitos = DigitosDecimais(valor, buffer);
    const QStringView texto(digitos, buffer + 20 - digitos);
    // R0 would cut a long value without an error: 1234567 in 6 positions would become 234567.
    if (texto.size() > largura) NaoCabe(texto.toString(), largura, campo);
    return R0(texto, largura);
}

TRegistroCNAB& TRegistroCNAB::Centavos(Currency valor, int largura, const char* campo) {
    const qint64 centavos = valor.RoundedCents();
    // The sign is tested after rounding, so a negative fraction that rounds to zero cents is
    // written as zeros. The errors show the amount as FormatarMoeda gives it, not as a count of
    // cents.
    if (centavos < 0) NaoCabe(FormatarMoeda(valor, u'.', u','), largura, campo);
    char16_t buffer[20];
    const char16_t* digitos = DigitosDecimais(centavos, buffer);
    const QStringView texto(digitos, buffer + 20 - digitos);
    if (texto.size() > largura) NaoCabe(FormatarMoeda(valor, u'.', u','), largura, campo);
    return R0(texto, largura);
}

// Only the last two digits of n are kept, so callers split a four-digit year before coming here.
void TRegistroCNAB::DoisDigitos(int n) {
    char16_t* d = Espaco(2);
    d[0] = char16_t(u'0' + n / 10 % 10);
    d[1] = char16_t(u'0' + n % 10);
}

TRegistroCNAB& TRegistroCNAB::DDMMAA(TDateTime data) {
    quint16 a, m, d;
    DecodeDate(data, a, m, d);
    DoisDigitos(d);
    DoisDigitos(m);
    // The century is dropped here, 2024 giving "24"; TRegistroLido::Data restores it when it reads
    // six positions.
    DoisDigitos(a % 100);
    return *this;
}

TRegistroCNAB& TRegistroCNAB::DDMMAAAA(TDateTime data) {
    quint16 a, m, d;
    DecodeDate(data, a, m, d);
    DoisDigitos(d);
    DoisDigitos(m);
    DoisDigitos(a / 100);
    DoisDigitos(a % 100);
    return *this;
}

// Milliseconds are dropped, not rounded: 23:59:59.900 is written as 235959.
TRegistroCNAB& TRegistroCNAB::HHMMSS(TDateTime data) {
    quint16 h, n, s, z;
    DecodeTime(data, h, n, s, z);
    DoisDigitos(h);
    DoisDigitos(n);
    DoisDigitos(s);
    return *this;
}

// Call it once, as the last step: the text is moved out of the record.
QString TRegistroCNAB::Texto() {
    // A short record must be refused as well as a long one, because the positions after m_escritos
    // were never initialised.
    if (m_escritos != m_tamanho)
        throw Exception(QStringLiteral("O %1 ficou com %2 posições em vez de %3").arg(Registro()).arg(m_escritos).arg(m_tamanho));
    return std::move(m_texto);
}

// --- Records read ----------------------------------------------------------------------

TRegistroLido::TRegistroLido(QString linha, int numero, int tamanho, const QString& layout)
    : m_linha(std::move(linha)), m_numero(numero) {
    // The field readers slice the line without checking bounds, so this test is what keeps
    // positions from 1 to tamanho in range. It looks at m_linha because the parameter has already
    // been moved from.
    if (m_linha.size() != tamanho)
        throw EConvertError(QStringLiteral("A linha %1 do arquivo de retorno tem %2 caracteres; um registro %3 tem %4")
                                .arg(Linha())
                                .arg(m_linha.size())
                                .arg(layout)
                                .arg(tamanho));
}

// Positions 77 to 79 become mid(76, 3).
QString TRegistroLido::Campo(int de, int ate) const { return m_linha.mid(de - 1, ate - de + 1); }

// The comparison uses a view, so a repeated field allocates nothing. The result refers to
// `anterior` itself and changes with the next different value; keep one such string for each
// field.
const QString& TRegistroLido::CampoRepetido(int de, int ate, QString& anterior) const {
    const QStringView campo = QStringView(m_linha).mid(de - 1, ate - de + 1);
    if (anterior.isNull() || campo != anterior) anterior = campo.toString();
    return anterior;
}

void TRegistroLido::Erro(int de, int ate, const char* campo, const QString& oQue) const {
    // The field's text and oQue go into one arg() call, so a "%6" inside the file's own text is
    // not taken for a placeholder.
    throw EConvertError(QStringLiteral("Linha %1 do arquivo de retorno, campo %2 (posições %3 a %4): '%5' %6")
                            .arg(Linha())
                            .arg(QString::fromUtf8(campo))
                            .arg(de)
                            .arg(ate)
                            .arg(Campo(de, ate), oQue));
}

namespace {

// The value of a text of ASCII digits; false when it is empty or holds anything else.
bool LerDigitos(QStringView texto, qint64& valor) {
    // Eighteen digits stay below the qint64 limit of about 9.2 * 10^18, so the loop cannot
    // overflow. On failure `valor` is left untouched.
    if (texto.isEmpty() || texto.size() > 18) return false;
    const char16_t* c = texto.utf16();
    const char16_t* fim = c + texto.size();
    qint64 v = 0;
    for (; c != fim; ++c) {
        // The subtraction is unsigned: a character below '0', such as a blank, wraps to a huge
        // number, so one comparison rejects both sides.
        const unsigned d = unsigned(*c) - u'0';
        if (d > 9) return false;
        v = v * 10 + d;
    }
    valor = v;
    return true;
}

// The value of two digits already checked.
int DoisDigitosLidos(QStringView texto, qsizetype i) { return (texto[i].unicode() - u'0') * 10 + (texto[i + 1].unicode() - u'0'); }

} // namespace

int TRegistroLido::Inteiro(int de, int ate, const char* campo) const {
    qint64 valor = 0;
    // A blank field is an error, not zero, because LerDigitos refuses an empty text. The upper
    // limit is the largest int, which keeps the cast below exact.
    if (!LerDigitos(AparaTexto(QStringView(m_linha).sliced(de - 1, ate - de + 1)), valor) || valor > 2147483647)
        Erro(de, ate, campo, QStringLiteral("não é um número"));
    return static_cast<int>(valor);
}

Currency TRegistroLido::Valor(int de, int ate, const char* campo, bool aparar) const {
    QStringView texto = QStringView(m_linha).sliced(de - 1, ate - de + 1);
    if (aparar) texto = AparaTexto(texto);
    qint64 centavos = 0;
    if (!LerDigitos(texto, centavos)) Erro(de, ate, campo, QStringLiteral("não é um valor em centavos"));
    return Currency::FromCents(centavos);
}

TDateTime TRegistroLido::Data(int de, int ate, const char* campo) const {
    const QStringView texto = QStringView(m_linha).sliced(de - 1, ate - de + 1);
    // Tested before the digits are read, since blanks would fail there; a mix of zeros and blanks
    // also counts as not set.
    bool vazio = true;
    for (QChar c : texto)
        if (c != u'0' && c != u' ') vazio = false;
    if (vazio) return 0;
    qint64 numero = 0;
    // The number itself is not used: the call proves that all positions are digits, which
    // DoisDigitosLidos takes for granted.
    if (!LerDigitos(texto, numero)) Erro(de, ate, campo, QStringLiteral("não é uma data"));
    int dia = 0, mes = 0, ano = 0;
    if (texto.size() == 6 || texto.size() == 8) {
        dia = DoisDigitosLidos(texto, 0);
        mes = DoisDigitosLidos(texto, 2);
        ano = texto.size() == 8 ? DoisDigitosLidos(texto, 4) * 100 + DoisDigitosLidos(texto, 6)
                                : DoisDigitosLidos(texto, 4);
    } else {
        // For other widths the year is whatever follows the fourth position, so the field needs at
        // least four.
        dia = int(texto.first(2).toInt());
        mes = int(texto.sliced(2, 2).toInt());
        ano = int(texto.sliced(4).toInt());
    }
    // "150369" is read as 2069 and "150370" as 1970.
    if (texto.size() == 6) ano += ano > 69 ? 1900 : 2000;
    TDateTime data = 0;
    // Digits alone do not make a date: 31/02 is refused here.
    if (!TryEncodeDate(ano, mes, dia, data)) Erro(de, ate, campo, QStringLiteral("não é uma data válida"));
    return data;
}

QString CodigoBancoTitulo(const TTitulo& ATitulo) {
    return FormatarCampo(ATitulo.Cedente().ContaBancaria().Banco().Codigo(), 3, false, u'0');
}

void ErroOcorrenciaRemessa(const TTitulo& ATitulo) {
    throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                        .arg(ATitulo.NossoNumero(), ATitulo.SeuNumero()));
}

void VerificarTitulosRemessa(const TCobranca& ACobranca) {
    if (ACobranca.Titulos().Count() == 0) throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
}

void VerificarRetornoVazio(TFonteLinhas& Retorno) {
    // Espiar must leave the line in place, because HeaderRetornoCNAB400 reads it with Ler right
    // after this check.
    if (!Retorno.Espiar()) throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

bool LinhaEmBranco(QStringView linha) {
    return std::all_of(linha.begin(), linha.end(), [](QChar c) { return c.isSpace(); });
}

namespace {

// A date whose day is 30/12/1899: what an unset date (0) would be written as.
bool DataNaoInformada(TDateTime data) { return std::trunc(data) == 0; }

} // namespace

void VerificarDatasRemessa(const TCobranca& ACobranca) {
    if (DataNaoInformada(ACobranca.DataArquivo()))
        throw Exception(QStringLiteral("A remessa não foi gerada: a data do arquivo (DataArquivo) não está informada"));
    const TTituloList& titulos = ACobranca.Titulos();
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Items(i);
        // The due date is tested first, so a slip that lacks both dates is reported for that one.
        const char* campo = DataNaoInformada(t.DataVencimento()) ? "a data de vencimento (DataVencimento)"
                            : DataNaoInformada(t.DataDocumento()) ? "a data do documento (DataDocumento)"
                                                                  : nullptr;
        if (campo)
            throw Exception(QStringLiteral("A remessa não foi gerada: o título %1 (número do documento \"%2\") não tem %3 informada")
                                .arg(i + 1)
                                .arg(t.NumeroDocumento(), QString::fromUtf8(campo)));
    }
}

QString EnderecoCNAB(const TEndereco& AEndereco) {
    // Both blanks are added even when a part is empty, so an address without a complement ends in
    // a blank.
    return AEndereco.Rua() + u' ' + AEndereco.Numero() + u' ' + AEndereco.Complemento();
}

QString CodigoInscricaoCNAB400(TTipoInscricao tipo) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    return QStringLiteral("03");
}

TTipoInscricao TipoInscricaoLido(QStringView codigo, QStringView fisica, QStringView juridica) {
    if (codigo == fisica) return tiPessoaFisica;
    if (codigo == juridica) return tiPessoaJuridica;
    return tiOutro;
}

QString TrailerCNAB400(int sequencia) {
    // 1 + 393 + 6 = 400 positions; a sequence above 999999 raises an error in Numero.
    return TRegistroCNAB(400, QStringLiteral("trailer do arquivo"))
        .Constante(u"9")
        .Brancos(393)
        .Numero(sequencia, 6, "Número sequencial")
        .Texto();
}

TRegistroLido HeaderRetornoCNAB400(const TCobranca& ACobranca, TFonteLinhas& Retorno, QStringView codigo,
                                   const QString& nomeBanco, const QString& naoCobranca) {
    VerificarRetornoVazio(Retorno);
    QString primeira;
    Retorno.Ler(primeira);
    // Checked before the record is built, so a file of another kind gets this message and not one
    // about the line's width.
    if (!primeira.startsWith(u"02RETORNO01COBRANCA")) throw Exception(ACobranca.NomeArquivo() + naoCobranca);
    TRegistroLido header(std::move(primeira), Retorno.Numero(), 400, QStringLiteral("CNAB400"));
    if (header.Campo(77, 79) != codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nomeBanco));
    return header;
}

void ErroRetornoIncompleto(const TCobranca& ACobranca, const QString& falta) {
    throw Exception(QStringLiteral("O arquivo de retorno %1 está incompleto: termina sem %2").arg(ACobranca.NomeArquivo(), falta));
}

bool TDetalhesCNAB400::Proximo() {
    // A line is a detail only once a line after it shows it is not the trailer.
    QString linha;
    while (m_retorno.Ler(linha)) {
        if (LinhaEmBranco(linha)) continue;
        // The new line is held back and the one held before it comes out. For lines "1A", "1B",
        // "9", the first call reads two lines and returns "1A", the second reads "9" and returns
        // "1B", and the third finds no more lines with "9" still held.
        std::swap(linha, m_pendente);
        // The number travels with its line: m_retorno.Numero() already belongs to the later line.
        const int numero = std::exchange(m_numeroPendente, m_retorno.Numero());
        // Zero means that nothing was held yet. Held lines of other types are passed over, even a
        // "9" that turns out not to be last.
        if (numero == 0 || !linha.startsWith(u'1')) continue;
        m_registro.emplace(std::move(linha), numero, 400, QStringLiteral("CNAB400"));
        return true;
    }
    // With nothing after the header m_pendente is still empty, so that file is refused here too.
    if (!m_pendente.startsWith(u'9')) ErroRetornoIncompleto(m_cobranca, QStringLiteral("o trailer (registro tipo 9)"));
    TRegistroLido(m_pendente, m_numeroPendente, 400, QStringLiteral("CNAB400")); // of the record's width
    return false;
}

void SubstituirTitulos(TCobranca& ACobranca, TTituloList& lidos, TDateTime dataArquivo, int numeroArquivo) {
    ACobranca.Titulos().Swap(lidos);
    // After the swap `lidos` holds the collection's former slips, and this drops them. Call the
    // function only once the whole return has been read and checked.
    lidos.Clear();
    ACobranca.SetDataArquivo(dataArquivo);
    ACobranca.SetNumeroArquivo(numeroArquivo);
}

} // namespace korvo
