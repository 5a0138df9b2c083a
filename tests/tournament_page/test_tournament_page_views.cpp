// The views of a tournament's groups, tables and bracket, given records as the service sends
// them.
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/bracket_view.h"
#include "screens/tournaments/detail/groups_view.h"
#include "screens/tournaments/detail/standings_table.h"
#include "screens/tournaments/detail/standings_text.h"
#include "support/test_waits.h"

namespace {

// Builds one table row from its position. The id becomes "pair-1-abcdef" for position 1 and the
// points are three times the position, so a test can work out the expected cells. A null label
// leaves pairLabel as the record was constructed.
GroupStandingRowOut standing(int position, const char *label, int won, int lost) {
  GroupStandingRowOut row;
  row.position = position;
  if (label) {
    row.pairLabel = QString::fromUtf8(label);
  }
  row.pairId = QStringLiteral("pair-%1-abcdef").arg(position);
  row.setsWon = won;
  row.setsLost = lost;
  row.points = 3 * position;
  return row;
}

// Fills a group with rows at positions 1 to pairs, each with the same label and 2 sets won against
// 5 lost. A test that cares only about the size of a group can pass the number and ignore the
// rows.
GroupOut groupOf(const QString &name, int pairs, const QStringList &windows = {}) {
  GroupOut group;
  group.name = name;
  group.windowIds = windows;
  for (int index = 1; index <= pairs; ++index) {
    group.standings.append(standing(index, "García / Pérez", 2, 5));
  }
  return group;
}

// A null label leaves roundLabel untouched, which is how a test gets a slot that does not name its
// round.
BracketSlotOut slotOf(const char *label) {
  BracketSlotOut slot;
  if (label) {
    slot.roundLabel = QString::fromLatin1(label);
  }
  return slot;
}

} // namespace

