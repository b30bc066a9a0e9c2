#pragma once

#include "common/Error.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

// A small layer over the embedded Firebird 3 engine: one connection, one transaction and
// statements with :NAME parameters whose values never enter the SQL text.

// An error of the engine with its code (335544665: a duplicate key) and its text.
class FbError : public Error
{
public:
    FbError(intptr_t code, const QString &message) : Error(message), FCode(code) {}
    intptr_t Code() const { return FCode; }

    static constexpr intptr_t UniqueKeyViolation = 335544665;
    // Another transaction changed the same row first (the engine reports it as a deadlock or a
    // lock conflict): trying again after a rollback may succeed.
    bool IsConflict() const { return FCode == 335544336 || FCode == 335544345; }
    // Not the engine's: it did not answer within FbDatabase::EngineWaitSeconds.
    static constexpr intptr_t EngineTimeout = -1;
    // Not the engine's: an engine with its locks in another folder has the file open.
    static constexpr intptr_t ForeignEngine = -2;

private:
    intptr_t FCode;
};

class FbStatement;

class FbDatabase
{
public:
    FbDatabase();
    ~FbDatabase();
    FbDatabase(const FbDatabase &) = delete;
    FbDatabase &operator=(const FbDatabase &) = delete;

    // Prepares the engine for this process: the user's engine folder as its lock folder and a
    // configuration that lets several processes share one database file, and takes this
    // process's share of the folder (EngineFiles::TakeShare), removing the files that killed
    // processes left when no other process runs. Runs once, before the first connection. A folder given here
    // stands in for the user's engine folder; only a process that never shares a file with another at the
    // same moment may do that.
    static void PrepareEngine(const QString &folder = QString());
    // The engine's folder (configuration in conf/, lock files in lock/): the user's, the same for
    // every process of the user; empty when none could be made.
    static QString EngineFolder();
    // Why no data file can be opened: the engine has no folder for its lock files (a process
    // with lock files of its own would overwrite the pages of the others). Empty when it has.
    static QString EngineFolderProblem();
    // Stops the engine of this process within a bounded time once every connection is closed,
    // and gives back status for main to return. When the engine does not stop (a lock left by a
    // process that died holds it) the process ends here with that status: the engine's own
    // clean-up at exit would wait for good.
    static int StopEngineBeforeExit(int status);

    // How long opening or creating a file may wait inside the engine before it gives up with
    // FbError::EngineTimeout. The process cannot use the engine after that and should end.
    static constexpr int EngineWaitSeconds = 20;

    // Creates a new database file (page size 8192, UTF8 with collation UNICODE_CI) and stays
    // connected to it.
    void Create(const QString &fileName, const QString &user, const QString &password);
    // forcedWrites, when given, switches the file's synchronous writes on or off for good; they
    // are on unless a long set-up run switches them off for its duration.
    void Connect(const QString &fileName, const QString &user, const QString &password,
                 std::optional<bool> forcedWrites = std::nullopt);
    void Disconnect();
    bool Connected() const;

    void StartTransaction();
    bool InTransaction() const;
    void Commit();
    void CommitRetaining();
    void Rollback();

    // Runs one statement as it stands, without parameters (schema statements).
    void ExecuteImmediate(const QString &sql);

private:
    friend class FbStatement;
    struct Private;
    std::unique_ptr<Private> d;
};

// One statement: set its text, its named parameters, then execute it or open and read its rows.
class FbStatement
{
public:
    explicit FbStatement(FbDatabase &database);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    // The statement text; each :NAME outside quotes and comments is a parameter.
    void SetSQL(const QString &sql);
    const QString &SQL() const;

    void SetParam(const QString &name, const QString &value);
    void SetParam(const QString &name, int32_t value);
    void SetParam(const QString &name, int64_t value);
    void SetNull(const QString &name);

    // Runs a statement that returns no rows, or the one row of an INSERT ... RETURNING (read it
    // with Field); the number of rows it changed.
    int64_t Execute();

    // Runs a select; Next moves to each row in turn and is false after the last.
    void Open();
    bool Next();
    QVariant Field(int index) const;
    QVariant Field(const QString &name) const;
    int FieldCount() const;
    void Close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
