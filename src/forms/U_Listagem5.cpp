/*
 * Turns a grid into a printed listing. Each grid overload reads its columns through ColunasDaGrade
 * and passes them to the shared CriaRelatorio, which sets them from left to right as a title in
 * the header band and a data text in the detail band. A column beyond the right edge first turns
 * the page to landscape; one that still does not fit is left out and named in a summary band at
 * the end.
 */
#include "forms/U_Listagem5.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace korvo {

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

using TLayoutUnits::ToMm;

// Landscape moves the footer's issue and page items by the width the page gains.
constexpr double kDeslocamentoPaisagem = 328;
// Gap between neighbouring columns, in the layout units that ToMm converts.
constexpr double kEspacoColunas = 10;

} // namespace

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner) {
    setObjectName(QStringLiteral("F_Listagem5"));
    // The latest listing built takes the global; the destructor clears it only if no later one has
    // replaced it.
    F_Listagem5 = this;
    QRBand2->Height = ToMm(66);
    QRLabel1->Top = ToMm(40);
    QRImage1->Height = ToMm(61);
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
    QRBand4->Frame.Top = true;
    // Positions for portrait. Turning to landscape adds 328 units, which takes QRLabel5 from 393
    // to 721 and QRSysData1 from 451 to 779.
    QRLabel5->Left = ToMm(393);
    QRSysData1->Left = ToMm(451);

    ColumnHeaderBand1 = AddBand(TLayoutBandType::ColumnHeader, ToMm(20), QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->Color = QColor(192, 192, 192);
    DetailBand1 = AddBand(TLayoutBandType::Detail, ToMm(17), QStringLiteral("DetailBand1"));
    DetailBand1->Color = Qt::white;
}

TF_Listagem5::~TF_Listagem5() {
    if (F_Listagem5 == this) F_Listagem5 = nullptr;
}

// Integers and floats go to the right for every kind of grid. Strings and dates do so only for the
// two view kinds, so a string column is left-aligned from a TDBGrid and right-aligned from a
// TcxGridDBTableView. Other field types stay on the left.
bool TF_Listagem5::AlinhaDireita(int tipoCampo, TTipoGrade tipo) {
    const auto t = static_cast<TFieldType>(tipoCampo);
    if (t == TFieldType::ftInteger || t == TFieldType::ftFloat) return true;
    return tipo != TTipoGrade::DBGrid && (t == TFieldType::ftString || t == TFieldType::ftDateTime);
}

void TF_Listagem5::CriaRelatorio(TDataSet* dataSet, const QList<TColunaListagem>& colunas, TTipoGrade tipo) {
    DataSet = dataSet;
    if (!dataSet) return;
    for (const TColunaListagem& coluna : colunas) {
        // Visibility counts only for the banded view; from the other two kinds, hidden columns are
        // laid out as well.
        if (tipo == TTipoGrade::BandedTableView && !coluna.Visivel) continue;
        const TField* campo = dataSet->FindField(coluna.Campo);
        // A column whose field is not found in the dataset is aligned to the left.
        const bool direita = campo && AlinhaDireita(static_cast<int>(campo->DataType()), tipo);
        const Qt::Alignment alinhamento = direita ? Qt::AlignRight : Qt::AlignLeft;

        auto* titulo = ColumnHeaderBand1->AddToRight<TLayoutLabel>(ToMm(kEspacoColunas));
        titulo->Caption = coluna.Titulo;
        titulo->Top = ToMm(2);
        // The grid's width is taken as layout units, so the columns keep their screen proportions
        // on paper.
        titulo->Width = ToMm(coluna.Largura);
        titulo->Height = ToMm(16);
        titulo->Font.Bold = true;
        titulo->Alignment = alinhamento;
        titulo->Transparent = true;

        auto* texto = DetailBand1->Add<TLayoutDataText>();
        texto->DataSet = dataSet;
        texto->DataField = coluna.Campo;
        // Position and width are copied from the title, which keeps each value under its heading.
        texto->Left = titulo->Left;
        texto->Top = ToMm(1);
        texto->Width = titulo->Width;
        texto->Height = ToMm(15);
        texto->Alignment = alinhamento;

        // The portrait test lets this happen once per report, so the footer items are not shifted
        // again by later columns. Columns already placed stay where they are.
        if (texto->Right() > BandWidth() && Orientation == QPageLayout::Portrait) {
            Orientation = QPageLayout::Landscape;
            for (TLayoutItem* item : {static_cast<TLayoutItem*>(QRLabel5), static_cast<TLayoutItem*>(QRSysData1),
                                      static_cast<TLayoutItem*>(QRLabel6), static_cast<TLayoutItem*>(QRSysData2)})
                item->Left += ToMm(kDeslocamentoPaisagem);
        }
        // Tested again because the page may just have turned. Title and text are removed together
        // to keep both bands in step, and the loop goes on, so a narrower column further on may
        // still be printed.
        if (texto->Right() > BandWidth()) {
            ColumnHeaderBand1->Remove(titulo);
            DetailBand1->Remove(texto);
            m_omitidas << coluna.Titulo;
        }
    }
    // A listing that leaves columns out says so at its end.
    if (!m_omitidas.isEmpty()) {
        TLayoutBand* resumo = AddBand(TLayoutBandType::Summary, ToMm(24), QStringLiteral("SummaryBand1"));
        auto* aviso = resumo->Add<TLayoutLabel>(QStringLiteral("L_ColunasOmitidas"));
        aviso->Caption = QStringLiteral("Colunas não impressas por falta de espaço: ") + m_omitidas.join(QStringLiteral(", "));
        aviso->Top = ToMm(4);
        aviso->Width = BandWidth();
        aviso->Height = ToMm(16);
        // With wrapping and stretching, a long list of titles can run past the 16 units of height
        // set above.
        aviso->WordWrap = true;
        aviso->Stretch = true;
        aviso->Font.Italic = true;
    }
}

// Columns declared in the grid come first; a grid without any is described from its model instead.
// A null grid, or one with neither columns nor model, gives an empty list.
QList<TColunaListagem> TF_Listagem5::ColunasDaGrade(const TDataGridBase* grade) {
    QList<TColunaListagem> colunas;
    if (!grade) return colunas;
    if (grade->ColumnCount() > 0) {
        for (int i = 0; i < grade->ColumnCount(); ++i) {
            const TGridColumn* c = grade->Column(i);
            QString titulo = c->Caption;
            // An empty caption is replaced by the field's display label; if the field is not found
            // either, the title stays empty.
            if (titulo.isEmpty() && grade->DataSet())
                if (const TField* f = grade->DataSet()->FindField(c->FieldName)) titulo = f->DisplayLabel;
            // The width as shown on screen; a column not on screen keeps its declared width.
            const int naTela = grade->columnWidth(i);
            colunas.append({titulo, c->FieldName, naTela > 0 ? naTela : c->Width, c->Visible});
        }
        return colunas;
    }
    const TDataSetModel* modelo = grade->Model();
    for (int i = 0; modelo && i < modelo->columnCount(); ++i) {
        const TField* f = modelo->FieldOfColumn(i);
        colunas.append({modelo->headerData(i, Qt::Horizontal).toString(), f ? f->FieldName() : QString(), grade->columnWidth(i),
                        !grade->isColumnHidden(i)});
    }
    return colunas;
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    // A null grid passes a null dataset, at which the shared overload returns before adding any
    // column.
    CriaRelatorio(Grid ? Grid->DataSet() : nullptr, ColunasDaGrade(Grid), TTipoGrade::DBGrid);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV) {
    CriaRelatorio(cxGridTV ? cxGridTV->DataSet() : nullptr, ColunasDaGrade(cxGridTV), TTipoGrade::TableView);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV) {
    // The kind given here is what makes the shared overload skip hidden columns.
    CriaRelatorio(cxGridBDTV ? cxGridBDTV->DataSet() : nullptr, ColunasDaGrade(cxGridBDTV), TTipoGrade::BandedTableView);
}

} // namespace korvo
