/*
 * Wraps the Firebird engine's object interface for the program. FbDatabase prepares the engine's
 * per-user folder and environment once per process, then creates, opens and closes one attachment
 * with at most one transaction at a time. FbStatement runs SQL on that attachment with :NAME
 * parameters, starting the database's transaction on demand. Calls that may hang inside the engine
 * (create, attach, shutdown) run on a worker thread under a time limit. Engine failures reach
 * callers as FbError, through Guarded and Raise.
 */
#include "data/FbDatabase.h"
#include "data/EngineFiles.h"
#include "data/FbHandle.h"
#include "data/FileSafety.h"

#include <QCoreApplication>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTime>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#ifdef Q_OS_UNIX
#include <pthread.h>
#include <pwd.h>
#include <unistd.h>
#endif
#include <firebird/Interface.h>
#include <ibase.h>

using namespace Firebird;

namespace {

// The SQL dialect passed to every prepare, execute and create call here.
constexpr unsigned SqlDialect = 3;
// The character set set on each text parameter in InputMessage.
constexpr unsigned Utf8CharSet = 4;
// Seconds a statement waits for a row that another process is changing.
constexpr int LockTimeoutSeconds = 10;

// SuperClassic lets the desktop program and vtcheque open the same file at once.
const QByteArray EngineConfiguration = "ServerMode = SuperClassic\n";

// A value of a row buffer, where the engine does not promise alignment.
template <class T> T Unaligned(const unsigned char *data)
{
    T value;
    memcpy(&value, data, sizeof value);
    return value;
}

// Set once Master has run; StopEngineBeforeExit skips the shutdown in a process that never asked
// for the engine.
std::atomic<bool> EngineStarted = false;

IMaster *Master()
{
    // Runs once per process, also when several threads get here. PrepareEngine comes first, so
    // FIREBIRD and FIREBIRD_LOCK are set before the master interface is fetched. If PrepareEngine
    // already ran with a folder, this call to it changes nothing.
    static IMaster *master = [] {
        FbDatabase::PrepareEngine();
        EngineStarted = true;
        return fb_get_master_interface();
    }();
    return master;
}

// The folder PrepareEngine was given, if any.
QString &ChosenEngineFolder()
{
    static QString folder;
    return folder;
}

QString StatusText(const IStatus *status)
{
    // The formatted text is limited to this buffer's size, and the result is trimmed.
    char buffer[2048];
    Master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, const_cast<IStatus *>(status));
    return QString::fromUtf8(buffer).trimmed();
}

intptr_t StatusCode(const IStatus *status)
{
    const intptr_t *errors = status->getErrors();
    // Gives the engine's error code only when the vector starts with a gds code; any other shape
    // gives 0.
    return errors[0] == isc_arg_gds ? errors[1] : 0;
}

// Keeps the engine's code and puts the caller's context before its text, as in "The database x
// cannot be opened: <engine text>".
[[noreturn]] void Raise(const FbException &e, const QString &context = QString())
{
    const QString text = StatusText(e.getStatus());
    throw FbError(StatusCode(e.getStatus()),
                  context.isEmpty() ? text : context + QStringLiteral(": ") + text);
}

// Runs a piece of engine work and turns its failure into a FbError.
template <class Work> auto Guarded(Work work, const QString &context = QString())
{
    // Raise never returns, so each path either yields work's result or throws FbError; other
    // exceptions pass through as they are.
    try {
        return work();
    } catch (const FbException &e) {
        Raise(e, context);
    }
}

// A status that throws on error and is given back when the work is done, also on error.
struct ScopedStatus : ThrowStatusWrapper
{
    // Each status comes from the master and is disposed in the destructor, so an exception thrown
    // through it still gives it back.
    ScopedStatus() : ThrowStatusWrapper(Master()->getStatus()) {}
    ~ScopedStatus() { dispose(); }
    ScopedStatus(const ScopedStatus &) = delete;
    ScopedStatus &operator=(const ScopedStatus &) = delete;
};

