/*
 * Keeps several widgets in one place and shows one of them at a time. Faces are added hidden, and
 * nothing shows until setCurrent picks one; current_ then points into items_ and drives the size
 * queries and the geometry. With the shown-face sizing the other faces are never measured, while
 * the largest-face sizing also asks the hidden widgets directly. Changes to the items or the shown
 * face invalidate the layout so that the parents measure again.
 */
#include "widgets/one_face_layout.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

OneFaceLayout::OneFaceLayout(QWidget *parent, Sizing sizing) : QLayout(parent), sizing_(sizing) {
  setContentsMargins(0, 0, 0, 0);
}

OneFaceLayout::~OneFaceLayout() {
  // Frees the items only; the faces themselves belong to their parent widget.
  qDeleteAll(items_);
}

void OneFaceLayout::addFace(QWidget *face) {
  addChildWidget(face);
  face->hide();
  addItem(new QWidgetItemV2(face));
}

void OneFaceLayout::addItem(QLayoutItem *item) {
  items_.append(item);
  invalidate();
}

QLayoutItem *OneFaceLayout::itemAt(int index) const {
  // Null past the end is how Qt's layout code knows to stop iterating.
  return items_.value(index, nullptr);
}

QLayoutItem *OneFaceLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) {
    return nullptr;
  }
  QLayoutItem *item = items_.takeAt(index);
  // The caller now owns the item, so current_ must not keep pointing at it; no other face is shown
  // in its place.
  if (item == current_) {
    current_ = nullptr;
  }
  invalidate();
  return item;
}

void OneFaceLayout::setCurrent(QWidget *face) {
  QLayoutItem *next = nullptr;
  for (QLayoutItem *item : items_) {
    if (item->widget() == face) {
      next = item;
    }
  }
  if (!next || next == current_) {
    return;
  }
  QWidget *old = current();
  QWidget *focus = QApplication::focusWidget();
  // Read before the old face is hidden, because hiding it makes Qt move the focus away.
  const bool focusInside = old && focus && old->isAncestorOf(focus);
  current_ = next;
  // Places the face before it shows, so it does not appear at a stale size; before the first
  // layout pass there is no rectangle to give.
  if (!geometry().isNull()) {
    face->setGeometry(contentsRect());
  }
  face->show();
  if (old) {
    old->hide();
  }
  if (focusInside) {
    QWidget *into = face->focusWidget() ? face->focusWidget() : face;
    // The focus chain is a ring, so the walk ends back at the face. The first visible Tab stop
    // inside it wins; without one, focus goes to the child that last had it, or to the face
    // itself.
    for (QWidget *candidate = face->nextInFocusChain(); candidate != face;
         candidate = candidate->nextInFocusChain()) {
      if (face->isAncestorOf(candidate) && candidate->isVisibleTo(face) &&
          (candidate->focusPolicy() & Qt::TabFocus)) {
        into = candidate;
        break;
      }
    }
    into->setFocus(Qt::OtherFocusReason);
  }
  invalidate();
}

namespace {

// A hidden face's item counts as empty: the hidden faces of the largest-face sizing are
// measured on their widgets, as Qt's stacked layout does.
QSize faceSizeHint(QWidget *face) {
  QSize size = face->sizeHint();
  // An ignored policy means the hint does not count, so such a face adds nothing in that
  // direction.
  if (face->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) {
    size.setWidth(0);
  }
  if (face->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) {
    size.setHeight(0);
  }
  return size;
}

QSize faceMinimumSize(QWidget *face) {
  return face->minimumSizeHint().expandedTo(face->minimumSize()).boundedTo(face->maximumSize());
}

} // namespace

QSize OneFaceLayout::sizeHint() const {
  if (sizing_ == Sizing::shownFace) {
    return current_ ? current_->sizeHint() : QSize(0, 0);
  }
  QSize size(0, 0);
  for (QLayoutItem *item : items_) {
    size = size.expandedTo(item == current_ ? item->sizeHint() : faceSizeHint(item->widget()));
  }
  return size;
}

QSize OneFaceLayout::minimumSize() const {
  if (sizing_ == Sizing::shownFace) {
    return current_ ? current_->minimumSize() : QSize(0, 0);
  }
  QSize size(0, 0);
  for (QLayoutItem *item : items_) {
    size =
        size.expandedTo(item == current_ ? item->minimumSize() : faceMinimumSize(item->widget()));
  }
  return size;
}

QSize OneFaceLayout::maximumSize() const {
  return current_ ? current_->maximumSize() : QLayout::maximumSize();
}

Qt::Orientations OneFaceLayout::expandingDirections() const {
  return current_ ? current_->expandingDirections() : Qt::Orientations();
}

bool OneFaceLayout::hasHeightForWidth() const {
  // The shown face alone decides this, even when the size comes from the largest one.
  return current_ && current_->hasHeightForWidth();
}

int OneFaceLayout::heightForWidth(int width) const {
  if (sizing_ == Sizing::shownFace) {
    return current_ ? current_->heightForWidth(width) : -1;
  }
  // The shown face's item keeps what it measured for recent widths; a hidden face is asked
  // itself, and one without a height for its width counts by its minimum.
  int height = minimumSize().height();
  for (QLayoutItem *item : items_) {
    // A widget without a height for its width answers -1, which never wins: with a minimum of 200
    // and answers of 340 and -1, the result is 340.
    height = qMax(height, item == current_ ? item->heightForWidth(width)
                                           : item->widget()->heightForWidth(width));
  }
  return height;
}

void OneFaceLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  if (current_) {
    current_->setGeometry(contentsRect());
  }
}
