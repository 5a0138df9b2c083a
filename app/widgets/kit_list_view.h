#pragma once

#include <QListView>

class KitListModel;
class QTimer;

// A long or paged list painted by its delegate instead of one widget per row: items open on a
// click, Enter or Space; a secondary click, the menu key or a long press asks for the item's
// menu; the arrow keys step over section headers. It shows the rows of its own model.
class KitListView : public QListView {
  Q_OBJECT
public:
  explicit KitListView(QWidget *parent = nullptr);

  KitListModel *rows() const { return rows_; }
  // The room at the sides and above the rows, and the room the list scrolls past the last one.
  void setContentRoom(int side, int top, int bottom);
  // The key of the item at a point of the viewport, or empty.
  QString keyAt(const QPoint &point) const;
  // Runs out when the pointer has been held down on an item for the platform's long-press
  // time; the press then asks for the menu instead of opening the item.
  QTimer *longPressTimer() const { return hold_; }

signals:
  void itemActivated(const QString &key);
  // `below` is the bottom right corner of the item, on the screen, where its menu opens.
  void itemMenuRequested(const QString &key, const QPoint &below);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

private:
  bool isItem(const QModelIndex &index) const;
  void requestMenu(const QModelIndex &index);
  void longPressed();

  KitListModel *rows_;
  QTimer *hold_;
  QPersistentModelIndex pressed_;
  QPoint pressAt_;
  int bottomRoom_ = 0;
  bool barHeld_ = false;
};
