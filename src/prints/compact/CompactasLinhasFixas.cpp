// The compact prints whose own footer stands at fixed lines: the Orlanta certificate and
// guide (a long item area with production and validity lines) and the Gelvano Trebisco
// guide (the memo line by line, the SIF list in the footer). Columns are before the
// print's column offset of -5.
#include "prints/compact/Compacta.h"
#include "prints/compact/ImpressoesCompactas.h"

#include <vector>

namespace korvo {

namespace {

// Describes three prints as constant data and hands each description to ImprimeCompacto, which
// does the printing. A layout joins the item area, the settings for page breaks and text, and a
// table of footer cells whose lines are fixed on the page. The two Orlanta prints get table and
// layout from builder functions because they differ in few values; the Gelvano Trebisco guide is
// written out in full. The item area must end above the first footer line: 22 lines from 15 end at
// 36, before 38, and 12 lines from 11 end at 22, before 24.
constexpr int f16 = 16;
constexpr unsigned C = ccMetodoC;
constexpr unsigned O = ccOutroMetodo;

// Builds the list in three steps so that the one optional cell can fall in the middle: nine cells,
// the action cell if asked for, then ten more. The certificate gets 19 cells and the guide 20.
std::vector<TCelulaRodape> CelulasOrlanta(bool reabreSIF) {
    std::vector<TCelulaRodape> c = {
        {.Linha = 38, .Coluna = 25, .Campo = cpNotas},
        {.Linha = 38, .Coluna = 83, .Campo = cpSerie},
        {.Linha = 38, .Coluna = 98, .Campo = cpPeso, .Largura = 15},
        {.Linha = 38, .Coluna = 135, .Campo = cpGraus},
        {.Linha = 41, .Coluna = 34, .Campo = cpPontoEmbarque},
        {.Linha = 41, .Coluna = 101, .Campo = cpRemetente},
        {.Linha = 42, .Coluna = 33, .Campo = cpMarca},
        {.Linha = 42, .Coluna = 103, .Campo = cpConsignatario},
        {.Linha = 43, .Coluna = 40, .Campo = cpOrigem},
    };
    if (reabreSIF) c.push_back({.Acao = TAcaoCelula::ReabreSIF});
    c.insert(c.end(), {
        {.Linha = 43, .Coluna = 100, .Campo = cpEmbarcador},
        {.Linha = 44, .Coluna = 33, .Campo = cpMeioTransporte},
        {.Linha = 44, .Coluna = 98, .Campo = cpDestino},
        {.Linha = 45, .Coluna = 48, .Campo = cpHoraLacre},
        {.Linha = 46, .Coluna = 30, .Campo = cpNumeroLacre},
        {.Linha = 47, .Coluna = 99, .Campo = cpVias},
        {.Linha = 51, .Coluna = 72, .Campo = cpCidade, .Largura = 24, .Fonte = f16},
        {.Linha = 51, .Coluna = 120, .Campo = cpDia, .Fonte = f16},
        {.Linha = 51, .Coluna = 129, .Campo = cpMes, .Fonte = f16},
        {.Linha = 51, .Coluna = 157, .Campo = cpAno4, .Fonte = f16},
    });
    return c;
}

// Both tables must stay defined above the layouts that take them: objects in one file are
// initialised in the order of their definitions, and a layout built first would be given a vector
// not yet constructed.
const std::vector<TCelulaRodape> kRodapeOrlantaCertificado = CelulasOrlanta(false);
const std::vector<TCelulaRodape> kRodapeOrlantaGuia = CelulasOrlanta(true);

// Holds what the two Orlanta prints share; the parameters are the only differences between them. A
// change in the body therefore alters both the certificate and the guide.
TLayoutCompacto LayoutOrlanta(const std::vector<TCelulaRodape>& rodape, int larguraQuantidade, TQuebraCompacta quebraItens,
                              const char* tagCarimbo) {
    return {
        .Geometria = {.PrimeiraLinha = 15, .LinhasItens = 22,
                      .ColDescricao = 12, .ColPeso = 98, .ColQuantidade = 118, .ColEmbalagem = 135,
                      .LarguraQuantidade = larguraQuantidade, .Deslocamento = -5, .Rodape = rodape,
                      .ColContinua = 140, .ColObservacao = 12},
        .Sql = {.Pedidos = TPedidosDoDocumento::ListaIn, .TagSelecao = tagCarimbo},
        .Cabecalho = TCabecalho::EditsDeCabecalho,
        .TipoRodape = TTipoRodape::LinhasFixas,
        .OrigemVaziaNoMetodoC = true,
        .QuebraItens = quebraItens,
        .QuebraObservacao = {.Limite = 22, .Continua = TContinua::NaLinhaAtual},
        .LinhaValidade = true,
        .Partes = TPartesObservacao::SoMemo,
        .Corte = {.Largura = 150, .Limpa = false, .PreencheDepois = '*'},
        .LimiteEnchimento = 22,
    };
}

// The certificate breaks before a row once 22 lines are used, with the mark beside the
// last line used; the guide once 21 are, with the mark on the current line.
const TLayoutCompacto kCertificadoOrlanta =
    LayoutOrlanta(kRodapeOrlantaCertificado, 12, {.Limite = 22, .Continua = TContinua::NaUltimaLinha}, "/*PRG# 6111*/");
const TLayoutCompacto kGuiaOrlanta =
    LayoutOrlanta(kRodapeOrlantaGuia, 9, {.Limite = 21, .Continua = TContinua::NaLinhaAtual}, nullptr);

const TCelulaRodape kRodapeGelvanoTrebisco[] = {
    {.Linha = 24, .Coluna = 25, .Campo = cpNotas},
    {.Linha = 24, .Coluna = 55, .Campo = cpSerie},
    {.Linha = 24, .Coluna = 73, .Campo = cpPeso, .Largura = 15},
    {.Linha = 24, .Coluna = 96, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 24, .Coluna = 112, .Campo = cpGraus},
    {.Linha = 26, .Coluna = 26, .Campo = cpPontoEmbarque},
    {.Linha = 26, .Coluna = 89, .Campo = cpRemetente},
    {.Linha = 27, .Coluna = 25, .Campo = cpMarca},
    {.Linha = 27, .Coluna = 90, .Campo = cpConsignatario},
    {.Linha = 28, .Coluna = 27, .Campo = cpOrigem},
    {.Linha = 28, .Coluna = 33, .Texto = "S.I.F.", .Quando = C},
    {.Linha = 28, .Coluna = 38, .Texto = " ", .Quando = C, .Acao = TAcaoCelula::ListaSIF},
    {.Linha = 28, .Coluna = 52, .Texto = ",", .Quando = O, .Acao = TAcaoCelula::ListaSIF},
    {.Linha = 28, .Coluna = 89, .Campo = cpEmbarcador},
    {.Linha = 29, .Coluna = 25, .Campo = cpMeioTransporte},
    {.Linha = 29, .Coluna = 84, .Campo = cpDestino},
    {.Linha = 30, .Coluna = 88, .Campo = cpNumeroLacre},
    {.Linha = 30, .Coluna = 36, .Campo = cpHoraLacre},
    {.Linha = 31, .Coluna = 60, .Campo = cpVias, .Quando = C},
    {.Linha = 31, .Coluna = 64, .Campo = cpVias, .Quando = O},
    {.Linha = 32, .Coluna = 15, .Campo = cpObservacao1, .Quando = C},
    {.Linha = 33, .Coluna = 15, .Campo = cpObservacao2, .Quando = C},
    {.Linha = 34, .Coluna = 25, .Campo = cpCidade, .Largura = 24, .Fonte = f16, .Quando = C},
    {.Linha = 34, .Coluna = 75, .Campo = cpDia, .Fonte = f16, .Quando = C},
    {.Linha = 34, .Coluna = 95, .Campo = cpMes, .Fonte = f16, .Quando = C},
    {.Linha = 34, .Coluna = 120, .Campo = cpAno2, .Fonte = f16, .Quando = C},
    {.Linha = 35, .Coluna = 45, .Campo = cpCidade, .Largura = 24, .Fonte = f16, .Quando = O},
    {.Linha = 35, .Coluna = 86, .Campo = cpDia, .Fonte = f16, .Quando = O},
    {.Linha = 35, .Coluna = 96, .Campo = cpMes, .Fonte = f16, .Quando = O},
    {.Linha = 36, .Coluna = 125, .Campo = cpAno4, .Fonte = f16, .Quando = O},
};

// Under METODO_C the footer shows the form's page totals; the print clears them with its
// own at the start and at a page break, so that a page holding only memo lines shows 0,
// not the weight of the page before it again.
const TLayoutCompacto kGuiaGelvanoTrebisco{
    .Geometria = {.PrimeiraLinha = 11, .LinhasItens = 12,
                  .ColDescricao = 7, .ColPeso = 73, .ColQuantidade = 97, .ColEmbalagem = 113,
                  .Deslocamento = -5, .Rodape = kRodapeGelvanoTrebisco, .ColFechamento = 7, .ColRotuloMemo = 11},
    .Cabecalho = TCabecalho::EditsDeCabecalho,
    .TipoRodape = TTipoRodape::LinhasFixas,
    .OrigemVaziaNoMetodoC = true,
    .TotaisDoFormularioNoMetodoC = true,
    .ObservacaoDoPedidoNoMetodoC = true,
    .ZeraTotaisDoFormulario = true,
    .Fechamento = true,
    .LimiteFechamento = 12,
    .AsteriscosFechamento = 76,
    .Observacao = TObservacao::LinhasDoMemo,
};

} // namespace

// The layouts are filled at program start, not at compile time, since they take vectors. A global
// object in another source file must not print from its constructor, as these tables may not exist
// yet.
void ImprimeCertificadoSanitarioOrlanta(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kCertificadoOrlanta); }
void ImprimeGuiaTransitoOrlanta(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaOrlanta); }
void ImprimeGuiaTransitoGelvanoTrebisco(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kGuiaGelvanoTrebisco); }

} // namespace korvo
