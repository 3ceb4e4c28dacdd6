/*
 * Lets the user edit selection criteria and turns them into a WHERE clause with bound parameters
 * on a list query. Filtro runs the whole exchange: it keeps the query's parameters, shows the
 * dialog, cuts the old filter out of a copy of the statement, has MontaClausulaFiltro build the
 * new one, and tries the result on QryTeste. The list's own query is changed after that test has
 * passed, so a bad criterion leaves the list as it was. The table kOperadores drives both the
 * operator choices and the SQL they produce.
 */
#include "forms/C_FiltroGlobal2.h"

#include "forms/C_EntryGrid5.h"
#include "forms/ClausulasLista.h"
#include "platform/rtl/SysUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

namespace korvo {

namespace {

// One filter operator: the name the user picks and the criterion stores, the SQL it becomes, and
// how many values it reads. Um takes VALOR1, Lista splits VALOR1 at its commas, Dois takes VALOR1
// and VALOR2, and Nenhum takes neither.
struct Operador {
    const char* nome;
    const char* sql;
    enum Valor { Um, Lista, Dois, Nenhum } valor;
    const char* antes;   // pattern operators: what goes around the value
    const char* depois;
};

// The names are compared literally elsewhere: DBComboBox2Change and the two edit click handlers
// test for "NULO" and "ENTRE", so renaming a row here means changing those too. The row order is
// the order of the choices in the dialog.
const Operador kOperadores[] = {
    {"CONTENDO", "LIKE", Operador::Um, "%", "%"},  {"DENTRO", "IN", Operador::Lista, "", ""},
    {"DIFERENTE", "<>", Operador::Um, "", ""},     {"ENTRE", "BETWEEN", Operador::Dois, "", ""},
    {"FINALIZADO", "LIKE", Operador::Um, "%", ""}, {"IGUAL", "=", Operador::Um, "", ""},
    {"INICIADO", "LIKE", Operador::Um, "", "%"},   {"MAIOR", ">", Operador::Um, "", ""},
    {"MAIOR IGUAL", ">=", Operador::Um, "", ""},   {"MENOR", "<", Operador::Um, "", ""},
    {"MENOR IGUAL", "<=", Operador::Um, "", ""},   {"NULO", "IS NULL", Operador::Nenhum, "", ""},
};

// Exact, case-sensitive match. An unknown or blank name gives null, which MontaClausulaFiltro
// turns into ECriterioInvalido.
const Operador* operadorDe(const QString& nome) {
    for (const Operador& o : kOperadores)
        if (nome == QLatin1String(o.nome)) return &o;
    return nullptr;
}

bool ehPadrao(const Operador& o) { return *o.antes || *o.depois; }

const QString kDataInvalida = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");

// The value as its field's kind binds it.
TValorFiltro valorDe(const QString& texto, TFieldType tipo, bool padrao) {
    // Tipo changes just for a date or number that could be read. Text fields, patterns on number
    // fields and fields of other kinds, including the ftUnknown given for a name the list lacks,
    // keep the initial kind and carry Texto as typed.
    TValorFiltro v;
    v.Texto = texto;
    switch (tipo) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: break;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        // A pattern is never a date: a pattern operator on a date field ends here.
        if (!TryStrToDate(texto, v.Data, FormatSettings())) throw ECriterioInvalido(kDataInvalida);
        v.Tipo = TValorFiltro::tvData;
        break;
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
        // A number typed with the decimal separator of the settings ("10,5") is bound as
        // that number. A pattern stays a text (LIKE compares texts); so does an empty
        // value (NULL). Any other text is no number: Oracle refuses to compare it with the
        // column, and the stand-in would compare it as 0, so it is refused here, before
        // the statement runs, and both databases answer alike.
        if (padrao || texto.isEmpty()) break;
        // Recusado marks the value instead of throwing, so the clause is still built to its end;
        // Filtro then skips the test run and shows its general error. An unreadable date throws at
        // once and gets its own message.
        if (!TryStrToFloat(texto, v.Numero, FormatSettings())) v.Recusado = true;
        else v.Tipo = TValorFiltro::tvNumero;
        break;
    default: break;
    }
    return v;
}

// Lets list items be typed as in SQL: 'AB' becomes AB. The length check keeps a lone quote as it
// is, because that one character would count as both the opening and the closing quote.
QString semAspas(const QString& s) {
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\''))) return s.mid(1, s.size() - 2);
    return s;
}

