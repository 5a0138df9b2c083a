#pragma once

#include "core/http/http_client.h"
#include "models/booking_records.h"
#include "models/class_records.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A class type as the type form sends it.
struct ClassTypeInput {
  QString name{};
  int durationMinutes = 60;
  qint64 priceCents = 0;
  int capacity = 4;
};

// One coach of a weekly slot and the court where they teach it.
struct CoachLineInput {
  QString coachUserId{};
  QString courtId{};
};

struct NewClassTemplateInput {
  QString classTypeId{};
  QList<CoachLineInput> coachLines{};
  // 0 Monday to 6 Sunday.
  int dayOfWeek = 0;
  int durationMinutes = 60;
  qint64 pricePerPersonCents = 0;
  // "both", "monthly" or "single".
  QString saleMode = QStringLiteral("both");
  // "HH:mm".
  QString startTime{};
};

struct MembershipPlanInput {
  QString name{};
  qint64 priceCents = 0;
  int sessionsPerWeek = 1;
};

// The students list asked for: a search text or none. A screen builds a new one on every
// rebuild, so equal texts must be the same key.
struct ClassStudentsQuery {
  std::optional<QString> search{};

  friend bool operator==(const ClassStudentsQuery &, const ClassStudentsQuery &) = default;
  friend size_t qHash(const ClassStudentsQuery &query, size_t seed = 0) {
    return query.search ? qHash(*query.search, seed) : qHash(0x5eed, seed);
  }
};

class ClassesRepository {
public:
  explicit ClassesRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<ClassTypeOut>> listClassTypes(const QString &clubId) const;
  QCoro::Task<ClassTypeOut> createClassType(const QString &clubId,
                                            const ClassTypeInput &type) const;
  QCoro::Task<ClassTypeOut> updateClassType(const QString &clubId, const QString &classTypeId,
                                            const ClassTypeInput &type) const;
  QCoro::Task<> deleteClassType(const QString &clubId, const QString &classTypeId) const;

  QCoro::Task<QList<ClassSlotTemplateOut>> listTemplates(const QString &clubId) const;
  QCoro::Task<ClassSlotTemplateOut> createTemplate(const QString &clubId,
                                                   const NewClassTemplateInput &slot) const;
  // Switches a slot on or off.
  QCoro::Task<ClassSlotTemplateOut> updateTemplate(const QString &clubId, const QString &templateId,
                                                   bool active) const;
  QCoro::Task<> deleteTemplate(const QString &clubId, const QString &templateId) const;

  // The next 30 days.
  QCoro::Task<QList<ClassSessionWithStatsOut>> listUpcomingSessions(const QString &clubId) const;
  QCoro::Task<QList<ClassBookingOut>> listSessionBookings(const QString &clubId,
                                                          const QString &sessionId) const;
  // The players waiting for a place in the session.
  QCoro::Task<QList<WaitlistEntryOut>> listSessionWaitlist(const QString &clubId,
                                                           const QString &sessionId) const;
  // `action` is "attended" or "no_show".
  QCoro::Task<ClassBookingOut> actOnBooking(const QString &clubId, const QString &classBookingId,
                                            const QString &action) const;

  QCoro::Task<QList<ClassMembershipPlanOut>> listMembershipPlans(const QString &clubId) const;
  QCoro::Task<ClassMembershipPlanOut> createMembershipPlan(const QString &clubId,
                                                           const MembershipPlanInput &plan) const;
  QCoro::Task<ClassMembershipPlanOut> updateMembershipPlan(const QString &clubId,
                                                           const QString &planId,
                                                           const MembershipPlanInput &plan) const;
  QCoro::Task<> deleteMembershipPlan(const QString &clubId, const QString &planId) const;
  // Kept on the club record: the caller reads the club again afterwards.
  QCoro::Task<> updateCancellationHours(const QString &clubId, int hours) const;

  QCoro::Task<QList<ClubCoachOut>> listClubCoaches(const QString &clubId) const;
  // A coach is a member of the club with the role "coach".
  QCoro::Task<> addClubCoach(const QString &clubId, const QString &userId) const;
  QCoro::Task<> removeClubCoach(const QString &clubId, const QString &userId) const;

  // One page of at most 200; an empty search is no search.
  QCoro::Task<QList<ClassStudentSummaryOut>>
  listClassStudents(const QString &clubId, const std::optional<QString> &search) const;
  QCoro::Task<ClassStudentDetailOut> getClassStudent(const QString &clubId,
                                                     const QString &userId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};
