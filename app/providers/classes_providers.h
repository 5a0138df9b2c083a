#pragma once

#include "core/state/state.h"
#include "models/class_records.h"
#include "repositories/classes_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The classes area. The forms invalidate what they changed: types, slots (and with them the
// upcoming sessions), plans, coaches, a session's bookings after marking attendance.

extern const Provider<std::shared_ptr<ClassesRepository>> classesRepositoryProvider;

extern const FutureProvider<QList<ClassTypeOut>> classTypesProvider;

extern const FutureProvider<QList<ClassSlotTemplateOut>> classTemplatesProvider;

extern const FutureProvider<QList<ClassMembershipPlanOut>> classMembershipPlansProvider;

extern const FutureProvider<QList<ClassSessionWithStatsOut>> upcomingClassSessionsProvider;

extern const FutureProvider<QList<ClubCoachOut>> clubCoachesProvider;

// Released once no screen watches it.
extern const FutureProviderFamily<QList<ClassStudentSummaryOut>, ClassStudentsQuery>
    classStudentsProvider;

// Keyed by the session id.
extern const FutureProviderFamily<QList<ClassBookingOut>, QString> classSessionBookingsProvider;

// Keyed by the session id; released once no screen watches it.
extern const FutureProviderFamily<QList<WaitlistEntryOut>, QString> classSessionWaitlistProvider;

// Keyed by the student's user id; released once no screen watches it.
extern const FutureProviderFamily<std::optional<ClassStudentDetailOut>, QString>
    classStudentDetailProvider;