void liga(TParam* p, const TValorFiltro& v) {
    switch (v.Tipo) {
    case TValorFiltro::tvTexto: p->SetAsString(v.Texto); break;
    case TValorFiltro::tvData: p->SetAsDate(v.Data); break;
    case TValorFiltro::tvNumero: p->SetAsFloat(v.Numero); break;
    }
}

// A parameter's value, kept while the statement is rewritten.
struct ParametroSalvo {
    QString nome;
    TFieldType tipo;
    QVariant valor;
    bool ligado;
};

// Puts saved values back by name after the statement was rewritten. Names that the new statement
// no longer has are skipped, which drops the values of an earlier filter, and a parameter that had
// no value stays unbound.
void restaura(TParams& params, const QList<ParametroSalvo>& salvos) {
    for (const ParametroSalvo& s : salvos) {
        TParam* p = params.FindParam(s.nome);
        if (!p || !s.ligado) continue;
        p->SetDataType(s.tipo);
        // A bound NULL is restored as NULL with Clear, which is not the same as leaving the
        // parameter unbound.
        if (s.valor.isNull()) p->Clear();
        else p->SetValue(s.valor);
    }
}

} // namespace

// Built once from kOperadores, so the dialog cannot offer an operator that operadorDe does not
// know.
const QStringList& OperadoresFiltro() {
    static const QStringList nomes = [] {
        QStringList l;
        for (const Operador& o : kOperadores) l << QString::fromLatin1(o.nome);
        return l;
    }();
    return nomes;
}

