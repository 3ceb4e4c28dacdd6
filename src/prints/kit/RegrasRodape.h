#pragma once
// The rules by which the footers of the certificate form's prints take their values:
// the override edits, the transfer box, "DIVERSOS", the seal time, the origin and the
// order observation in two lines. The form's footer operations and the compact prints'
// own footers both use them.
#include "prints/kit/CelulasRodape.h"

#include <QString>

class QLineEdit;

namespace korvo {

class TF_CertificadoInspecao;

// Whether the billing method of the configuration ("calculo_faturamento") is METODO_C;
// a missing configuration row is another method.
bool MetodoC();

// A column of Q_Relatorio's current row as text.
QString DaLinha(TF_CertificadoInspecao& f, const char* coluna);

// edit_notas when not empty, else NOTAS.
QString NotasDoFormulario(TF_CertificadoInspecao& f);
// edGrau1 + " " + edGrau2.
QString GrausDoFormulario(const TF_CertificadoInspecao& f);
// The transfer edit when CheckBox2 is ticked, else the value given.
QString DaTransferencia(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QString& semTransferencia);
// edit_consignatario (cut to limite when above 0) when not empty; else "DIVERSOS" when
// bDiversos; else the value given.
QString ConsignatarioDoRodape(const TF_CertificadoInspecao& f, const QString& semEdit, int limite = 0);
// edit_destino when not empty; else "DIVERSOS" when bDiversos; else DESTINO of the row.
QString DestinoDoRodape(TF_CertificadoInspecao& f);
// The form's seal time in the long time format; empty when 0.
QString HoraLacreDoFormulario(const TF_CertificadoInspecao& f);
// ESTABELECIMENTO_ORIGEM of the row when not empty, else antes + " - S.I.F " + SIF.
QString OrigemDaLinha(TF_CertificadoInspecao& f, const QString& antes);
// The order observation of the row in at most two lines of 82 characters, each trimmed
// and cleaned of line breaks; nothing when its trimmed text is empty.
void ObservacaoEmDuasLinhas(QString texto, QString& primeira, QString& segunda);

} // namespace korvo
