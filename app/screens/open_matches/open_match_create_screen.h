#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/open_matches/open_match_draft.h"

#include <QList>

#include <memory>

class Chip;
class ChosenEntries;
class CourtSlotPicker;
class Page;
class QLabel;
class SwitchTile;
class ValueDropDown;

// "Crear partido abierto": a court and one of its free slots, the categories accepted, the kind
// of match, the club players and guests seated at once and whether matching players hear of
// it. Saving creates the match with the places still to fill and returns to the open matches,
// which reload.
class OpenMatchCreateAdminScreen : public Screen {
  Q_OBJECT
public:
  explicit OpenMatchCreateAdminScreen(QWidget *parent = nullptr);
  ~OpenMatchCreateAdminScreen() override;

  // The form as it stands.
  open_match_form::Draft draft() const;
  CourtSlotPicker *slotPicker() const { return picker_; }
  const ChosenEntries &chosen() const { return *chosen_; }
  void pickPlayer();
  void addExternalGuest();

protected:
  void render() override;

private:
  int filled() const;
  void chooseGender(const std::optional<QString> &gender);
  void save();

  Page *page_;
  CourtSlotPicker *picker_;
  ValueDropDown *fromBox_;
  ValueDropDown *toBox_;
  QList<Chip *> genderChips_;
  QLabel *playersTitle_;
  QLabel *missing_;
  QWidget *addButtons_;
  SwitchTile *notify_;
  std::unique_ptr<ChosenEntries> chosen_;
  open_match_form::CategoryRange categories_;
  std::optional<QString> gender_;
  ActionBusy picking_;
  ActionBusy saving_;
};
