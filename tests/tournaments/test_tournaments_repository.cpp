/*
 * Drives TournamentsRepository against a local FakeService and checks both directions of the
 * traffic. A table of operations covers the outgoing half: each row names a call, the request it
 * must produce and the answer to give, and one shared body runs it. The remaining tests cover the
 * incoming half: empty answers, answers of the wrong shape, values read from good ones, and
 * refusals. A fake answer has to be registered before the task runs, and the service is replaced
 * between rows, so no row depends on another.
 */
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"
#include "repositories/tournaments_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "tournament_samples.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>

namespace {

using Call = RepositoryCall<TournamentsRepository>;

// Turns a lambda into a Call. The lambdas return different task types, while a test table column
// holds a single type, so they need this common wrapper.
template <class F> Call call(F run) {
  return operation<TournamentsRepository>(run);
}

// Ids that need encoding: a raw "/" would reach another path.
const QString clubId = QStringLiteral("club 7/ñ");
// The space must arrive as %20 and the slash as %2F, giving the single path segment "t%201%2Fx".
const QString tournamentId = QStringLiteral("t 1/x");
// Encoded by hand, so the expectation does not go through the code under test. "ñ" is two bytes in
// UTF-8, hence %C3%B1. This must stay above `one`, which is built from it: constants in a source
// file are initialised in the order they are written.
const QString base = QStringLiteral("/clubs/club%207%2F%C3%B1/tournaments");
const QString one = base + QStringLiteral("/t%201%2Fx");

// Holds a zero byte and bytes that are not valid UTF-8, so an upload that treated the image as
// text would change it. The space after \xff also ends the escape, which would otherwise take in
// any hex digit that followed.
const char imageBytes[] = "\x89PNG\r\n\x1a\n\0\xff story";
// The length is given explicitly because a QByteArray made from the pointer alone would stop at
// the embedded zero, after 8 bytes. The -1 drops the terminator the compiler adds to the literal.
const QByteArray image(imageBytes, sizeof imageBytes - 1);

// Serialises a sample into the bytes the fake service sends back. The overload below does the same
// for lists.
QByteArray text(const QJsonObject &json) {
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}
QByteArray text(const QJsonArray &json) {
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// One sample per record type, shared by the tests and never changed. Each serves as a single
// answer or is wrapped in an array for a list answer.
const QJsonObject tournamentJson = samples::tournament();
const QJsonObject registrationJson = samples::registration();
const QJsonObject matchJson = samples::match();
const QJsonObject slotJson = samples::slot();
const QJsonObject standingJson{
    {"id", "e1"}, {"pair_id", "p1"}, {"placement", 1}, {"tournament_id", "t1"}, {"club_id", "c1"}};
const QJsonObject announcementJson{{"id", "a1"},
                                   {"body", "Arranca el sábado"},
                                   {"created_at", "2025-03-01T10:00:00Z"},
                                   {"tournament_id", "t1"}};
// Replaces the sample's created_at, which has no zone suffix, with one ending in Z.
const QJsonObject storyJson = samples::story({{"created_at", "2025-03-01T10:00:00Z"}});

using Sent = SentBody;

// A full hour on a day of March 2025, in UTC. Such a time keeps its hour when sent, whatever the
// zone of the machine: utc(1, 12) is expected as "2025-03-01T12:00:00.000Z".
QDateTime utc(int day, int hour) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

// Makes Call known to Qt's meta-type system, which stores the table's values. It has to stand
// outside the unnamed namespace and before the first use of Call as a column.
Q_DECLARE_METATYPE(Call)

class TestTournamentsRepository : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Builds a new repository whose client points at the current fake service and carries the token
  // "tok". It reads fake_, so it may be called only between init() and cleanup().
  TournamentsRepository repository() const {
    return TournamentsRepository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
  }

private slots:
  // Qt Test runs this before every test function and before every row of a table, so registered
  // answers and recorded requests start empty each time.
  void init() { fake_ = std::make_unique<FakeService>(); }
  // Runs after each row even when the row failed, so the old service is gone before the next one
  // is made.
  void cleanup() { fake_.reset(); }

  // Qt Test finds this table through the _data suffix. The values streamed into a row must follow
  // the order and the exact types of the columns below, which is why plain literals are used only
  // where the column is a string.
  void sendsOneRequestPerOperation_data() {
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QString>("method");
    // The encoded path plus the query, if there is one.
    QTest::addColumn<QString>("target");
    // Tells an absent body from a JSON body and from raw bytes. An empty expected object alone
    // could not, since it is also what `{}` parses to.
    QTest::addColumn<Sent>("sent");
    // Compared as parsed JSON: a key sent as null is not a key left out.
    QTest::addColumn<QJsonObject>("body");
    // What the service replies. Empty bytes also select status 204 in the test body.
    QTest::addColumn<QByteArray>("answer");

    // Stands for a key that must be present with the value null. Leaving the key out of the
    // expected object means it must be absent from the request.
    const QJsonValue null(QJsonValue::Null);
    // Fills the body column where no JSON is expected. Together with Sent::json it means a real
    // `{}`.
    const QJsonObject none;
    const QByteArray tournament = text(tournamentJson);
    const QByteArray tournaments = text(QJsonArray{tournamentJson});
    const QByteArray matches = text(QJsonArray{matchJson});
    const QByteArray slot = text(slotJson);
    const QByteArray story = text(storyJson);
    const QByteArray standings = text(QJsonArray{standingJson});
    // The lambdas below capture this by copy, because they run after this function has returned
    // and a reference would dangle. The ids need no capture, being constants of the file.
    const QJsonObject settings{{"points_win", 3}};
    // The expected JSON for the prize list {{1, "Paletas"}} given in the create and update rows.
    const QJsonArray prizes{QJsonObject{{"placement", 1}, {"description", "Paletas"}}};

    QTest::newRow("listTournaments") << call([](auto &r) { return r.listTournaments(clubId); })
                                     << "GET" << base << Sent::nothing << none << tournaments;
    // Values not given, such as categorySum and endsAt, are expected as null rather than left out.
    // The four waitlist and check-in keys have no counterpart in the input here, yet must be sent.
    // startsAt is local time: 10:00 becomes 13:00Z only where local time is three hours behind
    // UTC, so the row needs that zone.
    QTest::newRow("createTournament, every key and the fixed four")
        << call([settings](auto &r) {
             return r.createTournament(clubId,
                                       {.name = "Apertura",
                                        .kind = "groups_playoff",
                                        .settings = settings,
                                        .categoryMode = "range",
                                        .minCategoryLevel = 4,
                                        .maxCategoryLevel = 6,
                                        .startsAt = QDateTime(QDate(2025, 3, 1), QTime(10, 0)),
                                        .maxPairs = 16,
                                        .allowSoloRegistration = false,
                                        .matchDurationMinutes = 60,
                                        .pricePerPairCents = qint64(3000000),
                                        .prizes = {{1, "Paletas"}}});
           })
        << "POST" << base << Sent::json
        << QJsonObject{{"name", "Apertura"},
                       {"kind", "groups_playoff"},
                       {"settings", settings},
                       {"category_mode", "range"},
                       {"min_category_level", 4},
                       {"max_category_level", 6},
                       {"category_sum", null},
                       {"gender_type", null},
                       {"starts_at", "2025-03-01T13:00:00.000Z"},
                       {"ends_at", null},
                       {"inscription_deadline", null},
                       {"max_pairs", 16},
                       {"allow_solo_registration", false},
                       {"match_duration_minutes", 60},
                       {"scheduling_mode", "rigid"},
                       {"price_per_pair_cents", 3000000},
                       {"price_per_player_cents", null},
                       {"currency", "ARS"},
                       {"prizes", prizes},
                       {"waitlist_enabled", true},
                       {"waitlist_offer_ttl_minutes", 120},
                       {"checkin_opens_minutes_before", 120},
                       {"checkin_closes_minutes_before", 0}}
        << tournament;
    // Each half of a pair sends one key, chosen by what was given and numbered by position: an id
    // gives player1_user_id, a name gives player2_name. The name is trimmed from "  Ana Díaz " to
    // "Ana Díaz". Settings that were not given go out as an empty object, not as null.
    QTest::newRow("quickCreateTournament")
        << call([](auto &r) {
             return r.quickCreateTournament(
                 clubId, {.name = "Relámpago",
                          .kind = "americano",
                          .pairs = {{{.userId = "player-1"}, {.name = "  Ana Díaz "}}}});
           })
        << "POST" << base + "/quick-create" << Sent::json
        << QJsonObject{{"name", "Relámpago"},
                       {"kind", "americano"},
                       {"settings", QJsonObject{}},
                       {"pairs", QJsonArray{QJsonObject{{"player1_user_id", "player-1"},
                                                        {"player2_name", "Ana Díaz"}}}}}
        << tournament;
    // Two kinds of unset value meet here. An unset status is sent as null, like the dates and
    // prices, while an unset format must not appear as a key at all.
    QTest::newRow("updateTournament from the form: no status, no format")
        << call([settings](auto &r) {
             return r.updateTournament(clubId, tournamentId,
                                       {.name = QString("Apertura"),
                                        .kind = QString("league"),
                                        .settings = settings,
                                        .categoryMode = QString("single"),
                                        .minCategoryLevel = 5,
                                        .maxCategoryLevel = 5,
                                        .allowSoloRegistration = true,
                                        .matchDurationMinutes = 90,
                                        .schedulingMode = QString("rigid"),
                                        .currency = QString("ARS"),
                                        .prizes = QList<TournamentPrize>{{1, "Paletas"}}});
           })
        << "PUT" << one << Sent::json
        << QJsonObject{{"name", "Apertura"},
                       {"kind", "league"},
                       {"settings", settings},
                       {"category_mode", "single"},
                       {"min_category_level", 5},
                       {"max_category_level", 5},
                       {"category_sum", null},
                       {"gender_type", null},
                       {"status", null},
                       {"starts_at", null},
                       {"ends_at", null},
                       {"inscription_deadline", null},
                       {"max_pairs", null},
                       {"allow_solo_registration", true},
                       {"match_duration_minutes", 90},
                       {"scheduling_mode", "rigid"},
                       {"price_per_pair_cents", null},
                       {"price_per_player_cents", null},
                       {"currency", "ARS"},
                       {"prizes", prizes}}
        << tournament;
    // The counterpart of the row above: format is now present, while settings, currency and prizes
    // are unset and must be left out entirely. The other unset fields still go as null. endsAt
    // shows the date moving as well: 21:00 local on 2 March is 00:00Z on 3 March at three hours
    // behind UTC.
    QTest::newRow("updateTournament publishing: format and status, no settings")
        << call([](auto &r) {
             return r.updateTournament(clubId, tournamentId,
                                       {.name = QString("Apertura"),
                                        .kind = QString("league"),
                                        .format = QString("round_robin"),
                                        .status = QString("open"),
                                        .endsAt = QDateTime(QDate(2025, 3, 2), QTime(21, 0))});
           })
        << "PUT" << one << Sent::json
        << QJsonObject{{"name", "Apertura"},
                       {"kind", "league"},
                       {"format", "round_robin"},
                       {"category_mode", null},
                       {"min_category_level", null},
                       {"max_category_level", null},
                       {"category_sum", null},
                       {"gender_type", null},
                       {"status", "open"},
                       {"starts_at", null},
                       {"ends_at", "2025-03-03T00:00:00.000Z"},
                       {"inscription_deadline", null},
                       {"max_pairs", null},
                       {"allow_solo_registration", null},
                       {"match_duration_minutes", null},
                       {"scheduling_mode", null},
                       {"price_per_pair_cents", null},
                       {"price_per_player_cents", null}}
        << tournament;
    // The empty answer makes the service reply 204, so the call must succeed without any JSON to
    // read.
    QTest::newRow("deleteTournament")
        << call([](auto &r) { return r.deleteTournament(clubId, tournamentId); }) << "DELETE" << one
        << Sent::nothing << none << QByteArray();
    // The level range and both dates are set and the gender is not, so gender_type is expected as
    // null. The dates are already UTC and keep their hours.
    QTest::newRow("getCandidates, mixed") << call([](auto &r) {
      return r.getCandidates(
          clubId,
          {.categoryMin = 4, .categoryMax = 6, .startDate = utc(1, 12), .endDate = utc(2, 23)});
    }) << "POST" << base + "/candidates" << Sent::json
                                          << QJsonObject{{"category_min", 4},
                                                         {"category_max", 6},
                                                         {"gender_type", null},
                                                         {"start_date", "2025-03-01T12:00:00.000Z"},
                                                         {"end_date", "2025-03-02T23:00:00.000Z"}}
                                          << text(QJsonObject{{"matching", 12}});
    QTest::newRow("listRegistrations")
        << call([](auto &r) { return r.listRegistrations(clubId, tournamentId); }) << "GET"
        << one + "/registrations" << Sent::nothing << none << text(QJsonArray{registrationJson});
    // The three spaces trim to nothing, and the key is then dropped rather than sent as "". Unset
    // values are dropped here too, unlike in the create request, where they become null.
    QTest::newRow("adminRegister, a blank holder name is left out")
        << call([](auto &r) {
             return r.adminRegister(clubId, tournamentId,
                                    {.paymentMethod = "cash",
                                     .holderExternalName = QString("   "),
                                     .partnerUserId = QString("player-2"),
                                     .pairNumber = 3});
           })
        << "POST" << one + "/admin-register" << Sent::json
        << QJsonObject{{"payment_method", "cash"},
                       {"partner_user_id", "player-2"},
                       {"pair_number", 3}}
        << text(registrationJson);
    // Trimming applies to both external names: " Juan " is sent as "Juan". No pair number is
    // given, so no pair_number key is expected.
    QTest::newRow("adminRegister, names trimmed")
        << call([](auto &r) {
             return r.adminRegister(clubId, tournamentId,
                                    {.paymentMethod = "transfer",
                                     .userId = QString("player-1"),
                                     .holderExternalName = QString(" Juan "),
                                     .partnerExternalName = QString(" Ana Díaz ")});
           })
        << "POST" << one + "/admin-register" << Sent::json
        << QJsonObject{{"payment_method", "transfer"},
                       {"user_id", "player-1"},
                       {"holder_external_name", "Juan"},
                       {"partner_external_name", "Ana Díaz"}}
        << text(registrationJson);
    // Sent::json with an empty object demands a body of `{}`, which differs from sending no body
    // as scheduleTournament does. The registration id is encoded as well: "r 1" becomes "r%201".
    QTest::newRow("cancelRegistration sends an empty object")
        << call([](auto &r) { return r.cancelRegistration(clubId, tournamentId, "r 1"); }) << "POST"
        << one + "/registrations/r%201/cancel" << Sent::json << none << text(registrationJson);
    QTest::newRow("listMatches") << call(
                                        [](auto &r) { return r.listMatches(clubId, tournamentId); })
                                 << "GET" << one + "/matches" << Sent::nothing << none << matches;
    // A POST without a body that answers with a list of matches, read like the answer of
    // listMatches.
    QTest::newRow("scheduleTournament")
        << call([](auto &r) { return r.scheduleTournament(clubId, tournamentId); }) << "POST"
        << one + "/schedule" << Sent::nothing << none << matches;
    QTest::newRow("generatePlayoff")
        << call([](auto &r) { return r.generatePlayoff(clubId, tournamentId); }) << "POST"
        << one + "/playoff/generate" << Sent::nothing << none << matches;
    // The answer is a plain object of counts, not a tournament record.
    QTest::newRow("reschedule") << call([](auto &r) { return r.reschedule(clubId, tournamentId); })
                                << "POST" << one + "/reschedule" << Sent::nothing << none
                                << text(QJsonObject{{"removed_matches", 4}, {"freed_slots", 4}});
    // Each set {6, 4} becomes {"a": 6, "b": 4}, in the order given. Duration and date are unset
    // and must be absent, not null. The empty answer makes this a 204, which the operation has to
    // accept.
    QTest::newRow("reportTournamentMatchResult, sets only")
        << call([](auto &r) {
             return r.reportTournamentMatchResult(clubId, tournamentId, "m 1",
                                                  {.sets = {{6, 4}, {3, 6}, {10, 8}}});
           })
        << "POST" << one + "/matches/m%201/result" << Sent::json
        << QJsonObject{{"sets",
                        QJsonArray{QJsonObject{{"a", 6}, {"b", 4}}, QJsonObject{{"a", 3}, {"b", 6}},
                                   QJsonObject{{"a", 10}, {"b", 8}}}}}
        << QByteArray();
    // The optional keys appear once they are set. This time the service answers with an object, so
    // both forms of success are covered.
    QTest::newRow("reportTournamentMatchResult, with duration and date")
        << call([](auto &r) {
             return r.reportTournamentMatchResult(
                 clubId, tournamentId, "m1",
                 {.sets = {{6, 0}}, .durationMinutes = 75, .playedAt = utc(1, 21)});
           })
        << "POST" << one + "/matches/m1/result" << Sent::json
        << QJsonObject{{"sets", QJsonArray{QJsonObject{{"a", 6}, {"b", 0}}}},
                       {"duration_minutes", 75},
                       {"played_at", "2025-03-01T21:00:00.000Z"}}
        << text(QJsonObject{{"ok", true}});
    // An empty group list is a valid answer and must be read without an error.
    QTest::newRow("getGroups") << call([](auto &r) { return r.getGroups(clubId, tournamentId); })
                               << "GET" << one + "/groups" << Sent::nothing << none
                               << text(QJsonObject{{"tournament_id", "t1"},
                                                   {"qualifiers_per_group", 2},
                                                   {"groups", QJsonArray{}}});
    QTest::newRow("getBracket") << call([](auto &r) { return r.getBracket(clubId, tournamentId); })
                                << "GET" << one + "/bracket" << Sent::nothing << none
                                << text(QJsonObject{{"tournament_id", "t1"},
                                                    {"kind", "single_elimination"},
                                                    {"total_rounds", 0},
                                                    {"rounds", QJsonArray{}}});
    // Only tournament_id is present in the answer, so the reader has to cope with every other key
    // missing. The americano row below asks the same.
    QTest::newRow("getLeagueStandings")
        << call([](auto &r) { return r.getLeagueStandings(clubId, tournamentId); }) << "GET"
        << one + "/league-standings" << Sent::nothing << none
        << text(QJsonObject{{"tournament_id", "t1"}});
    QTest::newRow("getAmericanoStandings")
        << call([](auto &r) { return r.getAmericanoStandings(clubId, tournamentId); }) << "GET"
        << one + "/americano-standings" << Sent::nothing << none
        << text(QJsonObject{{"tournament_id", "t1"}});
    QTest::newRow("listStandings")
        << call([](auto &r) { return r.listStandings(clubId, tournamentId); }) << "GET"
        << one + "/standings" << Sent::nothing << none << standings;
    // The list is not sent bare but wrapped in an object under "entries", one object per pair in
    // the order given. The answer is the list of standings.
    QTest::newRow("upsertStandings")
        << call([](auto &r) {
             return r.upsertStandings(clubId, tournamentId, {{"p1", 1}, {"p2", 2}});
           })
        << "PUT" << one + "/standings" << Sent::json
        << QJsonObject{{"entries", QJsonArray{QJsonObject{{"pair_id", "p1"}, {"placement", 1}},
                                              QJsonObject{{"pair_id", "p2"}, {"placement", 2}}}}}
        << standings;
    QTest::newRow("listSlots") << call([](auto &r) { return r.listSlots(clubId, tournamentId); })
                               << "GET" << one + "/slots" << Sent::nothing << none
                               << text(QJsonArray{slotJson});
    // The buffer is not given but must still be sent as 0. The court id "k 2" keeps its space,
    // since percent-encoding belongs to the path and not to a JSON body. The answer "[]" is not
    // empty bytes, so it arrives with status 200 and reads as a list without slots.
    QTest::newRow("generateSlotsV2, no room is an empty list")
        << call([](auto &r) {
             return r.generateSlotsV2(clubId, tournamentId,
                                      {.windowStartsAt = utc(1, 12),
                                       .windowEndsAt = utc(1, 18),
                                       .matchDurationMinutes = 60,
                                       .courtIds = {"k1", "k 2"}});
           })
        << "POST" << one + "/slots/generate-v2" << Sent::json
        << QJsonObject{{"window_starts_at", "2025-03-01T12:00:00.000Z"},
                       {"window_ends_at", "2025-03-01T18:00:00.000Z"},
                       {"match_duration_minutes", 60},
                       {"buffer_minutes", 0},
                       {"court_ids", QJsonArray{"k1", "k 2"}}}
        << QByteArray("[]");
    // The slot id goes into the path, encoded as "s%201", and the label into the body.
    QTest::newRow("assignSlotLabel")
        << call([](auto &r) { return r.assignSlotLabel(clubId, tournamentId, "s 1", "PO-Final"); })
        << "PATCH" << one + "/slots/s%201/assign" << Sent::json
        << QJsonObject{{"round_label", "PO-Final"}} << slot;
    // Clearing a label has its own path and no body, rather than sending a null label to the
    // assign path.
    QTest::newRow("unassignSlotLabel")
        << call([](auto &r) { return r.unassignSlotLabel(clubId, tournamentId, "s1"); }) << "PATCH"
        << one + "/slots/s1/unassign" << Sent::nothing << none << slot;
    // Without a court the court_id key is left out. A null there would be a different request.
    QTest::newRow("rescheduleSlot, same court")
        << call([](auto &r) {
             return r.rescheduleSlot(clubId, tournamentId, "s1",
                                     {.startsAt = utc(1, 20), .endsAt = utc(1, 21)});
           })
        << "PATCH" << one + "/slots/s1/reschedule" << Sent::json
        << QJsonObject{{"starts_at", "2025-03-01T20:00:00.000Z"},
                       {"ends_at", "2025-03-01T21:00:00.000Z"}}
        << slot;
    // The same times as above plus a court: court_id is the only difference expected in the body.
    QTest::newRow("rescheduleSlot, another court")
        << call([](auto &r) {
             return r.rescheduleSlot(
                 clubId, tournamentId, "s1",
                 {.startsAt = utc(1, 20), .endsAt = utc(1, 21), .courtId = QString("k2")});
           })
        << "PATCH" << one + "/slots/s1/reschedule" << Sent::json
        << QJsonObject{{"starts_at", "2025-03-01T20:00:00.000Z"},
                       {"ends_at", "2025-03-01T21:00:00.000Z"},
                       {"court_id", "k2"}}
        << slot;
    QTest::newRow("deleteSlot") << call([](auto &r) {
      return r.deleteSlot(clubId, tournamentId, "s1");
    }) << "DELETE" << one + "/slots/s1"
                                << Sent::nothing << none << QByteArray();
    QTest::newRow("listAnnouncements")
        << call([](auto &r) { return r.listAnnouncements(clubId, tournamentId); }) << "GET"
        << one + "/announcements" << Sent::nothing << none << text(QJsonArray{announcementJson});
    // The text holds a non-ASCII letter, which must survive the trip into the JSON body.
    QTest::newRow("createAnnouncement") << call([](auto &r) {
      return r.createAnnouncement(clubId, tournamentId, "Arranca el sábado");
    }) << "POST" << one + "/announcements"
                                        << Sent::json << QJsonObject{{"body", "Arranca el sábado"}}
                                        << text(announcementJson);
    QTest::newRow("deleteAnnouncement")
        << call([](auto &r) { return r.deleteAnnouncement(clubId, tournamentId, "a1"); })
        << "DELETE" << one + "/announcements/a1" << Sent::nothing << none << QByteArray();
    QTest::newRow("getStory") << call([](auto &r) { return r.getStory(clubId, tournamentId); })
                              << "GET" << one + "/story" << Sent::nothing << none << story;
    // No options means no query at all, not even a bare "?". The body is the raw image, so the
    // JSON column stays empty.
    QTest::newRow("uploadStory without options")
        << call([](auto &r) { return r.uploadStory(clubId, tournamentId, image); }) << "POST"
        << one + "/story/upload" << Sent::bytes << none << story;
    // Options travel in the query because the body is taken up by the image. A false that was set
    // is sent as "false", while the unset category limits do not appear.
    QTest::newRow("uploadStory with options")
        << call([](auto &r) {
             return r.uploadStory(clubId, tournamentId, image,
                                  {.onlyInvolvedCategories = false,
                                   .audienceMode = QString("custom"),
                                   .audienceGender = QString("all")});
           })
        << "POST"
        << one + "/story/"
                 "upload?only_involved_categories=false&audience_mode=custom&audience_gender=all"
        << Sent::bytes << none << story;
    // Only the values that were set are sent, so the missing upper limit is absent and not null.
    QTest::newRow("updateStoryOptions, a range") << call([](auto &r) {
      return r.updateStoryOptions(clubId, tournamentId,
                                  {.audienceMode = QString("custom"), .audienceMinCategory = 4});
    }) << "PATCH" << one + "/story" << Sent::json
                                                 << QJsonObject{{"audience_mode", "custom"},
                                                                {"audience_min_category", 4}}
                                                 << story;
    // The clear flag wins over the limits: 4 and 6 are given, yet both keys go out as null. They
    // must be present, since a missing key is what an untouched option looks like in the row
    // above. The flag itself is not sent.
    QTest::newRow("updateStoryOptions, clearing the range sends both as null")
        << call([](auto &r) {
             return r.updateStoryOptions(clubId, tournamentId,
                                         {.onlyInvolvedCategories = true,
                                          .audienceMinCategory = 4,
                                          .audienceMaxCategory = 6,
                                          .clearCategoryRange = true});
           })
        << "PATCH" << one + "/story" << Sent::json
        << QJsonObject{{"only_involved_categories", true},
                       {"audience_min_category", null},
                       {"audience_max_category", null}}
        << story;
    QTest::newRow("deleteStory") << call([](auto &r) {
      return r.deleteStory(clubId, tournamentId);
    }) << "DELETE" << one + "/story"
                                 << Sent::nothing << none << QByteArray();
  }
  // Runs once per row. The names and types fetched here must match the columns exactly, or Qt Test
  // stops the row.
  void sendsOneRequestPerOperation() {
    QFETCH(Call, operation);
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(Sent, sent);
    QFETCH(QJsonObject, body);
    QFETCH(QByteArray, answer);
    // Answers are registered by path alone, so the query is cut off. A target without "?" comes
    // back whole.
    const QString path = target.section(u'?', 0, 0);
    // Registered before the task starts, so that the request finds its answer. Empty bytes give
    // 204, and anything else, "[]" included, gives 200.
    fake_->on(method, path).reply(answer.isEmpty() ? 204 : 200, answer, "application/json");

    // The temporary repository lives until the end of this statement, so it outlasts the run. The
    // result is dropped: here it matters only that reading the answer does not throw.
    runTask(operation(repository()));

    // Compares with the full target, query included. The image is passed for every row, and `sent`
    // says whether it or the JSON body applies.
    verifyOneRequest(*fake_, {method, target, std::nullopt, sent, body, image});
  }

  // Three answers may be empty; every other record or list answer must be there.
  void emptyAnswers_data() {
    // Three ways for a service to say nothing: 204 with a JSON type, 204 with another type, and
    // 200 with the JSON value null. All of them must lead to the same results.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("no content") << 204 << QByteArray() << QByteArray("application/json");
    QTest::newRow("no content, no JSON type") << 204 << QByteArray() << QByteArray("text/plain");
    QTest::newRow("JSON null") << 200 << QByteArray("null") << QByteArray("application/json");
  }
  // Gives the same empty answer to five operations. A result reads as an empty object, a story as
  // no story and the announcements as an empty list.
  void emptyAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    fake_->on("POST", one + "/matches/m1/result").reply(status, body, type);
    fake_->on("GET", one + "/story").reply(status, body, type);
    fake_->on("GET", one + "/announcements").reply(status, body, type);
    fake_->on("GET", one + "/matches").reply(status, body, type);
    fake_->on("GET", one + "/groups").reply(status, body, type);
    const TournamentsRepository r = repository();
    QCOMPARE(runTask(r.reportTournamentMatchResult(clubId, tournamentId, "m1", {})), QJsonObject());
    QVERIFY(!runTask(r.getStory(clubId, tournamentId)));
    QVERIFY(runTask(r.listAnnouncements(clubId, tournamentId)).isEmpty());
    // Matches are a list too, but here an empty answer is an error, so a missing body cannot pass
    // for a tournament without matches.
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.listMatches(clubId, tournamentId)));
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.getGroups(clubId, tournamentId)));
  }

  // The JSON is valid in each answer but has the wrong outer type or a wrong element. A
  // FormatError is required, so that wrong data is not taken for an empty result.
  void answersOfTheWrongShapeFail() {
    // The story inside is a good one. Only the array around it is wrong, and it must not be
    // unwrapped.
    fake_->on("GET", one + "/story").reply(200, QJsonArray{storyJson});
    fake_->on("GET", one + "/announcements").reply(200, announcementJson);
    fake_->on("POST", one + "/matches/m1/result").reply(200, QJsonArray{});
    // The first element is a valid tournament and the second a string. One bad element must fail
    // the whole list instead of being skipped.
    fake_->on("GET", base).reply(200, QJsonArray{tournamentJson, "t2"});
    const TournamentsRepository r = repository();
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.getStory(clubId, tournamentId)));
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.listAnnouncements(clubId, tournamentId)));
    QVERIFY_THROWS_EXCEPTION(
        FormatError, runTask(r.reportTournamentMatchResult(clubId, tournamentId, "m1", {})));
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(r.listTournaments(clubId)));
  }

  // Checks the values handed to the caller, which the request table throws away.
  void answersAreRead() {
    // The result must come back whole, so a key of no special meaning is included to show that
    // nothing is filtered out.
    const QJsonObject result{{"winner_pair_id", "p1"}, {"extra", 3}};
    fake_->on("POST", one + "/matches/m1/result").reply(200, result);
    fake_->on("GET", one + "/story").reply(200, storyJson);
    // The two counts differ, 4 and 6, so reading the wrong key would show.
    fake_->on("POST", one + "/reschedule")
        .reply(200, QJsonObject{{"removed_matches", 4}, {"freed_slots", 6}});
    fake_->on("GET", base).reply(200, QJsonArray{tournamentJson});
    const TournamentsRepository r = repository();
    QCOMPARE(runTask(r.reportTournamentMatchResult(clubId, tournamentId, "m1", {})), result);
    QCOMPARE(runTask(r.getStory(clubId, tournamentId))->id, QStringLiteral("st1"));
    QCOMPARE(runTask(r.reschedule(clubId, tournamentId)).value("freed_slots").toInt(), 6);
    QCOMPARE(runTask(r.listTournaments(clubId)).at(0).format, QStringLiteral("round_robin"));
  }

  // A refusal by the service must surface as a RequestFailure that still carries the HTTP status.
  // The exception is caught by hand because its status code is checked, not just its type.
  void failuresReachTheCaller() {
    fake_->on("POST", one + "/slots/generate-v2")
        .reply(409, QJsonObject{{"detail", "La cancha ya está ocupada"}});
    const TournamentsRepository r = repository();
    try {
      // The request's content does not matter here, so default values are enough.
      runTask(r.generateSlotsV2(clubId, tournamentId, {}));
      // Reached only if the task ended without throwing.
      QFAIL("a refused request must fail");
    } catch (const RequestFailure &failure) {
      QCOMPARE(failure.statusCode(), std::optional<int>(409));
    }
  }

  // Checks the contract a hash key needs: equal queries must have equal hashes. Hashes of unequal
  // queries are not compared, since two different keys may share one.
  void candidatesQueriesAreKeys() {
    const CandidatesQuery a{
        .categoryMin = 4, .categoryMax = 6, .startDate = utc(1, 12), .endDate = utc(2, 12)};
    CandidatesQuery b = a;
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    // A single differing field must make the queries unequal, or results for one gender could be
    // found under another's key.
    b.gender = QStringLiteral("femenino");
    QVERIFY(!(a == b));
    b = a;
    // QDateTime's own == compares instants and would call these two equal, so the query's
    // comparison has to look at the time specification as well.
    b.startDate = a.startDate.toLocalTime();
    QVERIFY(!(a == b)); // the same instant, but local rather than UTC
  }
};

// Provides main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTournamentsRepository)
#include "test_tournaments_repository.moc"
