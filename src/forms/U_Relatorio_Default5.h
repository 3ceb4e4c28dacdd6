#pragma once
// The base page of the library's banded reports: a page header with the company's logo
// and the title, a page footer with the brand line, the issue date-time and the page
// number. A4 upright, 10 mm margins, printed also when empty. Positions are in the
// designer's screen units (TLayoutUnits: pixels at 96 per inch).
#include "platform/layout/Layout.h"

#include <QObject>

class QWidget;

namespace korvo {

class TF_Relatorio_Default5 : public QObject, public TLayoutReport {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    ~TF_Relatorio_Default5() override;

    // Page header.
    TLayoutBand* QRBand2;
    TLayoutImage* QRImage1;     // the logo; Tag 1 once it has been read
    TLayoutLabel* QRLabel1;     // the title
    TLayoutShape* QRShape2;
    // Page footer.
    TLayoutBand* QRBand4;
    TLayoutLabel* QRLabel4;
    TLayoutLabel* QRLabel5;
    TLayoutSysData* QRSysData1;
    TLayoutLabel* QRLabel6;
    TLayoutSysData* QRSysData2;
    TLayoutShape* ShapeRodape;

    // Shows the report in the library's preview, maximised, the whole page in view, with
    // saving as PDF offered; returns when the preview closes.
    void Preview(QWidget* parent = nullptr);

protected:
    // Before the report and before each page header: the logo, once per report.
    void CarregaLogotipo();
};

} // namespace korvo
