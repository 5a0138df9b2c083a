#pragma once

#include "screens/today/today_panel.h"

// The courts in play and free now.
class TodayLiveCourtsSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayLiveCourtsSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayLiveCourtsSection"), QStringLiteral("sports_tennis"),
                          QStringLiteral("Canchas"), parent) {}
};
