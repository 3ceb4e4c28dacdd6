#pragma once
// Renderers of the text-grid reports (TRDprintPaginas, see RDprint.h).
//
// Every renderer first lays each page out as a grid of QteLinhas x QteColunas
// positions: the cells of the page are placed in the order written, one character per
// column (a UTF-16 unit), and a later character replaces an earlier one at the same
// position. Blanks and control characters print nothing, so they leave what an earlier
// cell put there (a label stays visible behind a later cell that starts with blanks).
// Characters that fall outside the grid (lines beyond QteLinhas, columns beyond
// QteColunas) are not drawn.
//
// Text pages: one list of QteLinhas lines per page, each without trailing blanks.
// PDF, printer and preview: the grid in kFonteRDprint on an A4 page, upright or wide
// (landscape), as RDprint.h describes; each character exactly one column wide.

#include "platform/report/RDprint.h"

#include <QPageLayout>
#include <QStringList>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace korvo {

// The lines of one page (1-based).
QStringList TextoPagina(const TRDprintPaginas& paginas, int pagina);
// The lines of every page.
QList<QStringList> TextoPaginas(const TRDprintPaginas& paginas);
// Writes one UTF-8 text file per page into the folder (created when missing), named
// prefixo + "-001.txt" and so on, a line feed after every line; returns their paths.
// An Exception when a file cannot be written.
QStringList GravarTextoPaginas(const TRDprintPaginas& paginas, const QString& pasta, const QString& prefixo);

// Lines per inch and characters per inch that the two further settings select.
double LinhasPorPolegada(const TRDprintPaginas& paginas);
double CaracteresPorPolegada(const TRDprintPaginas& paginas);
// The A4 page (upright or wide) and its margins for these pages.
QPageLayout LayoutPagina(const TRDprintPaginas& paginas);

// Writes the pages as a PDF file; an Exception when the file cannot be written.
void GravarPdf(const TRDprintPaginas& paginas, const QString& arquivo);
// Prints the pages on the printer (its page layout is set to LayoutPagina); an
// Exception when the printer cannot start.
void ImprimirPaginas(const TRDprintPaginas& paginas, QPrinter& impressora);
// Draws the pages on a device whose painter has already begun, a new device page
// before every page but the first.
void PintarPaginas(const TRDprintPaginas& paginas, QPainter& painter, QPagedPaintDevice& dispositivo);
// A print preview of the pages (not shown); Visualizar shows it modally.
std::unique_ptr<QPrintPreviewDialog> CriaVisualizacao(const TRDprintPaginas& paginas, QWidget* parent = nullptr);
void Visualizar(const TRDprintPaginas& paginas, QWidget* parent = nullptr);

} // namespace korvo
