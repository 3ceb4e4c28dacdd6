#pragma once
// TF_FiltroGlobal2: the criteria dialog of the list forms. The user edits rows of
// connector, field, operator and one or two values; on OK the rows become a WHERE block
// between the list statement's markers "/* Clausula WHERE */" and "/* Clausula ORDER BY */",
// the new statement is tried first and, when it runs, becomes the list's statement. Every
// value the user typed reaches the database as a bound parameter; the field name is a
// quoted identifier; an operator or connector outside their tables is refused.
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <functional>

namespace korvo {

// One row of the criteria table.
struct TCriterioFiltro {
    QString Conector;   // "E" or "OU"; not read on the first row
    QString Campo;
    QString Operador;   // one of OperadoresFiltro()
    QString Valor1;
    QString Valor2;
};

// The value of a criterion as it is bound: a text, a date or a number.
struct TValorFiltro {
    QString Parametro;
    enum TTipo { tvTexto, tvData, tvNumero } Tipo = tvTexto;
    QString Texto;
    TDateTime Data = 0;
    double Numero = 0;
    // A value its column's type refuses (a text that is no number, for a number column):
    // the criteria cannot run, as the database would refuse the comparison.
    bool Recusado = false;
};

struct TClausulaFiltro {
    QStringList Linhas;              // "/* Clausula WHERE */", "WHERE ", one line per criterion
    QList<TValorFiltro> Valores;
    bool ValorRecusado = false;      // some value is Recusado: the criteria do not run
};

// A criterion the dialog refuses; the message is shown and the filter ends.
class ECriterioInvalido : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ECriterioInvalido"); }
};

// The twelve operators, sorted as the operator list shows them.
const QStringList& OperadoresFiltro();

// Builds the WHERE block of the criteria (none for no criteria). tipoCampo gives the kind
// of a field of the list by name (ftUnknown for a name it does not have). Parameters are
// named nomeParametro(1), nomeParametro(2)... Raises ECriterioInvalido for an operator or a
// connector outside their tables and for a date that is no date.
TClausulaFiltro MontaClausulaFiltro(const QList<TCriterioFiltro>& criterios,
                                    const std::function<TFieldType(const QString&)>& tipoCampo,
                                    const std::function<QString(int)>& nomeParametro);

class TF_FiltroGlobal2 : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    TQuery* Q_Criterio;
    TUpdateSQL* Upd_Criterio;
    TDataSource* DS_Criterio;
    TQuery* QryTeste;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TDBNavigator* DBNavigator1;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBComboBox* DBComboBox3;   // connector
    TDBComboBox* DBComboBox1;   // field
    TDBComboBox* DBComboBox2;   // operator
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;

    // True when the last Filtro gave the list a new statement.
    bool OK = false;

    // Runs the dialog over the list query (open; its criteria table open, maybe with the
    // saved rows). On OK and a statement that runs, the list is rewritten and reopened.
    void Filtro(TQuery* MTable);

    void Q_CriterioAfterInsert(TDataSet* dataSet);
    void DBComboBox2Change(QObject* sender);
    void DBEdit1Click(QObject* sender);
    void DBEdit2Click(QObject* sender);
    void B_OK1Click(QObject* sender);
    void B_Cancela1Click(QObject* sender);

private:
    QString operadorAtual() const;
    QString CampoDefault;
};

} // namespace korvo
