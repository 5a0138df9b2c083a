#pragma once

#include "screens/tournaments/kind_settings_editor.h"
#include "screens/tournaments/round_robin_settings.h"

class SegmentedButton;
class SetsConfigEditor;

// The settings of a league: once or home and away, how the table counts and breaks ties, the
// match format and golden point.
class LeagueSettingsForm : public KindSettingsEditor {
  Q_OBJECT
public:
  explicit LeagueSettingsForm(const QJsonObject &value, QWidget *parent = nullptr);

  const LeagueSettings &working() const { return working_; }
  SegmentedButton *modalityButton() const { return mode_; }
  SetsConfigEditor *setsEditor() const { return sets_; }

private:
  void emitChange();

  LeagueSettings working_;
  SegmentedButton *mode_;
  SetsConfigEditor *sets_;
};
