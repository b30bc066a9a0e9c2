#include "data/VTDataMain.h"

#include "data/VTLibPath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

constexpr int SchemaVersionKey = 1;

// Database user and password: settings with the data store's defaults, never shown or logged.
QString Setting(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

// The platform's default date-time text: short date, a blank, long time; no time at midnight.
QString LoadedAtText(const QDateTime &now)
{
    const QLocale locale = QLocale::system();
    QString text = locale.toString(now.date(), QLocale::ShortFormat);
    if (now.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat);
    return text.left(100);
}

} // namespace

const QString TdmMain::NewerFileMessage = QStringLiteral(
    "Your existing data file is newer than current version of Vantrel Cheque Writer. In order to protect the "
    "consistency of your data, please use the latest version of Vantrel Cheque Writer to access your existing "
    "data file.");

TdmMain::TdmMain(TProgressSink *progress)
    : FProgress(progress), FStatement(FDatabase), FUser(Setting("VANTREL_DB_USER", "sysdba")),
      FPassword(Setting("VANTREL_DB_PASSWORD", "quoitbend"))
{
}

TdmMain::~TdmMain()
{
    FStatement.Close();
    FDatabase.Disconnect();
}

void TdmMain::DataModuleCreate()
{
    DataPath = TVTLibPath::DataPath();
    if (!QDir().mkpath(DataPath))
        throw TDataError(TDataError::General,
                         QStringLiteral("The data folder %1 cannot be created.").arg(Native(DataPath)));
    const QString file = DataPath + QStringLiteral("DB.VTDB");
    if (QFileInfo::exists(file))
        OpenDatabase(file);
    else
        CreateDatabase(file);
}

void TdmMain::OpenDatabase(const QString &fileName)
{
    FStatement.Close();
    FDatabase.Disconnect();
    try {
        FDatabase.Connect(fileName, FUser, FPassword);
    } catch (const TFbError &e) {
        throw TDataError(TDataError::General, e.Message());
    }
    DatabaseFile = fileName;

    int version = 0;
    try {
        version = StoredVersion();
    } catch (const TFbError &e) {
        FDatabase.Disconnect();
        throw TDataError(TDataError::General,
                         QStringLiteral("The file %1 is not a Vantrel Cheque Writer data file: %2")
                             .arg(Native(fileName), e.Message()));
    }
    if (version > SchemaVersion) {
        FDatabase.Disconnect();
        throw TDataError(TDataError::NewerFile, NewerFileMessage);
    }
    if (version < SchemaVersion)
        UpgradeWithBackup(fileName, version);
}

