#pragma once

#include "screens/today/today_list_row.h"
#include "screens/today/transfer_groups.h"

class ElidedLabel;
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
  ElidedLabel *titleLabel() const { return title_; }
  ElidedLabel *captionLabel() const { return caption_; }
  QLabel *amountLabel() const { return amount_; }

private:
  today::TransferLine line_;
  IconBadge *badge_;
  ElidedLabel *title_;
  ElidedLabel *caption_;
  QLabel *amount_;
  IconLabel *chevron_;
};
