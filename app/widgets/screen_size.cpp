/*
 * Sorts window widths into classes and gives the page measures for each class, checking limits
 * from the widest down so the first match decides.
 */
#include "widgets/screen_size.h"

#include <QWidget>

ScreenSize screenSizeOf(double windowWidth) {
  // Comparisons with NaN are false, so a width that is not a number falls through to phone.
  if (windowWidth >= 1440) {
    return ScreenSize::wide;
  }
  if (windowWidth >= 1100) {
    return ScreenSize::desktop;
  }
  if (windowWidth >= 700) {
    return ScreenSize::tablet;
  }
  return ScreenSize::phone;
}

ScreenSize screenSizeOf(const QWidget *widget) {
  // Without a widget there is no window to measure, so null counts as phone.
  return widget ? screenSizeOf(double(widget->window()->width())) : ScreenSize::phone;
}

bool isPhone(ScreenSize size) {
  return size == ScreenSize::phone;
}
bool isCompact(ScreenSize size) {
  return size == ScreenSize::phone || size == ScreenSize::tablet;
}
bool isWideOrAbove(ScreenSize size) {
  return !isCompact(size);
}

int responsivePadding(ScreenSize size) {
  switch (size) {
  case ScreenSize::phone:
    return 16;
  case ScreenSize::tablet:
    return 24;
  case ScreenSize::desktop:
    return 32;
  case ScreenSize::wide:
    return 40;
  }
  // Reached only by a value outside the enumerators, which gets the phone padding.
  return 16;
}

int responsiveMaxContentWidth(ScreenSize size) {
  switch (size) {
  case ScreenSize::desktop:
    return 1160;
  case ScreenSize::wide:
    return 1360;
  default:
    // Phone and tablet share this huge limit, so taking the smaller of it and a real width leaves
    // the width unchanged.
    return unboundedWidth;
  }
}
