#pragma once

#include "models/tab_records.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// One line of a tab: its name (and quantity), its amount and, while the tab is open, the cross
// that takes it off at once.
class TabItemRow : public QWidget {
  Q_OBJECT
public:
  explicit TabItemRow(std::function<void()> onRemove, QWidget *parent = nullptr);

  void update(const TabItemOut &item, const QString &currency, bool removable, bool enabled);

  QLabel *nameLabel() const { return name_; }
  QLabel *amountLabel() const { return amount_; }
  QToolButton *removeButton() const { return remove_; }

private:
  QLabel *name_;
  QLabel *amount_;
  QToolButton *remove_;
};
