#pragma once

#include "models/player_records.h"
#include "widgets/kit_list_delegate.h"

#include <QMetaType>

Q_DECLARE_METATYPE(PlayerDirectoryItem)

// Paints a player of the directory as its tile: the initial on a green disc, the name with the
// category badge, where the player lives and a chevron; and the row that says a further page
// is on its way.
class RemoteImageCache;

class PlayerDirectoryDelegate : public KitListDelegate {
  Q_OBJECT
public:
  // Faces come from `faces`, which outlives the delegate (the list owns both).
  explicit PlayerDirectoryDelegate(RemoteImageCache *faces, QObject *parent = nullptr);

  // The key of the row at the end of a list that may go on.
  static QString loadingKey() { return QStringLiteral("loading-more"); }

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  void paintLoading(QPainter &painter, const QRect &box) const;

  RemoteImageCache *faces_;
  QFont nameFont_;
  QFont placeFont_;
  QFont badgeFont_;
  QFont initialFont_;
};
