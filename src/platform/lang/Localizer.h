#pragma once
// Translations of the built-in texts of the library's grids and editors, read from the
// file "traducaodevexpress.ini".
//
// A built-in text is one a user sees that no form of the system sets itself: the grids,
// the navigator and the date editor ask the localizer for it, by its ID, each time they
// show it, with the Portuguese text as the default. The IDs and their defaults:
//
//   GridNoData              "<Nenhum dado para exibir>"   an empty grid's text
//   GridFooterCount         "Registros: %1"               a count footer without a format
//                                                          of its own (%1: the count)
//   NavigatorFirst          "Primeiro"                    navigator hints
//   NavigatorPrior          "Anterior"
//   NavigatorNext           "Próximo"
//   NavigatorLast           "Último"
//   NavigatorInsert         "Inserir"
//   NavigatorDelete         "Excluir"
//   NavigatorEdit           "Alterar"
//   NavigatorPost           "Gravar"
//   NavigatorCancel         "Cancelar"
//   NavigatorDeleteRecord   "Excluir o registro?"         the navigator's delete question
//   DateButtonHint          "Calendário"                  the date editor's button
//   DatePopupToday          "Hoje"                        the calendar's buttons
//   DatePopupClear          "Limpar"
//
// TLocalizer::KnownIds() lists the same IDs.
//
// File format (UTF-8): one section per language, in the order of the file; the section
// name is the language's name. Each line of a section is ID=text, where ID is one of the
// IDs above. Lines starting with ';' or '#' and blank lines are ignored; an ID a section
// does not give keeps its default. Example:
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
    // A built-in text through the library's localizer: its translation when the localizer
    // is there, active and translates the ID, else the default.
    static QString Text(const QString& id, const QString& defaultText);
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
