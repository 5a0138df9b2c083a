/*
 * Maps the registry value to a theme: 0 is dark, other numbers light, nullopt nothing.
 */
#include "win_common/title_bar_theme.h"

namespace winhost {

std::optional<TitleBarTheme> titleBarThemeFor(std::optional<std::uint32_t> appsUseLightTheme) {
  if (!appsUseLightTheme) {
    return std::nullopt;
  }
  return *appsUseLightTheme == 0 ? TitleBarTheme::dark : TitleBarTheme::light;
}

} // namespace winhost
