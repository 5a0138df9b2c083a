#pragma once

#include "models/player_records.h"
#include "screens/players/player_card_parts.h"

#include <array>
#include <optional>

class QLabel;
class StarRow;

// "Actividad": matches and tournaments in the club and elsewhere, two tiles a row.
class PlayerActivityCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerActivityCard(QWidget *parent = nullptr);

  void update(const PlayerDetail &detail);
  const std::array<MetricTile *, 4> &tiles() const { return tiles_; }

private:
  std::array<MetricTile *, 4> tiles_{};
};

// "Comportamiento": the no-shows and late cancellations in the club, or "Sin datos".
class PlayerBehaviourCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerBehaviourCard(QWidget *parent = nullptr);

  void update(const std::optional<PlayerClubStats> &stats);
  const std::array<MetricTile *, 2> &tiles() const { return tiles_; }
  QLabel *noDataLabel() const { return noData_; }

private:
  std::array<MetricTile *, 2> tiles_{};
  QWidget *tilesRow_;
  QLabel *noData_;
};

// One average of the ratings: its name, five stars and the number, or "—".
class PlayerRatingRow : public QWidget {
  Q_OBJECT
public:
  explicit PlayerRatingRow(const QString &label, QWidget *parent = nullptr);

  void setAverage(const std::optional<double> &average);
  StarRow *stars() const { return stars_; }
  QLabel *averageLabel() const { return average_; }

private:
  StarRow *stars_;
  QLabel *average_;
};

// "Calificaciones de otros jugadores": skill, fair play and punctuality, once someone rated.
class PlayerRatingsCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerRatingsCard(QWidget *parent = nullptr);

  void update(const std::optional<PlayerClubStats> &stats);
  // Hidden without club figures.
  QLabel *countLabel() const { return count_; }
  const std::array<PlayerRatingRow *, 3> &rows() const { return rows_; }
  QLabel *noRatingsLabel() const { return noRatings_; }

private:
  PlayerRatingsCard(QLabel *count, QWidget *parent);

  QLabel *count_;
  std::array<PlayerRatingRow *, 3> rows_{};
  QLabel *noRatings_;
};
