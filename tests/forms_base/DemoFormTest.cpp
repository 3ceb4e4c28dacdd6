// The companies window that the library offers by name to korvo-host.
#include "FormsFixture.h"

#include "forms/U_DemoEmpresas.h"
#include "platform/ui/FormRegistry.h"

using namespace korvo;

namespace {

TEST_F(FormsTest, TheCompaniesWindowIsOfferedByNameAndSortsByAHeaderClick) {
    // Deleting first clears a row 99 left by an interrupted run, which could make the insert fail.
    korvo::test::ExecSql(conn, "DELETE FROM korvo_fis.empresa WHERE codigo_empresa = 99");
    korvo::test::ExecSql(conn, "INSERT INTO korvo_fis.empresa (codigo_empresa, razao_social) VALUES (99, 'AAA ABATEDOURO DE TESTE')");
    const int companies = korvo::test::QueryValue(conn, "select count(*) from korvo_fis.empresa").toInt();
    ASSERT_TRUE(RegisteredForms().contains("empresas"));
    std::unique_ptr<TForm> form = CreateRegisteredForm("empresas");
    ASSERT_TRUE(form);
    auto* f = dynamic_cast<TF_DemoEmpresas*>(form.get());
    ASSERT_TRUE(f);
    QString footer, first;
    // The steps are handed over before ShowModal, since that call blocks until Escape closes the
    // window.
    whileModal([&] {
        footer = f->cxGridEmpresas->FooterText(f->cxGridEmpresas->FooterSummaryItems[0]);
        QHeaderView* h = f->cxGridEmpresas->horizontalHeader();
        // Clicks 5 pixels inside the left edge of column 1. The click goes to the viewport, which
        // is the widget that receives a header's mouse events.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
        // After an ascending sort the AAA name stands in row 0.
        first = f->cxGridEmpresas->model()->index(0, 1).data().toString();
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form->ShowModal();
    EXPECT_EQ(footer, QStringLiteral("Total:%1").arg(companies));
    EXPECT_EQ(first, "AAA ABATEDOURO DE TESTE");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // An unknown name gives a null form, not an exception.
    EXPECT_EQ(CreateRegisteredForm("nenhum"), nullptr);
    korvo::test::ExecSql(conn, "DELETE FROM korvo_fis.empresa WHERE codigo_empresa = 99");
}

} // namespace
