// The print exports: each hands the address of the host's form variable to its layout
// routine and returns when the routine returns; whatever the routine raises (the
// silent abort after its message, database errors) goes on into the host.
#include "prints/compact/ImpressoesCompactas.h"
#include "prints/full/ImpressoesFolhaCheia.h"
#include "prints/second/ImpressoesSegundaImpressora.h"
#include "prints/kit/LibraryExports.h"

// The extern "C" part keeps the names unmangled, so the host can look them up as written, and
// default visibility keeps them exported even when the library is built with hidden symbols. C
// linkage also rules out overloads: each export needs a name of its own.
#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

using korvo::TF_CertificadoInspecao;
using korvo::TF_CertificadoInspecaoAvulsa;

// The host passes the address of its variable, not the form itself, so the parameter is a pointer
// to a pointer and is handed on untouched. Renaming an export still compiles here but breaks a
// host that looks it up by name.
KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumeta(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta_lusqueira(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaLusqueira(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_drumeta_pesvalo(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaPesvalo(form); }
// Symbol lookup is case-sensitive, and this name is in mixed case while its neighbours use
// underscores. The spelling is part of the interface; making it uniform would break callers.
KORVO_EXPORT void ex_ImpressaoCertificadoSanitarioDrumetaTarvena(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioDrumetaTarvena(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_quelvis(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioQuelvis(form); }
// None of these wrappers is noexcept, and none may become so: an exception from the routine would
// then end the process instead of reaching the host.
KORVO_EXPORT void ex_impressao_certificado_sanitario_zulmeto(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioZulmeto(form); }
KORVO_EXPORT void ex_impressao_guia_transito_vintaro(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoVintaro(form); }
KORVO_EXPORT void ex_impressao_guia_transito_drumeta(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumeta(form); }
KORVO_EXPORT void ex_impressao_guia_transito_drumeta_lusqueira(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumetaLusqueira(form); }
// Not the same layout as ex_impressao_guia_transito_tarvena further down, which calls a routine of
// its own; check the full name before changing either.
KORVO_EXPORT void ex_ImpressaoGuiaTransitoDrumetaTarvena(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoDrumetaTarvena(form); }

KORVO_EXPORT void ex_impressao_certificado_sanitario_pelvora(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioPelvora(form); }
KORVO_EXPORT void ex_ImpressaoGuiaTransitoPelvora(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoPelvora(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_nordalfe(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioNordalfe(form); }
// Certificate and transit guide are separate exports even for the same suffix, so a change to one
// document does not carry over to the other. The guide for this suffix is two lines below.
KORVO_EXPORT void ex_impressao_certificado_sanitario_cresvilo_alimentos(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioCresviloAlimentos(form); }
KORVO_EXPORT void ex_impressao_guia_transito_nordalfe(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoNordalfe(form); }
KORVO_EXPORT void ex_impressao_guia_transito_cresvilo_alimentos(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoCresviloAlimentos(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_orlanta(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioOrlanta(form); }
KORVO_EXPORT void ex_impressao_guia_transito_orlanta(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoOrlanta(form); }
KORVO_EXPORT void ex_impressao_guia_transito_gelvano_trebisco(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoGelvanoTrebisco(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_falquete(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioFalquete(form); }
// A different routine from the gelvano_trebisco export above, and another name in mixed case.
KORVO_EXPORT void ex_ImpressaoGuiaTransitoGelvano(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoGelvano(form); }
KORVO_EXPORT void ex_impressao_guia_transito_falquete(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoFalquete(form); }
KORVO_EXPORT void ex_impressao_guia_transito_tarvena(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoTarvena(form); }
// This export and the next take a TF_CertificadoInspecaoAvulsa variable, unlike the others. C
// linkage leaves parameter types out of the symbol, so a host passing the wrong kind of form gets
// no error when linking or loading.
KORVO_EXPORT void ex_impressao_guia_transito_avulso_calvessa(TF_CertificadoInspecaoAvulsa** form) { korvo::ImprimeGuiaTransitoAvulsoCalvessa(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_avulso_calvessa(TF_CertificadoInspecaoAvulsa** form) { korvo::ImprimeCertificadoSanitarioAvulsoCalvessa(form); }

KORVO_EXPORT void ex_impressao_certificado_sanitario_calvessa(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioCalvessa(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_mirtaldonorte(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioMirtaldoNorte(form); }
// The exported name ends in calvessabrava, but the routine is ImprimeGuiaTransitoCalvessa;
// searching the layouts for the exported suffix will not find it.
KORVO_EXPORT void ex_impressao_guia_transito_calvessabrava(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoCalvessa(form); }
KORVO_EXPORT void ex_impressao_guia_transito_mirtaldo(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoMirtaldo(form); }
// The mirtaldo and mirtaldonorte names lead to four separate routines, a certificate and a guide
// for each, and are easy to mix up.
KORVO_EXPORT void ex_impressao_certificado_sanitario_mirtaldo(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioMirtaldo(form); }
KORVO_EXPORT void ex_impressao_guia_transito_mirtaldonorte(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoMirtaldoNorte(form); }
KORVO_EXPORT void ex_impressao_guia_transito_solmarde(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoSolmarde(form); }
KORVO_EXPORT void ex_impressao_guia_transito_pradeso(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoPradeso(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_sorvinel(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioSorvinel(form); }
KORVO_EXPORT void ex_impressao_certificado_sanitario_branteo(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioBranteo(form); }
// The _para ending selects a routine of its own, not an option of the plain branteo one; the
// guides below are split in the same way, so a change common to both has to reach both routines.
KORVO_EXPORT void ex_impressao_certificado_sanitario_branteo_para(TF_CertificadoInspecao** form) { korvo::ImprimeCertificadoSanitarioBranteoPara(form); }
KORVO_EXPORT void ex_impressao_guia_transito_branteo(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoBranteo(form); }
KORVO_EXPORT void ex_impressao_guia_transito_branteo_para(TF_CertificadoInspecao** form) { korvo::ImprimeGuiaTransitoBranteoPara(form); }
