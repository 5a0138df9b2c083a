/*
 * Builds the page's section list by appending in display order, so moving a line moves a section.
 * Kind and status are compared as exact text; an unknown kind gets the common sections and no
 * tables.
 */
#include "screens/tournaments/detail/tournament_sections.h"

#include "screens/tournaments/detail/tournament_status.h"

QList<TournamentSection> tournamentSections(const QString &kind, const QString &status) {
  using S = TournamentSection;
  QList<S> sections{S::banner, S::progress, S::details};
  if (!isTournamentClosed(status)) {
    sections << S::story << S::scheduling << S::availablePlayers;
  }
  sections << S::registrations << S::announcements << S::matches;
  if (kind == u"groups_playoff") {
    sections << S::groups;
  }
  // An open "groups_playoff" ends in matches, groups, bracket.
  if (kind == u"single_elimination" || kind == u"groups_playoff") {
    sections << S::bracket;
  }
  if (kind == u"americano") {
    sections << S::americanoStandings;
  }
  if (kind == u"league" || kind == u"super_n") {
    sections << S::leagueStandings;
  }
  return sections;
}
