#pragma once

#include "screens/tournaments/sets_config.h"

#include <QJsonObject>
#include <QWidget>

class QLabel;
class SwitchTile;
class ValueDropDown;

// Edits the match format of one phase. It reads the sets object once, when made, and after
// every change hands out the whole new object (its five keys); a later change of the object
// by its owner is not read again: an owner that needs another object makes another editor.
class SetsConfigEditor : public QWidget {
  Q_OBJECT
public:
  // `defaults` are the phase's, for the keys the object leaves out (SetsConfig::oneSetPhase or
  // bestOfThreePhase); `allowPlayAllSets` offers the switch that has every set played.
  SetsConfigEditor(const QJsonObject &value, const SetsConfig &defaults, bool allowPlayAllSets,
                   QWidget *parent = nullptr);

  // The object as the editor would write it now.
  QJsonObject value() const;
  const SetsConfig &config() const { return config_; }
  ValueDropDown *bestOfBox() const { return bestOf_; }
  ValueDropDown *setGamesBox() const { return setGames_; }
  SwitchTile *superTiebreakTile() const { return superTiebreak_; }
  SwitchTile *playAllSetsTile() const { return playAll_; }
  QLabel *summaryLabel() const { return summary_; }

signals:
  void changed(const QJsonObject &sets);

private:
  void render();
  void emitChange();

  SetsConfig config_;
  bool allowPlayAllSets_;
  ValueDropDown *bestOf_;
  ValueDropDown *setGames_;
  SwitchTile *superTiebreak_;
  SwitchTile *playAll_;
  QLabel *summary_;
};
