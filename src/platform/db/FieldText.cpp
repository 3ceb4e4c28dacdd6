/*
 * Converts field values to text and text back to numbers and dates through the SysUtils routines,
 * with both parsers reporting bad input through the ok flag.
 */
#include "platform/db/FieldText.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace korvo {

QString FieldValueText(const QVariant& v, TFieldType type) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double: return FloatToStr(v.toDouble());
    case QMetaType::QDateTime: {
        const TDateTime t = DateTimeFromQDateTime(v.toDateTime());
        // The field's type decides here, not the value: 14:30 on a day in an ftDate field comes
        // out as the day alone.
        return type == TFieldType::ftDate ? DateToStr(t) : DateTimeToStr(t);
    }
    case QMetaType::QDate: return DateToStr(DateTimeFromQDate(v.toDate()));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

double FieldTextToFloat(const QString& s, bool* ok) {
    double value = 0;
    *ok = TryStrToFloat(s, value);
    return value;
}

TDateTime FieldTextToDateTime(const QString& s, bool* ok) {
    // StrToDateTime signals bad text by raising; the caller sees ok false and 0, itself a valid
    // TDateTime, so ok must be tested.
    try {
        const TDateTime t = StrToDateTime(s);
        *ok = true;
        return t;
    } catch (const Exception&) {
        *ok = false;
        return 0;
    }
}

} // namespace korvo
