#pragma once

#include "core/ui/keyed_list.h"
#include "models/tab_records.h"

#include <QWidget>

#include <memory>

class AsyncContent;
class MaterialButton;
class QLabel;
class QVBoxLayout;
class TodayPanel;
class TodaySettledPanel;
class TodayTabRow;

// "Cuentas abiertas": every open tab with what it still owes and the total still to collect,
// a way to start a new charge, and below them the tabs settled today.
class TodayOpenTabsSection : public QWidget {
  Q_OBJECT
public:
  explicit TodayOpenTabsSection(QWidget *parent = nullptr);
  // `open` is the latest list there is (empty before the first one); `failed` only when the
  // list failed with none earlier to show. `staleFailure`, the failure of a later read, shows as
  // a line above the list kept from before.
  void update(const QList<TabSummaryOut> &open, bool failed, const QList<TabSummaryOut> &settled,
              const QString &staleFailure = QString());

  MaterialButton *chargeButton() const { return chargeButton_; }
  QWidget *errorPanel() const;
  QWidget *emptyPanel() const;
  QWidget *listPanel() const;
  QLabel *totalLabel() const { return total_; }
  TodaySettledPanel *settledPanel() const { return settled_; }
  QList<TodayTabRow *> rows() const;

signals:
  void tabOpened(const QString &tabId);
  void chargeRequested();
  void retryRequested();

private:
  MaterialButton *chargeButton_;
  TodayPanel *list_;
  AsyncContent *faces_;
  QVBoxLayout *rowsLayout_;
  QLabel *total_;
  TodaySettledPanel *settled_;
  std::unique_ptr<KeyedList<TabSummaryOut, TodayTabRow>> rows_;
};
