#pragma once
// What the CNAB writers and readers share: the text files themselves (a remittance
// written in Windows-1252 with CR LF after every line, a return file read in the
// encoding its signature names), the builder of fixed-width records and the reader of
// their fields.

#include "boleto/Cobranca.h"
#include "boleto/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace korvo {

// --- Files ---------------------------------------------------------------------------

// The lines of a text: CR LF, LF and CR each end a line; a break at the very end
// makes no empty last line.
QStringList DividirLinhas(QStringView texto);

// The text of a file's bytes: a leading signature selects UTF-8 (EF BB BF) or UTF-16
// (FF FE little-endian, FE FF big-endian) and is dropped; without one the bytes are
// Windows-1252. Bytes that are not valid in the encoding of the signature raise an
// error that names the file.
QString DecodificarArquivoTexto(const QByteArray& bytes, const QString& nomeArquivo);

// The lines of a text file (DecodificarArquivoTexto, DividirLinhas). Raises when the
// file cannot be opened or read.
QStringList CarregarArquivoTexto(const QString& nomeArquivo);

// Writes the lines in Windows-1252, each followed by CR LF, with no signature. The
// file is written beside its final place and renamed over it only when complete, so
// that a failure leaves the old file (or none), never part of a new one. A character
// outside the code page raises before anything is written, naming the line.
void GravarArquivoRemessa(const QString& nomeArquivo, const QStringList& linhas);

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
    int Posicao() const { return int(m_texto.size()) + 1; }
    // The finished record; raises when its length is not the record's width.
    QString Texto();

private:
    [[noreturn]] void NaoCabe(const QString& valor, int largura, const char* campo) const;
    int m_tamanho;
    QString m_registro;
    QString m_texto;
};

// --- Records read ----------------------------------------------------------------------

// One line of a return file read as a record of fixed width. The line must have that
// width. Positions are 1-based and inclusive. Errors name the line (1-based in the
// file) and the field, and are the platform's conversion errors (EConvertError).
class TRegistroLido {
public:
    // Raises "A linha N do arquivo de retorno tem X caracteres; um registro <layout>
    // tem <tamanho>" when the line has another length.
    TRegistroLido(const QStringList& linhas, int indice, int tamanho, const QString& layout);

    int Linha() const { return m_indice + 1; }
    const QString& Texto() const { return m_linha; }
    // The text of positions de..ate, as it stands.
    QString Campo(int de, int ate) const;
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
    const QString& m_linha;
    int m_indice;
};

// --- What the bank readers and writers share ----------------------------------------------

// The three-character bank code of a slip as the registry names it.
QString CodigoBancoTitulo(const TTitulo& ATitulo);

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s": a command the
// layout has no code for.
[[noreturn]] void ErroOcorrenciaRemessa(const TTitulo& ATitulo);

// Raises "Não há títulos para gerar remessa" for a collection without slips.
void VerificarTitulosRemessa(const TCobranca& ACobranca);

// Raises "O retorno está vazio. Não há dados para processar" for an empty file.
void VerificarRetornoVazio(const QStringList& Retorno);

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

// The first line of a CNAB 400 return, checked: positions 1-19 "02RETORNO01COBRANCA"
// (otherwise NomeArquivo followed by `naoCobranca`), the record's width, and positions
// 77-79 the bank code (otherwise "Este não é um retorno de cobrança do banco %s - %s").
TRegistroLido HeaderRetornoCNAB400(const TCobranca& ACobranca, const QStringList& Retorno, QStringView codigo,
                                   const QString& nomeBanco, const QString& naoCobranca);

// Replaces the collection's slips with those read, and sets the file's date and number:
// a return that fails part-way leaves the collection as it was.
void SubstituirTitulos(TCobranca& ACobranca, TTituloList& lidos, TDateTime dataArquivo, int numeroArquivo);

} // namespace korvo
