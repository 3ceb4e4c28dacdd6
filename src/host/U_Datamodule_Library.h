#pragma once
// The shared data module: the database "Data_Base", the language dispatcher and the
// localizer of the built-in texts of grids and editors.
#include "platform/db/Database.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/Localizer.h"

#include <QObject>

namespace korvo {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Creating the module runs DataModuleCreate, which may raise (unreadable translation file).
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    TDatabase* Database1;
    TLangDispatcher* siLangDispatcher_Main;
    TLocalizer cxLocalizer;

    void DataModuleCreate();
    // Runs when Database1 connects by itself with its parameter list.
    void Database1AfterConnect(TDatabase* sender);
    void SetEmpresa(double empresa);
};

// The session parameters that the host left in the session table, as NAME=VALUE lines
// each ended by CR LF; the rows read are deleted.
QString LeParametrosSessao();

extern TDataModule_Library* DataModule_Library;

} // namespace korvo
