#pragma once

// The pixel values that the shell's own pages and dialogs are given, beside the theme's tokens.
namespace shell_style {

// The problem report: its width, the lines its field shows at first and at most, and the
// size of the failure under the field.
inline constexpr int reportDialogWidth = 480;
inline constexpr int reportFirstLines = 4;
inline constexpr int reportMostLines = 8;
inline constexpr int reportErrorPixelSize = 13;
// The least height of the report's scrolling content when the window is very short.
inline constexpr int reportMinimumContentHeight = 48;

// The permanent side navigation shows from this window width on.
inline constexpr int sidebarFromWidth = 900;

// The link in the WhatsApp fallback dialog.
inline constexpr int fallbackLinkPointSize = 13;
inline constexpr int fallbackLinkMinimumHeight = 120;

} // namespace shell_style
