#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_records.h"

#include <QJsonObject>

#include <functional>
#include <optional>

class AvailablePlayersCard;

// "Jugadores disponibles": how many of the club's players fit the tournament as it stands,
// and the suggestions to reach more, one of which is saved on the tournament in one step
// under the page's busy flag. A tournament without both dates has no such count.
class CandidatesSection : public Screen {
  Q_OBJECT
public:
  CandidatesSection(ActionBusy &pageBusy, std::function<void()> busyChanged,
                    QWidget *parent = nullptr);

  void update(const TournamentOut &tournament);
  AvailablePlayersCard *card() const { return card_; }
  // Saves the suggestion's patch on the tournament; dropped while another action runs.
  void applyCandidatePatch(const QJsonObject &patch);

protected:
  void render() override {}

private:
  ActionBusy &pageBusy_;
  std::function<void()> busyChanged_;
  std::optional<TournamentOut> tournament_;
  AvailablePlayersCard *card_;
};
