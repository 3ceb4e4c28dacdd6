// Sanitary certificate of the Drumeta firm's Pesvalo plant: sixteen item lines from
// line 20, the consignee cut to 36 characters, "XXXXXX" for a seal time of 0, a
// two-digit year, and a few cells of some footer blocks three columns further right.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

TGeometria Geometria(int colunaGraus, int colunaCidade) {
    return {
        .PrimeiraLinha = 20, .LinhasItens = 16,
        .ColDescricao = 8, .ColPeso = 77, .ColQuantidade = 100, .ColEmbalagem = 130, .ColObservacao = 8,
        .Rodape = {{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, colunaGraus},
                    {40, 37}, {40, 110}, {42, 37}, {42, 112}, {44, 40},
                    {44, 112}, {46, 34}, {46, 112}, {48, 49}, {48, 112},
                    {50, 90}, {53, colunaCidade}, {53, 101}, {53, 117}, {53, 150}}},
    };
}

const TLayoutFolhaCheia kLayout{
    .Comestivel = Geometria(132, 64),
    .NaoComestivel = Geometria(130, 62),
    .TagSelecao = "/*PRG# 6111*/",
    .DataEmissaoHojeSemEdit = true,
    .LimiteConsignatario = 36,
    .HoraLacreZerada = "XXXXXX",
    .FormatoAno = "YY",
    .Desvios = {
        {true, TRodape::Final, crDestino, 115, TCondicaoDesvio::SemTextoDoEdit},
        {true, TRodape::Final, crNumeroLacre, 115, TCondicaoDesvio::Sempre},
        {false, TRodape::QuebraDeItens, crNumeroLacre, 115, TCondicaoDesvio::Sempre},
        {false, TRodape::Final, crConsignatario, 115, TCondicaoDesvio::SemTextoDoEdit},
    },
};

} // namespace

void ImprimeCertificadoSanitarioDrumetaPesvalo(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, kLayout); }

} // namespace korvo
