#pragma once

#include "screens/classes/class_card_delegate.h"

#include <QFont>

// Paints a session's card: its fill ring with the places taken, the start, the price per
// person and, when full, the players waiting; under them the revenue bar and its figures.
class SessionTileDelegate : public ClassCardDelegate {
  Q_OBJECT
public:
  explicit SessionTileDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont dateFont_;
  QFont smallFont_;
  QFont waitlistFont_;
  QFont figuresFont_;
};
