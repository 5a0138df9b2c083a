/*
 * Connects the classes area to the selected club: one repository over the authenticated client,
 * and providers that each name the repository call to run. The plain providers need the club
 * alone, while the families add a key, so each query, session or student has a result of its own.
 */
#include "providers/classes_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<ClassesRepository>> classesRepositoryProvider([](Ref &ref) {
  return std::make_shared<ClassesRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<ClassTypeOut>> classTypesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listClassTypes);

const FutureProvider<QList<ClassSlotTemplateOut>> classTemplatesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listTemplates);

const FutureProvider<QList<ClassMembershipPlanOut>> classMembershipPlansProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listMembershipPlans);

const FutureProvider<QList<ClassSessionWithStatsOut>> upcomingClassSessionsProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listUpcomingSessions);

const FutureProvider<QList<ClubCoachOut>> clubCoachesProvider =
    clubScopedProvider(classesRepositoryProvider, &ClassesRepository::listClubCoaches);

// The whole query is the key, but the repository takes only its search text, so a lambda unpacks
// it. The other families pass their key straight to a member function.
const FutureProviderFamily<QList<ClassStudentSummaryOut>, ClassStudentsQuery>
    classStudentsProvider = clubScopedFamily<ClassStudentsQuery>(
        classesRepositoryProvider,
        [](const ClassesRepository &r, const QString &clubId, const ClassStudentsQuery &query) {
          return r.listClassStudents(clubId, query.search);
        },
        Retention::autoDispose);

// No autoDispose here, unlike the waitlist below: a session's bookings are refreshed by
// invalidating them, not by leaving the screen and coming back.
const FutureProviderFamily<QList<ClassBookingOut>, QString> classSessionBookingsProvider =
    clubScopedFamily<QString>(classesRepositoryProvider, &ClassesRepository::listSessionBookings);

const FutureProviderFamily<QList<WaitlistEntryOut>, QString> classSessionWaitlistProvider =
    clubScopedFamily<QString>(classesRepositoryProvider, &ClassesRepository::listSessionWaitlist,
                              Retention::autoDispose);

const FutureProviderFamily<std::optional<ClassStudentDetailOut>, QString>
    classStudentDetailProvider = clubScopedFamily<QString>(
        classesRepositoryProvider, &ClassesRepository::getClassStudent, Retention::autoDispose);
