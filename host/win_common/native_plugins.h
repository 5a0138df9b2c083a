#pragma once

#include <string_view>

namespace winhost {

class Engine;
class PluginRegistrar;

// One native plug-in: the name under which it asks the engine for its registrar, and its
// registration entry (none when only the registrar is requested).
struct NativePlugin {
  std::string_view registrarName;
  void (*registerWith)(PluginRegistrar *registrar);
};

// Registers the native plug-ins with a running engine, in their fixed order.
void registerNativePlugins(Engine &engine);

} // namespace winhost

// The registration entries of the two plug-ins linked into the executable, which the Windows
// program also exports.
extern "C" {
void registerFirebaseCorePlugin(winhost::PluginRegistrar *registrar);
void registerFirebaseAuthenticationPlugin(winhost::PluginRegistrar *registrar);
}
