// Sanitary certificate of the Drumeta firm's Tarvena plant: the Drumeta edible page
// for every product.
#include "prints/full/FolhaCheia.h"
#include "prints/full/ImpressoesFolhaCheia.h"

namespace korvo {

namespace {

const TLayoutFolhaCheia& Layout() {
    static const TLayoutFolhaCheia layout{
        .Comestivel = kGeometriaDrumetaComestivel,
        .NaoComestivel = kGeometriaDrumetaComestivel,
        .TagSelecao = "/*PRG# 8274*/",
        .TagAtualizacao = "/*PRG# 8274*/",
        .DataEmissaoHojeSemEdit = true,
    };
    return layout;
}

} // namespace

void ImprimeCertificadoSanitarioDrumetaTarvena(TF_CertificadoInspecao** form) { ImprimeFolhaCheia(form, Layout()); }

} // namespace korvo
