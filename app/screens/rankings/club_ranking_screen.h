#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "providers/paged_player_providers.h"

#include <optional>

class AsyncContent;
class KitListView;
class Page;
class RankingFilters;
class RankingInfoCard;

// The club's ranking of players by rating, at "/ranking": an explanation card until the staff
// dismiss it, the gender and category filters, the podium and one row per player in the
// service's order, a page at a time; a tap opens the player.
class ClubRankingScreen : public Screen {
  Q_OBJECT
public:
  // The local preference that remembers the explanation card was dismissed.
  static QString infoSeenKey() { return QStringLiteral("club_ranking_info_seen_v1"); }
  // How near the end of the list the next page is asked for.
  static constexpr int loadAheadPx = 300;

  explicit ClubRankingScreen(QWidget *parent = nullptr);

  ClubRankingKey key() const { return {category_, gender_}; }
  RankingInfoCard *infoCard() const { return info_; }
  RankingFilters *filters() const { return filters_; }
  KitListView *list() const { return list_; }
  AsyncContent *content() const { return content_; }
  void refresh();

protected:
  void render() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void loadInfoSeen();
  void markInfoSeen();
  void expandInfo();
  void onScroll();
  void open(const QString &key);

  Page *page_ = nullptr;
  RankingInfoCard *info_;
  RankingFilters *filters_;
  AsyncContent *content_;
  KitListView *list_;
  // Not read yet at the start: the card shows only once it is known to be unseen.
  std::optional<bool> infoSeen_;
  std::optional<int> category_;
  std::optional<QString> gender_;
  ActionBusy loadingMore_;
  int pressX_ = -1;
};
