/*
 * Keeps cards centred within a widest width and gives their list one menu at a time. The
 * constructor and each resize recompute the side margins. A menu is built in order: startMenu,
 * then addMenuEntry for its actions, then popUpMenu, because the last two work on the menu most
 * recently started.
 */
#include "widgets/kit_card_list_view.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

KitCardListView::KitCardListView(int maxWidth, QWidget *parent)
    : KitListView(parent), maxWidth_(maxWidth) {
  centre();
}

QMenu *KitCardListView::startMenu(const QString &objectName) {
  // Only this list makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    menu_->deleteLater();
  }
  menu_ = new QMenu(this);
  menu_->setObjectName(objectName);
  return menu_;
}

void KitCardListView::addMenuEntry(const QString &icon, const QString &label,
                                   const QString &objectName, bool enabled,
                                   std::function<void()> onTrigger) {
  QAction *item = menu_->addAction(materialIcon(icon), label);
  item->setObjectName(objectName);
  item->setEnabled(enabled);
  connect(item, &QAction::triggered, this, std::move(onTrigger));
}

void KitCardListView::popUpMenu(const QPoint &at) {
  if (menu_ && !menu_->isEmpty()) {
    // The shift by the menu's own width puts its right edge at `at`, so it opens leftwards.
    menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
  }
}

void KitCardListView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  KitListView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && index.isValid()) {
    // Any valid row under the release counts, a header too, wherever the press began.
    itemClicked(index, at);
  }
}

void KitCardListView::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  centre();
}

void KitCardListView::centre() {
  // The same room as the header above: 16 at the sides, centred past the widest.
  const int room = theme::spacing::lg;
  // With a width of 1000 and maxWidth_ 600, 1000 - 32 - 600 leaves 368, so each side gets 16 + 184
  // = 200. At a width of 400 the difference is negative and the side stays 16.
  const int side = room + std::max(0, (width() - 2 * room - maxWidth_) / 2);
  setContentRoom(side, theme::spacing::md, theme::spacing::xxl);
}
