// The compact prints whose footer is their own table of cells printed at the current
// line: the Pelvora certificate and guide, the Nordalfe and Cresvilo certificates with
// header values and the two-model Nordalfe and Cresvilo guides. Lines of the footer
// cells count from the current line; columns are before the print's column offset.
#include "prints/compact/Compacta.h"
#include "prints/compact/ImpressoesCompactas.h"

#include <vector>

namespace korvo {

namespace {

// Describes six prints as constant layouts and passes the matching one to ImprimeCompacto, which
// does the printing. A layout ties an item area to a table of footer cells, and since those cells
// count from the line where the footer starts, a change in the first line or the number of item
// lines moves the whole footer. The Pelvora tables come from one builder function fed with
// columns, the others are written out. The Pelvora certificate and the Nordalfe guide hold two
// geometries, each with its own footer; the other prints have one.
constexpr TAcaoCelula SIF = TAcaoCelula::ReabreSIF;
// Font value given to the date cells of each footer here and to the city cells of the Nordalfe and
// Cresvilo guides. The Pelvora city cell leaves its font at the default.
constexpr int f16 = 16;

// Every page break writes "CONTINUA..." on the line the footer leaves.
constexpr TQuebraCompacta kContinua{.Continua = TContinua::NaLinhaAtual};

// Shared by both Pelvora prints and the Nordalfe certificate, whose observation starts at column
// 5. The other layouts start further right and give their own width: 5 + 132 and 7 + 130 both come
// to 137, so start and width should change together.
const TCortePedaco kAsteriscos132{.Largura = 132, .Limpa = false, .PreencheDepois = '*'};

// ---------------------------------------------------------------- Pelvora

// The footers of the Pelvora prints: the totals line at the footer's line, the shipment
// parties below it (the left column only on some pages), copies, city and date.
struct TPosicoesPelvora {
    // Columns of the totals line. The tables below fill this struct by position, so the order of
    // the members is part of their meaning: two numbers exchanged, or a new int put between them,
    // would still compile and move the wrong cell.
    int notas, serie, peso, quantidade, graus;
    // Governs four cells at column 34: place of shipment, brand, origin and plate. The seal hour
    // also stands at column 34 but is printed on each page, whatever this says.
    bool colunaEsquerda;
    int vias;          // 0: no copies cell
    // Only a switch, unlike vias, which is a column as well: the city's own column is fixed in
    // CelulasPelvora.
    bool cidade;
    // Columns of the date cells, which have no switch and are present in each table.
    int dia, mes, ano;
};

// Turns one set of positions into a cell list by joining fixed groups with optional ones. The
// edible page gets 21 cells, the not-edible page 15 and the guide 20, the difference being the
// left column, the copies and the city.
std::vector<TCelulaRodape> CelulasPelvora(const TPosicoesPelvora& p) {
    std::vector<TCelulaRodape> c = {
        {.Linha = 0, .Coluna = p.notas, .Campo = cpNotas},
        {.Linha = 0, .Coluna = p.serie, .Campo = cpSerie},
        {.Linha = 0, .Coluna = p.peso, .Campo = cpPeso, .Largura = 15},
        {.Linha = 0, .Coluna = p.quantidade, .Campo = cpQuantidade, .Largura = 9},
        {.Linha = 0, .Coluna = p.graus, .Campo = cpGraus},
    };
    if (p.colunaEsquerda)
        c.insert(c.end(), {{.Linha = 2, .Coluna = 34, .Campo = cpPontoEmbarque},
                           {.Linha = 3, .Coluna = 34, .Campo = cpMarca},
                           {.Linha = 4, .Coluna = 34, .Campo = cpOrigem},
                           {.Linha = 5, .Coluna = 34, .Campo = cpPlaca, .Texto = "RODOVIARIO - "}});
    // The list is not sorted by line: it goes 6, 6, 2, 3, 4, 5, which works because each line
    // counts from the start of the footer and not from the cell before. The action cell has no
    // position of its own, so keep it directly before the shipper when adding cells.
    c.insert(c.end(), {{.Linha = 6, .Coluna = 34, .Campo = cpHoraLacre},
                       {.Linha = 6, .Coluna = 90, .Campo = cpNumeroLacre},
                       {.Linha = 2, .Coluna = 90, .Campo = cpRemetente},
                       {.Linha = 3, .Coluna = 90, .Campo = cpConsignatario},
                       {.Acao = SIF},
                       {.Linha = 4, .Coluna = 90, .Campo = cpEmbarcador},
                       {.Linha = 5, .Coluna = 90, .Campo = cpDestino}});
    // Zero serves as the off switch, so column 0 itself cannot be asked for. The edible page
    // passes 72 and the guide 70.
    if (p.vias) c.push_back({.Linha = 8, .Coluna = p.vias, .Campo = cpVias});
    // The width keeps the city clear of the day on the same line: 63 + 30 is 93, and the edible
    // page, the only one with a city, puts the day at 95. A day column below 93 would need a
    // narrower city.
    if (p.cidade) c.push_back({.Linha = 10, .Coluna = 63, .Campo = cpCidadeEmpresa, .Sufixo = ",", .Largura = 30});
    c.insert(c.end(), {{.Linha = 10, .Coluna = p.dia, .Campo = cpDia, .Fonte = f16},
                       {.Linha = 10, .Coluna = p.mes, .Campo = cpMes, .Fonte = f16},
                       {.Linha = 10, .Coluna = p.ano, .Campo = cpAno2, .Fonte = f16}});
    return c;
}

// Edible page: the weight, quantity, packing and degrees columns 4 to the left.
const std::vector<TCelulaRodape> kPelvoraComestivel = CelulasPelvora({23, 56, 73, 93, 110, true, 72, true, 95, 108, 131});
// Not-edible page (COMESTIVEL 0, or any value other than 1): no left column, copies or
// city; the footer one line below the item area, at line 25 as on the edible page.
const std::vector<TCelulaRodape> kPelvoraNaoComestivel = CelulasPelvora({23, 56, 77, 97, 114, false, 0, false, 76, 104, 122});
// Takes the weight, quantity and degrees columns of the not-edible page (77, 97, 114) and the left
// column and date columns of the edible one. Notes and series stand 3 further left, at 20 and 53.
const std::vector<TCelulaRodape> kPelvoraGuia = CelulasPelvora({20, 53, 77, 97, 114, true, 70, false, 95, 108, 131});

// COMESTIVEL 1 selects Geometria, any other value Segunda. Both bring the footer to the same line:
// 15 + 10 is 25, and 12 + 12 plus the one line of AvancoAntes is 25 too. Changing the first line
// or the number of item lines in one of them breaks that match unless AvancoAntes makes up for it.
const TLayoutCompacto kCertificadoPelvora{
    .Escolha = TEscolhaGeometria::PeloComestivel,
    .Geometria = {.PrimeiraLinha = 15, .LinhasItens = 10,
                  .ColDescricao = 5, .ColPeso = 73, .ColQuantidade = 93, .ColEmbalagem = 110,
                  .Deslocamento = -1, .Rodape = kPelvoraComestivel, .ColObservacao = 5},
    .Segunda = {.PrimeiraLinha = 12, .LinhasItens = 12,
                .ColDescricao = 5, .ColPeso = 77, .ColQuantidade = 97, .ColEmbalagem = 114,
                .Deslocamento = -1, .Rodape = kPelvoraNaoComestivel,
                .AvancoAntes = 1, .ColObservacao = 5},
    .VerificaProdutos = true,
    .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagVerificacao = "/*PRG#8641*/"},
    .ViasSoAcimaDeZero = false,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .Corte = kAsteriscos132,
};

// Has the item area of the edible certificate page, but AvancoAntes puts the footer one line
// lower: 15 + 10 + 1 is 26, and the date, ten lines below, falls on 36. No column offset is set
// here, so the columns do not compare directly with the certificate's, which are shifted by -1.
const TLayoutCompacto kGuiaPelvora{
    .Geometria = {.PrimeiraLinha = 15, .LinhasItens = 10,
                  .ColDescricao = 5, .ColPeso = 77, .ColQuantidade = 97, .ColEmbalagem = 114,
                  .Rodape = kPelvoraGuia, .AvancoAntes = 1, .ColObservacao = 5},
    .VerificaProdutos = true,
    .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagVerificacao = "/*PRG#8637*/"},
    .ViasSoAcimaDeZero = false,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .Corte = kAsteriscos132,
};

