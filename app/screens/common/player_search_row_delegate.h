#pragma once

#include "models/player_records.h"
#include "widgets/kit_list_delegate.h"

#include <QMetaType>

Q_DECLARE_METATYPE(PlayerSearchResult)

// A player found by the search: the name's initial in a disc, the name and the e-mail below it
// when there is one.
class PlayerSearchRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit PlayerSearchRowDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont nameFont_;
  QFont emailFont_;
  QFont initialFont_;
};
