/*
 * Rewrites search statements as text and runs the modal search dialog over them. Abre wraps the
 * caller's statement between marker lines, opens it, waits in exec and returns one field of the
 * chosen row. Localiza and OrdenaPorCampo start from the query's current lines, change the part
 * behind one marker and hand the result to Reabre, so a new search keeps the order and a new sort
 * keeps the condition. SincronizaGrade ties the grid's row to the query's after each opening. Tag,
 * set by Abre before the dialog shows, says whether word search is on.
 */
#include "forms/C_PesquisaComum.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ExceptionHandler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvo {

// ---------------------------------------------------------------- statement rewriting

QString IdentificadorCitado(const QString& nome) {
    // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QStringList EnvolvePesquisa(const QString& sql, const QString& campoOrdem) {
    // The caller's statement becomes a subselect, so later conditions and orders apply to its
    // result columns, whatever clauses it has itself. The two markers start out next to each
    // other, with no condition between them.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy};
    if (!campoOrdem.trimmed().isEmpty()) linhas << QStringLiteral("ORDER BY ") + IdentificadorCitado(campoOrdem.trimmed());
    return linhas;
}

namespace {

// Searches from the end because the caller's statement may contain the same marker text; the
// wrapper's own markers come after it. Gives padrao when no line has the marker.
int UltimaLinhaCom(const QStringList& linhas, const QString& marcador, int padrao) {
    for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return padrao;
}

} // namespace

TCondicaoPesquisa AplicaCondicaoPesquisa(const QStringList& linhas, const QString& coluna, TCasoPesquisa caso,
                                         const QString& operador, const QString& palavra, bool barraEscapa) {
    TCondicaoPesquisa r;
    r.Linhas = linhas;
    const int linhaWhere = UltimaLinhaCom(linhas, kClausulaWhere, 0);
    const int linhaOrder = UltimaLinhaCom(linhas, kClausulaOrderBy, 0);
    if (linhaOrder > linhaWhere) r.Linhas.erase(r.Linhas.begin() + linhaWhere, r.Linhas.begin() + linhaOrder);

    const QString citada = IdentificadorCitado(coluna);
    QString expressao;
    QString valor;
    // Column and word are folded the same way, so "Silva" under Maiusculas compares Upper("NOME")
    // with SILVA. Identico leaves both as they are.
    switch (caso) {
    case TCasoPesquisa::Maiusculas: expressao = QStringLiteral("Upper(") + citada + QLatin1Char(')'); valor = palavra.toUpper(); break;
    case TCasoPesquisa::Minusculas: expressao = QStringLiteral("Lower(") + citada + QLatin1Char(')'); valor = palavra.toLower(); break;
    case TCasoPesquisa::Identico: expressao = citada; valor = palavra; break;
    }
    valor = valor.trimmed();

    const QString parametro = QLatin1Char(':') + kParametroPalavra;
    QString predicado;
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    if (like) {
        // Where the backslash is the LIKE escape character, a typed one must be doubled to match
        // itself. This comes before the wildcards are added, so it touches only the typed word.
        if (barraEscapa) valor.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        // For the word abc: Contendo gives %abc%, Iniciado gives abc% and Finalizado gives %abc.
        // The wildcards belong to the bound value, not to the statement text.
        if (operador != QLatin1String("Iniciado")) valor.prepend(QLatin1Char('%'));
        if (operador != QLatin1String("Finalizado")) valor.append(QLatin1Char('%'));
        predicado = QStringLiteral("LIKE ") + parametro;
    } else {
        // Any other operator is written into the statement as it stands, so it must already be a
        // valid SQL comparison.
        predicado = operador + QLatin1Char(' ') + parametro;
    }
    // After the erase, linhaWhere is where the old block began, so the new marker and condition
    // land in the same place, ahead of the ORDER BY marker. The word itself travels apart in
    // Valor.
    r.Linhas.insert(linhaWhere, kClausulaWhere);
    r.Linhas.insert(linhaWhere + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado);
    r.Valor = valor;
    return r;
}