// ---------------------------------------------------------------- Nordalfe and Cresvilo certificates

const TCelulaRodape kNordalfeCertificado[] = {
    {.Linha = 0, .Coluna = 20, .Campo = cpNotas},
    {.Linha = 0, .Coluna = 54, .Campo = cpSerie},
    {.Linha = 0, .Coluna = 78, .Campo = cpPeso, .Largura = 15},
    {.Linha = 0, .Coluna = 95, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 0, .Coluna = 111, .Campo = cpGraus},
    {.Linha = 2, .Coluna = 25, .Campo = cpPontoEmbarque},
    {.Linha = 2, .Coluna = 93, .Campo = cpRemetente},
    {.Linha = 3, .Coluna = 24, .Campo = cpMarca},
    {.Linha = 3, .Coluna = 94, .Campo = cpConsignatario},
    {.Linha = 4, .Coluna = 28, .Campo = cpOrigem},
    {.Linha = 4, .Coluna = 93, .Campo = cpEmbarcador},
    {.Linha = 5, .Coluna = 25, .Campo = cpPlaca, .Texto = "RODOVIARIO - "},
    {.Linha = 5, .Coluna = 92, .Campo = cpDestino},
    {.Linha = 6, .Coluna = 29, .Campo = cpHoraLacre},
    {.Linha = 6, .Coluna = 93, .Campo = cpNumeroLacre},
    {.Linha = 7, .Coluna = 61, .Campo = cpVias},
    {.Linha = 9, .Coluna = 95, .Campo = cpDia, .Fonte = f16},
    {.Linha = 9, .Coluna = 105, .Campo = cpMes, .Fonte = f16},
    {.Linha = 9, .Coluna = 134, .Campo = cpAno2, .Fonte = f16},
};

