#pragma once
// The compact certificates and guides and the stand-alone ones (Compacta.h), one
// routine per variant. Each takes the address of the host's variable that holds its form
// and prints one document on the form's RDprint1.
namespace korvo {

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void ImprimeCertificadoSanitarioPelvora(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoPelvora(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioNordalfe(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioCresviloAlimentos(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoNordalfe(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoCresviloAlimentos(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioOrlanta(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoOrlanta(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoGelvanoTrebisco(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioFalquete(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoGelvano(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoFalquete(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoTarvena(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoAvulsoCalvessa(TF_CertificadoInspecaoAvulsa** form);
void ImprimeCertificadoSanitarioAvulsoCalvessa(TF_CertificadoInspecaoAvulsa** form);

} // namespace korvo
