/*
 * Checks the list of matches planned for a tournament before any is played, and the names shown
 * for them. generateMatchSlots turns a format, a number of entrants, a kind and optional JSON
 * settings into ordered MatchSlot entries with label, round, phase key and group. Small
 * tournaments are compared label by label, larger ones by counts and rules. The remaining tests
 * cover how registrations become the number of entrants, and how labels and phase keys become
 * display text.
 */
#include "models/match_slots.h"
#include "models/round_labels.h"
#include "support/test_waits.h"

#include <QJsonDocument>
#include <QSet>

// The matches a tournament will have and the texts of their labels: the labels are what the
// service reads back, so their grammar and order are checked label by label.

namespace {

// A null pointer means no settings at all, which is different from an empty object. Text that does
// not parse becomes an empty object without any error, so a typo in a row would act like the
// defaults.
std::optional<QJsonObject> settingsOf(const char *json) {
  if (!json) {
    return std::nullopt;
  }
  return QJsonDocument::fromJson(QByteArray(json)).object();
}

QStringList labelsOf(const QList<MatchSlot> &planned) {
  QStringList labels;
  for (const MatchSlot &slot : planned) {
    labels << slot.label;
  }
  return labels;
}

// Returns a reference into the list given, so that list must outlive the result; passing a
// temporary would leave it dangling. An unknown label gives the shared static slot, which keeps
// the reference valid.
const MatchSlot &slotLabelled(const QList<MatchSlot> &planned, const QString &label) {
  static const MatchSlot none;
  for (const MatchSlot &slot : planned) {
    if (slot.label == label) {
      return slot;
    }
  }
  return none;
}

// Both ends are included, so 25 to 32 gives eight labels.
QStringList range(const QString &pattern, int from, int to) {
  QStringList labels;
  for (int i = from; i <= to; ++i) {
    labels << pattern.arg(i);
  }
  return labels;
}

// A null pair or user leaves that field unset, which is how a player who registered without a
// partner is built.
TournamentRegistrationOut registration(const char *status, const char *pair, const char *user) {
  TournamentRegistrationOut r;
  r.status = QString::fromLatin1(status);
  if (pair) {
    r.pairId = QString::fromLatin1(pair);
  }
  if (user) {
    r.userId = QString::fromLatin1(user);
  }
  return r;
}

} // namespace

