#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/classes_repository.h"

#include <QString>

#include <memory>

// The classes area. The forms invalidate what they changed: types, slots (and with them the
// upcoming sessions), plans, coaches, a session's bookings after marking attendance.

inline const auto classesRepositoryProvider =
    Provider<std::shared_ptr<ClassesRepository>>([](Ref &ref) {
      return std::make_shared<ClassesRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto classTypesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listClassTypes);

inline const auto classTemplatesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listTemplates);

inline const auto classMembershipPlansProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listMembershipPlans);

inline const auto upcomingClassSessionsProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listUpcomingSessions);

inline const auto clubCoachesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listClubCoaches);

// Released once no screen watches it.
inline const auto classStudentsProvider = clubScopedFamily<ClassStudentsQuery>(
    classesRepositoryProvider,
    [](const ClassesRepository &r, const QString &clubId, const ClassStudentsQuery &query) {
      return r.listClassStudents(clubId, query.search);
    },
    Retention::autoDispose);

// Keyed by the session id.
inline const auto classSessionBookingsProvider =
    clubScopedFamily<QString>(classesRepositoryProvider, &ClassesRepository::listSessionBookings);

// Keyed by the session id; released once no screen watches it.
inline const auto classSessionWaitlistProvider = clubScopedFamily<QString>(
    classesRepositoryProvider, &ClassesRepository::listSessionWaitlist, Retention::autoDispose);

// Keyed by the student's user id; released once no screen watches it.
inline const auto classStudentDetailProvider = clubScopedFamily<QString>(
    classesRepositoryProvider, &ClassesRepository::getClassStudent, Retention::autoDispose);
