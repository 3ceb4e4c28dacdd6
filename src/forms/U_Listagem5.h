#pragma once
// The printed listing of a grid: one column per grid column, headings in bold, numbers
// right-aligned, on the report base's page. A listing whose columns do not fit turns
// the page to landscape once; a column that does not fit even then is left out (a
// narrower one after it may still fit).
#include "forms/U_Relatorio_Default5.h"

#include <QList>
#include <QString>

namespace korvo {

class TDataSet;
class TDataGridBase;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

// A grid column as the listing reads it: the title, the dataset field it shows, its
// width on screen (pixels) and whether it is shown.
struct TColunaListagem {
    QString Titulo;
    QString Campo;
    int Largura = 64;
    bool Visivel = true;
};

// The kinds of grid a listing is built from: a data grid, a grid table view and a banded one.
// They differ in which columns are listed (the banded view lists only the visible ones)
// and which fields are right-aligned (the two views also right-align texts and
// date-times).
enum class TTipoGrade { DBGrid, TableView, BandedTableView };

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    ~TF_Listagem5() override;

    TLayoutBand* ColumnHeaderBand1;
    TLayoutBand* DetailBand1;

    // Builds the listing's columns over the dataset; without a dataset the listing has
    // no columns (title, logo and footer only).
    void CriaRelatorio(TDataSet* dataSet, const QList<TColunaListagem>& colunas, TTipoGrade tipo);
    // The listing of a grid: the grid's columns (or, without columns of its own, those it
    // shows of its dataset) over the dataset of its data source.
    void CriaRelatorio(TDBGrid* Grid);
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);

    // The columns of a grid as the listing reads them.
    static QList<TColunaListagem> ColunasDaGrade(const TDataGridBase* grade);

    // Whether a field of this type is right-aligned in a grid of this kind.
    static bool AlinhaDireita(int tipoCampo, TTipoGrade tipo);
    // The columns that were left out because they did not fit; the listing names them in
    // a line at its end.
    const QStringList& ColunasOmitidas() const { return m_omitidas; }

private:
    QStringList m_omitidas;
};

// The listing while it exists.
extern TF_Listagem5* F_Listagem5;

} // namespace korvo
