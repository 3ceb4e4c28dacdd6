#pragma once
// The full-page certificates and transit guides: one print procedure, run with the
// layout values of each variant (TLayoutFolhaCheia). Every variant prints on RDprint1
// of the host's certificate form into the report the host has open, with font set 64
// and the colour clNone:
//
//   product check     the edible flags of the order of Q_Relatorio's current row; none:
//                     "Não há produtos para imprimir!" and the silent abort, nothing
//                     printed or stamped; otherwise the first flag read picks the page
//                     kind (edible or not), each with its own geometry.
//   header values     from Q_Relatorio's first row: consignee, shipper and sender (the
//                     override edit when its trimmed text is not empty), emission date.
//   observation       Memo1 and the first row's OBSERVACAO_CERTIFICADO; b lines, one per
//                     started piece of LarguraObservacao characters, are reserved at
//                     the foot of the first page's item area (e := F + N - 1 - b).
//   batch stamping    the production batches of the row's order and product get the
//                     document type ("G" for item 0 of RororiRadioGroup1, else "C") and
//                     the certificate number: per row in the certificates, once for the
//                     first row in the guides.
//   row loop          item rows from line F; a full page is closed by the footer block
//                     and continued on a new page; after the first N - b rows the
//                     observation goes on the reserved lines.
//   closing           the observation built again from the last row goes on the lines
//                     below e of the last page after "x" filler lines, new pages as
//                     needed; then the final footer.
//
// Two rules keep every print finite, whatever the observation: (1) an observation
// longer than eight pieces reserves eight lines, and what does not fit on them is
// carried on to further pages, at the foot of the item area after the filler lines,
// each full page closed by the footer block; (2) when the first row reserved no line
// but the observation built again at the end is not empty, the reservation is taken
// from that text.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace korvo {

class TF_CertificadoInspecao;

// The cells of the footer block, in the order they are written.
enum TCelulaRodape : int {
    crNotas, crSerie, crPesoPagina, crQuantidadePagina, crGraus,
    crPontoEmbarque, crRemetente, crMarca, crConsignatario, crOrigem,
    crEmbarcador, crVeiculo, crDestino, crHoraLacre, crNumeroLacre,
    crVias, crCidade, crDia, crMes, crAno,
    crQuantidadeCelulas
};

struct TPosicao {
    int Linha = 0;
    int Coluna = 0;
};

// The footer blocks of a print: at a page break of the row loop, at a page break of the
// closing observation, and the final one.
enum class TRodape { QuebraDeItens, QuebraDeObservacao, Final };

// Geometry of one page kind.
struct TGeometria {
    int PrimeiraLinha = 0;    // F, the first item line
    int LinhasItens = 0;      // N, item lines per page
    int ColDescricao = 0, ColPeso = 0, ColQuantidade = 0, ColEmbalagem = 0;
    int ColObservacao = 0;    // filler lines and observation pieces
    std::array<TPosicao, crQuantidadeCelulas> Rodape{};
    // Footer blocks whose city and date line shows today's date when
    // IMPRIME_DADOS_CERTIFICADO is not 1 (bits 1 << TRodape).
    int HojeSemDadosEmpresa = 0;
};

inline constexpr int RodapesDeQuebra = (1 << int(TRodape::QuebraDeItens)) | (1 << int(TRodape::QuebraDeObservacao));
inline constexpr int TodosOsRodapes = RodapesDeQuebra | (1 << int(TRodape::Final));

// A footer cell that one footer block of one page kind writes at another column.
enum class TCondicaoDesvio {
    Sempre,
    SemTextoDoEdit,        // only when the text is not the override edit's
    ComDadosDaEmpresa,     // only when IMPRIME_DADOS_CERTIFICADO is 1
};
struct TDesvioColuna {
    bool Comestivel = true;
    TRodape Rodape = TRodape::Final;
    TCelulaRodape Celula = crNotas;
    int Coluna = 0;
    TCondicaoDesvio Condicao = TCondicaoDesvio::Sempre;
};

// The two ways the statements of the family are written: the certificates' (indented)
// and the Drumeta guides' (flat lines), TFormaSql of the kit (PassosImpressao.h).
enum class TEstiloSql { Certificado, Guia };

// A company code whose legal name is the shipper of the not-edible page kind.
struct TEmbarcadorDaEmpresa {
    int CodigoEmpresa = 0;
    const char* Embarcador = "";
};

struct TLayoutFolhaCheia {
    TGeometria Comestivel;
    TGeometria NaoComestivel;
    int LarguraObservacao = 120;

    TEstiloSql EstiloSql = TEstiloSql::Certificado;
    const char* TagVerificacao = nullptr;   // program tag of the product check
    const char* TagSelecao = nullptr;       // of the stamping block's select
    const char* TagAtualizacao = nullptr;   // of the stamping block's update

    // Logic of the variant.
    bool CarimboUmaVezPorImpressao = false; // guides: the first row's batches, once
    bool DataEmissaoHojeSemEdit = false;    // no date in edit_data_emissao: today, not DATA_EMISSAO
    bool MemoSemAparar = false;             // Memo1's text joins untrimmed
    bool PresetAntesDaVerificacao = false;  // page preset written before the product check
    bool PresetDepoisDaVerificacao = false; //   or after it
    int PresetLinhas = 0, PresetColunas = 0, PresetEspacamento = 0, PresetPitch = 0;
    const char* RemetenteFixo = nullptr;    // the sender printed, edit_remetente and REMETENTE unread
    bool OrigemComEdtSIF = true;            // "SIF - " + EdtSIF before "SIF - " + SIF
    const char* ColunaVeiculo = "PLACAS";
    int LimiteConsignatario = 0;            // at most this many characters (DIVERSOS whole); 0: all
    const char* HoraLacreZerada = nullptr;  // printed when the seal time is 0
    const char* FormatoAno = "YYYY";
    std::vector<TEmbarcadorDaEmpresa> EmbarcadorNaoComestivel = {};
    std::vector<TDesvioColuna> Desvios = {};
};

// Prints one document of the family with these layout values (see above).
void ImprimeFolhaCheia(TF_CertificadoInspecao** form, const TLayoutFolhaCheia& layout);

// Reserved observation lines of a text of that length: one per started piece, at most 8.
int LinhasReservadas(int comprimento, int largura);

} // namespace korvo

namespace korvo {

// The edible geometry of the Drumeta certificate, which the Tarvena plant prints for
// every product, certificate and guide alike.
extern const TGeometria kGeometriaDrumetaComestivel;

} // namespace korvo
