#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/tournament_sections.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AppBar;
class Page;
class QToolButton;
class AsyncContent;
class AmericanoRankingSection;
class AnnouncementsManagerCard;
class BracketSection;
class CandidatesSection;
class GroupsSection;
class LeagueTableSection;
class RegistrationsSection;
class SchedulingCard;
class StoryPromoCard;
class TournamentHero;
class TournamentInfoCard;
class TournamentMatchesSection;
class TournamentProgressCard;

// The page of one tournament, the hub of a tournament in play: its banner and status, how far
// its matches went, its details with "Publicar torneo", the way to its agenda, the fixture and
// the matches, and the tables of its kind. Its own actions run one at a time.
class TournamentDetailScreen : public Screen {
  Q_OBJECT
public:
  explicit TournamentDetailScreen(QString tournamentId, QWidget *parent = nullptr);

  const QString &tournamentId() const { return tournamentId_; }
  AppBar *appBar() const { return appBar_; }
  AsyncContent *content() const { return content_; }
  TournamentHero *hero() const { return hero_; }
  TournamentProgressCard *progressCard() const { return progress_; }
  TournamentInfoCard *infoCard() const { return info_; }
  SchedulingCard *schedulingCard() const { return scheduling_; }
  StoryPromoCard *storyCard() const { return story_; }
  TournamentMatchesSection *matchesSection() const { return matches_; }
  BracketSection *bracketSection() const { return bracket_; }
  GroupsSection *groupsSection() const { return groups_; }
  LeagueTableSection *leagueTableSection() const { return league_; }
  AmericanoRankingSection *americanoRankingSection() const { return americano_; }
  CandidatesSection *candidatesSection() const { return candidates_; }
  RegistrationsSection *registrationsSection() const { return registrations_; }
  AnnouncementsManagerCard *announcementsCard() const { return announcements_; }
  // The sections on the page now, in order.
  QList<TournamentSection> shownSections() const;
  bool isBusy() const { return busy_.isBusy(); }

  // Opens result entry for one of the tournament's matches; the match needs both pairs.
  void openResultSheet(const TournamentMatchOut &match);

protected:
  void render() override;

private:
  void renderTournament(const TournamentOut &tournament);
  // Who won, named in the hero once the tournament is finished, from its bracket or table.
  std::optional<QString> championOf(const TournamentOut &tournament,
                                    const std::optional<BracketOut> &drawn);
  void publish(const TournamentOut &tournament);
  void buildGroups(bool regroup);
  void generateMatches();
  void reschedule();
  void generatePlayoff();
  void openBracketMatch(const BracketSlotOut &slot);
  void openAgenda();
  void openTvSheet();

  QString tournamentId_;
  Page *page_;
  AppBar *appBar_;
  QToolButton *tvAction_;
  QToolButton *editAction_;
  AsyncContent *content_;
  TournamentHero *hero_;
  TournamentProgressCard *progress_;
  TournamentInfoCard *info_;
  SchedulingCard *scheduling_;
  StoryPromoCard *story_;
  TournamentMatchesSection *matches_;
  BracketSection *bracket_;
  GroupsSection *groups_;
  LeagueTableSection *league_;
  AmericanoRankingSection *americano_;
  CandidatesSection *candidates_;
  RegistrationsSection *registrations_;
  AnnouncementsManagerCard *announcements_;
  QMap<TournamentSection, QWidget *> sections_;
  std::optional<TournamentOut> tournament_;
  // The page's own writes (publishing, building the groups, generating matches).
  ActionBusy busy_;
  // Only one result sheet is open at a time.
  ActionBusy resultSheet_;
  // Nor more than one TV link sheet.
  ActionBusy tvSheet_;
};
