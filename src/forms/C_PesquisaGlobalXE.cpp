/*
 * Runs the inherited search on a connection lent by the host. The constructor ties Query to a
 * database of the dialog's own by name, SetConnection puts the host's handle into it, and Open
 * refuses to start until that has been done.
 */
#include "forms/C_PesquisaGlobalXE.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace korvo {

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner) : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobalXE")) {
    DBXConnection = new TDatabase(this);
    DBXConnection->setObjectName(QStringLiteral("DBXConnection"));
    DBXConnection->SetDatabaseName(kConexaoPesquisaXE);
    // Must be the same name as the one given to DBXConnection above, since the name is the link
    // between the two.
    Query->DatabaseName = kConexaoPesquisaXE;
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() {
    if (F_PesquisaGlobalXE == this) F_PesquisaGlobalXE = nullptr;
    Query->Close();
}

void TF_PesquisaGlobalXE::SetConnection(QSqlDatabase* connection) {
    // Closed before the handle changes, so no open result is left on the connection being let go.
    Query->Close();
    if (connection) DBXConnection->AdoptHandle(connection);
    else DBXConnection->ReleaseHandle();
}

bool TF_PesquisaGlobalXE::HasConnection() const { return DBXConnection->Connected(); }

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                   const QString& OrderField) {
    if (!HasConnection())
        throw EDatabaseError(QStringLiteral("A pesquisa não tem conexão com o banco de dados: o sistema não entregou a conexão "
                                            "Global_Library.DBXConnection."));
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

} // namespace korvo
