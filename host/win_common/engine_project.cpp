/*
 * Builds the engine's paths by joining one data folder with fixed names.
 */
#include "win_common/engine_project.h"

namespace winhost {

EngineProject EngineProject::fromDataFolder(const std::string &folder) {
  return {folder + "\\assets", folder + "\\icudtl.dat", folder + "\\app.so", {}};
}

} // namespace winhost
