#pragma once
// The spreadsheet import of a reception's traced items: the workbook's header is
// checked, every data row is validated and converted, a valid row becomes one item of
// origin "I" (imported) written straight into KORVO_PCP.RECEPCAO_ITEM_RASTREADO, and a
// row that fails becomes one row of the reception's import error log
// (KORVO_VEN.RECEPCAO_PRODUTO_LOG_ERRO) with its reasons; the import then goes on with
// the next row. The file itself is stored on the reception afterwards
// (GravaArquivoImportado).
//
// The workbook is read through platform/spreadsheet (Workbook.h, where the cell-text
// rule is written down). Two roads read it:
//   - ImportaExcel: the worksheet at index 1; data rows are rows 2 to the last row that
//     holds a value in columns A to M, every one of them (a blank row in between fails
//     for lack of a sequence); formatted empty rows below the data are not data.
//   - ImportaOpenOffice: the active worksheet; data rows from row 2 up to the first row
//     whose 13 cells are all blank after trimming, where the import ends.
//
// Order of the work, so that a bad or unreadable file loses nothing: the workbook is
// opened and its header checked first; only then is the user asked whether earlier
// imported items are to be replaced, are they deleted, and is the error log cleared.
//
// Each database routine runs its own query on "Data_Base". The import opens no
// transaction of its own: an item and an error row stand alone once written. Within one
// import the look-ups remember what they found for a text: each distinct text costs at
// most one statement per look-up.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korvo {

class TQuery;
class TWorksheet;

class TImportaItensRastreados {
public:
    // Runs when the header is rejected, after its message and before the silent abort:
    // the form reloads its error log and items there.
    using TRecarrega = std::function<void()>;

    explicit TImportaItensRastreados(TQuery* importaItens = nullptr);
    ~TImportaItensRastreados();

    // The 13 header texts of columns A to M.
    static const QStringList& Cabecalho();
    // A header cell matches when it equals the expected text with only a-z turned into
    // A-Z on both sides: blanks around it, or an accented capital, make it fail.
    static bool CabecalhoConfere(const QString& celula, const QString& esperado);
    // The lines of the insert of an imported item (the form's Q_ImportaItens).
    static QStringList SqlImportaItens();

    // The import of one file through each road (see above); R is the reception's id.
    // A rejected header: its message, the reload, a silent abort. The user declines to
    // replace the earlier imported items: a silent abort with nothing changed.
    void ImportaExcel(const QString& arquivo, double idRecepcao, const TRecarrega& recarrega = {});
    void ImportaOpenOffice(const QString& arquivo, double idRecepcao, const TRecarrega& recarrega = {});

    // What the last import did.
    int LinhasLidas() const { return m_lidas; }
    int ItensGravados() const { return m_gravados; }
    int LinhasComErro() const { return m_erros; }

    // Database routines of the import.
    static bool ExisteItemImportado(double idRecepcao);
    static void ExcluiItensImportados(double idRecepcao);
    static bool ExisteSequenciaImportada(double idRecepcao, double sequencia);
    static double BuscaProduto(const QString& codigo);
    static double BuscaEspecie(const QString& descricao);
    static double BuscaIdade(const QString& descricao);
    static double BuscaRaca(const QString& descricao);
    static QString BuscaMotivoDesclassificacao(const QString& descricao);
    // Stores the file's bytes, the database user and the server's date-time on the
    // reception. Raises when no reception row was changed (the reception is not in the
    // database), so that the import is never reported as stored when it is not.
    static void GravaArquivoImportado(const QString& arquivo, double idRecepcao);
    static bool ExisteRecepcao(double idRecepcao);
    // One row of the error log; a sequence of 0 is written as no sequence.
    static void GravaLogErro(const QString& motivo, double idRecepcao, double sequencia);
    static void ExcluiLogErro(double idRecepcao);

private:
    enum class TRoad { Excel, OpenOffice };
    void Importa(TRoad road, const QString& arquivo, double idRecepcao, const TRecarrega& recarrega);
    // The row steps of sheet row n; raises when the row fails.
    void ImportaLinha(const TWorksheet& planilha, int n);
    double BuscaCache(QHash<QString, double>& cache, double (*busca)(const QString&), const QString& texto);

    TQuery* m_importaItens;
    std::unique_ptr<TQuery> m_proprio;
    double m_idRecepcao = 0;
    double m_sequencia = 0;   // the row's sequence, once read (0: none)
    int m_lidas = 0, m_gravados = 0, m_erros = 0;
    QHash<QString, double> m_produtos, m_especies, m_idades, m_racas;
    QHash<QString, QString> m_motivos;
};

} // namespace korvo
