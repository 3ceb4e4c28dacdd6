#pragma once
// TF_CadastroRecepcaoProdutoDetalhe: the modal editor of one reception of traced products.
// Its header controls are bound to the list form's DS_MainTable, so that what the user
// types goes into the list query's current row and the list's save rules run when the
// base saves. Codes are typed or picked: F3 in a code edit, or the button beside it, opens
// the search dialog; leaving a code edit looks the code up, shows its description and
// refuses codes that do not exist or are inactive. The document type shows one of four
// document panels. The lower part is the grid of the reception's traced items, each
// stored as soon as it is posted; the header is saved before its first item is stored,
// and the items of a closed reception or of a transfer cannot be changed. Transfers are
// shown read-only.
#include "forms/C_DetailGrid5.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>

class QFileDialog;

namespace korvo {

class TF_CadastroRecepcaoProduto;

class TF_CadastroRecepcaoProdutoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The list form whose query, company and stock-control version the form works with.
    explicit TF_CadastroRecepcaoProdutoDetalhe(TF_CadastroRecepcaoProduto* lista);
    ~TF_CadastroRecepcaoProdutoDetalhe() override;

    TF_CadastroRecepcaoProduto* Lista() const { return m_lista; }

    // Header.
    QWidget* Panel1;
    QWidget* pnlPortaImpressora;
    TDBText* DBText6;
    TDBDateEdit* RororiDBDateTimeEdit1;
    TDBEdit* DBEdit1;
    TSpeedButton* B_Entidade;
    TDBText* DBText1;
    TDBEdit *DBEdit6, *DBEdit8;
    TSpeedButton* B_OrdemCompra;
    QWidget* pnlTipoDocumento;
    TcxDBRadioGroup* rgTipoDocumento;
    QWidget* pnlNota;
    TDBEdit* DBEdit3;
    TSpeedButton* btnNota;
    TDBEdit* DBEdit4;
    QWidget* pnlRomaneio;
    TDBEdit* dbRomaneio;
    TSpeedButton* btnRomaneio;
    QWidget* pnlPedExportacao;
    TDBEdit* dbPedExportacao;
    TSpeedButton* btnPedExportacao;
    QWidget* pnlOvExportacao;
    TDBEdit* dbOvExportacao;
    TSpeedButton* btnOvExportacao;
    TcxDBRadioGroup* rgFormaEntrada;
    TDBEdit* dbAlmoxarifado;
    TSpeedButton* B_Almoxarifado;
    TDBText* DBText3;
    TDBEdit* DBEdit2;
    TSpeedButton* SpeedButton2;
    TDBText* DBText2;
    TDBEdit* dbDestino;
    TSpeedButton* b_Destino;
    TDBText* DBText4;
    TDBEdit* DBEdit5;
    TSpeedButton* SpeedButton1;
    TDBText* DBText7;
    TDBEdit* DBEdit10;
    TDBMemo* DBMemo1;
    QWidget* pnlTipoRecepcao;
    TcxDBRadioGroup* rgTipoRecepcao;

    // Items.
    QGroupBox* GroupBox1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    QWidget* Panel2;
    TSpeedButton* B_Adiciona;
    TSpeedButton* B_Exclui;
    TQuery* Q_Itens;
    TUpdateSQL* UPD_Itens;
    TDataSource* DS_Itens;
    TQuery *Q_Produto, *Q_especie, *Q_Idade, *Q_Raca, *Q_MotivoDesclassificacao;

    // Tool bar: the layout sheet, the spreadsheet import and the error log of the last
    // import.
    QFrame* Template_Separator3;
    TSpeedButton* BTN_Layout;
    TSpeedButton* BTN_Importar;
    TSpeedButton* BTN_Inconsistencias;
    // ---- The spreadsheet import and the error-log reports (U_CadastroRecepcaoProdutoImportacao.cpp).
    QFileDialog* DLG_ImportaExcel;
    TQuery* Q_ImportaItens;
    TQuery* Q_Inconsistencias;
    TDataSource* DS_Inconsistencia;
    void ImportarPlanilha();
    void BTN_LayoutClick(QObject* sender);
    void BTN_InconsistenciasClick(QObject* sender);
    void GravaLogErro(const QString& motivo, double idRecepcao, double sequencia);
    void ExcluiLogErro(double idRecepcao);
    // ----

