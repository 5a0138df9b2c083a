#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/tournaments/group_windows_editor.h"
#include "screens/tournaments/tournament_form_state.h"

#include <QString>

#include <optional>

class AvailablePlayersCard;
class CardFrame;
class CategorySelector;
class CollapsibleSection;
class IconBadge;
class KindSettingsEditor;
class MaterialButton;
class MoneyField;
class Page;
class PickerRow;
class QLabel;
class QToolButton;
class QVBoxLayout;
class SwitchTile;
class TextField;
class TournamentPrizesEditor;
class ValueDropDown;

// Creates a tournament of one kind, or changes an existing one: its general data, the kind's
// settings, registration, prices and prizes, dates, the group phase's windows and how many of
// the club's players it would reach. A new form starts from the club's last tournament of the
// kind; an edit waits for the tournament before it shows anything that could be saved.
class TournamentFormScreen : public Screen {
  Q_OBJECT
public:
  // Exactly one of the two: the tournament to edit, or the kind to create.
  TournamentFormScreen(std::optional<QString> tournamentId, std::optional<QString> kind,
                       QWidget *parent = nullptr);

  bool isEditing() const { return tournamentId_.has_value(); }
  const TournamentFormState &state() const { return state_; }
  bool canSave() const;
  KindSettingsEditor *kindSettings() const { return editor_; }
  GroupWindowsEditor *groupWindowsEditor() const { return windows_; }
  AvailablePlayersCard *availablePlayersCard() const { return players_; }
  // Sets the state as a person's edits would, then shows it (tests and suggestions).
  void applyCandidatePatch(const QJsonObject &patch);
  void pickDay(const QString &which, const QDate &day);

protected:
  void render() override;

private:
  void buildGeneral(QVBoxLayout *column);
  void buildRegistration(QVBoxLayout *column);
  void buildPrices(QVBoxLayout *column);
  void buildDates(QVBoxLayout *column);
  void showState();
  void showPrices();
  void showDates();
  void replaceEditor();
  void askDay(const QString &which);
  void changed();
  void save();

  std::optional<QString> tournamentId_;
  TournamentFormState state_;
  int editorVersion_ = -1;
  std::optional<GroupWindowsEditor::Values> windowsShown_;

  Page *page_;
  IconBadge *kindIcon_;
  QLabel *kindLabel_;
  TextField *nameField_;
  ValueDropDown *genderBox_;
  CategorySelector *category_;
  ValueDropDown *durationBox_;
  QLabel *durationHelp_;
  QVBoxLayout *editorHolder_;
  KindSettingsEditor *editor_ = nullptr;
  CardFrame *cupoCard_;
  QLabel *cupoLabel_;
  QLabel *cupoSubtitle_;
  TextField *maxPairsField_;
  SwitchTile *soloTile_;
  MoneyField *pairPriceField_;
  MoneyField *playerPriceField_;
  CardFrame *autoLine_;
  QLabel *autoLabel_;
  MaterialButton *editIndividual_;
  MaterialButton *backToHalf_;
  TournamentPrizesEditor *prizes_;
  PickerRow *startRow_;
  PickerRow *endRow_;
  PickerRow *deadlineRow_;
  QToolButton *clearDeadline_;
  QWidget *windowsSection_;
  GroupWindowsEditor *windows_;
  CollapsibleSection *playersSection_;
  AvailablePlayersCard *players_;
  MaterialButton *saveButton_;

  ActionBusy saving_;
  ActionBusy picking_;
};
