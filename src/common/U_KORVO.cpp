/*
 * Runs short SQL statements on one named database, and offers a few helpers that send none:
 * enabling controls, testing a dataset for changes, joining lines, choosing a value. Most database
 * routines build a Consulta, bind its parameters, run it and read the first row before the query
 * goes out of scope; LeConfiguracao instead reuses queries kept in a static table. Lookup keys and
 * IN-list values share one path: TextoDaSessao writes them as text in the formats that
 * FormatosDaSessao picks for the database found.
 */
#include "common/U_KORVO.h"

#include "common/NumEdit.h"

#include "platform/db/Database.h"
#include "platform/db/FieldText.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>

namespace korvo {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// A query on "Data_Base" with the given lines.
struct Consulta {
    TQuery q;
    // Each string becomes a line of its own in the SQL. The query is held by value, so an
    // exception after Open still destroys it.
    explicit Consulta(std::initializer_list<QString> lines) {
        q.DatabaseName = kDataBase;
        for (const QString& l : lines) q.SQL().Add(l);
    }
    TQuery* operator->() { return &q; }
};

// Where the session's text conversions come from: Oracle converts under the NLS settings
// that the host gives its sessions, which match the library's format settings; the
// stand-in converts in its own fixed formats.
bool SessaoNoSubstituto() {
    const TDatabase* db = FindDatabase(kDataBase);
    return db && db->IsMariaDb();
}

const TFormatSettings& FormatosDaSessao() {
    if (!SessaoNoSubstituto()) return FormatSettings();
    // Built once on first use. It is static because callers receive a reference to it.
    static const TFormatSettings substituto = [] {
        TFormatSettings fs;
        fs.DecimalSeparator = QLatin1Char('.');
        fs.ThousandSeparator = QLatin1Char(',');
        return fs;
    }();
    return substituto;
}

enum class Coluna { Numero, Data, Caracter, Nenhuma };

// Chooses the IN-list column by type. A type added here also needs a case in TextoDaSessao, or its
// text falls to the plain toString at the end of that switch.
Coluna ColunaDoTipo(const QVariant& v) {
    // Null is tested before the type, because a null QVariant can still carry one, such as a null
    // of type Int.
    if (!v.isValid() || v.isNull()) return Coluna::Nenhuma;
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:   // the database layer's whole numbers
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: return Coluna::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return Coluna::Data;
    case QMetaType::QString: return Coluna::Caracter;
    default: return Coluna::Nenhuma;
    }
}

