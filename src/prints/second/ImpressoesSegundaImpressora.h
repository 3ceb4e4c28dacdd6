#pragma once
// The second-printer certificates and transit guides (SegundaImpressora.h), one routine
// per customer variant. Each takes the address of the host's variable that holds the
// certificate form and prints one document (one per invoice in the note-grouped ones).
namespace korvo {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioCalvessa(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioMirtaldoNorte(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoCalvessa(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoMirtaldo(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioMirtaldo(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoMirtaldoNorte(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoSolmarde(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoPradeso(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioSorvinel(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioBranteo(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioBranteoPara(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoBranteo(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoBranteoPara(TF_CertificadoInspecao** form);

} // namespace korvo
