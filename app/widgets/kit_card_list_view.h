#pragma once

#include "widgets/kit_list_view.h"

#include <functional>

class QMenu;

// A KitListView of cards that carry their own buttons, under a page's header: the cards keep
// the page's widest, centred past it, and each offers the same actions in a menu (the
// secondary click or the menu key), which the list alone makes and drops.
class KitCardListView : public KitListView {
  Q_OBJECT
public:
  explicit KitCardListView(int maxWidth, QWidget *parent = nullptr);

  // The menu last opened, while it is there.
  QMenu *menu() const { return menu_; }

protected:
  // A left click was released over an item, at `at` in the viewport.
  virtual void itemClicked(const QModelIndex &index, const QPoint &at) = 0;

  // Drops the menu last made and starts an empty one.
  QMenu *startMenu(const QString &objectName);
  void addMenuEntry(const QString &icon, const QString &label, const QString &objectName,
                    bool enabled, std::function<void()> onTrigger);
  // Opens the menu made last to the left of `at`; an empty one stays closed.
  void popUpMenu(const QPoint &at);

  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void centre();

  int maxWidth_;
  QMenu *menu_ = nullptr;
};
