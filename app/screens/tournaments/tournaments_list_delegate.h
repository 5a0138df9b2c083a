#pragma once

#include "models/tournament_records.h"
#include "widgets/kit_list_delegate.h"

#include <QMetaType>

// What one card of the tournaments list shows: the tournament and the status it is shown with.
struct TournamentCardValues {
  TournamentOut tournament;
  QString shownStatus;

  friend bool operator==(const TournamentCardValues &, const TournamentCardValues &) = default;
};
Q_DECLARE_METATYPE(TournamentCardValues)

// Paints a tournament card: the kind's icon on the status tint, the name with its status
// badge, the kind, gender, category and start, and at the end the delete icon and a chevron.
class TournamentsListDelegate : public KitListDelegate {
  Q_OBJECT
public:
  // A picker's row shows the kind in green, the kind, whether it is under way and its start, and
  // no delete icon.
  enum class Look { card, picker };
  explicit TournamentsListDelegate(Look look = Look::card, QObject *parent = nullptr);

  // Where a card of that box has its delete icon.
  static QRect deleteRect(const QRect &box);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  Look look_;
  QFont nameFont_;
  QFont lineFont_;
  QFont badgeFont_;
};
