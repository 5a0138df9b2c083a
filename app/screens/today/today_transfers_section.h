#pragma once

#include "screens/today/today_panel.h"

// The bank transfers paid today.
class TodayTransfersSection : public TodaySectionFrame {
  Q_OBJECT
public:
  explicit TodayTransfersSection(QWidget *parent = nullptr)
      : TodaySectionFrame(QStringLiteral("todayTransfersSection"), QStringLiteral("attach_money"),
                          QStringLiteral("Transferencias"), parent) {}
};
