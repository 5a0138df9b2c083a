/*
 * Form that creates a match from four players in two pairs, with an optional court and time. The
 * chosen players are kept in `players_`, while the schedule stays in its own widgets; `draft()`
 * joins them whenever it is needed, and rendering, searching and saving all work from that. User
 * changes schedule a render, which brings the tiles, the duplicates warning and the save button
 * into line with the draft. Saving sends a snapshot of the draft and leaves for the open matches
 * once the service has answered.
 */
#include "screens/matches/match_create_screen.h"

#include "core/errors/error_message.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/match_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/auth_error_panel.h"
#include "screens/common/court_slot_picker.h"
#include "screens/common/player_search_dialog.h"
#include "screens/matches/match_player_tile.h"
#include "screens/open_matches/open_matches_routes.h"
#include "widgets/card_frame.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Indexed by position: 0 and 1 are the first pair, 2 and 3 the second.
const std::array<QString, 4> labels{QStringLiteral("Jugador 1"), QStringLiteral("Jugador 2"),
                                    QStringLiteral("Jugador 3"), QStringLiteral("Jugador 4")};

QLabel *pairHeading(const QString &text) {
  auto *label = new QLabel(text);
  setStyleRole(label, theme::StyleRole::sectionTitle);
  return label;
}

} // namespace

MatchCreateScreen::MatchCreateScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("matchCreateScreen"));
  // The `watches` callback uses `picker_`, which is created further down, so the picker has to
  // exist before the page first runs it.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("matchCreate"),
                            .title = QStringLiteral("Crear partido"),
                            .watches = [this](WidgetRef &) { picker_->reloadCourtsAndSlots(); },
                            .saveLabel = QStringLiteral("Crear partido"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  // The two pairs read apart by the colour of their faces.
  const std::array<QColor, 2> pairColors{theme::color(theme::colors::primary),
                                         theme::color(theme::colors::navy)};
  for (int pair = 0; pair < 2; ++pair) {
    column->addWidget(
        pairHeading(pair == 0 ? QStringLiteral("Pareja A") : QStringLiteral("Pareja B")));
    auto *card = new CardFrame();
    card->setObjectName(pair == 0 ? QStringLiteral("pairACard") : QStringLiteral("pairBCard"));
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int second = 0; second < 2; ++second) {
      // Flattens pair and place into one index from 0 to 3: the first player of the second pair is
      // 1 * 2 + 0 = 2, shown as "Jugador 3" and named "playerTile3". `players_`, `tiles_` and
      // `labels` share this index.
      const int position = pair * 2 + second;
      if (second == 1) {
        auto *divider = new QFrame();
        divider->setProperty("divider", QStringLiteral("horizontal"));
        rows->addWidget(divider);
      }
      auto *tile = new MatchPlayerTile(labels.at(position), pairColors.at(pair));
      tile->setObjectName(QStringLiteral("playerTile%1").arg(position + 1));
      connect(tile, &MatchPlayerTile::pickRequested, this,
              [this, position] { pickPlayer(position); });
      // Only the stored player is cleared; the tile itself follows at the next render. The
      // position is captured by value because the loop variable is gone by the time the signal
      // arrives.
      connect(tile, &MatchPlayerTile::clearRequested, this, [this, position] {
        players_.at(position).reset();
        scheduleRender();
      });
      tiles_.at(position) = tile;
      rows->addWidget(tile);
    }
    column->addWidget(card);
  }

  duplicates_ = new AuthErrorPanel();
  duplicates_->setObjectName(QStringLiteral("duplicatePlayersWarning"));
  column->addWidget(duplicates_);

  schedule_ = new SwitchTile(QStringLiteral("Programar horario"));
  schedule_->setObjectName(QStringLiteral("scheduleSwitch"));
  // The switch shows or hides nothing itself: `render` reads its state and sets the picker's
  // visibility.
  connect(schedule_, &SwitchTile::toggled, this, [this] { scheduleRender(); });
  column->addWidget(schedule_);
  picker_ = new CourtSlotPicker([this] { scheduleRender(); });
  // Hidden with the switch off, but what was chosen stays for when it is on again.
  picker_->hide();
  column->addWidget(picker_);

  page_->finishForm(Page::Opens::atOnce);
  scheduleRender();
}

// Built anew on each call from the stored players and the widgets, so there is no second copy to
// keep in step. The court and slot are included even with the switch off; `schedule` tells whether
// they were asked for.
MatchDraft MatchCreateScreen::draft() const {
  return MatchDraft{.players = players_,
                    .schedule = schedule_->isChecked(),
                    .courtId = picker_->courtId(),
                    .slot = picker_->chosenSlot()};
}

// Brings the widgets into line with the state and can run any number of times. A single draft is
// used throughout, so the warning, the picker and the save button agree with one another.
void MatchCreateScreen::render() {
  for (int position = 0; position < 4; ++position) {
    tiles_.at(position)->setPlayer(players_.at(position));
  }
  const MatchDraft current = draft();
  // No text means no duplicates, so the warning goes away as soon as the players differ again.
  duplicates_->update(current.hasDuplicates()
                          ? std::optional(QStringLiteral("Los 4 jugadores deben ser distintos"))
                          : std::nullopt);
  picker_->setVisible(current.schedule);
  page_->renderNew();
  // Two separate conditions: a save on its way, and a draft that can't be saved yet.
  page_->setBusy(saving_.isBusy(), !current.canSave());
}

// Searches for a player and puts the one picked in the given position. Without a selected club the
// click does nothing, since the search is made within a club.
void MatchCreateScreen::pickPlayer(int position) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Every position is left out of the search, the one being replaced too.
  PlayerSearchRequest request{ref().read(matchesRepositoryProvider), *clubId,
                              draft().selectedPlayerIds(), PlayerSearchVariant::matchCreation};
  // The request is built before the search opens and copied into the question. The position
  // travels with the answer, so the player lands on the tile that was clicked.
  askThen(
      this, picking_, [request](QWidget *anchor) { return searchClubPlayer(anchor, request); },
      [this, position](const std::optional<PlayerSearchResult> &picked) {
        // Closing the search without a choice keeps whoever was in that position.
        if (picked) {
          players_.at(position) = *picked;
          scheduleRender();
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Checks the draft again instead of relying on the button's state, which dates from the last
// render.
void MatchCreateScreen::save() {
  const MatchDraft current = draft();
  if (!current.canSave()) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // A snapshot taken at the click: editing the form while the request is on its way doesn't change
  // what is sent.
  const MatchAdminInput match = current.input();
  const auto repository = ref().read(matchesRepositoryProvider);
  const WeakContainer container(ref().container());
  // The request captures the repository, the club and the match by value, not the screen, because
  // it may outlast the form. The matches list is reloaded through the container for the same
  // reason.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, match] { return repository->createMatchAdmin(clubId, match); },
      // The match exists once the service answers, also when the form was left meanwhile.
      reloadEffects<MatchOut>(container, matchesListProvider),
      [this](const MatchOut &) {
        // Reached by its address alone, the match is found among the open matches.
        page_->leaveDone(routes::openMatches());
      },
      [this](const ActionFailure &failure) {
        // The form keeps every value, so it can be saved again.
        showSnackBar(this,
                     extractErrorMessage(failure.error,
                                         {.detail = FailureWording::Detail::text,
                                          .fallback = QStringLiteral("Error al crear el partido"),
                                          .notARequest = FailureWording::NotARequest::ownText}));
        scheduleRender();
      });
  // Shows the busy state from the start. On failure the callback renders again to free the button;
  // on success the page is left instead.
  scheduleRender();
}
