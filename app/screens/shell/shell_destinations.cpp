/*
 * Holds the shell's navigation table and answers from it which entry a key names and which entries
 * light up for a location and branch. The side navigation is built from the same table, so its
 * buttons carry the keys that shellEntry() looks up. The bottom bar's index comes from path tests
 * of its own, which ignore both the table and the branch.
 */
#include "screens/shell/shell_destinations.h"

#include "screens/bookings/bookings_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/players/players_routes.h"
#include "screens/rankings/rankings_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shell/shell_style.h"
#include "screens/shop/shop_routes.h"
#include "screens/stats/stats_routes.h"
#include "screens/today/today_routes.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/side_navigation.h"

namespace {

using Action = ShellEntry::Action;

// The stretch and the divider follow this entry, which pushes the later ones to the bottom. It has
// to be the key of an entry that the drawer shows as well, or the drawer would get neither.
const QString lastTopEntry = QStringLiteral("ranking");

bool startsWith(const QString &location, const QString &prefix) {
  return location.startsWith(prefix);
}

} // namespace

const QList<ShellEntry> &shellEntries() {
  // Built on the first call and kept for the run, so the pointers that shellEntry() hands out stay
  // valid.
  static const QList<ShellEntry> entries{
      {QStringLiteral("today"), QStringLiteral("today"), QStringLiteral("Hoy"), false,
       Action::switchBranch, 0, routes::today()},
      {QStringLiteral("stats"), QStringLiteral("bar_chart"), QStringLiteral("Estadísticas"), true,
       Action::switchBranch, 2, routes::stats()},
      {QStringLiteral("tournaments"), QStringLiteral("emoji_events"), QStringLiteral("Torneos"),
       false, Action::navigate, 1, routes::tournaments()},
      {QStringLiteral("bookings"), QStringLiteral("event_available"), QStringLiteral("Reservas"),
       false, Action::navigate, 1, routes::bookingsHub()},
      {QStringLiteral("matches"), QStringLiteral("sports_tennis"), QStringLiteral("Partidos"), true,
       Action::navigate, 1, routes::openMatches()},
      {QStringLiteral("classes"), QStringLiteral("school"), QStringLiteral("Clases"), true,
       Action::navigate, 3, routes::classes()},
      {QStringLiteral("shop"), QStringLiteral("storefront"), QStringLiteral("Tienda"), true,
       Action::navigate, 3, routes::shop()},
      {QStringLiteral("players"), QStringLiteral("people_outline"), QStringLiteral("Jugadores"),
       false, Action::navigate, 1, routes::players()},
      {QStringLiteral("ranking"), QStringLiteral("leaderboard"), QStringLiteral("Ranking"), true,
       Action::navigate, 1, routes::ranking()},
      {QStringLiteral("settings"), QStringLiteral("settings"), QStringLiteral("Configuración"),
       true, Action::switchBranch, 3, routes::settings()},
      {QStringLiteral("reportProblem"), QStringLiteral("bug_report"),
       QStringLiteral("Reportar un problema"), true, Action::reportProblem, -1, QString()},
      {QStringLiteral("signOut"), QStringLiteral("logout"), QStringLiteral("Cerrar sesión"), true,
       Action::signOut, -1, QString()},
  };
  return entries;
}

const ShellEntry *shellEntry(const QString &key) {
  for (const ShellEntry &entry : shellEntries()) {
    if (entry.key == key) {
      return &entry;
    }
  }
  // An unknown key gives null, which the caller has to check for.
  return nullptr;
}

QStringList highlightedShellEntries(const QString &location, int branch) {
  QStringList keys;
  for (const ShellEntry &entry : shellEntries()) {
    // Entries that only act have branch -1 and an empty path, which is a prefix of every location.
    // The first test keeps them out even when `branch` is itself -1.
    if (entry.branch < 0 || entry.branch != branch || !startsWith(location, entry.path)) {
      continue;
    }
    // The hub owns every settings page except the two that have entries of their own.
    if (entry.key == QLatin1String("settings") &&
        (startsWith(location, routes::classes()) || startsWith(location, routes::shop()))) {
      continue;
    }
    keys << entry.key;
  }
  return keys;
}

// The first prefix that matches decides. The branch could not: bookings, tournaments and players
// share branch 1 but have slots 1, 2 and 3.
int bottomNavigationIndex(const QString &location) {
  if (startsWith(location, routes::today())) {
    return 0;
  }
  if (startsWith(location, routes::bookingsHub())) {
    return 1;
  }
  if (startsWith(location, routes::tournaments())) {
    return 2;
  }
  if (startsWith(location, routes::players())) {
    return 3;
  }
  return 4;
}

bool useSidebarNavigation(int windowWidth) {
  // The limit itself counts: a width of 900 gets the sidebar, 899 does not.
  return windowWidth >= shell_style::sidebarFromWidth;
}

SideNavigation *buildShellSideNavigation(const QString &title, bool inDrawer, QWidget *parent) {
  auto *navigation = new SideNavigation(title, parent);
  for (const ShellEntry &entry : shellEntries()) {
    if (inDrawer && !entry.inDrawer) {
      continue;
    }
    SideNavigationEntry *button = navigation->addEntry(entry.key, entry.iconName, entry.label);
    button->setAccessibleName(entry.label);
    button->setToolTip(entry.label);
    // Checked after the button is added, so the gap and the line fall between "ranking" and
    // "settings".
    if (entry.key == lastTopEntry) {
      navigation->addStretch();
      navigation->addDivider();
    }
  }
  return navigation;
}