// Runs work, which may wait inside the engine, on a thread of its own and gives up after
// EngineWaitSeconds: a process that died holding one of the engine's shared locks would
// otherwise leave every later start hanging without a word. The work owns copies of all it reads,
// since after a time-out it may still finish while the caller is gone; the process then ends.
template <class Result, class Work> Result WithinEngineWait(Work work)
{
    struct State
    {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        Result result{};
        std::exception_ptr error;
    };
    // The state is shared between caller and worker, so a detached worker that finishes late still
    // writes into live state.
    auto state = std::make_shared<State>();
    // The worker records a result or the exception, then signals under the lock; the caller
    // rethrows that exception on its own thread.
    std::thread worker([state, work]() mutable {
        Result result{};
        std::exception_ptr error;
        try {
            result = work();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard<std::mutex> locked(state->lock);
        state->result = std::move(result);
        state->error = error;
        state->done = true;
        state->finished.notify_all();
    });
    std::unique_lock<std::mutex> locked(state->lock);
    // The predicate covers spurious wake-ups and a worker that finished before the wait began.
    if (!state->finished.wait_for(locked, std::chrono::seconds(FbDatabase::EngineWaitSeconds),
                                  [&] { return state->done; })) {
        locked.unlock();
        // The thread runs on inside the engine, holding the shared state and its own captured
        // copies, which outlive this frame.
        worker.detach();
        throw FbError(FbError::EngineTimeout,
                      QStringLiteral("The database engine did not answer within %1 seconds.")
                          .arg(FbDatabase::EngineWaitSeconds));
    }
    locked.unlock();
    // The worker has already set done, so join returns as soon as its lambda ends.
    worker.join();
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(state->result);
}

// The engine's own folders are made private where they can be; where not, the caller falls back.
bool PrivateFolderMade(const QString &path)
{
    try {
        FileSafety::MakePrivateFolder(path);
        return true;
    } catch (const Error &) {
        return false;
    }
}

// Doubles each quote and wraps the text, so O'Brien becomes 'O''Brien' inside CREATE DATABASE.
QString QuoteLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

// Members end in reverse order: the transaction is rolled back, then the connection detached.
struct FbDatabase::Private
{
    // Constructing Private calls Master, which prepares the engine the first time any FbDatabase
    // is made.
    IMaster *master = Master();
    FbHandle<IProvider> provider{master->getDispatcher()};
    IUtil *util = master->getUtilInterface();
    FbHandle<IAttachment> attachment;
    FbHandle<ITransaction> transaction;

    // Holds the user, the password and the UTF8 connection character set. Connect adds the
    // forced-writes setting to the same buffer.
    FbHandle<IXpbBuilder> ConnectionParameters(ThrowStatusWrapper &status, const QString &user,
                                               const QString &password)
    {
        FbHandle<IXpbBuilder> dpb(util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, user.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        return dpb;
    }
};

// The engine takes over the termination signals when it opens a file, and then lets a program
// that is told to stop run on. Closing the window or pressing Ctrl+C must end the program: the
// file is safe at any moment, since every change is committed with a synchronous write. While
// the engine opens a file the signals are held back (its threads start with them held, too), and
// once the default handling is back a signal that came meanwhile takes effect.
class TerminationSignalsHeld
{
public:
#ifdef Q_OS_UNIX
    TerminationSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : Signals)
            sigaddset(&held, signalNumber);
        // Blocks the signals in the calling thread only, and keeps the mask it had for the
        // destructor to restore.
        pthread_sigmask(SIG_BLOCK, &held, &FBefore);
    }
    ~TerminationSignalsHeld()
    {
        // Default handling is restored before the mask. A signal held back meanwhile is then
        // delivered with its default action and ends the process.
        for (int signalNumber : Signals)
            std::signal(signalNumber, SIG_DFL);
        pthread_sigmask(SIG_SETMASK, &FBefore, nullptr);
    }

private:
    static constexpr int Signals[] = {SIGHUP, SIGINT, SIGTERM};
    sigset_t FBefore;
#endif
};

