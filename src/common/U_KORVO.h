#pragma once
// Small database routines that the forms and prints share. Every routine creates its
// own query on "Data_Base", runs one statement and frees the query on every path; none
// keeps a cursor or a transaction between calls, and none commits. Database errors reach
// the caller unchanged unless a routine says otherwise.
#include "platform/rtl/DateTime.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace korvo {

class TDataSet;

// The company's legal name with a-z in capitals (accented letters as they are);
// "<Todas>" for a code of 0 or less, without a query; empty when no company has the code.
QString NomeEmpresa(double empresa);
// The current company's logo (a Windows bitmap in KORVO_FIS.EMPRESA.LOGOTIPO); none when
// there is no row, no logo, or on any failure on the way. Never raises.
std::optional<QImage> LogotipoEmpresa();
// The database user name.
QString UsuarioBanco();
// The field's value of the row whose key field equals the key (and the condition, when
// not empty); a null QVariant when there is no row. Table, field and key field are names
// written in the calling code; in the condition, a value typed by a user must be written
// as a quoted SQL literal (quotes doubled). The key is sent as text.
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave);
// The value of a column of the configuration table KORVO.CONFIG_KORVO (null when the
// table has no row).
void LeConfiguracao(const QString& coluna, QVariant& valor);
// The current company code as an integer.
QVariant EmpresaAtual();
// The next value of a sequence (the name trimmed); any failure raises
// "Sequence " + name + " não existe!".
double ProximoSequencial(const QString& sequencia);
// Walks the controls inside a container, in child order, containers first:
//   - plain single-line edits (QLineEdit without an input mask) become read-only when
//     habilita is false and editable when it is true;
//   - the other input controls are disabled or enabled: numeric edits (TNumEdit), masked
//     edits (QLineEdit with an input mask), memos (QTextEdit, QPlainTextEdit), buttons,
//     tool buttons, check boxes and radio buttons (QAbstractButton), radio groups (a
//     widget with an ItemIndex property), date edits (QDateTimeEdit), combo boxes and
//     grids (QAbstractItemView);
//   - anything else (labels, panels, group boxes, other editors) is left as it is, and so
//     is the container itself.
// The inner widgets of Qt's compound controls (the line edit of a date edit, the viewport
// of a grid) are not controls of the form and are not walked.
void HabilitaControles(QWidget* container, bool habilita);
// The server's date and time (to the second).
TDateTime DataHoraServidor();
// False for no dataset, a closed one, or an empty one that is not inserting. Otherwise
// true at the first field that is a blob changed in the current edit or insert, or, in
// edit state, whose value as text differs from its old value as text, or, in insert
// state, that is not null; false in browse state.
bool DataSetModificado(const TDataSet* dataset);
// Deletes the IN-list rows of a key.
void LimpaClausulaIn(int chave);
// Adds a value to the IN-list of a key, in the column its type chooses: whole numbers
// (int, qint64, short, byte) and floating-point numbers go to NUMERO, QDateTime and
// QDate to DATA, QString to CARACTER. Any other type (null, Boolean, unsigned integers,
// byte arrays...) raises "Tipo de dado inválido!" before anything is sent. The value is
// sent as text in the formats the session converts back: on Oracle the library's format
// settings (local decimal separator, "dd/mm/yyyy" and the time when there is one), on
// the stand-in its own ("2.5", "yyyy-mm-dd hh:mm:ss").
void InsereClausulaIn(int chave, const QVariant& valor);
// The lines of the text (split at CR, LF or CR LF), each trimmed and followed by one
// blank, the whole trimmed: an empty line between two lines leaves two blanks.
QString JuntaLinhas(const QString& texto);
// The active flag of an entity; 0 when there is no such entity or its flag is null.
int EntidadeAtiva(double idEntidade);
// seVerdadeiro when the condition converts to true, seFalso otherwise. A condition that
// does not convert to a Boolean (null, a text that is not a number nor True or False)
// raises "Could not convert variant of type (Null) into type (Boolean)".
QVariant IIF(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

} // namespace korvo
