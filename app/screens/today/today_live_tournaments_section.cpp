/*
 * Stacks a card for each live tournament under a title and hides itself when the list is empty.
 * Update stores the time and passes the list to a keyed list, whose functions build or refresh the
 * cards with that stored time. Each card's opened signal is passed on as tournamentOpened.
 */
#include "screens/today/today_live_tournaments_section.h"

#include "screens/today/today_live_tournament_card.h"
#include "widgets/section_title.h"

#include <QVBoxLayout>

TodayLiveTournamentsSection::TodayLiveTournamentsSection(QWidget *parent)
    : QWidget(parent), list_(new QWidget(this)) {
  setObjectName(QStringLiteral("todayLiveTournamentsSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SectionTitle(QStringLiteral("emoji_events"),
                                     QStringLiteral("Torneos en vivo"), nullptr, this));
  auto *listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(12);
  column->addWidget(list_);
  cards_ = std::make_unique<KeyedList<TodayLiveTournament, TodayLiveTournamentCard>>(
      listLayout, [](const TodayLiveTournament &live) { return live.tournament.id; },
      [this](const TodayLiveTournament &live) {
        auto *card = new TodayLiveTournamentCard(list_);
        // Connected where the card is built and not in the refresh function, since connecting
        // again on each refresh would send the signal several times.
        connect(card, &TodayLiveTournamentCard::opened, this,
                &TodayLiveTournamentsSection::tournamentOpened);
        card->update(live, now_);
        return card;
      },
      [this](TodayLiveTournamentCard *card, const TodayLiveTournament &live) {
        card->update(live, now_);
      });
  // Hidden until update brings a tournament, so the title does not stand alone.
  setVisible(false);
}

TodayLiveTournamentsSection::~TodayLiveTournamentsSection() = default;

void TodayLiveTournamentsSection::update(const QList<TodayLiveTournament> &tournaments,
                                         const QDateTime &now) {
  // Must come before setItems, because the card functions read now_ while it runs and would
  // otherwise use the previous time.
  now_ = now;
  cards_->setItems(tournaments);
  setVisible(!tournaments.isEmpty());
}

QList<TodayLiveTournamentCard *> TodayLiveTournamentsSection::cards() const {
  QList<TodayLiveTournamentCard *> cards;
  for (int index = 0; index < list_->layout()->count(); ++index)
    if (auto *card =
            qobject_cast<TodayLiveTournamentCard *>(list_->layout()->itemAt(index)->widget()))
      cards << card;
  return cards;
}
