#pragma once
// What the CNAB writers and readers share: the text files themselves (a remittance
// written in Windows-1252 with CR LF after every line, a return file read in the
// encoding its signature names), the builder of fixed-width records and the reader of
// their fields.

#include "boleto/ArquivoTexto.h"
#include "boleto/Cobranca.h"
#include "boleto/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace korvo {

// The text files themselves, read and written a line at a time: ArquivoTexto.h.

// The instruction lines as one text, each line followed by CR LF (the bank fields that
// take it count both characters of every break).
QString TextoInstrucoes(const QStringList& instrucoes);

// --- Records written -------------------------------------------------------------------

// One record of fixed width, put together field by field from position 1. Text fields
// go through FormatarCampo (upper case, accents folded, cut or padded to the width):
//   R0 right-aligned, zero-filled (a longer value keeps its last characters);
//   LB left-aligned, blank-filled (a longer value keeps its first characters);
//   RB right-aligned, blank-filled; L0 left-aligned, zeros on the right.
// Numbers the writer computes (counts, days, amounts in cents, file numbers) never
// lose digits: a value that does not fit, or a negative one, raises an error that names
// the field, the record and the positions.
class TRegistroCNAB {
public:
    // `registro` names the record in errors ("header do arquivo", "segmento P do título 2").
    TRegistroCNAB(int tamanho, QString registro);
    // The same for a record of a slip: "%1" in `registro` stands for `numero`, filled in
    // only when an error names the record.
    TRegistroCNAB(int tamanho, QString registro, int numero);

    TRegistroCNAB& Constante(QStringView texto);
    TRegistroCNAB& R0(QStringView valor, int largura);
    TRegistroCNAB& LB(QStringView valor, int largura);
    TRegistroCNAB& RB(QStringView valor, int largura);
    TRegistroCNAB& L0(QStringView valor, int largura);
    TRegistroCNAB& Brancos(int largura);
    TRegistroCNAB& Zeros(int largura);
    // A whole number right-aligned with zeros in front.
    TRegistroCNAB& Numero(qint64 valor, int largura, const char* campo);
    // The amount in whole cents (a fraction of a cent rounded half away from zero).
    TRegistroCNAB& Centavos(Currency valor, int largura, const char* campo);
    // Day, month and two-digit year; day, month and four-digit year; hours (00-23),
    // minutes and seconds of the time of day.
    TRegistroCNAB& DDMMAA(TDateTime data);
    TRegistroCNAB& DDMMAAAA(TDateTime data);
    TRegistroCNAB& HHMMSS(TDateTime data);

    // The next position to be written (1-based).
    int Posicao() const { return int(m_escritos) + 1; }
    // The finished record; raises when its length is not the record's width.
    QString Texto();

private:
    [[noreturn]] void NaoCabe(const QString& valor, int largura, const char* campo) const;
    // n from 0 to 99 in two digits.
    void DoisDigitos(int n);
    TRegistroCNAB& Campo(QStringView valor, int largura, bool esquerda, QChar preenchimento);
    // Room for n more positions; gives where they go.
    char16_t* Espaco(qsizetype n);
    QString Registro() const;
    int m_tamanho;
    QString m_registro;
    int m_numero = -1; // for "%1" in m_registro; -1: none
    QString m_texto;        // the record's width from the start
    qsizetype m_escritos = 0; // the positions written
};

// --- Records read ----------------------------------------------------------------------

// One line of a return file read as a record of fixed width. The line must have that
// width. Positions are 1-based and inclusive. Errors name the line (1-based in the
// file) and the field, and are the platform's conversion errors (EConvertError).
class TRegistroLido {
public:
    // `numero` is the line's 1-based number in the file. Raises "A linha N do arquivo de
    // retorno tem X caracteres; um registro <layout> tem <tamanho>" when the line has
    // another length.
    TRegistroLido(QString linha, int numero, int tamanho, const QString& layout);

    int Linha() const { return m_numero; }
    const QString& Texto() const { return m_linha; }
    // The text of positions de..ate, as it stands.
    QString Campo(int de, int ate) const;
    // The same text, kept in `anterior` and shared from there when it reads as the text
    // kept: the fields that repeat on every detail of a file (the account's own) take
    // one copy for all the slips instead of one each.
    const QString& CampoRepetido(int de, int ate, QString& anterior) const;
    QChar Posicao(int p) const { return m_linha[p - 1]; }
    // A whole number: the positions, trimmed, must be decimal digits.
    int Inteiro(int de, int ate, const char* campo) const;
    // An amount in cents; `aparar` trims the positions before reading them.
    Currency Valor(int de, int ate, const char* campo, bool aparar = false) const;
    // A date of six (ddmmyy, years after 69 in the 1900s, the others in the 2000s) or
    // eight positions (ddmmyyyy). All zeros or all blanks read as "not set" (0).
    TDateTime Data(int de, int ate, const char* campo) const;

private:
    [[noreturn]] void Erro(int de, int ate, const char* campo, const QString& oQue) const;
    QString m_linha;
    int m_numero;
};

