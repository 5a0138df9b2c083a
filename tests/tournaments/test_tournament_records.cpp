/*
 * Builds JSON objects, reads them with each record's fromJson and checks the outcome: the defaults
 * for missing keys, the bad values that are tolerated, and those that raise FormatError. The
 * helpers at the top start from a sample object and take the keys a test wants to vary, so a
 * failure points at those keys. Times without a zone get special care, because some fields read
 * them as UTC and others as local time. Expected local times hold only when the process runs in a
 * zone three hours behind UTC.
 */
#include "core/json/format_error.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "support/test_waits.h"
#include "tournament_samples.h"

#include <QJsonArray>
#include <QJsonDocument>

// What the field tables cannot say: the tournament records' own rules.

namespace {

// Text that is not valid JSON gives an empty object here, not an error, so a slip in a literal
// shows up as missing keys in the record under test.
QJsonObject parsed(const char *json) {
  return QJsonDocument::fromJson(json).object();
}

QJsonObject tournament(const QJsonObject &extra = {}) {
  return samples::tournament(extra);
}
QJsonObject match(const QJsonObject &extra = {}) {
  // The start is written without a zone on purpose: matchStartIsUtcAndCreationLocal relies on it
  // to show how such a text is read.
  return samples::match(samples::with({{"starts_at", "2025-03-01T18:00:00"}}, extra));
}
QJsonObject slot(const QJsonObject &extra) {
  return samples::slot(extra);
}
// Takes any JSON value, not just an object, so that tests can pass null or a list as the
// preferences.
QJsonObject registration(const QJsonValue &prefs) {
  return samples::registration({{"group_window_prefs", prefs}});
}

QJsonObject bracketSlot(const QJsonObject &extra) {
  // Supplies the round and order a slot is read with; bracketShapeIsChecked shows that a slot
  // lacking its order is refused.
  return samples::with({{"round", 1}, {"match_order", 0}}, extra);
}

QJsonObject story(const QJsonObject &extra = {}) {
  return samples::story(extra);
}

} // namespace

// A test with a _data partner runs once per row of that table. QFETCH finds a column by its name
// and type, so both must agree with the addColumn call when either side is changed.
class TestTournamentRecords : public QObject {
  Q_OBJECT

private slots:
  void tournamentDefaults() {
    const TournamentOut t = TournamentOut::fromJson(tournament());
    QCOMPARE(t.kind, QStringLiteral("single_elimination"));
    QCOMPARE(t.categoryMode, QStringLiteral("single"));
    QCOMPARE(t.schedulingMode, QStringLiteral("rigid"));
    QCOMPARE(t.currency, QStringLiteral("ARS"));
    QCOMPARE(t.matchDurationMinutes, 90);
    QVERIFY(t.allowSoloRegistration);
    QVERIFY(t.prizes.isEmpty());
    QVERIFY(!t.settings);
    // An explicit null counts as a missing key and gives the default, true; it takes a real false
    // to switch solo registration off.
    QVERIFY(TournamentOut::fromJson(tournament({{"allow_solo_registration", QJsonValue::Null}}))
                .allowSoloRegistration);
    QVERIFY(!TournamentOut::fromJson(tournament({{"allow_solo_registration", false}}))
                 .allowSoloRegistration);
  }

  void prizesThatAreNotAListAreNone_data() {
    QTest::addColumn<QJsonValue>("prizes");
    QTest::addColumn<int>("count");
    // Undefined stands for a key that is not there; the test body leaves such a value out of the
    // object.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
    QTest::newRow("an object") << QJsonValue(QJsonObject{{"placement", 1}}) << 0;
    QTest::newRow("a text") << QJsonValue("premios") << 0;
    QTest::newRow("two prizes") << QJsonValue(QJsonArray{
                                       QJsonObject{{"placement", 1}, {"description", "Paletas"}},
                                       QJsonObject{{"placement", 2}, {"description", "Bolsos"}}})
                                << 2;
  }
  void prizesThatAreNotAListAreNone() {
    QFETCH(QJsonValue, prizes);
    QFETCH(int, count);
    QJsonObject json = tournament();
    if (!prizes.isUndefined())
      json.insert("prizes", prizes);
    const TournamentOut t = TournamentOut::fromJson(json);
    QCOMPARE(t.prizes.size(), count);
    // The index is only valid in the row with two prizes; the other rows expect an empty list,
    // where at(1) would abort the run.
    if (count)
      QCOMPARE(t.prizes.at(1), (TournamentPrize{2, "Bolsos"}));
  }

