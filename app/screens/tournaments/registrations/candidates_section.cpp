/*
 * Feeds the available players card and saves the suggestion picked in it. update() stores the
 * tournament and gives the card its query and target; the card calls back with a patch, which
 * applyCandidatePatch() turns into an update of the stored tournament. The save runs under the
 * busy flag shared with the page, and busyChanged_ is called whenever that flag may have changed.
 */
#include "screens/tournaments/registrations/candidates_section.h"

#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/available_players_card.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/registrations/candidate_patch.h"
#include "widgets/snack_bar.h"

#include <QVBoxLayout>

// The section keeps a reference to the page's flag, not a copy, so the flag has to outlive it.
CandidatesSection::CandidatesSection(ActionBusy &pageBusy, std::function<void()> busyChanged,
                                     QWidget *parent)
    : Screen(parent), pageBusy_(pageBusy), busyChanged_(std::move(busyChanged)),
      card_(new AvailablePlayersCard(
          [this](const QJsonObject &patch) { applyCandidatePatch(patch); })) {
  setObjectName(QStringLiteral("candidatesSection"));
  QVBoxLayout *column =
      pageSectionCard(body(), QStringLiteral("groups"), QStringLiteral("Jugadores disponibles"),
                      theme::spacing::sm);
  column->addWidget(card_);
}

void CandidatesSection::update(const TournamentOut &tournament) {
  // Kept for applyCandidatePatch(), which builds its change on the last tournament given here.
  tournament_ = tournament;
  const std::optional<CandidatesQuery> query = candidatesQueryFor(tournament);
  if (!query) {
    hide();
    return;
  }
  card_->setValues(query, candidatesTarget(tournament));
}

void CandidatesSection::applyCandidatePatch(const QJsonObject &patch) {
  // Before the first update() there is no tournament to change, so the patch is dropped then as
  // well.
  if (!tournament_ || pageBusy_.isBusy()) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  const WeakContainer container(ref().container());
  const TournamentUpdateInput change = candidatePatchChange(*tournament_, patch);
  // The request works on values captured here, so a later update() of the section does not alter a
  // save already started.
  runLastingAction(
      this, pageBusy_,
      [repository, clubId, id = tournament_->id, change] {
        return repository->updateTournament(clubId, id, change);
      },
      reloadEffects<TournamentOut>(container, tournamentsListProvider),
      [this](const TournamentOut &) {
        // tournament_ is not touched on success; the section shows the saved values once update()
        // is called with them.
        showSnackBar(this, QStringLiteral("Torneo actualizado"));
        busyChanged_();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        busyChanged_();
      });
  // Called right after the start as well, so the page can reflect the busy flag while the save
  // runs.
  busyChanged_();
}