const TCelulaRodape kCresviloCertificado[] = {
    {.Linha = 1, .Coluna = 25, .Campo = cpNotas},
    {.Linha = 1, .Coluna = 55, .Campo = cpSerie},
    {.Linha = 1, .Coluna = 75, .Campo = cpPeso, .Largura = 15},
    {.Linha = 1, .Coluna = 95, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 1, .Coluna = 120, .Campo = cpGraus},
    {.Linha = 3, .Coluna = 25, .Campo = cpPontoEmbarque},
    {.Linha = 3, .Coluna = 87, .Campo = cpRemetente},
    {.Linha = 4, .Coluna = 23, .Campo = cpMarca},
    {.Linha = 4, .Coluna = 89, .Campo = cpConsignatario},
    {.Linha = 5, .Coluna = 32, .Campo = cpOrigem},
    {.Linha = 5, .Coluna = 88, .Campo = cpEmbarcador},
    {.Linha = 6, .Coluna = 25, .Campo = cpPlaca, .Texto = "RODOVIARIO - "},
    {.Linha = 6, .Coluna = 84, .Campo = cpDestino},
    {.Linha = 7, .Coluna = 32, .Campo = cpHoraLacre},
    {.Linha = 7, .Coluna = 87, .Campo = cpNumeroLacre},
    {.Linha = 8, .Coluna = 64, .Campo = cpVias},
    {.Linha = 11, .Coluna = 87, .Campo = cpDia, .Fonte = f16},
    {.Linha = 11, .Coluna = 95, .Campo = cpMes, .Fonte = f16},
    {.Linha = 11, .Coluna = 132, .Campo = cpAno2, .Fonte = f16},
};

const TLayoutCompacto kCertificadoNordalfe{
    .Geometria = {.PrimeiraLinha = 14, .LinhasItens = 10,
                  .ColDescricao = 5, .ColPeso = 78, .ColQuantidade = 95, .ColEmbalagem = 111,
                  .Rodape = kNordalfeCertificado, .AvancoDepois = 1, .ColObservacao = 5},
    .VerificaProdutos = true,
    .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagVerificacao = "/*PRG#8936*/"},
    .Cabecalho = TCabecalho::EditsDeCabecalho,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .SeparadorObservacao = " ",
    .Corte = kAsteriscos132,
};

// Differs from the Nordalfe certificate in the two limits of 34, one for the header values and one
// for the consignee edit; the guide of the same name sets only the second. The observation starts
// at 7, two columns further right, and its width is two less, 130.
const TLayoutCompacto kCertificadoCresvilo{
    .Geometria = {.PrimeiraLinha = 12, .LinhasItens = 11,
                  .ColDescricao = 7, .ColPeso = 75, .ColQuantidade = 95, .ColEmbalagem = 120,
                  .Rodape = kCresviloCertificado, .AvancoDepois = 2, .ColObservacao = 7},
    .VerificaProdutos = true,
    .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagVerificacao = "/*PRG#8992*/"},
    .Cabecalho = TCabecalho::EditsDeCabecalho,
    .LimiteCabecalho = 34,
    .LimiteEditConsignatario = 34,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .SeparadorObservacao = " ",
    .Corte = {.Largura = 130, .Limpa = false, .PreencheDepois = '*'},
};

