#pragma once

#include "screens/tournaments/americano_settings.h"
#include "screens/tournaments/kind_settings_editor.h"

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class RoundsSuggestionCard;
class SegmentedButton;
class SwitchTile;
class ValueDropDown;

// The settings of an americano: rounds with a suggestion for the players expected, the way
// matches are scored and the general rules. Hands out all ten of its keys on every change,
// whatever the mode.
class AmericanoSettingsForm : public KindSettingsEditor {
  Q_OBJECT
public:
  // `expectedPlayers` is the number the form's capacity field holds, none while it holds no
  // whole number.
  AmericanoSettingsForm(const QJsonObject &value, std::optional<int> expectedPlayers,
                        QWidget *parent = nullptr);

  // Unlike the map, the expected players are followed as they change.
  void setExpectedPlayers(std::optional<int> expectedPlayers);
  const AmericanoSettings &working() const { return working_; }
  ValueDropDown *roundsBox() const { return rounds_; }
  RoundsSuggestionCard *suggestionCard() const { return suggestion_; }
  SegmentedButton *scoringModeButton() const { return mode_; }
  QLabel *scoringModeDescription() const { return description_; }
  QWidget *gamesPanel() const { return gamesPanel_; }
  QWidget *timePanel() const { return timePanel_; }
  QWidget *shortScorePanel() const { return shortPanel_; }

private:
  ValueDropDown *numberBox(const QString &label, const QList<int> &values,
                           const std::function<QString(int)> &text, const QString &objectName,
                           int AmericanoSettings::*field, int fallback);
  SwitchTile *flagTile(const QString &title, const QString &subtitle, const QString &objectName,
                       bool AmericanoSettings::*field);
  void buildRounds(QVBoxLayout *column);
  void buildScoring(QVBoxLayout *column);
  void buildGeneral(QVBoxLayout *column);
  void render();
  void emitChange();

  AmericanoSettings working_;
  std::optional<int> expectedPlayers_;
  ValueDropDown *rounds_ = nullptr;
  RoundsSuggestionCard *suggestion_ = nullptr;
  SegmentedButton *mode_ = nullptr;
  QLabel *description_ = nullptr;
  QWidget *gamesPanel_ = nullptr;
  QWidget *timePanel_ = nullptr;
  QWidget *shortPanel_ = nullptr;
  ValueDropDown *gamesPerMatch_ = nullptr;
  ValueDropDown *gamesCap_ = nullptr;
  SwitchTile *gamesTiebreak_ = nullptr;
  ValueDropDown *pointsPerGame_ = nullptr;
  ValueDropDown *duration_ = nullptr;
  ValueDropDown *tiePolicy_ = nullptr;
  ValueDropDown *target_ = nullptr;
  SwitchTile *goldenPoint_ = nullptr;
  ValueDropDown *rest_ = nullptr;
};
