#pragma once
// The full-page certificates and transit guides (FolhaCheia.h), one routine per
// customer variant. Each takes the address of the host's variable that holds the
// certificate form and prints one document on its RDprint1.
namespace korvo {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioDrumeta(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioDrumetaLusqueira(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioDrumetaPesvalo(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioDrumetaTarvena(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioQuelvis(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioZulmeto(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoVintaro(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoDrumeta(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoDrumetaLusqueira(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoDrumetaTarvena(TF_CertificadoInspecao** form);

} // namespace korvo
