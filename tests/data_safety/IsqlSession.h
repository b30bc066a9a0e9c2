#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

// isql-fb on one database file: an engine of the same library in SuperClassic mode like the
// program's, whose lock files are in the folder it is given. It reads statements as they are
// written to it and stays attached until it quits or is killed.
class IsqlSession
{
public:
    // A folder with a lock folder (lock/) and a configuration (conf/) for such engines.
    struct Folder
    {
        QTemporaryDir root;
        Folder()
        {
            QDir(root.path()).mkpath(QStringLiteral("lock"));
            QDir(root.path()).mkpath(QStringLiteral("conf"));
            QFile conf(Conf());
            if (conf.open(QIODevice::WriteOnly))
                conf.write("ServerMode = SuperClassic\n");
        }
        QString Lock() const { return root.filePath(QStringLiteral("lock")); }
        QString Conf() const { return root.filePath(QStringLiteral("conf/firebird.conf")); }
    };

    // Starts it on database, which it creates first when create is set.
    IsqlSession(const QString &lockFolder, const QString &confFile, const QString &database,
                bool create = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        env.insert(QStringLiteral("FIREBIRD"), QFileInfo(confFile).path());
        FProcess.setProcessEnvironment(env);
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args = {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("sysdba"),
                            QStringLiteral("-password"), QStringLiteral("quoitbend")};
        if (!create)
            args.append(database);
        FProcess.start(QStringLiteral("isql-fb"), args);
        if (create)
            Says(QStringLiteral("CREATE DATABASE '%1'; SELECT 'made' FROM RDB$DATABASE;").arg(database),
                 QStringLiteral("made"));
    }
    ~IsqlSession()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
    }

    // Runs the statements; whether the output then says expected within half a minute.
    bool Says(const QString &sql, const QString &expected)
    {
        FProcess.write((sql + QLatin1Char('\n')).toUtf8());
        QElapsedTimer timer;
        timer.start();
        while (!FOutput.contains(expected) && timer.elapsed() < 30000) {
            FProcess.waitForReadyRead(1000);
            FOutput += QString::fromUtf8(FProcess.readAll());
        }
        return FOutput.contains(expected);
    }
    // Ends it as the system ends a killed program: nothing of the engine's clean-up runs.
    void Kill()
    {
        ::kill(pid_t(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(10000);
    }
    // Ends it normally; whether it did.
    bool Quit()
    {
        FProcess.write("QUIT;\n");
        FProcess.closeWriteChannel();
        return FProcess.waitForFinished(30000) && FProcess.exitCode() == 0;
    }

private:
    QProcess FProcess;
    QString FOutput;
};

// The files in a lock folder whose name holds part.
inline QStringList FilesNaming(const QString &folder, const QString &part)
{
    return QDir(folder).entryList({QLatin1Char('*') + part + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
}
