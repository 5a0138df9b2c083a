/*
 * Loads the library from a path that differs only in file name between Windows and other systems,
 * then stores the two function pointers that registry() and runMain() call through, so load() must
 * return true before either is used.
 */
#include "app_library.h"

#include <QDir>

bool AppLibrary::load(const QString &executableDir) {
#ifdef Q_OS_WIN
  const QString fileName = QStringLiteral("app.dll");
#else
  const QString fileName = QStringLiteral("libapp.so");
#endif
  library_.setFileName(QDir(executableDir).filePath(QStringLiteral("data/") + fileName));
  if (!library_.load()) {
    error_ = library_.errorString();
    return false;
  }
  // QLibrary looks names up unmangled, so the library has to export both functions with C linkage.
  main_ = reinterpret_cast<MainFn>(library_.resolve("app_main"));
  registry_ = reinterpret_cast<RegistryFn>(library_.resolve("app_platform_registry"));
  if (!main_ || !registry_) {
    error_ = QStringLiteral("the app library lacks app_main or app_platform_registry");
    return false;
  }
  return true;
}