// Each test fills records by hand, passes them to a view or a text function and reads the result
// back at once, so no service is involved. A slot ending in _data supplies the rows for the test
// of the same name without that ending, and Qt Test runs that test once per row.
class TestTournamentPageViews : public QObject {
  Q_OBJECT

private slots:
  // Pins the limit from both sides: group A with 10 pairs starts open, group B with 11 starts
  // closed. Group C has a single pair to check the singular of the count.
  void groupCardsOpenUpToTenPairs() {
    GroupsView view;
    GroupWindow saturday;
    saturday.id = QStringLiteral("w1");
    // 14 March 2026 is a Saturday and the 15th a Sunday, which is where "sáb 14" and "dom 15" in
    // the expected subtitle come from.
    saturday.date = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    saturday.start = QStringLiteral("09:00");
    saturday.end = QStringLiteral("13:00");
    // The copy keeps the hours, so both halves of the subtitle read 09:00–13:00 and only the day
    // differs.
    GroupWindow sunday = saturday;
    sunday.id = QStringLiteral("w2");
    sunday.date = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    GroupsOut groups;
    // The id "x" belongs to no window given to update(). In group A it sits between two known ids
    // and must vanish without leaving a stray "o"; in group B it is the only id, so the subtitle
    // is empty.
    groups.groups = {groupOf(QStringLiteral("A"), 10,
                             {QStringLiteral("w1"), QStringLiteral("x"), QStringLiteral("w2")}),
                     groupOf(QStringLiteral("B"), 11, {QStringLiteral("x")}),
                     groupOf(QStringLiteral("C"), 1)};
    groups.warnings = {QStringLiteral("El grupo B tiene una pareja de más")};
    view.update(groups, {saturday, sunday});
    const QList<GroupCard *> cards = view.cards();
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards[0]->titleLabel()->text(), QStringLiteral("Grupo A"));
    QVERIFY(cards[0]->isExpanded());
    QCOMPARE(cards[0]->countLabel(), QStringLiteral("10 parejas"));
    QCOMPARE(cards[0]->subtitle(), QStringLiteral("sáb 14 · 09:00–13:00 o dom 15 · 09:00–13:00"));
    QVERIFY(!cards[1]->isExpanded());
    QCOMPARE(cards[1]->countLabel(), QStringLiteral("11 parejas"));
    QCOMPARE(cards[1]->subtitle(), QString());
    QCOMPARE(cards[2]->countLabel(), QStringLiteral("1 pareja"));
    // Sets won less sets lost, with its sign.
    QCOMPARE(cards[0]->table()->rowTexts(1),
             (QStringList{"1", "García / Pérez", "0", "0", "-3", "3"}));
    // Row 0 is the header, so the row compared above is the first pair: 2 - 5 gives "-3" and 3 * 1
    // gives "3". The two zeros are under PJ and PG, which standing() does not fill.
    QCOMPARE(cards[0]->table()->rowTexts(0), (QStringList{"#", "Pareja", "PJ", "PG", "DS", "Pts"}));
    QCOMPARE(view.warnings(), groups.warnings);
  }

  // The records carry a warning on purpose: with no groups, the view must drop it instead of
  // showing it above nothing.
  void withoutGroupsNothingButTheLine() {
    GroupsView view;
    GroupsOut none;
    none.warnings = {QStringLiteral("no se muestra")};
    view.update(none, {});
    QVERIFY(view.cards().isEmpty());
    QVERIFY(view.warnings().isEmpty());
  }

  // The label wins whenever there is one, even beside an id. Otherwise the first six characters of
  // the id are shown, or all of it when it is shorter, and a dash when both are missing.
  void namesFallBackToTheId_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("label") << "Ana"
                           << "user-12345678"
                           << "Ana";
    QTest::newRow("eight characters") << ""
                                      << "abcdefgh"
                                      << "abcdef";
    QTest::newRow("four characters") << ""
                                     << "abcd"
                                     << "abcd";
    QTest::newRow("neither") << ""
                             << ""
                             << "-";
  }
  void namesFallBackToTheId() {
    QFETCH(QString, label);
    QFETCH(QString, id);
    QFETCH(QString, shown);
    // The columns hold plain strings, so an empty one stands for a missing value and is turned
    // into nullopt here.
    QCOMPARE(shortName(label.isEmpty() ? std::nullopt : std::optional(label),
                       id.isEmpty() ? std::nullopt : std::optional(id)),
             shown);
  }

  // The first round needs half as many matches as the draw has pairs: 16 pairs need 8, and with 5
  // present 3 are missing. Both nouns follow their own count, so "partido" and "horario" change to
  // the singular independently.
  void bracketWarnsOfMissingSlots_data() {
    QTest::addColumn<int>("drawSize");
    QTest::addColumn<int>("firstRound");
    QTest::addColumn<QString>("warning");
    QTest::newRow("16 and 5")
        << 16 << 5
        << "La grilla tiene 5 partidos en primera ronda, pero el cuadro de 16 "
           "parejas necesita 8. Faltan 3 horarios en la agenda.";
    QTest::newRow("8 and 3") << 8 << 3
                             << "La grilla tiene 3 partidos en primera ronda, pero el cuadro de 8 "
                                "parejas necesita 4. Faltan 1 horario en la agenda.";
    QTest::newRow("4 and 1") << 4 << 1
                             << "La grilla tiene 1 partido en primera ronda, pero el cuadro de 4 "
                                "parejas necesita 2. Faltan 1 horario en la agenda.";
    // Four matches are exactly half of 8, so nothing is missing and the text is empty.
    QTest::newRow("all there") << 8 << 4 << "";
    // Without a draw size there is nothing to compare the matches with, so no warning is given.
    QTest::newRow("no draw size") << 0 << 1 << "";
  }
  void bracketWarnsOfMissingSlots() {
    QFETCH(int, drawSize);
    QFETCH(int, firstRound);
    QFETCH(QString, warning);
    BracketOut bracket;
    // Zero in the table means that the bracket does not state its size.
    bracket.drawSize = drawSize > 0 ? std::optional(drawSize) : std::nullopt;
    // The parentheses make a list of firstRound default slots; the warning depends on how many
    // there are, not on what they hold.
    bracket.rounds = {QList<BracketSlotOut>(firstRound)};
    QCOMPARE(bracketWarning(bracket), warning);
  }

  // The first row has an id and a number as well as a label, so it shows that the label beats
  // both. The other rows give at most one source each, and the last one cuts "pair-123456" to its
  // first six characters, "pair-1".
  void bracketSidesFollowTheirRules_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("bye");
    QTest::addColumn<QString>("shown");
    QTest::newRow("label") << "Ruiz / Paz"
                           << "p1" << 3 << false << "Ruiz / Paz";
    QTest::newRow("missing side of a bye") << ""
                                           << "" << 0 << true << "—";
    QTest::newRow("number") << ""
                            << "" << 5 << false << "Pareja 5";
    QTest::newRow("to come") << ""
                             << "" << 0 << false << "Por definir";
    QTest::newRow("id only") << ""
                             << "pair-123456" << 0 << false << "pair-1";
  }
  void bracketSidesFollowTheirRules() {
    QFETCH(QString, label);
    QFETCH(QString, id);
    QFETCH(int, number);
    QFETCH(bool, bye);
    QFETCH(QString, shown);
    QCOMPARE(bracketPairText(label.isEmpty() ? std::nullopt : std::optional(label),
                             id.isEmpty() ? std::nullopt : std::optional(id),
                             number > 0 ? std::optional(number) : std::nullopt, bye),
             shown);
  }

  // Covers three kinds of slot: a bye, which has a match id and still must not open; a match with
  // both pairs and an id, which opens even though it already has a winner; and a final whose pairs
  // are not known yet.
  void onlyAPlayableMatchOpensItsResult() {
    int opened = 0;
    BracketOut bracket;
    BracketSlotOut bye = slotOf(nullptr);
    bye.isBye = true;
    bye.pairAId = QStringLiteral("p1");
    bye.pairALabel = QStringLiteral("Ruiz / Paz");
    bye.tournamentMatchId = QStringLiteral("m0");
    BracketSlotOut played = slotOf("Semi-1");
    played.pairAId = QStringLiteral("p1");
    played.pairBId = QStringLiteral("p2");
    played.winnerPairId = QStringLiteral("p2");
    played.tournamentMatchId = QStringLiteral("m1");
    played.courtName = QStringLiteral("Cancha 1");
    BracketSlotOut later = slotOf("Final");
    later.pairANumber = 5;
    // Two slots in the first round, one in the second and the third place make the four cards
    // counted below. The first round is titled "Ronda" because its first slot has no label,
    // although the second says "Semi-1".
    bracket.rounds = {{bye, played}, {later}};
    bracket.thirdPlace = slotOf(nullptr);
    BracketView view([&](const BracketSlotOut &) { ++opened; });
    view.update(bracket);
    QCOMPARE(view.columnTitles(), (QStringList{"Ronda", "Final", "Tercer puesto"}));
    // The indexes below rely on the cards being found in bracket order: the bye, the played match,
    // the final, then the third place.
    const QList<BracketMatchCard *> cards = view.findChildren<BracketMatchCard *>();
    QCOMPARE(cards.size(), 4);
    // The argument false asks for side B and true for side A. The bye fills only side A, so side B
    // shows the dash.
    QCOMPARE(cards[0]->sideText(false), QStringLiteral("—"));
    QVERIFY(!cards[0]->opensResult());
    QVERIFY(cards[1]->opensResult());
    QCOMPARE(cards[2]->sideText(true), QStringLiteral("Pareja 5"));
    QCOMPARE(cards[2]->sideText(false), QStringLiteral("Por definir"));
    QVERIFY(!cards[2]->opensResult());
    // With a court and no time set, the text is the court alone, with no separator around it.
    QCOMPARE(bracketScheduleText(played), QStringLiteral("Cancha 1"));
    // The simulated clicks below need cards that are laid out and visible, so the view is given a
    // size and shown first.
    view.resize(800, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(cards[0], Qt::LeftButton);
    QCOMPARE(opened, 0);
    QTest::mouseClick(cards[1], Qt::LeftButton);
    QCOMPARE(opened, 1);
  }

  // rowCount() leaves the header out while rowTexts() counts it as row 0, so the only data row is
  // read with index 1.
  void anEmptyTableShowsOnlyItsHeader() {
    StandingsTable table({QStringLiteral("#"), QStringLiteral("Jugador"), QStringLiteral("Pts")});
    QCOMPARE(table.rowCount(), 0);
    table.setRows({StandingsTable::Row{.cells = {"1", "abcdef", "12"}, .marked = false}});
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.rowTexts(1), (QStringList{"1", "abcdef", "12"}));
  }
};

// The test class is declared in a source file, so its generated moc code has to be included at the
// end of this same file.
QTEST_MAIN(TestTournamentPageViews)
#include "test_tournament_page_views.moc"
