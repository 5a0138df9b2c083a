#pragma once

#include "screens/today/today_panel.h"

// The bookings about to start.
class TodayUpcomingSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayUpcomingSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayUpcomingSection"), QStringLiteral("schedule"),
                          QStringLiteral("Próximas reservas"), parent) {}
};
