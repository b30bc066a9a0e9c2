#pragma once

#include <QFile>
#include <QTemporaryDir>

// Points the temporary folder (TMPDIR, hence QDir::tempPath) at a folder of the test's own while
// it lives.
class TestTempPath
{
public:
    TestTempPath() { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    ~TestTempPath()
    {
        if (hadOld)
            qputenv("TMPDIR", old);
        else
            qunsetenv("TMPDIR");
    }
    QString Path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    const bool hadOld = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray old = qgetenv("TMPDIR");
};
