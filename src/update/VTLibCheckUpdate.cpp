/*
 * Checks a server in the background for a newer version of the program and reports what it finds.
 * A single-shot timer calls CheckIfDue, which may call CheckNow, and CheckNow starts a worker
 * thread unless RunningCheck already holds one. The worker resolves the host with its own
 * HostLookup, downloads the answer from each address in turn, following redirections itself, and
 * saves it as a descriptor file in the temporary folder. It then hands the file name and any
 * failure text to ShowResult on the controller's thread with a blocking call. ShowResult reads the
 * descriptor, asks or informs through the reporter, and stores the check's time; destroying the
 * controller interrupts and awaits a running worker.
 */
#include "update/VTLibCheckUpdate.h"

#include "common/Error.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "update/HostLookup.h"
#include "update/VTLibUtils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <cmath>
#include <memory>

namespace {

const QString DescriptorName = QStringLiteral("vtupdate.ini");
const QString NewVersionTitle = QStringLiteral("Latest Version Available");
const QString UpToDateText =
    QStringLiteral("Your version is already the latest version, please check again later.");
const QString UnreachableText = QStringLiteral("The update server could not be reached:\n\n%1");
const QString NotSavedText = QStringLiteral("The answer of the update server could not be saved:\n\n%1");
// How often a running download looks whether the program is closing.
constexpr int InterruptPollMs = 50;
constexpr int MaxRedirections = 5;
const QString ClosingText = QStringLiteral("The program is closing.");

QString NoAnswerText(std::chrono::milliseconds timeout)
{
    return QStringLiteral("No answer within %1 seconds.").arg(timeout.count() / 1000.0);
}

QString NewVersionText(const QString &latest)
{
    return QStringLiteral("Latest version: %1").arg(latest) + QStringLiteral("\t\t") +
           QStringLiteral("Your version: %1").arg(TVTCheckUpdate::CurrentVersionText) +
           QStringLiteral("\n\r\n\r") +
           QStringLiteral(
               "The latest version of %1 is available, do you want to find out the new features now?")
               .arg(QStringLiteral("Vantrel Cheque Writer"));
}

// "Latest" and "LatestStr" of section "Version"; a value that is missing, not a whole number or
// in a file that does not read as INI gives the defaults.
void ReadDescriptor(const QString &fileName, int &latest, QString &latestText)
{
    latest = 1;
    latestText = QStringLiteral("1.0");
    const QSettings ini(fileName, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return;
    bool whole = false;
    const int number = ini.value(QStringLiteral("Version/Latest")).toString().toInt(&whole);
    if (whole)
        latest = number;
    const QVariant text = ini.value(QStringLiteral("Version/LatestStr"));
    // The INI reader splits a value with commas into a list; the text is what the server wrote.
    if (text.isValid())
        latestText = text.toStringList().join(QStringLiteral(", "));
}

} // namespace

TVTCheckUpdate::TVTCheckUpdate(TdmOptions &options, const TVTOptions &record, UpdateReporter &reporter,
                               std::chrono::milliseconds timeout)
    : FOptions(options), FRecord(record), FReporter(reporter), FTimeout(timeout)
{
    Timer.setInterval(StartDelayMs);
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, &TVTCheckUpdate::tmrStartTimer);
}

TVTCheckUpdate::~TVTCheckUpdate()
{
    // This is set first so that ShowResult returns at once for any report the worker hands over
    // while the destructor waits.
    FClosing = true;
    TVTCheckUpdateThread *worker = RunningCheck.load();
    if (!worker)
        return;
    // A thread object destroyed while its thread runs ends the process, so the download is
    // cut short and awaited; a report it hands over meanwhile is let through and dropped.
    worker->requestInterruption();
    // The worker may be blocked in its BlockingQueuedConnection call to this object. Delivering
    // this object's posted meta-call events lets that call run and return, so wait can end instead
    // of hanging forever.
    while (!worker->wait(InterruptPollMs))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    delete worker;
}

void TVTCheckUpdate::StartTimer()
{
    Timer.start();
}

void TVTCheckUpdate::tmrStartTimer()
{
    Timer.stop();
    CheckIfDue();
}

void TVTCheckUpdate::CheckIfDue()
{
    if (FRecord.DisableAutoUpdateCheck())
        return;
    // The difference is taken in either direction and truncated. For example, 0.9 gives 0 and
    // skips the check, while -1.2, a stored time in the future, gives 1 and runs it.
    if (std::trunc(std::abs(NowDateTime() - FOptions.GetLastUpdateCheck())) >= 1)
        CheckNow(true);
}

