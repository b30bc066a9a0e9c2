#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// One finished run of vtcheque.
struct CliRun
{
    int status;
    QString out;
    QString err;
};

// Starts vtcheque on the data folder dataDir, with the given variables set on top of this
// process's environment.
inline std::unique_ptr<QProcess> StartVtcheque(const QStringList &args, const QString &dataDir,
                                               const QProcessEnvironment &extra = {})
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_DATA_DIR"), dataDir);
    env.insert(extra);
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(VTCHEQUE_PATH), args);
    process->closeWriteChannel();
    return process;
}

// Waits for a started run to end (at most a minute) and collects what it said.
inline CliRun Finish(QProcess &process)
{
    if (!process.waitForFinished(60000))
        return {-1, QString(), QStringLiteral("vtcheque did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs vtcheque; every run has a data folder of its own unless it is given one.
inline CliRun Vtcheque(const QStringList &args, const QString &dataDir = QString())
{
    QTemporaryDir own;
    QTemporaryDir runtime; // Qt's private runtime folder; without one it warns on standard error
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const std::unique_ptr<QProcess> process =
        StartVtcheque(args, dataDir.isEmpty() ? own.path() : dataDir, env);
    return Finish(*process);
}
