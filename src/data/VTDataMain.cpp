#include "data/VTDataMain.h"

#include "data/DataFileLock.h"
#include "data/FileSafety.h"
#include "data/SystemRows.h"
#include "data/Transaction.h"
#include "data/VTLibPath.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

constexpr int SchemaVersionKey = 1;
// How long a start waits while another process creates or upgrades the file, or for the other
// processes to close it when this one must.
constexpr int LockWaitSeconds = 30;

// Database user and password: settings with the data store's defaults, never shown or logged.
QString Setting(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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
    "consistency of your data, please use the latest version of Vantrel Cheque Writer to access your "
    "existing "
    "data file.");

TdmMain::TdmMain(ProgressSink *progress)
    : FProgress(progress), FStatement(FDatabase), FUser(Setting("VANTREL_DB_USER", "sysdba")),
      FPassword(Setting("VANTREL_DB_PASSWORD", "quoitbend"))
{
}

TdmMain::~TdmMain()
{
    Disconnect();
}

void TdmMain::DataModuleCreate()
{
    DataPath = TVTLibPath::DataPath();
    // Payees and amounts are nobody else's business: the folder is the user's alone.
    try {
        FileSafety::MakePrivateFolder(DataPath);
    } catch (const Error &) {
        throw DataError(DataError::General,
                        QStringLiteral("The data folder %1 cannot be created.").arg(Native(DataPath)));
    }
    OpenDatabase(DataPath + QStringLiteral("DB.VTDB"));
}

void TdmMain::OpenDatabase(const QString &fileName)
{
    Disconnect();
    if (const QString problem = FbDatabase::EngineFolderProblem(); !problem.isEmpty())
        throw DataError(DataError::General, problem);
    UseLockOf(fileName);
    // Shared while the file is ready for use; exclusive to create, repair or upgrade it, which
    // waits until no other process of this program has the file open.
    QDeadlineTimer deadline{std::chrono::seconds(LockWaitSeconds)};
    bool othersHaveItOpen = false;
    for (;;) {
        if (FFileLock.TryShared()) {
            if (ReadyForUse(fileName))
                return;
            FFileLock.Unlock();
            othersHaveItOpen = true;
        }
        if (FFileLock.TryExclusive()) {
            PrepareFile(fileName);
            Disconnect();
            FFileLock.Unlock();
            continue;
        }
        if (deadline.hasExpired()) {
            FFileLock.Unlock();
            throw DataError(
                DataError::General,
                othersHaveItOpen
                    ? QStringLiteral("The data file %1 must be set up or upgraded, but another "
                                     "Vantrel Cheque Writer program (the desktop program or vtcheque) "
                                     "has it open. Close the other program and try again; nothing "
                                     "was changed.")
                          .arg(Native(fileName))
                    : QStringLiteral("Another Vantrel Cheque Writer program is setting up or "
                                     "upgrading the data file %1 and has not finished within %2 "
                                     "seconds. Try again when it has finished.")
                          .arg(Native(fileName))
                          .arg(LockWaitSeconds));
        }
        QThread::msleep(50);
    }
}

bool TdmMain::ReadyForUse(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    try {
        ConnectTo(fileName);
    } catch (const DataError &e) {
        if (e.ErrorKind() != DataError::General)
            throw;
        throw DataError(DataError::General, DamagedFileMessage(fileName, e.Message()));
    }
    const FileState state = Inspect(fileName);
    if (state.incomplete || state.version != SchemaVersion) {
        Disconnect();
        return false;
    }
    FileSafety::MakePrivateFile(fileName);
    DatabaseFile = fileName;
    return true;
}