// A value as text that the session converts back to the same number or date.
QString TextoDaSessao(const QVariant& v) {
    // Only BuscaValor can bring a null here; InsereClausulaIn has already refused it through
    // ColunaDoTipo.
    if (!v.isValid() || v.isNull()) return {};
    const TFormatSettings& fs = FormatosDaSessao();
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UChar: return IntToStr(v.toLongLong());
    // Seven digits are what a float holds. Widened to a double and written with 15, 0.1 would come
    // out as 0.100000001490116.
    case QMetaType::Float: return FloatToStrF(v.toFloat(), TFloatFormat::ffGeneral, 7, 0, fs);
    case QMetaType::Double: return FloatToStr(v.toDouble(), fs);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        if (SessaoNoSubstituto()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return DateTimeToStr(DateTimeFromQDateTime(dt), fs);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

QString NomeDoTipo(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("Null");
    switch (v.typeId()) {
    case QMetaType::QString: return QStringLiteral("String");
    case QMetaType::QByteArray: return QStringLiteral("Array Byte");
    default: return QString::fromLatin1(v.typeName());
    }
}

// Plain edits are recognised after the numeric and masked ones, which derive from them.
bool EhEdicaoSimples(const QWidget* w) {
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e && !qobject_cast<const TNumEdit*>(w) && e->inputMask().isEmpty();
}

// Also true for plain edits, so the caller must test EhEdicaoSimples first; otherwise a plain edit
// would be disabled instead of made read-only.
bool EhControleHabilitavel(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           w->metaObject()->indexOfProperty("ItemIndex") >= 0 || qobject_cast<const QDateTimeEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Qt's compound controls whose children are their own parts.
bool EhControleComposto(const QWidget* w) {
    // QAbstractSpinBox covers the date edits too, since QDateTimeEdit derives from it.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

QString NomeEmpresa(double empresa) {
    if (empresa <= 0) return QStringLiteral("<Todas>");
    Consulta q{QStringLiteral("select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty()) return {};
    return UpperCase(q->FieldByName(QStringLiteral("NOME"))->AsString());
}

std::optional<QImage> LogotipoEmpresa() {
    try {
        Consulta q{QStringLiteral("SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA"),
                   QStringLiteral(" WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA")};
        q->Open();
        if (q->IsEmpty()) return std::nullopt;
        const TField* f = q->FieldByName(QStringLiteral("LOGOTIPO"));
        if (f->IsNull()) return std::nullopt;
        // The image is decoded into its own memory, so it outlives the query that the field
        // belongs to.
        QImage logo;
        if (!logo.loadFromData(f->AsBytes(), "BMP") || logo.isNull()) return std::nullopt;
        return logo;
    } catch (...) {
        return std::nullopt;
    }
}

QString UsuarioBanco() {
    // USER is a reserved word in Oracle, so the alias has to be quoted.
    Consulta q{QStringLiteral("select user \"USER\" from dual")};
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
}

QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave) {
    // Names cannot be bound as parameters, so they are joined into the statement; only the key
    // travels as one.
    Consulta q{QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
               campoChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition: without them "A = 1 OR B = 2" would also
    // return rows with B = 2 and another key.
    if (!condicao.isEmpty()) q->SQL().Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    q->ParamByName(QStringLiteral("1"))->SetAsString(TextoDaSessao(chave));
    q->Open();
    if (q->IsEmpty()) return {};
    // When several rows match, this is the first one the server returns; the statement sets no
    // order.
    return q->Fields(0)->Value();
}

namespace {

// The query of one configuration column on the database it runs on. The footers and the
// rows of a print read the configuration over and over: the query is made once a column
// and kept by that database (a child of it, so it goes with it). It is closed between
// reads, so every read asks the server again.
TQuery& ConsultaDaConfiguracao(TDatabase& db, const QString& coluna) {
    // QPointer turns null when the database destroys its child query, so an entry left from a
    // closed database is rebuilt instead of used. Column names are matched with their letter case.
    static QHash<QString, QPointer<TQuery>> consultas;
    QPointer<TQuery>& q = consultas[coluna];
    // The parent differs when another TDatabase object now stands under the same name; a new query
    // is then made for it.
    if (!q || q->parent() != &db) {
        q = new TQuery(&db);
        q->DatabaseName = kDataBase;
        q->SQL().Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KORVO.CONFIG_KORVO"));
    }
    return *q;
}

} // namespace

void LeConfiguracao(const QString& coluna, QVariant& valor) {
    // Without the database this raises the error any query on it raises.
    TQuery& q = ConsultaDaConfiguracao(*DatabaseByName(kDataBase), coluna);
    // A read that failed after Open leaves the kept query open, so it is closed before it runs
    // again.
    q.Close();
    q.Open();
    // Taken while the row is still open. If Open raises, valor keeps what the caller had in it.
    valor = q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    q.Close();
}

QVariant EmpresaAtual() {
    Consulta q{QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual")};
    q->Open();
    return q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

double ProximoSequencial(const QString& sequencia) {
    const QString nome = Trim(sequencia);
    try {
        // Every successful call uses up a number, and a rollback does not give it back, so gaps in
        // the numbering are normal.
        Consulta q{QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")};
        q->Open();
        // A double holds whole numbers exactly up to 9007199254740992.
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (...) {
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

void HabilitaControles(QWidget* container, bool habilita) {
    if (!container) return;
    // Direct children only: the recursion goes down level by level, so it can stop at a compound
    // control.
    const QList<QWidget*> filhos = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : filhos) {
        if (w->isWindow()) continue;   // a window of its own is not a control of the container
        if (!EhControleComposto(w)) HabilitaControles(w, habilita);
        // Read-only rather than disabled, so the text can still be selected and copied.
        if (EhEdicaoSimples(w))
            static_cast<QLineEdit*>(w)->setReadOnly(!habilita);
        else if (EhControleHabilitavel(w))
            w->setEnabled(habilita);
    }
}

TDateTime DataHoraServidor() {
    Consulta q{QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")};
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

bool DataSetModificado(const TDataSet* ds) {
    if (!ds || !ds->Active()) return false;
    const TDataSetState estado = ds->State();
    // An insert into an empty dataset goes on, since the new record may already hold values.
    if (ds->IsEmpty() && estado != TDataSetState::dsInsert) return false;
    if (estado != TDataSetState::dsEdit && estado != TDataSetState::dsInsert) return false;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField* f = ds->Fields(i);
        const bool blob = f->DataType() == TFieldType::ftBlob || f->DataType() == TFieldType::ftMemo;
        if (estado == TDataSetState::dsInsert) {
            // Any value counts, including one that code filled in when the insert began, not only
            // what the user typed.
            if (!f->IsNull()) return true;
            continue;
        }
        // RecNo counts from 1 and the rows from 0, hence the subtraction below.
        if (blob) {
            // The record as it was when the edit began.
            const QVariant antes = ds->Rows().at(ds->RecNo() - 1).values.value(i);
            // Null is compared separately, since a null value and an empty one can compare as
            // equal.
            if (f->Value() != antes || f->IsNull() != antes.isNull()) return true;
        } else if (f->AsString() != FieldValueText(f->OldValue(), f->DataType())) {
            return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int chave) {
    Consulta q{QStringLiteral("DELETE KORVO.CLAUSULA_IN WHERE CHAVE = :Chave")};
    q->ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
    q->ExecSQL();
}

// Only adds: earlier rows of the key stay until LimpaClausulaIn removes them, and a value sent
// twice is inserted twice.
void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    // Each fragment closes the column list itself. For the number 7 the statement reads INSERT
    // INTO KORVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ), with "7" bound to
    // DADOS.
    switch (ColunaDoTipo(valor)) {
    case Coluna::Numero: coluna = QStringLiteral("NUMERO ) "); break;
    case Coluna::Data: coluna = QStringLiteral("DATA )"); break;
    case Coluna::Caracter: coluna = QStringLiteral("CARACTER ) "); break;
    case Coluna::Nenhuma: throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    Consulta q{QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , "), coluna,
               QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    q->ParamByName(QStringLiteral("DADOS"))->SetAsString(TextoDaSessao(valor));
    q->ExecSQL();
}

QString JuntaLinhas(const QString& texto) {
    // CR LF stands first in the pattern, so the pair counts as one break and not as two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QString r;
    // For the lines "a", empty and "b" the result grows to "a ", then "a" with two blanks, then "b
    // " after them; the last Trim removes the final blank.
    for (const QString& linha : texto.split(quebra)) r += Trim(linha) + QLatin1Char(' ');
    return Trim(r);
}

int EntidadeAtiva(double idEntidade) {
    Consulta q{QStringLiteral(" select ativa "), QStringLiteral("   from korvo_ven.entidade "),
               QStringLiteral("  where id_entidade = :id_entidade ")};
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(idEntidade);
    q->Open();
    // The caller cannot tell a missing entity from an inactive one.
    if (q->IsEmpty()) return 0;
    return q->FieldByName(QStringLiteral("ativa"))->AsInteger();
}

// Both results are evaluated before the call, unlike with the ?: operator, so neither may be an
// expression that fails when its side is not chosen.
QVariant IIF(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    bool verdade = false;
    // Builds the exception without throwing it, so the message is put together only on the failing
    // paths.
    const auto falha = [&] {
        return Exception(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                             .arg(NomeDoTipo(condicao)));
    };
    if (!condicao.isValid() || condicao.isNull()) throw falha();
    switch (condicao.typeId()) {
    case QMetaType::Bool: verdade = condicao.toBool(); break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Float:
    case QMetaType::Double: verdade = condicao.toDouble() != 0.0; break;
    case QMetaType::QDate:
    // A date is true unless its TDateTime number is 0, which is midnight of day zero.
    case QMetaType::QDateTime: verdade = DateTimeFromQDateTime(condicao.toDateTime()) != 0.0; break;
    case QMetaType::QString: {
        const QString s = condicao.toString();
        double numero = 0;
        // Numbers are tried first: "0" is false and "-1" true. Only a text that is no number is
        // compared with True and False, in any letter case.
        if (TryStrToFloat(s, numero)) verdade = numero != 0.0;
        else if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) verdade = true;
        else if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) verdade = false;
        else throw falha();
        break;
    }
    default: throw falha();
    }
    return verdade ? seVerdadeiro : seFalso;
}

} // namespace korvo
