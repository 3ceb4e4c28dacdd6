/*
 * Offers a read-only company list under the name "empresas" and wires it in the constructor: the
 * query feeds the data source, which feeds the grid. A click on a column title goes to
 * OrdenaVisaoPorColuna, which works on the view and the clicked column.
 */
#include "forms/U_DemoEmpresas.h"

#include "forms/C_EntryGrid5.h"
#include "forms/ClausulasLista.h"
#include "platform/ui/FormRegistry.h"

#include <QVBoxLayout>

namespace korvo {

namespace {
// A namespace-scope object, so the form is registered during static initialisation without an
// explicit call; the lambda builds a window only when one is asked for.
const TFormRegistration kRegistro(QStringLiteral("empresas"), QStringLiteral("Empresas (KORVO_FIS.EMPRESA)"),
                                  [](QWidget* parent) -> std::unique_ptr<TForm> { return std::make_unique<TF_DemoEmpresas>(parent); });
}

TF_DemoEmpresas::TF_DemoEmpresas(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_DemoEmpresas"));
    SetCaption(QStringLiteral("Empresas"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(640, 420);
    Q_Empresas = new TQuery(this);
    Q_Empresas->setObjectName(QStringLiteral("Q_Empresas"));
    // The quoted aliases become the column names of the outer SELECT, so the ORDER BY and the grid
    // columns below must spell them exactly alike, accents and capitals included. The two markers
    // stand on lines of their own, after the closing parenthesis, where the list rewrites look for
    // them.
    Q_Empresas->SQL().SetLines({QStringLiteral("SELECT * FROM ("), QStringLiteral("select e.codigo_empresa \"Código\", e.razao_social \"Razão Social\""),
                                QStringLiteral("from korvo_fis.empresa e)"), kMarcadorWhere, kMarcadorOrderBy,
                                QStringLiteral("ORDER BY \"Código\"")});
    DS_Empresas = new TDataSource(this, QStringLiteral("DS_Empresas"));
    DS_Empresas->SetDataSet(Q_Empresas);
    cxGridEmpresas = new TcxGridDBTableView(ClientArea, QStringLiteral("cxGridEmpresas"));
    // Repeats the order already written in the statement; the two must agree, or the title would
    // show a sort that the rows do not have.
    cxGridEmpresas->AddColumn(QStringLiteral("Código"), QStringLiteral("Código"), 70)->SortOrder = TcxDataSortOrder::soAscending;
    cxGridEmpresas->AddColumn(QStringLiteral("Razão Social"), QStringLiteral("Razão Social"), 480);
    cxGridEmpresas->FooterSummaryItems.push_back({QStringLiteral("Código"), TcxFooterSummaryItem::skCount, QStringLiteral("Total:,0")});
    cxGridEmpresas->SetFooterVisible(true);
    cxGridEmpresas->SetReadOnly(true);
    cxGridEmpresas->SetDataSource(DS_Empresas);
    cxGridEmpresas->ShowSortOrder();
    // A header click sorts the list by that column, turning the direction on a second click.
    cxGridEmpresas->OnColumnHeaderClick = [](TcxGridDBTableView* view, TcxGridDBColumn* column) { OrdenaVisaoPorColuna(view, column); };
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGridEmpresas);
}

TF_DemoEmpresas::~TF_DemoEmpresas() = default;

// The rows are read when the form is shown, so building the window does not run the statement.
void TF_DemoEmpresas::FormShow(QObject*) { Q_Empresas->Open(); }

} // namespace korvo
