#pragma once
// TDBCtrlGrid: a column of panels, one per record of the data source, RowCount of them
// in view. The controls put on Panel() edit the current record; the panel of every other
// record shows the same fields as text at the places of those controls. A click on
// another record's panel moves the dataset there (posting the record left).
// TDBNavigator: the buttons that move through, add and delete records.
#include "platform/ui/Controls.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DataSource.h"

#include <QFrame>
#include <QPointer>
#include <QScrollBar>
#include <vector>

namespace korvo {

class TDBCtrlGrid : public QFrame {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget* parent = nullptr, const QString& name = {}, int rowCount = 8, int panelHeight = 28);
    ~TDBCtrlGrid() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return m_source; }
    // Where the controls of a record go; it has the size of one record's panel.
    QWidget* Panel() const { return m_panel; }
    int RowCount() const { return m_rowCount; }
    int PanelHeight() const { return m_panelHeight; }
    // First record in view (model row).
    int TopRow() const { return m_top; }

    // The text that the panel of a record shows for a field (the record's display text).
    QString TextOf(int row, const QString& fieldName) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Slot;
    void layoutSlots();
    void follow();

    QPointer<TDataSource> m_source;
    TDataSetModel* m_model;
    QWidget* m_panel;
    QScrollBar* m_scroll;
    std::vector<Slot*> m_slots;
    int m_rowCount;
    int m_panelHeight;
    int m_top = 0;
};

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum TNavigateBtn { nbFirst = 1, nbPrior = 2, nbNext = 4, nbLast = 8, nbInsert = 16, nbDelete = 32, nbEdit = 64, nbPost = 128, nbCancel = 256 };
    explicit TDBNavigator(QWidget* parent = nullptr, const QString& name = {}, unsigned visibleButtons = 0x1FF);
    void SetDataSource(TDataSource* source);
    // Delete asks "Excluir o registro?" (NavigatorDeleteRecord) first when set.
    bool ConfirmDelete = true;
    TSpeedButton* Button(TNavigateBtn which) const;
    void BtnClick(TNavigateBtn which);
    // A button's hint as the localizer gives it (Localizer.h).
    static QString Hint(TNavigateBtn which);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void enable();
    QPointer<TDataSource> m_source;
    std::vector<std::pair<TNavigateBtn, TSpeedButton*>> m_buttons;
};

} // namespace korvo
