#pragma once
// The exports of the library as the host binds them by name (dlsym), shared by host and
// library. All are extern "C" procedures.
#include <QSqlDatabase>

namespace korvo {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}

extern "C" {
// Hands over the host's open connection (second argument); the others are not read.
using DBSyncProc = void (*)(void*, QSqlDatabase* host, void*);
// Releases the library's objects before the host unloads it.
using LibExitProc = void (*)();
// Opens the traced-product receiving forms, modal or not (second argument).
using ExCadastroRecepcaoProdutoProc = void (*)(void*, bool modal);
// A print: the address of the host's variable that holds its certificate form.
using PrintProc = void (*)(korvo::TF_CertificadoInspecao** form);
using PrintAvulsaProc = void (*)(korvo::TF_CertificadoInspecaoAvulsa** form);
}

namespace korvo {

// File name of the library beside the host program.
inline constexpr const char* kLibraryFileName = "libR40317_QX52081.so";

// The names of the 38 print exports, in the order of the library's design. A build may
// not have them all yet: a host finds out which it has by resolving them.
inline constexpr const char* kPrintExportNames[] = {
    "ex_impressao_certificado_sanitario_avulso_calvessa",
    "ex_impressao_certificado_sanitario_mirtaldo",
    "ex_impressao_certificado_sanitario_mirtaldonorte",
    "ex_impressao_certificado_sanitario_calvessa",
    "ex_impressao_certificado_sanitario_pelvora",
    "ex_impressao_certificado_sanitario_drumeta",
    "ex_impressao_certificado_sanitario_drumeta_lusqueira",
    "ex_impressao_certificado_sanitario_drumeta_pesvalo",
    "ex_ImpressaoCertificadoSanitarioDrumetaTarvena",
    "ex_impressao_certificado_sanitario_branteo",
    "ex_impressao_certificado_sanitario_branteo_para",
    "ex_impressao_certificado_sanitario_sorvinel",
    "ex_impressao_certificado_sanitario_quelvis",
    "ex_impressao_certificado_sanitario_orlanta",
    "ex_impressao_certificado_sanitario_zulmeto",
    "ex_impressao_certificado_sanitario_falquete",
    "ex_impressao_certificado_sanitario_nordalfe",
    "ex_impressao_certificado_sanitario_cresvilo_alimentos",
    "ex_impressao_guia_transito_avulso_calvessa",
    "ex_impressao_guia_transito_mirtaldo",
    "ex_impressao_guia_transito_mirtaldonorte",
    "ex_impressao_guia_transito_vintaro",
    "ex_impressao_guia_transito_calvessabrava",
    "ex_ImpressaoGuiaTransitoPelvora",
    "ex_impressao_guia_transito_solmarde",
    "ex_impressao_guia_transito_drumeta",
    "ex_impressao_guia_transito_drumeta_lusqueira",
    "ex_ImpressaoGuiaTransitoDrumetaTarvena",
    "ex_impressao_guia_transito_pradeso",
    "ex_impressao_guia_transito_branteo",
    "ex_impressao_guia_transito_branteo_para",
    "ex_ImpressaoGuiaTransitoGelvano",
    "ex_impressao_guia_transito_gelvano_trebisco",
    "ex_impressao_guia_transito_tarvena",
    "ex_impressao_guia_transito_orlanta",
    "ex_impressao_guia_transito_falquete",
    "ex_impressao_guia_transito_nordalfe",
    "ex_impressao_guia_transito_cresvilo_alimentos",
};

} // namespace korvo
