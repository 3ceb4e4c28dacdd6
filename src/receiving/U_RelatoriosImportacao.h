#pragma once
// The two reports of the traced-items import of the receiving editing form:
//   - TppLayout: a fixed one-page A4 sheet telling users how to build the spreadsheet
//     (the header texts it demands are those of TImportaItensRastreados::Cabecalho; the
//     sheet is documentation and keeps its own wording);
//   - TppInconsistencia: the reception's import error log on Letter pages, one detail
//     band per log row, with the company's logo and the database user.
// Positions are millimetres; the Part's horizontal positions of the layout sheet are
// measured from the page's left edge and are turned into band positions here. Arial is
// drawn with Liberation Sans (the same metrics); Tahoma, which Linux does not ship, with
// Liberation Sans as well.
#include "platform/layout/Layout.h"

class QWidget;

namespace korvo {

class TDataSet;

class TppLayout : public TLayoutReport {
public:
    TppLayout();
    TLayoutBand* Cabecalho;   // header band with the fixed picture
    TLayoutImage* ppImage1;
    TLayoutBand* Detalhe;
};

class TppInconsistencia : public TLayoutReport {
public:
    // The rows come from the error-log query (fields SEQUENCIA and MOTIVO).
    explicit TppInconsistencia(TDataSet* inconsistencias);
    TLayoutBand* Cabecalho;
    TLayoutImage* ppImagelogo;
    TLayoutLabel* ppLabelTitulo;
    TLayoutBand* Detalhe;
    TLayoutDataText* ppDBTextSequencia;
    TLayoutDataText* ppDBMemoMotivo;
    TLayoutBand* Rodape;
    TLayoutLabel* ppLabelNomeUsuario;

    // Before it prints: the current company's logo (none when there is none) and the
    // database user's name.
    void ppInconsistenciaBeforePrint();
};

// The preview of a report: a TF_Preview owned by `owner`, held in F_Preview while it
// shows modally, released afterwards also on failure.
void VisualizaRelatorio(QWidget* owner, TLayoutReport& relatorio);

} // namespace korvo
