#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;

// A line of a day view panel: a thin divider above it, then its content on one row. A tappable
// one answers a click or Return, Enter or Space with activated().
class TodayListRow : public QWidget {
  Q_OBJECT
public:
  explicit TodayListRow(QWidget *parent = nullptr);
  QHBoxLayout *row() const { return row_; }
  // The first line of a panel has no divider above it.
  void setDividerVisible(bool visible);
  void setTappable(bool tappable);
  bool isTappable() const { return tappable_; }

signals:
  void activated();

protected:
  bool event(QEvent *event) override;

private:
  // Set before the children are made: adding each one sends this row an event, which event()
  // reads the flag to answer.
  bool tappable_ = false;
  QFrame *divider_;
  QHBoxLayout *row_;
};

// Hides the divider of the first of `rows`, shows the others'.
template <class Row> void showDividersBetween(const QList<Row *> &rows) {
  for (qsizetype i = 0; i < rows.size(); ++i)
    rows[i]->setDividerVisible(i > 0);
}
