#pragma once
// The second-printer certificates and transit guides: one print procedure, run with the
// layout values of each variant (TLayoutSegunda). A variant names the report component
// it writes to, its page preset, where its rows come from, its header, date and memo
// rules, how it prints its observation, and the cells of its item rows and footer block
// as tables of the footer-cell interpreter. Every cell has the colour clNone.
//
//   preset            the lines, columns and selectors the variant writes on a component
//                     before its first cell; they stay there after the print.
//   rows              Q_Relatorio as the host opened it, or a statement of the family
//                     (ConsultasSegundaImpressora.h) that replaces it and stays on the
//                     form; two variants first refill IN-list key 0 from the rows
//                     selected in DBGrid2.
//   header values     from Q_Relatorio's first row: consignee, sender and shipper (the
//                     override edits, the plant rule) and the document date.
//   row loop          item rows from line F, N a page; a full page (or, in the
//                     note-grouped variants, a new invoice) is closed by the footer
//                     block, "CONTINUA..." where the variant prints it, and a new page.
//                     Page totals add the row printed. VerificaDiversos after each row.
//   closing           the asterisk line, the observation (TObservacao), the
//                     temperature line, the last footer; no page break after it.
//
// Rules that differ from the layouts as first written, each to lose nothing and keep
// every cell inside its page:
//   - an observation never loses a character inside the lines it is given: a last
//     single character is printed, and the three-line observations take their pieces
//     from the trimmed text, from characters 1, P + 1 and 2P + 1, whenever there is text
//     for them (the limit of three lines stays);
//   - a reserved observation block that needs more lines than its page has left goes on
//     on a new page after the footer block, never over it; the note-grouped certificate
//     builds the block of every invoice from that invoice's own order observation, and
//     reserves its lines per invoice;
//   - page totals add the row just printed, before the query moves on;
//   - a memo that a print joins with the order's observation gets its text back on
//     every path, also when the print fails.
#include "prints/kit/CelulasRodape.h"

#include <QString>
#include <vector>

namespace korvo {

class TF_CertificadoInspecao;

enum class TComponente { RDprint1, RDprint2 };

// The cells of item rows and footers are tables of the footer-cell interpreter
// (prints/kit/CelulasRodape.h): item cells at line 0 (the current line), footer cells at
// their lines. Their texts name the row's columns as "{COLUMN}" / "{COLUMN|mask}"; the
// values of the print are these fields, worked out before each table is run:
//   cpNotas            at an invoice change the invoice just printed, else NOTAS of the row
//   cpSerie, cpGraus   edSerie; edGrau1 + " " + edGrau2
//   cpPeso, cpQuantidade   the page totals
//   cpRemetente, cpEmbarcador   the header values
//   cpConsignatario    "DIVERSOS" while the form's bDiversos is set, else the header value
//   cpDestino          "DIVERSOS" while bDiversos is set, else DESTINO of the row
//   cpHoraLacre        the seal time (RororiDateTimeEdit3) in the long time format
//   cpVias             edVias' Value with the mask "00"; cpViasTexto its text
//   cpDia, cpMes, cpAno2, cpAno4   of the document date
//   cpNomeEmpresa, cpCidadeEmpresa   NOME_EMPRESA and CIDADE of Q_Empresa
// and these conditions: ccHoraLacre (seal time not 0), ccVias (edVias above 0),
// ccNumeroLacre (the row's seal number not empty), ccTransferencia (CheckBox2 ticked: the
// cells' transfer edits), ccDiversos (bDiversos: the cells' DIVERSOS columns) and
// ccQuebraAsteriscos (only in the page break made before the asterisk line).

// Where the rows come from.
enum class TRelatorio {
    Host,             // Q_Relatorio as the host opened it
    PorNota,          // the note-grouped statement
    PorNotaComDados,  // the note-grouped statement with QTDE_ITEM_NOTA and the observation
    Mirtaldo,         // the Mirtaldo guide's rebuilt statement
};

enum class TConsignatario { Linha, Edit, EditAparado };

enum class TData {
    Hoje,                 // the computer's date
    EditOuHoje,           // edit_data_emissao when above 0, else the computer's date
    EditOuServidor,       // ... else the server's date and time
    EditOuFaturamento,    // ... else the company's billing date (today without one)
    EditOuEmissao,        // ... else the first row's DATA_EMISSAO
    EmissaoComFaturamento,// the first row's DATA_EMISSAO when the billing-date statement
                          // yields a row, else the computer's date; the edit is not read
};

// The observation text a variant builds.
enum class TTextoObservacao {
    Memo,                     // Trim(Memo1)
    MemoEObservacaoDaLinha,   // Trim(Memo1 + " " + OBSERVACAO_CERTIFICADO of the row)
    MemoEObservacaoDoPedido,  // Trim(Memo1 + " " + OBSERVACAO_CERTIFICADO of Q_Pedidos)
};

enum class TEstrategia {
    Nenhuma,
    // 126 asterisks + "Obs:" + the text, in lines of Largura padded with "X", on R
    // lines reserved at the foot of the item area (R = the lines it needs); per invoice
    // (printed also after the invoice's last row, then "X" lines to the page's end) or
    // per page (after the last row the block and "X" lines fill the last page).
    BlocoReservado,
    // At most three pieces of Largura characters of the text.
    TresPedacos,
    // Pieces of Largura characters while text is left, over as many pages as needed.
    PedacosIlimitados,
    // The lines of Memo1, each " " + the line justified (or cut) to Largura, "OBS:" on
    // the first and on the first line of a page.
    LinhasDoMemo,
    // The lines of Memo1, "OBS:" as above, each with the next piece of Largura
    // characters of the memo's text while the piece starts before LimitePedacos.
    PedacosDoMemo,
};

enum class TRegraAsteriscos {
    Nenhuma,
    MemoOuEspaco,        // Memo1 has a line, or the page has room: a full page breaks first
    ObservacaoOuEspaco,  // the observation text is not empty, or the page has room: idem
    SemObservacao,       // the observation text is empty and the page has room (no break)
};

enum class TContinua {
    Nenhuma,
    LinhaAtual,          // at the current line
    UltimoItem,          // at the line of the last item row (0 before any)
    DepoisDoUltimoItem,  // at the line below it
};

struct TObservacao {
    TEstrategia Estrategia = TEstrategia::Nenhuma;
    TTextoObservacao Texto = TTextoObservacao::Memo;
    int Largura = 126;
    int Coluna = 9;
    int Fonte = 64;
    bool PorNota = false;          // BlocoReservado: reserved per invoice
    int ColunaRotulo = 0;          // "OBS:"
    int FonteRotulo = 64;
    bool Justifica = true;         // LinhasDoMemo: Justifica, else the first Largura characters
    int LimitePedacos = 0;         // PedacosDoMemo
    bool GrausAposTerceiro = false;// TresPedacos: edGrau1 + " " + edGrau2 below the third piece
};

// The memo's text rewritten for the print and kept on the form: its trimmed text
// followed by Repeticoes copies of " X", cut to its first Linhas lines.
struct TReescritaMemo {
    int Repeticoes = 0;
    int Linhas = 0;
    bool SoComTexto = false;       // only when the memo's text is not empty
};

// The memo joined with the first row's OBSERVACAO_CERTIFICADO for the print (when that
// is not empty), and given its text back at the end and on every failure.
struct TJuncaoMemo {
    bool Junta = false;
    bool AparaMemo = false;        // the memo's text trimmed before the blank
    bool GuardaAparado = false;    // its text is given back trimmed
};

struct TLayoutSegunda {
    TComponente Componente = TComponente::RDprint2;
    // Page preset, written before the first cell on PresetEm (0 leaves a value alone).
    TComponente PresetEm = TComponente::RDprint2;
    int PresetLinhas = 0, PresetColunas = 0, PresetEspacamento = -1, PresetPitch = -1;

