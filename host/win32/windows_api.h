#pragma once

// The system's headers in the order they need: the others build on windows.h.
// clang-format off
#include <windows.h>
#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <shellscalingapi.h>
// clang-format on