void TdmMain::PrepareFile(const QString &fileName)
{
    RemoveLeftovers(fileName);
    if (!QFileInfo::exists(fileName)) {
        CreateDatabase(fileName);
        return;
    }
    ConnectTo(fileName);
    const FileState state = Inspect(fileName);
    Disconnect();
    if (state.incomplete) {
        // An earlier first start was cut short (before files were built under another name): it
        // holds nothing of the user's. Kept aside rather than deleted, then made anew.
        const QString aside =
            fileName + QStringLiteral(".incomplete-%1")
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        try {
            FileSafety::Rename(fileName, aside, false);
        } catch (const Error &e) {
            throw DataError(DataError::General,
                            QStringLiteral("The data file %1 is incomplete and cannot be set aside: %2")
                                .arg(Native(fileName), e.Message()));
        }
        CreateDatabase(fileName);
    } else if (state.version < SchemaVersion) {
        UpgradeWithBackup(fileName, state.version);
    }
}

TdmMain::FileState TdmMain::Inspect(const QString &fileName)
{
    QStringList tables;
    try {
        Transaction unit(*this);
        FStatement.SetSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        FStatement.Open();
        while (FStatement.Next())
            tables.append(FStatement.Field(0).toString());
        FStatement.Close();
        unit.Commit();
    } catch (const FbError &e) {
        Disconnect();
        throw DataError(
            DataError::General,
            QStringLiteral("The data file %1 cannot be read: %2").arg(Native(fileName), e.Message()));
    }
    // A new file stores the newest version with its first statements, so a first start that
    // stopped half-way left no version, or the newest one with only some of the tables, and
    // nothing but this program's tables.
    const QStringList everyTable = TablesUpTo(SchemaVersion);
    const bool onlyOurs = std::all_of(tables.cbegin(), tables.cend(),
                                      [&](const QString &table) { return everyTable.contains(table); });
    FileState state;
    try {
        state.version = StoredVersion();
    } catch (const FbError &e) {
        if (onlyOurs) {
            state.incomplete = true;
            return state;
        }
        Disconnect();
        throw DataError(DataError::General,
                        QStringLiteral("The file %1 is not a Vantrel Cheque Writer data file: %2")
                            .arg(Native(fileName), e.Message()));
    }
    if (state.version > SchemaVersion) {
        Disconnect();
        throw DataError(DataError::NewerFile, NewerFileMessage);
    }
    state.incomplete = state.version == SchemaVersion && onlyOurs && tables.size() < everyTable.size();
    return state;
}

QStringList TdmMain::TablesUpTo(int version)
{
    // Read from the catalogue once per process; the script list itself is filled only by a
    // process that creates or upgrades a file.
    static const QVector<std::pair<int, QString>> created = [] {
        static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::MultilineOption);
        QVector<std::pair<int, QString>> tables;
        for (const SchemaScript &script : SchemaCatalogue())
            if (const QRegularExpressionMatch match = table.match(script.SQL); match.hasMatch())
                tables.append({script.Version, match.captured(1).toUpper()});
        return tables;
    }();
    QStringList tables;
    for (const auto &[introduced, name] : created)
        if (introduced <= version)
            tables.append(name);
    return tables;
}

int TdmMain::StoredVersion()
{
    Transaction unit(*this);
    FStatement.SetSQL(QStringLiteral("SELECT CCS_VALUE FROM VT_CW_SYSTEM WHERE CCS_ENUM = :CCS_ENUM"));
    FStatement.SetParam(QStringLiteral("CCS_ENUM"), int32_t(SchemaVersionKey));
    FStatement.Open();
    const bool found = FStatement.Next();
    const QString text = found ? FStatement.Field(0).toString() : QString();
    FStatement.Close();
    unit.Commit();
    bool ok = false;
    const int version = text.trimmed().toInt(&ok);
    if (!ok || version < 1)
        throw FbError(0, QStringLiteral("it holds no schema version"));
    return version;
}