// The engine's folder of this user's: its configuration and its lock files. Every process that
// opens one data file must use the same lock folder: two engines that do not share one each
// believe they alone change the file, and each overwrites pages the other wrote, without a word.
// So it follows from who the user is, never from the environment of the process: a folder in the
// user's home, which no other user can write. Where it cannot be made, the engine is not used.
static QString UserEngineFolder()
{
    QString home;
#ifdef Q_OS_UNIX
    // Reads the home folder from the password database for the real user id, so HOME and other
    // environment settings cannot move the lock folder.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        home = QFile::decodeName(entry->pw_dir);
#else
    home = QDir::homePath();
#endif
    if (home.isEmpty() || !QFileInfo(home).isDir())
        return QString();
    return home + QStringLiteral("/.local/state/vantrel/firebird");
}

static QString EngineFolderOf()
{
    const QString folder = UserEngineFolder();
    // The folder counts only when it and both its lock and conf subfolders are made private; any
    // failure leaves the engine without a folder.
    const bool made = !folder.isEmpty() && PrivateFolderMade(folder) &&
                      PrivateFolderMade(folder + QStringLiteral("/lock")) &&
                      PrivateFolderMade(folder + QStringLiteral("/conf"));
    return made ? folder : QString();
}

// Writes the file only when it does not already say text, through a temporary file renamed over
// it: another process that starts at the same moment reads either the old or the new whole file.
static void WriteWholeFile(const QString &path, const QByteArray &text)
{
    QFile current(path);
    // An identical file is left untouched, so it is not rewritten at every start.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return;
    current.close();
    // The process id in the name keeps two processes that start together from writing the same
    // temporary file.
    const QString part = path + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile file(part);
    // A failed open or short write drops the temporary file and leaves the current configuration
    // as it is; no error is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        file.remove();
        return;
    }
    file.close();
    try {
        FileSafety::Rename(part, path, true);
    } catch (const Error &) {
        QFile::remove(part);
    }
}

QString FbDatabase::EngineFolder()
{
    // A folder chosen through PrepareEngine wins. Otherwise the per-user folder is worked out once
    // and kept, and it is empty when it cannot be made.
    if (!ChosenEngineFolder().isEmpty())
        return ChosenEngineFolder();
    static const QString folder = EngineFolderOf();
    return folder;
}

void FbDatabase::PrepareEngine(const QString &folder)
{
    // Runs once per process; later calls do nothing, whatever folder they pass. A given folder is
    // used only when it and its lock and conf subfolders can be made private; otherwise the
    // per-user folder is tried.
    static const bool prepared = [&] {
        if (!folder.isEmpty() && PrivateFolderMade(folder) &&
            PrivateFolderMade(folder + QStringLiteral("/lock")) &&
            PrivateFolderMade(folder + QStringLiteral("/conf")))
            ChosenEngineFolder() = folder;
        const QString base = EngineFolder();
        // Without its folder the engine is left alone and no data file is opened.
        if (base.isEmpty())
            return false;
        const QString lock = base + QStringLiteral("/lock");
        // Both variables are set before the engine starts, pointing it at this folder's lock files
        // and at the conf folder with the configuration written next.
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        const QString conf = base + QStringLiteral("/conf");
        WriteWholeFile(conf + QStringLiteral("/firebird.conf"), EngineConfiguration);
        qputenv("FIREBIRD", QFile::encodeName(conf));
        // The last step takes this process's share of the engine folder, which may first clear
        // files that killed processes left behind.
        EngineFiles::TakeShare(base, lock, EngineWaitSeconds);
        return true;
    }();
    Q_UNUSED(prepared);
}

QString FbDatabase::EngineFolderProblem()
{
    // Calling Master first makes sure PrepareEngine has run, so a folder it chose is known.
    Master();
    if (!EngineFolder().isEmpty())
        return QString();
    const QString wanted = UserEngineFolder();
    if (wanted.isEmpty())
        return QStringLiteral("The home folder of this user cannot be found, so the database engine has "
                              "no folder for its lock files; no data file is opened without one.");
    return QStringLiteral("The folder %1 for the database engine's lock files cannot be made; no data "
                          "file is opened without it.")
        .arg(QDir::toNativeSeparators(wanted));
}

