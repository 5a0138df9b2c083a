/*
 * Runs the creation of a club as a chain of awaited steps, each noted in the shared progress once
 * it is done. A step that throws leaves its mark unset and ends the chain, so a later call with
 * the same progress skips what was finished and starts again at that step.
 */
#include "screens/onboarding/club_setup_sequence.h"

#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"

// The parameters are taken by value so that the coroutine owns them: references could dangle once
// the caller has returned and the work is suspended.
QCoro::Task<QString> runClubSetup(WeakContainer container,
                                  std::shared_ptr<ClubSetupProgress> progress,
                                  ClubSetupRequest request) {
  const auto repository = container.read(clubsRepositoryProvider);
  if (!progress->clubId) {
    QCoro::Task<ClubOut> creating = repository->createClub(request.club);
    const ClubOut club = co_await std::move(creating);
    // Stored right after the reply and before anything else can fail. Without it a retry would
    // create a second club.
    progress->clubId = club.id;
  }
  // Set at this point in either case, by the block above or by an earlier attempt.
  const QString clubId = *progress->clubId;
  if (!progress->onboarded) {
    QCoro::Task<ClubOut> onboarding = repository->completeOnboarding(clubId, request.onboarding);
    co_await std::move(onboarding);
    progress->onboarded = true;
  }
  if (!progress->rolesRefreshed) {
    QCoro::Task<> refreshing =
        container.call(authControllerProvider, &AuthController::refreshRoles);
    co_await std::move(refreshing);
    // The mark follows the await, so a refresh that fails is tried again next time.
    progress->rolesRefreshed = true;
  }
  if (!progress->selected) {
    QCoro::Task<> selecting =
        container.call(selectedClubIdProvider, &SelectedClubNotifier::select, clubId);
    co_await std::move(selecting);
    progress->selected = true;
  }
  // Has no mark of its own: every run that gets this far drops the old record, so the club is read
  // again with its onboarding complete.
  container.invalidate(clubDetailProvider);
  co_return clubId;
}
