/*
 * Parses a sectioned translation file into one text table per language and answers lookups by ID
 * from the table at the selected index. Controls go through the static Text(), which uses the
 * localizer given to SetMain and falls back to the caller's default at each step that finds
 * nothing.
 */
#include "platform/lang/Localizer.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QStringDecoder>

namespace korvo {

namespace {
// Not owned: the localizer set here must outlive its use, or be replaced through SetMain first.
const TLocalizer* g_main = nullptr;
}

void TLocalizer::LoadFromFile(const QString& path) {
    QFile f(path);
    // A missing file fails to open as well, so it raises too.
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    // Meaningful only after the conversion to QString above, which is what runs the decoder.
    if (decode.hasError())
        throw Exception(QStringLiteral("O arquivo de tradução %1 não está em UTF-8").arg(path));
    std::vector<Language> languages;
    int lineNo = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Counted before blank lines and comments are skipped, so the number in the error matches
        // the file.
        ++lineNo;
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF))) line = line.mid(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Refuses a line without "=", one with an empty ID, and a text before the first section.
        if (eq <= 0 || languages.empty())
            throw Exception(QStringLiteral("Linha %1 inválida no arquivo de tradução %2").arg(lineNo).arg(path));
        // Only the first "=" separates: "A=b=c" gives A the text "b=c". A repeated ID keeps its
        // last text.
        languages.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // Replaced only once the whole file has parsed; an exception above leaves the earlier
    // translations in place.
    m_languages = std::move(languages);
}

QString TLocalizer::LanguageName(int index) const {
    return index >= 0 && index < LanguageCount() ? m_languages[index].name : QString();
}

QString TLocalizer::Translate(const QString& id, const QString& defaultText) const {
    if (!m_active || m_index < 0 || m_index >= LanguageCount()) return defaultText;
    // An ID given with an empty text yields that empty text, not the default.
    return m_languages[m_index].texts.value(id, defaultText);
}

QStringList TLocalizer::KnownIds() {
    return {QStringLiteral("GridNoData"),       QStringLiteral("GridFooterCount"),       QStringLiteral("NavigatorFirst"),
            QStringLiteral("NavigatorPrior"),   QStringLiteral("NavigatorNext"),         QStringLiteral("NavigatorLast"),
            QStringLiteral("NavigatorInsert"),  QStringLiteral("NavigatorDelete"),       QStringLiteral("NavigatorEdit"),
            QStringLiteral("NavigatorPost"),    QStringLiteral("NavigatorCancel"),       QStringLiteral("NavigatorDeleteRecord"),
            QStringLiteral("DateButtonHint"),   QStringLiteral("DatePopupToday"),        QStringLiteral("DatePopupClear")};
}

QString TLocalizer::Text(const QString& id, const QString& defaultText) {
    return g_main ? g_main->Translate(id, defaultText) : defaultText;
}

const TLocalizer* TLocalizer::Main() { return g_main; }
void TLocalizer::SetMain(const TLocalizer* l) { g_main = l; }

} // namespace korvo
