#pragma once
// TF_CertificadoInspecao: the host's certificate form ("Certificado de Inspeção"), whose
// declaration host and library share. The host builds it, lets the user choose the
// company, the load and its orders and type the print parameters, opens a report on
// RDprint1 or RDprint2 and calls a print export with the address of its variable that
// holds the form. A print reads the queries and controls below by their names, reads
// and writes the print state, and writes cells into the open report.
//
// Before a print the host has: opened Q_Relatorio (the document rows) and positioned
// Q_Empresa on the document's company, opened Q_Verifica_Imprime_Dados for it (and
// Q_Pedidos on the load's orders where a layout reads them), filled the IN-list key 0
// with the orders printed, set the print state (iDeslocamentoColuna, iNumeroCertificado,
// iQuantidadePedidos, iModeloFormulario and, outside the billing method "METODO_C",
// the reference consignee and destination and the totals), cleared bDiversosVerificado,
// and opened the report. It closes the report after the print returns or raises.
#include "common/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/report/RDprint.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "prints/kit/Controles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace korvo {

class TF_CertificadoInspecao : public QWidget {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecao(QWidget* parent = nullptr);
    ~TF_CertificadoInspecao() override;

    // ---- Queries (database "Data_Base"; the statements are the host's)
    TQuery* Q_Empresa;                 // companies; current row: the document's company
    TQuery* Q_Relatorio;               // document rows, one per product line
    TQuery* Q_Pedidos;                 // orders of the selected load
    TQuery* Q_Verifica_Imprime_Dados;  // print parameters of the document's company
    TQuery* Q_SIF;                     // inspection numbers of the orders in IN-list key 0

    // ---- Controls
    TDataSource* DS_Pedidos;           // Q_Pedidos for the grid and the memo
    TDBGrid* DBGrid2;                  // orders list over Q_Pedidos, several rows selectable
                                       // (RegistrosSelecionados, Controles.h)
    TDBMemo* DBMemo1;                  // OBSERVACAO_CERTIFICADO of Q_Pedidos
    TRadioGroup* RororiRadioGroup1;    // "Documentos": 0 guide, 1 certificate (default), 2 additional
    QLineEdit* edSerie;                // "Série", default "0"
    QLineEdit* edGrau1;                // "Graus", default "0"
    QLineEdit* edGrau2;                // degrees unit, default "GRAUS"
    TNumEdit* edVias;                  // "Vias", no decimals
    QLineEdit* edit_notas;             // overrides NOTAS
    QLineEdit* edit_consignatario;     // overrides CONSIGNATARIO
    QLineEdit* edit_destino;           // overrides DESTINO
    QLineEdit* edit_embarcador;        // overrides EMBARCADOR
    QLineEdit* edit_remetente;         // overrides REMETENTE
    TDateEdit* edit_data_emissao;      // replaces DATA_EMISSAO when its date is above 0
    QLineEdit* EdtSIF;                 // "SIF"
    TTimeEdit* RororiDateTimeEdit3;    // "Hora Lacre", hours and minutes, default 0
    QCheckBox* CheckBox1;              // "Imprime Data de Validade", ticked
    QCheckBox* CheckBox2;              // "Com Desdobramento de Transferência"
    QLineEdit* edtPontoEmbarque;       // transfer values, used when CheckBox2 is ticked
    QLineEdit* edtMarca;
    QLineEdit* edtEstabelecimentoOrigem;
    QLineEdit* edtRemetente;
    QLineEdit* edtEmbarcador;
    TMemo* Memo1;                      // "Observações Corpo", wraps at 62 characters a line
    QLineEdit* edObsGeral;             // "Observação Geral", upper case

    // ---- Report components: 44 lines and 136 columns at 17 characters per inch on the
    // first, 50 lines and 92 columns at 10 on the second.
    TRDprint* RDprint1;
    TRDprint* RDprint2;

    // ---- Print state (read and written by the prints on the form they receive)
    int iDeslocamentoColuna = 0;
    bool bDiversos = false;
    bool bDiversosVerificado = false;
    QString sConsignatarioReferencia;
    QString sConsignatarioAtual;
    QString sDestinoReferencia;
    QString sDestinoAtual;
    double dTotalQuantidade = 0;
    double dTotalPeso = 0;
    QString sPrimeiroConsignatario;
    QString sPrimeiroDestino;
    double dQuantidadeImpressa = 0;
    double dPesoImpresso = 0;
    int iNumeroCertificado = 0;
    int iQuantidadePedidos = 0;
    int iModeloFormulario = 0;

    // The DIVERSOS rule, after every printed row: under the billing method "METODO_C"
    // the references follow the first consignee and destination; the current values
    // follow Q_Relatorio's current row; the first call after the host cleared
    // bDiversosVerificado decides bDiversos (consignee and destination both differ from
    // the references, and two orders or more), later calls keep it.
    void VerificaDiversos();
    // The text with each CR and LF among its first n characters replaced by a blank,
    // n being the length of the text trimmed (codes up to 32); nothing else changes.
    QString RemoveQuebraLinha(const QString& texto) const;

    // The footer blocks of the compact prints that use the form's footers, at fixed
    // lines of RDprint1, every column plus iDeslocamentoColuna (RodapesCertificado.cpp).
    // Under METODO_C the guide footers of Gelvano and Falquete and the Falquete
    // certificate footer first copy dQuantidadeImpressa and dPesoImpresso into
    // dTotalQuantidade and dTotalPeso; otherwise they print the totals as the host set
    // them. The SIF list moves iDeslocamentoColuna by 5 per number and restores it.
    void ImprimeRodapeGuiaGelvano();
    void ImprimeRodapeGuiaFalquete();
    void ImprimeRodapeGuiaUnidadeFalquete();
    void ImprimeRodapeGuiaTarvena();
    void ImprimeRodapeCertificadoFalquete();
};

} // namespace korvo
