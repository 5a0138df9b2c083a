#pragma once

#include "core/theme/theme_tokens.h"

// The measures of the kit's pill (`widgets/pill.h`), one set per kind of pill the panel shows.
struct PillMetrics {
  int height = 22;
  int paddingX = 8;
  // Between the icon or the dot and the text.
  int gap = 6;
  int iconSize = 14;
  int dot = 6;
  // How strongly the pill is tinted with its colour.
  double tint = 0.12;
  theme::TextStyle textStyle = theme::TextStyle::labelMedium;
  bool bold = false;
  // The corners; larger than half the height rounds the ends fully.
  int radius = theme::radii::full;
  // A pill that may be squeezed below its text's width: the text is cut with "…" and read whole
  // in the tooltip. Otherwise the pill keeps its size.
  bool shrinks = false;
};

namespace theme::pills {

// A state: an optional dot and bold text, never squeezed.
inline constexpr PillMetrics status{.bold = true};
// A name or a tag beside others in a row (the day view's players and tournaments): an icon and
// the text, squeezed when the row runs out of room.
inline constexpr PillMetrics tag{.height = 26, .paddingX = 10, .shrinks = true};
// An amount or a count of the day view's money sections: a plain lead and a bold figure.
inline constexpr PillMetrics money{.height = 28, .paddingX = 10, .gap = 4, .bold = true};
// The same as one of a row of chips that can stand out (the cash by method and by purpose).
inline constexpr PillMetrics moneyChip{
    .height = 28, .paddingX = 10, .gap = 4, .bold = true, .radius = theme::radii::chip};

} // namespace theme::pills
