#pragma once

#include "core/ui/keyed_list.h"
#include "models/booking_records.h"

#include <QList>
#include <QWidget>

#include <memory>

class ListTileCard;
class QLabel;
class QVBoxLayout;

// The players waiting for a place in a class session, in the service's order. It shows
// nothing while they load, when they failed or when nobody waits.
class WaitlistSection : public QWidget {
  Q_OBJECT
public:
  explicit WaitlistSection(QWidget *parent = nullptr);

  void update(const QList<WaitlistEntryOut> &entries);

  QLabel *headingLabel() const { return heading_; }

private:
  QLabel *heading_;
  QVBoxLayout *rows_;
  std::unique_ptr<KeyedList<WaitlistEntryOut, ListTileCard>> list_;
};
