#pragma once

#include "widgets/kit_list_delegate.h"

class QAbstractItemView;
class RemoteImageCache;

// Paints an open match as its card, `columns` to a row of the grid: the time and place with the
// ring of places taken, the overlapping faces of who joined and, while places are left, the
// button that adds players; a full match shows "Completo" instead.
class OpenMatchCardDelegate : public KitListDelegate {
  Q_OBJECT
public:
  // Faces come from `faces`, which outlives the delegate (the grid owns both).
  OpenMatchCardDelegate(QAbstractItemView *view, RemoteImageCache *faces);

  // The card within the cell the view gives it; the rest of the cell is the gap to its
  // neighbours.
  static QRect cardRect(const QRect &cell, const QModelIndex &index);
  // Where a card has its i-th face and its "Agregar jugadores" button.
  static QRect avatarRect(const QRect &card, int i);
  static QRect addButtonRect(const QRect &card);
  static QRect badgeRect(const QRect &card);

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  int rowWidth() const;
  void paintAvatars(QPainter &painter, const QRect &card, const QVariant &value) const;
  void paintBadge(QPainter &painter, const QRect &card) const;
  void paintButton(QPainter &painter, const QRect &card) const;

  QAbstractItemView *view_;
  RemoteImageCache *faces_;
  QFont titleFont_;
  QFont placeFont_;
  QFont initialFont_;
  QFont badgeFont_;
  QFont buttonFont_;
};
