/*
 * Relays a dataset's signals to the bound controls as signals of its own, so the controls keep
 * their connections while the dataset behind them is exchanged. SetDataSet moves the links and
 * then announces the change with the same DataSetChanged that opening and closing raise.
 */
#include "platform/ui/DataSource.h"

namespace korvo {

TDataSource::TDataSource(QObject* owner, const QString& name) : QObject(owner) { setObjectName(name); }
TDataSource::~TDataSource() = default;

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet) return;
    // The old links go first, so a dataset that was replaced no longer speaks through this source.
    for (const auto& c : m_links) disconnect(c);
    m_links.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        // On destruction the QPointer is already null when destroyed arrives, so listeners that
        // answer DataSetChanged find no dataset.
        m_links << connect(dataSet, &TDataSet::DataSetOpened, this, &TDataSource::DataSetChanged)
                << connect(dataSet, &TDataSet::DataSetClosed, this, &TDataSource::DataSetChanged)
                << connect(dataSet, &TDataSet::RecordChanged, this, &TDataSource::RecordChanged)
                << connect(dataSet, &TDataSet::FieldChanged, this, &TDataSource::FieldChanged)
                << connect(dataSet, &TDataSet::StateChanged, this, &TDataSource::StateChanged)
                << connect(dataSet, &TDataSet::UpdateRecordRequested, this, &TDataSource::UpdateData)
                << connect(dataSet, &QObject::destroyed, this, [this] { emit DataSetChanged(); });
    }
    emit DataSetChanged();
}

TDataSetState TDataSource::State() const { return m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive; }

bool TDataSource::EditForControl() {
    if (!m_dataSet || !m_dataSet->Active()) return false;
    const TDataSetState s = m_dataSet->State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert) return true;
    // AutoEdit matters only here: a dataset already in edit or insert was accepted above.
    if (!AutoEdit) return false;
    m_dataSet->Edit();
    return true;
}

} // namespace korvo
