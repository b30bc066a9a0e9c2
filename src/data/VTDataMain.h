#pragma once

#include "data/FbDatabase.h"
#include "data/SchemaCatalogue.h"

#include <QString>
#include <QVector>
#include <stdexcept>

// A failure of the data store that the user must be told about; nothing was changed or replaced.
class TDataError : public std::runtime_error
{
public:
    enum Kind { General, NewerFile };

    TDataError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message)
    {
    }
    Kind ErrorKind() const { return FKind; }
    const QString &Message() const { return FMessage; }

private:
    Kind FKind;
    QString FMessage;
};

// How far a long database run has got. The desktop program shows it in its progress window;
// without a window nothing shows.
class TProgressSink
{
public:
    virtual ~TProgressSink() = default;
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

    explicit TdmMain(TProgressSink *progress = nullptr);
    ~TdmMain();

    // Finds the data folder, then opens DB.VTDB there or creates it.
    void DataModuleCreate();

    void OpenDatabase(const QString &fileName);
    void CreateDatabase(const QString &fileName);
    void UpgradeDatabase(int version);
    void LoadScripts();
    void AddScript(int version, const QString &sql);
    void RunScripts(int version);

    void EnsureTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    void CommitRetaining();

    // The schema version stored in the open file (key 1).
    int StoredVersion();

    // The statement object every operation uses, one at a time.
    TFbStatement &ibcqueDB() { return FStatement; }

    QString DataPath;     // with a trailing separator
    QString DatabaseFile; // the open file

private:
    // Upgrades with a copy of the file beside it; a failed run puts the copy back.
    void UpgradeWithBackup(const QString &fileName, int version);
    // Connects with synchronous writes off for a long schema run, or back on after it. A run
    // never depends on them: a failed one is undone by removing or restoring the whole file.
    void Reconnect(const QString &fileName, bool forcedWrites);

    TProgressSink *FProgress;
    TFbDatabase FDatabase;
    TFbStatement FStatement;
    QString FUser;
    QString FPassword;
    QVector<TSchemaScript> cdsDBScript;
};
