/*
 * Checks the repositories for matches, open matches and reviews against a fake HTTP service, along
 * with the records they read. Table rows hold a callable that takes the service's address and
 * builds its own repository, so one test body can run operations of three repository types. The
 * address has to come late: QtTest fills a table before init() creates the service that a row will
 * use. Operation rows state the request expected and the answer to give, while other tests feed
 * JSON straight to fromJson or check how empty and malformed answers are read.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/matches_repository.h"
#include "repositories/open_matches_repository.h"
#include "repositories/reviews_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <functional>
#include <memory>

namespace {

// Used both as the argument of the calls and inside the answers; the paths in club must carry the
// same id or the fake service would not match the requests.
const QString clubId = QStringLiteral("c1");
const QString club = QStringLiteral("/clubs/c1");

// Has no starts_at on purpose for matchAndSummaryRecords, which expects startsAt to be empty when
// the key is absent.
const QJsonObject matchAnswer{{"id", "m1"},
                              {"club_id", clubId},
                              {"pair_a_id", "pa"},
                              {"pair_b_id", "pb"},
                              {"status", "scheduled"},
                              {"created_by_user_id", "u0"},
                              {"created_at", "2025-03-01T10:00:00"}};
// Carries no players, guests or participants, so the rows that answer with it also show that an
// open match reads without those lists.
const QJsonObject openAnswer{{"id", "o1"},
                             {"club_id", clubId},
                             {"status", "open"},
                             {"created_by_user_id", "u0"},
                             {"starts_at", "2025-03-01T19:00:00"},
                             {"ends_at", "2025-03-01T20:30:00"},
                             {"min_category_level", 4},
                             {"max_category_level", 6},
                             {"created_at", "2025-02-28T10:00:00"}};
const QJsonObject reviewAnswer{
    {"id", "r1"},       {"club_id", clubId}, {"reviewer_user_id", "u1"},
    {"court_id", "k1"}, {"rating", 5},       {"created_at", "2025-02-28T10:00:00"}};

// Sizes the three lists independently, so a test can tell which of them isFull counts. For example
// openWith(3, 1, 0) lists u0, u1 and u2 as players, g0 as a guest, and no participants.
QJsonObject openWith(int ids, int guests, int participants) {
  QJsonObject json = openAnswer;
  QJsonArray idList;
  QJsonArray guestList;
  QJsonArray people;
  for (int i = 0; i < ids; ++i) {
    idList.append(QStringLiteral("u%1").arg(i));
  }
  for (int i = 0; i < guests; ++i) {
    // The phone is needed here: a guest without one makes the whole open match fail to read.
    guestList.append(QJsonObject{
        {"id", QStringLiteral("g%1").arg(i)}, {"name", "Invitado"}, {"phone", "+54 9 341 555"}});
  }
  for (int i = 0; i < participants; ++i) {
    people.append(QJsonObject{{"id", QStringLiteral("u%1").arg(i)}, {"display_name", "Jugador"}});
  }
  json.insert("participant_user_ids", idList);
  json.insert("external_guests", guestList);
  json.insert("participants", people);
  return json;
}

// The rows span three repositories, so each row builds its own over the service's address.
using Call = RepositoryCall<QString>;
// Turns a call on one repository type into a Call that needs only the address. F is taken by value
// and captured by copy, because the row runs long after the table function has returned.
template <class Repository, class F> Call row(F call) {
  return [call](const QString &baseUrl) {
    // This repository is a local and is gone before the caller hands the returned task to runTask,
    // so the task must carry whatever it still needs.
    const Repository repository(buildHttpClient(baseUrl, QStringLiteral("tok")));
    return operation<Repository>(call)(repository);
  };
}

} // namespace

// Makes Call usable as a table column; without it addColumn<Call> and QFETCH would not compile.
Q_DECLARE_METATYPE(Call)

class TestMatches : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Reads the address from fake_, so it may be called only between init() and cleanup(), never
  // from a table function.
  template <class Repository> Repository repository() const {
    return Repository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
  }

private slots:
  // QtTest runs this before each test and each table row, so replies set up and requests recorded
  // for one row cannot reach the next.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // The expected rule is player ids plus guests reaching four: 3 + 1 is full, 0 + 0 is not.
  void isFull_data() {
    QTest::addColumn<int>("ids");
    QTest::addColumn<int>("guests");
    QTest::addColumn<int>("participants");
    QTest::addColumn<bool>("full");
    QTest::newRow("three players and a guest") << 3 << 1 << 0 << true;
    // Only three ids count here although four participants are listed, so this row fails if isFull
    // starts counting participants.
    QTest::newRow("three players, four participants listed") << 3 << 0 << 4 << false;
    QTest::newRow("four players") << 4 << 0 << 4 << true;
    QTest::newRow("two guests and two players") << 2 << 2 << 2 << true;
    // 4 + 1 makes five, which catches a comparison with exactly four instead of at least four.
    QTest::newRow("more than four") << 4 << 1 << 0 << true;
    QTest::newRow("empty") << 0 << 0 << 0 << false;
  }
  void isFull() {
    QFETCH(int, ids);
    QFETCH(int, guests);
    QFETCH(int, participants);
    QFETCH(bool, full);
    QCOMPARE(OpenMatchOut::fromJson(openWith(ids, guests, participants)).isFull(), full);
  }

  // Bad items inside a list refuse the whole record; they are not skipped. The first case is a
  // guest without a phone, the second a number among the ids of pair A.
  void guestWithoutPhoneFailsTheOpenMatch() {
    QJsonObject json = openAnswer;
    json.insert("external_guests", QJsonArray{QJsonObject{{"id", "g"}, {"name", "Invitado"}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, OpenMatchOut::fromJson(json));
    json.insert("pair_a_user_ids", QJsonArray{"u1", 2});
    // With the faulty guest still in place the second check would pass for the wrong reason.
    json.remove("external_guests");
    QVERIFY_THROWS_EXCEPTION(FormatError, OpenMatchOut::fromJson(json));
  }

  void matchAndSummaryRecords() {
    QVERIFY(!MatchOut::fromJson(matchAnswer).startsAt);
    QJsonObject withoutPair = matchAnswer;
    withoutPair.remove("pair_b_id");
    // One good match and one without pair_b_id: the call has to fail as a whole, not return the
    // single match that reads.
    fake_->on("GET", club + "/matches").reply(200, QJsonArray{matchAnswer, withoutPair});
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             runTask(repository<MatchesRepository>().listMatches(clubId)));

    // The JSON integer 4 is read as the double 4.0, and the missing review count becomes 0.
    const ReviewSummary summary = ReviewSummary::fromJson({{"average_rating", 4}});
    QCOMPARE(summary.averageRating, std::optional<double>(4.0));
    QCOMPARE(summary.totalReviews, 0);
  }

  // After the name, a row gives the call, the HTTP method, the path with its query, the kind of
  // body, the body itself and the service's answer, in the order that addOperationColumns expects.
  void sendsOneRequestPerOperation_data() {
    addOperationColumns<QString>();
    const QJsonObject none;
    // Local times, as no zone is given. The bodies below expect 10:00 as 13:00Z and 11:30 as
    // 14:30Z, so the local zone has to be UTC-3.
    const QDateTime start(QDate(2025, 3, 1), QTime(10, 0));
    const QDateTime end(QDate(2025, 3, 1), QTime(11, 30));

    QTest::newRow("listMatches") << row<MatchesRepository>(
                                        [](auto &r) { return r.listMatches(clubId); })
                                 << "GET" << club + "/matches" << SentBody::nothing << none
                                 << QJsonValue(QJsonArray{matchAnswer});
    // Only the four player ids are given; the court and both times keep their defaults, and their
    // keys must be absent from the body, not null.
    QTest::newRow("createMatchAdmin without a court time")
        << row<MatchesRepository>([](auto &r) {
             return r.createMatchAdmin(clubId, {"a1", "a2", "b1", "b2"});
           })
        << "POST" << club + "/matches/admin" << SentBody::json
        << QJsonObject{{"player1_a_user_id", "a1"},
                       {"player2_a_user_id", "a2"},
                       {"player1_b_user_id", "b1"},
                       {"player2_b_user_id", "b2"}}
        << QJsonValue(matchAnswer);
    // The times are captured by value because the lambda is called after this function's locals
    // are gone.
    QTest::newRow("createMatchAdmin with a court time in UTC")
        << row<MatchesRepository>([start, end](auto &r) {
             return r.createMatchAdmin(clubId, {"a1", "a2", "b1", "b2", QString("k1"), start, end});
           })
        << "POST" << club + "/matches/admin" << SentBody::json
        << QJsonObject{{"player1_a_user_id", "a1"},
                       {"player2_a_user_id", "a2"},
                       {"player1_b_user_id", "b1"},
                       {"player2_b_user_id", "b2"},
                       {"court_id", "k1"},
                       {"starts_at", "2025-03-01T13:00:00.000Z"},
                       {"ends_at", "2025-03-01T14:30:00.000Z"}}
        << QJsonValue(matchAnswer);
    // The space becomes %20, the í its two UTF-8 bytes %C3%AD, and the plus %2B. A bare plus in a
    // query is commonly decoded as a space, which would change the search.
    QTest::newRow("searchPlayers sends the text as typed")
        << row<MatchesRepository>([](auto &r) { return r.searchPlayers(clubId, "Ana María+"); })
        << "GET" << club + "/players/search?q=Ana%20Mar%C3%ADa%2B" << SentBody::nothing << none
        << QJsonValue(QJsonArray{QJsonObject{{"user_id", "u1"}, {"display_name", "Ana"}}});
    QTest::newRow("listOpenMatches")
        << row<OpenMatchesRepository>([](auto &r) { return r.listOpenMatches(clubId); }) << "GET"
        << club + "/open-matches" << SentBody::nothing << none
        << QJsonValue(QJsonArray{openAnswer});
    // Gender, players, guests and court are not set, so their keys are left out; the six keys
    // below go out in both createAdmin rows.
    QTest::newRow("createAdmin with only the fixed keys")
        << row<OpenMatchesRepository>([start, end](auto &r) {
             return r.createAdmin(clubId, {.startsAt = start,
                                           .endsAt = end,
                                           .minCategoryLevel = 3,
                                           .maxCategoryLevel = 5,
                                           .spotsNeeded = 2,
                                           .notifyMatchingPlayers = true});
           })
        << "POST" << club + "/open-matches/admin" << SentBody::json
        << QJsonObject{{"starts_at", "2025-03-01T13:00:00.000Z"},
                       {"ends_at", "2025-03-01T14:30:00.000Z"},
                       {"min_category_level", 3},
                       {"max_category_level", 5},
                       {"spots_needed", 2},
                       {"notify_matching_players", true}}
        << QJsonValue(openAnswer);
    // Levels, spots and notification are not set by this call, so the body shows their defaults: 1
    // to 7, 4 and false. The spots stay at 4 even with two players and a guest listed.
    QTest::newRow("createAdmin with everything")
        << row<OpenMatchesRepository>([start, end](auto &r) {
             return r.createAdmin(clubId, {.startsAt = start,
                                           .endsAt = end,
                                           .genderType = QString("mixto"),
                                           .playerIds = {"u1", "u2"},
                                           .externalGuests = {{"Pedro", "+54 9 11 5555"}},
                                           .courtId = QString("k1")});
           })
        << "POST" << club + "/open-matches/admin" << SentBody::json
        << QJsonObject{{"starts_at", "2025-03-01T13:00:00.000Z"},
                       {"ends_at", "2025-03-01T14:30:00.000Z"},
                       {"min_category_level", 1},
                       {"max_category_level", 7},
                       {"spots_needed", 4},
                       {"notify_matching_players", false},
                       {"gender_type", "mixto"},
                       {"player_ids", QJsonArray{"u1", "u2"}},
                       {"external_guests",
                        QJsonArray{QJsonObject{{"name", "Pedro"}, {"phone", "+54 9 11 5555"}}}},
                       {"court_id", "k1"}}
        << QJsonValue(openAnswer);
    // Empty lists are dropped key by key, yet the request still carries a JSON object, which is
    // different from having no body.
    QTest::newRow("addPlayers with nothing sends {}")
        << row<OpenMatchesRepository>([](auto &r) { return r.addPlayers(clubId, "o1", {}, {}); })
        << "POST" << club + "/open-matches/o1/add-players" << SentBody::json << QJsonObject{}
        << QJsonValue(openAnswer);
    QTest::newRow("addPlayers with guests only")
        << row<OpenMatchesRepository>([](auto &r) {
             return r.addPlayers(clubId, "o1", {}, {{"Ana", "+54 341"}});
           })
        << "POST" << club + "/open-matches/o1/add-players" << SentBody::json
        << QJsonObject{{"external_guests",
                        QJsonArray{QJsonObject{{"name", "Ana"}, {"phone", "+54 341"}}}}}
        << QJsonValue(openAnswer);
    QTest::newRow("addPlayers with ids only")
        << row<OpenMatchesRepository>(
               [](auto &r) { return r.addPlayers(clubId, "o1", {"u9"}, {}); })
        << "POST" << club + "/open-matches/o1/add-players" << SentBody::json
        << QJsonObject{{"player_ids", QJsonArray{"u9"}}} << QJsonValue(openAnswer);
    QTest::newRow("listClubReviews")
        << row<ReviewsRepository>([](auto &r) { return r.listClubReviews(clubId); }) << "GET"
        << club + "/reviews" << SentBody::nothing << none << QJsonValue(QJsonArray{reviewAnswer});
    // The answer is an empty object, so a summary must read with none of its keys present.
    QTest::newRow("clubReviewSummary")
        << row<ReviewsRepository>([](auto &r) { return r.clubReviewSummary(clubId); }) << "GET"
        << club + "/reviews/summary" << SentBody::nothing << none << QJsonValue(none);
    // The court id holds a space to show that it is escaped as one path segment: k 1 becomes
    // k%201.
    QTest::newRow("listCourtReviews")
        << row<ReviewsRepository>([](auto &r) { return r.listCourtReviews(clubId, "k 1"); })
        << "GET" << club + "/courts/k%201/reviews" << SentBody::nothing << none
        << QJsonValue(QJsonArray{reviewAnswer});
  }
  // The service is passed to set up the answer and inspect the request, the address to build the
  // repository inside the row's call.
  void sendsOneRequestPerOperation() { runOperationRow(*fake_, fake_->baseUrl()); }

  // Open matches and reviews read an empty answer as none; matches and the summary fail.
  void emptyAnswers_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tolerated");
    QTest::newRow("open matches") << row<OpenMatchesRepository>([](auto &r) {
      return r.listOpenMatches(clubId);
    }) << club + "/open-matches" << true;
    QTest::newRow("club reviews") << row<ReviewsRepository>([](auto &r) {
      return r.listClubReviews(clubId);
    }) << club + "/reviews" << true;
    QTest::newRow("court reviews")
        << row<ReviewsRepository>([](auto &r) { return r.listCourtReviews(clubId, "k1"); })
        << club + "/courts/k1/reviews" << true;
    QTest::newRow("matches") << row<MatchesRepository>([](auto &r) {
      return r.listMatches(clubId);
    }) << club + "/matches" << false;
    QTest::newRow("review summary")
        << row<ReviewsRepository>([](auto &r) { return r.clubReviewSummary(clubId); })
        << club + "/reviews/summary" << false;
  }
  void emptyAnswers() {
    QFETCH(Call, call);
    QFETCH(QString, path);
    QFETCH(bool, tolerated);
    // Emptiness comes in two forms: a 200 that claims JSON but has no bytes, and a 204 with no
    // content type. Both must be treated alike.
    for (const QByteArray &contentType : {QByteArray("application/json"), QByteArray()}) {
      fake_->on("GET", path).reply(contentType.isEmpty() ? 204 : 200, QByteArray(), contentType);
      if (tolerated) {
        // Passing here means only that nothing was thrown; emptyListsAreReadAsEmpty checks what a
        // tolerated answer turns into.
        runTask(call(fake_->baseUrl()));
      } else {
        QVERIFY_THROWS_EXCEPTION(FormatError, runTask(call(fake_->baseUrl())));
      }
    }
  }

  void emptyListsAreReadAsEmpty() {
    fake_->on("GET", club + "/open-matches").reply(200, QByteArray(), "application/json");
    QVERIFY(runTask(repository<OpenMatchesRepository>().listOpenMatches(clubId)).isEmpty());
    // The counterpart with one review guards against a reader that returns an empty list for
    // whatever it gets.
    fake_->on("GET", club + "/reviews").reply(200, QJsonArray{reviewAnswer});
    QCOMPARE(runTask(repository<ReviewsRepository>().listClubReviews(clubId)).size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestMatches)
#include "test_matches.moc"
