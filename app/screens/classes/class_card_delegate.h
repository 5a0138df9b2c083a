#pragma once

#include "widgets/kit_list_delegate.h"
#include "widgets/kit_list_model.h"

#include <QRect>
#include <QVariant>

// What the cards of the classes lists share in their painting: the white card with its outline,
// the chevron at its end and the row's value.
class ClassCardDelegate : public KitListDelegate {
  Q_OBJECT
public:
  using KitListDelegate::KitListDelegate;

protected:
  // The row's value as T, kept alive by `holder`; null for another kind of row.
  template <class T> static const T *valueOf(const QModelIndex &index, QVariant &holder) {
    holder = index.data(KitListModel::valueRole);
    return KitListModel::valueAs<T>(holder);
  }
  static void paintPlainCard(QPainter &painter, const QRect &box, const KitListItemState &state);
  // Paints the chevron at the right of `inner`, centred in its first `height` pixels; gives
  // where it went.
  static QRect paintChevron(QPainter &painter, const QRect &inner, int height);
};
