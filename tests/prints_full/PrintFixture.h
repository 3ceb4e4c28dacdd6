#pragma once
// The print tests as the host runs a print: the library loaded with dlopen and
// synchronised, the host's certificate form prepared for a small fixture of orders, the
// export called with a report open on RDprint1, and the pages and stamped batches read.
#include "HostSession.h"
#include "PrintCommand.h"
#include "TestDb.h"
#include "platform/report/RDprint.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace korvo::test {

// One product line of an order: its product, the invoice item and the order item, with
// a production batch for each SIF given.
struct ItemFixture {
    QString descricao;
    double quantidade = 10;
    double peso = 100.5;
    int comestivel = 1;
    QStringList sifs = {QStringLiteral("1234")};
};

// The ten full-page exports.
inline constexpr const char* kExportacoesFolhaCheia[] = {
    "ex_impressao_certificado_sanitario_drumeta",
    "ex_impressao_certificado_sanitario_drumeta_lusqueira",
    "ex_impressao_certificado_sanitario_drumeta_pesvalo",
    "ex_ImpressaoCertificadoSanitarioDrumetaTarvena",
    "ex_impressao_certificado_sanitario_quelvis",
    "ex_impressao_certificado_sanitario_zulmeto",
    "ex_impressao_guia_transito_vintaro",
    "ex_impressao_guia_transito_drumeta",
    "ex_impressao_guia_transito_drumeta_lusqueira",
    "ex_ImpressaoGuiaTransitoDrumetaTarvena",
};

// A parameterised test's name made of these parts: what is not a letter or a digit
// becomes "_", so that the name is the same on every build and ctest -R can pick it.
std::string NomeDeCaso(const QStringList& partes);

// n lines "PRODUTO 01", "PRODUTO 02", ... (the order the report query keeps).
QList<ItemFixture> Itens(int n, int comestivel = 1, const QString& prefixo = QStringLiteral("PRODUTO"));
// A text of n characters ("o" repeated), an observation that shows as itself.
QString Texto(int n, QChar c = QLatin1Char('o'));

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An order of the load 1 with one invoice (number 1000 + order, situation "G",
    // issued 05/03/2026) holding its items.
    void Pedido(qint64 pedido, int cliente, const QString& observacao, const QList<ItemFixture>& itens,
                int empresa = 1, const QString& estabelecimentoOrigem = {});
    // Prepares the form for the orders as the host does and runs the export; the pages
    // of the report, also when the export raises (the exception is raised again).
    TRDprintPaginas Imprime(const QString& exportName, const QList<qint64>& pedidos = {1}, int numero = 7);
    // As Imprime, with the host's form state left as the test set it (no preparation).
    TRDprintPaginas ImprimeSemPreparar(const QString& exportName);

    QSqlDatabase host;
    std::unique_ptr<host::LoadedLibrary> lib;
    std::unique_ptr<TF_CertificadoInspecao> form;
    QStringList mensagens;   // message dialogs shown, "type|text"
    QStringList errosRelatorio;  // the report components' error events
};

// The pages as the host writes them, each line with text as "LL|text" under a
// "== página N ==" heading.
QString TextoCompacto(const TRDprintPaginas& paginas);
// Compares with tests/prints_full/expected/<name>.txt (KORVO_UPDATE_EXPECTED=1 writes it).
void ComparaComEsperado(const QString& nome, const TRDprintPaginas& paginas);
// The item area of every page, lines first to first + count - 1, as runs of kinds:
// I an item row ("PRODUTO..."), x a filler line, o an observation piece, . empty;
// "16-32:I 33:o | 16-18:I 19-32:x 33:o".
QString Forma(const TRDprintPaginas& paginas, int primeira, int quantidade);
// The text of the last cell written at that page, line and column; "<nada>" for none.
QString Celula(const TRDprintPaginas& paginas, int pagina, int linha, int coluna);
// The rendered line (as the host writes it) of a page.
QString Linha(const TRDprintPaginas& paginas, int pagina, int linha);
// The batches as "id:TIPO:NUMERO" ("-" for null), by id.
QStringList Carimbos(QSqlDatabase db);
// Day, month name and four-digit year of a date-time.
QStringList PartesData(double data);

} // namespace korvo::test
