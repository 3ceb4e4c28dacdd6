#pragma once
// Translations of the built-in texts of the library's grids and editors, read from the
// file "traducaodevexpress.ini".
//
// File format (UTF-8): one section per language, in the order of the file; the section
// name is the language's name. Each line of a section is ID=text, where ID is the string
// id of a built-in text (the ids are listed by TLocalizer::KnownIds()). Lines starting
// with ';' or '#' and blank lines are ignored. Example:
//
//   [English]
//   GridNoData=<No data to display>
//   [Português (Brasil)]
//   GridNoData=<Nenhum dado para exibir>
//
// The library selects the language of index 1, the second section of the file.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace korvo {

class TLocalizer {
public:
    // Reads the file; raises korvo::Exception when it exists but cannot be read or parsed.
    void LoadFromFile(const QString& path);
    void SetLanguageIndex(int index) { m_index = index; }
    int LanguageIndex() const { return m_index; }
    void SetActive(bool on) { m_active = on; }
    bool Active() const { return m_active; }
    int LanguageCount() const { return static_cast<int>(m_languages.size()); }
    QString LanguageName(int index) const;

    // The translation of a built-in text when active and translated, else the default.
    QString Translate(const QString& id, const QString& defaultText) const;

    // The ids of built-in texts that the library's controls ask for.
    static QStringList KnownIds();

    // The library's localizer, or null before the library has made it.
    static const TLocalizer* Main();
    static void SetMain(const TLocalizer* l);

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> m_languages;
    int m_index = 0;
    bool m_active = false;
};

} // namespace korvo
