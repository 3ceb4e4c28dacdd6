/*
 * Ties input widgets to one field of a data source's current record and carries values both ways.
 * Signals of the source reach TFieldDataLink::dataChanged(), which calls OnDataChange and so the
 * control's ShowField(). A user's change goes the other way: Edit() puts the dataset into editing
 * and marks the link modified, and UpdateRecord() later calls OnUpdateData and so StoreField().
 * Two flags keep the directions apart: m_updating mutes refreshes that the link's own work sets
 * off, and m_showing marks content that comes from the field. TDBText has a link of its own and
 * uses just the showing half.
 */
#include "platform/ui/DBControls.h"

#include "platform/lang/Localizer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExceptionHandler.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace korvo {

// ---------------------------------------------------------------- TFieldDataLink

TFieldDataLink::TFieldDataLink(QWidget* control) : QObject(control) {}

// The old connections go first; otherwise the previous source would keep refreshing this control,
// and setting the same source twice would run the handlers twice. Null is allowed and leaves the
// control without a field.
void TFieldDataLink::SetDataSource(TDataSource* source) {
    for (const auto& c : m_links) disconnect(c);
    m_links.clear();
    m_source = source;
    if (source) {
        // When the source is destroyed, the QPointer m_source is already null by the time the
        // signal arrives, so the refresh finds no field and the control empties.
        m_links << connect(source, &TDataSource::DataSetChanged, this, &TFieldDataLink::dataChanged)
                << connect(source, &TDataSource::RecordChanged, this, &TFieldDataLink::dataChanged)
                << connect(source, &TDataSource::StateChanged, this, &TFieldDataLink::dataChanged)
                << connect(source, &TDataSource::FieldChanged, this, [this](int field) {
                       // A change of another field must not refresh this control, as that would
                       // replace text typed here and not yet written.
                       TField* f = Field();
                       if (f && f->Index() == field) dataChanged();
                   })
                << connect(source, &TDataSource::UpdateData, this, &TFieldDataLink::UpdateRecord)
                << connect(source, &QObject::destroyed, this, &TFieldDataLink::dataChanged);
    }
    dataChanged();
}

void TFieldDataLink::SetFieldName(const QString& name) {
    m_fieldName = name;
    dataChanged();
}

// Looked up at each call and not kept, so closing or reopening the dataset leaves no stale pointer
// here.
TField* TFieldDataLink::Field() const {
    if (!m_source || !m_source->DataSet() || !m_source->DataSet()->Active() || m_fieldName.isEmpty()) return nullptr;
    return m_source->DataSet()->FindField(m_fieldName);
}

bool TFieldDataLink::CanModify() const {
    const TField* f = Field();
    return f && !f->ReadOnly;
}

// Also drops the modified mark: after a move to another record or a new field name, UpdateRecord()
// must not write text that was meant for the earlier field.
void TFieldDataLink::dataChanged() {
    if (m_updating) return;
    m_modified = false;
    if (OnDataChange) OnDataChange();
}

