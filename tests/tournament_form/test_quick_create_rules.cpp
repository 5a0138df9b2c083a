// Quick creation's values: the settings each format gets, the checks and the pairs sent.
#include "repositories/tournaments_repository.h"
#include "screens/tournaments/quick_create_rules.h"
#include "support/test_waits.h"

using namespace quick_create;

namespace {

// A place filled by typing: it has text and no directory user. The text goes in as given, so a
// test can pass blanks around a name.
Place named(const QString &name) {
  return {std::nullopt, name};
}

// A place taken from the directory: the user's item is set and the typed text stays empty.
Place user(const QString &id) {
  PlayerDirectoryItem item;
  item.userId = id;
  item.displayName = QStringLiteral("Ana");
  return {item, QString()};
}

} // namespace

class TestQuickCreateRules : public QObject {
  Q_OBJECT

private slots:
  void theDrawHoldsThePairs_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("draw");
    // The draw is the smallest power of two that holds the pairs: 3 needs 4 and 17 needs 32, while
    // 8 and 32 are powers already and stay as they are.
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("5") << 5 << 8;
    QTest::newRow("6") << 6 << 8;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("17") << 17 << 32;
    QTest::newRow("32") << 32 << 32;
  }
  void theDrawHoldsThePairs() {
    QFETCH(int, pairs);
    QFETCH(int, draw);
    QCOMPARE(
        settingsForKind(QStringLiteral("single_elimination"), pairs).value("draw_size").toInt(),
        draw);
  }

  void aSuperNCountsItsPairsAndOtherKindsKeepTheirDefaults() {
    QCOMPARE(settingsForKind(QStringLiteral("super_n"), 10).value("pairs_count").toInt(), 10);
    QVERIFY(!settingsForKind(QStringLiteral("league"), 10).contains("pairs_count"));
    QVERIFY(!settingsForKind(QStringLiteral("groups_playoff"), 10).contains("draw_size"));
  }

  void theNameComesBeforeThePairs() {
    QList<Pair> pairs = resized({}, 4);
    // Two things are wrong here, a blank name and four empty pairs, and the name's message wins.
    QCOMPARE(problemWith(QStringLiteral("  "), pairs),
             std::optional<QString>(QStringLiteral("Ponele un nombre al torneo")));
    for (int i = 0; i < 4; ++i) {
      pairs[i] = {named(QStringLiteral("A")), user(QStringLiteral("u1"))};
    }
    // Blanks count as nothing typed. Index 2 is reported as pair 3, because the message counts
    // from 1.
    pairs[2].second = named(QStringLiteral("   "));
    QCOMPARE(
        problemWith(QStringLiteral("Copa"), pairs),
        std::optional<QString>(QStringLiteral("Falta cargar los dos jugadores de la pareja 3")));
    pairs[2].second = named(QStringLiteral(" Beto "));
    QCOMPARE(problemWith(QStringLiteral("Copa"), pairs), std::optional<QString>());
  }

  void fewerPairsDropTheLastOnesAndMoreAddEmptyOnes() {
    QList<Pair> pairs = resized({}, 4);
    pairs[3].first = named(QStringLiteral("Dani"));
    // Shrinking to 3 discards the pair at index 3 with its typed name; growing back to 4 must not
    // revive it.
    pairs = resized(resized(pairs, 3), 4);
    QCOMPARE(pairs.size(), 4);
    QCOMPARE(pairs.at(3), Pair());
  }

  void thePairsGoAsUserIdsOrTrimmedNames() {
    const QuickTournamentInput input =
        inputFor(QStringLiteral(" Copa "), QStringLiteral("league"),
                 {{user(QStringLiteral("u1")), named(QStringLiteral(" Beto "))}});
    QCOMPARE(input.name, QStringLiteral("Copa"));
    QCOMPARE(input.pairs.first().player1.userId, QStringLiteral("u1"));
    // A typed name leaves the user id empty, so a place is sent either as an id or as a name.
    QCOMPARE(input.pairs.first().player2.userId, QString());
    QCOMPARE(input.pairs.first().player2.name, QStringLiteral("Beto"));
  }

  void theFailureShowsItsDetailOrItsWholeText() {
    QCOMPARE(extractError(QStringLiteral(R"({"detail": "Pareja repetida"})")),
             QStringLiteral("Pareja repetida"));
    // Text that is not JSON has no detail to take out, so it comes back whole.
    QCOMPARE(extractError(QStringLiteral("Sin conexión. Revisá tu internet.")),
             QStringLiteral("Sin conexión. Revisá tu internet."));
  }
};

QTEST_MAIN(TestQuickCreateRules)
#include "test_quick_create_rules.moc"
