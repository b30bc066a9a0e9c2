/*
 * Runs the update check end to end against a loopback HTTP server and records what the user would
 * see. SetUp creates a fresh data file, opens the options, points the checker at the server
 * through environment variables, and replaces message boxes, questions and URL opening with
 * recorders. The checker is built on first use so a test can choose its time-out. Check starts
 * CheckNow and polls RunningCheck until the worker has finished and reported. Each test then reads
 * the recorded texts, the server's logged requests and hosts, the descriptor file the checker
 * writes, and the last-check date reread from the database.
 */
#include "../data/DataStoreFixture.h"
#include "../ui/ModalDialogs.h"
#include "LoopbackHttpServer.h"
#include "Screenshots.h"
#include "TestTempPath.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "ui/MessageBoxes.h"
#include "ui/Shell.h"
#include "ui/UpdateReporterUi.h"
#include "update/VTLibCheckUpdate.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Latest is the whole version number, compared with the build's 314, and LatestStr is the text
// shown to the user. 315 reads as newer; 314 reads as the same version.
const QByteArray Newer = "[Version]\nLatest=315\nLatestStr=31.5\n";
const QByteArray Same = "[Version]\nLatest=314\nLatestStr=31.4\n";
// Matched character for character, tabs and line-break pairs included.
const QString NewerQuestion = QStringLiteral(
    "Latest version: 31.5\t\tYour version: 31.4\n\r\n\rThe latest version of Vantrel Cheque Writer is "
    "available, do you want to find out the new features now?");
const QString UpToDate =
    QStringLiteral("Your version is already the latest version, please check again later.");
// Only the start of the explanation: the reason follows after the blank line.
const QString Unreachable = QStringLiteral("The update server could not be reached:\n\n");
const QUrl ReleaseNotes =
    QUrl(QStringLiteral("http://web.vantrel.test/cheque-printing-software-release-notes"));
// A date long past, so that any check counts as due.
const SerialDateTime NeverChecked = DateTimeFromDate(QDate(2000, 1, 1));

// The program's own reports, with the title of each question kept as well.
class TitleRecordingReporter : public UpdateReporterUi
{
public:
    // The title is recorded, and the question then goes on through the real reporter, which asks
    // the fixture's answerer.
    bool Ask(const QString &title, const QString &text) override
    {
        Titles.append(title);
        return UpdateReporterUi::Ask(title, text);
    }
    QStringList Titles;
};

class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.DataModuleCreate();
        options.Open();
        // The checker reads these at check time, so a test can change the URL between checks on
        // the same checker.
        qputenv("VANTREL_UPDATE_URL", server.Url().toUtf8());
        qputenv("VANTREL_WEB_URL", "http://web.vantrel.test");
        MessageBoxes::SetRecorder([this](const QString &text) { shown.append(text); });
        // The answer is read when the question comes, so a test sets answerYes before it checks.
        MessageBoxes::SetAnswerer([this](const QString &text) {
            asked.append(text);
            return answerYes;
        });
        Shell::SetRecorder([this](const QUrl &url) { opened.append(url); });
    }
    void TearDown() override
    {
        checker.reset(); // before the server and the database it talks to
        FailOnPendingWaits();
        // Modal widgets a failed check left open are closed before the hooks are removed.
        CloseModalWidgets();
        MessageBoxes::SetRecorder({});
        MessageBoxes::SetAnswerer({});
        Shell::SetRecorder({});
        qunsetenv("VANTREL_UPDATE_URL");
        qunsetenv("VANTREL_WEB_URL");
    }

    // Only the first call in a test builds the checker, so the timeout counts only then; later
    // calls return the existing checker whatever they pass.
    TVTCheckUpdate &Checker(std::chrono::milliseconds timeout = TVTCheckUpdate::DefaultTimeout)
    {
        if (!checker)
            checker = std::make_unique<TVTCheckUpdate>(options, record, reporter, timeout);
        return *checker;
    }

    // Lets the worker run and hand its report over.
    void WaitUntilDone()
    {
        // RunningCheck stays non-null while a check runs. A check that is still running after 20 s
        // fails the test; being an ASSERT inside a helper, it returns only from this helper, so
        // the caller goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Checker().RunningCheck.load(); }, 20000));
    }

    void Check(bool silent)
    {
        Checker().CheckNow(silent);
        WaitUntilDone();
    }

    // The check date as the database holds it.
    SerialDateTime StoredCheck()
    {
        // A separate options object reopened on the same data file returns the stored value, not
        // the one the fixture's options object keeps.
        TVTOptions scratch;
        TdmOptions reread(main, scratch);
        reread.Open();
        return reread.GetLastUpdateCheck();
    }
    // Serial date-times count days, so 1/24/60 of a day is one minute.
    bool CheckedJustNow() { return std::abs(StoredCheck() - NowDateTime()) < 1.0 / 24 / 60; }

    QByteArray Descriptor() const
    {
        QFile file(TVTCheckUpdate::DescriptorFile());
        // A marker unlike any body, so a missing file is told apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void Answer(const QByteArray &body, int status = 200)
    {
        server.behaviour = LoopbackHttpServer::Behaviour::Answer;
        server.body = body;
        server.status = status;
    }

    TempDataFolder folder;
    TdmMain main;
    TestTempPath temp;
    RecordingMessages messages;
    TVTOptions record;
    TdmOptions options{main, record};
    LoopbackHttpServer server;
    TitleRecordingReporter reporter;
    std::unique_ptr<TVTCheckUpdate> checker;
    QStringList shown, asked;
    QList<QUrl> opened;
    bool answerYes = false;
};

} // namespace

