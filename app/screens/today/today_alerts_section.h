#pragma once

#include "screens/today/today_panel.h"

// What needs the desk's attention now.
class TodayAlertsSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayAlertsSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayAlertsSection"), QStringLiteral("notifications"),
                          QStringLiteral("Alertas"), parent) {}
};
