#pragma once
// Small database routines that the forms and prints share. Every routine creates its
// own query on "Data_Base", runs one statement and frees the query on every path.
#include "platform/rtl/DateTime.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace korvo {

class TDataSet;

// The company's legal name in upper case, or "<Todas>".
QString NomeEmpresa(double empresa);
// The current company's logo; none on any failure.
std::optional<QImage> LogotipoEmpresa();
// The database user name.
QString UsuarioBanco();
// The field's value of the row whose key field equals key (and condition, when not
// empty); a null QVariant when there is no row.
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave);
// The value of a column of the configuration table (null when the table has no row).
void LeConfiguracao(const QString& coluna, QVariant& valor);
// The current company code.
QVariant EmpresaAtual();
// The next value of a sequence; "Sequence " + name + " não existe!" on any failure.
double ProximoSequencial(const QString& sequencia);
// Enables or disables the controls inside a container.
void HabilitaControles(QWidget* container, bool habilita);
// The server's date and time.
TDateTime DataHoraServidor();
// True when the dataset is being edited or inserted with changes, or has cached changes.
bool DataSetModificado(const TDataSet* dataset);
// Clears the IN-list rows of a key.
void LimpaClausulaIn(int chave);
// Adds a value to the IN-list of a key; "Tipo de dado inválido!" for a kind of value it
// cannot store.
void InsereClausulaIn(int chave, const QVariant& valor);
// The text with its lines joined.
QString JuntaLinhas(const QString& texto);
// The active flag of an entity.
int EntidadeAtiva(double idEntidade);
// Value if true or value if false.
QVariant IIF(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

} // namespace korvo
