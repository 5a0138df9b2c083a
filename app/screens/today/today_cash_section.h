#pragma once

#include "screens/today/today_panel.h"

// The day's takings by payment method.
class TodayCashSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayCashSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayCashSection"), QStringLiteral("payments"),
                          QStringLiteral("Caja de hoy"), parent) {}
};
