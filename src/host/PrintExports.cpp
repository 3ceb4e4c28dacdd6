// The print exports: each hands the address of the host's form variable to its layout
// routine and returns when the routine returns; whatever the routine raises (the
// silent abort after its message, database errors) goes on into the host.
#include "prints/full/ImpressoesFolhaCheia.h"
#include "prints/kit/LibraryExports.h"

#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

using korvo::TF_CertificadoInspecao;

KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumeta(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta_lusqueira(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaLusqueira(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta_pesvalo(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaPesvalo(form); }
KORVO_EXPORT void ex_ImpressaoCertificadoSanitarioDrumetaTarvena(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaTarvena(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_quelvis(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioQuelvis(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_zulmeto(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioZulmeto(form); }
KORVO_EXPORT void ex_impressao_guia_transito_vintaro(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoVintaro(form); }
KORVO_EXPORT void ex_impressao_guia_transito_drumeta(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumeta(form); }
KORVO_EXPORT void ex_impressao_guia_transito_drumeta_lusqueira(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumetaLusqueira(form); }
KORVO_EXPORT void ex_ImpressaoGuiaTransitoDrumetaTarvena(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumetaTarvena(form); }
