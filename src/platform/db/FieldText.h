#pragma once
// Text of field values as the library's fields give it: numbers with the
// format settings' decimal separator and no needless digits, dates in the short date
// format with the time when there is one.
#include "platform/db/DataSet.h"

namespace korvo {

QString FieldValueText(const QVariant& v, TFieldType type);
double FieldTextToFloat(const QString& s, bool* ok);
TDateTime FieldTextToDateTime(const QString& s, bool* ok);

} // namespace korvo
