#pragma once

#include "common/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

// Runs every benchmark of the executable with a Qt application object of the given kind, on the
// offscreen platform unless another is named, so fonts and painting work without a display.
template <class Application> void RunBenchmarks(int argc, char **argv)
{
    NameLocalTimeZone(); // as the programs do
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
