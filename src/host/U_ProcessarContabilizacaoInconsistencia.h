#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that the
// database recorded for a failed online posting of this session, in a grid, with a
// printable report.
#include "forms/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/layout/Layout.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QPrinter;

namespace korvo {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    TSpeedButton* B_Imprime;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    TLayoutReport Relatorio;
    TLayoutLabel* pplbEmpresa;
    TLayoutLabel* pplbPeriodo;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint();

    // Sets up the printer of a print (the print dialog of the platform; false when the
    // user cancels). Replaceable, so that a batch run prints into a file.
    static std::function<bool(QPrinter& printer, QWidget* parent)> EscolheImpressora;

protected:
    void FormCreate(QObject* sender) override;

private:
    void montaRelatorio();
};

} // namespace korvo
