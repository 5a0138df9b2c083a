// What the open matches page and the creation form work out from their data: the places taken,
// the words for what is left, the faces of a card, the category range and what is sent.
#include "core/http/build_http_client.h"
#include "screens/open_matches/open_match_card_values.h"
#include "screens/open_matches/open_match_draft.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/screen_size.h"

#include <QJsonArray>

#include <memory>

namespace {

using open_match::Avatar;

// A match with `ids` players named by id, of whom the first `described` are described, and
// `guests` guests.
OpenMatchOut matchWith(int ids, int described, int guests) {
  // Only the id, the players and the guests are filled in; times, court, gender and category
  // levels keep their defaults, so a test that reads those sets them on the returned match.
  // matchWith(2, 1, 0) gives the ids u0 and u1 with a description for u0 alone.
  OpenMatchOut match;
  match.id = QStringLiteral("o1");
  for (int i = 0; i < ids; ++i) {
    const QString id = QStringLiteral("u%1").arg(i);
    match.participantUserIds.append(id);
    // The described players are the first ids, so with fewer descriptions than ids the players
    // without one come at the end of the list.
    if (i < described) {
      match.participants.append(
          UserSummary{.id = id, .displayName = QStringLiteral("Ana %1").arg(i)});
    }
  }
  // Guests share one name, so the last face of a card that ends in a guest has the initial "P"
  // expected by facesOfACard.
  for (int i = 0; i < guests; ++i) {
    match.externalGuests.append(
        ExternalGuestOut{.id = QStringLiteral("g%1").arg(i), .name = QStringLiteral("Pedro")});
  }
  return match;
}

// Reduces the faces to their kinds, in order, so that one comparison checks both how many faces
// there are and which comes where.
QList<Avatar::Kind> kindsOf(const QList<Avatar> &avatars) {
  QList<Avatar::Kind> kinds;
  for (const Avatar &avatar : avatars) {
    kinds.append(avatar.kind);
  }
  return kinds;
}

// No zone is given, so these are local times. The bodies in theCreationBody expect this 10:00 as
// 13:00Z, which agrees only where the local time is read as UTC-3.
const CourtSlotOut slot{QDateTime(QDate(2025, 3, 1), QTime(10, 0)),
                        QDateTime(QDate(2025, 3, 1), QTime(11, 30))};

} // namespace

// Test data columns and QFETCH go through Qt's meta-type system, so both types are declared to it
// at global scope, before the class that uses them as columns.
Q_DECLARE_METATYPE(open_match_form::Draft)
Q_DECLARE_METATYPE(ScreenSize)

class TestOpenMatchRules : public QObject {
  Q_OBJECT

private slots:
  // Players count by their ids, not by how many of them the match describes.
  void placesTakenCountIdsAndGuests_data() {
    QTest::addColumn<int>("ids");
    QTest::addColumn<int>("described");
    QTest::addColumn<int>("guests");
    QTest::addColumn<int>("filled");
    // Counting descriptions would give 0 + 1 = 1 here; counting ids gives 3 + 1 = 4. It is also
    // the row for which isFull() has to be true.
    QTest::newRow("three ids and a guest") << 3 << 0 << 1 << 4;
    QTest::newRow("two ids, both described, and a guest") << 2 << 2 << 1 << 3;
    QTest::newRow("one id described as nobody") << 1 << 0 << 0 << 1;
    QTest::newRow("empty") << 0 << 0 << 0 << 0;
  }
  void placesTakenCountIdsAndGuests() {
    QFETCH(int, ids);
    QFETCH(int, described);
    QFETCH(int, guests);
    QFETCH(int, filled);
    const OpenMatchOut match = matchWith(ids, described, guests);
    QCOMPARE(open_match::filledPlaces(match), filled);
    // The card has to carry the same count as filledPlaces, because the grid decides from the card
    // whether a match is full.
    const open_match::CardValues card = open_match::cardValuesOf(match, 0, 1);
    QCOMPARE(card.filled, filled);
    // A match is full from four places up, players and guests together: 4 is full, 3 is not.
    QCOMPARE(card.isFull(), filled >= 4);
  }