void TdmMain::UpgradeWithBackup(const QString &fileName, int version)
{
    // A file that another program has open is never copied or replaced under it: its writes
    // would go to a file that no longer has a name.
    if (DataFileLock::FileInUse(fileName))
        throw DataError(DataError::General,
                        QStringLiteral("The data file %1 needs an upgrade, but another program has it open. "
                                       "Close it and try again; nothing was changed.")
                            .arg(Native(fileName)));
    // A copy from an earlier attempt is never overwritten: it may be the only clean one.
    const QString firstBackup = fileName + QStringLiteral(".v%1.bak").arg(version);
    const bool earlierCopy = QFileInfo::exists(firstBackup);
    const QString backup =
        earlierCopy
            ? fileName + QStringLiteral(".v%1.%2.bak")
                             .arg(version)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
            : firstBackup;
    try {
        FileSafety::CopyToNew(fileName, backup);
    } catch (const Error &e) {
        throw DataError(
            DataError::General,
            QStringLiteral("The data file %1 needs an upgrade, but no copy of it can be made at %2 "
                           "(%3); nothing was changed.")
                .arg(Native(fileName), Native(backup), e.Message()));
    }
    // The upgrade runs on a copy that replaces the file in one step once it is complete, so a
    // stop at any moment leaves the old file or the new one, never half of one.
    const QString work = fileName + QStringLiteral(".upgrade.tmp");
    try {
        FileSafety::CopyToNew(fileName, work);
        ConnectTo(work, false);
        UpgradeDatabase(version);
        ConnectTo(work, true);
        Disconnect();
        FileSafety::MakePrivateFile(work);
        FileSafety::SyncFile(work);
        FileSafety::Rename(work, fileName, true);
    } catch (const std::exception &e) {
        Disconnect();
        QFile::remove(work);
        if (earlierCopy)
            QFile::remove(backup); // the same as the file, which was left alone
        ThrowIfEngineBusy(e);
        QString message =
            QStringLiteral("The upgrade of the data file %1 from version %2 failed; the file was "
                           "left as it was. Reason: %3")
                .arg(Native(fileName))
                .arg(version)
                .arg(QString::fromStdString(e.what()));
        message += earlierCopy ? QStringLiteral("\n\nThe copy made before an earlier upgrade attempt is %1.")
                                     .arg(Native(firstBackup))
                               : QStringLiteral("\n\nAn untouched copy of it is %1.").arg(Native(backup));
        throw DataError(DataError::General, message);
    }
}

void TdmMain::CreateDatabase(const QString &fileName)
{
    Disconnect();
    UseLockOf(fileName);
    const bool locked = FFileLock.Exclusive();
    if (!locked) {
        QDeadlineTimer deadline{std::chrono::seconds(LockWaitSeconds)};
        while (!FFileLock.TryExclusive()) {
            if (deadline.hasExpired())
                throw DataError(
                    DataError::General,
                    QStringLiteral("The data file %1 cannot be created while another program uses "
                                   "its folder.")
                        .arg(Native(fileName)));
            QThread::msleep(50);
        }
    }
    if (QFileInfo::exists(fileName))
        throw DataError(DataError::General,
                        QStringLiteral("The data file %1 already exists.").arg(Native(fileName)));
    // Built under another name and renamed when every script has run: a first start that is cut
    // short leaves no file that looks like a data file.
    const QString work = fileName + QStringLiteral(".new.tmp");
    QFile::remove(work);
    try {
        FDatabase.Create(work, FUser, FPassword);
        DatabaseFile = fileName;
        ConnectTo(work, false);
        LoadScripts();
        RunScripts(0);
        ConnectTo(work, true);
        Disconnect();
        FileSafety::MakePrivateFile(work);
        FileSafety::SyncFile(work);
        FileSafety::Rename(work, fileName, false);
    } catch (const std::exception &e) {
        Disconnect();
        QFile::remove(work);
        ThrowIfEngineBusy(e);
        throw DataError(DataError::General, QStringLiteral("The data file %1 cannot be created: %2")
                                                .arg(Native(fileName), QString::fromStdString(e.what())));
    }
    if (!locked)
        FFileLock.TryShared();
    ConnectTo(fileName);
    DatabaseFile = fileName;
}

void TdmMain::UseLockOf(const QString &fileName)
{
    try {
        FFileLock.Open(fileName);
    } catch (const Error &e) {
        throw DataError(DataError::General, e.Message());
    }
}

void TdmMain::RemoveLeftovers(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QStringList leftovers = file.dir().entryList({file.fileName() + QStringLiteral(".*.tmp")},
                                                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : leftovers)
        QFile::remove(file.dir().filePath(name));
}