// Builds one line per criterion, with values going in as parameters and not as text. For example,
// NOME CONTENDO SIL followed by OU VALOR ENTRE 10 and 20 gives a LIKE :FILTRO_1 line bound to
// %SIL%, then an OR line with BETWEEN :FILTRO_2 AND :FILTRO_3. No brackets are added, so AND binds
// before OR as usual in SQL. Without criteria the clause has no lines.
TClausulaFiltro MontaClausulaFiltro(const QList<TCriterioFiltro>& criterios,
                                    const std::function<TFieldType(const QString&)>& tipoCampo,
                                    const std::function<QString(int)>& nomeParametro) {
    TClausulaFiltro c;
    int n = 0;
    // Registers a value and returns its placeholder. The counter runs across all criteria, so
    // equal values still get separate parameters. One refused value marks the whole clause.
    auto parametro = [&](const TValorFiltro& valor) {
        TValorFiltro v = valor;
        v.Parametro = nomeParametro(++n);
        c.Valores << v;
        if (v.Recusado) c.ValorRecusado = true;
        return QLatin1Char(':') + v.Parametro;
    };
    for (int i = 0; i < criterios.size(); ++i) {
        const TCriterioFiltro& k = criterios[i];
        QString conector;
        // The first criterion follows WHERE directly, so its connector is ignored, whatever the
        // row holds. From the second on, a blank or unknown connector is an error.
        if (i > 0) {
            const QString t = Trim(k.Conector);
            if (t == QLatin1String("E")) conector = QStringLiteral("AND");
            else if (t == QLatin1String("OU")) conector = QStringLiteral("OR");
            else throw ECriterioInvalido(QStringLiteral("Conector inválido no critério de seleção: \"%1\"").arg(t));
        }
        const Operador* op = operadorDe(Trim(k.Operador));
        if (!op) throw ECriterioInvalido(QStringLiteral("Operador inválido no critério de seleção: \"%1\"").arg(Trim(k.Operador)));
        const QString campo = Trim(k.Campo);
        const TFieldType tipo = tipoCampo(campo);
        QString valor;
        switch (op->valor) {
        case Operador::Nenhum: break;
        case Operador::Lista: {
            QStringList itens;
            // An empty VALOR1 still splits into one empty item, so the brackets hold at least one
            // parameter and never become "IN ()". On a number field, 1, '2',3 gives three
            // parameters bound as 1, 2 and 3.
            for (const QString& item : Trim(k.Valor1).split(QLatin1Char(',')))
                itens << parametro(valorDe(semAspas(Trim(item)), tipo, false));
            valor = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        case Operador::Um:
        case Operador::Dois: {
            // The value is trimmed before the percent signs go around it: INICIADO with " AB "
            // gives AB%. For the other operators both parts are empty and the trimmed value stays
            // as it is.
            const QString v1 = QString::fromLatin1(op->antes) + Trim(k.Valor1) + QString::fromLatin1(op->depois);
            valor = parametro(valorDe(v1, tipo, ehPadrao(*op)));
            if (op->valor == Operador::Dois) valor += QStringLiteral(" AND ") + parametro(valorDe(Trim(k.Valor2), tipo, false));
            break;
        }
        }
        // The marker line goes in with the first criterion, so that the next call of Filtro can
        // find this clause and cut it off.
        if (i == 0) c.Linhas << kMarcadorWhere << QStringLiteral("WHERE ");
        c.Linhas << conector + QStringLiteral("  ") + IdentificadorSql(campo) + QLatin1Char(' ') + QString::fromLatin1(op->sql) +
                        QLatin1Char(' ') + valor;
    }
    return c;
}

// ---------------------------------------------------------------- TF_FiltroGlobal2

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Q_Criterio = new TQuery(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Upd_Criterio = new TUpdateSQL(this);
    PreparaTabelaCriterios(Q_Criterio, Upd_Criterio, QStringLiteral("Data_base"));
    Q_Criterio->AfterInsert = [this](TDataSet* ds) { Q_CriterioAfterInsert(ds); };
    DS_Criterio = new TDataSource(this, QStringLiteral("DS_Criterio"));
    DS_Criterio->SetDataSet(Q_Criterio);
    QryTeste = new TQuery(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    B_OK = new TSpeedButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Cancela->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    barra->addStretch(1);
    layout->addLayout(barra);

    auto* cabecalho = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Critério de Seleção"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    cabecalho->addWidget(titulo);
    cabecalho->addStretch(1);
    DBNavigator1 = new TDBNavigator(this, QStringLiteral("DBNavigator1"), TDBNavigator::nbInsert | TDBNavigator::nbDelete);
    DBNavigator1->ConfirmDelete = false;
    DBNavigator1->SetDataSource(DS_Criterio);
    cabecalho->addWidget(DBNavigator1);
    layout->addLayout(cabecalho);
    auto* colunas = new QHBoxLayout;
    colunas->setContentsMargins(66, 0, 0, 0);
    // The fixed label widths are the widths of the combos below plus 6 pixels, 202 for 196 and 122
    // for 116, so a label and its combo should change together. A width of 0 leaves the last label
    // free to size itself.
    for (const auto& [texto, largura] : {std::pair{"Campo", 202}, {"Operador", 122}, {"Valor", 0}}) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        if (largura) l->setFixedWidth(largura);
        colunas->addWidget(l);
    }
    layout->addLayout(colunas);

    DBCtrlGrid1 = new TDBCtrlGrid(this, QStringLiteral("DBCtrlGrid1"), 8, 28);
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    QWidget* painel = DBCtrlGrid1->Panel();
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(2, 2, 2, 2);
    DBComboBox3 = new TDBComboBox(painel, QStringLiteral("DBComboBox3"));
    DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox3->setFixedWidth(56);
    DBComboBox1 = new TDBComboBox(painel, QStringLiteral("DBComboBox1"));
    DBComboBox1->setFixedWidth(196);
    DBComboBox2 = new TDBComboBox(painel, QStringLiteral("DBComboBox2"));
    DBComboBox2->SetItems(OperadoresFiltro());
    DBComboBox2->setFixedWidth(116);
    DBEdit1 = new TDBEdit(painel, QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(40);
    DBEdit2 = new TDBEdit(painel, QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(40);
    DBEdit2->setCursor(Qt::ForbiddenCursor);
    // The order of the pairs is also the order of the controls in the row, because the loop adds
    // each one to the layout as it binds it.
    const std::pair<TDBControl*, const char*> ligacoes[] = {
        {DBComboBox3, "CONECTOR"}, {DBComboBox1, "CAMPO"}, {DBComboBox2, "OPERADOR"}, {DBEdit1, "VALOR1"}, {DBEdit2, "VALOR2"}};
    for (const auto& [controle, campo] : ligacoes) {
        controle->SetDataSource(DS_Criterio);
        controle->SetDataField(QString::fromLatin1(campo));
        // TDBControl is not itself a QWidget here, so the cast goes across to the widget side of
        // the same object.
        linha->addWidget(dynamic_cast<QWidget*>(controle));
    }
    layout->addWidget(DBCtrlGrid1, 1);
    setMinimumWidth(720);

    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };
    DBEdit1->OnClick = [this](QObject* s) { DBEdit1Click(s); };
    // DBEdit2 checks its state on entry too, so reaching it with the keyboard also locks or
    // unlocks it by the current operator.
    DBEdit2->OnClick = DBEdit2->OnDblClick = DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

QString TF_FiltroGlobal2::operadorAtual() const {
    TField* f = Q_Criterio->Active() ? Q_Criterio->FindField(QStringLiteral("OPERADOR")) : nullptr;
    return f ? Trim(f->AsString()) : QString();
}

// Gives a new row usable defaults. Rows brought in by CopiaCriterios may pass here as well, even
// before Filtro has set CampoDefault; that makes no difference, as the copy then overwrites these
// fields.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* ds) {
    ds->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    ds->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentIndex() < 0) ds->FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

// Clears values the new operator does not read: going from ENTRE 10 and 20 to MAIOR keeps 10 and
// drops 20, and NULO drops both. Outside edit or insert the fields cannot be written, so the
// change is ignored.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
    const QString op = DBComboBox2->currentText();
    if (Q_Criterio->State() != TDataSetState::dsEdit && Q_Criterio->State() != TDataSetState::dsInsert) return;
    if (op == QLatin1String("NULO")) Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->SetAsString(QString());
    if (op != QLatin1String("ENTRE")) Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->SetAsString(QString());
}

// The same edit serves whichever criterion is current, so its read-only state is worked out again
// from that row's operator at each click.
void TF_FiltroGlobal2::DBEdit1Click(QObject*) {
    const bool nulo = operadorAtual() == QLatin1String("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*) {
    const bool entre = operadorAtual() == QLatin1String("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::B_OK1Click(QObject*) { SetModalResult(mrOk); }
void TF_FiltroGlobal2::B_Cancela1Click(QObject*) { SetModalResult(mrCancel); }

// The list query must already have its fields, because they fill the field choices and decide how
// values are bound. OK ends true only when the new statement has run on MTable; cancelling or a
// failed test returns normally, while an invalid criterion leaves by Abort.
void TF_FiltroGlobal2::Filtro(TQuery* MTable) {
    // 1. The fields of the list.
    DBComboBox1->SetItems(MTable->FieldNames());
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : QString();
    // 2. The list's own parameters, which the rewrite would lose.
    QList<ParametroSalvo> salvos;
    // This also saves the parameters of an earlier filter; restaura later ignores them once their
    // names are gone from the statement.
    for (int i = 0; i < MTable->Params().Count(); ++i) {
        const TParam* p = MTable->Params().Items(i);
        salvos << ParametroSalvo{p->Name(), p->DataType(), p->Value(), p->Bound()};
    }
    // 3. The dialog.
    QStringList trabalho = MTable->SQL().Lines();
    // B_FiltroClick has already opened the table by copying criteria into it; this serves a caller
    // that did not.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != mrOk) return;
    // Posts the row the user was still typing when OK was pressed, so that it counts as a
    // criterion.
    if (Q_Criterio->State() == TDataSetState::dsEdit || Q_Criterio->State() == TDataSetState::dsInsert) Q_Criterio->Post();
    Q_Criterio->First();

    // 4. The statement without its filter, and its ORDER BY part.
    QStringList ordem;
    const int marcaWhere = UltimaLinhaComMarcador(trabalho, kMarcadorWhere);
    const int marcaOrdem = UltimaLinhaComMarcador(trabalho, kMarcadorOrderBy);
    if (marcaOrdem >= 0) {
        ordem = trabalho.mid(marcaOrdem);
        trabalho = trabalho.mid(0, marcaOrdem);
    }
    if (marcaWhere >= 0 && marcaWhere < trabalho.size()) trabalho = trabalho.mid(0, marcaWhere);

    // 5 and 6. The criteria and their values.
    QList<TCriterioFiltro> criterios;
    // The positions follow the column order of PreparaTabelaCriterios: connector, field, operator,
    // first and second value.
    for (const TDataSet::Row& r : Q_Criterio->Rows())
        criterios << TCriterioFiltro{r.values.value(0).toString(), r.values.value(1).toString(), r.values.value(2).toString(),
                                     r.values.value(3).toString(), r.values.value(4).toString()};
    auto tipoCampo = [MTable](const QString& nome) {
        const TField* f = MTable->FindField(nome);
        return f ? f->DataType() : TFieldType::ftUnknown;
    };
    auto nomeParametro = [MTable](int n) {
        // Avoids the names MTable still has. If an earlier filter left FILTRO_1 there, the new
        // first value becomes FILTRO_1_, so it cannot be mistaken for the old parameter when saved
        // values are restored.
        QString nome = QStringLiteral("FILTRO_%1").arg(n);
        while (MTable->Params().FindParam(nome)) nome += QLatin1Char('_');
        return nome;
    };
    TClausulaFiltro clausula;
    try {
        clausula = MontaClausulaFiltro(criterios, tipoCampo, nomeParametro);
    } catch (const ECriterioInvalido& e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        // Abort raises a silent exception, so the caller stops here too without a second message.
        // MTable has not been touched yet.
        Abort();
    }
    // With no criteria this adds nothing, so confirming an empty table removes the filter.
    trabalho << clausula.Linhas;
    // Shared by the test and the real query, so both run with the same values. It must be called
    // after SetLines, as the parameters belong to the new text.
    auto ligaValores = [&](TQuery* q) {
        restaura(q->Params(), salvos);
        for (const TValorFiltro& v : clausula.Valores)
            if (TParam* p = q->Params().FindParam(v.Parametro)) liga(p, v);
    };

    // 7. The test run; criteria with a value its column refuses do not run at all.
    bool rodou = false;
    QryTeste->Close();
    if (!clausula.ValorRecusado) {
        // Tries the statement without its ORDER BY part. With no criteria there is no new WHERE
        // for the extra condition to join, so it brings its own; otherwise it continues the clause
        // with AND.
        QryTeste->SQL().SetLines(trabalho + QStringList{criterios.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0")});
        ligaValores(QryTeste);
        try {
            QryTeste->Open();
            rodou = true;
        } catch (const Exception&) {
            rodou = false;
        }
        QryTeste->Close();
    }

    // 8 and 9.
    if (!rodou) {
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The ORDER BY part goes back behind the new clause, so the list keeps its sorting.
    MTable->SQL().SetLines(trabalho + ordem);
    ligaValores(MTable);
    MTable->Open();
    OK = true;
}

} // namespace korvo
