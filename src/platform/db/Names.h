#pragma once
// Names of databases, fields and parameters match without regard to case. The names
// are plain ASCII almost always: two of those are compared here letter by letter, with
// the result Qt's case-insensitive comparison gives; any other character leaves the
// decision to Qt.
#include <QString>

namespace korvo {

inline bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = p[i], y = q[i];
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace korvo
