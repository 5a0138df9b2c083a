/*
 * Checks the HTTP contract of the classes repository against a fake service. A table gives, for
 * each operation, the call to make, the method, path and body expected, and the answer to serve;
 * one shared runner executes the rows. Separate tests cover empty answers, which must raise a
 * FormatError, and the reading of a list of weekly slots. The repository is built on the fake's
 * current address, so the fake has to exist before any call.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/classes_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <memory>

using Call = RepositoryCall<ClassesRepository>;

namespace {

// The space is deliberate: it makes the rows using this id also check that it is escaped in the
// path, "c 1" becoming "c%201".
const QString clubId = QStringLiteral("c 1");
const QString club = QStringLiteral("/clubs/c%201");

// The answers below serve as replies to be parsed. Several values differ from what the rows send,
// such as 60 minutes and 4 places here against 90 and 3 in the input, so an expected body cannot
// be mistaken for the answer.
const QJsonObject typeAnswer{{"id", "k1"},
                             {"club_id", clubId},
                             {"name", "Grupal"},
                             {"duration_minutes", 60},
                             {"price_cents", 1200000},
                             {"capacity", 4},
                             {"created_at", "2025-03-01T10:00:00"}};
// Leaves out "active", which answersAreRead() adds to a copy to get a slot that is switched off.
const QJsonObject slotAnswer{{"id", "t1"},
                             {"club_id", clubId},
                             {"class_type_id", "k1"},
                             {"day_of_week", 1},
                             {"start_time", "19:00"},
                             {"duration_minutes", 60},
                             {"price_per_person_cents", 1200000},
                             {"created_at", "2025-03-01T10:00:00"}};
const QJsonObject planAnswer{{"id", "p1"},
                             {"club_id", clubId},
                             {"name", "2x semana"},
                             {"kind", "weekly"},
                             {"billing_period", "monthly"},
                             {"price_cents", 4000000},
                             {"created_at", "2025-03-01T10:00:00"}};
const QJsonObject bookingAnswer{
    {"id", "b1"},      {"club_id", clubId},    {"class_session_id", "s1"},
    {"user_id", "u1"}, {"status", "attended"}, {"booked_at", "2025-03-01T10:00:00"}};

const QJsonObject waitlistAnswer{{"id", "w1"},
                                 {"club_id", clubId},
                                 {"user_id", "u1"},
                                 {"kind", "class_session"},
                                 {"starts_at", "2025-03-01T19:00:00"},
                                 {"ends_at", "2025-03-01T20:00:00"}};

} // namespace

// Lets the call be stored in a QVariant, which is how Qt Test keeps the values of a data column.
Q_DECLARE_METATYPE(Call)

class TestClassesRepository : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Builds a new client on each use, so it follows the fake service that init() has just replaced.
  ClassesRepository repository() const {
    return ClassesRepository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
  }

private slots:
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // The values of a row go in a fixed order: call, method, path with its query, kind of body, body
  // expected, and answer served. They must match the columns added on the next line.
  void sendsOneRequestPerOperation_data() {
    addOperationColumns<ClassesRepository>();
    // An explicit JSON null, which in an expected body differs from a key that is absent.
    const QJsonValue null(QJsonValue::Null);
    // Serves two purposes: the body column of requests that send nothing, and the empty object
    // answered to operations such as the deletes.
    const QJsonObject none;
    const QJsonValue empty = QJsonArray{};
    // Sets no description, currency or active flag, so the create and update rows show how the
    // repository treats what the input lacks.
    const ClassTypeInput type{
        .name = "Grupal", .durationMinutes = 90, .priceCents = 1200000, .capacity = 3};
    const MembershipPlanInput plan{
        .name = "2x semana", .priceCents = 4000000, .sessionsPerWeek = 2};

    QTest::newRow("listClassTypes")
        << operation<ClassesRepository>([](auto &r) { return r.listClassTypes(clubId); }) << "GET"
        << club + "/class-types" << SentBody::nothing << none << QJsonValue(QJsonArray{typeAnswer});
    // On creation the missing description goes out as null, and "currency" and "active" are added
    // with the values ARS and true.
    QTest::newRow("createClassType with its fixed keys")
        << operation<ClassesRepository>([type](auto &r) { return r.createClassType(clubId, type); })
        << "POST" << club + "/class-types" << SentBody::json
        << QJsonObject{{"name", "Grupal"},       {"description", null}, {"duration_minutes", 90},
                       {"price_cents", 1200000}, {"currency", "ARS"},   {"capacity", 3},
                       {"active", true}}
        << QJsonValue(typeAnswer);
    // The same input as on creation, but description, currency and active are left out, so an edit
    // does not touch them. The slash in "k/1" has to become %2F, or the id would split into two
    // path segments.
    QTest::newRow("updateClassType without the fixed keys")
        << operation<ClassesRepository>(
               [type](auto &r) { return r.updateClassType(clubId, "k/1", type); })
        << "PATCH" << club + "/class-types/k%2F1" << SentBody::json
        << QJsonObject{{"name", "Grupal"},
                       {"duration_minutes", 90},
                       {"price_cents", 1200000},
                       {"capacity", 3}}
        << QJsonValue(typeAnswer);
    QTest::newRow("deleteClassType")
        << operation<ClassesRepository>([](auto &r) { return r.deleteClassType(clubId, "k1"); })
        << "DELETE" << club + "/class-types/k1" << SentBody::nothing << none << QJsonValue(none);
    QTest::newRow("listTemplates")
        << operation<ClassesRepository>([](auto &r) { return r.listTemplates(clubId); }) << "GET"
        << club + "/class-slot-templates" << SentBody::nothing << none << empty;
    QTest::newRow("createTemplate")
        << operation<ClassesRepository>([](auto &r) {
             // Each coach and court pair becomes an object with "coach_user_id" and "court_id", in
             // the order given. Day 0 is a real value and must appear in the body instead of being
             // dropped as unset.
             return r.createTemplate(clubId, {.classTypeId = "k1",
                                              .coachLines = {{"u1", "court1"}, {"u2", "court2"}},
                                              .dayOfWeek = 0,
                                              .durationMinutes = 60,
                                              .pricePerPersonCents = 1200000,
                                              .saleMode = "monthly",
                                              .startTime = "08:30"});
           })
        << "POST" << club + "/class-slot-templates" << SentBody::json
        << QJsonObject{{"coach_lines",
                        QJsonArray{QJsonObject{{"coach_user_id", "u1"}, {"court_id", "court1"}},
                                   QJsonObject{{"coach_user_id", "u2"}, {"court_id", "court2"}}}},
                       {"class_type_id", "k1"},
                       {"day_of_week", 0},
                       {"start_time", "08:30"},
                       {"duration_minutes", 60},
                       {"price_per_person_cents", 1200000},
                       {"currency", "ARS"},
                       {"sale_mode", "monthly"},
                       {"active", true}}
        << QJsonValue(slotAnswer);
    // Only the flag is sent, so the slot's other fields are not part of the change.
    QTest::newRow("updateTemplate switches it off")
        << operation<ClassesRepository>(
               [](auto &r) { return r.updateTemplate(clubId, "t1", false); })
        << "PATCH" << club + "/class-slot-templates/t1" << SentBody::json
        << QJsonObject{{"active", false}} << QJsonValue(slotAnswer);
    QTest::newRow("deleteTemplate")
        << operation<ClassesRepository>([](auto &r) { return r.deleteTemplate(clubId, "t1"); })
        << "DELETE" << club + "/class-slot-templates/t1" << SentBody::nothing << none
        << QJsonValue(none);
    // The caller passes just the club; the 30 days in the query come from the repository.
    QTest::newRow("listUpcomingSessions for 30 days")
        << operation<ClassesRepository>([](auto &r) { return r.listUpcomingSessions(clubId); })
        << "GET" << club + "/class-sessions/upcoming?horizon_days=30" << SentBody::nothing << none
        << empty;
    QTest::newRow("listSessionBookings")
        << operation<ClassesRepository>([](auto &r) { return r.listSessionBookings(clubId, "s1"); })
        << "GET" << club + "/class-sessions/s1/bookings" << SentBody::nothing << none
        << QJsonValue(QJsonArray{bookingAnswer});
    // Uses a session id with a space to check that ids further along the path are escaped too: "s
    // 1" becomes "s%201".
    QTest::newRow("listSessionWaitlist") << operation<ClassesRepository>([](auto &r) {
      return r.listSessionWaitlist(clubId, "s 1");
    }) << "GET" << club + "/class-sessions/s%201/waitlist"
                                         << SentBody::nothing << none
                                         << QJsonValue(QJsonArray{waitlistAnswer});
    // The action text goes into the body as given, while the booking is named in the path.
    QTest::newRow("actOnBooking") << operation<ClassesRepository>([](auto &r) {
      return r.actOnBooking(clubId, "b1", "no_show");
    }) << "POST" << club + "/class-bookings/b1/act"
                                  << SentBody::json << QJsonObject{{"action", "no_show"}}
                                  << QJsonValue(bookingAnswer);
    QTest::newRow("listMembershipPlans")
        << operation<ClassesRepository>([](auto &r) { return r.listMembershipPlans(clubId); })
        << "GET" << club + "/class-membership-plans" << SentBody::nothing << none
        << QJsonValue(QJsonArray{planAnswer});
    // The input gives the name, price and sessions per week. The monthly period, the currency and
    // the active flag are filled in by the repository.
    QTest::newRow("createMembershipPlan with its fixed keys")
        << operation<ClassesRepository>(
               [plan](auto &r) { return r.createMembershipPlan(clubId, plan); })
        << "POST" << club + "/class-membership-plans" << SentBody::json
        << QJsonObject{{"name", "2x semana"},    {"billing_period", "monthly"},
                       {"price_cents", 4000000}, {"currency", "ARS"},
                       {"sessions_per_week", 2}, {"active", true}}
        << QJsonValue(planAnswer);
    // Sends the same input as the create row, yet only its three own values reach the body.
    // Currency and the active flag stay out along with the period.
    QTest::newRow("updateMembershipPlan never sends the period")
        << operation<ClassesRepository>(
               [plan](auto &r) { return r.updateMembershipPlan(clubId, "p1", plan); })
        << "PATCH" << club + "/class-membership-plans/p1" << SentBody::json
        << QJsonObject{{"name", "2x semana"}, {"price_cents", 4000000}, {"sessions_per_week", 2}}
        << QJsonValue(planAnswer);
    QTest::newRow("deleteMembershipPlan") << operation<ClassesRepository>([](auto &r) {
      return r.deleteMembershipPlan(clubId, "p1");
    }) << "DELETE" << club + "/class-membership-plans/p1"
                                          << SentBody::nothing << none << QJsonValue(none);
    // Zero hours is a valid setting, so it must not be treated as missing: the body has to hold
    // the number 0. The path lies under the club's settings, not under a class resource.
    QTest::newRow("updateCancellationHours sends 0 as 0")
        << operation<ClassesRepository>(
               [](auto &r) { return r.updateCancellationHours(clubId, 0); })
        << "PATCH" << club + "/settings/classes" << SentBody::json
        << QJsonObject{{"class_cancellation_hours", 0}} << QJsonValue(none);
    QTest::newRow("listClubCoaches")
        << operation<ClassesRepository>([](auto &r) { return r.listClubCoaches(clubId); }) << "GET"
        << club + "/coaches" << SentBody::nothing << none
        << QJsonValue(QJsonArray{QJsonObject{{"user_id", "u1"}}});
    // A coach is added as a club member with the role "coach", so the request goes to the members
    // path, though the list above is read from "/coaches".
    QTest::newRow("addClubCoach") << operation<ClassesRepository>(
                                         [](auto &r) { return r.addClubCoach(clubId, "u1"); })
                                  << "POST" << club + "/members" << SentBody::json
                                  << QJsonObject{{"user_id", "u1"}, {"role", "coach"}}
                                  << QJsonValue(none);
    // The path ends in "/coach" after the user's id, so it names the coach role of that member and
    // not the member as a whole.
    QTest::newRow("removeClubCoach")
        << operation<ClassesRepository>([](auto &r) { return r.removeClubCoach(clubId, "u 1"); })
        << "DELETE" << club + "/members/u%201/coach" << SentBody::nothing << none
        << QJsonValue(none);
    // Without a text the query holds only the page, 200 entries from offset 0, and no "search"
    // key.
    QTest::newRow("listClassStudents without text") << operation<ClassesRepository>([](auto &r) {
      return r.listClassStudents(clubId, std::nullopt);
    }) << "GET" << club + "/class-students?limit=200&offset=0"
                                                    << SentBody::nothing << none << empty;
    // An empty text has to give the same address as no text, with "search" left out rather than
    // sent blank.
    QTest::newRow("listClassStudents with an empty text")
        << operation<ClassesRepository>(
               [](auto &r) { return r.listClassStudents(clubId, QString()); })
        << "GET" << club + "/class-students?limit=200&offset=0" << SentBody::nothing << none
        << empty;
    // The repository sends the text as it gets it, so " Ana " goes out as "%20Ana%20". Any
    // trimming has to happen before this call.
    QTest::newRow("listClassStudents sends the text untrimmed")
        << operation<ClassesRepository>(
               [](auto &r) { return r.listClassStudents(clubId, QString(" Ana ")); })
        << "GET" << club + "/class-students?limit=200&offset=0&search=%20Ana%20"
        << SentBody::nothing << none << empty;
    QTest::newRow("getClassStudent")
        << operation<ClassesRepository>([](auto &r) { return r.getClassStudent(clubId, "u1"); })
        << "GET" << club + "/class-students/u1" << SentBody::nothing << none
        << QJsonValue(QJsonObject{{"user_id", "u1"}});
  }
  // Runs once per row of the table. Qt Test calls init() before each row as well, so a row gets
  // its own fake service and no replies or requests carry over.
  void sendsOneRequestPerOperation() { runOperationRow(*fake_, repository()); }

  // Every call that reads its answer needs one.
  void emptyAnswersFail() {
    // Two forms of an empty answer are covered: a 204 here, and below a 200 that claims to be JSON
    // but has no bytes. Both must end in a FormatError and not in an empty list or a blank
    // student.
    fake_->on("GET", club + "/class-types").reply(204);
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().listClassTypes(clubId)));
    fake_->on("GET", club + "/class-students/u1").reply(200, QByteArray(), "application/json");
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().getClassStudent(clubId, "u1")));
  }

  void answersAreRead() {
    // Changes a copy, so the shared answer stays as it is for the table. Inserting "id" replaces
    // the one copied, while "active" is a new key.
    QJsonObject off = slotAnswer;
    off.insert("id", "t2");
    off.insert("active", false);
    fake_->on("GET", club + "/class-slot-templates").reply(200, QJsonArray{slotAnswer, off});
    const QList<ClassSlotTemplateOut> weekly = runTask(repository().listTemplates(clubId));
    // Both slots must come back, in the order served: the repository does not filter out the one
    // that is switched off, and its false flag has to survive the reading.
    QCOMPARE(weekly.size(), 2);
    QCOMPARE(weekly.at(1).id, QStringLiteral("t2"));
    QVERIFY(!weekly.at(1).active);
  }
};

// No widgets are used here, so a core application without a GUI is enough to run the event loop
// the requests need.
QTEST_GUILESS_MAIN(TestClassesRepository)
#include "test_classes_repository.moc"
