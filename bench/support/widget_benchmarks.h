#pragma once

#include "core/theme/app_theme.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

// Runs the benchmarks of widgets as the panel shows them: on the offscreen platform, in the
// panel's theme and the club's time zone.
inline int runWidgetBenchmarks(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "America/Argentina/Buenos_Aires");
  QApplication application(argc, argv);
  applyAppTheme(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