bool TFieldDataLink::Edit() {
    if (!CanModify()) return false;
    // EditForControl() can change the dataset's state, and StateChanged leads back to
    // dataChanged(). If the field holds 10 and the user has just typed 105, that refresh would put
    // 10 back and lose the keystroke.
    m_updating = true;
    bool ok = false;
    try {
        ok = m_source->EditForControl();
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
    if (ok) m_modified = true;
    return ok;
}

// Does nothing unless the user changed the control and the dataset is in edit or insert. When
// OnUpdateData raises, m_modified stays set, so a later call tries the same text again.
void TFieldDataLink::UpdateRecord() {
    if (!m_modified || !OnUpdateData) return;
    const TDataSetState s = m_source ? m_source->State() : TDataSetState::dsInactive;
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert) return;
    m_updating = true;
    try {
        OnUpdateData();
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
    m_modified = false;
    // The control shows the value as the field keeps it.
    if (OnDataChange) OnDataChange();
}

// ---------------------------------------------------------------- TDBControl

void TDBControl::InstallDataLink(QWidget* self) {
    // The widget owns the link as its QObject parent. m_link is null until here and the accessors
    // of TDBControl go straight through it, so a control's constructor has to call this before
    // anything uses the link.
    m_link = new TFieldDataLink(self);
    m_link->OnDataChange = [this] {
        m_showing = true;
        ShowField();
        m_showing = false;
    };
    m_link->OnUpdateData = [this] { StoreField(); };
    InstallControlEvents(self);
}

// An exception from StoreField() passes through here to the exit handling, before OnExit has run.
void TDBControl::WriteValue() { m_link->UpdateRecord(); }

// ---------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    InstallDataLink(this);
    // textEdited follows typing but not setText(), so ShowField() cannot start an edit. ok stays
    // false when Edit() refuses and also when it raises; the field's value then replaces what was
    // typed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        RunGuarded([&] { ok = m_link->Edit(); });
        if (!ok) m_link->OnDataChange();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

void TDBEdit::ShowField() {
    TField* f = Field();
    setText(f ? f->AsString() : QString());
}

void TDBEdit::StoreField() {
    if (TField* f = Field()) f->SetAsString(text());
}

// ---------------------------------------------------------------- TDBText

TDBText::TDBText(QWidget* parent, const QString& name) : QLabel(parent), m_link(new TFieldDataLink(this)) {
    setObjectName(name);
    // OnUpdateData stays unset, so UpdateRecord() returns at once on this link.
    m_link->OnDataChange = [this] {
        TField* f = m_link->Field();
        setText(f ? f->DisplayText() : QString());
    };
}

// ---------------------------------------------------------------- TDBMemo

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    InstallDataLink(this);
    // QPlainTextEdit has no signal for user edits alone: textChanged also follows setPlainText().
    // Without the m_showing test, showing a record would put the dataset into edit, and showing
    // the field again after a refusal would re-enter this handler.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing) return;
        bool ok = false;
        RunGuarded([&] { ok = m_link->Edit(); });
        if (!ok) m_link->OnDataChange();
        else Changed();
    });
}

void TDBMemo::ShowField() {
    TField* f = Field();
    setPlainText(f ? f->AsString() : QString());
}

void TDBMemo::StoreField() {
    if (TField* f = Field()) f->SetAsString(toPlainText());
}

// ---------------------------------------------------------------- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent) {
    setObjectName(name);
    InstallDataLink(this);
    // The box has already toggled when clicked arrives, so a refusal or ReadOnly has to show the
    // field again to turn it back. A click is a complete change and is written at once, without
    // waiting for the focus to leave.
    connect(this, &QCheckBox::clicked, this, [this] {
        bool ok = false;
        RunGuarded([&] {
            if (ReadOnly || !m_link->Edit()) return;
            m_link->UpdateRecord();
            ok = true;
        });
        if (!ok) m_link->OnDataChange();
        else Changed();
    });
}

void TDBCheckBox::ShowField() {
    TField* f = Field();
    // A text field is compared without regard to case: with ValueChecked "True", a field holding
    // "TRUE" checks the box, while "False", an empty text or any other value leaves it unchecked.
    if (!f) setChecked(false);
    else if (f->DataType() == TFieldType::ftBoolean) setChecked(f->AsBoolean());
    else setChecked(f->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0);
}

void TDBCheckBox::StoreField() {
    TField* f = Field();
    if (!f) return;
    if (f->DataType() == TFieldType::ftBoolean) f->SetAsBoolean(isChecked());
    else f->SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
}

// ---------------------------------------------------------------- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent, const QString& name, TComboStyle style) : QComboBox(parent) {
    setObjectName(name);
    // Must come before lineEdit() is asked for below, which returns null for a combo box that is
    // not editable.
    setEditable(style == csDropDown);
    InstallDataLink(this);
    // Picking an item is a complete change and is written at once; typing passes false, and the
    // text waits for the focus to leave or for a post.
    auto userChange = [this](bool writeNow) {
        bool ok = false;
        RunGuarded([&] {
            if (m_readOnly || !m_link->Edit()) return;
            if (writeNow) m_link->UpdateRecord();
            ok = true;
        });
        if (!ok) m_link->OnDataChange();
        else Changed();
    };
    connect(this, &QComboBox::activated, this, [userChange](int) { userChange(true); });
    if (QLineEdit* e = lineEdit()) connect(e, &QLineEdit::textEdited, this, [userChange] { userChange(false); });
}

// Clearing the list loses the current choice, so the field is shown again once the new items are
// in.
void TDBComboBox::SetItems(const QStringList& items) {
    m_showing = true;
    clear();
    addItems(items);
    m_showing = false;
    m_link->OnDataChange();
}

QStringList TDBComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

