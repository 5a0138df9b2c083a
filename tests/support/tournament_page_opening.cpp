#include "support/tournament_page_opening.h"

#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"

#include <QJsonArray>
#include <QJsonObject>

QString demoTournamentId(DemoStandin &standin, const QString &name) {
  const QJsonArray list =
      standin.send("GET", QStringLiteral("/api/clubs/club-demo/tournaments")).json().toArray();
  for (const QJsonValue tournament : list) {
    if (tournament.toObject().value(QStringLiteral("name")).toString() == name) {
      return tournament.toObject().value(QStringLiteral("id")).toString();
    }
  }
  return {};
}

TournamentDetailScreen *openTournamentPage(OpenedScreen &opened, DemoStandin &standin,
                                           const QString &tournamentId, int height) {
  if (tournamentId.isEmpty()) {
    return nullptr;
  }
  opened =
      openScreen(*standin, routes::tournamentDetail(tournamentId), DemoUser::admin, 1280, height);
  if (!opened) {
    return nullptr;
  }
  auto *page = opened.screenAs<TournamentDetailScreen>();
  // A screen of another type makes the cast give null, which skips the wait and its ten seconds.
  const bool loaded =
      page &&
      waitUntil([&] { return page->content()->phase() == AsyncContent::Phase::data; }, 10000);
  return loaded ? page : nullptr;
}
