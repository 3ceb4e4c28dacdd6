#pragma once
// Forms that the library offers by name to a host that shares its declarations (the
// host's own tools, demos): a name, a caption and a factory. The library's units register
// their forms when the library is loaded and take them back when it is unloaded; the host
// creates one, shows it and frees it before it unloads the library.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace korvo {

class TForm;

using TFormFactory = std::function<std::unique_ptr<TForm>(QWidget* parent)>;

void RegisterForm(const QString& name, const QString& caption, TFormFactory factory);
void UnregisterForm(const QString& name);
// Names in the order of registration.
QStringList RegisteredForms();
QString RegisteredFormCaption(const QString& name);
// A new form of that name, or null when no form has the name.
std::unique_ptr<TForm> CreateRegisteredForm(const QString& name, QWidget* parent = nullptr);

// Registers a form for as long as the object lives (a unit's static object).
class TFormRegistration {
public:
    TFormRegistration(QString name, const QString& caption, TFormFactory factory);
    ~TFormRegistration();
    TFormRegistration(const TFormRegistration&) = delete;
    TFormRegistration& operator=(const TFormRegistration&) = delete;

private:
    QString m_name;
};

} // namespace korvo
