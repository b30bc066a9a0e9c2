#pragma once

#include "options/SerialDateTime.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>

class QDeadlineTimer;
class QHostAddress;
class QNetworkAccessManager;
class TdmOptions;
class TVTOptions;
class TVTCheckUpdateThread;

// How the update check talks to the user; the desktop program answers with message boxes and the
// web browser. Called on the main thread only.
class UpdateReporter
{
public:
    virtual ~UpdateReporter() = default;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const QString &title, const QString &text) = 0;
    virtual void Inform(const QString &text) = 0;
    // The check the user asked for could not be done; text says why.
    virtual void CheckFailed(const QString &text) = 0;
    virtual void OpenReleaseNotes() = 0;
};

// The update check: once, five seconds after the main window is up, when a day has passed since
// the last check, and whenever the user asks. The download runs on a worker thread; reading the
// answer and talking to the user happen on the main thread.
class TVTCheckUpdate : public QObject
{
    Q_OBJECT

public:
    // The version of this build as shown and as the number the server's "Latest" is compared with.
    static constexpr int CurrentVersion = VANTREL_VERSION_NUMBER;
    static inline const QString CurrentVersionText = QStringLiteral(VANTREL_VERSION);
    static constexpr int StartDelayMs = 5000;
    // Longest answer accepted; the descriptor is a few lines.
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds DefaultTimeout{30'000};

    TVTCheckUpdate(TdmOptions &options, const TVTOptions &record, UpdateReporter &reporter,
                   std::chrono::milliseconds timeout = DefaultTimeout);
    // Stops a running download and waits for its worker, whose report is then dropped.
    ~TVTCheckUpdate() override;

    void StartTimer();
    // The start-up timer's tick: the automatic check is considered once per run.
    void tmrStartTimer();
    void CheckIfDue();
    // A check reported to the user unless silent; while one runs, only the report's Silent changes.
    void CheckNow(bool silent);

    // GET address of the descriptor: VANTREL_UPDATE_URL (or the built-in server) and the request.
    static QUrl RequestUrl();
    // Where the answer is kept between download and reading.
    static QString DescriptorFile();

    bool Silent = false;
    QTimer Timer;
    // The worker while one runs; cleared by the worker as it is destroyed.
    std::atomic<TVTCheckUpdateThread *> RunningCheck{nullptr};

private:
    friend class TVTCheckUpdateThread;
    // Main thread, for the worker: reads the descriptor, reports, stores the check date. failure
    // is empty when the answer arrived and was saved, otherwise the message that says why not.
    void ShowResult(const QString &fileName, const QString &failure);

    TdmOptions &FOptions;
    const TVTOptions &FRecord;
    UpdateReporter &FReporter;
    const std::chrono::milliseconds FTimeout;
    bool FClosing = false;
};

// One download of the descriptor; deletes itself when it ends.
class TVTCheckUpdateThread : public QThread
{
    Q_OBJECT

public:
    TVTCheckUpdateThread(TVTCheckUpdate &controller, bool silent, const QUrl &url, const QString &fileName,
                         std::chrono::milliseconds timeout);
    ~TVTCheckUpdateThread() override;

    const bool Silent;

protected:
    void run() override;

private:
    // The answer's body into buffer; empty when it arrived whole, otherwise why not.
    QString Download(QByteArray &buffer);
    // The server's addresses; empty when found, otherwise why not.
    QString LookUp(const QString &host, const QDeadlineTimer &deadline, QList<QHostAddress> &addresses);
    // One request of url at one address. A redirection's target goes to movedTo; reached is false
    // when the address took no connection, so that the next one may be tried.
    QString Get(QNetworkAccessManager &http, const QUrl &url, const QHostAddress &address,
                const QDeadlineTimer &deadline, QByteArray &buffer, QUrl &movedTo, bool &reached);

    TVTCheckUpdate &FController;
    const QUrl FUrl;
    const QString FFileName;
    const std::chrono::milliseconds FTimeout;
};
