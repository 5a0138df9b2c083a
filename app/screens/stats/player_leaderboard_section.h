#pragma once

#include "core/state/async_value.h"
#include "models/player_records.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class AsyncContent;
class LeaderboardCard;

// "Estadísticas de jugadores": the period's four leaderboards, one under the other, or a note
// when no player did anything in the period.
class PlayerLeaderboardSection : public QWidget {
  Q_OBJECT
public:
  explicit PlayerLeaderboardSection(std::function<void()> onRetry, QWidget *parent = nullptr);

  void update(const AsyncValue<std::optional<PlayerLeaderboard>> &board);
  AsyncContent *content() const { return content_; }
  // Matches, spend, no-shows, newcomers.
  const std::array<LeaderboardCard *, 4> &cards() const { return cards_; }

private:
  AsyncContent *content_;
  std::array<LeaderboardCard *, 4> cards_{};
};