// A line of blanks only (or empty): no record. Such lines are passed over wherever
// they stand, after the trailer too.
bool LinhaEmBranco(QStringView linha);

// --- What the bank readers and writers share ----------------------------------------------

// The three-character bank code of a slip as the registry names it.
QString CodigoBancoTitulo(const TTitulo& ATitulo);

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s": a command the
// layout has no code for.
[[noreturn]] void ErroOcorrenciaRemessa(const TTitulo& ATitulo);

// Raises "Não há títulos para gerar remessa" for a collection without slips.
void VerificarTitulosRemessa(const TCobranca& ACobranca);

// Raises "O retorno está vazio. Não há dados para processar" for a file without lines.
void VerificarRetornoVazio(TFonteLinhas& Retorno);

// Refuses, before anything is written, a remittance with a date that is not set (a
// zero date would be written as 30/12/1899): the file date, and every slip's due date
// and issue date, which every layout writes. The message names the slip by its place
// and document number, and the field.
void VerificarDatasRemessa(const TCobranca& ACobranca);

// The payer's street, number and complement, as the address field of a record holds them.
QString EnderecoCNAB(const TEndereco& AEndereco);

// The registration type of a person as the CNAB 400 records write it: "01" natural
// person, "02" company, "03" anything else.
QString CodigoInscricaoCNAB400(TTipoInscricao tipo);
// The registration type read from a record: `fisica` a natural person, `juridica` a
// company, anything else tiOutro.
TTipoInscricao TipoInscricaoLido(QStringView codigo, QStringView fisica, QStringView juridica);

// The CNAB 400 trailer: "9", blanks, and the sequence number in positions 395-400.
QString TrailerCNAB400(int sequencia);

// The first line of a CNAB 400 return, read and checked: positions 1-19
// "02RETORNO01COBRANCA" (otherwise NomeArquivo followed by `naoCobranca`), the
// record's width, and positions 77-79 the bank code (otherwise "Este não é um retorno
// de cobrança do banco %s - %s").
TRegistroLido HeaderRetornoCNAB400(const TCobranca& ACobranca, TFonteLinhas& Retorno, QStringView codigo,
                                   const QString& nomeBanco, const QString& naoCobranca);

// The details of a CNAB 400 return after its header, one at a time: the lines whose
// position 1 is "1", up to the trailer. The trailer is the last line that is not
// blank, a record of type "9"; a file that ends without it (cut after any detail) is
// refused with "O arquivo de retorno %s está incompleto: ...", naming NomeArquivo.
class TDetalhesCNAB400 {
public:
    TDetalhesCNAB400(const TCobranca& ACobranca, TFonteLinhas& Retorno) : m_cobranca(ACobranca), m_retorno(Retorno) {}
    // The next detail into Registro(); false once every line before the trailer is read.
    bool Proximo();
    const TRegistroLido& Registro() const { return *m_registro; }

private:
    const TCobranca& m_cobranca;
    TFonteLinhas& m_retorno;
    QString m_pendente; // the last line read that is not blank: a detail or the trailer
    int m_numeroPendente = 0;
    std::optional<TRegistroLido> m_registro;
};

// "O arquivo de retorno %s está incompleto: termina sem <o que falta>".
[[noreturn]] void ErroRetornoIncompleto(const TCobranca& ACobranca, const QString& falta);

// Replaces the collection's slips with those read, and sets the file's date and number:
// a return that fails part-way leaves the collection as it was.
void SubstituirTitulos(TCobranca& ACobranca, TTituloList& lidos, TDateTime dataArquivo, int numeroArquivo);

// What TCobranca::LerRetorno does once the file is open: fewer than three lines answer
// false and change nothing; otherwise the layout is recognised from the first line and
// the lines go to the reader of the bank it names. LayoutArquivo and TipoMovimento
// change only when the bank's reader returns; a failure changes nothing.
bool LerRetornoCobranca(TCobranca& ACobranca, TFonteLinhas& Retorno);

} // namespace korvo
