#pragma once

#include "screens/tournaments/kind_settings_editor.h"
#include "screens/tournaments/round_robin_settings.h"

#include <QList>

class Chip;
class QButtonGroup;
class QLabel;
class SegmentedButton;
class SetsConfigEditor;
class ValueDropDown;

// The settings of a super N: how many fixed pairs, once or home and away, the points that win a
// game, the match format, golden point, how the table counts and breaks ties.
class SuperNSettingsForm : public KindSettingsEditor {
  Q_OBJECT
public:
  explicit SuperNSettingsForm(const QJsonObject &value, QWidget *parent = nullptr);

  const SuperNSettings &working() const { return working_; }
  QLabel *summaryLabel() const { return summary_; }
  // The chips of 6 to 16 pairs, in order.
  QList<Chip *> pairsChips() const { return chips_; }
  SegmentedButton *modalityButton() const { return mode_; }
  ValueDropDown *gamePointsBox() const { return gamePoints_; }
  SetsConfigEditor *setsEditor() const { return sets_; }

private:
  void render();
  void emitChange();

  SuperNSettings working_;
  QLabel *summary_;
  QList<Chip *> chips_;
  QButtonGroup *chipGroup_;
  SegmentedButton *mode_;
  ValueDropDown *gamePoints_;
  SetsConfigEditor *sets_;
};
