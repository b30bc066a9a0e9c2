#pragma once

#include "data/DataFileLock.h"
#include "data/FbDatabase.h"
#include "data/SchemaCatalogue.h"

#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

// A failure of the data store that the user must be told about; nothing was changed or replaced.
class DataError : public Error
{
public:
    // EngineBusy: the engine did not answer; the process cannot use it any more and should end
    // at once, without the clean-up that would wait for the engine again. ForeignEngine: a
    // program that keeps the engine's locks elsewhere has the file open.
    enum Kind
    {
        General,
        NewerFile,
        EngineBusy,
        ForeignEngine
    };

    DataError(Kind kind, const QString &message) : Error(message), FKind(kind) {}
    Kind ErrorKind() const { return FKind; }

private:
    Kind FKind;
};

// How far a long database run has got. The desktop program shows it in its progress window;
// without a window nothing shows.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void ShowProgress(int steps, const QString &message) = 0;
    virtual void StepProgress() = 0;
    virtual void CloseProgress() = 0;
};

// The one connection, transaction and statement of the program, the data folder, and the
// schema: a new file is created with every script, an older one upgraded, a newer one refused.
class TdmMain
{
public:
    static const QString NewerFileMessage;

    explicit TdmMain(ProgressSink *progress = nullptr);
    ~TdmMain();

    // Finds the data folder, then opens DB.VTDB there or creates it.
    void DataModuleCreate();

    void OpenDatabase(const QString &fileName);
    void CreateDatabase(const QString &fileName);
    void UpgradeDatabase(int version);
    void LoadScripts();
    void AddScript(int version, const QString &sql);
    void RunScripts(int version);

    // The transaction by hand; an operation uses a Transaction scope, which calls these.
    void EnsureTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    void CommitRetaining();

    // The schema version stored in the open file (key 1).
    int StoredVersion();

    // The statement object every operation uses, one at a time.
    FbStatement &ibcqueDB() { return FStatement; }

    QString DataPath;     // with a trailing separator
    QString DatabaseFile; // the open file

private:
    friend class Transaction;

    struct FileState
    {
        int version = 0;
        bool incomplete = false; // only some of the tables: a first start cut short
    };
    // Connected to a complete file at this version, under the shared lock; otherwise
    // disconnected and false. Throws when the file cannot be used at all.
    bool ReadyForUse(const QString &fileName);
    // Under the exclusive lock: creates the file, sets aside an incomplete one, or upgrades.
    void PrepareFile(const QString &fileName);
    FileState Inspect(const QString &fileName);
    // The tables that the catalogue has created by that version.
    static QStringList TablesUpTo(int version);
    // Upgrades a copy of the file and puts it in the file's place once complete; a copy of the
    // file as it was is kept beside it.
    void UpgradeWithBackup(const QString &fileName, int version);
    void UseLockOf(const QString &fileName);
    // Temporary files that a stopped run left beside the data file; only under the exclusive lock.
    void RemoveLeftovers(const QString &fileName);
    // Connects; forcedWrites set switches the file's synchronous writes on or off for good (off
    // only for a set-up run on a file that is not yet in place).
    void ConnectTo(const QString &fileName, std::optional<bool> forcedWrites = std::nullopt);
    void Disconnect();
    static void ThrowIfEngineBusy(const std::exception &e);
    static QString EngineBusyMessage();
    static QString DamagedFileMessage(const QString &fileName, const QString &reason);

    ProgressSink *FProgress;
    FbDatabase FDatabase;
    FbStatement FStatement;
    QString FUser;
    QString FPassword;
    QVector<SchemaScript> cdsDBScript;
    DataFileLock FFileLock;
    int FOpenUnits = 0;       // Transaction scopes active on the connection
    bool FUnitUndone = false; // a nested scope had to roll back the whole transaction
};
