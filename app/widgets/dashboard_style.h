#pragma once

#include "core/theme/theme_tokens.h"

#include <QColor>

// How the dashboard figures are drawn. Each self-painted figure takes one of these, with the
// look of the statistics page as its default.

struct TrendBadgeMetrics {
  int height = 22;
  int paddingX = 8;
  int glyphSize = 12;
  int gap = 4;
  // The pill's tint: the state's colour at this opacity, stronger on the dark card.
  double tint = 0.12;
  double tintOnDark = 0.2;
};

struct DashboardHeroMetrics {
  int padding = 24;
  int radius = 24;
  int gap = 16;
  int revenuePixelSize = 34;
  // The smallest size the revenue is shrunk to before it is cut.
  int revenueMinPixelSize = 14;
  int gaugeSide = 96;
  double gaugeStroke = 9;
  // The gauge's label under the ring.
  int gaugeCaptionHeight = 18;
  double glowOpacity = 0.45;
  double mutedTextOpacity = 0.72;
  double trackOpacity = 0.16;
};

struct KpiTileMetrics {
  int iconTile = 36;
  int iconTileRadius = 10;
  int icon = 20;
  double iconTint = 0.12;
  int valuePixelSize = 22;
  int valueWeight = 800;
  int gapBelowIcon = 12;
};

// Every panel of the dashboard has this inner padding.
inline constexpr int dashboardPanelPadding = 18;

struct SparklineMetrics {
  int height = 90;
  double lineWidth = 2.5;
  double dotRadius = 4;
  // The area under the line fades from this opacity at the line to nothing at the bottom.
  double areaOpacity = 0.22;
  QColor color = theme::color(theme::colors::primary);
};

struct OccupancyRowMetrics {
  int height = 28;
  int nameWidth = 96;
  int percentWidth = 44;
  int gap = 10;
  int barHeight = 8;
  QColor track = theme::color(theme::colors::outline);
};

struct MeterBarMetrics {
  int height = 6;
  QColor track = theme::color(theme::colors::outline);
};

struct CupoRingMetrics {
  int size = 44;
  double stroke = 4;
  QColor track = theme::color(theme::colors::outline);
};

struct StatusBadgeMetrics {
  int height = 22;
  int paddingX = 8;
  int dot = 6;
  int gap = 6;
  double tint = 0.12;
};