    // Settings that nothing in this system fills (their initial values apply): the entry
    // flow ("NU" none, "NE" entry note), whether the purchase order is required (1), and
    // whether destinations are cold chambers (1).
    QString vFluxoEntrada;
    int vObrigatorioOC = 0;
    int permite_enderecar_camara = 0;

    // Values of the last posted item, the defaults of the next new one (they carry over to
    // the next reception opened in this form).
    int vSequencia = 0, vBanda = 0, vSIF = 0;
    TDateTime vDataAbate = 0;
    double vEspecie = 0, vIdade = 0, vMaturacao = 0, vProduto = 0;
    QString vSexo, vDIA, vRaca, vMotivoDesclassificacao;
    double vPH = 0;

    // True when a loading list of that number exists (a local one, or reception-consistency
    // items of a transfer that carry it).
    bool ExisteRomaneio(double numero);
    // The reception's items may be changed: it is stored, not closed and not a transfer.
    // Saves a reception that is not stored yet (its save rules may refuse, with their
    // message and a silent abort); a closed reception or a transfer gets a message and a
    // silent abort. The typed items and the import call it before they store anything.
    void PreparaAlteracaoItens();
    // The reception's id in the list query.
    double IdRecepcao() const;

    void HabilitaEdicao();
    void AjustaTipoDocumento();

    // Searches.
    void B_EntidadeClick(QObject* sender);
    void B_OrdemCompraClick(QObject* sender);
    void B_AlmoxarifadoClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void b_DestinoClick(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void btnRoaneioClick(QObject* sender);
    void btnPedExportacaoClick(QObject* sender);
    void btnOvExportacaoClick(QObject* sender);
    void btnNotaClick(QObject* sender);
    // Exit checks.
    void DBEdit1Exit(QObject* sender);
    void DBEdit3Exit(QObject* sender);
    void dbAlmoxarifadoExit(QObject* sender);
    void DBEdit5Exit(QObject* sender);
    void dbDestinoExit(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    void dbRomaneioExit(QObject* sender);
    void dbPedExportacaoExit(QObject* sender);
    void dbOvExportacaoExit(QObject* sender);
    void rgTipoDocumentoClick(QObject* sender);

    // Items.
    void B_AdicionaClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void Q_ItensBeforeOpen(TDataSet* dataSet);
    void Q_ItensBeforeInsert(TDataSet* dataSet);
    void Q_ItensAfterInsert(TDataSet* dataSet);
    void Q_ItensBeforeEdit(TDataSet* dataSet);
    void Q_ItensBeforePost(TDataSet* dataSet);
    void Q_ItensAfterPost(TDataSet* dataSet);
    void Q_ItensBeforeDelete(TDataSet* dataSet);
    void Q_ItensAfterDelete(TDataSet* dataSet);
    void Q_InconsistenciasBeforeOpen(TDataSet* dataSet);
    void Q_InconsistenciasAfterOpen(TDataSet* dataSet);

private:
    void montaCabecalho();
    void montaItens();
    // The search protocol: the dialog over the statement; null when it is cancelled.
    QVariant pesquisa(QWidget* foco, const QString& sql, int resultado);
    bool editando() const;
    void gravaItens();
    TF_CadastroRecepcaoProduto* m_lista;
    bool m_gravandoCabecalho = false;
};

// The editing form of the list form that the export created last.
extern TF_CadastroRecepcaoProdutoDetalhe* F_CadastroRecepcaoProdutoDetalhe;

} // namespace korvo
