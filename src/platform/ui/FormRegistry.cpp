/*
 * Keeps the registered forms in one list, in order of registration, and looks them up by name
 * without regard to case. A TFormRegistration adds its form when constructed and removes it when
 * destroyed.
 */
#include "platform/ui/FormRegistry.h"

#include "platform/ui/Form.h"

#include <vector>

namespace korvo {

namespace {

struct Entry {
    QString name;
    QString caption;
    TFormFactory factory;
};

// Static registration objects may be the first to call this, so the list is built on demand. Being
// complete before their constructors end, it is also destroyed after them.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer holds only until the list is next changed.
const Entry* find(const QString& name) {
    for (const Entry& e : registry())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

} // namespace

void RegisterForm(const QString& name, const QString& caption, TFormFactory factory) {
    // A name registered again, even in another case, replaces the old entry and moves to the end.
    UnregisterForm(name);
    registry().push_back({name, caption, std::move(factory)});
}

void UnregisterForm(const QString& name) {
    std::erase_if(registry(), [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList RegisteredForms() {
    QStringList names;
    for (const Entry& e : registry()) names << e.name;
    return names;
}

QString RegisteredFormCaption(const QString& name) {
    const Entry* e = find(name);
    return e ? e->caption : QString();
}

std::unique_ptr<TForm> CreateRegisteredForm(const QString& name, QWidget* parent) {
    const Entry* e = find(name);
    return e ? e->factory(parent) : nullptr;
}

TFormRegistration::TFormRegistration(QString name, const QString& caption, TFormFactory factory) : m_name(std::move(name)) {
    RegisterForm(m_name, caption, std::move(factory));
}

TFormRegistration::~TFormRegistration() { UnregisterForm(m_name); }

} // namespace korvo
