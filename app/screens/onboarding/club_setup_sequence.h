#pragma once

#include "core/state/weak_container.h"
#include "repositories/clubs_repository.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// What the creation of a club sends.
struct ClubSetupRequest {
  NewClubInput club{};
  OnboardingInput onboarding{};
};

// How far the creation of a club got. It outlives a failed attempt, so that the next one
// resumes at the step that failed: the club is created once, whatever fails after it.
struct ClubSetupProgress {
  std::optional<QString> clubId{};
  bool onboarded = false;
  bool rolesRefreshed = false;
  bool selected = false;
};

// Creates the club and takes it to where the panel can open it, in this order: the club, its
// onboarding (so the redirect rules never see it half set up), the user's roles (so the club
// counts as managed), the selection, and a fresh record of the club. Gives the club's id. A
// panel that signed out meanwhile ends it at the next step.
QCoro::Task<QString> runClubSetup(WeakContainer container,
                                  std::shared_ptr<ClubSetupProgress> progress,
                                  ClubSetupRequest request);
