#pragma once
// TF_CadastroRecepcaoProduto: the receptions of traced products of third parties, one row
// per reception of the company chosen in the box, filtered by open or closed state, an
// optional period of reception dates and the reception type (traced product R or product
// transfer E). New, change and delete go through the one editing form that the list
// creates (TF_CadastroRecepcaoProdutoDetalhe), which edits the list's own query. The
// rules that every save of a reception passes (defaults of a new reception, derived
// descriptions, required fields, document and entity checks) are handlers of the list
// query and live here.
#include "forms/C_EntryGrid5.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>

namespace korvo {

class TF_CadastroRecepcaoProdutoDetalhe;

// The font colour of a cell of the list: white for the selected cell of a focused grid,
// else blue for an open reception, red for a closed one with IMPRESSO 1, black for a
// closed one with IMPRESSO 0 or empty; any other IMPRESSO of a closed one leaves the
// colour as it was (no value).
std::optional<QColor> CorLinhaRecepcao(bool selecionada, bool gradeComFoco, const QVariant& dataEncerramento,
                                       const QVariant& impresso);

class TF_CadastroRecepcaoProduto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_CadastroRecepcaoProduto(QWidget* parent = nullptr);
    ~TF_CadastroRecepcaoProduto() override;

    QWidget* Panel1;
    QLabel* Label2;
    TQuery* Q_Empresa;
    TDataSource* DSEmpresa;
    TDBLookupComboBox* DBLookupComboBox1;
    QCheckBox* cbAbertos;
    QCheckBox* cbEncerrados;
    QCheckBox* cbPeriodo;
    TcxDateEdit* cxDateEdit1;
    TcxDateEdit* cxDateEdit2;
    TcxRadioGroup* rgTipoRecepcao;
    TDBGrid* DBGrid1;

    // The stock-control version of the configuration, read when the form is shown (a
    // configuration without a value counts as 0).
    int VERSAO_CONTROLE_ESTOQUE = 0;

    // The editing form that serves this list.
    TF_CadastroRecepcaoProdutoDetalhe* Detalhe() const { return m_detalhe; }
    // The company chosen in the box: CODIGO_EMPRESA of Q_Empresa's current row.
    double EmpresaEscolhida() const;

    void AtualizaGrid(QObject* sender);
    void rgTipoRecepcaoPropertiesChange(QObject* sender);
    void cbPeriodoClick(QObject* sender);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_PrintClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void MainTableBeforeOpen(TDataSet* dataSet);
    void MainTableAfterInsert(TDataSet* dataSet);
    void MainTableBeforePost(TDataSet* dataSet);
    void MainTableBeforeDelete(TDataSet* dataSet);
    void DBGrid1DrawColumnCell(TColumn* column, bool selected, bool focused, QStyleOptionViewItem& option);

private:
    TF_CadastroRecepcaoProdutoDetalhe* m_detalhe = nullptr;
};

// The list form that the export created last (null once it is freed).
extern TF_CadastroRecepcaoProduto* F_CadastroRecepcaoProduto;

} // namespace korvo