int TdmMain::StoredVersion()
{
    EnsureTransaction();
    FStatement.SetSQL(QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = :CCS_ENUM"));
    FStatement.SetParam(QStringLiteral("CCS_ENUM"), int32_t(SchemaVersionKey));
    FStatement.Open();
    const bool found = FStatement.Next();
    const QString text = found ? FStatement.Field(0).toString() : QString();
    FStatement.Close();
    CommitTransaction();
    bool ok = false;
    const int version = text.trimmed().toInt(&ok);
    if (!ok || version < 1)
        throw TFbError(0, QStringLiteral("it holds no schema version"));
    return version;
}

void TdmMain::UpgradeWithBackup(const QString &fileName, int version)
{
    const QString backup = fileName + QStringLiteral(".v%1.bak").arg(version);
    // A closed file copies whole: the engine keeps nothing of it in memory then.
    FStatement.Close();
    FDatabase.Disconnect();
    QFile::remove(backup);
    if (!QFile::copy(fileName, backup))
        throw TDataError(TDataError::General,
                         QStringLiteral("The data file %1 needs an upgrade, but no copy of it can be made at %2; "
                                        "nothing was changed.")
                             .arg(Native(fileName), Native(backup)));
    try {
        Reconnect(fileName, false);
        UpgradeDatabase(version);
        Reconnect(fileName, true);
    } catch (const std::exception &e) {
        const QString reason = QString::fromStdString(e.what());
        FStatement.Close();
        FDatabase.Disconnect();
        const bool restored = QFile::remove(fileName) && QFile::copy(backup, fileName);
        throw TDataError(TDataError::General,
                         restored ? QStringLiteral("The upgrade of the data file %1 from version %2 failed, and the "
                                                   "file was put back as it was from the copy %3. Reason: %4")
                                        .arg(Native(fileName))
                                        .arg(version)
                                        .arg(Native(backup), reason)
                                  : QStringLiteral("The upgrade of the data file %1 from version %2 failed and the "
                                                   "file could not be put back; the copy made before the upgrade "
                                                   "is %3. Reason: %4")
                                        .arg(Native(fileName))
                                        .arg(version)
                                        .arg(Native(backup), reason));
    }
}

void TdmMain::CreateDatabase(const QString &fileName)
{
    FStatement.Close();
    FDatabase.Disconnect();
    try {
        FDatabase.Create(fileName, FUser, FPassword);
        DatabaseFile = fileName;
        Reconnect(fileName, false);
        LoadScripts();
        RunScripts(0);
        Reconnect(fileName, true);
    } catch (const std::exception &e) {
        // A half-made new file holds nothing of the user's: remove it so that the next start
        // creates it afresh instead of failing on it.
        FStatement.Close();
        FDatabase.Disconnect();
        QFile::remove(fileName);
        throw TDataError(TDataError::General, QStringLiteral("The data file %1 cannot be created: %2")
                                                  .arg(Native(fileName), QString::fromStdString(e.what())));
    }
}

void TdmMain::Reconnect(const QString &fileName, bool forcedWrites)
{
    FStatement.Close();
    FDatabase.Connect(fileName, FUser, FPassword, forcedWrites);
}

void TdmMain::UpgradeDatabase(int version)
{
    LoadScripts();
    RunScripts(version);
    EnsureTransaction();
    FStatement.SetSQL(QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = :CCS_VALUE WHERE CCS_ENUM = :CCS_ENUM"));
    FStatement.SetParam(QStringLiteral("CCS_VALUE"), QString::number(SchemaVersion));
    FStatement.SetParam(QStringLiteral("CCS_ENUM"), int32_t(SchemaVersionKey));
    FStatement.Execute();
    CommitTransaction();
}

void TdmMain::LoadScripts()
{
    if (!cdsDBScript.isEmpty())
        return;
    for (const TSchemaScript &script : SchemaCatalogue())
        AddScript(script.Version, script.SQL);
}

void TdmMain::AddScript(int version, const QString &sql) { cdsDBScript.append({version, sql}); }

void TdmMain::RunScripts(int version)
{
    QVector<const TSchemaScript *> due;
    for (const TSchemaScript &script : cdsDBScript)
        if (script.Version > version)
            due.append(&script);

    EnsureTransaction();
    FStatement.Close();
    if (FProgress)
        FProgress->ShowProgress(int(due.size()),
                                version <= 0 ? QStringLiteral("Setting up...") : QStringLiteral("Upgrading..."));
    const QString loadedAt = LoadedAtText(QDateTime::currentDateTime());
    try {
        for (const TSchemaScript *script : due) {
            if (script->SQL == CommitRetainScript) {
                CommitRetaining();
            } else if (script->SQL.contains(QLatin1String(":LOADED_AT"))) {
                FStatement.SetSQL(script->SQL);
                FStatement.SetParam(QStringLiteral("LOADED_AT"), loadedAt);
                FStatement.Execute();
            } else {
                // Schema statements go to the engine as written: their bodies name variables
                // with a colon too. The engine lets later statements use a new object only once
                // it is committed; a failed run is undone by the file-level copy, not here.
                FDatabase.ExecuteImmediate(script->SQL);
                CommitRetaining();
            }
            if (FProgress)
                FProgress->StepProgress();
        }
        CommitTransaction();
    } catch (...) {
        RollbackTransaction();
        if (FProgress)
            FProgress->CloseProgress();
        throw;
    }
    if (FProgress)
        FProgress->CloseProgress();
}

void TdmMain::EnsureTransaction() { FDatabase.StartTransaction(); }

void TdmMain::CommitTransaction() { FDatabase.Commit(); }

void TdmMain::RollbackTransaction() { FDatabase.Rollback(); }

void TdmMain::CommitRetaining() { FDatabase.CommitRetaining(); }