// Tables of labels come from the _data slots, one run per row. The class has no fields, so the
// tests can run in any order or alone.
class TestMatchSlots : public QObject {
  Q_OBJECT

private slots:
  void labelsInOrder_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("entrants");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("labels");
    // A default QString is null, not merely empty. labelsInOrder relies on that to pass no
    // settings at all.
    const QString none;
    // One entrant or none must plan nothing, whatever the kind: ten rows in which a stray final or
    // an empty matchday would show up.
    for (const QString &kind :
         {QStringLiteral("americano"), QStringLiteral("groups_playoff"), QStringLiteral("league"),
          QStringLiteral("single_elimination"), QStringLiteral("super_n")}) {
      QTest::addRow("%s with one entrant", qPrintable(kind))
          << QString() << 1 << kind << none << QStringList{};
      QTest::addRow("%s with none", qPrintable(kind))
          << QString() << 0 << kind << none << QStringList{};
    }
    QTest::newRow("elimination of 2")
        << QString() << 2 << "single_elimination" << none << QStringList{"Final"};
    // Three entrants play in a draw of four with one bye. The bye uses up the first semifinal, so
    // the match played keeps number 2, and a single semifinal leaves one loser and nobody to meet
    // them for third place.
    QTest::newRow("elimination of 3, no third place with a single semifinal")
        << QString() << 3 << "single_elimination"
        << R"({"third_place": true})" << QStringList{"Semi-2", "Final"};
    // The third-place match is listed after the final, and the order of the labels is part of what
    // is compared.
    QTest::newRow("elimination of 4 with third place")
        << QString() << 4 << "single_elimination"
        << R"({"third_place": true})" << QStringList{"Semi-1", "Semi-2", "Final", "3P"};
    // A draw of eight has three byes for five entrants. They take the first three places of the
    // opening round, so its one match is number 4.
    QTest::newRow("elimination of 5") << QString() << 5 << "single_elimination" << none
                                      << QStringList{"4tos-4", "Semi-1", "Semi-2", "Final"};
    // The text "true" is not the JSON boolean and leaves the third-place match out.
    QTest::newRow("third place only when the flag is the boolean true")
        << QString() << 4 << "single_elimination"
        << R"({"third_place": "true"})" << QStringList{"Semi-1", "Semi-2", "Final"};
    // Here the format decides, not only the kind. An odd number means one entrant rests on each
    // matchday, hence three matchdays of one match, and third_place has no meaning.
    QTest::newRow("super N in round robin has matchdays")
        << "round_robin" << 3 << "super_n"
        << R"({"third_place": true})" << QStringList{"Fecha1-P1", "Fecha2-P1", "Fecha3-P1"};
    QTest::newRow("super N otherwise is a knockout without third place")
        << "elimination" << 4 << "super_n"
        << R"({"third_place": true})" << QStringList{"Semi-1", "Semi-2", "Final"};
    // Each match takes four players: 7 / 4 is one match per round, and three players sit out.
    QTest::newRow("americano of 7 over 3 rounds")
        << QString() << 7 << "americano"
        << R"({"rounds": 3})" << QStringList{"R1-P1", "R2-P1", "R3-P1"};
    QTest::newRow("americano of 3") << QString() << 3 << "americano"
                                    << R"({"rounds": 3})" << QStringList{};
    QTest::newRow("americano without rounds plays one")
        << QString() << 8 << "americano" << none << QStringList{"R1-P1", "R1-P2"};
    // A count below one is raised to one, so a tournament with enough players is not planned as
    // empty.
    QTest::newRow("americano with rounds 0 plays one")
        << QString() << 4 << "americano"
        << R"({"rounds": 0})" << QStringList{"R1-P1"};
    // 2.9 becomes 2: the fraction is cut, not rounded.
    QTest::newRow("a fractional number of rounds is cut")
        << QString() << 4 << "americano"
        << R"({"rounds": 2.9})" << QStringList{"R1-P1", "R2-P1"};
    // Four entrants need 4 - 1 = 3 matchdays with 4 / 2 = 2 matches each.
    QTest::newRow("league of 4") << QString() << 4 << "league" << none
                                 << QStringList{"Fecha1-P1", "Fecha1-P2", "Fecha2-P1",
                                                "Fecha2-P2", "Fecha3-P1", "Fecha3-P2"};
    // The return leg repeats all matchdays after the first leg. Its labels start again at Fecha1,
    // and the V- prefix keeps them distinct.
    QTest::newRow("league of 4 home and away")
        << QString() << 4 << "league"
        << R"({"mode": "home_away"})"
        << QStringList{"Fecha1-P1",   "Fecha1-P2",   "Fecha2-P1",   "Fecha2-P2",
                       "Fecha3-P1",   "Fecha3-P2",   "V-Fecha1-P1", "V-Fecha1-P2",
                       "V-Fecha2-P1", "V-Fecha2-P2", "V-Fecha3-P1", "V-Fecha3-P2"};
    // By default ten pairs make (10 + 3) / 4 = 3 groups of 4, 3 and 3, with two qualifiers each.
    // Six qualifiers in a draw of eight leave 6 - 4 = 2 quarterfinals. Unlike a plain knockout,
    // the playoff numbers them from 1 and not after the byes.
    QTest::newRow("groups of 10 with the defaults")
        << QString() << 10 << "groups_playoff" << none
        << QStringList{"GA-F1-P1",  "GA-F1-P2",  "GA-F2-P1",  "GA-F2-P2",  "GA-F3-P1", "GA-F3-P2",
                       "GB-F1-P1",  "GB-F2-P1",  "GB-F3-P1",  "GC-F1-P1",  "GC-F2-P1", "GC-F3-P1",
                       "PO-4tos-1", "PO-4tos-2", "PO-Semi-1", "PO-Semi-2", "PO-Final"};
    QTest::newRow("groups of 10 with a playoff third place")
        << QString() << 10 << "groups_playoff"
        << R"({"playoff": {"third_place": true}})"
        << QStringList{"GA-F1-P1",  "GA-F1-P2",  "GA-F2-P1",  "GA-F2-P2",  "GA-F3-P1", "GA-F3-P2",
                       "GB-F1-P1",  "GB-F2-P1",  "GB-F3-P1",  "GC-F1-P1",  "GC-F2-P1", "GC-F3-P1",
                       "PO-4tos-1", "PO-4tos-2", "PO-Semi-1", "PO-Semi-2", "PO-Final", "PO-3P"};
    // Two groups send four pairs, so the playoff begins at the semifinals whatever draw_size says.
    // Rounds of a draw of 16 would have nobody to play them.
    QTest::newRow("a larger configured draw adds no empty rounds")
        << QString() << 8 << "groups_playoff"
        << R"({"groups_count": 2, "playoff": {"draw_size": 16}})"
        << QStringList{"GA-F1-P1", "GA-F1-P2", "GA-F2-P1",  "GA-F2-P2",  "GA-F3-P1",
                       "GA-F3-P2", "GB-F1-P1", "GB-F1-P2",  "GB-F2-P1",  "GB-F2-P2",
                       "GB-F3-P1", "GB-F3-P2", "PO-Semi-1", "PO-Semi-2", "PO-Final"};
    // One qualifier from each of two groups goes straight to the final. Without semifinals there
    // are no losers, so the third_place flag has no effect.
    QTest::newRow("two qualifiers: a final and no third place")
        << QString() << 4 << "groups_playoff"
        << R"({"groups_count": 2, "qualifiers_per_group": 1,
              "playoff": {"draw_size": 8, "third_place": true}})"
        << QStringList{"GA-F1-P1", "GB-F1-P1", "PO-Final"};
    // Three groups of two cannot send three pairs each: the playoff is planned for six.
    QTest::newRow("qualifiers held to the pairs a group has")
        << QString() << 6 << "groups_playoff"
        << R"({"groups_count": 3, "qualifiers_per_group": 3})"
        << QStringList{"GA-F1-P1",  "GB-F1-P1",  "GC-F1-P1",  "PO-4tos-1",
                       "PO-4tos-2", "PO-Semi-1", "PO-Semi-2", "PO-Final"};
    // Three pairs in two groups: the lone pair of group B plays no match and goes nowhere.
    QTest::newRow("a group of one sends nobody")
        << QString() << 3 << "groups_playoff"
        << R"({"groups_count": 2, "playoff": {"third_place": true}})"
        << QStringList{"GA-F1-P1", "PO-Final"};
    // Three qualifiers leave one bye and a single semifinal. It is numbered 1 here, where the
    // plain knockout of three calls it Semi-2.
    QTest::newRow("three qualifiers have one semifinal and no third place")
        << QString() << 6 << "groups_playoff"
        << R"({"groups_count": 3, "qualifiers_per_group": 1, "playoff": {"third_place": true}})"
        << QStringList{"GA-F1-P1", "GB-F1-P1", "GC-F1-P1", "PO-Semi-1", "PO-Final"};
    // The text "2" is not taken as a number, so the default applies: (4 + 3) / 4 = 1 group, with 3
    // matchdays of 2 matches and a final between its two qualifiers.
    QTest::newRow("groups_count as text is ignored")
        << QString() << 4 << "groups_playoff"
        << R"({"groups_count": "2"})" << QStringList{"GA-F1-P1", "GA-F1-P2", "GA-F2-P1", "GA-F2-P2",
                                                     "GA-F3-P1", "GA-F3-P2", "PO-Final"};
  }
  void labelsInOrder() {
    QFETCH(QString, format);
    QFETCH(int, entrants);
    QFETCH(QString, kind);
    QFETCH(QString, settings);
    // A null settings text becomes nullopt, so the rows without settings exercise the call as made
    // for a tournament that has none.
    const QList<MatchSlot> planned = generateMatchSlots(
        format, entrants, kind,
        settings.isNull() ? std::nullopt : settingsOf(settings.toUtf8().constData()));
    QFETCH(QStringList, labels);
    QCOMPARE(labelsOf(planned), labels);
  }

  void roundsPhasesAndGroups() {
    const QList<MatchSlot> groups =
        generateMatchSlots(QString(), 10, QStringLiteral("groups_playoff"),
                           settingsOf(R"({"playoff": {"third_place": true}})"));
    // In the group stage the round is the matchday number. The phase key names the matchday but
    // not the group, so groups A, B and C share one phase for matchday 2.
    const MatchSlot groupMatch = slotLabelled(groups, QStringLiteral("GB-F2-P1"));
    QCOMPARE(groupMatch.round, 2);
    QCOMPARE(groupMatch.phaseKey, QStringLiteral("grupos:f2"));
    QCOMPARE(groupMatch.group, std::optional<QString>(QStringLiteral("B")));
    // The largest group has four pairs and three matchdays, so the playoff continues at round 4
    // and the semifinals and final follow at 5 and 6. Counting on from the groups is what lets a
    // scheduler hold the playoff back until they end.
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-4tos-2")).round, 4);
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-4tos-2")).phaseKey, QStringLiteral("po:4tos"));
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-Semi-1")).round, 5);
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-Final")).round, 6);
    // The third-place match shares the round and the phase of the final, so neither has to wait
    // for the other.
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-3P")).round, 6);
    QCOMPARE(slotLabelled(groups, QStringLiteral("PO-3P")).phaseKey, QStringLiteral("po:Final"));
    QVERIFY(!slotLabelled(groups, QStringLiteral("PO-Final")).group);

    const QList<MatchSlot> knockout = generateMatchSlots(
        QString(), 4, QStringLiteral("single_elimination"), settingsOf(R"({"third_place": true})"));
    // A plain knockout counts its rounds from 0, while matchdays and group rounds count from 1.
    QCOMPARE(slotLabelled(knockout, QStringLiteral("Semi-1")).round, 0);
    QCOMPARE(slotLabelled(knockout, QStringLiteral("Final")).round, 1);
    QCOMPARE(slotLabelled(knockout, QStringLiteral("3P")).round, 1);
    QCOMPARE(slotLabelled(knockout, QStringLiteral("3P")).phaseKey, QStringLiteral("po:Final"));

    const QList<MatchSlot> league = generateMatchSlots(QString(), 4, QStringLiteral("league"),
                                                       settingsOf(R"({"mode": "home_away"})"));
    // The label starts again at Fecha1 but the round does not: the first leg has 3 matchdays, so
    // this one is 3 + 1 = 4, in its phase key as well.
    QCOMPARE(slotLabelled(league, QStringLiteral("V-Fecha1-P1")).round, 4);
    QCOMPARE(slotLabelled(league, QStringLiteral("V-Fecha1-P1")).phaseKey,
             QStringLiteral("fecha:4"));
    QCOMPARE(slotLabelled(league, QStringLiteral("V-Fecha3-P2")).round, 6);

    // Four players make one match per round, so 20 slots show that 25 rounds are held to 20. Text
    // is accepted for rounds, unlike for groups_count.
    for (const char *rounds : {R"({"rounds": 25})", R"({"rounds": "25"})"}) {
      QCOMPARE(
          generateMatchSlots(QString(), 4, QStringLiteral("americano"), settingsOf(rounds)).size(),
          20);
    }
  }

  void largeDraws() {
    // A draw of 64 has 32 places in its first round and 64 - 40 = 24 byes. The 8 matches played
    // are therefore numbered 25 to 32, and the total is one less than the entrants.
    const QList<MatchSlot> forty =
        generateMatchSlots(QString(), 40, QStringLiteral("single_elimination"), std::nullopt);
    QCOMPARE(labelsOf(forty.mid(0, 8)), range(QStringLiteral("R64-%1"), 25, 32));
    QCOMPARE(forty.first().round, 0);
    QCOMPARE(forty.size(), 39);

    // Thirty groups of two play one match each, filling labels 0 to 29, and both pairs of each go
    // through. The 60 qualifiers leave 60 - 32 = 28 opening matches at positions 30 to 57, so the
    // next round begins at 58.
    const QList<MatchSlot> sixty = generateMatchSlots(
        QString(), 60, QStringLiteral("groups_playoff"), settingsOf(R"({"groups_count": 30})"));
    const QStringList labels = labelsOf(sixty);
    QCOMPARE(labels.at(0), QStringLiteral("GA-F1-P1"));
    QCOMPARE(labels.at(25), QStringLiteral("GZ-F1-P1"));
    // After Z the letters go on with AA, so group 27 does not repeat the label of an earlier
    // group.
    QCOMPARE(labels.at(26), QStringLiteral("GAA-F1-P1"));
    QCOMPARE(labels.at(29), QStringLiteral("GAD-F1-P1"));
    QCOMPARE(labels.mid(30, 28), range(QStringLiteral("PO-R64-%1"), 1, 28));
    QCOMPARE(labels.at(58), QStringLiteral("PO-16vos-1"));
  }

  // Over every kind and every size a club would run: labels never repeat and the counts are
  // the formulas' own.
  void countsOverEveryKindAndSize() {
    for (int n = 2; n <= 64; ++n) {
      // With an odd number one entrant rests each matchday, which takes one matchday more. Five
      // entrants need 5 matchdays of 2 matches, the 10 pairings of a round robin.
      const int matchdays = n % 2 == 0 ? n - 1 : n;
      // A count of -1 marks the kind whose total depends on how the groups divide and is worked
      // out in the loop below.
      struct Case {
        QString kind;
        QString format;
        const char *settings;
        int count;
      };
      // The sizes start at 2, so the americano formula also covers 2 and 3 players, where 5 * (n /
      // 4) is 0, and the third-place match is added from 4 entrants on.
      const QList<Case> cases{
          {QStringLiteral("americano"), QString(), R"({"rounds": 5})", 5 * (n / 4)},
          {QStringLiteral("league"), QString(), nullptr, matchdays * (n / 2)},
          {QStringLiteral("league"), QString(), R"({"mode": "home_away"})",
           2 * matchdays * (n / 2)},
          {QStringLiteral("single_elimination"), QString(), nullptr, n - 1},
          {QStringLiteral("single_elimination"), QString(), R"({"third_place": true})",
           n - 1 + (n >= 4 ? 1 : 0)},
          {QStringLiteral("super_n"), QStringLiteral("round_robin"), nullptr, matchdays * (n / 2)},
          {QStringLiteral("groups_playoff"), QString(), nullptr, -1},
      };
      for (const Case &c : cases) {
        const QList<MatchSlot> planned =
            generateMatchSlots(c.format, n, c.kind, settingsOf(c.settings));
        const QStringList labels = labelsOf(planned);
        // Labels identify matches when they are read back, so a repeated one would make two
        // matches look the same. The message names the kind and size, which the loops would
        // otherwise hide.
        QVERIFY2(QSet<QString>(labels.begin(), labels.end()).size() == labels.size(),
                 qPrintable(QStringLiteral("%1 with %2").arg(c.kind).arg(n)));
        if (c.count >= 0) {
          QCOMPARE(int(planned.size()), c.count);
        } else {
          // Groups of 4 (the first ones larger by one where the pairs do not divide), two
          // through from each, then a knockout of every qualifier.
          const int groups = std::max(1, (n + 3) / 4);
          int expected = 0;
          int qualifiers = 0;
          for (int g = 0; g < groups; ++g) {
            // The remainder is spread one by one over the first groups: 10 pairs in 3 groups give
            // 4, 3 and 3.
            const int size = n / groups + (g < n % groups ? 1 : 0);
            if (size >= 2) {
              // A full round robin inside the group. For 10 pairs this adds 6 + 3 + 3 = 12 matches
              // and counts 6 qualifiers.
              expected += (size % 2 == 0 ? size - 1 : size) * (size / 2);
              qualifiers += std::min(2, size);
            }
          }
          // A knockout has one match less than its entrants, since each match sends one out. With
          // 6 qualifiers that is 5, and 12 + 5 gives the 17 labels listed for ten pairs above.
          expected += qualifiers >= 2 ? qualifiers - 1 : 0;
          QCOMPARE(int(planned.size()), expected);
        }
        // Matches with a group are left out because the list goes group by group: GB-F1 comes
        // right after GA-F3, so the round drops from 3 back to 1 there.
        for (qsizetype i = 1; i < planned.size(); ++i) {
          // Rounds never go back once the playoff or the return leg starts.
          if (!planned.at(i).group && !planned.at(i - 1).group) {
            QVERIFY(planned.at(i).round >= planned.at(i - 1).round);
          }
        }
      }
    }
  }

  void helpers() {
    // Counts from 0, like spreadsheet columns, with no letter standing for zero: 26 follows Z as
    // AA, and 26 + 676 = 702 is the first with three letters.
    const QList<std::pair<int, QString>> letters{{0, "A"},   {25, "Z"},  {26, "AA"},  {27, "AB"},
                                                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto &[index, text] : letters) {
      QCOMPARE(groupLetter(index), text);
    }
    // The result is at least 1, and a power of two is returned unchanged, so a full draw is not
    // doubled.
    QCOMPARE(nextPowerOfTwo(0), 1);
    QCOMPARE(nextPowerOfTwo(1), 1);
    QCOMPARE(nextPowerOfTwo(5), 8);
    QCOMPARE(nextPowerOfTwo(64), 64);
    // The argument is the number of matches in the round, not of entrants: 32 matches hold 64
    // entrants, hence R64.
    QCOMPARE(knockoutRoundName(32), QStringLiteral("R64"));
    QCOMPARE(knockoutRoundName(64), QStringLiteral("R128"));
  }

  // Two registrations of one pair are one pair; without a maximum only registered entrants
  // the service can place count.
  void entrantsAreDistinct() {
    TournamentOut pairs;
    pairs.kind = QStringLiteral("single_elimination");
    // p1 appears twice, once for each partner. p3 is cancelled, p4 awaits payment and u5 has no
    // pair, so p1 and p2 are the two pairs that count.
    const QList<TournamentRegistrationOut> registrations{
        registration("registered", "p1", "u1"),    registration("registered", "p1", "u2"),
        registration("registered", "p2", "u3"),    registration("cancelled", "p3", "u4"),
        registration("registered", nullptr, "u5"), registration("pending_payment", "p4", "u6")};
    QCOMPARE(expectedEntrants(pairs, registrations), 2);
    TournamentOut americano = pairs;
    // An americano is entered by player: the registered users u1, u2, u3 and u5 count, including
    // the one without a pair.
    americano.kind = QStringLiteral("americano");
    QCOMPARE(expectedEntrants(americano, registrations), 4);
    // A configured maximum takes precedence over the registrations, so the plan covers the full
    // size before entries are complete.
    pairs.maxPairs = 16;
    QCOMPARE(expectedEntrants(pairs, registrations), 16);
    // The smallest tournament that has a match: one americano match needs four players, while
    // other kinds such as a league need two entrants.
    QCOMPARE(fewestEntrants(QStringLiteral("americano")), 4);
    QCOMPARE(fewestEntrants(QStringLiteral("league")), 2);
  }

  void friendlyLabels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QString();
    // The third-place label is recognised with blanks around it and, in the next row, in lower
    // case with a number after it.
    QTest::newRow("3P with blanks") << " 3P "
                                    << "3er puesto";
    QTest::newRow("3p-1") << "3p-1"
                          << "3er puesto";
    QTest::newRow("PO-3P") << "PO-3P"
                           << "3er puesto";
    // With the PO- prefix only the bare 3P is recognised. A number after it leaves the label as it
    // came.
    QTest::newRow("PO-3P-1 unchanged") << "PO-3P-1"
                                       << "PO-3P-1";
    QTest::newRow("group") << "GB-F2-P1"
                           << "Grupo B · Fecha 2 · P1";
    // The pattern matches in any case, but the group letter is shown as written and not turned
    // into a capital.
    QTest::newRow("group as written") << "gb-f1-p2"
                                      << "Grupo b · Fecha 1 · P2";
    QTest::newRow("semi") << "Semi-2"
                          << "Semifinal 2";
    // The playoff prefix is dropped, so the same round reads alike in a knockout and after groups.
    QTest::newRow("playoff semi") << "PO-Semi-2"
                                  << "Semifinal 2";
    QTest::newRow("playoff final") << "PO-Final"
                                   << "Final";
    QTest::newRow("quarters") << "4tos-3"
                              << "Cuartos 3";
    // This round has no name of its own in the table, but its label still follows the pattern, so
    // only the dash becomes a space.
    QTest::newRow("32vos keeps its name") << "32vos-5"
                                          << "32vos 5";
    QTest::newRow("americano") << "R2-P1"
                               << "R2-P1";
    QTest::newRow("matchday") << "Fecha3-P2"
                              << "Fecha3-P2";
    QTest::newRow("return leg") << "V-Fecha3-P2"
                                << "V-Fecha3-P2";
    QTest::newRow("R64") << "R64-3"
                         << "R64-3";
    // A label that matches nothing is returned exactly as received, leading blank included.
    // Trimming serves the matching and not the result.
    QTest::newRow("playoff R64 untrimmed") << " PO-R64-3"
                                           << " PO-R64-3";
  }
  void friendlyLabels() {
    QFETCH(QString, label);
    QFETCH(QString, shown);
    // A null text stands for a match without a label and is passed as nullopt, which must show as
    // an empty string.
    QCOMPARE(friendlyRoundLabel(label.isNull() ? std::nullopt : std::optional(label)), shown);
  }

  void roundAndPhaseNames() {
    // Round names match in any case, and one without a translation, such as R64, is shown
    // unchanged.
    const QList<std::pair<QString, QString>> rounds{
        {"final", "Final"},         {"SEMI", "Semifinal"}, {"4tos", "Cuartos"}, {"8vos", "Octavos"},
        {"16vos", "Dieciseisavos"}, {"3p", "3er puesto"},  {"R64", "R64"}};
    for (const auto &[name, shown] : rounds) {
      QCOMPARE(roundDisplayName(name), shown);
    }
    // Prefixes of phase keys do depend on case: Grupos:f2 is not recognised and comes back whole.
    // What follows po: goes by the round names above, so po:Semi and po:R64 differ in the same
    // way.
    const QList<std::pair<QString, QString>> phases{{"grupos:f2", "Grupos · Fecha 2"},
                                                    {"Grupos:f2", "Grupos:f2"},
                                                    {"po:Semi", "Semifinal"},
                                                    {"po:R64", "R64"},
                                                    {"fecha:3", "Fecha 3"},
                                                    {"ronda:1", "Ronda 1"},
                                                    {"otra", "otra"}};
    for (const auto &[key, shown] : phases) {
      QCOMPARE(phaseDisplayLabel(key), shown);
    }
  }
};

// Defines main, so this test has to be built as an executable of its own. No GUI application is
// created.
QTEST_GUILESS_MAIN(TestMatchSlots)
#include "test_match_slots.moc"
