#pragma once
// The language dispatcher: one active language for every library form that registers
// with it (1 Portuguese, 2 Spanish, 3 English). A form's texts are looked up by string
// id in its own table, with the form's built-in text as the default.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace korvo {

class TLangDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit TLangDispatcher(QObject* owner = nullptr);
    ~TLangDispatcher() override;

    int ActiveLanguage() const { return m_active; }
    // Languages outside 1 to 3 are not known to the dispatcher: they leave it as it is.
    void SetActiveLanguage(int language);
    QStringList LanguageNames() const { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}; }

    // The library's main dispatcher, or null before the library has made it.
    static TLangDispatcher* Main();
    static void SetMain(TLangDispatcher* d);

signals:
    void LanguageChanged(int language);

private:
    int m_active = Portuguese;
};

// Texts of one form by string id, one column per language; the Portuguese text is the
// form's own and the default for a language without a text.
class TLangTexts {
public:
    void Add(const QString& id, const QString& portuguese, const QString& spanish = {}, const QString& english = {});
    QString Text(const QString& id, int language, const QString& defaultText = {}) const;

private:
    QHash<QString, QStringList> m_texts;
};

} // namespace korvo
