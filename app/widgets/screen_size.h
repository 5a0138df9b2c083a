#pragma once

class QWidget;

// The four width classes of the window that every page shares. The order matters: paddings
// and widths grow with it.
enum class ScreenSize { phone, tablet, desktop, wide };

// By the window's width in logical pixels: phone below 700, tablet below 1100, desktop below
// 1440, wide from 1440. A width that is not a number counts as phone.
ScreenSize screenSizeOf(double windowWidth);
// By the width of the widget's window (not of the widget itself).
ScreenSize screenSizeOf(const QWidget *widget);

bool isPhone(ScreenSize size);
bool isCompact(ScreenSize size);
bool isWideOrAbove(ScreenSize size);

// Side padding of a page: 16, 24, 32, 40.
int responsivePadding(ScreenSize size);

inline constexpr int unboundedWidth = 1 << 24;
// Maximum page width including its padding: unbounded, unbounded, 1160, 1360.
int responsiveMaxContentWidth(ScreenSize size);

inline constexpr int formMaxWidth = 720;
