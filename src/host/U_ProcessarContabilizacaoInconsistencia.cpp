/*
 * Lists the accounting inconsistencies in a read-only grid and prints the same rows as a report.
 * One table of columns drives both, and one query feeds both: the grid through the data source,
 * the report directly. The constructor creates the query, the grid and the report layout, then
 * fills the company and period texts, and opens the query last. Printing lays the pages out first
 * and asks for a printer afterwards; the two header texts are copied into the report just before
 * that.
 */
#include "host/U_ProcessarContabilizacaoInconsistencia.h"

#include "common/U_KORVO.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/SysUtils.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace korvo {

// Held in a variable so that another way of choosing the printer can be assigned. The function
// sets up the given printer in place and returns false to cancel the printing.
std::function<bool(QPrinter&, QWidget*)> TF_ProcessarContabilizacaoInconsistencia::EscolheImpressora =
    [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialogo(&printer, parent);
        return dialogo.exec() == QDialog::Accepted;
    };

namespace {

// The title is read as UTF-8, since it may hold accents, and the field names as Latin-1. Grid and
// report have separate field names because they may show different fields under the same title.
struct Coluna {
    const char* titulo;
    const char* campoGrade;
    const char* campoRelatorio;
    int larguraTela;      // pixels
    double larguraMm;
};

// The grid shows the shortened DESCRICAO, the report the whole DESCRICAO_ERRO. The millimetre
// widths add up to 190 and are not compared with BandWidth() anywhere here, so check the sum
// against the page when changing one.
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 70, 16},
    {"Data", "DATA", "DATA", 80, 20},
    {"Chave", "CHAVE", "CHAVE", 130, 30},
    {"Espécie", "ESPECIE", "ESPECIE", 80, 20},
    {"Documento", "DOCUMENTO", "DOCUMENTO", 110, 26},
    {"Descrição", "DESCRICAO", "DESCRICAO_ERRO", 380, 78},
};

template <typename T>
T* texto(TLayoutBand* banda, double left, double top, double width, const QString& caption = {}, bool negrito = false,
         double tamanho = 8) {
    T* t = banda->Add<T>();
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->Height = 4.5;
    t->Font.Size = tamanho;
    t->Font.Bold = negrito;
    // The caption is used for labels alone; if constexpr lets the function also serve element
    // types that have no Caption.
    if constexpr (std::is_same_v<T, TLayoutLabel>) t->Caption = caption;
    return t;
}

// A field as the grid shows it (the date without its time).
class TTextoCampo : public TLayoutDataText {
public:
    QString Text(const TLayoutContext&) const override {
        if (!DataSet || DataField.isEmpty()) return {};
        // DisplayText follows the field's DisplayFormat, which the query's AfterOpen sets for
        // DATA.
        return DataSet->FieldByName(DataField)->DisplayText();
    }
};