  void remainingPlacesInWords_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("text");
    QTest::newRow("two") << 2 << QStringLiteral("Quedan 2 lugares");
    // One place changes both verb and noun, "Queda" and "lugar"; zero takes the plural like any
    // other number.
    QTest::newRow("one") << 1 << QStringLiteral("Queda 1 lugar");
    QTest::newRow("none") << 0 << QStringLiteral("Quedan 0 lugares");
  }
  void remainingPlacesInWords() {
    QFETCH(int, remaining);
    QFETCH(QString, text);
    QCOMPARE(open_match::remainingPlacesText(remaining), text);
  }

  void headerCountsTheMatches_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // With no matches the header invites to create one instead of counting zero. The page test for
    // an empty answer expects the same sentence.
    QTest::newRow("none") << 0 << QStringLiteral("Creá uno para que los jugadores se sumen");
    QTest::newRow("one") << 1 << QStringLiteral("1 partido en curso");
    QTest::newRow("several") << 3 << QStringLiteral("3 partidos en curso");
  }
  void headerCountsTheMatches() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(open_match::headerSubtitle(count), text);
  }

  void initials_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initial");
    QTest::newRow("a name") << QStringLiteral("lucía") << QStringLiteral("L");
    // Spaces before the name are skipped before the first letter is taken, and that letter is put
    // in upper case.
    QTest::newRow("spaces before") << QStringLiteral("  martín") << QStringLiteral("M");
    // A name with nothing to show gives "?", whether it is blank or empty, so a face has something
    // in it either way.
    QTest::newRow("only spaces") << QStringLiteral("   ") << QStringLiteral("?");
    QTest::newRow("empty") << QString() << QStringLiteral("?");
    // The accent survives the change to upper case: "á" becomes "Á", not "A".
    QTest::newRow("accented") << QStringLiteral("álvaro") << QStringLiteral("Á");
  }
  void initials() {
    QFETCH(QString, name);
    QFETCH(QString, initial);
    QCOMPARE(open_match::initialOf(name), initial);
  }

  void facesOfACard_data() {
    QTest::addColumn<int>("ids");
    QTest::addColumn<int>("described");
    QTest::addColumn<int>("guests");
    QTest::addColumn<QList<Avatar::Kind>>("kinds");
    // The initial of the last face only, which tells the three endings apart: "P" for a guest,
    // nothing for a player without a description, "+N" for the count.
    QTest::addColumn<QString>("last");
    using K = Avatar::Kind;
    QTest::newRow("players then guests")
        << 2 << 2 << 1 << QList<K>{K::player, K::player, K::guest} << QStringLiteral("P");
    QTest::newRow("an id without a description")
        << 2 << 1 << 0 << QList<K>{K::player, K::unknownPlayer} << QString();
    // Three players and a guest are exactly four, so each has a face and no count is needed.
    QTest::newRow("four fit") << 3 << 3 << 1 << QList<K>{K::player, K::player, K::player, K::guest}
                              << QStringLiteral("P");
    // Five people pass the four faces a card has, so the fourth becomes a count of those not
    // shown: 5 - 3 = 2. The next row gives 7 - 3 = 4 the same way.
    QTest::newRow("five show three and +2")
        << 4 << 4 << 1 << QList<K>{K::player, K::player, K::player, K::more}
        << QStringLiteral("+2");
    QTest::newRow("seven show three and +4")
        << 4 << 4 << 3 << QList<K>{K::player, K::player, K::player, K::more}
        << QStringLiteral("+4");
    QTest::newRow("none") << 0 << 0 << 0 << QList<K>{} << QString();
  }
  void facesOfACard() {
    QFETCH(int, ids);
    QFETCH(int, described);
    QFETCH(int, guests);
    QFETCH(QList<Avatar::Kind>, kinds);
    QFETCH(QString, last);
    const QList<Avatar> avatars = open_match::avatarsOf(matchWith(ids, described, guests));
    QCOMPARE(kindsOf(avatars), kinds);
    // The row "none" has no faces, and last() must not be called on an empty list.
    if (!avatars.isEmpty()) {
      QCOMPARE(avatars.last().initial, last);
    }
    for (const Avatar &avatar : avatars) {
      // Every player's face opens the player, described or not; a guest's and the count open
      // nothing.
      const bool opens =
          avatar.kind == Avatar::Kind::player || avatar.kind == Avatar::Kind::unknownPlayer;
      // The user id is what a tap follows, so it must be set for exactly the faces that open a
      // player and empty for the others.
      QCOMPARE(!avatar.userId.isEmpty(), opens);
    }
  }

  void aDescribedPlayerShowsTheirPicture() {
    // Two described players, one with a picture and one without, show that each face takes the
    // picture of its own player and that a missing one stays empty.
    OpenMatchOut match = matchWith(2, 2, 0);
    match.participants[1].avatarUrl = QStringLiteral("https://cdn.example.com/u1.png");
    match.participants[0].avatarUrl = QString();
    const QList<Avatar> avatars = open_match::avatarsOf(match);
    QCOMPARE(avatars.at(0).imageUrl, QString());
    QCOMPARE(avatars.at(1).imageUrl, QStringLiteral("https://cdn.example.com/u1.png"));
    QCOMPARE(avatars.at(1).userId, QStringLiteral("u1"));
  }

  void theCardsPlaceLine_data() {
    QTest::addColumn<std::optional<QString>>("court");
    QTest::addColumn<std::optional<QString>>("gender");
    QTest::addColumn<QString>("line");
    QTest::newRow("everything") << std::optional<QString>("Cancha 1")
                                << std::optional<QString>("mixto")
                                << QStringLiteral("Cancha 1 · Cat 4–6 · mixto");
    // A part that is absent takes its separator with it: the line is "Cat 4–6" alone, with no " ·
    // " at either end.
    QTest::newRow("no court, no gender")
        << std::optional<QString>() << std::optional<QString>() << QStringLiteral("Cat 4–6");
  }
  void theCardsPlaceLine() {
    QFETCH(std::optional<QString>, court);
    QFETCH(std::optional<QString>, gender);
    QFETCH(QString, line);
    // The levels are set to 4 and 6 for both rows, since the category range is the one part of the
    // line that is there without a court or a gender.
    OpenMatchOut match = matchWith(0, 0, 0);
    match.courtName = court;
    match.genderType = gender;
    match.minCategoryLevel = 4;
    match.maxCategoryLevel = 6;
    QCOMPARE(open_match::placeLine(match), line);
  }

  void theTitleRunsFromStartToEnd() {
    OpenMatchOut match = matchWith(0, 0, 0);
    match.startsAt = QDateTime(QDate(2026, 12, 17), QTime(19, 0));
    match.endsAt = QDateTime(QDate(2026, 12, 17), QTime(20, 30));
    const QString title = open_match::timeTitle(match);
    // Only the end of the title is compared, so what comes before the day is left open. The month
    // is accepted with or without a full stop, as locale data may abbreviate it either way.
    QVERIFY2(title.endsWith(QStringLiteral(" 17 dic · 19:00–20:30")) ||
                 title.endsWith(QStringLiteral(" 17 dic. · 19:00–20:30")),
             qPrintable(title));
  }

  void columnsByWidthClass_data() {
    QTest::addColumn<ScreenSize>("size");
    QTest::addColumn<int>("columns");
    QTest::newRow("phone") << ScreenSize::phone << 1;
    // Tablet and desktop share two columns; theGridFollowsTheWidth checks the same numbers on the
    // real page from window widths.
    QTest::newRow("tablet") << ScreenSize::tablet << 2;
    QTest::newRow("desktop") << ScreenSize::desktop << 2;
    QTest::newRow("wide") << ScreenSize::wide << 3;
  }
  void columnsByWidthClass() {
    QFETCH(ScreenSize, size);
    QFETCH(int, columns);
    QCOMPARE(open_match::gridColumns(size), columns);
  }

  void categoryNames() {
    // Samples the names at 1 and 9, the ends of the range a fresh form sends, and at 7 between
    // them.
    QCOMPARE(open_match_form::categoryName(1), QStringLiteral("Primera"));
    QCOMPARE(open_match_form::categoryName(7), QStringLiteral("Séptima"));
    QCOMPARE(open_match_form::categoryName(9), QStringLiteral("Novena"));
  }

  // The minimum never passes the maximum: the side not chosen follows the one chosen.
  void categoryRangeStaysOrdered_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("choosingMinimum");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("newMinimum");
    QTest::addColumn<int>("newMaximum");
    // From 1–3, choosing 5 as the minimum passes the maximum of 3, so the maximum moves up with it
    // and the range becomes 5–5.
    QTest::newRow("Desde past Hasta raises Hasta") << 1 << 3 << true << 5 << 5 << 5;
    QTest::newRow("Desde within the range") << 1 << 6 << true << 4 << 4 << 6;
    // The mirror case: from 5–9, choosing 2 as the maximum falls below the minimum of 5, so the
    // minimum moves down and the range becomes 2–2.
    QTest::newRow("Hasta before Desde lowers Desde") << 5 << 9 << false << 2 << 2 << 2;
    QTest::newRow("Hasta within the range") << 2 << 9 << false << 7 << 2 << 7;
    // The border: a minimum equal to the maximum is a valid range of one level, and the maximum
    // stays where it was.
    QTest::newRow("Desde equal to Hasta") << 1 << 4 << true << 4 << 4 << 4;
  }
  void categoryRangeStaysOrdered() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, choosingMinimum);
    QFETCH(int, level);
    QFETCH(int, newMinimum);
    QFETCH(int, newMaximum);
    const open_match_form::CategoryRange range{minimum, maximum};
    // The flag says which end was chosen; both functions take the old range and return a new one,
    // leaving the old as it was.
    const open_match_form::CategoryRange changed = choosingMinimum
                                                       ? open_match_form::withMinimum(range, level)
                                                       : open_match_form::withMaximum(range, level);
    QCOMPARE(changed.minimum, newMinimum);
    QCOMPARE(changed.maximum, newMaximum);
  }

  void spotsNeeded_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("guests");
    QTest::addColumn<int>("spots");
    QTest::newRow("nobody") << 0 << 0 << 4;
    QTest::newRow("two players and a guest") << 2 << 1 << 1;
    QTest::newRow("four") << 3 << 1 << 0;
    // 4 - (4 + 1) would be -1; the number of spots stops at 0, so the service is not sent a
    // negative one.
    QTest::newRow("more than four") << 4 << 1 << 0;
  }
  void spotsNeeded() {
    QFETCH(int, players);
    QFETCH(int, guests);
    QFETCH(int, spots);
    QCOMPARE(open_match_form::spotsNeeded(players, guests), spots);
  }

  void onlyAChosenSlotSaves() {
    // Four players alone do not make the draft ready, and the slot does so without a court being
    // set: canSave depends on the slot, not on who plays.
    open_match_form::Draft draft;
    QVERIFY(!open_match_form::canSave(draft));
    draft.playerIds = {"u1", "u2", "u3", "u4"};
    QVERIFY(!open_match_form::canSave(draft));
    draft.slot = slot;
    QVERIFY(open_match_form::canSave(draft));
  }

  // What the form sends, as the service reads it.
  void theCreationBody_data() {
    QTest::addColumn<open_match_form::Draft>("draft");
    QTest::addColumn<QJsonObject>("body");
    // What a form sends with only court and slot chosen: levels 1 to 9, four spots and the notice
    // on. With no gender, players or guests their keys are left out altogether, not sent as null
    // or as empty lists.
    const QJsonObject fixed{{"starts_at", "2025-03-01T13:00:00.000Z"},
                            {"ends_at", "2025-03-01T14:30:00.000Z"},
                            {"min_category_level", 1},
                            {"max_category_level", 9},
                            {"spots_needed", 4},
                            {"notify_matching_players", true},
                            {"court_id", "k1"}};
    QTest::newRow("a fresh form") << open_match_form::Draft{.courtId = QString("k1"), .slot = slot}
                                  << fixed;
    // Starts from a copy of the fresh body; insert() replaces a key that is already there, so the
    // times and the court stay and the rest changes. The spots are 4 - 2 players - 1 guest = 1.
    QJsonObject full = fixed;
    full.insert("min_category_level", 3);
    full.insert("max_category_level", 5);
    full.insert("spots_needed", 1);
    full.insert("notify_matching_players", false);
    full.insert("gender_type", "femenino");
    // The ids are expected in the order of the draft, u2 before u1, not sorted.
    full.insert("player_ids", QJsonArray{"u2", "u1"});
    full.insert("external_guests",
                QJsonArray{QJsonObject{{"name", "Pedro"}, {"phone", "+54 9 221 555"}}});
    QTest::newRow("players, a guest and a gender")
        << open_match_form::Draft{.courtId = QString("k1"),
                                  .slot = slot,
                                  .categories = {3, 5},
                                  .gender = QString("femenino"),
                                  .playerIds = {"u2", "u1"},
                                  .guests = {{"Pedro", "+54 9 221 555"}},
                                  .notifyMatchingPlayers = false}
        << full;
    // Guests take places just as players do, 4 - 2 = 2, and "player_ids" stays absent when only
    // guests are chosen.
    QJsonObject guestsOnly = fixed;
    guestsOnly.insert("spots_needed", 2);
    guestsOnly.insert("external_guests", QJsonArray{QJsonObject{{"name", "A"}, {"phone", "1"}},
                                                    QJsonObject{{"name", "B"}, {"phone", "2"}}});
    QTest::newRow("guests only") << open_match_form::Draft{.courtId = QString("k1"),
                                                           .slot = slot,
                                                           .guests = {{"A", "1"}, {"B", "2"}}}
                                 << guestsOnly;
  }
  void theCreationBody() {
    QFETCH(open_match_form::Draft, draft);
    QFETCH(QJsonObject, body);
    FakeService fake;
    // The answer has to be in place before the request is made. It lets the call finish as a
    // creation does; nothing in it is compared.
    fake.on("POST", "/clubs/c1/open-matches/admin")
        .reply(201, QJsonObject{{"id", "o1"},
                                {"club_id", "c1"},
                                {"status", "open"},
                                {"created_by_user_id", "u0"},
                                {"starts_at", "2025-03-01T10:00:00"},
                                {"ends_at", "2025-03-01T11:30:00"},
                                {"min_category_level", 1},
                                {"max_category_level", 9},
                                {"created_at", "2025-03-01T09:00:00"}});
    // The draft goes through inputOf and the real repository and client, so the body compared is
    // the one that was sent over HTTP, with its key names and date format.
    const OpenMatchesRepository repository(buildHttpClient(fake.baseUrl(), QStringLiteral("tok")));
    runTask(repository.createAdmin(QStringLiteral("c1"), open_match_form::inputOf(draft)));
    const QList<RecordedRequest> sent = fake.requestsTo("POST", "/clubs/c1/open-matches/admin");
    // A failed QCOMPARE leaves the function, so first() below is not reached with an empty list.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().jsonObject(), body);
  }
};

// No widgets are used here, so a core application is enough; it supplies the event loop for the
// HTTP exchange.
QTEST_GUILESS_MAIN(TestOpenMatchRules)
#include "test_open_match_rules.moc"
