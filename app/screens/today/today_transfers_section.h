#pragma once

#include "core/ui/keyed_list.h"
#include "screens/today/today_fold_header.h"
#include "screens/today/today_panel.h"
#include "screens/today/transfer_groups.h"

#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

class QVBoxLayout;
class Pill;
class TodayTransferRow;

// "Transferencias": today's bank transfers in three groups under a header that opens and
// closes them. Until the person chooses, the section is open exactly while a proof waits to be
// checked; once they choose, their choice holds whatever arrives.
class TodayTransfersSection : public TodayPanel {
  Q_OBJECT
public:
  explicit TodayTransfersSection(QWidget *parent = nullptr);

  // An empty list (also while loading or after a failure) hides the whole section.
  void update(const QList<TransferActivityOut> &transfers, const QDateTime &now);
  bool isExpanded() const { return expanded_; }
  std::optional<bool> expandChoice() const { return expandChoice_; }
  // Opens or closes the rows, as a click on the header does.
  void toggle();

  TodayFoldHeader *header() const { return header_; }
  QList<Pill *> pills() const { return pills_; }
  QList<TodayTransferRow *> rows() const;

signals:
  // A proof to check was clicked: it is confirmed or rejected in the WhatsApp inbox.
  void inboxRequested();

private:
  void redraw();

  TodayFoldHeader *header_;
  QWidget *pillBox_;
  QWidget *body_;
  QVBoxLayout *rowsLayout_;
  std::unique_ptr<KeyedList<today::TransferLine, TodayTransferRow>> rows_;
  QList<Pill *> pills_;
  QList<TransferActivityOut> transfers_;
  QDateTime now_;
  std::optional<bool> expandChoice_;
  bool expanded_ = false;
};
