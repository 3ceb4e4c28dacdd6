/*
 * Checks that the default report fetches the current company's logo from the database when it
 * generates, at most once per report, and still prints when there is none. The company is switched
 * through set_empresa, and the outcome is read from QRImage1 and from the images on the generated
 * page. The Tag of QRImage1 records that the logo was looked up, not that one was found: company
 * 78 has none and still gives 1.
 */
#include "TestDb.h"
#include "forms/U_Relatorio_Default5.h"
#include "platform/db/Database.h"
#include "platform/layout/LayoutRender.h"

#include <QBuffer>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace korvo;
using korvo::test::ExecSql;

namespace {

QByteArray Bmp(const QColor& color) {
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

int LogoImages(const TLayoutPage& page) {
    int n = 0;
    for (const auto& item : page.Items) n += std::holds_alternative<TLayoutDrawImage>(item) ? 1 : 0;
    return n;
}

} // namespace

TEST(Relatorio_Default5, CompanyLogoIsReadOnceAndAMissingOneLeavesTheImageEmpty) {
    QSqlDatabase conn = korvo::test::OpenTestDatabase();
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.AdoptHandle(&conn);
    // Clears rows left by a run that stopped early, since the clean-up at the end is then not
    // reached.
    ExecSql(conn, "DELETE FROM korvo_fis.empresa WHERE codigo_empresa IN (77, 78)");
    QSqlQuery ins(conn);
    ins.prepare("INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (77, 'LOGO', ?)");
    ins.addBindValue(Bmp(Qt::blue));
    ASSERT_TRUE(ins.exec());
    ExecSql(conn, "INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social) VALUES (78, 'SEM LOGO')");
    ExecSql(conn, "CALL korvo.pkg_korvo.set_empresa(77)");

    TF_Relatorio_Default5 report;
    TLayoutPages pages = report.Generate();
    EXPECT_EQ(report.QRImage1->Tag, 1);
    ASSERT_FALSE(report.QRImage1->Picture.isNull());
    EXPECT_EQ(LogoImages(pages.Pages.at(0)), 1);
    // The logo sits stretched in the header's top-left corner.
    const QImage page = RenderLayoutPage(pages.Pages.at(0), 96);
    // The bitmap is only 60 by 20 pixels, so a blue point 70 to the right and 25 down shows that
    // it was stretched.
    EXPECT_EQ(page.pixelColor(qRound(TLayoutUnits::FromMm(10)) + 70, qRound(TLayoutUnits::FromMm(10)) + 25), QColor(Qt::blue));

    // Read once per report: a later change of company does not reach this report.
    ExecSql(conn, "CALL korvo.pkg_korvo.set_empresa(78)");
    report.Generate();
    EXPECT_FALSE(report.QRImage1->Picture.isNull());
    TF_Relatorio_Default5 other;
    EXPECT_EQ(LogoImages(other.Generate().Pages.at(0)), 0);
    EXPECT_EQ(other.QRImage1->Tag, 1);

    // A disabled image is not loaded.
    ExecSql(conn, "CALL korvo.pkg_korvo.set_empresa(77)");
    TF_Relatorio_Default5 disabled;
    disabled.QRImage1->Enabled = false;
    disabled.Generate();
    EXPECT_EQ(disabled.QRImage1->Tag, 0);

    // Without a database the report still prints, without a logo.
    db.ReleaseHandle();
    // The handle is released and the name changed, so Data_Base no longer leads to this
    // connection.
    db.SetDatabaseName("Outra");
    TF_Relatorio_Default5 offline;
    EXPECT_EQ(LogoImages(offline.Generate().Pages.at(0)), 0);
    // ReleaseHandle leaves conn open, so it still serves for the clean-up.
    ExecSql(conn, "DELETE FROM korvo_fis.empresa WHERE codigo_empresa IN (77, 78)");
}
