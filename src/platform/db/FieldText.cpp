#include "platform/db/FieldText.h"

#include <QLocale>

namespace korvo {

namespace {

QChar decimalSeparator() {
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

} // namespace

QString FieldValueText(const QVariant& v, TFieldType type) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double: {
        QString s = QString::number(v.toDouble(), 'g', 15);
        if (s.contains(QLatin1Char('e'))) s = QString::number(v.toDouble(), 'f', 0);
        return s.replace(QLatin1Char('.'), decimalSeparator());
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time().msecsSinceStartOfDay() == 0 || type == TFieldType::ftDate)
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

double FieldTextToFloat(const QString& s, bool* ok) {
    QString t = s.trimmed();
    t.replace(decimalSeparator(), QLatin1Char('.'));
    return t.toDouble(ok);
}

TDateTime FieldTextToDateTime(const QString& s, bool* ok) {
    const QString t = s.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) {
            *ok = true;
            return DateTimeFromQDateTime(dt);
        }
    }
    *ok = false;
    return 0;
}

} // namespace korvo