// The request carries the build's version text as the v query value, after the URL that the
// environment variable sets.
TEST_F(UpdateCheck, TheVersionOfThisBuildComesFromTheProject)
{
    EXPECT_EQ(TVTCheckUpdate::CurrentVersion, 314);
    EXPECT_EQ(TVTCheckUpdate::CurrentVersionText, QStringLiteral("31.4"));
    EXPECT_EQ(TVTCheckUpdate::RequestUrl(), QUrl(server.Url() + QStringLiteral("/vt/update/in.ini?v=31.4")));
}

TEST_F(UpdateCheck, ANewerVersionIsOfferedInBothKindsOfCheck)
{
    struct Case
    {
        bool silent;
        bool yes;
    };
    // All four pairs of silent or asked and yes or no. The fixture lives through the loop, so
    // every record is cleared and the date reset on each round.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "silent " << c.silent << ", yes " << c.yes);
        options.SetLastUpdateCheck(NeverChecked);
        asked.clear();
        opened.clear();
        reporter.Titles.clear();
        server.Requests.clear();
        answerYes = c.yes;
        Answer(Newer);

        Check(c.silent);

        EXPECT_EQ(server.Requests, QStringList{QStringLiteral("/vt/update/in.ini?v=31.4")});
        EXPECT_EQ(asked, QStringList{NewerQuestion});
        EXPECT_EQ(reporter.Titles, QStringList{QStringLiteral("Latest Version Available")});
        // Only a yes opens the release notes page, whose base comes from the web URL environment
        // variable.
        EXPECT_EQ(opened, c.yes ? QList<QUrl>{ReleaseNotes} : QList<QUrl>{});
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(CheckedJustNow());
        // The descriptor holds the server's body byte for byte.
        EXPECT_EQ(Descriptor(), Newer); // kept as the server sent it
    }
}

// A silent check that finds the same version says nothing, while a check the user asked for
// reports it. Both store the check date.
TEST_F(UpdateCheck, TheSameVersionIsReportedOnlyWhenTheUserAsked)
{
    Answer(Same);
    Check(true);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(CheckedJustNow());

    // Resetting the date makes CheckedJustNow show that the second run stored the date again.
    options.SetLastUpdateCheck(NeverChecked);
    Check(false);
    EXPECT_EQ(shown, QStringList{UpToDate});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(CheckedJustNow());
    EXPECT_EQ(server.Requests.size(), 2);
}

TEST_F(UpdateCheck, ACheckDateTheFileCannotKeepIsReportedEvenInASilentCheck)
{
    // With this row gone, storing the check date fails, and that failure is shown even though the
    // check was silent.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 90001"));
    Answer(Same);
    Check(true);
    EXPECT_EQ(shown,
              QStringList{QStringLiteral(
                  "The date of the last update check has no row in the data file, so it was not stored.")});
    EXPECT_TRUE(asked.isEmpty());
}

