/*
 * Feeds product rows to a painted list and tells apart a click on a row from one on its adjust
 * button. The rows are keyed by product id, which lookups, rectangles and signals all share. The
 * button is only painted, so its place is computed again from the row's rectangle for presses and
 * tooltips. A press records in pressedAdjust_ whether it hit the button, and the activation that
 * follows reads that flag to choose which signal to emit.
 */
#include "screens/shop/inventory_list.h"

#include "screens/shop/inventory_row_delegate.h"
#include "widgets/kit_list_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <utility>

namespace {

// Gives the product's name for the accessible text role and, for other roles, the subtitle
// followed by the tag's text if there is one. A row holding some other value type gives an empty
// text.
QString describe(const KitListRow &row, int role) {
  const auto *values = KitListModel::valueAs<StockProductRowValues>(row.value);
  if (!values) {
    return QString();
  }
  if (role == Qt::AccessibleTextRole) {
    return values->product.name;
  }
  return values->tag ? values->subtitle + QStringLiteral(", ") + values->tag->text
                     : values->subtitle;
}

} // namespace

InventoryList::InventoryList(const QString &accessibleName, QWidget *parent) : KitListView(parent) {
  setAccessibleName(accessibleName);
  setItemDelegate(new InventoryRowDelegate(this));
  rows()->setDescriber(describe);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    // Reading the flag also clears it, so one press on the button cannot turn a later activation
    // into an adjustment.
    if (std::exchange(pressedAdjust_, false)) {
      emit adjustRequested(key);
      return;
    }
    emit productOpened(key);
  });
}

void InventoryList::setProducts(const QList<StockProductRowValues> &values) {
  QList<KitListRow> made;
  for (const StockProductRowValues &row : values) {
    made.append({row.product.id, KitListRow::Kind::item, QVariant::fromValue(row)});
  }
  rows()->setRows(std::move(made));
}

const StockProductRowValues *InventoryList::rowOf(const QString &productId) const {
  return rows()->valueOf<StockProductRowValues>(productId);
}

QStringList InventoryList::productIds() const {
  QStringList ids;
  for (const KitListRow &row : rows()->rows()) {
    ids << row.key;
  }
  return ids;
}

QRect InventoryList::rowRectOf(const QString &productId) const {
  const QModelIndex index = rows()->indexOf(productId);
  // The rectangle is in viewport coordinates, the same as the mouse and tooltip positions it is
  // compared with.
  return index.isValid() ? visualRect(index) : QRect();
}

QRect InventoryList::adjustRectOf(const QString &productId) const {
  const StockProductRowValues *row = rowOf(productId);
  const QRect box = rowRectOf(productId);
  if (!row || !row->adjustable || !box.isValid()) {
    return QRect();
  }
  // The row's card lies below the room between rows; its button is centred in the card.
  const QModelIndex index = rows()->indexOf(productId);
  // The first row has no gap above it, so its box stays as it is; later ones start 8 pixels lower.
  // Without this shift the clickable area would not match the painted button.
  const int above = index.row() > 0 ? InventoryRowDelegate::rowGap : 0;
  return InventoryRowDelegate::adjustRect(box.adjusted(0, above, 0, 0));
}

QString InventoryList::adjustAt(const QPoint &point) const {
  const QString key = keyAt(point);
  return !key.isEmpty() && adjustRectOf(key).contains(point) ? key : QString();
}

void InventoryList::mousePressEvent(QMouseEvent *event) {
  // Set before the base class handles the press, so that an activation arising from it finds the
  // flag up to date.
  pressedAdjust_ = !adjustAt(event->position().toPoint()).isEmpty();
  KitListView::mousePressEvent(event);
}

void InventoryList::keyPressEvent(QKeyEvent *event) {
  // Enter opens the product whatever was clicked last.
  pressedAdjust_ = false;
  KitListView::keyPressEvent(event);
}

bool InventoryList::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    const auto *help = static_cast<QHelpEvent *>(event);
    // Tooltip events are answered here for the whole list: off a button any shown tip is hidden,
    // and the base class does not get the event.
    if (!adjustAt(help->pos()).isEmpty()) {
      QToolTip::showText(help->globalPos(), QStringLiteral("Ajustar stock"), viewport());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return KitListView::viewportEvent(event);
}
