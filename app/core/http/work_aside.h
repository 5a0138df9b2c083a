#pragma once

#include "core/platform/run_aside.h"

#include <QtGlobal>

// Reading a few MB of JSON takes long enough to be seen as a frozen window: from this size on
// an answer is decoded and read on a worker thread while the window goes on painting.
constexpr qsizetype readAsideFrom = 512 * 1024;