// Only the typing is blocked in the widget itself. The list still opens, and userChange refuses
// the pick and shows the field's value again.
void TDBComboBox::SetReadOnly(bool on) {
    m_readOnly = on;
    if (QLineEdit* e = lineEdit()) e->setReadOnly(on);
}

void TDBComboBox::ShowField() {
    TField* f = Field();
    const QString value = f ? f->AsString() : QString();
    if (isEditable()) {
        // The index goes first, since setting it also changes the edit text. A value missing from
        // the list gives index -1, and setEditText() then still shows it.
        setCurrentIndex(findText(value));
        setEditText(value);
    } else {
        setCurrentIndex(value.isEmpty() ? -1 : findText(value));
    }
}

void TDBComboBox::StoreField() {
    if (TField* f = Field()) f->SetAsString(currentText());
}

// ---------------------------------------------------------------- TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    // Blanks are left out of text() but the separators stay, so an empty edit reads "//" and
    // isEmpty() is no test for it; IsEmpty() looks for digits instead.
    setInputMask(QStringLiteral("99/99/9999;_"));
    m_button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_button->setObjectName(name + QStringLiteral("_Calendario"));
    connect(m_button, &QAction::triggered, this, [this] { DropDown(); });
    InstallDataLink(this);
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        RunGuarded([&] { ok = m_link->Edit(); });
        if (!ok) m_link->OnDataChange();
    });
    // Loading the field is no change, but choose() sets its text outside ShowField() and so does
    // reach Changed().
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_showing) Changed();
    });
}

void TDBDateEdit::showEvent(QShowEvent* e) {
    m_button->setToolTip(TLocalizer::Text(QStringLiteral("DateButtonHint"), QStringLiteral("Calendário")));
    QLineEdit::showEvent(e);
}

// The popup deletes itself on closing, so the returned pointer holds only while it is open. The
// handlers use the popup as their context and are disconnected with it.
QWidget* TDBDateEdit::DropDown() {
    if (isReadOnly()) return nullptr;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("DatePopup"));
    popup->setFrameShape(QFrame::StyledPanel);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("DatePopupCalendar"));
    TDateTime atual = 0;
    // A text that is no date yet leaves the calendar on its own default, the current day.
    if (!IsEmpty() && TryStrToDate(text(), atual, FormatSettings())) calendar->setSelectedDate(QDateFromDateTime(atual));
    auto* hoje = new QPushButton(TLocalizer::Text(QStringLiteral("DatePopupToday"), QStringLiteral("Hoje")), popup);
    hoje->setObjectName(QStringLiteral("DatePopupToday"));
    auto* limpar = new QPushButton(TLocalizer::Text(QStringLiteral("DatePopupClear"), QStringLiteral("Limpar")), popup);
    limpar->setObjectName(QStringLiteral("DatePopupClear"));
    auto* botoes = new QHBoxLayout();
    botoes->addWidget(hoje);
    botoes->addWidget(limpar);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar);
    layout->addLayout(botoes);
    connect(calendar, &QCalendarWidget::clicked, popup, [this, popup](const QDate& d) {
        choose(d);
        popup->close();
    });
    connect(hoje, &QPushButton::clicked, popup, [this, popup] {
        choose(QDate::currentDate());
        popup->close();
    });
    connect(limpar, &QPushButton::clicked, popup, [this, popup] {
        choose(QDate());
        popup->close();
    });
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    return popup;
}

// An invalid date empties the edit. setText() and clear() do not emit textEdited, so Edit() is
// called here; without its modified mark UpdateRecord() would skip the chosen date. The field
// itself is written later, as after typing.
void TDBDateEdit::choose(const QDate& date) {
    // As typing does: the record goes into editing first; a refusal shows the field again.
    bool ok = false;
    RunGuarded([&] { ok = m_link->Edit(); });
    if (!ok) {
        m_link->OnDataChange();
        return;
    }
    if (date.isValid()) setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), DateTimeFromQDate(date)));
    else clear();
}

bool TDBDateEdit::IsEmpty() const {
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

void TDBDateEdit::ShowField() {
    TField* f = Field();
    if (!f || f->IsNull()) clear();
    else setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()));
}

void TDBDateEdit::StoreField() {
    TField* f = Field();
    if (!f) return;
    // An empty edit stores NULL and never reaches StrToDate(). A text such as 31/02/2024 raises
    // there, before the field is touched.
    if (IsEmpty()) f->Clear();
    else f->SetAsDateTime(StrToDate(text()));
}

} // namespace korvo