// ---------------------------------------------------------------- two-model guides

const TCelulaRodape kNordalfeGuiaModelo1[] = {
    {.Linha = 1, .Coluna = 25, .Campo = cpNotas},
    {.Linha = 1, .Coluna = 57, .Campo = cpSerie},
    {.Linha = 1, .Coluna = 70, .Campo = cpPeso, .Largura = 15},
    {.Linha = 1, .Coluna = 90, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 1, .Coluna = 110, .Campo = cpGraus},
    {.Linha = 3, .Coluna = 32, .Campo = cpPontoEmbarque},
    {.Linha = 3, .Coluna = 92, .Campo = cpRemetente},
    {.Linha = 4, .Coluna = 30, .Campo = cpMarca},
    {.Linha = 4, .Coluna = 97, .Campo = cpConsignatario},
    {.Linha = 5, .Coluna = 37, .Campo = cpOrigem},
    {.Linha = 5, .Coluna = 95, .Campo = cpEmbarcadorDaLinha},
    {.Linha = 6, .Coluna = 30, .Texto = "RODOVIARIO"},
    {.Linha = 6, .Coluna = 55, .Campo = cpEmbarcadorCabecalho},
    {.Linha = 6, .Coluna = 90, .Campo = cpDestino},
    {.Linha = 7, .Coluna = 39, .Campo = cpHoraLacre},
    {.Linha = 7, .Coluna = 92, .Campo = cpNumeroLacre},
    {.Linha = 9, .Coluna = 78, .Campo = cpVias},
    {.Linha = 11, .Coluna = 50, .Campo = cpCidade, .Sufixo = ",", .Largura = 24, .Fonte = f16},
    {.Linha = 11, .Coluna = 95, .Campo = cpDia, .Fonte = f16},
    {.Linha = 11, .Coluna = 108, .Campo = cpMes, .Fonte = f16},
    {.Linha = 11, .Coluna = 134, .Campo = cpAno2, .Fonte = f16},
};

// Model 2 spaces the shipment lines two apart (3, 5, 7, 9, 11) where model 1 has them on 3 to 7.
// It also takes the shipper from cpEmbarcador and joins the plate to the transport text, while
// model 1 uses cpEmbarcadorDaLinha and prints the text and cpEmbarcadorCabecalho as separate
// cells.
const TCelulaRodape kNordalfeGuiaModelo2[] = {
    {.Linha = 1, .Coluna = 32, .Campo = cpNotas},
    {.Linha = 1, .Coluna = 63, .Campo = cpSerie},
    {.Linha = 1, .Coluna = 70, .Campo = cpPeso, .Largura = 15},
    {.Linha = 1, .Coluna = 90, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 1, .Coluna = 114, .Campo = cpGraus},
    {.Linha = 3, .Coluna = 27, .Campo = cpPontoEmbarque},
    {.Linha = 3, .Coluna = 98, .Campo = cpRemetente},
    {.Linha = 5, .Coluna = 26, .Campo = cpMarca},
    {.Linha = 5, .Coluna = 103, .Campo = cpConsignatario},
    {.Linha = 7, .Coluna = 35, .Campo = cpOrigem},
    {.Linha = 7, .Coluna = 102, .Campo = cpEmbarcador},
    {.Linha = 9, .Coluna = 28, .Campo = cpPlaca, .Texto = "RODOVIARIO - "},
    {.Linha = 9, .Coluna = 97, .Campo = cpDestino},
    {.Linha = 11, .Coluna = 36, .Campo = cpHoraLacre},
    {.Linha = 11, .Coluna = 100, .Campo = cpNumeroLacre},
    {.Linha = 13, .Coluna = 75, .Campo = cpVias},
    {.Linha = 21, .Coluna = 50, .Campo = cpCidade, .Sufixo = ",", .Largura = 24, .Fonte = f16},
    {.Linha = 21, .Coluna = 92, .Campo = cpDia, .Fonte = f16},
    {.Linha = 21, .Coluna = 103, .Campo = cpMes, .Fonte = f16},
    {.Linha = 21, .Coluna = 134, .Campo = cpAno2, .Fonte = f16},
};

