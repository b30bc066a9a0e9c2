#include "data/FbDatabase.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    int status = 0;
    {
        // Headless unless the caller chose a platform: tests draw and measure fonts without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return FbDatabase::StopEngineBeforeExit(status);
}
