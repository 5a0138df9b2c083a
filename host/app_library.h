#pragma once

#include <QLibrary>
#include <QString>

class PlatformRegistry;

// The app library loaded at run time from the "data" folder beside the executable.
class AppLibrary {
public:
  // Loads the library and resolves its two entry points; on failure `errorString()` says why.
  bool load(const QString &executableDir);
  QString errorString() const { return error_; }

  PlatformRegistry *registry() const { return registry_(); }
  void runMain() const { main_(); }

private:
  using MainFn = void (*)();
  using RegistryFn = PlatformRegistry *(*)();

  QLibrary library_;
  MainFn main_ = nullptr;
  RegistryFn registry_ = nullptr;
  QString error_;
};
