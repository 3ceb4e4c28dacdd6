#pragma once
// korvo-host boleto-demo OUTPUT_DIR: the slip library's collection files. For banks
// 341 and 653 (CNAB 400) and bank 104 (CNAB 240 and CNAB 400) it writes a remittance
// of three slips, makes the bank's answer to it (one slip registered, one paid, one
// refused), reads that return file back and prints its return report.

#include <QStringList>

namespace korvo::host {

// The positional arguments of the command line: "boleto-demo" and the output folder.
// Returns the process's exit code.
int CommandBoletoDemo(const QStringList& arguments);

} // namespace korvo::host
