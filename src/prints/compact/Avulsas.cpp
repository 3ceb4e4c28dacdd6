// The stand-alone certificate and guide of the Calvessa firm: the items typed on the
// stand-alone form, its fixed-line footers, no statement of their own. An observation
// that finds the page's item area full goes on a new page behind the footer.
#include "prints/compact/Compacta.h"
#include "prints/compact/ImpressoesCompactas.h"

namespace korvo {

namespace {

// Used only for the day, month and year cells of the two footers.
constexpr int f16 = 16;

const TCelulaRodape kRodapeGuia[] = {
    {.Linha = 27, .Coluna = 18, .Campo = cpNotas},
    {.Linha = 27, .Coluna = 58, .Campo = cpSerie},
    {.Linha = 27, .Coluna = 122, .Campo = cpGraus},
    {.Linha = 27, .Coluna = 76, .Campo = cpPeso, .Largura = 15},
    {.Linha = 27, .Coluna = 96, .Campo = cpQuantidade, .Largura = 9},
    {.Linha = 29, .Coluna = 28, .Campo = cpPontoEmbarque},
    {.Linha = 29, .Coluna = 84, .Campo = cpRemetente},
    {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
    {.Linha = 31, .Coluna = 84, .Campo = cpConsignatario},
    {.Linha = 32, .Coluna = 35, .Campo = cpOrigem},
    {.Linha = 32, .Coluna = 86, .Campo = cpEmbarcador},
    {.Linha = 34, .Coluna = 33, .Campo = cpMeioTransporte},
    {.Linha = 34, .Coluna = 84, .Campo = cpDestino},
    {.Linha = 35, .Coluna = 35, .Campo = cpHoraLacre},
    {.Linha = 35, .Coluna = 84, .Campo = cpNumeroLacre},
    {.Linha = 37, .Coluna = 74, .Campo = cpVias},
    {.Linha = 39, .Coluna = 72, .Campo = cpCidadeEmpresa},
    {.Linha = 39, .Coluna = 98, .Campo = cpDia, .Fonte = f16},
    {.Linha = 39, .Coluna = 110, .Campo = cpMes, .Fonte = f16},
    {.Linha = 39, .Coluna = 128, .Campo = cpAno4, .Fonte = f16},
};

const TCelulaRodape kRodapeCertificado[] = {
    {.Linha = 24, .Coluna = 22, .Campo = cpNotas},
    {.Linha = 24, .Coluna = 52, .Campo = cpSerie},
    {.Linha = 24, .Coluna = 76, .Campo = cpPeso, .Largura = 15},
    {.Linha = 24, .Coluna = 97, .Campo = cpQuantidade, .Largura = 10},
    {.Linha = 24, .Coluna = 116, .Campo = cpGraus},
    {.Linha = 26, .Coluna = 86, .Campo = cpRemetente},
    {.Linha = 27, .Coluna = 86, .Campo = cpConsignatario},
    {.Linha = 28, .Coluna = 86, .Campo = cpEmbarcador},
    {.Linha = 28, .Coluna = 36, .Campo = cpOrigem},
    {.Linha = 29, .Coluna = 29, .Campo = cpMeioTransporte},
    {.Linha = 29, .Coluna = 86, .Campo = cpDestino},
    {.Linha = 30, .Coluna = 30, .Campo = cpHoraLacre},
    {.Linha = 30, .Coluna = 86, .Campo = cpNumeroLacre},
    {.Linha = 31, .Coluna = 61, .Campo = cpVias},
    {.Linha = 34, .Coluna = 76, .Campo = cpDia, .Fonte = f16},
    {.Linha = 34, .Coluna = 86, .Campo = cpMes, .Fonte = f16},
    {.Linha = 34, .Coluna = 126, .Campo = cpAno2, .Fonte = f16},
};

// Shared by both layouts, for the pieces of the observation and for the filler lines that follow
// once the text is used up.
const TCortePedaco kPedacoComX{.Largura = 126, .PreencheAntes = 'X'};

// Items to line 26, observation and X lines to line 25.
const TLayoutCompacto kGuia{
    .Geometria = {.PrimeiraLinha = 12, .LinhasItens = 15,
                  .ColDescricao = 5, .ColPeso = 76, .ColQuantidade = 96, .ColEmbalagem = 115,
                  .Rodape = kRodapeGuia, .ColFechamento = 5, .ColObservacao = 5},
    .Carimba = false,
    .TipoRodape = TTipoRodape::LinhasFixas,
    .QuebraObservacao = {.Limite = 14},
    .ColunaQuantidade = "VOLUME",
    .ColunaEmbalagem = "NATUREZA",
    .DevolveAoFormulario = false,
    .Fechamento = true,
    .LimiteFechamento = 15,
    .AsteriscosFechamento = 74,
    .Partes = TPartesObservacao::MemoAvulso,
    .PrefixoObservacao = "OBS:",
    .Corte = kPedacoComX,
    .LimiteEnchimento = 14,
};

// Items, observation and X lines to line 22; "CONTINUA..." beside the last item when the
// closing line or the observation needs a new page.
const TLayoutCompacto kCertificado{
    .Geometria = {.PrimeiraLinha = 11, .LinhasItens = 12,
                  .ColDescricao = 9, .ColPeso = 76, .ColQuantidade = 97, .ColEmbalagem = 110,
                  .LarguraQuantidade = 10, .Rodape = kRodapeCertificado,
                  .ColContinua = 124, .ColFechamento = 9, .ColObservacao = 9},
    .Carimba = false,
    .TipoRodape = TTipoRodape::LinhasFixas,
    .QuebraFechamento = {.Continua = TContinua::NaUltimaLinha},
    .QuebraObservacao = {.Continua = TContinua::NaUltimaLinha},
    .ColunaQuantidade = "VOLUME",
    .ColunaEmbalagem = "NATUREZA",
    .DevolveAoFormulario = false,
    .Fechamento = true,
    .FechamentoSempre = true,
    .AsteriscosFechamento = 73,
    .Partes = TPartesObservacao::MemoAvulso,
    .PrefixoObservacao = "",
    .Corte = kPedacoComX,
};

} // namespace

void ImprimeGuiaTransitoAvulsoCalvessa(TF_CertificadoInspecaoAvulsa** form) { ImprimeCompactoAvulso(form, kGuia); }
void ImprimeCertificadoSanitarioAvulsoCalvessa(TF_CertificadoInspecaoAvulsa** form) {
    ImprimeCompactoAvulso(form, kCertificado);
}

} // namespace korvo
