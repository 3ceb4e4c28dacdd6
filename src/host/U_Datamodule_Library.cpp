/*
 * Prepares the database session and the interface texts for the library. The constructor hooks
 * into the database's connect event and makes its dispatcher and localizer the main ones; the hook
 * then sets role, NLS parameters and company, in that order. LeParametrosSessao takes the host's
 * parameters out of the session table as text, which DBSync turns into the parameter list where
 * the hook finds the company.
 */
#include "host/U_Datamodule_Library.h"

#include "host/Settings.h"
#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace korvo {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// DEFAULT COMPANY of the parameter list, 1 when missing or not a number.
double defaultCompany(const TDatabase* db) {
    double v = 1.0;
    return TryStrToFloat(db->ParamValue(QStringLiteral("DEFAULT COMPANY")), v) ? v : 1.0;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new TDatabase(this)), siLangDispatcher_Main(new TLangDispatcher(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->AfterConnect = [this](TDatabase* db) { Database1AfterConnect(db); };
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    TLangDispatcher::SetMain(siLangDispatcher_Main);
    DataModuleCreate();
    // Comes after DataModuleCreate, which may raise: the destructor of a half-built module does
    // not run, so nothing would withdraw a pointer to the lost cxLocalizer.
    TLocalizer::SetMain(&cxLocalizer);
}

TDataModule_Library::~TDataModule_Library() {
    // Another localizer made the main one in the meantime is left in place.
    if (TLocalizer::Main() == &cxLocalizer) TLocalizer::SetMain(nullptr);
    // Closes the library's datasets and lets go of the host's connection without closing it.
    Database1->Close();
}

void TDataModule_Library::DataModuleCreate() {
    // The folder is that of the host's executable, not of the library. Without the file the
    // localizer is simply not activated.
    const QString dir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    const QString path = QDir(dir).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path)) return;
    cxLocalizer.LoadFromFile(path);
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase* sender) {
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = sender->DatabaseName();
    // RolePassword raises before anything is executed when no password can be had.
    q->SQL().Add(QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY ") + RolePassword());
    q->ExecSQL();
    // The same query serves three statements: without Clear, Add would append to the previous one.
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"));
    q->ExecSQL();
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(defaultCompany(sender));
    q->ExecSQL();
}

void TDataModule_Library::SetEmpresa(double empresa) {
    auto q = std::make_unique<TQuery>();
    q->SQL().Add(QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->ExecSQL();
}

// A row named *BDE*LANGUAGE with the value 2 becomes "LANGUAGE=2" and CR LF; no rows give an empty
// text.
QString LeParametrosSessao() {
    auto q = std::make_unique<TQuery>();
    q->SQL().Add(QStringLiteral("select * from korvo.korvo_session where name like '*BDE*%' order by n_value"));
    q->Open();
    QStringList lines;
    for (; !q->Eof(); q->Next()) {
        QString name = q->FieldByName(QStringLiteral("name"))->AsString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        // One row is one line: a line break inside a value would make further lines.
        QString value = q->FieldByName(QStringLiteral("c_value"))->AsString();
        // CR and LF are replaced one by one, so a CR LF pair leaves two blanks.
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << name + QLatin1Char('=') + value;
    }
    // Deletes after the loop, so a read that raises leaves the rows in the table.
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("delete korvo.korvo_session where name like '*BDE*%'"));
    q->ExecSQL();
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    return text;
}

} // namespace korvo
