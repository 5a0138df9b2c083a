/*
 * Connects a list view to its card delegate, turns the key of an activated row back into a record
 * id, and recomputes the side room on each resize to keep the cards centred.
 */
#include "screens/classes/class_card_list.h"

#include "screens/classes/classes_style.h"
#include "widgets/kit_list_delegate.h"

#include <QResizeEvent>

#include <algorithm>

ClassCardList::ClassCardList(Spec spec, KitListDelegate *delegate,
                             std::function<void(const QString &)> onOpen, QWidget *parent)
    : KitListView(parent), spec_(std::move(spec)), onOpen_(std::move(onOpen)) {
  // setItemDelegate does not take ownership, so the list becomes the parent and deletes the
  // delegate.
  delegate->setParent(this);
  delegate->setRowSpacing(spec_.rowSpacing);
  setItemDelegate(delegate);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    // Keys under another prefix are ignored; with the prefix "s:", the key "s:42" opens "42".
    if (key.startsWith(spec_.keyPrefix) && onOpen_) {
      onOpen_(key.mid(spec_.keyPrefix.size()));
    }
  });
  centre();
}

void ClassCardList::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  centre();
}

void ClassCardList::centre() {
  // With a tileSide of 16 and a maxWidth of 600, a view 1000 wide gets 200 + 16 = 216 a side; one
  // 400 wide would get -84 and falls back to 16.
  const int side =
      std::max(classes_style::tileSide, (width() - spec_.maxWidth) / 2 + classes_style::tileSide);
  setContentRoom(side, spec_.top, spec_.bottom);
}
