// The desktop program as a whole process.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

TEST(Program, StartsOnANewDataFolderAndEndsWhenToldTo)
{
    QTemporaryDir data;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_DATA_DIR"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The data file is made at start; give the program the time a slow machine needs.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(data.filePath(QStringLiteral("DB.VTDB"))) && waited.elapsed() < 20000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(data.filePath(QStringLiteral("DB.VTDB"))));
    QThread::msleep(500);
    EXPECT_EQ(program.state(), QProcess::Running);

    // Told to stop (a logout, a service manager), it ends at once.
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(5000)) << "the program ignored SIGTERM";
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
}