TLayoutShape* regua(TLayoutBand* banda, double top, double width) {
    auto* r = banda->Add<TLayoutShape>();
    r->Top = top;
    r->Width = width;
    r->Height = 1;
    return r;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The toolbar's height is added so that 560 pixels remain below it.
    resize(885, 560 + Panel_ToolBar->height());

    B_Imprime = new TSpeedButton(Panel_ToolBar->ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                 QStringLiteral("Imprimir o relatório"));
    B_Imprime->setFixedSize(70, 26);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Index 0 puts the button ahead of those already in the toolbar. The cast is unchecked: the
    // toolbar's layout has to be a QBoxLayout.
    static_cast<QBoxLayout*>(Panel_ToolBar->ToolBar1->layout())->insertWidget(0, B_Imprime);
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The alias descricao holds the first 250 characters of the error text for the grid; i.* still
    // brings the full descricao_erro for the report.
    Q_Inconsistencia->SQL().SetLines({QStringLiteral("select i.*,"), QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
                                      QStringLiteral("from korvo_fis.inconsistencia_contabilizacao i"),
                                      QStringLiteral("order by i.data,"), QStringLiteral("i.especie")});
    // Set at opening, when the fields exist, and so applied again when the error dialog closes and
    // reopens the query.
    Q_Inconsistencia->AfterOpen = [](TDataSet* ds) {
        if (TField* f = ds->FindField(QStringLiteral("DATA"))) f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };
    DS_Inconsistencia = new TDataSource(this, QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new TcxGridDBTableView(ClientArea, QStringLiteral("cxGrid1DBTableView1"));
    for (const Coluna& c : kColunas)
        cxGrid1DBTableView1->AddColumn(QString::fromLatin1(c.campoGrade), QString::fromUtf8(c.titulo), c.larguraTela)->HeaderAlignment =
            Qt::AlignCenter;
    cxGrid1DBTableView1->FooterSummaryItems.push_back({QStringLiteral("CODIGO_EMPRESA"), TcxFooterSummaryItem::skCount, QStringLiteral("Total:,0")});
    cxGrid1DBTableView1->SetFooterVisible(true);
    cxGrid1DBTableView1->SetReadOnly(true);
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    layout->addWidget(cxGrid1DBTableView1);

    // Needs Q_Inconsistencia to exist, because the report and its detail texts store the pointer.
    montaRelatorio();
    FormCreate(this);
    // Opened last, with AfterOpen and the grid's data source already in place. If the select
    // raises, the constructor fails and the caller gets no form.
    Q_Inconsistencia->Open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    // Read once, when the form is created: a later change of company does not alter the report. A
    // company code that is not a number becomes 0.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Both ends of the period are the server's day: one reading gives both.
    const QString dia = FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor());
    sPeriodoContabil = dia + QStringLiteral(" a ") + dia;
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    Relatorio.ReportTitle = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.DataSet = Q_Inconsistencia;
    const double largura = Relatorio.BandWidth();

    TLayoutBand* cabecalho = Relatorio.AddBand(TLayoutBandType::PageHeader, 30, QStringLiteral("ppHeaderBand1"));
    auto* titulo = texto<TLayoutLabel>(cabecalho, 0, 0, largura, QStringLiteral("Relação Inconsistências Contabilização"), true, 12);
    // Replaces the 4.5 that texto gives every element. The larger title ends at 7, above the next
    // line at 9.
    titulo->Height = 7;
    titulo->Alignment = Qt::AlignCenter;
    texto<TLayoutLabel>(cabecalho, 0, 9, 18, QStringLiteral("Empresa:"), true);
    // Created without a caption; RelatorioBeforePrint supplies it, as it does for the period
    // below.
    pplbEmpresa = texto<TLayoutLabel>(cabecalho, 18, 9, 120);
    pplbEmpresa->Name = QStringLiteral("pplbEmpresa");
    texto<TLayoutLabel>(cabecalho, 0, 14, 18, QStringLiteral("Período:"), true);
    pplbPeriodo = texto<TLayoutLabel>(cabecalho, 18, 14, 120);
    pplbPeriodo->Name = QStringLiteral("pplbPeriodo");
    regua(cabecalho, 19.5, largura);
    TLayoutBand* detalhe = Relatorio.AddBand(TLayoutBandType::Detail, 5, QStringLiteral("ppDetailBand1"));
    // x is the left edge of the current column: 0, 16, 36, 66, 86, 112. Each text is 1 mm narrower
    // than its column, so Data runs from 16 to 35 and Chave starts at 36.
    double x = 0;
    for (const Coluna& c : kColunas) {
        // The titles belong to the page header, between the rules at 19.5 and 27.5, while the
        // values go to the detail band at the same x.
        texto<TLayoutLabel>(cabecalho, x, 22, c.larguraMm - 1, QString::fromUtf8(c.titulo), true);
        auto* dado = texto<TTextoCampo>(detalhe, x, 0.3, c.larguraMm - 1);
        dado->DataSet = Q_Inconsistencia;
        dado->DataField = QString::fromLatin1(c.campoRelatorio);
        if (dado->DataField == QLatin1String("DESCRICAO_ERRO")) {
            // The description is the one column allowed to wrap and grow in height.
            dado->WordWrap = true;
            dado->Stretch = true;
        }
        x += c.larguraMm;
    }
    regua(cabecalho, 27.5, largura);

    TLayoutBand* rodape = Relatorio.AddBand(TLayoutBandType::PageFooter, 12, QStringLiteral("ppFooterBand1"));
    texto<TLayoutLabel>(rodape, 0, 0, 90, QStringLiteral("Korvo - Sistemas Corporativos - RB"), false, 7);
    regua(rodape, 4.5, largura);
    texto<TLayoutLabel>(rodape, 0, 6.5, 15, QStringLiteral("Emissão:"), false, 7);
    auto* emissao = texto<TLayoutSysData>(rodape, 15, 6.5, 40, {}, false, 7);
    emissao->Data = TLayoutSysData::Date;
    // Both parts are placed from the right edge: with a width of 190 the label takes 165 to 175
    // and the page number 175 to 190.
    texto<TLayoutLabel>(rodape, largura - 25, 6.5, 10, QStringLiteral("Pag.:"), false, 7);
    auto* pagina = texto<TLayoutSysData>(rodape, largura - 15, 6.5, 15, {}, false, 7);
    pagina->Data = TLayoutSysData::PageNumber;

    // The captions cannot be filled while building the layout, because FormCreate sets their texts
    // only after montaRelatorio has run.
    Relatorio.BeforePrint = [this](TLayoutReport&) { RelatorioBeforePrint(); };
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // Laid out before the printer is chosen, so an error in the report appears before the print
    // dialog; cancelling just drops the pages.
    const TLayoutPages paginas = Relatorio.Generate();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(Relatorio.ReportTitle);
    if (!EscolheImpressora(impressora, this)) return;
    PrintLayoutPages(paginas, impressora);
}

} // namespace korvo