int FbDatabase::StopEngineBeforeExit(int status)
{
    if (!EngineStarted)
        return status;
    try {
        // fb_shutdown is given 5000 ms and the whole call EngineWaitSeconds; its result is not
        // used.
        WithinEngineWait<bool>([] { return fb_shutdown(5000, fb_shutrsn_app_stopped) == 0; });
    } catch (const FbError &) {
        // After a time-out a detached thread is still inside the engine. Output is flushed and the
        // process ends at once, skipping exit handlers and static destructors.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

FbDatabase::FbDatabase() : d(std::make_unique<Private>()) {}

FbDatabase::~FbDatabase() = default;

void FbDatabase::Create(const QString &fileName, const QString &user, const QString &password)
{
    // The folder check comes before any signal blocking or disconnecting, so a refusal leaves an
    // existing connection open.
    if (const QString problem = EngineFolderProblem(); !problem.isEmpty())
        throw FbError(0, problem);
    TerminationSignalsHeld held;
    Disconnect();
    const QByteArray sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET UTF8 COLLATION UNICODE_CI")
                               .arg(QuoteLiteral(fileName), QuoteLiteral(user), QuoteLiteral(password))
                               .toUtf8();
    // The worker gets its own copies of sql and the util pointer, since after a time-out it may
    // outlive this call.
    IUtil *util = d->util;
    Guarded(
        [&] {
            WithinEngineWait<bool>([sql, util] {
                ScopedStatus status;
                FB_BOOLEAN isCreate = false;
                FbHandle<IAttachment> created(
                    util->executeCreateDatabase(&status, sql.size(), sql.constData(), SqlDialect, &isCreate));
                // The attachment made by CREATE DATABASE is detached at once; the file is opened
                // again below through Connect.
                created->detach(&status);
                created.Forget();
                return true;
            });
        },
        QStringLiteral("The database %1 cannot be created").arg(QDir::toNativeSeparators(fileName)));
    // Connect again as every other session does, with the connection's character set.
    Connect(fileName, user, password);
}

void FbDatabase::Connect(const QString &fileName, const QString &user, const QString &password,
                         std::optional<bool> forcedWrites)
{
    if (const QString problem = EngineFolderProblem(); !problem.isEmpty())
        throw FbError(0, problem);
    // A file that another engine has open with its locks elsewhere is refused before the current
    // connection is dropped. ForeignEngineProblem may wait up to ten seconds to tell.
    if (const QString problem =
            EngineFiles::ForeignEngineProblem(fileName, EngineFolder() + QStringLiteral("/lock"));
        !problem.isEmpty())
        throw FbError(FbError::ForeignEngine, problem);
    TerminationSignalsHeld held;
    Disconnect();
    Guarded(
        [&] {
            // The parameter block is copied into a plain vector inside its own scope, so the
            // builder and its status are gone before the worker starts. The worker gets copies of
            // the file name, the bytes and the provider pointer.
            std::vector<unsigned char> parameters;
            {
                ScopedStatus status;
                const FbHandle<IXpbBuilder> dpb = d->ConnectionParameters(status, user, password);
                if (forcedWrites)
                    dpb->insertInt(&status, isc_dpb_force_write, *forcedWrites ? 1 : 0);
                const unsigned char *buffer = dpb->getBuffer(&status);
                parameters.assign(buffer, buffer + dpb->getBufferLength(&status));
            }
            const QByteArray file = QFile::encodeName(fileName);
            IProvider *provider = d->provider.Get();
            d->attachment = WithinEngineWait<FbHandle<IAttachment>>([file, parameters, provider] {
                ScopedStatus status;
                return FbHandle<IAttachment>(provider->attachDatabase(
                    &status, file.constData(), unsigned(parameters.size()), parameters.data()));
            });
        },
        QStringLiteral("The database %1 cannot be opened").arg(QDir::toNativeSeparators(fileName)));
}

void FbDatabase::Disconnect()
{
    // The transaction is released before the attachment it runs on.
    d->transaction.Reset();
    d->attachment.Reset();
}

bool FbDatabase::Connected() const
{
    return bool(d->attachment);
}

void FbDatabase::StartTransaction()
{
    if (!d->attachment)
        throw FbError(0, QStringLiteral("The database is not open."));
    // There is one transaction per database; later calls reuse it until Commit or Rollback ends
    // it.
    if (d->transaction)
        return;
    Guarded([&] {
        ScopedStatus status;
        const FbHandle<IXpbBuilder> tpb(d->util->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(&status, isc_tpb_write);
        // Read committed with record versions, so reads do not wait on rows being changed. Writes
        // wait on a locked row for LockTimeoutSeconds.
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_wait);
        tpb->insertInt(&status, isc_tpb_lock_timeout, LockTimeoutSeconds);
        d->transaction.Reset(
            d->attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status)));
    });
}

