#pragma once
// korvo-host boleto-pdf OUTPUT_DIR: the PDF of a slip of each of the 28 banks (banks
// 104 and 021 on their own layouts) and of a bank-399 slip without registered
// collection, made by the slip's GerarPDF and copied into OUTPUT_DIR as
// boleto-CODE.pdf (boleto-399-cnr.pdf for the one without registration).

#include <QStringList>

namespace korvo::host {

// The positional arguments of the command line: "boleto-pdf" and the output folder.
// Returns the process's exit code.
int CommandBoletoPdf(const QStringList& arguments);

} // namespace korvo::host