QStringList AplicaOrdemPesquisa(const QStringList& linhas, const QString& campo) {
    QStringList r = linhas;
    // Everything from the last ORDER BY marker to the end is replaced, so there is one sort column
    // at a time. Without a marker nothing is cut and the block is just appended.
    const int linhaOrder = UltimaLinhaCom(linhas, kClausulaOrderBy, -1);
    if (linhaOrder >= 0) r.erase(r.begin() + linhaOrder, r.end());
    r << kClausulaOrderBy << QStringLiteral("ORDER BY ") + IdentificadorCitado(campo);
    return r;
}

QString OrdenaPesquisaLegada(const QString& texto, const QString& campo) {
    // Where WHERE and ORDER BY stand: the first of each at the statement's own level.
    qsizetype pos = 0;
    int nivel = 0;
    qsizetype inicioWhere = -1, fimWhere = -1, inicioOrder = -1, fimOrder = -1;
    // pos is the sum of the token lengths, which works only because the tokens, blanks and
    // comments included, cover the text without gaps.
    const std::vector<sql::Token> tokens = sql::Tokenize(texto);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const sql::Token& t = tokens[i];
        // Parentheses raise the level, so a WHERE or ORDER BY inside a subselect is not taken for
        // the statement's own.
        if (t.isSymbol("(")) ++nivel;
        else if (t.isSymbol(")")) --nivel;
        else if (nivel == 0 && inicioWhere < 0 && inicioOrder < 0 && t.isWord("where")) {
            // WHERE is accepted only while no ORDER BY has been found, so the length inicioOrder -
            // fimWhere used below cannot be negative.
            inicioWhere = pos;
            fimWhere = pos + t.text.size();
        } else if (nivel == 0 && inicioOrder < 0 && t.isWord("order")) {
            // ORDER counts only when BY is the next significant token; blanks and comments between
            // them are stepped over and included in fimOrder.
            size_t j = i + 1;
            qsizetype fim = pos + t.text.size();
            while (j < tokens.size() && !tokens[j].isSignificant()) fim += tokens[j++].text.size();
            if (j < tokens.size() && tokens[j].isWord("by")) {
                inicioOrder = pos;
                fimOrder = fim + tokens[j].text.size();
            }
        }
        pos += t.text.size();
    }
    // A part that runs to the end leaves out the statement's final line break.
    auto ateOFim = [&](qsizetype de) {
        QString s = texto.mid(de);
        if (s.endsWith(QLatin1String("\r\n"))) s.chop(2);
        else if (s.endsWith(QLatin1Char('\n'))) s.chop(1);
        return s;
    };
    // In "select a from t where a = 1 order by b", WHERE starts at 16 and ORDER at 28: the first
    // part is the text before 16, the condition "a = 1" and the old order "b".
    const qsizetype corte = inicioWhere >= 0 ? inicioWhere : inicioOrder;
    const QString primeira = corte >= 0 ? texto.left(corte) : ateOFim(0);
    QString condicao;
    if (inicioWhere >= 0) condicao = inicioOrder >= 0 ? texto.mid(fimWhere, inicioOrder - fimWhere) : ateOFim(fimWhere);
    const QString ordemAntiga = inicioOrder >= 0 ? ateOFim(fimOrder).trimmed() : QString();

    const QString citado = IdentificadorCitado(campo);
    QString novo = primeira;
    if (inicioWhere >= 0) novo += QStringLiteral(" where ") + condicao.trimmed();
    // Sorting again by the same column flips the direction. The test looks for the exact text
    // written here, comment included, so spacing and case must stay the same in both places. After
    // DESC the ascending text is gone, and the next call gives ASC again.
    const QString direcao = texto.contains(QStringLiteral(" order by ") + citado + QStringLiteral(" ASC /* ORDER ASC */"))
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : QStringLiteral(" ASC /* ORDER ASC */");
    // An old order that is just the quoted column, with no direction, is removed and not replaced;
    // the call after that finds no order and adds ASC.
    if (ordemAntiga != citado) novo += QStringLiteral(" order by ") + citado + direcao;
    return novo;
}

