/*
 * Walks a fixed table of plug-ins, asks the engine for a registrar under each name and passes it
 * to the entry's function. The functions here ignore the registrar and log that nothing was
 * registered.
 */
#include "win_common/native_plugins.h"

#include "win_common/engine_library.h"
#include "win_common/host_log.h"

#include <array>
#include <string>

namespace winhost {

namespace {

// None of the plug-in libraries exists for this build: each registration says so, which
// keeps the order in which they would have run visible.
void logSkipped(std::string_view plugin) {
  hostLog("[Plugins] " + std::string(plugin) + ": no library in this build, nothing registered");
}

void registerFileSelectionPlugin(PluginRegistrar *) {
  logSkipped("FileSelection");
}
void registerSecureStoragePlugin(PluginRegistrar *) {
  logSkipped("SecureStorage");
}
void registerSharingPlugin(PluginRegistrar *) {
  logSkipped("Sharing");
}
void registerUrlLaunchingPlugin(PluginRegistrar *) {
  logSkipped("UrlLaunching");
}

// The order of the entries is the order of registration. ErrorReporting has no function, so its
// registrar is requested and nothing else happens.
constexpr std::array plugins{
    NativePlugin{"FileSelection", registerFileSelectionPlugin},
    NativePlugin{"FirebaseAuthentication", registerFirebaseAuthenticationPlugin},
    NativePlugin{"FirebaseCore", registerFirebaseCorePlugin},
    NativePlugin{"SecureStorage", registerSecureStoragePlugin},
    NativePlugin{"ErrorReporting", nullptr},
    NativePlugin{"Sharing", registerSharingPlugin},
    NativePlugin{"UrlLaunching", registerUrlLaunchingPlugin},
};

} // namespace

void registerNativePlugins(Engine &engine) {
  for (const NativePlugin &plugin : plugins) {
    // Requested before the function is tested, so that the engine sees every name in the table.
    PluginRegistrar *registrar = engine.registrarFor(plugin.registrarName);
    if (plugin.registerWith) {
      plugin.registerWith(registrar);
    }
  }
}

} // namespace winhost

extern "C" {
// C linkage keeps the exported name unmangled; the definition must match the declaration in the
// header.
void registerFirebaseCorePlugin(winhost::PluginRegistrar *) {
  winhost::logSkipped("FirebaseCore");
}
void registerFirebaseAuthenticationPlugin(winhost::PluginRegistrar *) {
  winhost::logSkipped("FirebaseAuthentication");
}
}