// Content that is not a newer version, whatever shape it has, reads as "no newer version".
TEST_F(UpdateCheck, AnAnswerThatIsNoNewerVersionReadsAsUpToDate)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        bool newer;
    };
    // Every malformed body reads as no newer version. The last case shows that spaces around keys
    // and values and CRLF line ends are accepted, so 316 reads as newer and 31.6 is shown.
    const QList<Case> cases = {
        {"empty", "", false},
        {"not a number", "[Version]\nLatest=abc\nLatestStr=31.5\n", false},
        {"not whole", "[Version]\nLatest=315.5\n", false},
        {"other section", "[Other]\nLatest=999\n", false},
        {"no section", "Latest=999\n", false},
        {"not INI", QByteArray("\x00\xff\xfe<html>[Version\n=315\n", 24), false},
        {"spaces and CRLF", "[Version]\r\n Latest = 316 \r\nLatestStr = 31.6\r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        asked.clear();
        options.SetLastUpdateCheck(NeverChecked);
        Answer(c.body);

        Check(false);

        EXPECT_EQ(shown, c.newer ? QStringList{} : QStringList{UpToDate});
        EXPECT_EQ(asked.size(), c.newer ? 1 : 0);
        if (c.newer) {
            EXPECT_TRUE(asked.value(0).startsWith(QStringLiteral("Latest version: 31.6\t\t")));
        }
        EXPECT_TRUE(CheckedJustNow());
        // Whatever its shape, the body is saved as it came.
        EXPECT_EQ(Descriptor(), c.body);
    }
}

// A download that fails: the user who asked is told why and the day's check stays due; the
// automatic check says nothing, keeps an empty descriptor and counts as done.
TEST_F(UpdateCheck, AFailedDownloadIsExplainedOnlyToTheUserWhoAsked)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString reason; // part of the explanation
    };
    // Newer plus MaxAnswerBytes filler bytes, so the body exceeds the limit by the size of Newer.
    const QByteArray oversized = Newer + QByteArray(TVTCheckUpdate::MaxAnswerBytes, ';');
    const QList<Case> cases = {
        {"refused", [] { qputenv("VANTREL_UPDATE_URL", LoopbackHttpServer::RefusingUrl().toUtf8()); },
         QStringLiteral("refused")},
        {"not found", [&] { Answer(Newer, 404); }, QStringLiteral("status 404")},
        {"server error", [&] { Answer(Newer, 500); }, QStringLiteral("status 500")},
        {"closed unanswered", [&] { server.behaviour = LoopbackHttpServer::Behaviour::Close; },
         QStringLiteral("closed")},
        {"never answers", [&] { server.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer; },
         QStringLiteral("No answer within 0.3 seconds.")},
        {"longer than 64 KiB", [&] { Answer(oversized); },
         QStringLiteral("The answer is longer than 64 KiB.")},
    };
    // Built once before the loop with a 300 ms time-out, so every case uses it; hence the "0.3
    // seconds" reason.
    Checker(std::chrono::milliseconds(300));
    for (const Case &c : cases) {
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (silent ? ", silent" : ", asked"));
            // Restored on every round, because the refused case points the URL elsewhere.
            qputenv("VANTREL_UPDATE_URL", server.Url().toUtf8());
            c.arrange();
            shown.clear();
            options.SetLastUpdateCheck(NeverChecked);
            // Removing the descriptor lets an asked failure show that no file was written, and a
            // silent one that an empty file was.
            QFile::remove(TVTCheckUpdate::DescriptorFile());

            Check(silent);

            EXPECT_TRUE(asked.isEmpty());
            if (silent) {
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_TRUE(CheckedJustNow());
                EXPECT_EQ(Descriptor(), QByteArray());
            } else {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_TRUE(shown[0].startsWith(Unreachable)) << shown[0].toStdString();
                EXPECT_TRUE(shown[0].contains(c.reason, Qt::CaseInsensitive)) << shown[0].toStdString();
                // After an asked failure the date stays in the past, so the day's automatic check
                // is still due.
                EXPECT_EQ(StoredCheck(), NeverChecked);
                EXPECT_FALSE(QFileInfo::exists(TVTCheckUpdate::DescriptorFile()));
            }
        }
    }
}

TEST_F(UpdateCheck, AnAnswerOfExactly64KiBIsRead)
{
    // Newer padded up to exactly MaxAnswerBytes: the limit itself is read in full, and only a
    // larger body is refused.
    Answer(Newer + QByteArray(TVTCheckUpdate::MaxAnswerBytes - Newer.size(), ';'));
    Check(false);
    EXPECT_EQ(asked, QStringList{NewerQuestion});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Descriptor().size(), TVTCheckUpdate::MaxAnswerBytes);
}

// A request made while a check runs starts no second download, but a request that is not silent
// makes the running check report to the user. Two asked requests still give one message, not two.
TEST_F(UpdateCheck, ARequestWhileOneRunsStartsNothingButDecidesTheReport)
{
    Answer(Same);
    Checker().CheckNow(false);
    Checker().CheckNow(false);
    WaitUntilDone();
    EXPECT_EQ(server.Requests.size(), 1);
    EXPECT_EQ(shown, QStringList{UpToDate});

    // The automatic check is running when the user asks: the user still hears the result.
    shown.clear();
    // A silent check is started, and an asked request joins it before it finishes.
    Checker().CheckNow(true);
    Checker().CheckNow(false);
    WaitUntilDone();
    EXPECT_EQ(server.Requests.size(), 2);
    EXPECT_EQ(shown, QStringList{UpToDate});
}

