// U_KORVO routines that need no server: the line joiner, IIF, the control walker and the
// unsaved-changes test of a dataset.
#include "common/NumEdit.h"
#include "common/U_KORVO.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using korvo::TDataSetState;
using korvo::TFieldType;

// Each line is trimmed, the lines are joined with one blank for each break, and the result is
// trimmed again. In " a\r\n\r\nb " the two breaks enclose an empty line, which gives "a", two
// blanks and "b". A carriage return with its line feed counts as one break, not two.
TEST(JuntaLinhas, JoinsTrimmedLinesWithOneBlank) {
    const std::pair<QString, QString> cases[] = {
        {" a\r\n\r\nb ", "a  b"},   // an empty line leaves two blanks
        {" a\n\nb ", "a  b"},
        {" a\r\rb ", "a  b"},
        {"a\r\nb\nc\rd", "a b c d"},
        {"\t x \t\n  y\x01", "x y"},   // codes of 32 and less go
        {"\n\nlinha\n\n", "linha"},
        {"uma só linha", "uma só linha"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : cases) EXPECT_EQ(korvo::JuntaLinhas(texto), esperado) << texto.toStdString();
}

TEST(IIF, ChoosesByTheConditionConvertedToBoolean) {
    // Numbers are true when they are not zero, also when negative or fractional. Texts may be a
    // truth word in any letter case shown here or a number, so "0" is false and "12" is true.
    const std::pair<QVariant, bool> cases[] = {
        {true, true}, {false, false}, {1, true}, {0, false}, {-2.5, true}, {0.0, false},
        {QVariant::fromValue<qint64>(3), true}, {QStringLiteral("True"), true}, {QStringLiteral("false"), false},
        {QStringLiteral("0"), false}, {QStringLiteral("12"), true},
    };
    for (const auto& [condicao, verdade] : cases)
        EXPECT_EQ(korvo::IIF(condicao, "a", 2), verdade ? QVariant("a") : QVariant(2)) << condicao.toString().toStdString();

    const auto message = [](const QVariant& condicao) -> QString {
        try {
            korvo::IIF(condicao, 1, 2);
        } catch (const korvo::Exception& e) {
            return e.Message();
        }
        return "no error";
    };
    // What can't be converted raises an error naming the type of the variant. A variant without a
    // type is reported as Null and not taken as false.
    EXPECT_EQ(message(QVariant()), "Could not convert variant of type (Null) into type (Boolean)");
    EXPECT_EQ(message(QStringLiteral("talvez")), "Could not convert variant of type (String) into type (Boolean)");
}

namespace {

// A radio group as the forms have it: a group box of radio buttons with an item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex)
public:
    // The buttons are children of the box, which deletes them, and the walker has to reach them
    // through it. Code outside can recognise this class only through its meta-object, for which
    // Q_OBJECT and the moc file included at the end are needed.
    explicit RadioGroup(QWidget* parent) : QGroupBox(parent) {
        new QRadioButton(QStringLiteral("Sim"), this);
        new QRadioButton(QStringLiteral("Não"), this);
    }
    int ItemIndex() const { return 0; }
};

// The widget's own flag, whatever its parents are.
bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

} // namespace

