#include "screens/players/player_detail_screen.h"

#include "core/router/router.h"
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
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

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
    : Screen(parent), userId_(std::move(userId)), appBar_(new AppBar(QStringLiteral("Jugador"))),
      refresh_(new RefreshAction(this, [this] { refresh(); })), header_(new PlayerProfileHeader()),
      info_(new PlayerInfoCard()), category_(new PlayerCategoryCard()),
      ranking_(new PlayerRankingCard()), activity_(new PlayerActivityCard()),
      tournaments_(new PlayerTournamentsCard()), behaviour_(new PlayerBehaviourCard()),
      ratings_(new PlayerRatingsCard()), notes_(new PlayerNotesCard()), bio_(new PlayerBioCard()) {
  setObjectName(QStringLiteral("playerDetailScreen"));
  appBar_->setObjectName(QStringLiteral("playerAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), [this] { Router::of(this).back(); });
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [this] { refresh(); });

  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(players_style::cardGap);
  for (QWidget *card :
       std::initializer_list<QWidget *>{header_, info_, category_, ranking_, activity_,
                                        tournaments_, behaviour_, ratings_, notes_, bio_}) {
    column->addWidget(card);
  }
  column->addSpacing(theme::spacing::xxl);
  column->addStretch(1);

  // What the club wrote is the service's to show: the page reads the player again.
  connect(category_, &PlayerCategoryCard::written, this, [this] { refresh(); });
  connect(notes_, &PlayerNotesCard::written, this, [this] { refresh(); });

  auto *scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("playerScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new ResponsivePage(page, players_style::detailMaxWidth));
  appBar_->followScroll(scroll);

  content_ = new AsyncContent(scroll, AsyncContent::Size::page, playerFaces());
  content_->setObjectName(QStringLiteral("playerContent"));
  content_->setOnRetry([this] { refresh(); });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(content_, 1);
}

void PlayerDetailScreen::refresh() {
  ref().invalidate(playerDetailProvider(userId_));
}

void PlayerDetailScreen::render() {
  const auto detail = ref().watch(playerDetailProvider(userId_));
  const PlayerWriteTarget target{ref().read(playersRepositoryProvider),
                                 ref().watch(selectedClubIdProvider), userId_,
                                 WeakContainer(ref().container())};
  content_->render(
      detail,
      [&](const std::optional<PlayerDetail> &record) {
        if (!record) {
          return;
        }
        renderSection(header_, [&] { header_->update(*record); });
        renderSection(info_, [&] { info_->update(*record); });
        renderSection(category_, [&] { category_->update(*record, target); });
        renderSection(ranking_, [&] { ranking_->update(*record); });
        renderSection(activity_, [&] { activity_->update(*record); });
        tournaments_->setVisible(!record->tournamentResults.isEmpty());
        renderSection(tournaments_, [&] { tournaments_->update(record->tournamentResults); });
        renderSection(behaviour_, [&] { behaviour_->update(record->clubStats); });
        renderSection(ratings_, [&] { ratings_->update(record->clubStats); });
        renderSection(notes_, [&] { notes_->update(record->clubNotes, target); });
        const QString bio = record->bio.value_or(QString());
        bio_->setVisible(!bio.trimmed().isEmpty());
        renderSection(bio_, [&] { bio_->update(bio); });
      },
      [](const std::optional<PlayerDetail> &record) { return !record; });
}