bool FbDatabase::InTransaction() const
{
    return bool(d->transaction);
}

void FbDatabase::Commit()
{
    if (!d->transaction)
        return;
    Guarded([&] {
        ScopedStatus status;
        d->transaction->commit(&status);
        // Forget is reached only after a successful commit. When commit throws, the handle stays
        // so that Rollback can end it.
        d->transaction.Forget();
    });
}

void FbDatabase::CommitRetaining()
{
    if (!d->transaction)
        return;
    Guarded([&] {
        ScopedStatus status;
        // The transaction handle is kept, so later statements go on in the same transaction.
        d->transaction->commitRetaining(&status);
    });
}

void FbDatabase::Rollback()
{
    // A failed rollback still ends the transaction for us: the engine undoes it when the
    // connection goes.
    d->transaction.Reset();
}

void FbDatabase::ExecuteImmediate(const QString &sql)
{
    // Starts a transaction when none is open and leaves it open; the caller commits.
    StartTransaction();
    Guarded([&] {
        ScopedStatus status;
        const QByteArray text = sql.toUtf8();
        d->attachment->execute(&status, d->transaction.Get(), text.size(), text.constData(), SqlDialect,
                               nullptr, nullptr, nullptr, nullptr);
    });
}

// ---------------------------------------------------------------------------------------------

struct FbStatement::Private
{
    FbDatabase &database;
    QString sql;
    QByteArray engineSql;   // the text with each :NAME turned into ?
    // A name used twice appears twice here, and both places take the one value set for it.
    QStringList paramOrder; // upper-case names, one per ? in order
    // Keyed by upper-case name; kept across Close and cleared only by SetSQL.
    QHash<QString, QVariant> values;

    // Declared in this order, they end cursor first, statement last.
    FbHandle<IStatement> statement;
    FbHandle<IResultSet> cursor;
    FbHandle<IMessageMetadata> outMeta;
    std::vector<unsigned char> row;
    QStringList fieldNames;
    // Where each column lies in row, read once per statement rather than once per field.
    struct Column
    {
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned type = 0; // without the nullable bit
        unsigned length = 0;
        int scale = 0;
    };
    std::vector<Column> columns;

    explicit Private(FbDatabase &db) : database(db) {}

    FbDatabase::Private &db() { return *database.d; }

    // Frees the cursor before the output metadata and the statement, and forgets the columns.
    // Field then fails until the next Open or returning Execute.
    void Release()
    {
        cursor.Reset();
        outMeta.Reset();
        statement.Reset();
        row.clear();
        fieldNames.clear();
        columns.clear();
    }

