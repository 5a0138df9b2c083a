/*
 * Lays out one player's page as a column of cards and fills them from a single player record. The
 * constructor creates the cards once; render() runs after that and hands them the current data, so
 * the widgets stay the same between loads. Page chooses between the content and the empty or
 * failure faces given to it. When the category or the notes card reports a write, the page is
 * reloaded and the new record comes back through render().
 */
#include "screens/players/player_detail_screen.h"

#include "core/theme/theme_tokens.h"
#include "providers/player_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/players/player_category_card.h"
#include "screens/players/player_notes_card.h"
#include "screens/players/player_profile_cards.h"
#include "screens/players/player_ranking_card.h"
#include "screens/players/player_record_cards.h"
#include "screens/players/player_tournaments_card.h"
#include "screens/players/players_routes.h"
#include "screens/players/players_style.h"
#include "widgets/page.h"

#include <QVBoxLayout>

namespace {

// The empty face is for a load that succeeded without a player, the failure face for a load that
// did not succeed.
AsyncContentFaces playerFaces() {
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("person_search"), QStringLiteral("Sin datos"), QString(),
                 QStringLiteral("playerNoDataFace")};
  faces.failure.title = QStringLiteral("No se pudo cargar el jugador");
  faces.failure.objectName = QStringLiteral("playerLoadErrorCard");
  return faces;
}

} // namespace

PlayerDetailScreen::PlayerDetailScreen(QString userId, QWidget *parent)
    : Screen(parent), userId_(std::move(userId)), header_(new PlayerProfileHeader()),
      info_(new PlayerInfoCard()), category_(new PlayerCategoryCard()),
      ranking_(new PlayerRankingCard()), activity_(new PlayerActivityCard()),
      tournaments_(new PlayerTournamentsCard()), behaviour_(new PlayerBehaviourCard()),
      ratings_(new PlayerRatingsCard()), notes_(new PlayerNotesCard()), bio_(new PlayerBioCard()) {
  setObjectName(QStringLiteral("playerDetailScreen"));
  // Reads userId_ and not the constructor's parameter, which has been moved from by now. The page
  // must exist before the cards can be placed, since they go into its column.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("player"),
                            .title = QStringLiteral("Jugador"),
                            .maxWidth = players_style::detailMaxWidth,
                            .watches = watching(playerDetailProvider(userId_)),
                            .faces = playerFaces()});
  QVBoxLayout *column = page_->column();
  column->setSpacing(players_style::cardGap);
  // The order of this list is the order of the cards on screen. The cards were created without a
  // parent, so one left out of it would be neither shown nor owned.
  for (QWidget *card :
       std::initializer_list<QWidget *>{header_, info_, category_, ranking_, activity_,
                                        tournaments_, behaviour_, ratings_, notes_, bio_}) {
    column->addWidget(card);
  }
  column->addSpacing(theme::spacing::xxl);
  // Takes the spare height of a tall window, which keeps the cards together at the top.
  column->addStretch(1);

  // What the club wrote is the service's to show: the page reads the player again.
  connect(category_, &PlayerCategoryCard::written, this, [this] { refresh(); });
  connect(notes_, &PlayerNotesCard::written, this, [this] { refresh(); });
}

// The one way to reload: callers from outside and the two cards that write all come through here.
void PlayerDetailScreen::refresh() {
  page_->reload();
}

void PlayerDetailScreen::render() {
  // The player and the selected club are watched, so a change of either renders the page again;
  // the repository is just read, as it is needed for writing and not for display.
  const auto detail = ref().watch(playerDetailProvider(userId_));
  // Built anew on each render, so the writing cards get the club selected now. The container is
  // handed over weakly, so a card holding the target does not keep it alive.
  const PlayerWriteTarget target{ref().read(playersRepositoryProvider),
                                 ref().watch(selectedClubIdProvider), userId_,
                                 WeakContainer(ref().container())};
  page_->render(
      detail,
      [&](const std::optional<PlayerDetail> &record) {
        // The last argument of render() declares a missing record empty; this check also protects
        // the dereferences below.
        if (!record) {
          return;
        }
        renderSection(header_, [&] { header_->update(*record); });
        renderSection(info_, [&] { info_->update(*record); });
        renderSection(category_, [&] { category_->update(*record, target); });
        renderSection(ranking_, [&] { ranking_->update(*record); });
        renderSection(activity_, [&] { activity_->update(*record); });
        // A player without results has no tournaments card at all. It is still updated while
        // hidden, so it does not hold on to results of an earlier load.
        tournaments_->setVisible(!record->tournamentResults.isEmpty());
        renderSection(tournaments_, [&] { tournaments_->update(record->tournamentResults); });
        renderSection(behaviour_, [&] { behaviour_->update(record->clubStats); });
        renderSection(ratings_, [&] { ratings_->update(record->clubStats); });
        renderSection(notes_, [&] { notes_->update(record->clubNotes, target); });
        // A missing biography and one of blanks alone both hide the card: "  " trims to nothing.
        // The card itself receives the text untrimmed.
        const QString bio = record->bio.value_or(QString());
        bio_->setVisible(!bio.trimmed().isEmpty());
        renderSection(bio_, [&] { bio_->update(bio); });
      },
      [](const std::optional<PlayerDetail> &record) { return !record; });
}
