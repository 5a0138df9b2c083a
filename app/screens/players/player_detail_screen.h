#pragma once

#include "core/ui/screen.h"

#include <QString>

class PlayerActivityCard;
class PlayerBehaviourCard;
class PlayerBioCard;
class PlayerCategoryCard;
class PlayerInfoCard;
class PlayerNotesCard;
class PlayerProfileHeader;
class PlayerRankingCard;
class PlayerRatingsCard;
class PlayerTournamentsCard;
class Page;

// One player as the club sees them, at "/players/:userId": the profile, the facts, the
// categories, the ranking, the activity, the tournaments, the behaviour, other players'
// ratings, the staff's notes and the biography. The club writes only its opinion of the
// category and its notes, and reads the player again after each; the refresh (the bar's
// button or F5) fetches the player again.
class PlayerDetailScreen : public Screen {
  Q_OBJECT
public:
  explicit PlayerDetailScreen(QString userId, QWidget *parent = nullptr);

  const QString &userId() const { return userId_; }
  void refresh();

protected:
  void render() override;

private:
  QString userId_;
  Page *page_ = nullptr;
  PlayerProfileHeader *header_;
  PlayerInfoCard *info_;
  PlayerCategoryCard *category_;
  PlayerRankingCard *ranking_;
  PlayerActivityCard *activity_;
  PlayerTournamentsCard *tournaments_;
  PlayerBehaviourCard *behaviour_;
  PlayerRatingsCard *ratings_;
  PlayerNotesCard *notes_;
  PlayerBioCard *bio_;
};
