#pragma once

#include <string>
#include <vector>

namespace winhost {

// Where the UI engine finds its assets, its ICU data and the compiled app, and the arguments
// for the app's entry. Relative paths are resolved by the engine against the executable's
// folder.
struct EngineProject {
  std::string assetsPath;
  std::string icuDataPath;
  std::string appLibraryPath;
  std::vector<std::string> entryPointArguments;

  static EngineProject fromDataFolder(const std::string &folder);
};

} // namespace winhost
