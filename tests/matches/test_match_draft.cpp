// The match creation form's rules: when it may save and what it sends.
#include "core/http/build_http_client.h"
#include "screens/matches/match_draft.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QStringList>

namespace {

// Built without a zone, so both ends are local wall clock times. The scheduled row below expects
// 10:00 to go out as 13:00Z, which holds only when the tests run in a UTC-3 zone.
const CourtSlotOut slot{QDateTime(QDate(2025, 3, 1), QTime(10, 0)),
                        QDateTime(QDate(2025, 3, 1), QTime(11, 30))};

// The positions filled with these ids, in order; an empty id leaves a position empty.
MatchDraft draftOf(const QStringList &ids, bool schedule = false,
                   std::optional<CourtSlotOut> chosen = std::nullopt) {
  MatchDraft draft;
  // Ids after the fourth are ignored, because the form has four positions.
  for (int i = 0; i < ids.size() && i < 4; ++i) {
    if (!ids.at(i).isEmpty()) {
      draft.players.at(i) = PlayerSearchResult{.userId = ids.at(i), .displayName = ids.at(i)};
    }
  }
  draft.schedule = schedule;
  // The court is set even for an unscheduled draft, so the bodies without court_id show that the
  // switch leaves it out, not a missing court.
  draft.courtId = QStringLiteral("k1");
  draft.slot = chosen;
  return draft;
}

// Sent back by the fake service so that createMatchAdmin has a readable match to finish with; the
// tests here look only at the request.
const QJsonObject matchAnswer{{"id", "m1"},
                              {"club_id", "c1"},
                              {"pair_a_id", "pa"},
                              {"pair_b_id", "pb"},
                              {"status", "scheduled"},
                              {"created_by_user_id", "u0"},
                              {"created_at", "2025-03-01T10:00:00"}};

} // namespace

// Lets a draft travel through QVariant, which addColumn and QFETCH need. It stands outside the
// unnamed namespace because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(MatchDraft)

class TestMatchDraft : public QObject {
  Q_OBJECT

private slots:
  void whenItMaySave_data() {
    QTest::addColumn<MatchDraft>("draft");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("duplicates");
    QTest::addColumn<bool>("canSave");
    QTest::newRow("three filled") << draftOf({"a", "b", "c", ""}) << 3 << false << false;
    QTest::newRow("four, unscheduled") << draftOf({"a", "b", "c", "d"}) << 4 << false << true;
    QTest::newRow("four, scheduled without a slot")
        << draftOf({"a", "b", "c", "d"}, true) << 4 << false << false;
    QTest::newRow("four, scheduled with a slot")
        << draftOf({"a", "b", "c", "d"}, true, slot) << 4 << false << true;
    // The total counts filled positions, not different players: a, b, a, d gives 4, and the repeat
    // alone blocks saving.
    QTest::newRow("the same player twice") << draftOf({"a", "b", "a", "d"}) << 4 << true << false;
    QTest::newRow("a repeat among three") << draftOf({"a", "", "a", "c"}) << 3 << true << false;
    QTest::newRow("a slot kept with the switch off")
        << draftOf({"a", "b", "c", "d"}, false, slot) << 4 << false << true;
  }
  void whenItMaySave() {
    QFETCH(MatchDraft, draft);
    QFETCH(int, total);
    QFETCH(bool, duplicates);
    QFETCH(bool, canSave);
    QCOMPARE(draft.totalSelected(), total);
    QCOMPARE(draft.hasDuplicates(), duplicates);
    QCOMPARE(draft.canSave(), canSave);
  }

  // Pair A's players go first, pair B's after; the court time only with the switch on, even
  // when one was chosen before it was turned off.
  void theCreationBody_data() {
    QTest::addColumn<MatchDraft>("draft");
    QTest::addColumn<QJsonObject>("body");
    // Position decides the key: a and b in positions 0 and 1 become pair A, c and d in 2 and 3
    // become pair B.
    const QJsonObject players{{"player1_a_user_id", "a"},
                              {"player2_a_user_id", "b"},
                              {"player1_b_user_id", "c"},
                              {"player2_b_user_id", "d"}};
    QTest::newRow("unscheduled") << draftOf({"a", "b", "c", "d"}) << players;
    QTest::newRow("switched off after choosing a slot")
        << draftOf({"a", "b", "c", "d"}, false, slot) << players;
    QJsonObject scheduled = players;
    scheduled.insert("court_id", "k1");
    scheduled.insert("starts_at", "2025-03-01T13:00:00.000Z");
    scheduled.insert("ends_at", "2025-03-01T14:30:00.000Z");
    QTest::newRow("scheduled") << draftOf({"a", "b", "c", "d"}, true, slot) << scheduled;
  }
  void theCreationBody() {
    QFETCH(MatchDraft, draft);
    QFETCH(QJsonObject, body);
    FakeService fake;
    fake.on("POST", "/clubs/c1/matches/admin").reply(201, matchAnswer);
    const MatchesRepository repository(buildHttpClient(fake.baseUrl(), QStringLiteral("tok")));
    runTask(repository.createMatchAdmin(QStringLiteral("c1"), draft.input()));
    const QList<RecordedRequest> sent = fake.requestsTo("POST", "/clubs/c1/matches/admin");
    // Checked before first(), since a failed QCOMPARE leaves the function and first() needs a list
    // that is not empty.
    QCOMPARE(sent.size(), 1);
    // Whole objects are compared, so an extra key such as court_id in an unscheduled body fails
    // just like a missing one.
    QCOMPARE(sent.first().jsonObject(), body);
  }
};

QTEST_GUILESS_MAIN(TestMatchDraft)
#include "test_match_draft.moc"
