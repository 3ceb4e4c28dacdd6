#pragma once
// TF_CertificadoInspecaoAvulsa: the host's form of the stand-alone certificate and
// guide ("Certificado Inspeção Avulsa"), whose declaration host and library share. The
// user types the items (kept by the host in KORVO_VEN.TEMP_CERTIFICADO_AVULSA, rows of
// the own database session, listed by Q_Certificado_Avulsa) and the shipment data in the
// edits; the host opens Q_Certificado_Avulsa and Q_Empresa (the issuing company), opens
// a report on RDprint1 and calls a stand-alone print with the address of its variable
// that holds the form. The prints read the form only.
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "prints/kit/Controles.h"

#include <QLineEdit>
#include <QWidget>

namespace korvo {

class TF_CertificadoInspecaoAvulsa : public QWidget {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecaoAvulsa(QWidget* parent = nullptr);
    ~TF_CertificadoInspecaoAvulsa() override;

    // ---- Edits (upper-case input; the prints take the texts as they stand)
    QLineEdit* Edit1;    // "Marca ou Letreiro:", default "FALQUETE" (not printed)
    QLineEdit* Edit2;    // "Consignatário:"
    QLineEdit* Edit3;    // "Meio de Transporte:", default "PLACA: "
    QLineEdit* Edit4;    // "Destino:"
    QLineEdit* Edit5;    // "Hora de Lacração do veículo:", default "00:00:00"
    QLineEdit* Edit6;    // "Nº dop Lacre:"
    QLineEdit* Edit7;    // "Quantidade de via(s):", default "03"
    QLineEdit* Edit8;    // "Nota Fiscal Nº "
    QLineEdit* Edit9;    // "Série", default "1"
    QLineEdit* Edit10;   // "Graus", default "0"
    QLineEdit* Edit11;   // degrees unit, default "GRAUS"
    QLineEdit* Edit12;   // "Ponto de Embarque:", the plant's city and state
    QLineEdit* Edit13;   // "Remetente:", the firm's legal name
    QLineEdit* Edit14;   // "Estabelecimento de Origem:", "S.I.F. " + the plant's number
    QLineEdit* Edit15;   // "Embarcador:", the firm's legal name
    TMemo* Memo1;        // "Observação"

    // ---- Queries (database "Data_Base")
    TQuery* Q_Certificado_Avulsa;  // the typed items: DESCRICAO, PESO, VOLUME, NATUREZA
    TQuery* Q_Empresa;             // the issuing company: DESCRICAO_CIDADE

    // ---- Report component: 44 lines of 136 columns, 17 characters per inch.
    TRDprint* RDprint1;

    // The text with each CR and LF among its first n characters replaced by a blank, n
    // being the length of the text trimmed; nothing else changes.
    QString RemoveQuebraLinha(const QString& texto) const;

    // The statement of Q_Certificado_Avulsa, line by line.
    static QStringList StatementItens();
};

} // namespace korvo
