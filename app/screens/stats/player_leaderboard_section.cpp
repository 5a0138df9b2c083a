/*
 * Shows four player leaderboards under one title and switches them for a loading, error or empty
 * face as the data requires. The constructor creates the cards in a fixed order and wraps them in
 * one AsyncContent; update() gives each card its list and the function that words its figures. A
 * board counts as empty when it is absent or its four lists are all empty.
 */
#include "screens/stats/player_leaderboard_section.h"

#include "core/theme/stats_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/stats/leaderboard_card.h"
#include "screens/stats/stats_section_frame.h"
#include "screens/stats/stats_sections_text.h"
#include "widgets/async_content.h"

#include <QVBoxLayout>

namespace {

AsyncContentFaces leaderboardFaces() {
  AsyncContentFaces faces =
      statsSectionFaces(QStringLiteral("leaderboard"),
                        QStringLiteral("No se pudieron cargar las estadísticas de jugadores"));
  faces.empty = {QStringLiteral("info"),
                 QStringLiteral("Sin actividad de jugadores en este período"), QString(),
                 QStringLiteral("leaderboardEmptyFace")};
  return faces;
}

// One list with a player is enough to show the cards; a card whose own list is empty then shows
// its own "Sin datos".
bool allEmpty(const PlayerLeaderboard &board) {
  return board.byMatches.isEmpty() && board.bySpendCents.isEmpty() && board.byNoShow.isEmpty() &&
         board.byNewPlayers.isEmpty();
}

} // namespace

PlayerLeaderboardSection::PlayerLeaderboardSection(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("playerLeaderboardSection"));
  auto *boards = new QWidget();
  auto *column = new QVBoxLayout(boards);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  // update() reaches the cards by index, so this order is tied to it: matches, spend, no-shows,
  // new players.
  cards_ = {new LeaderboardCard(QStringLiteral("sports_tennis"),
                                QStringLiteral("Más partidos jugados"),
                                theme::color(theme::stats::mostMatches)),
            new LeaderboardCard(QStringLiteral("payments"), QStringLiteral("Más gastaron"),
                                theme::color(theme::stats::mostSpent)),
            new LeaderboardCard(QStringLiteral("warning"),
                                QStringLiteral("Más no-shows y cancelaciones tardías"),
                                theme::color(theme::stats::mostNoShows)),
            new LeaderboardCard(QStringLiteral("person_add"),
                                QStringLiteral("Nuevos jugadores en el período"),
                                theme::color(theme::stats::newPlayers))};
  for (LeaderboardCard *card : cards_) {
    column->addWidget(card);
  }
  content_ = new AsyncContent(boards, AsyncContent::Size::section, leaderboardFaces());
  content_->setObjectName(QStringLiteral("leaderboardContent"));
  content_->setOnRetry(std::move(onRetry));

  stackUnderTitle(this, QStringLiteral("emoji_events"), QStringLiteral("Estadísticas de jugadores"),
                  content_);
}

void PlayerLeaderboardSection::update(const AsyncValue<std::optional<PlayerLeaderboard>> &board) {
  content_->render(
      board,
      [&](const std::optional<PlayerLeaderboard> &found) {
        // No board at all gets other words than a board without activity.
        if (!found) {
          content_->setEmptyWords(QStringLiteral("Sin datos"));
          return;
        }
        // Set again on each board, since "Sin datos" from an earlier update without one would
        // otherwise stay on the empty face.
        content_->setEmptyWords(QStringLiteral("Sin actividad de jugadores en este período"));
        // Copied because the card keeps the wording function after this call; a reference into
        // found could dangle when a row is refilled.
        const QString currency = found->spendCurrency;
        cards_[0]->update(found->byMatches, matchesText);
        cards_[1]->update(found->bySpendCents,
                          [currency](double cents) { return spendText(cents, currency); });
        cards_[2]->update(found->byNoShow, eventsText);
        // The last argument decides emptiness; testing for a missing board first keeps allEmpty
        // from reading through an empty optional.
        cards_[3]->update(found->byNewPlayers, joinedText);
      },
      [](const std::optional<PlayerLeaderboard> &found) { return !found || allEmpty(*found); });
}
