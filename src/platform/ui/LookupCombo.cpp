/*
 * Fills a combo box from the rows of a list dataset and provides a masked date field. The combo
 * keeps its keys in a list parallel to its items, so position i in either means the same row. The
 * chosen key is held apart from both and survives a reload, which looks it up again.
 */
#include "platform/ui/LookupCombo.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExceptionHandler.h"

#include <cmath>

namespace korvo {

namespace {
// Keys compare as the values they stand for: 1 and 1.0 and "1" are the same key.
bool mesmaChave(const QVariant& a, const QVariant& b) {
    // A null key matches nothing, not even another null, and so leaves the combo without a
    // selection.
    if (a.isNull() || b.isNull()) return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    // The text "007" and the number 7 match here; "A1" is no number and is compared as text.
    if (okA && okB) return std::fabs(x - y) < 1e-9;
    return a.toString() == b.toString();
}
} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name) : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
    InstallControlEvents(this);
    // Qt emits activated for a user's choice only, so SetKeyValue called from code does not run
    // OnCloseUp.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { ChooseIndex(index); });
}

void TDBLookupComboBox::SetListSource(TDataSource* source) {
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) connect(source, &TDataSource::DataSetChanged, this, &TDBLookupComboBox::reload);
    reload();
}

void TDBLookupComboBox::reload() {
    // ChooseIndex does nothing while this is set.
    m_loading = true;
    clear();
    m_keys.clear();
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (ds && ds->Active()) {
        const TField* k = ds->FindField(KeyField);
        const TField* l = ds->FindField(ListField);
        if (k && l) {
            for (const TDataSet::Row& r : ds->Rows()) {
                // Key and item are added in pairs to keep their positions equal.
                m_keys << r.values.value(k->Index());
                addItem(r.values.value(l->Index()).toString());
            }
        }
    }
    int shown = -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (mesmaChave(m_keys[i], m_key)) { shown = i; break; }
    // The first item added to an empty combo becomes current by itself; this puts the held key's
    // item back, or none with -1.
    setCurrentIndex(shown);
    m_loading = false;
}

void TDBLookupComboBox::SetKeyValue(const QVariant& key) {
    m_key = key;
    int found = -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (mesmaChave(m_keys[i], key)) { found = i; break; }
    m_loading = true;
    setCurrentIndex(found);
    m_loading = false;
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    // Positions count from 0 and record numbers from 1: the third item has found = 2 and moves the
    // list dataset to record 3.
    if (found >= 0 && ds && ds->Active()) ds->SetRecNo(found + 1);
}

void TDBLookupComboBox::ChooseIndex(int index) {
    if (m_loading || index < 0 || index >= m_keys.size()) return;
    SetKeyValue(m_keys[index]);
    // Runs last, so the handler finds the new key and the list dataset already in place.
    if (OnCloseUp) RunGuarded([this] { OnCloseUp(this); });
}

// ---------------------------------------------------------------- TcxDateEdit

TcxDateEdit::TcxDateEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    // The mask keeps its slashes in text() even when nothing is typed, which is why IsEmpty looks
    // for a digit.
    setInputMask(QStringLiteral("99/99/9999;_"));
    InstallControlEvents(this);
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

bool TcxDateEdit::IsEmpty() const {
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

TDateTime TcxDateEdit::Date() const { return IsEmpty() ? TDateTime(0) : StrToDate(text()); }

void TcxDateEdit::SetDate(TDateTime date) {
    // Zero stands for no date in both directions: Date returns it for an empty field, and here it
    // clears the field.
    if (date <= 0) clear();
    else setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), date));
}

} // namespace korvo
