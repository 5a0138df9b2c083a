#pragma once

#include "screens/classes/class_card_delegate.h"

#include <QFont>

// Paints a student's row: the avatar's initial on its tinted circle, the name, the next class,
// the chips of plans, classes to come and classes attended, and the chevron.
class StudentTileDelegate : public ClassCardDelegate {
  Q_OBJECT
public:
  explicit StudentTileDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont nameFont_;
  QFont smallFont_;
  QFont chipFont_;
  QFont initialFont_;
};
