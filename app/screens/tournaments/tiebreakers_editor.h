#pragma once

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <memory>

class CardFrame;
class CollapsibleSection;
class QLabel;
class QVBoxLayout;
class TiebreakerRow;

// Puts the criteria that break ties into the order they apply, by dragging their rows, inside
// the folded section "Orden de desempate" whose subtitle names the first two. It only reorders:
// it shows the list it is given and hands out the whole list in its new order.
class TiebreakersEditor : public QWidget {
  Q_OBJECT
public:
  explicit TiebreakersEditor(const QStringList &value, QWidget *parent = nullptr);
  ~TiebreakersEditor() override;

  QStringList value() const { return list_; }
  // Shows another list; rows keep their identity by key, so a key stored twice shows once.
  void setValue(const QStringList &value);
  // Drops the row at `from` at the gap `to` (0 above the first row, the count below the last),
  // as a drag does, and hands out the new order: the rows as shown, each key once.
  void moveEntry(int from, int to);
  CollapsibleSection *section() const { return section_; }
  QWidget *rowsArea() const { return rowsArea_; }
  // The rows in the order shown.
  QList<TiebreakerRow *> rows() const;

signals:
  void changed(const QStringList &order);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Rows;
  int rowAt(int y) const;
  int gapAt(int y) const;
  void showDropAt(int gap);
  void endDrag();

  QStringList list_;
  // The keys of the rows, in order: the list without repeats.
  QStringList shown_;
  CollapsibleSection *section_;
  QWidget *rowsArea_;
  QVBoxLayout *rowsLayout_;
  CardFrame *dropLine_;
  std::unique_ptr<Rows> rows_;
  int dragFrom_ = -1;
  bool dragging_ = false;
  QPoint pressAt_;
};

// One criterion of the list: its place counted from 1 in a small circle, then its label.
class TiebreakerRow : public QWidget {
  Q_OBJECT
public:
  explicit TiebreakerRow(const QString &key, QWidget *parent = nullptr);

  QString key() const { return key_; }
  void setPosition(int position);
  int position() const { return position_; }
  QString label() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString key_;
  int position_ = 0;
  QLabel *label_;
};