    // The names and places of the output columns, and a row buffer for them.
    void ReadColumns(ThrowStatusWrapper &status)
    {
        // The buffer is sized from the output metadata, and aliases are upper-cased so Field by
        // name ignores case.
        row.assign(outMeta->getMessageLength(&status), 0);
        const unsigned count = outMeta->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            fieldNames.append(QString::fromUtf8(outMeta->getAlias(&status, i)).toUpper());
            // The low bit of the type marks a nullable column; it is cleared so Decode can switch
            // on the plain type.
            columns.push_back({outMeta->getOffset(&status, i), outMeta->getNullOffset(&status, i),
                               outMeta->getType(&status, i) & ~1u, outMeta->getLength(&status, i),
                               outMeta->getScale(&status, i)});
        }
    }

    // Copies quoted strings, quoted names and comments unchanged, and turns each :NAME outside
    // them into ?. For example, WHERE ID = :id AND N = 'a:b' becomes WHERE ID = ? AND N = 'a:b'
    // with paramOrder [ID].
    void Parse()
    {
        paramOrder.clear();
        QString out;
        const QString &s = sql;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype end = s.indexOf(c, i + 1);
                // An unclosed quote or comment runs to the end of the text.
                const qsizetype stop = end < 0 ? s.size() : end + 1;
                out += s.mid(i, stop - i);
                i = stop - 1;
            } else if (c == QLatin1Char('-') && s.mid(i, 2) == QLatin1String("--")) {
                const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
                const qsizetype stop = end < 0 ? s.size() : end;
                out += s.mid(i, stop - i);
                i = stop - 1;
            } else if (c == QLatin1Char('/') && s.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
                const qsizetype stop = end < 0 ? s.size() : end + 2;
                out += s.mid(i, stop - i);
                i = stop - 1;
            } else if (c == QLatin1Char(':') && i + 1 < s.size() &&
                       (s.at(i + 1).isLetter() || s.at(i + 1) == QLatin1Char('_'))) {
                qsizetype end = i + 1;
                while (end < s.size() && (s.at(end).isLetterOrNumber() || s.at(end) == QLatin1Char('_')))
                    ++end;
                paramOrder.append(s.mid(i + 1, end - i - 1).toUpper());
                out += QLatin1Char('?');
                i = end - 1;
            } else {
                out += c;
            }
        }
        engineSql = out.toUtf8();
    }

    void Prepare(ThrowStatusWrapper &status)
    {
        Release();
        // Preparing starts the database's transaction when none is open.
        database.StartTransaction();
        statement.Reset(db().attachment->prepare(&status, db().transaction.Get(), engineSql.size(),
                                                 engineSql.constData(), SqlDialect,
                                                 IStatement::PREPARE_PREFETCH_METADATA));
    }

    // The input message: each parameter in the type of the value given for it.
    FbHandle<IMessageMetadata> InputMessage(ThrowStatusWrapper &status, std::vector<unsigned char> &buffer)
    {
        FbHandle<IMessageMetadata> meta(statement->getInputMetadata(&status));
        const unsigned count = meta->getCount(&status);
        if (count == 0)
            return meta;
        const FbHandle<IMetadataBuilder> builder(meta->getBuilder(&status));
        std::vector<QByteArray> texts(count);
        for (unsigned i = 0; i < count; ++i) {
            const QString &name = paramOrder.at(int(i));
            if (!values.contains(name))
                throw FbError(0, QStringLiteral("The parameter %1 has no value.").arg(name));
            const QVariant &value = values.value(name);
            // A null value is described as one-character text so the message has a valid type; its
            // null indicator is set below.
            if (value.isNull() || value.typeId() == QMetaType::QString) {
                texts[i] = value.toString().toUtf8();
                // The +1 marks the parameter nullable, which the null indicator written below
                // needs.
                builder->setType(&status, i, SQL_VARYING + 1);
                builder->setCharSet(&status, i, Utf8CharSet);
                builder->setLength(&status, i, unsigned(std::max<qsizetype>(1, texts[i].size())));
            } else {
                // Every value that is neither text nor null, bool and double included, is sent as
                // a 64-bit integer through toLongLong.
                builder->setType(&status, i, SQL_INT64 + 1);
                builder->setLength(&status, i, sizeof(int64_t));
                builder->setScale(&status, i, 0);
            }
        }
        FbHandle<IMessageMetadata> message(builder->getMetadata(&status));
        buffer.assign(message->getMessageLength(&status), 0);
        for (unsigned i = 0; i < count; ++i) {
            const QVariant &value = values.value(paramOrder.at(int(i)));
            unsigned char *data = buffer.data() + message->getOffset(&status, i);
            auto *null = reinterpret_cast<short *>(buffer.data() + message->getNullOffset(&status, i));
            *null = value.isNull() ? -1 : 0;
            if (value.isNull())
                continue;
            if (value.typeId() == QMetaType::QString) {
                // A varying field holds a 2-byte length followed by the bytes: for "abc" that is
                // length 3, then a, b, c.
                const auto length = uint16_t(texts[i].size());
                memcpy(data, &length, sizeof length);
                memcpy(data + sizeof length, texts[i].constData(), length);
            } else {
                const int64_t number = value.toLongLong();
                memcpy(data, &number, sizeof number);
            }
        }
        return message;
    }

    QVariant Decode(unsigned index) const
    {
        const Column &column = columns[index];
        const unsigned char *data = row.data() + column.offset;
        // A non-zero null indicator means SQL NULL and gives an invalid QVariant.
        if (*reinterpret_cast<const short *>(row.data() + column.nullOffset))
            return QVariant();
        const unsigned type = column.type;
        const int scale = column.scale;
        // Scale 0 gives an integer; a negative scale gives a double, so 12345 with scale -2
        // becomes 123.45.
        auto scaled = [scale](int64_t raw) -> QVariant {
            if (scale == 0)
                return QVariant(qlonglong(raw));
            double value = double(raw);
            for (int s = scale; s < 0; ++s)
                value /= 10;
            return value;
        };
        switch (type) {
        case SQL_VARYING: {
            const auto length = Unaligned<uint16_t>(data);
            return QString::fromUtf8(reinterpret_cast<const char *>(data + sizeof length), length);
        }
        case SQL_TEXT: {
            QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), column.length);
            // Fixed-length text comes padded with spaces to column.length bytes; the padding is
            // trimmed.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            return text;
        }
        case SQL_SHORT:
            return scaled(Unaligned<int16_t>(data));
        case SQL_LONG:
            return scaled(Unaligned<int32_t>(data));
        case SQL_INT64:
            return scaled(Unaligned<int64_t>(data));
        case SQL_DOUBLE:
            return Unaligned<double>(data);
        case SQL_FLOAT:
            return double(Unaligned<float>(data));
        case SQL_BOOLEAN:
            return *data != 0;
        case SQL_TYPE_DATE: {
            unsigned y, m, dd;
            database.d->util->decodeDate(*reinterpret_cast<const ISC_DATE *>(data), &y, &m, &dd);
            return QDate(int(y), int(m), int(dd));
        }
        case SQL_TIMESTAMP: {
            const auto *stamp = reinterpret_cast<const ISC_TIMESTAMP *>(data);
            unsigned y, m, dd, h, mi, s, frac;
            database.d->util->decodeDate(stamp->timestamp_date, &y, &m, &dd);
            database.d->util->decodeTime(stamp->timestamp_time, &h, &mi, &s, &frac);
            // The time fraction counts ten-thousandths of a second, so dividing by 10 gives
            // milliseconds: 12345 becomes 1234 ms.
            return QDateTime(QDate(int(y), int(m), int(dd)), QTime(int(h), int(mi), int(s), int(frac / 10)));
        }
        case SQL_BLOB: {
            ScopedStatus status;
            auto id = Unaligned<ISC_QUAD>(data);
            const FbHandle<IBlob> blob(
                database.d->attachment->openBlob(&status, database.d->transaction.Get(), &id, 0, nullptr));
            QByteArray bytes;
            char chunk[4096];
            for (;;) {
                unsigned read = 0;
                // Segments of up to 4096 bytes are appended until the engine reports neither a
                // full nor a partial segment. The whole blob is returned as UTF-8 text.
                const int result = blob->getSegment(&status, sizeof chunk, chunk, &read);
                if (result == IStatus::RESULT_OK || result == IStatus::RESULT_SEGMENT)
                    bytes.append(chunk, read);
                else
                    break;
            }
            return QString::fromUtf8(bytes);
        }
        default:
            throw FbError(0, QStringLiteral("A column of type %1 cannot be read.").arg(type));
        }
    }
};

