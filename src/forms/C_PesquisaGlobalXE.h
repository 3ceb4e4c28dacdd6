#pragma once
// The search dialog on a connection of its own: the host hands it over (SetConnection);
// everything else is as in TF_PesquisaGlobal5. Without a connection, Open raises
// EDatabaseError and the dialog is not shown.
#include "forms/C_PesquisaGlobal5.h"

class QSqlDatabase;

namespace korvo {

class TDatabase;

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr);
    ~TF_PesquisaGlobalXE() override;

    // The database the dialog's statements run on; adopts the host's open connection
    // (released, never closed). A null connection lets go of the one in use.
    TDatabase* DBXConnection;
    void SetConnection(QSqlDatabase* connection);
    bool HasConnection() const;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
};

// Name under which the dialog's database is registered.
inline const QString kConexaoPesquisaXE = QStringLiteral("Global_Library.DBXConnection");

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

} // namespace korvo
