/*
 * Keeps the active language, signals when it changes, and picks a form's text by language number
 * from the rows given to Add.
 */
#include "platform/lang/LangDispatcher.h"

#include <QPointer>

namespace korvo {

namespace {
QPointer<TLangDispatcher> g_main;
}

TLangDispatcher::TLangDispatcher(QObject* owner) : QObject(owner) {}

TLangDispatcher::~TLangDispatcher() {
    if (g_main == this) g_main = nullptr;
}

void TLangDispatcher::SetActiveLanguage(int language) {
    if (language < Portuguese || language > English || language == m_active) return;
    // Stored before the signal, so that slots reading ActiveLanguage() see the new language.
    m_active = language;
    emit LanguageChanged(language);
}

TLangDispatcher* TLangDispatcher::Main() { return g_main.data(); }
void TLangDispatcher::SetMain(TLangDispatcher* d) { g_main = d; }

void TLangTexts::Add(const QString& id, const QString& portuguese, const QString& spanish, const QString& english) {
    m_texts.insert(id, {portuguese, spanish, english});
}

QString TLangTexts::Text(const QString& id, int language, const QString& defaultText) const {
    const auto it = m_texts.constFind(id);
    if (it == m_texts.constEnd()) return defaultText;
    const QStringList& t = it.value();
    // Languages count from 1, columns from 0: Spanish (2) reads column 1. An empty column falls
    // back to Portuguese; defaultText serves ids that were not added.
    const int i = language - 1;
    if (i >= 0 && i < t.size() && !t[i].isEmpty()) return t[i];
    return t.value(0, defaultText);
}

} // namespace korvo
