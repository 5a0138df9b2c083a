#pragma once

#include "core/ui/action.h"
#include "models/player_records.h"
#include "screens/players/player_card_parts.h"

#include <QCoroTask>

#include <array>

class QLabel;
class QToolButton;

// "Ranking": the category, level and reputation tiles, then the player's place in the city
// and overall once the service counts them, or a note on when it will.
class PlayerRankingCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerRankingCard(QWidget *parent = nullptr);

  void update(const PlayerDetail &detail);
  // Category, level, reputation.
  const std::array<MetricTile *, 3> &tiles() const { return tiles_; }
  // City and global; shown only once the player meets the threshold.
  const std::array<MetricTile *, 2> &positions() const { return positions_; }
  QWidget *thresholdNote() const { return note_; }
  QToolButton *infoButton() const { return info_; }

private:
  PlayerRankingCard(QToolButton *info, QWidget *parent);
  void showInfo();

  std::array<MetricTile *, 3> tiles_{};
  std::array<MetricTile *, 2> positions_{};
  QWidget *positionsRow_;
  QWidget *note_;
  QToolButton *info_;
  ActionBusy explaining_;
};

// "¿Cómo se calcula el ranking?" with its three paragraphs and "Entendido".
QCoro::Task<> showRankingInfo(QWidget *anchor);