FbStatement::FbStatement(FbDatabase &database) : d(std::make_unique<Private>(database)) {}

FbStatement::~FbStatement() = default;

void FbStatement::SetSQL(const QString &sql)
{
    // A new text drops the prepared statement and every value set for the old one.
    d->Release();
    d->sql = sql;
    d->values.clear();
    d->Parse();
}

const QString &FbStatement::SQL() const
{
    return d->sql;
}

void FbStatement::SetParam(const QString &name, const QString &value)
{
    // Only SetNull binds SQL NULL; a null QString is stored as empty text.
    d->values.insert(name.toUpper(), value.isNull() ? QString(QLatin1String("")) : value);
}

void FbStatement::SetParam(const QString &name, int32_t value)
{
    d->values.insert(name.toUpper(), qlonglong(value));
}

void FbStatement::SetParam(const QString &name, int64_t value)
{
    d->values.insert(name.toUpper(), qlonglong(value));
}

void FbStatement::SetNull(const QString &name)
{
    d->values.insert(name.toUpper(), QVariant());
}

int64_t FbStatement::Execute()
{
    return Guarded([&] {
        ScopedStatus status;
        try {
            d->Prepare(status);
            std::vector<unsigned char> buffer;
            const FbHandle<IMessageMetadata> in = d->InputMessage(status, buffer);
            // An insert with RETURNING hands back one row; keep it for Field.
            d->outMeta.Reset(d->statement->getOutputMetadata(&status));
            d->ReadColumns(status);
            // Output columns exist only for a statement that returns a row. Then execute fills
            // row, and the statement stays prepared for Field.
            const bool returns = !d->columns.empty();
            d->statement->execute(&status, d->db().transaction.Get(), in.Get(),
                                  buffer.empty() ? nullptr : buffer.data(),
                                  returns ? d->outMeta.Get() : nullptr, returns ? d->row.data() : nullptr);
            const int64_t affected = int64_t(d->statement->getAffectedRecords(&status));
            if (!returns)
                d->Release();
            return affected;
        } catch (...) {
            // A failure leaves no half-prepared statement behind; Guarded then turns an engine
            // error into FbError.
            d->Release();
            throw;
        }
    });
}

