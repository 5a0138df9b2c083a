#pragma once

#include "models/player_records.h"
#include "widgets/kit_list_delegate.h"

#include <QList>
#include <QMetaType>

// An entry of the ranking at its place (1 for the first of the loaded list).
struct PlacedRankingEntry {
  int position = 0;
  PlayerRankingEntry entry;
  friend bool operator==(const PlacedRankingEntry &, const PlacedRankingEntry &) = default;
};
// The first three, in place order.
struct RankingPodium {
  QList<PlayerRankingEntry> places;
  friend bool operator==(const RankingPodium &, const RankingPodium &) = default;
};

Q_DECLARE_METATYPE(PlacedRankingEntry)
Q_DECLARE_METATYPE(RankingPodium)

// Paints the ranking: the podium (second, first, third side by side), a row per entry with
// its place, name, matches and rating, and the row of a page on its way.
class RankingRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit RankingRowDelegate(QObject *parent = nullptr);

  static QString podiumKey() { return QStringLiteral("podium"); }
  static QString loadingKey() { return QStringLiteral("loading-more"); }
  // The place (1, 2 or 3) of the podium's column under x in a row `width` wide.
  static int podiumPlaceAt(int x, int width);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  void paintTile(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const PlacedRankingEntry &placed) const;
  void paintPodium(QPainter &painter, const QRect &box, const RankingPodium &podium) const;
  void paintPlace(QPainter &painter, const QRect &column, int place,
                  const PlayerRankingEntry &entry) const;
  void paintLoading(QPainter &painter, const QRect &box) const;

  QFont nameFont_;
  QFont captionFont_;
  QFont ratingFont_;
  QFont numberFont_;
};
