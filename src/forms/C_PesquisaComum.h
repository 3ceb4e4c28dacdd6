#pragma once
// What the search dialogs share: the rewriting of their statements (pure functions, so
// that each rule can be checked on its own) and the dialog frame with its tool bar, grid,
// menus and keys.
//
// A search wraps the caller's SELECT as
//     SELECT * FROM (
//     <the caller's statement>
//     )
//     /* Clausula WHERE */
//     /* Clausula ORDER BY */
//     [ORDER BY "<sort field>"]
// and rewrites the lines between the markers. The word typed by the user reaches the
// database only as the bound parameter :PALAVRA_PESQUISA; column names are double-quoted
// identifiers with any double quote inside doubled.
#include <QDialog>
#include <QStringList>
#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QMenu;
class QTableView;
class QToolButton;

namespace korvo {

class TDataSetModel;
class TQuery;

enum pgStyle { pgSingle, pgWordSearch };

// How the word and the column are compared: both in upper case, both in lower case, or
// as stored and typed.
enum class TCasoPesquisa { Maiusculas, Minusculas, Identico };

inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kParametroPalavra = QStringLiteral("PALAVRA_PESQUISA");

// The comparison operators that follow the LIKE operators in every operator list.
inline QStringList ComparacoesPesquisa() {
    return {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// "NOME" for NOME; a double quote inside is doubled.
QString IdentificadorCitado(const QString& nome);

// The lines of the wrapped statement; the sort line only for a sort field that is not blank.
QStringList EnvolvePesquisa(const QString& sql, const QString& campoOrdem);

// The statement with the search condition in place of an earlier one, and the value to
// bind to :PALAVRA_PESQUISA. Operators: "Iniciado", "Finalizado", "Contendo" (LIKE with
// the word and %), or a comparison ("=", "<", "<=", ">", ">=", "<>") with the word.
// % and _ typed by the user keep their LIKE meaning. `barraEscapa`: the server takes the
// backslash as LIKE's escape character (MariaDB), so a typed backslash is doubled to stay
// a plain character, as on Oracle.
struct TCondicaoPesquisa {
    QStringList Linhas;
    QString Valor;
};
TCondicaoPesquisa AplicaCondicaoPesquisa(const QStringList& linhas, const QString& coluna, TCasoPesquisa caso,
                                         const QString& operador, const QString& palavra, bool barraEscapa);

// The statement sorted by a field, ascending: the lines from the last ORDER BY marker on
// are replaced by the marker and the ORDER BY line.
QStringList AplicaOrdemPesquisa(const QStringList& linhas, const QString& campo);

// The sort of the older dialog, whose statement has no markers: the text split at its
// WHERE and ORDER BY (the first of each outside parentheses, literals and comments), the
// condition kept, and the order by the column toggled between ascending and descending
// (" order by "COL" ASC /* ORDER ASC */" and DESC /* ORDER DESC */). When the old order
// is exactly the quoted column, the new text has no order.
QString OrdenaPesquisaLegada(const QString& texto, const QString& campo);

// The frame of every search dialog: tool bar with OK and Cancel, the word panel, the
// read-only grid over Query and the form's menu (F3 search, Enter OK, Esc cancel). The
// descendant fills the word panel and says what searching and sorting do.
class TF_PesquisaBase : public QDialog {
    Q_OBJECT
public:
    ~TF_PesquisaBase() override;

    QWidget* Panel_ToolBar;
    QWidget* Panel1;              // the word panel
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;        // hidden, no action
    QToolButton* B_Localiza = nullptr;   // the search button on the tool bar, or
    QToolButton* B_Pesquisa = nullptr;   // on the word panel
    QLineEdit* Word_Search;
    QTableView* DBGrid1;
    TDataSetModel* DataSource1;
    TQuery* Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;            // of the word box
    QAction* Localizar1;          // Enter in the word box

    // 1 while a word search is offered.
    int Tag = 0;
    int ResultField = 0;
    bool WordSearch = false;

    // The search button of this dialog.
    QToolButton* BotaoPesquisa() const { return B_Localiza ? B_Localiza : B_Pesquisa; }

protected:
    TF_PesquisaBase(QWidget* owner, const QString& nomeBotao, const QString& textoBotao, bool botaoNaBarra);

    // The search (the search button); may end with the silent abort.
    virtual void Localiza() = 0;
    // Sort by the field of a grid column.
    virtual void OrdenaPorCampo(const QString& campo) = 0;
    virtual void FormShow();

    // Enter in the word box: search, then the grid takes the focus (not after an abort).
    void WordSearchEnter();
    // The value of a field (0-based) of the current row; Null when the query has no row
    // (also after a failed search) or no such field.
    QVariant ValorCampo(int campo) const;
    // After the query opened: the grid on the dataset's current row.
    void SincronizaGrade();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_painelBarra;
};

// The word search of the dialogs that take a statement in Open: the column list, the
// operator list and the case buttons on the word panel. The family members differ in the
// operators' order, the search button, the confirmation of a single hit and whether a
// ROWID column is shown.
struct TVariantePesquisa {
    QStringList Operadores;
    QString NomeBotao;            // "B_Localiza" (tool bar) or "B_Pesquisa" (word panel)
    QString TextoBotao;
    bool BotaoNaBarra = true;
    bool BotaoSempreHabilitado = false;   // otherwise disabled while the word box is empty
    bool ConfirmaUmaLinha = true;         // a search that finds one row confirms by itself
    bool OcultaRowId = true;              // ROWID neither in the grid nor in the column list
};

class TF_PesquisaPalavra : public TF_PesquisaBase {
    Q_OBJECT
public:
    QComboBox* ComboBox1;        // the column
    QComboBox* ComboBox2;        // the operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    TCasoPesquisa Caso() const;

protected:
    TF_PesquisaPalavra(QWidget* owner, TVariantePesquisa variante);

    // Open of the family: wraps and opens the statement (an error reaches the caller and
    // the dialog is not shown), prepares the word panel, shows the dialog modally and
    // returns column `resultField` (1-based, ROWID counted) of the confirmed row, or Null.
    QVariant Abre(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QString& orderField);
    void Localiza() override;
    void OrdenaPorCampo(const QString& campo) override;
    // Reopens the query on new lines (the word bound when the statement has it).
    void Reabre(const QStringList& linhas, const QString& palavra);

    TVariantePesquisa m_variante;
};

// The hourglass while a statement runs; the cursor comes back on every path.
class TCursorAmpulheta {
public:
    TCursorAmpulheta();
    ~TCursorAmpulheta();
    TCursorAmpulheta(const TCursorAmpulheta&) = delete;
    TCursorAmpulheta& operator=(const TCursorAmpulheta&) = delete;
};

} // namespace korvo
