// The end of the program while the update check still looks the server's name up, as it does for
// many seconds when the network is gone: the program ends at once and drops the check.
//
// A name server on a loopback address takes every question and never answers; a mount namespace
// shows the program a resolv.conf that names it, so nothing outside the test changes. Both need
// root; run any other way, this skips.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ProgramEnd, DoesNotWaitForTheLookupOfTheUpdateServer)
{
    if (geteuid() != 0 || QProcess::execute(QStringLiteral("unshare"), {"-m", "true"}) != 0)
        GTEST_SKIP() << "needs root and mount namespaces";
    QUdpSocket nameServer;
    const QHostAddress nameServerAddress(QStringLiteral("127.53.0.1"));
    if (!nameServer.bind(nameServerAddress, 53))
        GTEST_SKIP() << "port 53 of " << nameServerAddress.toString().toStdString() << " is taken";
    QTemporaryDir dir;
    QFile resolver(dir.filePath(QStringLiteral("resolv.conf")));
    ASSERT_TRUE(resolver.open(QIODevice::WriteOnly));
    // One question, unanswered for 30 s, the longest the system's lookup waits.
    resolver.write("nameserver " + nameServerAddress.toString().toLatin1() +
                   "\noptions timeout:30 attempts:1\n");
    resolver.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_UPDATE_URL"), QStringLiteral("http://update.vantrel.test"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("unshare"),
                  {"-m", "sh", "-c", "mount --bind \"$0\" /etc/resolv.conf && exec \"$1\"",
                   resolver.fileName(), QStringLiteral(CHECKING_PROGRAM_PATH)});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The lookup runs once the name server has the question.
    const bool asked = QTest::qWaitFor(
        [&] { return nameServer.hasPendingDatagrams() || program.state() == QProcess::NotRunning; }, 30000);
    ASSERT_TRUE(asked && nameServer.hasPendingDatagrams())
        << "no question reached the name server: " << program.readAllStandardError().toStdString();

    QElapsedTimer ending;
    ending.start();
    program.write("end\n");
    program.closeWriteChannel();
    const bool ended = program.waitForFinished(60000);
    const qint64 took = ending.elapsed();
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // Far less than the 30 s the lookup still had to wait.
    EXPECT_LT(took, 10000);
}
