#pragma once
// The compact certificates and guides and the stand-alone ones: one print procedure,
// run with the layout values of each variant (TLayoutCompacto). A page holds a short
// item area and ends with a footer block; the print walks its rows, breaks the page
// when the area is full, closes the item list, prints the observation and the last
// footer. What differs between variants is data, and where a variant differs in logic
// a named value says so:
//
//   geometry      the first item line, the rows per page, the item columns and the
//                 print's column offset; a second geometry chosen by the edible flag
//                 of the product check, the form model (iModeloFormulario not 0) or
//                 the billing method METODO_C.
//   product check optional, with its tag (PassosImpressao.h): no product gives the
//                 message and the silent abort.
//   header        the first row's consignee and destination, or the header values of
//                 the override edits (consignee, sender, shipper, date of issue), or
//                 the consignee edit taken trimmed or as typed.
//   stamping      once, before the first cell, when there are rows: every batch of the
//                 orders in the IN-list key 0.
//   rows          the page break before a row when the lines used reach the limit; the
//                 item line (and a production and validity line); after every row the
//                 write-back of the first consignee and destination and the page totals
//                 to the form, then VerificaDiversos.
//   ending        "FINALIZADO", a closing line of asterisks, the observation as padded
//                 pieces (with filler lines), as the memo's lines behind "OBS : " or as
//                 three pieces of the memo, and the last footer.
//   footer        the print's own table of cells (footer-cell interpreter), at the
//                 current line (and moving it) or at fixed lines, or one of the form's
//                 footer operations.
#include "prints/kit/CelulasRodape.h"
#include "prints/kit/PassosImpressao.h"

#include <span>

namespace korvo {

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// Which of the two geometries a print uses.
enum class TEscolhaGeometria {
    Unica,           // the first
    PeloComestivel,  // the first for COMESTIVEL 1, the second for any other value
    PeloModelo,      // the first for iModeloFormulario 0, the second for any other
    PeloMetodo,      // the first outside METODO_C, the second under it
};

// Where a page's footer comes from.
enum class TTipoRodape {
    NaLinhaAtual,   // the print's cells, lines counted from the current line
    LinhasFixas,    // the print's cells at fixed lines
    DoFormulario,   // a footer operation of the certificate form
};

enum class TRodapeDoFormulario {
    Nenhum, GuiaGelvano, GuiaFalquete, GuiaUnidadeFalquete, GuiaTarvena, CertificadoFalquete,
};

// Where "CONTINUA..." goes at a page break: nowhere, on the current line (as the footer
// left it), or beside the last line used (item or validity line).
enum class TContinua { Nenhuma, NaLinhaAtual, NaUltimaLinha };

// A page break: before a row, a closing line or an observation line, when the lines used
// (current line - first item line) reach the limit.
struct TQuebraCompacta {
    int Limite = 0;                       // 0: the geometry's rows per page
    TContinua Continua = TContinua::Nenhuma;
};

struct TGeometriaCompacta {
    int PrimeiraLinha = 0;
    int LinhasItens = 0;                  // rows per page
    int ColDescricao = 0, ColPeso = 0, ColQuantidade = 0, ColEmbalagem = 0;
    int LarguraQuantidade = 9;
    int Deslocamento = 0;                 // added to every column of the print's own cells
    std::span<const TCelulaRodape> Rodape = {};
    // The footer at the current line: first moves the line by AvancoAntes and counts its
    // cells' lines from there, then moves it by AvancoDepois.
    int AvancoAntes = 0;
    int AvancoDepois = 0;
    unsigned Condicoes = 0;               // condition bits of this geometry's footer cells
    int ColContinua = 125;
    int ColFinalizado = 0;
    int ColFechamento = 0;
    int ColObservacao = 0;
    int ColRotuloMemo = 0;                // "OBS : " and the memo lines behind six blanks
};

// How the header values are taken after Q_Relatorio.First.
enum class TCabecalho {
    PrimeiraLinha,     // consignee CONSIGNATARIO and destination DESTINO of the first row
    EditsDeCabecalho,  // consignee, sender, shipper from the edits when their trimmed text
                       // is not empty; date of issue from edit_data_emissao, else today
    EditAparado,       // consignee: edit_consignatario trimmed when that is not empty
    EditComoDigitado,  // consignee: edit_consignatario as typed when its trim is not empty
};

// What the print does after the rows.
enum class TObservacao {
    Pedacos,        // the observation in padded pieces, then filler lines
    LinhasDoMemo,   // Memo1's lines behind "OBS : " (font set 16)
    TresPedacos,    // Memo1 in at most three cleaned pieces
};

// The parts of the compact observation.
enum class TPartesObservacao { GeralMemoEPedido, SoMemo, MemoAvulso };

struct TLayoutCompacto {
    TEscolhaGeometria Escolha = TEscolhaGeometria::Unica;
    TGeometriaCompacta Geometria;
    TGeometriaCompacta Segunda;

