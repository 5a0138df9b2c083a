#pragma once

#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"

// The looks the tournament's sharing pieces share.
namespace sharing_style {

// The pale rounded box that holds a posted announcement and the TV link's text.
inline CardMetrics paleBox(int endPadding) {
  CardMetrics metrics;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.border = metrics.background;
  metrics.radius = theme::radii::listTile;
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::sm, endPadding, theme::spacing::sm);
  return metrics;
}

} // namespace sharing_style
