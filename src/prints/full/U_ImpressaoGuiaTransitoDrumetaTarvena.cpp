// Transit guide of the Drumeta firm's Tarvena plant: the Drumeta edible certificate
// page for every product, with the guides' statements tagged for the plant.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TLayoutFolhaCheia& Layout() {
    static const TLayoutFolhaCheia layout{
        .Comestivel = kGeometriaDrumetaComestivel,
        .NaoComestivel = kGeometriaDrumetaComestivel,
        .EstiloSql = TEstiloSql::Guia,
        .TagVerificacao = "/*PRG# 8273*/",
        .TagSelecao = "/*PRG# 8273*/",
        .TagAtualizacao = "/*PRG# 8273*/",
        .CarimboUmaVezPorImpressao = true,
        .DataEmissaoHojeSemEdit = true,
        .Desvios = {{true, TRodape::Final, crAno, 148, TCondicaoDesvio::ComDadosDaEmpresa}},
    };
    return layout;
}

} // namespace

void ImprimeGuiaTransitoDrumetaTarvena(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, Layout()); }

} // namespace korvo