    TRelatorio Relatorio = TRelatorio::Host;
    bool SelecaoDaGrade = false;   // IN-list key 0 from the rows selected in DBGrid2
    bool AgrupaPorNota = false;    // a new invoice closes the page

    TConsignatario Consignatario = TConsignatario::Linha;
    bool RemetenteDosEdits = false;      // edit_remetente / edit_embarcador when not blank
    bool RegraDaPlanta = false;
    bool SifEmpresaNoCabecalho = false;  // SIF_EMPRESA + " - " before sender and shipper
    bool EmbarcadorDoRemetente = false;  // the shipper read from REMETENTE
    TData Data = TData::Hoje;

    TJuncaoMemo JuncaoMemo = {};
    TReescritaMemo ReescritaMemo = {};

    int PrimeiraLinha = 0, LinhasItens = 0;
    const char* ColunaQuantidade = "QUANTIDADE";   // the column of the quantity total
    std::vector<TCelulaRodape> Item = {};

    TContinua Continua = TContinua::Nenhuma;
    TCelulaRodape CelulaContinua{.Coluna = 124, .Texto = "CONTINUA..."}; // at line 0 of its line

    TRegraAsteriscos Asteriscos = TRegraAsteriscos::Nenhuma;
    int QuantidadeAsteriscos = 0, ColunaAsteriscos = 0, FonteAsteriscos = 16;

    TObservacao Observacao = {};
    int ColunaTemperatura = 0; // the "Temp.: " + degrees line before the last footer (0: none)

    std::vector<TCelulaRodape> Rodape = {};
    bool LimpaDiversos = false;    // bDiversos and bDiversosVerificado cleared at the end
};

// Cells that many variants write alike: an item row (description, weight ",0.000",
// quantity ",0.00", package kind, font set 64); the notes, series and page totals of a
// footer; a footer's day, month name and year of the document date.
std::vector<TCelulaRodape> CelulasItem(int descricao, int peso, int larguraPeso, int quantidade, int larguraQuantidade,
                                       int embalagem);
std::vector<TCelulaRodape> CelulasTotais(int linha, int notas, int serie, int peso, int larguraPeso, int quantidade,
                                         int larguraQuantidade);
std::vector<TCelulaRodape> CelulasData(int linha, int dia, int mes, int ano, bool quatroDigitos, int fonte = 16);
// The footer of the 12-line certificates (lines 24 to 34): totals with the quantity
// total at that column, the parties at column 86 (sender on line 26 and shipper on line
// 28 as given), vehicle, destination, seal time and number, copies and the date.
std::vector<TCelulaRodape> RodapeCertificado(int colunaQuantidade, const TCelulaRodape& remetente,
                                             const TCelulaRodape& embarcador);
// The footer of the 15-line guides (lines 27 to 39) with "CARIMBO OFICIAL", the origin
// establishment (else "S.I.F " and the row's SIF) and the seal number with the SIF.
std::vector<TCelulaRodape> RodapeGuia();
// The cell of the list at that line and column.
TCelulaRodape& CelulaEm(std::vector<TCelulaRodape>& celulas, int linha, int coluna);
// The lists joined, in order.
std::vector<TCelulaRodape> Celulas(std::initializer_list<std::vector<TCelulaRodape>> listas);

// Prints one document with these layout values.
void ImprimeSegunda(TF_CertificadoInspecao** form, const TLayoutSegunda& layout);

} // namespace korvo
