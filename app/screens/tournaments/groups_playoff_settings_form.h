#pragma once

#include "screens/tournaments/elimination_settings.h"
#include "screens/tournaments/kind_settings_editor.h"

class PlayoffPhaseFormatEditor;
class QLabel;
class SetsConfigEditor;
class SwitchTile;
class QVBoxLayout;
class ValueDropDown;

// The settings of groups followed by a playoff: how many groups of how many pairs, how many go
// on, how the group table counts, the group format, the playoff's draw with a hint on how the
// qualifiers fill it, its format with optional formats per phase, golden point and third place.
// The "group_windows" the agenda's editor keeps are not handed out: the tournament form puts
// its current windows back after each change.
class GroupsPlayoffSettingsForm : public KindSettingsEditor {
  Q_OBJECT
public:
  explicit GroupsPlayoffSettingsForm(const QJsonObject &value, QWidget *parent = nullptr);

  const GroupsPlayoffSettings &working() const { return working_; }
  ValueDropDown *groupsCountBox() const { return groupsCount_; }
  ValueDropDown *groupSizeBox() const { return groupSize_; }
  ValueDropDown *qualifiersBox() const { return qualifiers_; }
  QLabel *qualifiersHelpLabel() const { return qualifiersHelp_; }
  ValueDropDown *drawSizeBox() const { return drawSize_; }
  // The tinted box with the composition hint, hidden while there is none.
  QWidget *compositionHint() const { return hint_; }
  QLabel *compositionHintLabel() const { return hintText_; }
  SetsConfigEditor *groupSetsEditor() const { return groupSets_; }
  SetsConfigEditor *playoffSetsEditor() const { return playoffSets_; }
  SwitchTile *thirdPlaceTile() const { return thirdPlace_; }
  QLabel *thirdPlaceReminderLabel() const { return reminder_; }
  PlayoffPhaseFormatEditor *phaseEditor() const { return phases_; }

private:
  void buildGroups(QVBoxLayout *column);
  void buildPlayoff(QVBoxLayout *column);
  void render();
  void emitChange();
  void drawChanged();

  GroupsPlayoffSettings working_;
  ValueDropDown *groupsCount_ = nullptr;
  ValueDropDown *groupSize_ = nullptr;
  ValueDropDown *qualifiers_ = nullptr;
  QLabel *qualifiersHelp_ = nullptr;
  SetsConfigEditor *groupSets_ = nullptr;
  ValueDropDown *drawSize_ = nullptr;
  QWidget *hint_ = nullptr;
  QLabel *hintText_ = nullptr;
  SetsConfigEditor *playoffSets_ = nullptr;
  SwitchTile *thirdPlace_ = nullptr;
  QLabel *reminder_ = nullptr;
  PlayoffPhaseFormatEditor *phases_ = nullptr;
  int qualifiersOffered_ = 0;
};