// The automatic check is due once at least 24 hours separate the stored date from now, in either
// direction. A date 36 hours in the future runs, while 23 hours either way does not, and a
// disabled check never runs.
TEST_F(UpdateCheck, TheAutomaticCheckRunsWhenADayHasPassedEitherWay)
{
    struct Case
    {
        double hoursAgo;
        bool disabled;
        bool runs;
    };
    const QList<Case> cases = {
        {23, false, false}, {24, false, true}, {25, false, true},  {-23, false, false},
        {-36, false, true}, {48, true, false}, {-48, true, false},
    };
    Answer(Same);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoursAgo << " hours ago, disabled " << c.disabled);
        server.Requests.clear();
        // Hours become days: 24 hours ago stores now minus 1.0.
        const SerialDateTime last = NowDateTime() - c.hoursAgo / 24;
        options.SetLastUpdateCheck(last);
        record.SetDisableAutoUpdateCheck(c.disabled);

        Checker().CheckIfDue();
        // Sampled right after CheckIfDue, before waiting, to see whether it started a check.
        const bool started = Checker().RunningCheck.load() != nullptr;
        WaitUntilDone();

        EXPECT_EQ(started, c.runs);
        EXPECT_EQ(server.Requests.size(), c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_TRUE(CheckedJustNow());
        } else {
            // 2e-6 days is about 0.17 s, room for rounding in storage; a check that did not run
            // leaves the date as it was.
            EXPECT_NEAR(StoredCheck(), last, 2e-6);
        }
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(UpdateCheck, TheUserCanCheckWhileTheAutomaticCheckIsOff)
{
    // Disables the automatic check.
    record.SetDisableAutoUpdateCheck(1);
    Answer(Same);
    Checker().CheckIfDue();
    // Disabled, CheckIfDue starts nothing, while CheckNow below still runs.
    EXPECT_EQ(Checker().RunningCheck.load(), nullptr);
    Check(false);
    EXPECT_EQ(shown, QStringList{UpToDate});
    EXPECT_EQ(server.Requests.size(), 1);
}

// The timer is a 5000 ms single shot and stays inactive until StartTimer. Calling its handler
// directly stands in for the tick without waiting five seconds; the handler stops the timer and
// runs the due check.
TEST_F(UpdateCheck, TheStartTimerIsArmedOnceAndItsTickChecks)
{
    Answer(Same);
    TVTCheckUpdate &check = Checker();
    EXPECT_FALSE(check.Timer.isActive()); // created disabled
    EXPECT_EQ(check.Timer.interval(), 5000);
    EXPECT_TRUE(check.Timer.isSingleShot());

    check.StartTimer();
    EXPECT_TRUE(check.Timer.isActive());
    check.tmrStartTimer(); // what the timer runs when it fires
    EXPECT_FALSE(check.Timer.isActive());
    WaitUntilDone();
    // A new database has never been checked, so the first run checks.
    EXPECT_EQ(server.Requests.size(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(CheckedJustNow());
}

TEST_F(UpdateCheck, TheDescriptorReplacesALinkPlantedInItsPlace)
{
    const QString target = temp.Path() + QStringLiteral("/precious.txt");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    // A symbolic link planted at the descriptor's path points to a file in the temp folder.
    ASSERT_TRUE(QFile::link(target, TVTCheckUpdate::DescriptorFile()));
    Answer(Newer);

    Check(false);

    EXPECT_EQ(asked, QStringList{NewerQuestion});
    // After the check, the descriptor is a plain file holding the answer, and the link's target
    // keeps its own content.
    EXPECT_FALSE(QFileInfo(TVTCheckUpdate::DescriptorFile()).isSymLink());
    EXPECT_EQ(Descriptor(), Newer);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("precious"));
}

// The check connects to an address it looked up itself, yet the server hears the name it was asked
// by, also after a redirection. "localhost" may list ::1 before 127.0.0.1, where the server listens:
// the next address is tried.
TEST_F(UpdateCheck, TheServerIsAskedByItsNameAndRedirectionsAreFollowed)
{
    // Hosts logs the Host header of each request. byName and byAddress reach the same listening
    // server, so the header shows which name the checker used.
    const QString port = QString::number(QUrl(server.Url()).port());
    const QString byName = QStringLiteral("localhost:") + port;
    const QString byAddress = QStringLiteral("127.0.0.1:") + port;
    const QString request = QStringLiteral("/vt/update/in.ini?v=31.4");
    struct Case
    {
        const char *name;
        QMap<QString, QByteArray> moved;
        QStringList requests;
        QStringList hosts;
        QString failure; // part of the explanation; none when the answer is read
    };
    // Following a redirect to a path keeps the host name. Moving to another server sends that
    // server's name. A redirect to itself gives six requests, the first plus five followed, before
    // the check gives up.
    const QList<Case> cases = {
        {"straight", {}, {request}, {byName}, {}},
        {"to a path", {{request, "/moved/in.ini"}}, {request, "/moved/in.ini"}, {byName, byName}, {}},
        {"to another server",
         {{request, "http://" + byAddress.toLatin1() + "/moved/in.ini"}},
         {request, "/moved/in.ini"},
         {byName, byAddress},
         {}},
        {"in a circle",
         {{request, request.toLatin1()}},
         QStringList(6, request),
         QStringList(6, byName),
         QStringLiteral("The server sent the request on more than 5 times.")},
    };
    // The check starts by name, so the first Host header must read localhost.
    qputenv("VANTREL_UPDATE_URL", "http://" + byName.toUtf8());
    Answer(Newer);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.Moved = c.moved;
        server.Requests.clear();
        server.Hosts.clear();
        shown.clear();
        asked.clear();

        Check(false);

        EXPECT_EQ(server.Requests, c.requests);
        EXPECT_EQ(server.Hosts, c.hosts);
        if (c.failure.isEmpty()) {
            EXPECT_EQ(asked, QStringList{NewerQuestion});
            EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first(), Unreachable + c.failure);
        }
    }
}

