#pragma once

#include "screens/today/today_list_row.h"
#include "screens/today/transfer_groups.h"

class IconBadge;
class IconLabel;
class QLabel;

// One line of the transfers section; a proof to check opens the inbox when clicked.
class TodayTransferRow : public TodayListRow {
  Q_OBJECT
public:
  explicit TodayTransferRow(const today::TransferLine &line, QWidget *parent = nullptr);
  void setLine(const today::TransferLine &line);
  const today::TransferLine &line() const { return line_; }
  QLabel *titleLabel() const { return title_; }
  QLabel *captionLabel() const { return caption_; }
  QLabel *amountLabel() const { return amount_; }

private:
  today::TransferLine line_;
  IconBadge *badge_;
  QLabel *title_;
  QLabel *caption_;
  QLabel *amount_;
  IconLabel *chevron_;
};
