#pragma once

#include "screens/tournaments/elimination_settings.h"
#include "screens/tournaments/kind_settings_editor.h"

class PlayoffPhaseFormatEditor;
class QLabel;
class SetsConfigEditor;
class SwitchTile;
class ValueDropDown;

// The settings of a single elimination draw: its size, how it is seeded, the match format with
// optional formats per phase, golden point and the third-place match.
class SingleElimSettingsForm : public KindSettingsEditor {
  Q_OBJECT
public:
  explicit SingleElimSettingsForm(const QJsonObject &value, QWidget *parent = nullptr);

  const SingleElimSettings &working() const { return working_; }
  ValueDropDown *drawSizeBox() const { return drawSize_; }
  ValueDropDown *seedingBox() const { return seeding_; }
  QLabel *seedingHelpLabel() const { return seedingHelp_; }
  SetsConfigEditor *setsEditor() const { return sets_; }
  SwitchTile *thirdPlaceTile() const { return thirdPlace_; }
  QLabel *thirdPlaceReminderLabel() const { return reminder_; }
  PlayoffPhaseFormatEditor *phaseEditor() const { return phases_; }

private:
  void render();
  void emitChange();
  void drawChanged();

  SingleElimSettings working_;
  ValueDropDown *drawSize_;
  ValueDropDown *seeding_;
  QLabel *seedingHelp_;
  SetsConfigEditor *sets_;
  SwitchTile *thirdPlace_;
  QLabel *reminder_;
  PlayoffPhaseFormatEditor *phases_;
};