  void aBrokenPrizeFailsTheTournament_data() {
    QTest::addColumn<QJsonValue>("prize");
    // The tolerance ends at the list itself: a value that is no list reads as no prizes, but once
    // there is a list, one bad element fails the whole tournament.
    QTest::newRow("without description") << QJsonValue(QJsonObject{{"placement", 1}});
    QTest::newRow("not an object") << QJsonValue("primer puesto");
  }
  void aBrokenPrizeFailsTheTournament() {
    QFETCH(QJsonValue, prize);
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             TournamentOut::fromJson(tournament({{"prizes", QJsonArray{prize}}})));
  }

  void prizeWritesBack() {
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE((TournamentPrize{1, "Paletas"}).toJson(),
             (QJsonObject{{"placement", 1}, {"description", "Paletas"}}));
  }

  void settingsMustBeAnObject() {
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             TournamentOut::fromJson(tournament({{"settings", QJsonArray{}}})));
    // The object is kept as it came, unknown keys included; its windows are read later, by
    // GroupWindow::listFromSettings.
    const QJsonObject settings{{"group_windows", QJsonArray{}}, {"points_win", 3}};
    QCOMPARE(TournamentOut::fromJson(tournament({{"settings", settings}})).settings, settings);
  }

  void startWithoutZoneIsLocal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // Buenos Aires is three hours behind UTC.
    QTest::newRow("no zone") << "2025-03-01T10:00:00"
                             << QDateTime(QDate(2025, 3, 1), QTime(13, 0), Qt::UTC);
    QTest::newRow("Z") << "2025-03-01T10:00:00Z"
                       << QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
  }
  void startWithoutZoneIsLocal() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // A tournament's start without a zone is the club's local time, so 10:00 becomes 13:00 UTC.
    // Matches and slots read the same kind of text as UTC, so the two readings must not be
    // swapped.
    const TournamentOut t = TournamentOut::fromJson(tournament({{"starts_at", text}}));
    QCOMPARE(t.startsAt->toUTC(), expected);
  }

  void windowsFromSettingsSkipBadOnes_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("no settings") << QByteArray() << QStringList{};
    QTest::newRow("no windows") << QByteArray(R"({"x":1})") << QStringList{};
    QTest::newRow("windows not a list")
        << QByteArray(R"({"group_windows":{"id":"w1"}})") << QStringList{};
    // Each bad entry is dropped by itself: 5 is no object and "sábado" is no date, which leaves
    // w2.
    QTest::newRow("a number, a bad date and a valid window") << QByteArray(R"({"group_windows":[5,
             {"id":"w1","date":"sábado","start":"09:00","end":"12:00"},
             {"id":"w2","date":"2025-03-01","start":"14:00","end":"18:00"}]})")
                                                             << QStringList{"w2"};
    // The window of 2 March stays ahead of the one of 1 March, so the list is not sorted by date.
    // An id of 9 becomes "9", and an entry without an id is kept with the text "null"; w3 is
    // dropped because it has no end.
    QTest::newRow("missing end skipped, order kept, ids as text")
        << QByteArray(R"({"group_windows":[
             {"id":9,"date":"2025-03-02","start":"09:00","end":"12:00"},
             {"id":"w3","date":"2025-03-01","start":"09:00"},
             {"date":"2025-03-01","start":"18:00","end":"20:00"}]})")
        << QStringList{"9", "null"};
  }
  void windowsFromSettingsSkipBadOnes() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, ids);
    // No settings at all and settings without windows are different inputs, so the optional is
    // left unset for the first row instead of holding an empty object.
    std::optional<QJsonObject> object;
    if (!settings.isEmpty())
      object = QJsonDocument::fromJson(settings).object();
    QStringList read;
    for (const GroupWindow &window : GroupWindow::listFromSettings(object))
      read.append(window.id);
    QCOMPARE(read, ids);
  }

  void windowDayIsLocalMidnight() {
    // Only the date is checked on reading. The hours are stored as given, even "9" or "x", and it
    // is left to minutesOf to make a number of them.
    const GroupWindow window =
        GroupWindow::fromJson(parsed(R"({"id":"w","date":"2025-03-01","start":"9","end":"x"})"));
    QCOMPARE(window.date, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    QCOMPARE(window.start, QStringLiteral("9"));
  }

  void minutesOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    // Hours times 60 plus minutes: 9 * 60 + 30 = 570.
    QTest::newRow("09:30") << "09:30" << 570;
    // Without a colon the whole text is given up, so "9" is 0 and not 540.
    QTest::newRow("no colon") << "9" << 0;
    // Each side of the colon is read by itself and counts 0 if it is not a number: "10:ab" keeps
    // its 600, "ab:15" its 15.
    QTest::newRow("letters after the colon") << "10:ab" << 600;
    QTest::newRow("letters before the colon") << "ab:15" << 15;
    QTest::newRow("seconds ignored") << "10:30:45" << 630;
    // Values past the end of a day go through: 25 * 60 + 99 = 1599. A caller cannot take the
    // result to be below 1440.
    QTest::newRow("no range check") << "25:99" << 1599;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("midnight") << "00:00" << 0;
    QTest::newRow("end of day") << "23:59" << 1439;
  }
  void minutesOf() {
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(GroupWindow::minutesOf(text), minutes);
  }

  // The start of play is UTC, the record's creation the club's own time.
  void matchStartIsUtcAndCreationLocal() {
    const TournamentMatchOut m = TournamentMatchOut::fromJson(
        match({{"played_at", "2025-03-01T19:30:00"}, {"ends_at", "2025-03-01T19:30:00"}}));
    // The helper's 18:00 has no zone and is read as UTC, which is 15:00 on the local clock.
    QCOMPARE(m.startsAt->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    QCOMPARE(m.startsAt->toLocalTime().time(), QTime(15, 0));
    // The creation time shows 18:00 on the local clock, so it is not shifted the way the start is.
    QCOMPARE(m.createdAt.toLocalTime().time(), QTime(18, 0));
    QCOMPARE(m.playedAt->toUTC().time(), QTime(19, 30));
    QCOMPARE(m.endsAt->toUTC().time(), QTime(19, 30));
    QCOMPARE(m.matchOrder, 0);
  }

  void hasResult_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<bool>("result");
    QTest::newRow("nothing") << QJsonObject{} << false;
    // An empty list is no result; it takes a winner or at least one set.
    QTest::newRow("empty sets, no winner") << QJsonObject{{"sets", QJsonArray{}}} << false;
    QTest::newRow("winner without sets") << QJsonObject{{"winner_pair_id", "p1"}} << true;
    QTest::newRow("sets without winner")
        << QJsonObject{{"sets", QJsonArray{QJsonObject{{"a", 6}, {"b", 4}}}}} << true;
    // A text in place of the list is dropped without an error, and the match then counts as not
    // played.
    QTest::newRow("sets not a list") << QJsonObject{{"sets", "6-4"}} << false;
  }
  void hasResult() {
    QFETCH(QJsonObject, extra);
    QFETCH(bool, result);
    QCOMPARE(TournamentMatchOut::fromJson(match(extra)).hasResult(), result);
  }

  void setsAreRead() {
    const TournamentMatchOut m = TournamentMatchOut::fromJson(match(
        {{"sets", QJsonArray{QJsonObject{{"a", 6}, {"b", 4}}, QJsonObject{{"a", 3}, {"b", 6}}}}}));
    QCOMPARE(*m.sets, (QList<SetScore>{{6, 4}, {3, 6}}));
    // A value that is no list leaves the optional unset, which is not the same as a list with no
    // sets in it.
    QVERIFY(!TournamentMatchOut::fromJson(match({{"sets", 3}})).sets);
  }

  // A set that does not read keeps the match: the side it lacks is none, the others stay.
  void aBadSetIsReadAsMissing_data() {
    QTest::addColumn<QJsonValue>("set");
    QTest::addColumn<std::optional<int>>("a");
    QTest::addColumn<std::optional<int>>("b");
    QTest::newRow("no b") << QJsonValue(QJsonObject{{"a", 6}}) << std::optional(6)
                          << std::optional<int>();
    QTest::newRow("no a") << QJsonValue(QJsonObject{{"b", 4}}) << std::optional<int>()
                          << std::optional(4);
    QTest::newRow("games as 6.0") << QJsonValue(QJsonObject{{"a", 6.0}, {"b", 4.0}})
                                  << std::optional(6) << std::optional(4);
    // The fraction is cut, not rounded: 6.7 gives 6.
    QTest::newRow("games with a fraction")
        << QJsonValue(QJsonObject{{"a", 6.7}, {"b", 4}}) << std::optional(6) << std::optional(4);
    // A number written as text is not converted; that side is left without a value while the other
    // keeps its 4.
    QTest::newRow("games as text") << QJsonValue(QJsonObject{{"a", "6"}, {"b", 4}})
                                   << std::optional<int>() << std::optional(4);
    QTest::newRow("not an object")
        << QJsonValue("6-4") << std::optional<int>() << std::optional<int>();
  }
  void aBadSetIsReadAsMissing() {
    QFETCH(QJsonValue, set);
    QFETCH(std::optional<int>, a);
    QFETCH(std::optional<int>, b);
    // A good set goes first, so the checks below also show that the bad one neither disturbs its
    // neighbour nor shortens the list.
    const TournamentMatchOut m = TournamentMatchOut::fromJson(
        match({{"sets", QJsonArray{QJsonObject{{"a", 6}, {"b", 3}}, set}}}));
    QVERIFY(m.sets);
    QCOMPARE(m.sets->size(), 2);
    QCOMPARE(m.sets->at(0), (SetScore{6, 3}));
    QCOMPARE(m.sets->at(1).a, a);
    QCOMPARE(m.sets->at(1).b, b);
    // Even a set with neither side read counts towards the result, since the list is not empty.
    QVERIFY(m.hasResult());
  }

  void slotLabelFallsBackToRoundLabel_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("label");
    // A null tournament_round_label is treated like a missing one, so round_label is used; when
    // both hold text, the tournament's own label wins.
    QTest::newRow("null, round_label given")
        << QJsonObject{{"tournament_round_label", QJsonValue::Null}, {"round_label", "PO-Final"}}
        << "PO-Final";
    QTest::newRow("only round_label") << QJsonObject{{"round_label", "PO-3P"}} << "PO-3P";
    QTest::newRow("both") << QJsonObject{{"tournament_round_label", "G-A-1"},
                                         {"round_label", "PO-Final"}}
                          << "G-A-1";
    QTest::newRow("neither") << QJsonObject{} << "";
  }
  void slotLabelFallsBackToRoundLabel() {
    QFETCH(QJsonObject, extra);
    QFETCH(QString, label);
    const TournamentSlotOut s = TournamentSlotOut::fromJson(slot(extra));
    QCOMPARE(s.tournamentRoundLabel.value_or(QString()), label);
    // Presence is checked apart from the text, because value_or makes an unset label look the same
    // as an empty one.
    QCOMPARE(s.tournamentRoundLabel.has_value(), !label.isEmpty());
  }

  void slotTimesWithoutZoneAreUtc() {
    const TournamentSlotOut s =
        TournamentSlotOut::fromJson(slot({{"starts_at", "2025-03-01T18:00:00"}}));
    QCOMPARE(s.startsAt.toUTC().time(), QTime(18, 0));
  }

  void registrationPreferences() {
    const TournamentRegistrationOut r = TournamentRegistrationOut::fromJson(
        registration(parsed(R"({"windows":["w1",7],"excluded":{"w1":[19,20.0,"21",19]}})")));
    // Window ids are turned into text, so the number 7 is asked for as "7".
    QCOMPARE(r.groupWindowIds(), (QStringList{"w1", "7"}));
    // From 19, 20.0, "21" and 19 come 19 and 20: a whole number written as 20.0 is taken, the text
    // is dropped, and the repeated 19 is kept once.
    QCOMPARE(r.excludedHoursFor("w1"), (QList<int>{19, 20}));
    // A window that was chosen but has no excluded hours answers like an unknown one: with an
    // empty list.
    QVERIFY(r.excludedHoursFor("7").isEmpty());
    QVERIFY(r.excludedHoursFor("w9").isEmpty());
  }

  void registrationPreferencesThatAreNotThere_data() {
    QTest::addColumn<QJsonValue>("prefs");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    // Inside the preferences object, a member of the wrong type counts as absent and does not fail
    // the registration.
    QTest::newRow("windows not a list, excluded not an object")
        << QJsonValue(QJsonObject{{"windows", "w1"}, {"excluded", QJsonArray{19}}});
    QTest::newRow("hours not a list")
        << QJsonValue(QJsonObject{{"excluded", QJsonObject{{"w1", 19}}}});
  }
  void registrationPreferencesThatAreNotThere() {
    QFETCH(QJsonValue, prefs);
    const TournamentRegistrationOut r = TournamentRegistrationOut::fromJson(registration(prefs));
    QVERIFY(r.groupWindowIds().isEmpty());
    QVERIFY(r.excludedHoursFor("w1").isEmpty());
  }

  void registrationFailsOnItsDroppedDates() {
    QJsonObject json = registration(QJsonValue::Null);
    // An unreadable cancellation date fails the whole record.
    json.insert("cancelled_at", "ayer");
    QVERIFY_THROWS_EXCEPTION(FormatError, TournamentRegistrationOut::fromJson(json));
    // The preferences themselves may be null or an object, but a list in their place is refused,
    // unlike a wrong member inside them.
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             TournamentRegistrationOut::fromJson(registration(QJsonArray{"w1"})));
  }

  void groupRowWithoutNumbersIsAllZero() {
    const GroupStandingRowOut row = GroupStandingRowOut::fromJson({});
    // This alone says that an empty object reads as a default row; the sum below then shows that
    // the defaults are zeros.
    QCOMPARE(row, GroupStandingRowOut{});
    QCOMPARE(row.played + row.wins + row.setsWon + row.setsLost + row.points + row.position, 0);
    QVERIFY(!row.qualified);
  }

  void groupWindowIdsAsText() {
    const GroupsOut groups = GroupsOut::fromJson(parsed(R"({"tournament_id":"t1",
        "qualifiers_per_group":2, "warnings":["Faltan parejas", 3],
        "groups":[{"name":"Zona A","standings":[],"window_ids":["w1",2]},
                  {"name":"Zona B","standings":[{"pair_id":"p1","points":3}]}]})"));
    // Numbers among the window ids and the warnings become text, while a group without window_ids
    // gets an empty list.
    QCOMPARE(groups.groups.at(0).windowIds, (QStringList{"w1", "2"}));
    QVERIFY(groups.groups.at(1).windowIds.isEmpty());
    QCOMPARE(groups.groups.at(1).standings.at(0).points, 3);
    QCOMPARE(groups.warnings, (QStringList{"Faltan parejas", "3"}));
  }

  void leagueNeedsItsTournament() {
    const LeagueStandingsOut league =
        LeagueStandingsOut::fromJson(parsed(R"({"tournament_id":"t"})"));
    // Missing rows are an empty table, but the tournament id is required, as the next check shows.
    QVERIFY(league.rows.isEmpty());
    QVERIFY_THROWS_EXCEPTION(FormatError, LeagueStandingsOut::fromJson(parsed(R"({"rows":[]})")));
  }

  void bracketSlotWithUnreadableStartHasNone_data() {
    QTest::addColumn<QJsonValue>("start");
    QTest::addColumn<bool>("read");
    // A slot's times are optional, so an unreadable one is left out and the bracket survives. A
    // tournament story, by contrast, is refused for a bad updated_at.
    QTest::newRow("a word") << QJsonValue("soon") << false;
    QTest::newRow("a number") << QJsonValue(5) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("a time") << QJsonValue("2025-03-01T10:00:00") << true;
  }
  void bracketSlotWithUnreadableStartHasNone() {
    QFETCH(QJsonValue, start);
    QFETCH(bool, read);
    const QJsonObject json{
        {"tournament_id", "t1"},
        {"kind", "single_elimination"},
        {"total_rounds", 1},
        {"rounds",
         QJsonArray{QJsonArray{bracketSlot({{"starts_at", start}, {"ends_at", start}})}}}};
    // The bracket needs a name of its own: the reference taken below points into it and would
    // dangle if it were a temporary.
    const BracketOut bracket = BracketOut::fromJson(json);
    const BracketSlotOut &first = bracket.rounds.at(0).at(0);
    QCOMPARE(first.startsAt.has_value(), read);
    QCOMPARE(first.endsAt.has_value(), read);
    if (read)
      QCOMPARE(first.startsAt->toUTC().time(), QTime(10, 0)); // as the matches' times
  }

  void bracketShapeIsChecked_data() {
    QTest::addColumn<QJsonObject>("json");
    // Each row adds one mistake to this base, going a level deeper each time: the rounds, a round,
    // a slot, a field of a slot.
    const QJsonObject base{
        {"tournament_id", "t1"}, {"kind", "single_elimination"}, {"total_rounds", 1}};
    QJsonObject missing = base;
    QTest::newRow("rounds missing") << missing;
    QJsonObject flat = base;
    // The slot would be good inside a round; it fails because it sits where a list of slots is
    // expected.
    flat.insert("rounds", QJsonArray{bracketSlot({})});
    QTest::newRow("a round that is not a list") << flat;
    QJsonObject text = base;
    text.insert("rounds", QJsonArray{QJsonArray{"PO-Final"}});
    QTest::newRow("a slot that is not an object") << text;
    QJsonObject noOrder = base;
    noOrder.insert("rounds", QJsonArray{QJsonArray{QJsonObject{{"round", 1}}}});
    QTest::newRow("a slot without its order") << noOrder;
  }
  void bracketShapeIsChecked() {
    QFETCH(QJsonObject, json);
    QVERIFY_THROWS_EXCEPTION(FormatError, BracketOut::fromJson(json));
  }

  void takenPairNumbers() {
    const QJsonObject json{
        {"tournament_id", "t1"},
        {"kind", "single_elimination"},
        {"total_rounds", 2},
        {"rounds", QJsonArray{QJsonArray{bracketSlot({{"pair_a_id", "p3"}, {"pair_a_number", 3}}),
                                         bracketSlot({{"match_order", 1}, {"pair_b_number", 4}})},
                              QJsonArray{bracketSlot({{"round", 2},
                                                      {"pair_a_id", "p3"},
                                                      {"pair_a_number", 3},
                                                      {"pair_b_id", "p1"},
                                                      {"pair_b_number", 1}})}}},
        {"third_place", bracketSlot({{"pair_a_id", "p9"}, {"pair_a_number", 9}})}};
    const BracketOut bracket = BracketOut::fromJson(json);
    // Numbers come in the order met, not sorted, and each once: pair 3 plays in both rounds.
    // Number 4 has no pair id beside it and is left out, and so is the 9 of the third-place match,
    // which is still read, as the next check shows.
    QCOMPARE(bracket.takenPairNumbers(), (QList<int>{3, 1}));
    QCOMPARE(bracket.thirdPlace->pairANumber, 9);
    QVERIFY(!bracket.published);
  }

  void storyAudience_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("no mode") << QJsonObject{} << true;
    // Only the exact lower-case "custom" turns the automatic audience off; a missing, unknown or
    // differently cased mode falls back to automatic.
    QTest::newRow("custom") << QJsonObject{{"audience_mode", "custom"}} << false;
    QTest::newRow("unknown mode") << QJsonObject{{"audience_mode", "vip"}} << true;
    QTest::newRow("Custom in capitals") << QJsonObject{{"audience_mode", "Custom"}} << true;
  }
  void storyAudience() {
    QFETCH(QJsonObject, extra);
    QFETCH(bool, automatic);
    const TournamentStoryOut s = TournamentStoryOut::fromJson(story(extra));
    QCOMPARE(s.isAutoAudience(), automatic);
    QVERIFY(s.onlyInvolvedCategories);
  }

  void storyTimeWithoutZoneIsUtc() {
    const TournamentStoryOut s = TournamentStoryOut::fromJson(story());
    // A story's creation is expected in UTC, unlike a match's, which is read as local time.
    QCOMPARE(s.createdAt.toUTC(), QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             TournamentStoryOut::fromJson(story({{"updated_at", "recién"}})));
  }

  void candidatesCountByGender_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("masculino");
    QTest::addColumn<int>("kinds");
    // Looking up a gender that is not there also gives 0, so the number of kinds is needed to tell
    // a missing entry from a count of zero.
    QTest::newRow("nothing but the count") << QByteArray(R"({"matching":30})") << 0 << 0;
    QTest::newRow("12.0 counts 12")
        << QByteArray(R"({"matching":30,"by_gender":{"masculino":12.0,"femenino":18}})") << 12 << 2;
    // Cut, not rounded: 12.9 counts 12.
    QTest::newRow("a fraction is cut")
        << QByteArray(R"({"matching":30,"by_gender":{"masculino":12.9}})") << 12 << 1;
  }
  void candidatesCountByGender() {
    QFETCH(QByteArray, json);
    QFETCH(int, masculino);
    QFETCH(int, kinds);
    const TournamentCandidatesResponse r =
        TournamentCandidatesResponse::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(r.byGender.value("masculino"), masculino);
    QCOMPARE(r.byGender.size(), kinds);
    QVERIFY(r.recommendations.isEmpty());
  }

  void candidatesRefuseWhatIsNotACount_data() {
    QTest::addColumn<QByteArray>("json");
    // Counts are stricter than the games of a set: there a text leaves the side without a value,
    // here it fails the whole response.
    QTest::newRow("a text count") << QByteArray(R"({"matching":3,"by_gender":{"masculino":"12"}})");
    QTest::newRow("by_gender a list") << QByteArray(R"({"matching":3,"by_gender":[12]})");
    // The label and kind are there, so what fails is the missing projected_count; one bad
    // suggestion is enough to refuse the response.
    QTest::newRow("a suggestion without its count")
        << QByteArray(R"({"matching":3,"recommendations":[{"label":"Sumá 5ta","kind":"widen"}]})");
  }
  void candidatesRefuseWhatIsNotACount() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatError, TournamentCandidatesResponse::fromJson(
                                              QJsonDocument::fromJson(json).object()));
  }

  void recommendationWithoutPatchAppliesNothing() {
    const TournamentCandidatesResponse r = TournamentCandidatesResponse::fromJson(parsed(
        R"({"matching":3,"recommendations":[{"label":"Sumá 5ta","kind":"widen","projected_count":9}]})"));
    // The suggestion is complete but for its patch, which may be missing and then reads as an
    // empty object, unlike the count, which is required.
    QCOMPARE(r.recommendations.at(0).projectedCount, 9);
    QVERIFY(r.recommendations.at(0).patch.isEmpty());
  }
};

// Runs the tests with a core application and no display; the moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTournamentRecords)
#include "test_tournament_records.moc"