void TdmMain::ConnectTo(const QString &fileName, std::optional<bool> forcedWrites)
{
    FStatement.Close();
    try {
        FDatabase.Connect(fileName, FUser, FPassword, forcedWrites);
    } catch (const FbError &e) {
        if (e.Code() == FbError::EngineTimeout)
            throw DataError(DataError::EngineBusy, EngineBusyMessage());
        throw DataError(e.Code() == FbError::ForeignEngine ? DataError::ForeignEngine : DataError::General,
                        e.Message());
    }
}

QString TdmMain::DamagedFileMessage(const QString &fileName, const QString &reason)
{
    QString message = QStringLiteral("The data file %1 is damaged and cannot be opened. Reason: %2")
                          .arg(Native(fileName), reason);
    // The newest copy made before an upgrade, if any, is where the user's data may still be.
    const QFileInfo file(fileName);
    const QFileInfoList copies =
        file.dir().entryInfoList({file.fileName() + QStringLiteral(".v*.bak")}, QDir::Files, QDir::Time);
    if (!copies.isEmpty())
        message += QStringLiteral("\n\nThe newest copy made before an upgrade is %1.")
                       .arg(Native(copies.first().absoluteFilePath()));
    return message;
}

void TdmMain::ThrowIfEngineBusy(const std::exception &e)
{
    const auto *data = dynamic_cast<const DataError *>(&e);
    const auto *engine = dynamic_cast<const FbError *>(&e);
    if ((data && data->ErrorKind() == DataError::EngineBusy) ||
        (engine && engine->Code() == FbError::EngineTimeout))
        throw DataError(DataError::EngineBusy, EngineBusyMessage());
}

QString TdmMain::EngineBusyMessage()
{
    const QString folder = FbDatabase::EngineFolder() + QStringLiteral("/lock");
    return QStringLiteral(
               "The database engine did not answer within %1 seconds: a Vantrel Cheque Writer "
               "program that stopped or hangs still holds its lock files in %2.\n\nClose every Vantrel "
               "Cheque Writer window and vtcheque command and start again: the first to start when "
               "none runs removes the files that no running program holds.")
        .arg(FbDatabase::EngineWaitSeconds)
        .arg(Native(folder));
}

void TdmMain::Disconnect()
{
    FStatement.Close();
    FDatabase.Disconnect();
}

void TdmMain::UpgradeDatabase(int version)
{
    LoadScripts();
    RunScripts(version);
    WriteSystemRows(
        *this, {{SchemaVersionKey, QString::number(SchemaVersion), QStringLiteral("The schema version")}});
}

void TdmMain::LoadScripts()
{
    if (!cdsDBScript.isEmpty())
        return;
    for (const SchemaScript &script : SchemaCatalogue())
        AddScript(script.Version, script.SQL);
}

void TdmMain::AddScript(int version, const QString &sql)
{
    cdsDBScript.append({version, sql});
}

void TdmMain::RunScripts(int version)
{
    QVector<const SchemaScript *> due;
    for (const SchemaScript &script : cdsDBScript)
        if (script.Version > version)
            due.append(&script);

    // One transaction spans the run, committed at each commit point of the catalogue.
    Transaction unit(*this);
    FStatement.Close();
    if (FProgress)
        FProgress->ShowProgress(int(due.size()), version <= 0 ? QStringLiteral("Setting up...")
                                                              : QStringLiteral("Upgrading..."));
    const QString loadedAt = LoadedAtText(QDateTime::currentDateTime());
    try {
        for (const SchemaScript *script : due) {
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
        unit.Commit();
    } catch (...) {
        if (FProgress)
            FProgress->CloseProgress();
        throw;
    }
    if (FProgress)
        FProgress->CloseProgress();
}

void TdmMain::EnsureTransaction()
{
    FDatabase.StartTransaction();
}

void TdmMain::CommitTransaction()
{
    FDatabase.Commit();
}

void TdmMain::RollbackTransaction()
{
    FDatabase.Rollback();
}

void TdmMain::CommitRetaining()
{
    FDatabase.CommitRetaining();
}
