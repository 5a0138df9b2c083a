#pragma once

#include <QString>

#include <memory>
#include <optional>

class PlayersRepository;

// Where the player's page writes about a player: the repository, the selected club (none
// without one: nothing can be written) and the player.
struct PlayerWriteTarget {
  std::shared_ptr<PlayersRepository> repository{};
  std::optional<QString> clubId{};
  QString userId{};
};