// Both models of the Cresvilo guide print these cells; the brand stands at 30 when the
// transfer box gives it, at 34 otherwise.
const TCelulaRodape kCresviloGuia[] = {
    {.Linha = 0, .Coluna = 33, .Campo = cpNotas},
    {.Linha = 0, .Coluna = 64, .Campo = cpSerie},
    {.Linha = 0, .Coluna = 75, .Campo = cpPeso, .Largura = 15},
    {.Linha = 0, .Coluna = 95, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 0, .Coluna = 119, .Campo = cpGraus},
    {.Linha = 1, .Coluna = 36, .Campo = cpPontoEmbarque},
    {.Linha = 1, .Coluna = 100, .Campo = cpRemetente},
    {.Linha = 2, .Coluna = 30, .Campo = cpMarca, .Quando = ccTransferencia},
    {.Linha = 2, .Coluna = 34, .Campo = cpMarca, .Quando = ccSemTransferencia},
    {.Linha = 2, .Coluna = 104, .Campo = cpConsignatario},
    {.Linha = 3, .Coluna = 44, .Campo = cpOrigem},
    {.Linha = 3, .Coluna = 102, .Campo = cpEmbarcador},
    {.Linha = 4, .Coluna = 36, .Campo = cpPlaca, .Texto = "RODOVIARIO - "},
    {.Linha = 4, .Coluna = 97, .Campo = cpDestino},
    {.Linha = 5, .Coluna = 45, .Campo = cpHoraLacre},
    {.Linha = 5, .Coluna = 101, .Campo = cpNumeroLacre},
    {.Linha = 6, .Coluna = 87, .Campo = cpVias},
    {.Linha = 9, .Coluna = 38, .Campo = cpCidade, .Sufixo = ",", .Largura = 24, .Fonte = f16},
    {.Linha = 9, .Coluna = 84, .Campo = cpDia, .Fonte = f16},
    {.Linha = 9, .Coluna = 95, .Campo = cpMes, .Fonte = f16},
    {.Linha = 9, .Coluna = 132, .Campo = cpAno2, .Fonte = f16},
};

const TLayoutCompacto kGuiaNordalfe{
    .Escolha = TEscolhaGeometria::PeloModelo,
    .Geometria = {.PrimeiraLinha = 15, .LinhasItens = 9,
                  .ColDescricao = 8, .ColPeso = 70, .ColQuantidade = 90, .ColEmbalagem = 110,
                  .Rodape = kNordalfeGuiaModelo1, .AvancoDepois = 2, .ColObservacao = 8},
    .Segunda = {.PrimeiraLinha = 16, .LinhasItens = 12,
                .ColDescricao = 8, .ColPeso = 70, .ColQuantidade = 90, .ColEmbalagem = 114,
                .Rodape = kNordalfeGuiaModelo2, .AvancoDepois = 2, .ColObservacao = 8},
    .Cabecalho = TCabecalho::EditsDeCabecalho,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .Corte = {.Largura = 128, .Limpa = false, .PreencheDepois = '*'},
};

const TLayoutCompacto kGuiaCresvilo{
    .Geometria = {.PrimeiraLinha = 12, .LinhasItens = 12,
                  .ColDescricao = 13, .ColPeso = 75, .ColQuantidade = 95, .ColEmbalagem = 119,
                  .Rodape = kCresviloGuia, .ColObservacao = 13},
    .Cabecalho = TCabecalho::EditsDeCabecalho,
    .LimiteEditConsignatario = 34,
    .QuebraItens = kContinua,
    .QuebraObservacao = kContinua,
    .Corte = {.Largura = 125, .Limpa = false, .PreencheDepois = '*'},
};

} // namespace

// The Pelvora tables are vectors filled at program start, so this print must not be called while
// global objects of other source files are still being constructed. The caller does not say which
// page it wants: the layout leaves that to COMESTIVEL.
void ImprimeCertificadoSanitarioPelvora(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kCertificadoPelvora); }
void ImprimeGuiaTransitoPelvora(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaPelvora); }
void ImprimeCertificadoSanitarioNordalfe(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kCertificadoNordalfe); }
// The form goes on as the pointer to pointer it came in as and is not read here, so this function
// makes no check of its own on it.
void ImprimeCertificadoSanitarioCresviloAlimentos(TF_CertificadoInspecao** form) {
    ImprimeCompacto(form, kCertificadoCresvilo);
}
// One entry serves both models, since the layout carries the two geometries and the rule that
// picks one. A third model would not fit into these two slots.
void ImprimeGuiaTransitoNordalfe(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaNordalfe); }
void ImprimeGuiaTransitoCresviloAlimentos(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaCresvilo); }

} // namespace korvo
