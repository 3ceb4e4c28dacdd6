#pragma once
// The second-printer print tests, as the host runs a print: on the full-page tests'
// fixture (the library loaded with dlopen and synchronised, the certificate form) with
// the family's own data, orders with one invoice each, the orders grid with the orders
// selected, the report opened on the component and page the layout needs.
#include "PrintFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace korvo::test {

// One product line of an invoice; its composition rows (description, quantity,
// percentage) split it on the certificate.
struct ProdutoNota {
    QString descricao;
    double quantidade = 10;
    double peso = 100.5;
    QString sif = QStringLiteral("1234");
    QString descricaoCertificado;
    struct Parte {
        QString descricao;
        double quantidade = 0;
        double percentual = 0;
    };
    QList<Parte> composicao;
};

// n lines "<prefixo> 01", "<prefixo> 02", ... with quantity i, weight i * 100 + 0.25 and
// the inspection number 1000 + i.
QList<ProdutoNota> Produtos(int n, const QString& prefixo);

class SegundaTest : public PrintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An order of load 1 with one invoice (number 1000 + order, issued on the given day
    // of March 2026, situation "G") holding the products.
    void Nota(qint64 pedido, int cliente, const QString& observacao, const QList<ProdutoNota>& produtos,
              int empresa = 1, int dia = 5, const QString& situacao = QStringLiteral("G"),
              const QString& estabelecimentoOrigem = {});
    // Prepares the form as the host does for these orders (the grid's selection
    // included) and runs the export on the component and page of its layout; the pages,
    // also when the export raises (the exception is raised again).
    TRDprintPaginas Imprime(const QString& exportName, const QList<qint64>& pedidos = {1, 2});
    // As Imprime, without preparing the form again.
    TRDprintPaginas ImprimeSemPreparar(const QString& exportName);

    // The server's log of the statements this connection's server ran while f runs.
    QStringList Sentencas(const std::function<void()>& f);
};

// The cells, one a line: "page|line|column|font set|text", in the order written.
QString ListaDeCelulas(const TRDprintPaginas& paginas);
// Compares ListaDeCelulas with tests/prints_second/expected/<name>.txt, where
// "{HOJE:DD}", "{HOJE:MES}", "{HOJE:YY}" and "{HOJE:YYYY}" stand for today's date.
void ComparaComEsperado2(const QString& nome, const TRDprintPaginas& paginas);
// The texts of the cells at that page, line and column, in the order written.
QStringList Textos(const TRDprintPaginas& paginas, int pagina, int linha, int coluna);
// The lines that carry a cell starting at that column, on every page: "page:line".
QStringList LinhasNaColuna(const TRDprintPaginas& paginas, int coluna);

} // namespace korvo::test
