#pragma once

#include "screens/today/cash_summary.h"
#include "screens/today/today_panel.h"

#include <QList>

#include <functional>
#include <optional>

class AsyncContent;
class FlowLayout;
class QLabel;
class Pill;

// "Caja del día": the day's takings in total, by payment method and by what was paid for.
class TodayCashSection : public TodayPanel {
  Q_OBJECT
public:
  explicit TodayCashSection(QWidget *parent = nullptr);

  // None while the first revenue of the day is on its way: a ring stands in for the total.
  void update(const std::optional<today::CashSummary> &summary);
  // The day's revenue could not be read: the failure with "Reintentar" stands in for the total
  // and the chips, so neither a zero nor the takings of an earlier read pass for today's.
  void showFailure(const QString &text);
  void setOnRetry(std::function<void()> retry);

  QLabel *totalLabel() const { return total_; }
  QList<Pill *> methodChips() const { return methodChips_; }
  QList<Pill *> purposeChips() const { return purposeChips_; }

private:
  QLabel *total_;
  AsyncContent *faces_;
  QWidget *methodRow_;
  QWidget *purposeRow_;
  QList<Pill *> methodChips_;
  QList<Pill *> purposeChips_;
};
