/*
 * Lays out the common page of the reports and opens them in the preview. The constructor sets the
 * paper and margins first, then builds the header and footer bands from the resulting width, and
 * finally hooks the logo loading to the printing events. Preview runs TF_Preview modally over this
 * same object, which must therefore live until the call returns.
 */
#include "forms/U_Relatorio_Default5.h"

#include "common/U_KORVO.h"
#include "forms/U_Preview.h"

#include <QWidget>

namespace korvo {

namespace {

using TLayoutUnits::ToMm;

// Takes positions in screen units and stores millimetres: a left of 48 becomes 12.7, since 96
// units make 25.4 mm.
template <typename T>
T* Place(TLayoutBand* band, const QString& name, double left, double top, double width, double height) {
    T* item = band->Add<T>(name);
    item->Left = ToMm(left);
    item->Top = ToMm(top);
    item->Width = ToMm(width);
    item->Height = ToMm(height);
    return item;
}

TLayoutLabel* Label(TLayoutBand* band, const QString& name, const QString& caption, double left, double top, double size) {
    // The width starts at 0 because AutoSize is turned on below; the height is twice the font
    // size, so 14 gives 28 units.
    auto* l = Place<TLayoutLabel>(band, name, left, top, 0, size * 2);
    l->Caption = caption;
    l->AutoSize = true;
    l->Font.Size = size;
    return l;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    ReportTitle = QStringLiteral("Visualização");
    PageSize = QPageSize(QPageSize::A4);
    Orientation = QPageLayout::Portrait;
    MarginLeft = MarginTop = MarginRight = MarginBottom = 10;
    PrintIfEmpty = true;
    PrintFirstPageHeader = true;
    PrintLastPageFooter = true;

    // Must follow the paper and margin settings: 210 mm less two margins of 10 leaves 190 mm,
    // about 718 units. The rules and the page number are placed from this value once, so a later
    // change of width does not move them by itself.
    const double width = TLayoutUnits::FromMm(BandWidth());
    QRBand2 = AddBand(TLayoutBandType::PageHeader, ToMm(60), QStringLiteral("QRBand2"));
    QRImage1 = Place<TLayoutImage>(QRBand2, QStringLiteral("QRImage1"), 0, 0, 150, 53);
    QRImage1->Fit = TImageFit::Stretch;
    QRLabel1 = Label(QRBand2, QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"), 0, 22, 14);
    QRLabel1->Alignment = Qt::AlignRight;
    QRLabel1->AlignToBand = true;
    QRShape2 = Place<TLayoutShape>(QRBand2, QStringLiteral("QRShape2"), 0, 54, width, 4);

    // The height of 28 just holds the texts, which start at 8 and are 20 high.
    QRBand4 = AddBand(TLayoutBandType::PageFooter, ToMm(28), QStringLiteral("QRBand4"));
    ShapeRodape = Place<TLayoutShape>(QRBand4, QStringLiteral("ShapeRodape"), 0, 0, width, 4);
    QRLabel4 = Label(QRBand4, QStringLiteral("QRLabel4"), QStringLiteral(" KORVO - Sistemas Corporativos"), 0, 8, 10);
    QRLabel4->AlignToBand = true;
    QRLabel5 = Label(QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 400, 8, 10);
    QRSysData1 = Place<TLayoutSysData>(QRBand4, QStringLiteral("QRSysData1"), 458, 8, 0, 20);
    QRSysData1->Data = TLayoutSysData::DateTime;
    QRSysData1->AutoSize = true;
    QRLabel6 = Label(QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), width - 90, 8, 10);
    QRSysData2 = Place<TLayoutSysData>(QRBand4, QStringLiteral("QRSysData2"), width - 40, 8, 0, 20);
    QRSysData2->Data = TLayoutSysData::PageNumber;
    QRSysData2->AutoSize = true;
    QRSysData2->Alignment = Qt::AlignRight;
    QRSysData2->AlignToBand = true;

    BeforePrint = [this](TLayoutReport&) { CarregaLogotipo(); };
    QRBand2->BeforePrint = [this](TLayoutBand&, bool&) { CarregaLogotipo(); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::CarregaLogotipo() {
    if (!QRImage1->Enabled || QRImage1->Tag != 0) return;
    // Set before reading, so a failed or absent logo is not tried again on every page. A disabled
    // image returns earlier with Tag still 0 and can load once enabled.
    QRImage1->Tag = 1;
    try {
        if (const std::optional<QImage> logo = LogotipoEmpresa()) QRImage1->Picture = *logo;
    } catch (...) {
        // A logo that cannot be read leaves the image empty.
    }
}

void TF_Relatorio_Default5::Preview(QWidget* parent) {
    TF_Preview preview(parent);
    preview.SetZoomInicial(TLayoutViewer::zsWholePage);
    // Both this and the zoom are read when the window is shown, so they have to be set before
    // Execute.
    preview.SalvarPdfPermitido = true;
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.Execute(this);
}

} // namespace korvo
