// A program that does what the desktop program does about updates and nothing else: it starts
// the update check on a data folder of its own and ends when a line (or the end) arrives on its
// standard input, the way the desktop program ends when its window closes.
#include "../data/DataStoreFixture.h"
#include "TestTempPath.h"
#include "data/FbDatabase.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "update/VTLibCheckUpdate.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Nobody to talk to: the check is cut short before it could report.
class SilentReporter : public UpdateReporter
{
public:
    bool Ask(const QString &, const QString &) override { return false; }
    void Inform(const QString &) override {}
    void CheckFailed(const QString &) override {}
    void OpenReleaseNotes() override {}
};

} // namespace

int main(int argc, char **argv)
{
    {
        QGuiApplication app(argc, argv);
        TempDataFolder folder;
        TestTempPath temp;
        TdmMain main;
        main.DataModuleCreate();
        TVTOptions record;
        TdmOptions options(main, record);
        options.Open();
        SilentReporter reporter;
        TVTCheckUpdate checker(options, record, reporter);
        checker.CheckNow(true);
        std::string line;
        std::getline(std::cin, line);
    }
    return FbDatabase::StopEngineBeforeExit(0);
}