void TVTCheckUpdate::CheckNow(bool silent)
{
    // Silent is stored before the running-check test. A manual request made during an automatic
    // check therefore makes ShowResult report that check aloud, while the worker keeps its own
    // copy for deciding what to save.
    Silent = silent;
    if (RunningCheck.load())
        return;
    auto *worker = new TVTCheckUpdateThread(*this, silent, RequestUrl(), DescriptorFile(), FTimeout);
    RunningCheck.store(worker);
    // The worker's destructor clears RunningCheck, so a new check can start only once this
    // deferred deletion has happened.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

QUrl TVTCheckUpdate::RequestUrl()
{
    QString base =
        qEnvironmentVariable("VANTREL_UPDATE_URL", QStringLiteral("http://update.vantrel.example.com"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/vt/update/in.ini?v=") + CurrentVersionText);
}

QString TVTCheckUpdate::DescriptorFile()
{
    const QString folder = TVTLibUtils::GetTempFolder();
    // An empty folder gives an empty name, which run reports as a failure to save instead of
    // writing anywhere.
    return folder.isEmpty() ? folder : folder + DescriptorName;
}

void TVTCheckUpdate::ShowResult(const QString &fileName, const QString &failure)
{
    if (FClosing)
        return;
    // A silent failure is not reported. It falls through with latest left at 1, so normally
    // nothing is offered, and the check's time is still stored.
    if (!failure.isEmpty() && !Silent) {
        // Nothing was learnt, so the day's automatic check is still to come.
        FReporter.CheckFailed(failure);
        return;
    }
    int latest = 1;
    QString latestText;
    if (failure.isEmpty())
        ReadDescriptor(fileName, latest, latestText);
    // Only the whole numbers are compared; the version text is just shown.
    if (latest > CurrentVersion) {
        if (FReporter.Ask(NewVersionTitle, NewVersionText(latestText)))
            FReporter.OpenReleaseNotes();
    } else if (!Silent) {
        FReporter.Inform(UpToDateText);
    }
    try {
        FOptions.SetLastUpdateCheck(NowDateTime());
    } catch (const Error &e) {
        // The check itself went through; only its date is not kept, so it runs again next time.
        FReporter.CheckFailed(e.Message());
    }
}

TVTCheckUpdateThread::TVTCheckUpdateThread(TVTCheckUpdate &controller, bool silent, const QUrl &url,
                                           const QString &fileName, std::chrono::milliseconds timeout)
    : Silent(silent), FController(controller), FUrl(url), FFileName(fileName), FTimeout(timeout)
{
}

TVTCheckUpdateThread::~TVTCheckUpdateThread()
{
    // When deleted after finishing, wait returns at once. RunningCheck is cleared only after the
    // thread has ended, so CheckNow cannot see a stale worker.
    wait();
    FController.RunningCheck.store(nullptr);
}

void TVTCheckUpdateThread::run()
{
    QByteArray buffer;
    QString failure = Download(buffer);
    // A failed download leaves nothing worth keeping: no part of an answer is ever saved.
    if (!failure.isEmpty()) {
        buffer.clear();
        failure = UnreachableText.arg(failure);
    }
    // In silent mode even a failed download is saved, writing the cleared buffer over the
    // descriptor file.
    if (failure.isEmpty() || Silent) {
        QString error;
        if (FFileName.isEmpty()) {
            error = QStringLiteral("No private temporary folder could be made.");
        } else {
            try {
                TVTLibUtils::ReplaceFile(FFileName, buffer);
            } catch (const Error &e) {
                error = e.Message();
            }
        }
        // A save error becomes the failure only after a good download. After a failed one, the
        // download's reason is kept.
        if (failure.isEmpty() && !error.isEmpty())
            failure = NotSavedText.arg(error);
    }
    // Once the controller is being destroyed nothing is handed over.
    if (isInterruptionRequested())
        return;
    // The blocking call keeps run waiting until ShowResult, and any dialog it opens, has returned.
    // This keeps the captured references to FFileName and failure valid.
    QMetaObject::invokeMethod(
        &FController, [&] { FController.ShowResult(FFileName, failure); }, Qt::BlockingQueuedConnection);
}

QString TVTCheckUpdateThread::Download(QByteArray &buffer)
{
    // One deadline covers every lookup, connection and redirection, so FTimeout bounds the whole
    // download.
    const QDeadlineTimer deadline(FTimeout);
    QNetworkAccessManager http;
    QUrl url = FUrl;
    for (int redirections = 0;; ++redirections) {
        QList<QHostAddress> addresses;
        // A failed lookup leaves addresses empty, so the loop below is skipped and the lookup's
        // failure is returned.
        QString failure = LookUp(url.host(QUrl::FullyEncoded), deadline, addresses);
        QUrl movedTo;
        // Each address in turn while none of them takes the connection.
        for (const QHostAddress &address : std::as_const(addresses)) {
            bool reached = false;
            buffer.clear();
            failure = Get(http, url, address, deadline, buffer, movedTo, reached);
            // A refused connection, a host-not-found error or an unknown network error leaves
            // reached false, and the next address is tried. Any other outcome ends the loop, and
            // the failure of the last address tried is kept.
            if (reached || isInterruptionRequested() || deadline.hasExpired())
                break;
        }
        if (!failure.isEmpty() || movedTo.isEmpty())
            return failure;
        // With MaxRedirections at 5, the first request and five redirections are followed, and a
        // sixth redirection is refused.
        if (redirections == MaxRedirections)
            return QStringLiteral("The server sent the request on more than %1 times.").arg(MaxRedirections);
        // Moving from https to any other scheme is refused; moving from http to https is allowed.
        if (url.scheme() == QLatin1String("https") && movedTo.scheme() != QLatin1String("https"))
            return QStringLiteral("The server sent the request on to an unencrypted address.");
        url = movedTo;
    }
}

QString TVTCheckUpdateThread::LookUp(const QString &host, const QDeadlineTimer &deadline,
                                     QList<QHostAddress> &addresses)
{
    const HostLookup lookup(host);
    // Polling lets closing or the deadline end the wait. The abandoned lookup runs on, holding its
    // own share of the result.
    while (!lookup.Wait(std::chrono::milliseconds(InterruptPollMs))) {
        if (isInterruptionRequested())
            return ClosingText;
        if (deadline.hasExpired())
            return NoAnswerText(FTimeout);
    }
    addresses = lookup.Addresses();
    if (addresses.isEmpty())
        return QStringLiteral("The server name %1 was not found: %2").arg(host, lookup.Error());
    return QString();
}

QString TVTCheckUpdateThread::Get(QNetworkAccessManager &http, const QUrl &url, const QHostAddress &address,
                                  const QDeadlineTimer &deadline, QByteArray &buffer, QUrl &movedTo,
                                  bool &reached)
{
    // Straight to the address looked up, so that Qt looks up nothing itself (the end of the
    // program would wait for its lookup); the server still hears the name it is asked by, which
    // HTTP/2 would replace with the address. Redirections go back to Download to be looked up.
    QUrl direct = url;
    direct.setHost(address.toString());
    QNetworkRequest request(direct);
    request.setRawHeader("Host", url.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1());
    request.setPeerVerifyName(url.host());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirections are not followed by Qt, so Download can look up the new host and check its
    // scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(http.get(request));
    QString failure;
    // Only the first reason is kept, because aborting gives the reply a cancellation error of its
    // own.
    const auto stop = [&](const QString &why) {
        if (failure.isEmpty())
            failure = why;
        reply->abort();
    };
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // At most one byte beyond the limit is read, which is enough to detect an overlong answer.
        // For example, with the buffer 10 bytes short of the limit, up to 11 bytes are read, and
        // receiving all 11 triggers stop.
        buffer += reply->read(TVTCheckUpdate::MaxAnswerBytes + 1 - buffer.size());
        if (buffer.size() > TVTCheckUpdate::MaxAnswerBytes)
            stop(QStringLiteral("The answer is longer than %1 KiB.")
                     .arg(TVTCheckUpdate::MaxAnswerBytes / 1024));
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] { stop(NoAnswerText(FTimeout)); });
    QTimer interrupted;
    QObject::connect(&interrupted, &QTimer::timeout, &loop, [&] {
        if (isInterruptionRequested())
            stop(ClosingText);
    });
    // An expired deadline gives 0, so the timer fires at once.
    timeout.start(std::chrono::milliseconds(deadline.remainingTime()));
    interrupted.start(InterruptPollMs);
    // Entering the loop after the reply has finished could wait for a finished signal that was
    // already sent.
    if (!reply->isFinished())
        loop.exec();
    const QNetworkReply::NetworkError error = reply->error();
    reached = error != QNetworkReply::ConnectionRefusedError && error != QNetworkReply::HostNotFoundError &&
              error != QNetworkReply::UnknownNetworkError;
    if (!failure.isEmpty())
        return failure;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A 3xx status with a target is a redirection, resolved against the current address so that
    // relative targets work. A 3xx without a target falls through and fails as a status, for
    // example "status 304".
    if (status.isValid() && status.toInt() >= 300 && status.toInt() <= 399 && !target.isEmpty()) {
        movedTo = url.resolved(target);
        return QString();
    }
    // Any status outside 200–299 fails even when a body came. Without a status there was no HTTP
    // answer, so the network error decides.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return QStringLiteral("The server answered with status %1.").arg(status.toInt());
    if (error != QNetworkReply::NoError)
        return reply->errorString();
    return QString();
}
