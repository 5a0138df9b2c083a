#pragma once

#include "models/tab_records.h"
#include "screens/today/today_list_row.h"

class ElidedLabel;
class IconLabel;
class QLabel;
class TodayInitialBadge;

// One open tab: its owner's initial, name and item count, and what is still owed on it.
class TodayTabRow : public TodayListRow {
  Q_OBJECT
public:
  explicit TodayTabRow(const TabSummaryOut &tab, QWidget *parent = nullptr);
  void setTab(const TabSummaryOut &tab);
  const TabSummaryOut &tab() const { return tab_; }

  TodayInitialBadge *badge() const { return badge_; }
  ElidedLabel *nameLabel() const { return name_; }
  QLabel *countLabel() const { return count_; }
  QLabel *balanceLabel() const { return balance_; }

private:
  TabSummaryOut tab_;
  TodayInitialBadge *badge_;
  ElidedLabel *name_;
  QLabel *count_;
  QLabel *balance_;
};
