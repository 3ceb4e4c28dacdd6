#pragma once
#include "TestDb.h"
#include "platform/rtl/FormatSettings.h"

#include <QLocale>

namespace korvo::test {

// The settings the library builds from a locale (with its "dd/mm/yyyy" short date).
inline TFormatSettings LibrarySettings(const char* locale) {
    TFormatSettings s = TFormatSettings::FromLocale(QLocale(QString::fromLatin1(locale)));
    s.ShortDateFormat = LibraryShortDateFormat();
    return s;
}

// Puts the global settings of a locale in place for one test and restores the earlier ones.
class ScopedGlobalSettings {
public:
    explicit ScopedGlobalSettings(const char* locale) : m_saved(FormatSettings()) {
        InitFormatSettings(QLocale(QString::fromLatin1(locale)));
    }
    ~ScopedGlobalSettings() { FormatSettings() = m_saved; }

private:
    TFormatSettings m_saved;
};

} // namespace korvo::test
