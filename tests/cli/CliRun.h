#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One finished run of vtcheque.
struct CliRun
{
    int status;
    QString out;
    QString err;
};

// Runs vtcheque; every run has a data folder of its own unless it is given one.
inline CliRun Vtcheque(const QStringList &args, const QString &dataDir = QString())
{
    QTemporaryDir own;
    QTemporaryDir runtime; // Qt's private runtime folder; without one it warns on standard error
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_DATA_DIR"), dataDir.isEmpty() ? own.path() : dataDir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VTCHEQUE_PATH), args);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {-1, QString(), QStringLiteral("vtcheque did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
