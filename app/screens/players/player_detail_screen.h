#pragma once

#include "core/ui/screen.h"

#include <QString>

class AppBar;
class AsyncContent;
class PlayerActivityCard;
class PlayerBehaviourCard;
class PlayerBioCard;
class PlayerInfoCard;
class PlayerProfileHeader;
class PlayerRankingCard;
class PlayerRatingsCard;
class PlayerTournamentsCard;
class RefreshAction;

// One player as the club sees them, at "/players/:userId": the profile, the facts, the
// ranking, the activity, the tournaments, the behaviour, other players' ratings and the
// biography. It only reads; the refresh (the bar's button or F5) fetches the player again.
class PlayerDetailScreen : public Screen {
  Q_OBJECT
public:
  explicit PlayerDetailScreen(QString userId, QWidget *parent = nullptr);

  const QString &userId() const { return userId_; }
  void refresh();

protected:
  void render() override;

private:
  void goBack();

  QString userId_;
  AppBar *appBar_;
  RefreshAction *refresh_;
  AsyncContent *content_;
  PlayerProfileHeader *header_;
  PlayerInfoCard *info_;
  PlayerRankingCard *ranking_;
  PlayerActivityCard *activity_;
  PlayerTournamentsCard *tournaments_;
  PlayerBehaviourCard *behaviour_;
  PlayerRatingsCard *ratings_;
  PlayerBioCard *bio_;
};
