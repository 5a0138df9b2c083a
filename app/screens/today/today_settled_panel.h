#pragma once

#include "core/ui/keyed_list.h"
#include "models/tab_records.h"
#include "screens/today/today_fold_header.h"
#include "screens/today/today_list_row.h"
#include "screens/today/today_panel.h"

#include <memory>

class ElidedLabel;
class QLabel;
class QVBoxLayout;

// One tab settled today: its name, how it was paid and its total.
class TodaySettledRow : public TodayListRow {
  Q_OBJECT
public:
  explicit TodaySettledRow(const TabSummaryOut &tab, QWidget *parent = nullptr);
  void setTab(const TabSummaryOut &tab);
  const TabSummaryOut &tab() const { return tab_; }
  ElidedLabel *nameLabel() const { return name_; }
  QLabel *methodLabel() const { return method_; }
  QLabel *totalLabel() const { return total_; }

private:
  TabSummaryOut tab_;
  ElidedLabel *name_;
  QLabel *method_;
  QLabel *total_;
};

// "Cobradas hoy": the tabs settled today under a header that folds and unfolds them; folded
// until the desk unfolds it.
class TodaySettledPanel : public TodayPanel {
  Q_OBJECT
public:
  explicit TodaySettledPanel(QWidget *parent = nullptr);
  void update(const QList<TabSummaryOut> &settled);
  bool isUnfolded() const { return unfolded_; }
  // As a click on the header does.
  void toggle();

  TodayFoldHeader *header() const { return header_; }
  QLabel *titleLabel() const { return title_; }
  QLabel *totalLabel() const { return total_; }
  QList<TodaySettledRow *> rows() const;

signals:
  void tabOpened(const QString &tabId);

private:
  void redraw();

  TodayFoldHeader *header_;
  QLabel *title_;
  QLabel *total_;
  QWidget *body_;
  QVBoxLayout *rowsLayout_;
  std::unique_ptr<KeyedList<TabSummaryOut, TodaySettledRow>> rows_;
  QList<TabSummaryOut> settled_;
  bool unfolded_ = false;
};