TEST(HabilitaControles, EditsBecomeReadOnlyOtherInputsDisabledContainersUntouched) {
    // Owns the whole tree below it; the widgets made with new are deleted with it at the end of
    // the test.
    QWidget form;
    auto* panel = new QFrame(&form);
    auto* group = new QGroupBox(panel);
    auto* edit = new QLineEdit(group);
    auto* button = new QPushButton(group);
    auto* masked = new QLineEdit(panel);
    // The input mask moves this edit to the other group: it gets disabled, where a plain edit
    // becomes read-only.
    masked->setInputMask(QStringLiteral("99/99/9999"));
    auto* numeric = new korvo::TNumEdit(panel);
    auto* memo = new QTextEdit(panel);
    auto* check = new QCheckBox(panel);
    auto* radio = new QRadioButton(panel);
    auto* speed = new QToolButton(panel);
    auto* radioGroup = new RadioGroup(panel);
    auto* date = new QDateEdit(panel);
    auto* combo = new QComboBox(panel);
    auto* grid = new QTableView(panel);
    auto* label = new QLabel(panel);
    auto* spin = new QSpinBox(panel);
    auto* innerGroup = new QGroupBox(panel);
    auto* innerEdit = new QLineEdit(innerGroup);
    // Disabled beforehand to show two things: the walker still goes into a disabled container, and
    // it does not enable the container later.
    innerGroup->setEnabled(false);
    const QList<QWidget*> disabledKinds = {button, masked, numeric, memo, check, radio, speed, radioGroup, date, combo, grid};
    const QList<QWidget*> untouched = {panel, group, label, spin};

    korvo::HabilitaControles(panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(ownEnabled(edit)) << "an edit stays enabled, to select and copy";
    EXPECT_TRUE(innerEdit->isReadOnly());
    for (QWidget* w : disabledKinds) EXPECT_FALSE(ownEnabled(w)) << w->metaObject()->className();
    // The buttons of a radio group are disabled along with the group itself.
    for (QRadioButton* b : radioGroup->findChildren<QRadioButton*>()) EXPECT_FALSE(ownEnabled(b));
    for (QWidget* w : untouched) EXPECT_TRUE(ownEnabled(w)) << w->metaObject()->className();
    EXPECT_FALSE(innerGroup->isEnabled());
    // Each input gets one treatment only: those that are disabled must not become read-only too.
    EXPECT_FALSE(masked->isReadOnly());
    EXPECT_FALSE(numeric->isReadOnly());
    EXPECT_FALSE(memo->isReadOnly());
    // The inner parts of compound controls are not walked.
    EXPECT_FALSE(date->findChild<QLineEdit*>()->isReadOnly());
    // The grid is disabled as a whole; its viewport must not carry a flag of its own.
    EXPECT_TRUE(ownEnabled(grid->viewport()));

    korvo::HabilitaControles(panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(innerEdit->isReadOnly());
    // Enabling has to undo everything the first call did, or a form would stay partly locked.
    for (QWidget* w : disabledKinds) EXPECT_TRUE(ownEnabled(w)) << w->metaObject()->className();
    EXPECT_FALSE(innerGroup->isEnabled()) << "a container keeps its own state";

    // A null root is accepted and does nothing.
    korvo::HabilitaControles(nullptr, false);
}

namespace {

// A dataset of fixed rows, without a server.
class MemDataSet : public korvo::TDataSet {
public:
    explicit MemDataSet(std::vector<Row> rows) : m_rows(std::move(rows)) {}

protected:
    // The fields are created in the order of the values in a row, since the index given to each
    // one picks its value. Changing the order here means changing the row built in the test as
    // well.
    void DoOpen() override {
        std::vector<std::unique_ptr<korvo::TField>> fields;
        const std::pair<const char*, TFieldType> defs[] = {
            {"CODIGO", TFieldType::ftInteger}, {"NOME", TFieldType::ftString},
            {"VALOR", TFieldType::ftFloat}, {"FOTO", TFieldType::ftBlob}};
        int i = 0;
        for (const auto& [name, type] : defs) fields.push_back(std::make_unique<korvo::TField>(this, i++, name, type));
        // A copy of the rows is handed over, so edits never reach the rows kept here.
        SetData(std::move(fields), m_rows);
    }

private:
    std::vector<Row> m_rows;
};

korvo::TDataSet::Row row(const QVector<QVariant>& values) {
    korvo::TDataSet::Row r;
    // Current and original values start out equal, which is what makes the row count as unchanged.
    r.values = r.original = values;
    return r;
}

} // namespace

TEST(DataSetModificado, ByStateAndFieldValues) {
    using Step = std::function<void(korvo::TDataSet&)>;
    // Returns a step to run later. Field name and value are captured by copy, because the
    // arguments are gone by the time the step runs.
    const auto set = [](const char* field, QVariant v) {
        return [=](korvo::TDataSet& ds) { ds.FieldByName(field)->SetValue(v); };
    };
    struct Case {
        const char* nome;
        bool vazio;
        std::vector<Step> passos;
        bool esperado;
    };
    const Step edit = [](korvo::TDataSet& ds) { ds.Edit(); };
    const Step insert = [](korvo::TDataSet& ds) { ds.Insert(); };
    const Step post = [](korvo::TDataSet& ds) { ds.Post(); };
    const Step close = [](korvo::TDataSet& ds) { ds.Close(); };
    // In an edit the values are compared with the original ones, so setting 3.0 and then 2.5 again
    // is no change. The text "1" equals the number 1. In an insert any field that is not null
    // counts, so even 0.0 is a change. After a post or a close nothing is pending.
    const Case cases[] = {
        {"closed", false, {close}, false},
        {"browse, empty", true, {}, false},
        {"browse with rows", false, {}, false},
        {"browse after a change was posted", false, {edit, set("NOME", "B"), post}, false},
        {"edit without changes", false, {edit}, false},
        {"edit, same value again", false, {edit, set("NOME", "A")}, false},
        {"edit, same text in another type", false, {edit, set("CODIGO", "1"), set("VALOR", 2.50)}, false},
        {"edit, text changed", false, {edit, set("NOME", "B")}, true},
        {"edit, changed and set back", false, {edit, set("VALOR", 3.0), set("VALOR", 2.5)}, false},
        {"edit, number changed", false, {edit, set("VALOR", 3.0)}, true},
        {"edit, value cleared", false, {edit, set("NOME", QVariant())}, true},
        {"edit, blob changed", false, {edit, set("FOTO", QByteArray("y"))}, true},
        {"insert, all fields null", false, {insert}, false},
        {"insert, one field set", false, {insert, set("VALOR", 0.0)}, true},
        {"insert into an empty dataset, one field set", true, {insert, set("NOME", "N")}, true},
        {"insert into an empty dataset, nothing set", true, {insert}, false},
    };
    for (const Case& c : cases) {
        // Every case gets a dataset of its own, either empty or with one row, so no step carries
        // over to the next case.
        MemDataSet ds(c.vazio ? std::vector<korvo::TDataSet::Row>{}
                              : std::vector{row({qint64(1), QStringLiteral("A"), 2.5, QByteArray("x")})});
        ds.Open();
        for (const Step& s : c.passos) s(ds);
        EXPECT_EQ(korvo::DataSetModificado(&ds), c.esperado) << c.nome;
    }
    EXPECT_FALSE(korvo::DataSetModificado(nullptr));
}

#include "UKorvoTest.moc"
