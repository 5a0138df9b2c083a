#pragma once

#include "screens/today/today_panel.h"

// The tournaments being played now.
class TodayLiveTournamentsSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayLiveTournamentsSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayLiveTournamentsSection"),
                          QStringLiteral("emoji_events"), QStringLiteral("Torneos en juego"),
                          parent) {}
};