TEST_F(UpdateCheck, ClosingTheProgramCutsARunningDownloadShort)
{
    server.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    // The server never answers, and the test waits until it has seen the request.
    Checker().CheckNow(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.Requests.size() == 1; }, 20000));

    // Destroying the checker during the download must end it at once. The server sees the
    // connection dropped, nothing is shown, and no date is stored.
    checker.reset(); // the default 30 s time-out has not passed

    EXPECT_TRUE(QTest::qWaitFor([this] { return server.Abandoned == 1; }, 20000));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(StoredCheck(), NeverChecked);
}

// The real boxes: the server's text is shown as written, never as markup with links.
TEST_F(UpdateCheck, TheBoxesShowTheTextAsWrittenUnderTheirTitles)
{
    struct Case
    {
        const char *screenshot;
        std::function<void()> arrange;
        QString title;
        QString text; // the start of the text
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
    };
    // Tags placed in LatestStr must reach the box as literal text, so nothing in them becomes a
    // link.
    const QString markup = QStringLiteral("<a href=http://evil.test><b>31.5</b></a>");
    const QList<Case> cases = {
        {"update-newer-version",
         [&] { Answer("[Version]\nLatest=315\nLatestStr=" + markup.toUtf8() + "\n"); },
         QStringLiteral("Latest Version Available"),
         QStringLiteral("Latest version: ") + markup + QStringLiteral("\t\t"),
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {"update-up-to-date", [&] { Answer(Same); }, QStringLiteral("Vantrel Cheque Writer"), UpToDate,
         QMessageBox::Ok, QMessageBox::Ok},
        {"update-unreachable",
         [] { qputenv("VANTREL_UPDATE_URL", LoopbackHttpServer::RefusingUrl().toUtf8()); },
         QStringLiteral("Vantrel Cheque Writer"), Unreachable, QMessageBox::Ok, QMessageBox::Ok},
    };
    // With both hooks cleared, real QMessageBox windows appear, which the WhenShown handler
    // inspects, saves and closes.
    MessageBoxes::SetRecorder({});
    MessageBoxes::SetAnswerer({});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenshot);
        c.arrange();
        int boxes = 0;
        WhenShown<QMessageBox>([&](QMessageBox &box) {
            ++boxes;
            EXPECT_EQ(box.windowTitle(), c.title);
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_TRUE(box.text().startsWith(c.text)) << box.text().toStdString();
            EXPECT_EQ(box.standardButtons(), c.buttons);
            SaveScreenshot(box, QString::fromLatin1(c.screenshot));
            // No is pressed on the newer-version question, so the release notes page is never
            // opened.
            box.button(c.press)->click();
        });

        Check(false);

        EXPECT_EQ(boxes, 1);
    }
    EXPECT_TRUE(opened.isEmpty());
}
