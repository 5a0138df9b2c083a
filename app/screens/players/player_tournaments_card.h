#pragma once

#include "core/ui/keyed_list.h"
#include "models/player_records.h"
#include "screens/players/player_card_parts.h"

#include <memory>
#include <utility>

class IconBadge;
class Pill;
class QLabel;

// One tournament the player took part in: its mark by place, name, club and date, how many
// took part and the place reached.
class PlayerTournamentResultTile : public QWidget {
  Q_OBJECT
public:
  explicit PlayerTournamentResultTile(QWidget *parent = nullptr);

  void update(const PlayerTournamentResult &result, bool first);
  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QLabel *participantsLabel() const { return participants_; }
  Pill *positionPill() const { return position_; }
  IconBadge *mark() const { return mark_; }

private:
  QWidget *divider_;
  IconBadge *mark_;
  QLabel *title_;
  QLabel *subtitle_;
  QLabel *participants_;
  Pill *position_;
};

// "Resultados en torneos": the results in the order the service gives them.
class PlayerTournamentsCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerTournamentsCard(QWidget *parent = nullptr);
  ~PlayerTournamentsCard() override;

  void update(const QList<PlayerTournamentResult> &results);
  QList<PlayerTournamentResultTile *> tiles() const;

private:
  using Numbered = std::pair<int, PlayerTournamentResult>;
  QVBoxLayout *rows_;
  std::unique_ptr<KeyedList<Numbered, PlayerTournamentResultTile>> list_;
};
