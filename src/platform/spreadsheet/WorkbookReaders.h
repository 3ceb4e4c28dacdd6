#pragma once
// The file readers behind TWorkbook::Open, one per kind of file.
#include "platform/spreadsheet/Workbook.h"

namespace korvo {

std::unique_ptr<TWorkbook> OpenXlsWorkbook(const QString& fileName);
std::unique_ptr<TWorkbook> OpenXlsxWorkbook(const QString& fileName);

// True when a number format (its built-in id and, for ids of the file's own formats, its
// code) shows a date or a time.
bool IsDateNumberFormat(int formatId, const QString& formatCode);

} // namespace korvo
