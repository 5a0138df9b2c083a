#pragma once

#include "core/state/weak_container.h"

#include <QString>

#include <memory>
#include <optional>

class PlayersRepository;

// Where the player's page writes about a player: the repository, the selected club (none
// without one: nothing can be written), the player, and the panel's state the player is read
// again through after a write.
struct PlayerWriteTarget {
  std::shared_ptr<PlayersRepository> repository{};
  std::optional<QString> clubId{};
  QString userId{};
  std::optional<WeakContainer> container{};
};
