#pragma once
// What the slip outputs of TTitulo (Visualizar, Imprimir, GerarPDF, the two images)
// share: the clock, the folder of the PDF files, the printer and the preview.
//
// PDF files go to a folder of the user's own under the system's temporary path
// ("korvo-boletos-" + the user id, mode 0700), each file created exclusively and never
// through a link: "Tit" + NossoNumero + NumeroDocumento + the date and time digits
// (ddmmyyyyhhnnss) + ".pdf", with "-2", "-3" ... before ".pdf" only when the name is
// taken.

#include "platform/layout/LayoutPages.h"
#include "platform/rtl/DateTime.h"

#include <QString>

namespace korvo {

class TFormBoleto;

// The date and time the slip outputs read (once per fill, once per file name).
TDateTime AgoraBoleto();
// Replaces that clock; null gives the system clock back.
void DefinirRelogioSaidaBoleto(TDateTime (*relogio)());

// The folder of the slip PDF files: created (mode 0700) when missing; an Exception
// when it is a link, not a folder, not the user's or open to others.
QString PastaPdfBoleto();
// Replaces the temporary path under which that folder lives; empty gives the
// system's back (tests).
void DefinirPastaTemporariaBoleto(const QString& pasta);

// "Tit" + NossoNumero + NumeroDocumento + the digits of the date and time + ".pdf";
// an Exception when either text holds a path separator or a NUL.
QString NomeArquivoPdfBoleto(const QString& nossoNumero, const QString& numeroDocumento, TDateTime quando);

// The printer of the slips that Imprimir and GerarPDF "I" print on: the user's choice;
// empty (the default) is the system's default printer.
QString ImpressoraBoleto();
void DefinirImpressoraBoleto(const QString& impressora);

// Shows and prints the pages of a slip: Qt's print preview (captioned with the title,
// zoomed to fit the page) and Qt's printer. Tests replace it.
class TSaidaImpressaBoleto {
public:
    virtual ~TSaidaImpressaBoleto() = default;
    virtual void Visualizar(const TLayoutPages& paginas);
    // An Exception when the printer cannot be found or cannot start.
    virtual void Imprimir(const TLayoutPages& paginas, const QString& impressora);
};
// Null gives Qt's back. The object stays the caller's.
void DefinirSaidaImpressaBoleto(TSaidaImpressaBoleto* saida);
TSaidaImpressaBoleto& SaidaImpressaBoleto();

} // namespace korvo