void FbStatement::Open()
{
    Guarded([&] {
        ScopedStatus status;
        try {
            d->Prepare(status);
            std::vector<unsigned char> buffer;
            const FbHandle<IMessageMetadata> in = d->InputMessage(status, buffer);
            d->outMeta.Reset(d->statement->getOutputMetadata(&status));
            d->cursor.Reset(d->statement->openCursor(&status, d->db().transaction.Get(), in.Get(),
                                                     buffer.empty() ? nullptr : buffer.data(),
                                                     d->outMeta.Get(), 0));
            // Columns are read after the cursor opens; each Next fills row in place.
            d->ReadColumns(status);
        } catch (...) {
            d->Release();
            throw;
        }
    });
}

bool FbStatement::Next()
{
    if (!d->cursor)
        return false;
    return Guarded([&] {
        ScopedStatus status;
        // Any result other than RESULT_OK, such as the end of the rows, gives false. The cursor
        // stays open until the statement is closed or prepared again.
        const int result = d->cursor->fetchNext(&status, d->row.data());
        return result == IStatus::RESULT_OK;
    });
}

QVariant FbStatement::Field(int index) const
{
    // Without output metadata, because nothing was opened or the statement returned no row, every
    // index is refused.
    if (!d->outMeta || index < 0 || index >= d->fieldNames.size())
        throw FbError(0, QStringLiteral("There is no column %1 in the result.").arg(index));
    return Guarded([&] { return d->Decode(unsigned(index)); });
}

QVariant FbStatement::Field(const QString &name) const
{
    // Matched against the upper-cased aliases; with duplicate aliases the first column wins.
    const int index = int(d->fieldNames.indexOf(name.toUpper()));
    if (index < 0)
        throw FbError(0, QStringLiteral("There is no column %1 in the result.").arg(name));
    return Field(index);
}

int FbStatement::FieldCount() const
{
    return int(d->fieldNames.size());
}

void FbStatement::Close()
{
    // The values set for the statement stay, so Open can run it again with the same parameters.
    d->Release();
}
