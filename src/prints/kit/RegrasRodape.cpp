/*
 * Settles the footer values that can come from more than one source: text typed on the form wins
 * over the current row of Q_Relatorio and, for consignee and destination, over the word DIVERSOS.
 * The functions keep no state of their own, so the row must be current and bDiversos already
 * decided by VerificaDiversos when a footer calls them.
 */
#include "prints/kit/RegrasRodape.h"

#include "common/U_KORVO.h"
#include "platform/rtl/SysUtils.h"
#include "prints/kit/PassosImpressao.h"
#include "prints/kit/U_CertificadoInspecao.h"

namespace korvo {

bool MetodoC() {
    QVariant metodo;
    LeConfiguracao(QStringLiteral("calculo_faturamento"), metodo);
    return !metodo.isNull() && metodo.toString() == QLatin1String("METODO_C");
}

QString DaLinha(TF_CertificadoInspecao& f, const char* coluna) {
    return f.Q_Relatorio->FieldByName(QLatin1String(coluna))->AsString();
}

QString NotasDoFormulario(TF_CertificadoInspecao& f) {
    return f.edit_notas->text().isEmpty() ? DaLinha(f, "NOTAS") : f.edit_notas->text();
}

QString GrausDoFormulario(const TF_CertificadoInspecao& f) {
    return f.edGrau1->text() + QLatin1Char(' ') + f.edGrau2->text();
}

QString DaTransferencia(const TF_CertificadoInspecao& f, const QLineEdit* edit, const QString& semTransferencia) {
    return f.CheckBox2->isChecked() ? edit->text() : semTransferencia;
}

QString ConsignatarioDoRodape(const TF_CertificadoInspecao& f, const QString& semEdit, int limite) {
    const QString edit = f.edit_consignatario->text();
    // The limit applies to the typed name alone; semEdit comes back uncut.
    if (!edit.isEmpty()) return limite > 0 ? edit.left(limite) : edit;
    return f.bDiversos ? QStringLiteral("DIVERSOS") : semEdit;
}

QString DestinoDoRodape(TF_CertificadoInspecao& f) {
    if (!f.edit_destino->text().isEmpty()) return f.edit_destino->text();
    return f.bDiversos ? QStringLiteral("DIVERSOS") : DaLinha(f, "DESTINO");
}

QString HoraLacreDoFormulario(const TF_CertificadoInspecao& f) {
    const TDateTime hora = f.RororiDateTimeEdit3->Time();
    // A time of 00:00:00 equals 0 and so counts as not filled in.
    return hora != 0 ? TimeToStr(hora) : QString();
}

QString OrigemDaLinha(TF_CertificadoInspecao& f, const QString& antes) {
    const QString origem = DaLinha(f, "ESTABELECIMENTO_ORIGEM");
    return !origem.isEmpty() ? origem : antes + QStringLiteral(" - S.I.F ") + DaLinha(f, "SIF");
}

void ObservacaoEmDuasLinhas(QString texto, QString& primeira, QString& segunda) {
    primeira.clear();
    segunda.clear();
    if (Trim(texto).isEmpty()) return;
    // The cut is made on the raw text and the trim follows, so a line may come out shorter than
    // 82. With 200 characters, positions 0-81 and 82-163 are used and the last 36 are dropped.
    primeira = RemoveQuebraLinha(Trim(texto.left(82)));
    texto.remove(0, 82);
    if (!Trim(texto).isEmpty()) segunda = RemoveQuebraLinha(Trim(texto.left(82)));
}

} // namespace korvo
