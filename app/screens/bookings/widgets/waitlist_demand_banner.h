#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/booking_records.h"

#include <QDate>
#include <QList>

class QHBoxLayout;
class QLabel;
class TapScale;

// How many court wishes of the club's waitlist concern the day chosen in the hub; takes no space
// when none does. A tap opens the sheet that lists them. It only shows: nothing is changed here.
class WaitlistDemandBanner : public Screen {
  Q_OBJECT
public:
  explicit WaitlistDemandBanner(QWidget *parent = nullptr);

  void setMaxWidth(int width);
  void setHorizontalPadding(int padding);

  // The wishes the banner counts now, in the service's order.
  const QList<WaitlistEntryOut> &shownEntries() const { return entries_; }

protected:
  void render() override;

private:
  void showDetail(const QList<WaitlistEntryOut> &entries, const QDate &day);

  QHBoxLayout *row_;
  TapScale *box_;
  QLabel *text_;
  QList<WaitlistEntryOut> entries_;
  QDate day_;
  ActionBusy showing_;
};
