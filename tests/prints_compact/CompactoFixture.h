#pragma once
// The compact prints as the host runs them (PrintFixture.h): the certificate form on a
// page of 44 lines and 136 columns, two orders of two companies whose rows differ in
// what the header and the footers read, and the cells written as "p/l/c/f:text".
#include "PrintFixture.h"

#include "platform/rtl/DateTime.h"
#include "prints/kit/U_CertificadoInspecaoAvulsa.h"

namespace korvo::test {

class CompactoTest : public PrintTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Order 1 (company 1, customer 501) with items "A 01".., order 2 (company 2,
    // customer 502, origin "ESTAB DOIS", observation "OBS PEDIDO DOIS") with "B 01"..
    void DoisPedidos(int itens1, int itens2);
    void Metodo(const char* metodo);
    // Deletes the orders, their invoices, items, batches and products.
    void LimpaPedidos();
    // Every cell in write order, "page/line/column/font:text".
    static QStringList Celulas(const TRDprintPaginas& paginas);
    // Only those of one page and lines from..to.
    static QStringList Celulas(const TRDprintPaginas& paginas, int pagina, int de, int ate);
    // Today's day, month name, two- and four-digit year.
    QString dia, mes, ano2, ano4;
    // CheckBox2 as given and the five transfer edits "PONTO DIGITADO", "MARCA DIGITADA",
    // "ORIGEM DIGITADA", "REMETENTE DIGITADO", "EMBARCADOR DIGITADO".
    void Transferencia(bool marcada);
};

// The stand-alone form beside the certificate form: its edits typed as a user leaves them,
// Q_Empresa on company 1, the items in this session's rows of the temporary table.
class AvulsaTest : public CompactoTest {
protected:
    void SetUp() override;
    // n typed items of products "ITEM 01".., weight 10 * i, volume i, packing "CX".
    void Itens(int n);
    // Opens the form's queries and runs the export with a report open on its RDprint1.
    TRDprintPaginas Imprime(const char* exportName);
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> avulsa;
};

// " 1.234,500" style: the number with the mask, right-aligned to the width.
QString Peso(double v, int largura = 15);
QString Qtde(double v, int largura = 9);

} // namespace korvo::test
