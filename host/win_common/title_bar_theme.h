#pragma once

#include <cstdint>
#include <optional>

namespace winhost {

enum class TitleBarTheme { dark, light };

// The title bar that follows the system's app theme, from the registry's "AppsUseLightTheme"
// (0 means the apps are dark). Nothing when the value could not be read: the title bar then
// keeps the look the system gave it.
std::optional<TitleBarTheme> titleBarThemeFor(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace winhost
