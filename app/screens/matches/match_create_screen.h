#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/matches/match_draft.h"

#include <array>

class AuthErrorPanel;
class CourtSlotPicker;
class MatchPlayerTile;
class Page;
class QWidget;
class SwitchTile;

// "Crear partido": a match between two pairs of club players recorded at the desk, placed on
// one of a court's free slots when "Programar horario" is on. Saving creates it and goes back.
class MatchCreateScreen : public Screen {
  Q_OBJECT
public:
  explicit MatchCreateScreen(QWidget *parent = nullptr);

  // The form as it stands.
  MatchDraft draft() const;
  MatchPlayerTile *playerTile(int position) const { return tiles_.at(position); }
  CourtSlotPicker *slotPicker() const { return picker_; }
  void pickPlayer(int position);

protected:
  void render() override;

private:
  void save();

  Page *page_;
  std::array<MatchPlayerTile *, 4> tiles_{};
  std::array<std::optional<PlayerSearchResult>, 4> players_{};
  AuthErrorPanel *duplicates_;
  SwitchTile *schedule_;
  CourtSlotPicker *picker_;
  ActionBusy picking_;
  ActionBusy saving_;
};
