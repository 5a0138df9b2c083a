/*
 * Collects club players and outside guests for the free places of one open match and sends them
 * together. Both add buttons open a dialog through askThen(), and each change to the choices
 * schedules a render, which counts the places left again and decides what can be pressed.
 * Confirming copies the choices into a lasting action: success reloads the open matches list and
 * calls the close callback, failure shows its message. The coroutine at the end puts this into a
 * bottom sheet and turns the sheet's result into a bool.
 */
#include "screens/open_matches/add_players_sheet.h"

#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/match_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/player_search_dialog.h"
#include "screens/open_matches/chosen_entries.h"
#include "screens/open_matches/external_guest_dialog.h"
#include "screens/open_matches/open_match_card_values.h"
#include "screens/open_matches/open_matches_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

AddPlayersSheet::AddPlayersSheet(OpenMatchOut match, std::function<void()> close, QWidget *parent)
    : Screen(parent), match_(std::move(match)), close_(std::move(close)), remaining_(new QLabel()),
      confirm_(filledButton(QStringLiteral("Confirmar"), QStringLiteral("confirmButton"))) {
  setObjectName(QStringLiteral("addPlayersSheet"));
  // A part of a longer column: never squeezed below what its fields need.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  remaining_->setObjectName(QStringLiteral("remainingPlacesLabel"));
  setMuted(remaining_);
  column->addWidget(remaining_);

  auto *rows = new QVBoxLayout();
  rows->setSpacing(theme::spacing::sm);
  column->addLayout(rows);
  chosen_ = std::make_unique<ChosenEntries>(rows, QString(), [this] { scheduleRender(); });

  addButtons_ = chooseEntryButtons([this] { searchAndPick(); }, [this] { addExternalGuest(); });
  column->addWidget(addButtons_);

  connect(confirm_, &QPushButton::clicked, this, [this] { submit(); });
  column->addWidget(confirm_);
  // render() uses chosen_ and addButtons_, which the initialiser list leaves unset, so the first
  // render is asked for only once both exist.
  scheduleRender();
}

AddPlayersSheet::~AddPlayersSheet() = default;

int AddPlayersSheet::remainingPlaces() const {
  // match_ is the sheet's own copy, so only the choices move this number. With 4 places, two users
  // and one guest already in and one player chosen here, it gives 4 - 3 - 1 = 0.
  return open_match::places - open_match::filledPlaces(match_) - chosen_->count();
}

void AddPlayersSheet::render() {
  remaining_->setText(open_match::remainingPlacesText(remainingPlaces()));
  chosen_->render();
  // The add buttons go away with the last free place and come back when a chosen row is taken out,
  // since a removal schedules a render too.
  addButtons_->setVisible(remainingPlaces() > 0);
  confirm_->setBusy(submitting_.isBusy());
  // The enabled state is left alone while a request runs; the render after a failure sets it from
  // the count again.
  if (!submitting_.isBusy()) {
    confirm_->setEnabled(chosen_->count() > 0);
  }
}

void AddPlayersSheet::searchAndPick() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || remainingPlaces() <= 0) {
    return;
  }
  // Joins the players chosen here with those already in the match, so the search is told about
  // both.
  QSet<QString> excluded = chosen_->playerIds();
  for (const QString &id : match_.participantUserIds) {
    excluded.insert(id);
  }
  PlayerSearchRequest request{ref().read(matchesRepositoryProvider), *clubId, excluded,
                              PlayerSearchVariant::addPlayers};
  askThen(
      this, picking_, [request](QWidget *anchor) { return searchClubPlayer(anchor, request); },
      [this](const std::optional<PlayerSearchResult> &picked) {
        // The answer arrives later than the check above, so the places are counted again before
        // adding; an empty answer changes nothing.
        if (picked && remainingPlaces() > 0) {
          chosen_->addPlayer(
              ChosenPlayer{.userId = picked->userId, .displayName = picked->displayName});
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void AddPlayersSheet::addExternalGuest() {
  if (remainingPlaces() <= 0) {
    return;
  }
  // Shares picking_ with the player search, so the two dialogs count as one pending action.
  askThen(
      this, picking_, [](QWidget *anchor) { return askExternalGuest(anchor); },
      [this](const std::optional<GuestInput> &guest) {
        if (guest && remainingPlaces() > 0) {
          chosen_->addGuest(*guest);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void AddPlayersSheet::submit() {
  if (chosen_->count() == 0) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  QStringList playerIds;
  for (const ChosenPlayer &player : chosen_->players()) {
    playerIds.append(player.userId);
  }
  const QList<GuestInput> guests = chosen_->guests();
  const auto repository = ref().read(openMatchesRepositoryProvider);
  // Taken from ref() now, because the reload may have to happen when the sheet no longer exists.
  const WeakContainer container(ref().container());
  // The request captures copies of the ids and guests and the repository, not `this`, so it
  // doesn't need the sheet to live until it ends.
  runLastingAction(
      this, submitting_,
      [repository, clubId = *clubId, matchId = match_.id, playerIds, guests] {
        return repository->addPlayers(clubId, matchId, playerIds, guests);
      },
      // Once the service took them the match has changed, whether or not the sheet is still
      // open: the list reloads either way.
      reloadEffects<OpenMatchOut>(container, openMatchesListProvider),
      [this](const OpenMatchOut &) { close_(); },
      [this](const ActionFailure &failure) {
        // The choices stay, so the same addition can be confirmed again.
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Asked for after the action has started, so that confirm_ shows the state of submitting_.
  scheduleRender();
}

QCoro::Task<bool> showAddPlayersSheet(QWidget *anchor, OpenMatchOut match) {
  const std::function<void(BottomSheet &)> build = [match](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("addPlayersBottomSheet"));
    sheet.setTitle(QStringLiteral("Agregar jugadores"));
    BottomSheet *owner = &sheet;
    auto *content = new AddPlayersSheet(
        match, [owner] { owner->finish(true); }, sheet.panel());
    // Runs the pending render at once, so the labels and buttons have their real state before the
    // sheet lays the content out.
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant answer = co_await std::move(showing);
  // An invalid QVariant converts to false, so only the finish(true) above makes the answer true.
  co_return answer.toBool();
}
