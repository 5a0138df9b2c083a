/*
 * Builds the single registry on first use and exports it unmangled.
 */
#include "core/platform/platform_registry.h"

PlatformRegistry &platform::registry() {
  static PlatformRegistry instance;
  return instance;
}

extern "C" Q_DECL_EXPORT PlatformRegistry *app_platform_registry() {
  return &platform::registry();
}
