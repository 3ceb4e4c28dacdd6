#pragma once
// The footer-cell interpreter: a footer block as a table of cells, written in table
// order (overlapping cells keep their order), each cell a line, a column, the value it
// shows and the conditions under which it is written. The footer operations of the
// certificate form and the footers of the compact prints are such tables; the caller
// works out the values of one footer (TValoresRodape) by its own rules and runs the
// table on the report:
//
//   const TCelulaRodape kRodape[] = {
//       {.Linha = 23, .Coluna = 25, .Campo = cpNotas},
//       {.Linha = 23, .Coluna = 71, .Campo = cpPeso, .Largura = 15},
//       {.Linha = 26, .Coluna = 52, .Texto = ",", .Acao = TAcaoCelula::ListaSIF, .Quando = ccOutroMetodo},
//       {.Linha = 33, .Coluna = 86, .Campo = cpDia, .Fonte = 16}};
//   TContextoRodape ctx{*form.RDprint1, 0, form.iDeslocamentoColuna, condicoes, form.Q_SIF};
//   ImprimeCelulas(kRodape, valores, ctx);
//
// Every cell goes to line LinhaBase + Linha and column Coluna + the offset at that
// moment, through ImpF with the colour clNone (Imp, the report's default font set, for
// a cell of font set 0). Item rows are such tables too, run with LinhaBase at the row's
// line.
//
// The literal texts of a cell (Texto, Sufixo, SeVazio) may name columns of the row that
// the context's Linha query stands on: "{COLUMN}" is that column as text, "{COLUMN|mask}"
// the column as a number with FormatFloat(mask). Without a Linha query they stay as
// written. A cell's text is built in this order: the transfer edit's text, when the cell
// names one and the transfer box is ticked (ccTransferencia among the conditions), else
// Texto + the value + Sufixo, else (when that is empty) SeVazio; then cut to Limite
// characters and right-aligned to Largura.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <array>

class QObject;
#include <span>

namespace korvo {

class TRDprint;
class TQuery;

// The values a footer shows.
enum TCampoRodape : int {
    cpNenhum,             // the cell's text alone
    cpNotas, cpSerie,
    cpPeso,               // TValoresRodape::Peso, ",0.000" right-aligned to Largura (15 when 0)
    cpQuantidade,         // TValoresRodape::Quantidade, ",0.00" right-aligned to Largura (9 when 0)
    cpGraus, cpPontoEmbarque, cpRemetente, cpMarca, cpConsignatario, cpOrigem,
    cpEmbarcador, cpEmbarcadorCabecalho, cpEmbarcadorDaLinha, cpPlaca, cpMeioTransporte, cpDestino,
    cpHoraLacre,          // the form's seal time (the compact prints leave it empty at 0)
    cpHoraLacreDaLinha,   // HORA_LACRE of the row
    cpNumeroLacre, cpVias,
    cpObservacao1, cpObservacao2, cpObsGeral,
    cpCidade, cpCidadeEmpresa, cpNomeEmpresa, cpSIF,
    cpDia, cpMes, cpAno2, cpAno4,   // of TValoresRodape::Data: "DD", MesExtenso, "YY", "YYYY"
    cpViasTexto,          // the copies edit's text
    cpQuantidadeCampos
};

// Conditions of a cell (bits); a cell is written when every bit it asks for is among the
// caller's conditions.
enum TCondicaoCelula : unsigned {
    ccSempre = 0,
    ccComestivel = 1u << 0, ccNaoComestivel = 1u << 1,
    ccMetodoC = 1u << 2, ccOutroMetodo = 1u << 3,
    ccDadosEmpresa = 1u << 4, ccSemDadosEmpresa = 1u << 5,
    ccTransferencia = 1u << 6, ccSemTransferencia = 1u << 7,
    ccModelo1 = 1u << 8, ccModelo2 = 1u << 9,
    ccHoraLacre = 1u << 10,        // the form's seal time is not 0
    ccVias = 1u << 11,             // the copies edit's Value is above 0
    ccNumeroLacre = 1u << 12,      // the row's NUMERO_LACRE is not empty
    ccQuebraAsteriscos = 1u << 13, // the page break made before the asterisk line
    ccDiversos = 1u << 14,         // the form's bDiversos is set (see ColunaDiversos)
};

// When a cell's transfer edit replaces its text (the transfer box ticked).
enum class TTransferenciaCelula {
    Sempre,        // always
    SePreenchida,  // when the edit's text is not empty
};

enum class TAcaoCelula {
    Escreve,    // one cell: Texto + the value + Sufixo, right-aligned to Largura when
                // Largura > 0 (numbers: the value alone is aligned)
    ReabreSIF,  // Q_SIF closed and opened again, nothing written
    ListaSIF,   // Q_SIF closed and opened; per row Texto + SIF at the cell, the offset
                // growing by 5 after each; the offset is restored on every path
};

struct TCelulaRodape {
    int Linha = 0;
    int Coluna = 0;
    TCampoRodape Campo = cpNenhum;
    const char* Texto = nullptr;   // literal text, or the prefix of the value
    const char* Sufixo = nullptr;  // after the value (before the alignment)
    const char* SeVazio = nullptr; // the text when Texto + value + Sufixo is empty
    int Largura = 0;
    int Limite = 0;                // at most this many characters (before the alignment)
    int Fonte = 64;                // 0: Imp, the report's default font set
    unsigned Quando = ccSempre;
    TAcaoCelula Acao = TAcaoCelula::Escreve;
    const char* Transferencia = nullptr;   // object name of the cell's transfer edit
    TTransferenciaCelula ModoTransferencia = TTransferenciaCelula::Sempre;
    int ColunaDiversos = 0;        // the column under ccDiversos (0: Coluna)
};

struct TValoresRodape {
    std::array<QString, cpQuantidadeCampos> Texto{};
    double Peso = 0;
    double Quantidade = 0;
    TDateTime Data = 0;
    QString& operator[](TCampoRodape c) { return Texto[c]; }
    const QString& operator[](TCampoRodape c) const { return Texto[c]; }
};

struct TContextoRodape {
    TRDprint& Relatorio;
    int LinhaBase = 0;     // added to every line: 0 for fixed lines, L for a footer at L
    int& Deslocamento;     // added to every column; the SIF list moves and restores it
    unsigned Condicoes = 0;
    TQuery* SIF = nullptr; // the form's Q_SIF
    TQuery* Linha = nullptr;          // the row whose columns the texts name
    const QObject* Edits = nullptr;   // where the transfer edits are found by name
};

// The text a writing cell shows for these values (its conditions not tested); without a
// context no column is read and no transfer edit replaces the text.
QString TextoDaCelula(const TCelulaRodape& celula, const TValoresRodape& valores,
                      const TContextoRodape* contexto = nullptr);

// One text at that line and column: ImpF with the font set and the colour clNone, or Imp
// for the font set 0.
void EscreveTexto(TRDprint& relatorio, int linha, int coluna, const QString& texto, int fonte);

// Runs the table in order.
void ImprimeCelulas(std::span<const TCelulaRodape> celulas, const TValoresRodape& valores, TContextoRodape& contexto);

} // namespace korvo
