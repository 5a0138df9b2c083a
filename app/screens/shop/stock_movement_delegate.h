#pragma once

#include "widgets/kit_list_delegate.h"

#include <QFont>

// Paints a movement of the stock history: the kind's icon, its label over its time and the
// stock left, and the change in units at the end.
class StockMovementDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit StockMovementDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont labelFont_;
  QFont detailFont_;
  QFont changeFont_;
};
