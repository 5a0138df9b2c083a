#pragma once

#include "screens/today/today_panel.h"

// The tabs not yet settled.
class TodayOpenTabsSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayOpenTabsSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayOpenTabsSection"), QStringLiteral("receipt_long"),
                          QStringLiteral("Cuentas abiertas"), parent) {}
};