// ---------------------------------------------------------------- the dialog frame

TCursorAmpulheta::TCursorAmpulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
// Being a destructor, it also restores the cursor when opening the query raises an exception. Qt
// stacks override cursors, so nested uses undo themselves in turn.
TCursorAmpulheta::~TCursorAmpulheta() { QApplication::restoreOverrideCursor(); }

namespace {

QToolButton* Botao(QWidget* parent, const QString& nome, const QString& texto) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Clicking a button leaves the keyboard focus in the word box or the grid.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(70, 26);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QAction* Item(QWidget* dono, QMenu* menu, const QString& nome, const QString& texto, const QKeySequence& atalho,
              Qt::ShortcutContext contexto) {
    auto* a = new QAction(texto, dono);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    a->setShortcutContext(contexto);
    menu->addAction(a);
    // A shortcut works through the widgets its action is attached to, so the action joins the
    // window as well as the menu and its key works while the menu is closed.
    dono->addAction(a);
    return a;
}

bool EhEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TF_PesquisaBase::TF_PesquisaBase(QWidget* owner, const QString& nomeBotao, const QString& textoBotao, bool botaoNaBarra)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette branco = Panel_ToolBar->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(branco);
    auto* barra = new QHBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(2, 5, 2, 2);
    B_OK = Botao(Panel_ToolBar, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = Botao(Panel_ToolBar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_painelBarra = Panel_ToolBar;
    // The button's name decides which of B_Localiza and B_Pesquisa is set; code that uses one of
    // them tests it for null first.
    QToolButton* busca = Botao(botaoNaBarra ? Panel_ToolBar : Panel1, nomeBotao, textoBotao);
    (nomeBotao == QLatin1String("B_Localiza") ? B_Localiza : B_Pesquisa) = busca;
    if (botaoNaBarra) barra->addWidget(busca);
    B_Tabela = Botao(Panel_ToolBar, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);
    barra->addWidget(B_Tabela);
    barra->addStretch();

    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->installEventFilter(this);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);

    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new TDataSetModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->ReadOnly = true;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DataSource1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(Panel_ToolBar);
    coluna->addWidget(Panel1);
    coluna->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = Item(this, PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3), Qt::WindowShortcut);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = Item(this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return), Qt::WindowShortcut);
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = Item(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape), Qt::WindowShortcut);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = new QAction(QStringLiteral("Localizar"), this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    // The Enter key reaches this action through eventFilter, which triggers it while the word box
    // has the focus.
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Localizar1);

    // Wraps a handler so that its exceptions, the Abort of Localiza among them, end in RunGuarded
    // and do not travel through Qt's event dispatch.
    auto guard = [](std::function<void()> body) { return [body = std::move(body)] { RunGuarded(body); }; };
    connect(B_OK, &QToolButton::clicked, this, guard([this] { accept(); }));
    connect(B_Cancela, &QToolButton::clicked, this, guard([this] { reject(); }));
    connect(busca, &QToolButton::clicked, this, guard([this] { Localiza(); }));
    // click() does nothing on a disabled button, so F3 obeys the button's state, while Enter in
    // the word box calls Localiza directly.
    connect(Pesquisar1, &QAction::triggered, this, guard([this] { BotaoPesquisa()->click(); }));
    connect(OK1, &QAction::triggered, this, guard([this] { B_OK->click(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { B_Cancela->click(); }));
    connect(Localizar1, &QAction::triggered, this, [this] { WordSearchEnter(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, guard([this] { B_OK->click(); }));
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        RunGuarded([this, section] {
            // A copy: reopening the query frees its fields.
            if (const TField* f = DataSource1->FieldOfColumn(section)) OrdenaPorCampo(QString(f->FieldName()));
        });
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TF_PesquisaBase::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaBase::WordSearchEnter() {
    RunGuarded([this] {
        // When Localiza aborts because several rows matched, the rest of this body is skipped and
        // the focus does not move to the grid.
        Localiza();   // also with an empty word
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
}

bool TF_PesquisaBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Word_Search) {
        // Enter in the word box belongs to the box's menu (search), not to the form's (OK).
        if (event->type() == QEvent::ShortcutOverride && EhEnter(static_cast<QKeyEvent*>(event)->key())) {
            // Accepting the override makes Qt deliver the key as a normal KeyPress, caught below.
            // Otherwise OK1, a window shortcut on the same keys, would take it and close the
            // dialog.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && EhEnter(static_cast<QKeyEvent*>(event)->key())) {
            Localizar1->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QVariant TF_PesquisaBase::ValorCampo(int campo) const {
    // campo counts from zero. A closed or empty query or an index out of range gives an invalid
    // QVariant, not an error.
    if (!Query->Active() || Query->IsEmpty() || campo < 0 || campo >= Query->FieldCount()) return {};
    return Query->Fields(campo)->Value();
}

void TF_PesquisaBase::SincronizaGrade() {
    const int linha = DataSource1->CurrentRow();
    // The current cell must be in a visible column: with column 0 hidden, column 1 is used. If all
    // are hidden, coluna reaches columnCount() and no cell is set.
    int coluna = 0;
    while (coluna < DataSource1->columnCount() && DBGrid1->isColumnHidden(coluna)) ++coluna;
    if (linha >= 0 && coluna < DataSource1->columnCount()) DBGrid1->setCurrentIndex(DataSource1->index(linha, coluna));
    // From now on the grid's row is the query's current row.
    if (QItemSelectionModel* s = DBGrid1->selectionModel()) {
        // This runs after every opening; without the disconnect, handlers would pile up on the
        // same selection model.
        disconnect(s, &QItemSelectionModel::currentRowChanged, this, nullptr);
        connect(s, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
            RunGuarded([this, atual] {
                // Skips the move when the query is already on that row, as it is when the grid has
                // just been set from the query above.
                if (atual.isValid() && Query->Active() && atual.row() != DataSource1->CurrentRow()) DataSource1->MoveToRow(atual.row());
            });
        });
    }
}

// ---------------------------------------------------------------- word search

TF_PesquisaPalavra::TF_PesquisaPalavra(QWidget* owner, TVariantePesquisa variante)
    : TF_PesquisaBase(owner, variante.NomeBotao, variante.TextoBotao, variante.BotaoNaBarra), m_variante(std::move(variante)) {
    // The base was built from variante before it was moved into m_variante; the body must read the
    // settings from m_variante.
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(m_variante.Operadores);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(6, 4, 6, 4);
    grade->addWidget(ComboBox1, 0, 0);
    grade->addWidget(ComboBox2, 0, 1);
    grade->addWidget(Word_Search, 0, 2);
    if (B_Pesquisa) grade->addWidget(B_Pesquisa, 0, 3);
    auto* casos = new QHBoxLayout();
    casos->addWidget(RadioMaiuscula);
    casos->addWidget(RadioMinuscula);
    casos->addWidget(RadioIdentico);
    casos->addStretch();
    grade->addLayout(casos, 1, 0, 1, 4);
    grade->setColumnStretch(2, 1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    if (!m_variante.BotaoSempreHabilitado) {
        BotaoPesquisa()->setEnabled(false);
        connect(Word_Search, &QLineEdit::textChanged, this,
                [this](const QString& texto) { BotaoPesquisa()->setEnabled(!texto.isEmpty()); });
    }
    if (B_Localiza) B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Reopening makes new fields, so ROWID has to be hidden again after each opening.
    Query->AfterOpen = [this](TDataSet* ds) {
        if (!m_variante.OcultaRowId) return;
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->FieldName().toUpper() == QLatin1String("ROWID")) ds->Fields(i)->Visible = false;
    };
}

TCasoPesquisa TF_PesquisaPalavra::Caso() const {
    if (RadioMinuscula->isChecked()) return TCasoPesquisa::Minusculas;
    if (RadioIdentico->isChecked()) return TCasoPesquisa::Identico;
    return TCasoPesquisa::Maiusculas;
}

QVariant TF_PesquisaPalavra::Abre(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                                  const QString& orderField) {
    Query->Close();
    Query->SQL().SetLines(EnvolvePesquisa(sql, orderField));
    Query->Open();
    SincronizaGrade();
    if (style == pgWordSearch) {
        BotaoPesquisa()->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        int rowId = -1;
        for (int i = 0; i < Query->FieldCount(); ++i) {
            ComboBox1->addItem(Query->Fields(i)->FieldName());
            if (Query->Fields(i)->FieldName().toUpper() == QLatin1String("ROWID")) rowId = i;
        }
        // Positions come in counted from 1. With ROWID, NOME, CIDADE and defaultField 2, index 1
        // picks NOME; removing ROWID then shifts NOME to index 0, still selected.
        ComboBox1->setCurrentIndex(defaultField - 1);
        // Taking ROWID out of the list keeps the column chosen above (a later one moves up).
        if (rowId >= 0 && m_variante.OcultaRowId) ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        Tag = 1;
    } else {
        BotaoPesquisa()->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }
    // textChanged fires only on a change, so the state is set here for a word already in the box.
    if (!m_variante.BotaoSempreHabilitado) BotaoPesquisa()->setEnabled(!Word_Search->text().isEmpty());
    QVariant resultado;
    // The value is read before Close(), since ValorCampo gives nothing on a closed query.
    // Cancelling returns an invalid QVariant.
    if (exec() == QDialog::Accepted) resultado = ValorCampo(resultField - 1);
    Query->Close();
    return resultado;
}

void TF_PesquisaPalavra::Reabre(const QStringList& linhas, const QString& palavra) {
    TCursorAmpulheta ampulheta;
    Query->Close();
    Query->SQL().SetLines(linhas);
    // The parameter exists only when the statement has a search condition; sorting before any
    // search finds none and binds nothing.
    if (TParam* p = Query->Params().FindParam(kParametroPalavra)) p->SetAsString(palavra);
    Query->Open();
    SincronizaGrade();
}

void TF_PesquisaPalavra::Localiza() {
    if (Tag != 1 || ComboBox1->currentIndex() < 0) return;
    // An unknown database counts as not MariaDB, so backslashes in the word stay single.
    const TDatabase* db = FindDatabase(Query->DatabaseName);
    const TCondicaoPesquisa busca = AplicaCondicaoPesquisa(Query->SQL().Lines(), ComboBox1->currentText(), Caso(),
                                                           ComboBox2->currentText(), Word_Search->text(), db && db->IsMariaDb());
    Reabre(busca.Linhas, busca.Valor);
    // Without ConfirmaUmaLinha, or with no match, the dialog just shows the result. Otherwise a
    // single match confirms itself through B_OK below, and several leave the choice to the user.
    if (!m_variante.ConfirmaUmaLinha || Query->IsEmpty()) return;
    if (Query->RecordCount() > 1) {
        Query->First();
        Abort();   // the dialog stays open on the first row
    }
    B_OK->click();
}

void TF_PesquisaPalavra::OrdenaPorCampo(const QString& campo) {
    const TParam* p = Query->Params().FindParam(kParametroPalavra);
    // Copied before Reabre replaces the statement and its parameters. The value already carries
    // its wildcards and escapes, so it is bound again unchanged.
    const QString palavra = p ? p->AsString() : QString();
    Reabre(AplicaOrdemPesquisa(Query->SQL().Lines(), campo), palavra);
}

} // namespace korvo
