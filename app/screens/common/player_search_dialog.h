#pragma once

#include "models/player_records.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class MatchesRepository;
class QWidget;

// Who opens the club's player search, which decides how it waits, what a failure shows and
// the words of a short query.
enum class PlayerSearchVariant {
  // Waits for a pause in the typing; a failure empties the list and says "Error al buscar".
  matchCreation,
  // Waits for a pause in the typing; a failure keeps the earlier list.
  openMatchCreation,
  // Searches on every change; a failure keeps the earlier list.
  addPlayers,
};

struct PlayerSearchRequest {
  std::shared_ptr<MatchesRepository> repository{};
  QString clubId{};
  // Players already chosen, never offered however the service answers.
  QSet<QString> excluded{};
  PlayerSearchVariant variant = PlayerSearchVariant::matchCreation;
};

// The club's player search in a dialog that fills the window, over `anchor`: a tap on a
// player answers them, the close button or Escape answer nothing.
QCoro::Task<std::optional<PlayerSearchResult>> searchClubPlayer(QWidget *anchor,
                                                                PlayerSearchRequest request);