    bool VerificaProdutos = false;
    TSqlImpressao Sql{.Pedidos = TPedidosDoDocumento::ListaIn};
    bool Carimba = true;

    TCabecalho Cabecalho = TCabecalho::PrimeiraLinha;
    int LimiteCabecalho = 0;              // header consignee cut to it; 0 whole
    int LimiteEditConsignatario = 0;      // the footer's consignee edit cut to it; 0 whole

    TTipoRodape TipoRodape = TTipoRodape::NaLinhaAtual;
    TRodapeDoFormulario RodapeDoFormulario = TRodapeDoFormulario::Nenhum;
    bool UnidadeFalqueteComDadosSemFrete = false; // the form's unit footer when the company
                                                  // prints its data and adds no freight
    bool ViasSoAcimaDeZero = true;
    bool OrigemVaziaNoMetodoC = false;    // no origin under METODO_C without the transfer box
    bool TotaisDoFormularioNoMetodoC = false; // footer totals from the form under METODO_C
    bool ObservacaoDoPedidoNoMetodoC = false; // the row's order observation in two lines

    TQuebraCompacta QuebraItens;
    TQuebraCompacta QuebraFechamento;
    TQuebraCompacta QuebraObservacao;
    // The form's page totals (dQuantidadeImpressa, dPesoImpresso), which the footer
    // shows under METODO_C, cleared with the print's own at the start and at every page
    // break: a page or a document without rows shows 0.
    bool ZeraTotaisDoFormulario = false;

    const char* ColunaQuantidade = "QUANTIDADE";
    const char* ColunaEmbalagem = "NATUREZA_VOLUME";
    bool LinhaValidade = false;           // producao_validade_produto under the item
    int LarguraValidade = 150;
    bool DevolveAoFormulario = true;      // write-back and VerificaDiversos after each row

    int FinalizadoComLinhas = 0;          // "FINALIZADO   " when the rows reach it; 0 never
    bool Fechamento = false;              // the closing line of asterisks
    bool FechamentoSempre = false;        // ... not only with a memo or room left
    int LimiteFechamento = 0;             // room left: lines used below it
    int AsteriscosFechamento = 0;

    TObservacao Observacao = TObservacao::Pedacos;
    TPartesObservacao Partes = TPartesObservacao::GeralMemoEPedido;
    const char* SeparadorObservacao = "";
    const char* PrefixoObservacao = "OBS: ";
    TCortePedaco Corte;
    int LimiteEnchimento = 0;             // filler lines while lines used are below it; 0: rows per page
    bool MemoComObservacaoDoPedido = false; // Memo1 extended for the print, given back after
};

// Prints one document of the certificate form with these layout values.
void ImprimeCompacto(TF_CertificadoInspecao** form, const TLayoutCompacto& layout);
// Prints one stand-alone document.
void ImprimeCompactoAvulso(TF_CertificadoInspecaoAvulsa** form, const TLayoutCompacto& layout);

} // namespace korvo
