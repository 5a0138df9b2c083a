// What the tournament page works out by itself: the padel rules of a result, the format of a
// match, the fixture's titles and groups, the progress and the sections of each kind.
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "screens/tournaments/detail/fixture_plan.h"
#include "screens/tournaments/detail/match_format.h"
#include "screens/tournaments/detail/match_progress.h"
#include "screens/tournaments/detail/match_row_text.h"
#include "screens/tournaments/detail/result_sets.h"
#include "screens/tournaments/detail/tournament_champion.h"
#include "screens/tournaments/detail/tournament_sections.h"
#include "screens/tournaments/detail/tournament_status.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Text that does not parse gives a null document, whose object() is an empty object. A typo in a
// settings literal below therefore doesn't stop the test; the case runs as if the tournament had
// no settings.
QJsonObject json(const char *text) {
  return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The status defaults to "open" because most rules here depend on the kind and the settings; the
// fixture cases pass their own status.
TournamentOut tournamentOf(const QString &kind, const QJsonObject &settings = {},
                           const QString &status = QStringLiteral("open")) {
  TournamentOut tournament;
  tournament.id = QStringLiteral("t1");
  tournament.kind = kind;
  tournament.status = status;
  tournament.settings = settings;
  return tournament;
}

// Label and group stay optional, since a missing group and an empty one are different inputs: the
// format cases below treat a match with an empty group as a group match.
TournamentMatchOut matchOf(const std::optional<QString> &label,
                           const std::optional<QString> &group = std::nullopt) {
  TournamentMatchOut match;
  match.id = QStringLiteral("m1");
  match.roundLabel = label;
  match.group = group;
  return match;
}

// "6-4,3-6,," : the lines of a sheet as typed, one per comma; an empty part is an empty line.
QList<SetRowText> typed(const MatchFormat &format, const QString &lines) {
  // The rows start from the format's own lines and only their games are overwritten, so the super
  // tie-break mark that initialSetRows puts on a line survives the typing.
  QList<SetRowText> rows = initialSetRows(format, std::nullopt);
  // split keeps empty parts, so "6-4,6-3," gives three lines with the last one blank. The trailing
  // commas in the cases below are what stand for the untouched lines of the sheet.
  const QStringList parts = lines.split(QLatin1Char(','));
  for (int index = 0; index < parts.size(); ++index) {
    // An americano opens with a single line, so "6-2,,4-3" needs two more appended here, as a user
    // adding sets would do.
    if (index >= rows.size()) {
      rows.append(SetRowText{});
    }
    const QStringList games = parts[index].split(QLatin1Char('-'));
    // value() gives an empty string past the end of the list. "6-" fills a and leaves b blank, and
    // an empty part leaves both blank.
    rows[index].a = games.value(0);
    rows[index].b = games.value(1);
  }
  return rows;
}

// Writes the collected sets back in the form they were typed in, so that a case can state input
// and output alike. A missing number shows as -1, which can't be mistaken for a real 0.
QString sent(const QList<SetScore> &sets) {
  QStringList parts;
  for (const SetScore &set : sets) {
    parts << QStringLiteral("%1-%2").arg(set.a.value_or(-1)).arg(set.b.value_or(-1));
  }
  return parts.join(QLatin1Char(','));
}

// An empty label is turned into no label at all, so the callers that leave it out get the format
// that applies when the match's phase is unknown.
MatchFormat formatOf(const QString &kind, const char *settings, const QString &label = {}) {
  return resolveMatchFormat(tournamentOf(kind, json(settings)),
                            matchOf(label.isEmpty() ? std::nullopt : std::optional(label)));
}

} // namespace

// Qt Test runs each private slot as a test, except the ones ending in _data. Such a slot fills a
// table first, and its namesake then runs once per row, reading the columns with QFETCH. The names
// in the pair must match, and so must the column names and types, or the fetch fails at run time.
class TestTournamentPageRules : public QObject {
  Q_OBJECT

private slots:
  // The champion of a table is the one row placed first; a shared first place or an empty
  // table names nobody.
  void aTablesChampionIsItsOneFirstPlace_data() {
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("champion");
    // Positions belong to the labels A, B, C in order, so {2, 1, 3} places B first. The champion
    // is found by position and not by being the first row.
    QTest::newRow("first of three") << QList<int>{2, 1, 3} << "B";
    // Two rows share position 1, so the expected champion is empty, which the test reads as
    // nobody.
    QTest::newRow("tied first") << QList<int>{1, 1, 3} << QString();
    QTest::newRow("no first") << QList<int>{2, 3} << QString();
    QTest::newRow("empty") << QList<int>{} << QString();
  }
  void aTablesChampionIsItsOneFirstPlace() {
    QFETCH(QList<int>, positions);
    QFETCH(QString, champion);
    LeagueStandingsOut league;
    AmericanoStandingsOut americano;
    // The same positions fill a league table and an americano table, which keep the name in
    // different fields (pairLabel and userLabel); both must give the same answer.
    for (int i = 0; i < positions.size(); ++i) {
      const QString label(QChar(u'A' + i));
      league.rows << GroupStandingRowOut{.pairLabel = label, .position = positions[i]};
      americano.rows << AmericanoStandingRow{.userLabel = label, .position = positions[i]};
    }
    // The column can't hold a missing value, so an empty text stands for nullopt. The functions
    // must return nullopt here, not an optional with an empty name.
    const std::optional<QString> expected =
        champion.isEmpty() ? std::nullopt : std::optional<QString>(champion);
    QCOMPARE(leagueChampion(league), expected);
    QCOMPARE(americanoChampion(americano), expected);
  }

  // Each case: the tournament's kind and settings, the lines as typed, and what is sent
  // ("ok: 6-4,6-3") or the message shown.
  void collectSetsFollowsThePadelRules_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("outcome");
    // super_tiebreak is switched off explicitly because a best of 3 without that setting has it
    // on, as the "no settings" case of the format test shows. With it on, the third line would
    // follow other rules.
    const QString bo3 = QStringLiteral(R"({"sets":{"best_of":3,"super_tiebreak":false}})");
    const QString e = QStringLiteral("single_elimination");
    // Two sets won out of three settle the match, so the blank third line is no error and is not
    // sent.
    QTest::newRow("two sets decide") << e << bo3 << "6-4,6-3,"
                                     << "ok: 6-4,6-3";
    // At one set each the blank third line is needed. Messages number the sets from 1, while the
    // rows are indexed from 0.
    QTest::newRow("one set each, third missing") << e << bo3 << "6-4,3-6,"
                                                 << "Completá los games del set 3";
    // Pair A has won at set 2, so games in a third line are refused instead of being dropped
    // silently.
    QTest::newRow("a set after the match was decided")
        << e << bo3 << "6-4,6-3,6-2"
        << "El partido ya estaba definido en el set 2. Borrá los games extras.";
    QTest::newRow("7-5") << e << bo3 << "7-5,6-0,"
                         << "ok: 7-5,6-0";
    QTest::newRow("7-6") << e << bo3 << "7-6,6-0,"
                         << "ok: 7-6,6-0";
    QTest::newRow("0-6 for pair B") << e << bo3 << "0-6,4-6,"
                                    << "ok: 0-6,4-6";
    // Each breaks the rule differently. 6-5 leads by one game only, 8-6 goes past the tie-break
    // that would have ended the set at 7-6, and 7-4 goes on after 6-4 had already won it.
    for (const char *bad : {"6-5", "8-6", "7-4"}) {
      QTest::newRow(qPrintable(QStringLiteral("refused ") + bad))
          << e << bo3 << QString::fromLatin1(bad) + QStringLiteral(",6-0,")
          << "Set 1: un set se gana a 6 con diferencia de 2, 7-5 o 7-6.";
    }
    // A line with one box filled gets its own message, apart from the one for a line left wholly
    // blank.
    QTest::newRow("one box empty") << e << bo3 << "6-,6-0,"
                                   << "Completá ambos games del set 1";
    // 99999999999 is above 2147483647, the largest 32-bit int, so it has to be reported as invalid
    // games and not wrap round to some other number.
    QTest::newRow("a number too large") << e << bo3 << "99999999999-1,6-0,"
                                        << "Games inválidos en el set 1";
    // With nothing typed the first line is the one asked for, since a knockout match can't be
    // recorded without sets.
    QTest::newRow("all empty") << e << bo3 << ",,"
                               << "Completá los games del set 1";

    // With set_games at 4 the limits move along with it: 4 with a lead of two, or one game more at
    // 5-3 and 5-4, the counterparts of 7-5 and 7-6 in a set to 6.
    const QString g4 =
        QStringLiteral(R"({"sets":{"best_of":3,"set_games":4,"super_tiebreak":false}})");
    QTest::newRow("G 4: 4-2") << e << g4 << "4-2,5-3,"
                              << "ok: 4-2,5-3";
    QTest::newRow("G 4: 5-4") << e << g4 << "5-4,4-0,"
                              << "ok: 5-4,4-0";
    // 4-3 reaches 4 but leads by one, like 6-5 in a set to 6. The message is built from the
    // format, so it names 4, 5-3 and 5-4.
    QTest::newRow("G 4: 4-3") << e << g4 << "4-3,4-0,"
                              << "Set 1: un set se gana a 4 con diferencia de 2, 5-3 o 5-4.";

    // Here the third line is a super tie-break, judged by points to 10 and no longer by the games
    // of a set.
    const QString stb = QStringLiteral(R"({"sets":{"best_of":3,"super_tiebreak":true}})");
    const QString superMessage = QStringLiteral(
        "Super tie-break: gana el primero que llega a 10 con diferencia de 2 (ej. 10-8, 11-9).");
    QTest::newRow("super tie-break 10-8") << e << stb << "6-4,4-6,10-8"
                                          << "ok: 6-4,4-6,10-8";
    // The lead may be wider than two even past 10: 15 is at least 10 and 15-3 leads by 12, so the
    // score is taken as typed.
    QTest::newRow("super tie-break 15-3") << e << stb << "6-4,4-6,15-3"
                                          << "ok: 6-4,4-6,15-3";
    // These two fail on one condition each. 9-7 has the lead of two but stops short of 10, and
    // 11-10 passes 10 but leads by one.
    QTest::newRow("super tie-break 9-7") << e << stb << "6-4,4-6,9-7" << superMessage;
    QTest::newRow("super tie-break 11-10") << e << stb << "6-4,4-6,11-10" << superMessage;
    // The super tie-break replaces a deciding set, so a match won 2-0 leaves its line blank.
    QTest::newRow("super tie-break not needed") << e << stb << "6-4,6-2,"
                                                << "ok: 6-4,6-2";

    // With play_all_sets the early win no longer ends the match. The same 6-4,6-3 that is complete
    // in the first case now asks for set 3.
    const QString all =
        QStringLiteral(R"({"sets":{"best_of":3,"play_all_sets":true,"super_tiebreak":false}})");
    QTest::newRow("play all: third missing") << e << all << "6-4,6-3,"
                                             << "Completá los games del set 3";
    // The third set is accepted after a 2-0 lead, where the plain best of 3 refuses extra games.
    QTest::newRow("play all: three sets") << e << all << "6-4,6-3,4-6"
                                          << "ok: 6-4,6-3,4-6";

    const QString bo1 = QStringLiteral(R"({"sets":{"best_of":1}})");
    QTest::newRow("best of 1") << e << bo1 << "6-3"
                               << "ok: 6-3";
    // 6-6 also breaks the rule on how a set is won, yet the message is the one about the tie, so
    // the tie has to be looked at first.
    QTest::newRow("best of 1 tied") << e << bo1 << "6-6"
                                    << "Un set no puede terminar empatado (set 1)";
    // An even number of sets could end level, so 2 is raised to 3: after one set each the sheet
    // asks for the third.
    QTest::newRow("best of 2 plays as 3")
        << e << QStringLiteral(R"({"sets":{"best_of":2}})") << "6-4,3-6,"
        << "Completá los games del set 3";

    // Without tie-break a set level at 5-5 goes on until one pair leads by two.
    const QString advantage =
        QStringLiteral(R"({"sets":{"best_of":3,"tiebreak":false,"super_tiebreak":false}})");
    // 8-6 and 9-7 both go past 6 and end at a lead of exactly two, the only way a set can end once
    // it has passed 6 without a tie-break.
    QTest::newRow("advantage 8-6") << e << advantage << "8-6,9-7,"
                                   << "ok: 8-6,9-7";
    QTest::newRow("advantage 6-4") << e << advantage << "6-4,7-5,"
                                   << "ok: 6-4,7-5";
    // Without a tie-break 7-6 is an unfinished set, and the message leaves out 7-5 and 7-6 as
    // special scores.
    QTest::newRow("advantage 7-6 refused") << e << advantage << "7-6,6-0,"
                                           << "Set 1: un set se gana a 6 con diferencia de 2.";
    // 9-6 leads by three, but play would have stopped at 8-6, so past 6 a lead wider than two is
    // refused.
    QTest::newRow("advantage 9-6 refused") << e << advantage << "9-6,6-0,"
                                           << "Set 1: un set se gana a 6 con diferencia de 2.";

    const QString a = QStringLiteral("americano");
    const QString games = QStringLiteral(R"({"scoring_mode":"games"})");
    // An americano isn't held to the scores of a padel set: 5-3 is refused for a set to 6 but
    // counts here.
    QTest::newRow("americano free games") << a << games << "5-3"
                                          << "ok: 5-3";
    // Each line is fine alone, but the sets stand at one each, so this check comes from the whole
    // match and not from a single line.
    QTest::newRow("americano tied by sets") << a << games << "6-2,2-6"
                                            << "El partido no puede terminar empatado";
    // No line is compulsory in an americano, so the message asks for at least one set without
    // naming which.
    QTest::newRow("americano all empty") << a << games << ",,"
                                         << "Ingresá al menos un set";
    // The blank middle line is left out of what is sent, so 4-3 moves up to be the second set. In
    // a best of 3 a blank line before a needed set is an error.
    QTest::newRow("americano empty line skipped") << a << games << "6-2,,4-3"
                                                  << "ok: 6-2,4-3";
    QTest::newRow("americano tied games") << a << games << "4-4"
                                          << "Un set no puede terminar empatado (set 1)";
    // An americano played by time, or one that leaves a level match as it is, records a tie.
    QTest::newRow("americano by time, tied")
        << a << QStringLiteral(R"({"scoring_mode":"time"})") << "4-4"
        << "ok: 4-4";
    // The same 6-2,2-6 is refused three cases above under plain games scoring; only the
    // tie_break_policy makes the level match acceptable.
    QTest::newRow("americano left tied")
        << a << QStringLiteral(R"({"scoring_mode":"games","tie_break_policy":"leave_tied"})")
        << "6-2,2-6"
        << "ok: 6-2,2-6";
  }
  void collectSetsFollowsThePadelRules() {
    QFETCH(QString, kind);
    QFETCH(QString, settings);
    QFETCH(QString, lines);
    QFETCH(QString, outcome);
    // One format both lays out the lines and judges them. If the two came from different settings,
    // the super tie-break mark on a row could disagree with the rules applied to it.
    const MatchFormat format = formatOf(kind, settings.toUtf8().constData());
    const CollectedSets collected = collectSets(format, typed(format, lines));
    // One column covers both results. The "ok: " prefix keeps accepted sets from being confused
    // with a message, and a failed case prints the text that came instead.
    QCOMPARE(collected.accepted() ? QStringLiteral("ok: ") + sent(collected.sets) : collected.error,
             outcome);
  }

  // The sheet's lines when it opens: the format's sets, the stored ones cut to them.
  void theLinesFollowTheFormat() {
    const MatchFormat bestOf3 =
        formatOf(QStringLiteral("league"), R"({"sets":{"best_of":3,"super_tiebreak":true}})");
    // Four stored sets are one more than a best of 3 has lines for, so the last, 6-1, must not
    // appear on the sheet.
    const QList<SetScore> four{{6, 4}, {4, 6}, {10, 8}, {6, 1}};
    const QList<SetRowText> stored = initialSetRows(bestOf3, four);
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[2].a, QStringLiteral("10"));
    // The mark sits on the deciding line alone: index 2 has it and index 0 doesn't.
    QVERIFY(stored[2].superTiebreak);
    QVERIFY(!stored[0].superTiebreak);
    // Fewer stored sets than the format has are filled up with blank lines, here one set and two
    // blanks.
    QCOMPARE(initialSetRows(bestOf3, QList<SetScore>{{6, 4}}).size(), 3);
    // An americano has no fixed number of sets. It opens with one line when nothing is stored, and
    // keeps all four stored sets where the best of 3 cut them to three.
    const MatchFormat americano = formatOf(QStringLiteral("americano"), "{}");
    QCOMPARE(initialSetRows(americano, std::nullopt).size(), 1);
    QCOMPARE(initialSetRows(americano, four).size(), 4);
  }

  // The format of a match: the sets of its phase, a per-round entry by its label or by the
  // phase name that the tournament form keys it by.
  void theFormatComesFromTheMatchPhase_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("bestOf");
    QTest::addColumn<int>("setGames");
    QTest::addColumn<bool>("superTiebreak");
    // Group matches read group_sets; playoff matches read playoff.sets, with round_sets overriding
    // it per round. The keys are phase names like "Semifinal", while the labels are codes like
    // "PO-Semi-2", so the lookup has to translate one into the other.
    const char *playoff = R"({"group_sets":{"best_of":1,"set_games":4},
        "playoff":{"sets":{"best_of":3,"super_tiebreak":true},
                   "round_sets":{"Final":{"best_of":5},"Semifinal":{"best_of":3,"set_games":9},
                                 "Tercer puesto":{"best_of":1},"PO-Cuartos-X":{"best_of":5}}}})";
    const QString gp = QStringLiteral("groups_playoff");
    // Best of 1 turns the super tie-break off, since a single set has no deciding set to replace.
    QTest::newRow("a group match") << gp << playoff << "GA-F1-P1"
                                   << "A" << 1 << 4 << false;
    // The group is present but empty and the label is missing. That the group is present is enough
    // to choose group_sets.
    QTest::newRow("a group match with an empty group") << gp << playoff << ""
                                                       << "" << 1 << 4 << false;
    // "PO-Final" finds the key "Final" for its five sets. That entry gives no set_games, so the
    // result is 6.
    QTest::newRow("the playoff final") << gp << playoff << "PO-Final"
                                       << "" << 5 << 6 << true;
    QTest::newRow("a playoff semifinal") << gp << playoff << "PO-Semi-2"
                                         << "" << 3 << 9 << true;
    // The code "3P" is matched to the key "Tercer puesto", whose single set also clears the super
    // tie-break.
    QTest::newRow("the third place") << gp << playoff << "PO-3P"
                                     << "" << 1 << 6 << false;
    // The label itself is a key here, so it is found without any translation into a phase name.
    QTest::newRow("an exact key") << gp << playoff << "PO-Cuartos-X"
                                  << "" << 5 << 6 << true;
    // No key fits the quarter-finals, as "PO-Cuartos-X" is the label of one match and not the name
    // of the round, so playoff.sets applies as it stands.
    QTest::newRow("a round without its own format") << gp << playoff << "PO-4tos-1"
                                                    << "" << 3 << 6 << true;
    const char *elimination = R"({"sets":{"best_of":3},
        "round_sets":{"Final":{"best_of":5},"Semifinal":{"best_of":1},"Octavos":{"best_of":1,
        "set_games":30},"Treintaidosavos":{"best_of":4,"set_games":1}}})";
    const QString e = QStringLiteral("single_elimination");
    QTest::newRow("final") << e << elimination << "Final"
                           << "" << 5 << 6 << true;
    QTest::newRow("semi") << e << elimination << "Semi-1"
                          << "" << 1 << 6 << false;
    // The stored 30 games are brought down to 20, the upper end of the range.
    QTest::newRow("eighths, games held to 20") << e << elimination << "8vos-3"
                                               << "" << 1 << 20 << false;
    // "R64" is looked up as "Treintaidosavos". Its best_of of 4 comes down to 3 and its set_games
    // of 1 goes up to 2, the lower end of the range.
    QTest::newRow("round of 64, best of 4 as 3, games raised to 2") << e << elimination << "R64-7"
                                                                    << "" << 3 << 2 << true;
    // The early rounds of a large draw are keyed by number, counted from draw_size: in a draw of
    // 256, R256 is "Ronda 1" and R128 is "Ronda 2".
    const char *large = R"({"draw_size":256,"sets":{"best_of":3},
        "round_sets":{"Ronda 1":{"best_of":1},"Ronda 2":{"best_of":5}}})";
    QTest::newRow("the first round of 256") << e << large << "R256-9"
                                            << "" << 1 << 6 << false;
    QTest::newRow("the round of 128 in a draw of 256") << e << large << "R128-3"
                                                       << "" << 5 << 6 << true;
    // The label's number is the same as in the case above, but in a draw of 128 this is the first
    // round, so it takes "Ronda 1". The label alone can't tell which round it is.
    QTest::newRow("the round of 128 in a draw of 128")
        << e << R"({"draw_size":128,"round_sets":{"Ronda 1":{"best_of":1}}})"
        << "R128-64"
        << "" << 1 << 6 << false;
    // Without a label no round can be found, so the tournament's general sets apply even though it
    // has round entries.
    QTest::newRow("no label") << e << elimination << ""
                              << "" << 3 << 6 << true;
    QTest::newRow("no settings") << QStringLiteral("league") << "{}"
                                 << "Fecha1-P1"
                                 << "" << 3 << 6 << true;
    // The best_of of 5 in the settings is ignored: an americano has one format whatever is stored.
    QTest::newRow("americano is fixed")
        << QStringLiteral("americano") << R"({"sets":{"best_of":5}})"
        << "R1-P1"
        << "" << 1 << 6 << false;
  }
  void theFormatComesFromTheMatchPhase() {
    QFETCH(QString, kind);
    QFETCH(QString, settings);
    QFETCH(QString, label);
    QFETCH(QString, group);
    QFETCH(int, bestOf);
    QFETCH(int, setGames);
    QFETCH(bool, superTiebreak);
    // An empty text in the column could mean no group or an empty one, so the case's name decides.
    // Renaming "a group match with an empty group" in the table without changing it here would
    // turn that case into a match with no group.
    const TournamentMatchOut match =
        matchOf(label.isEmpty() ? std::nullopt : std::optional(label),
                QTest::currentDataTag() == QByteArray("a group match with an empty group") ||
                        !group.isEmpty()
                    ? std::optional(group)
                    : std::nullopt);
    const MatchFormat format =
        resolveMatchFormat(tournamentOf(kind, json(settings.toUtf8().constData())), match);
    QCOMPARE(format.bestOf, bestOf);
    QCOMPARE(format.setGames, setGames);
    QCOMPARE(format.superTiebreak, superTiebreak);
  }

  // A best-of-5 final keyed by its phase name takes five sets, and three decide it.
  void aBestOfFiveFinalTakesItsOwnFormat() {
    // The general format says 3 sets and the round entry says 5, so five lines on the sheet prove
    // that the entry was used.
    const MatchFormat final =
        formatOf(QStringLiteral("single_elimination"),
                 R"({"sets":{"best_of":3},"round_sets":{"Final":{"best_of":5,"set_games":6}}})",
                 QStringLiteral("Final"));
    QCOMPARE(final.describe(), QStringLiteral("Al mejor de 5 sets · a 6 con tie-break a 7"));
    QList<SetRowText> rows = initialSetRows(final, std::nullopt);
    QCOMPARE(rows.size(), 5);
    // Pair A leads 2-1 here, which would win a best of 3. Five sets need three wins, so set 4 is
    // asked for.
    rows = typed(final, QStringLiteral("6-4,3-6,6-2,,"));
    QCOMPARE(collectSets(final, rows).error, QStringLiteral("Completá los games del set 4"));
    // 7-5 makes it 3-1, so the match is over after four sets and the blank fifth line is not sent.
    rows = typed(final, QStringLiteral("6-4,3-6,6-2,7-5,"));
    QCOMPARE(sent(collectSets(final, rows).sets), QStringLiteral("6-4,3-6,6-2,7-5"));
  }

  void describeNamesTheFormat_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    const QString e = QStringLiteral("single_elimination");
    QTest::newRow("americano") << "americano"
                               << "{}"
                               << "Americano · cargá los games del partido";
    // One set is described in the singular, with the games in brackets instead of after a dot.
    QTest::newRow("best of 1") << e << R"({"sets":{"best_of":1}})"
                               << "Al mejor de 1 set (a 6 con tie-break a 7)";
    QTest::newRow("super tie-break") << e << R"({"sets":{"best_of":3,"super_tiebreak":true}})"
                                     << "Al mejor de 3 sets · 3er set con super tie-break a 10";
    // With play_all_sets the text no longer says "Al mejor de", since the number is how many sets
    // are played and not how many may be needed.
    QTest::newRow("play all") << e << R"({"sets":{"best_of":5,"play_all_sets":true}})"
                              << "Se juegan los 5 sets · a 6 con tie-break a 7";
    // The tie-break is named by the games that close the set, one more than set_games: 4 gives "a
    // 5", as 6 gives "a 7".
    QTest::newRow("best of 3") << e
                               << R"({"sets":{"best_of":3,"set_games":4,"super_tiebreak":false}})"
                               << "Al mejor de 3 sets · a 4 con tie-break a 5";
    // The settings don't switch the super tie-break off, yet the text of a five-set match doesn't
    // name one.
    QTest::newRow("best of 5") << e << R"({"sets":{"best_of":5}})"
                               << "Al mejor de 5 sets · a 6 con tie-break a 7";
    QTest::newRow("advantage sets")
        << e << R"({"sets":{"best_of":3,"tiebreak":false,"super_tiebreak":false}})"
        << "Al mejor de 3 sets · a 6 con diferencia de 2";
  }
  void describeNamesTheFormat() {
    QFETCH(QString, kind);
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QCOMPARE(formatOf(kind, settings.toUtf8().constData()).describe(), text);
  }

  void fixtureTitlesGroupTheLabels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    // The match number is dropped from the title, so all the matches of group A on matchday 2 come
    // under one heading.
    QTest::newRow("group") << "GA-F2-P1"
                           << "Grupo A · Fecha 2";
    QTest::newRow("matchday") << "Fecha3-P2"
                              << "Fecha 3";
    // The leading "V-" marks the return leg. It becomes a suffix, which keeps that leg apart from
    // the first one on the same matchday.
    QTest::newRow("return leg") << "V-Fecha1-P4"
                                << "Fecha 1 · vuelta";
    QTest::newRow("americano round") << "R5-P2"
                                     << "Ronda 5";
    // The title names the whole round, so the semifinal's own number goes and the word is plural.
    QTest::newRow("playoff semi") << "PO-Semi-2"
                                  << "Playoff · Semifinales";
    QTest::newRow("playoff final") << "PO-Final"
                                   << "Playoff · Final";
    // The third place loses its playoff prefix, so "PO-3P" and "3P" get the same title.
    QTest::newRow("playoff third") << "PO-3P"
                                   << "3er puesto";
    QTest::newRow("quarters") << "4tos-3"
                              << "Cuartos";
    QTest::newRow("third") << "3P"
                           << "3er puesto";
    QTest::newRow("final") << "Final"
                           << "Final";
    // A label that no pattern knows is shown unchanged, its match number included.
    QTest::newRow("round of 64 as it is") << "PO-R64-1"
                                          << "PO-R64-1";
    // Free text that ends in a match part loses only that part.
    QTest::newRow("pair part removed") << "Libre - P3"
                                       << "Libre";
    // The label is trimmed and matched without regard to case, but the group letter is shown as
    // written, so it stays a small "a".
    QTest::newRow("surrounding spaces") << "  ga-f1-p2 "
                                        << "Grupo a · Fecha 1";
  }
  void fixtureTitlesGroupTheLabels() {
    QFETCH(QString, label);
    QFETCH(QString, title);
    QCOMPARE(fixtureGroupTitle(label), title);
  }

  void fixtureGroupsComeInTheOrderOfTheirFirstSlot() {
    // A null label makes a slot with no round label and "" makes one with an empty label, so both
    // ways of not belonging to a round can be tried.
    const auto slot = [](const char *id, const char *label, int hour, int minute) {
      TournamentSlotOut made;
      made.id = QString::fromLatin1(id);
      made.courtId = QStringLiteral("k1");
      made.startsAt = QDateTime(QDate(2026, 3, 14), QTime(hour, minute));
      made.endsAt = made.startsAt.addSecs(5400);
      made.tournamentRoundLabel = label ? std::optional(QString::fromLatin1(label)) : std::nullopt;
      return made;
    };
    // The slots come out of order on purpose. By start time they run s3 at 10:00 (group B), s2 at
    // 10:30 (group A) and s1 at 11:00 (group B), so B comes first although A precedes it in the
    // alphabet. s4 and s5 start earlier still, but have no label to group them by.
    const QList<FixtureGroup> groups = fixtureGroups(
        {slot("s1", "GB-F1-P2", 11, 0), slot("s2", "GA-F1-P1", 10, 30),
         slot("s3", "GB-F1-P1", 10, 0), slot("s4", nullptr, 9, 0), slot("s5", "", 9, 30)});
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].title, QStringLiteral("Grupo B · Fecha 1"));
    QCOMPARE(groups[0].courtSlots.size(), 2);
    // Slots are in time order inside a group too: s3 comes before s1, although s1 was passed
    // first.
    QCOMPARE(groups[0].courtSlots[0].id, QStringLiteral("s3"));
    QCOMPARE(groups[0].countLabel(), QStringLiteral("2 partidos"));
    QCOMPARE(groups[1].title, QStringLiteral("Grupo A · Fecha 1"));
    QCOMPARE(groups[1].countLabel(), QStringLiteral("1 partido"));
    // 10:30 plus the 5400 seconds given to each slot, 90 minutes, ends at 12:00.
    QCOMPARE(fixtureTimeText(groups[1].courtSlots[0].startsAt, groups[1].courtSlots[0].endsAt),
             QStringLiteral("14/03 10:30-12:00"));
  }

  // What the fixture offers: "Generar partidos" to an americano of four players and to the
  // kinds the service draws from two pairs, "Armar
  // grupos" to groups with two pairs, "Rearmar grupos" while the service has no bracket yet.
  void theFixtureOffersTheNextStep_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("settings");
    // Each entry reads "user:pair:status". Either id may be empty, and a missing status means
    // "registered".
    QTest::addColumn<QStringList>("registrations");
    QTest::addColumn<QString>("offer");
    const QStringList three{"u1:", "u2:", "u3:"};
    const QStringList four{"u1:", "u2:", "u3:", "u4:"};
    const QString a = QStringLiteral("americano");
    QTest::newRow("americano of 3") << a << "open"
                                    << "{}" << three << "none";
    QTest::newRow("americano of 4") << a << "open"
                                    << "{}" << four << "matches";
    QTest::newRow("americano scheduled") << a << "scheduled"
                                         << "{}" << four << "none";
    const QString g = QStringLiteral("groups_playoff");
    // Five entries make two pairs. Both members of p1 are listed but count once, p2 counts, and
    // neither the cancelled p3 nor the unpaid p4 does.
    const QStringList pairs{":p1", ":p1", ":p2", ":p3:cancelled", ":p4:pending_payment"};
    // The service draws the matches of the other kinds from two pairs on.
    for (const char *kind : {"league", "super_n", "single_elimination"}) {
      QTest::addRow("%s of 2 pairs", kind) << kind << "open"
                                           << "{}" << pairs << "matches";
      // Two registrations of the same pair are still one pair, one short of the two needed.
      QTest::addRow("%s of 1 pair", kind) << kind << "open"
                                          << "{}" << QStringList{":p1", ":p1"} << "none";
      QTest::addRow("%s finished", kind) << kind << "finished"
                                         << "{}" << pairs << "none";
    }
    QTest::newRow("groups of 2 pairs") << g << "open"
                                       << "{}" << pairs << "groups 2";
    QTest::newRow("one pair") << g << "open"
                              << "{}" << QStringList{":p1", ":p1"} << "none";
    QTest::newRow("in progress") << g << "in_progress"
                                 << "{}" << pairs << "none";
    QTest::newRow("finished") << g << "finished"
                              << "{}" << pairs << "none";
    QTest::newRow("cancelled") << g << "cancelled"
                               << "{}" << pairs << "none";
    // Once scheduled, the groups can be built again only while there is no bracket. A null bracket
    // counts as none, but an empty object already counts as one and ends the offer.
    QTest::newRow("scheduled without bracket") << g << "scheduled"
                                               << "{}" << pairs << "regroup 2";
    QTest::newRow("scheduled, null bracket") << g << "scheduled"
                                             << R"({"bracket":null})" << pairs << "regroup 2";
    QTest::newRow("scheduled with bracket") << g << "scheduled"
                                            << R"({"bracket":{}})" << pairs << "none";
  }
  void theFixtureOffersTheNextStep() {
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(QString, settings);
    QFETCH(QStringList, registrations);
    QFETCH(QString, offer);
    QList<TournamentRegistrationOut> list;
    for (const QString &entry : registrations) {
      const QStringList parts = entry.split(QLatin1Char(':'));
      TournamentRegistrationOut registration;
      registration.id = entry;
      // value() with a default covers the entries without a third part, while parts[0] below is
      // safe because split gives at least one part.
      registration.status = parts.value(2, QStringLiteral("registered"));
      // An empty id is left unset instead of being stored as an empty text, so a player without a
      // pair doesn't look like one in a pair with an empty id.
      if (!parts[0].isEmpty()) {
        registration.userId = parts[0];
      }
      if (!parts.value(1).isEmpty()) {
        registration.pairId = parts[1];
      }
      list << registration;
    }
    const FixtureStage stage =
        fixtureStage(tournamentOf(kind, json(settings.toUtf8().constData()), status), list);
    // The stage's flags are put into one word so that a case can state a single outcome. The
    // number of pairs is shown only with the groups, where the cases check it.
    QString shown = QStringLiteral("none");
    if (stage.generateMatches) {
      shown = QStringLiteral("matches");
    } else if (stage.buildGroups) {
      shown = (stage.regroup ? QStringLiteral("regroup ") : QStringLiteral("groups ")) +
              QString::number(stage.registeredPairs);
    }
    QCOMPARE(shown, offer);
  }

  void fixturePairsReadAsTheyCome() {
    QCOMPARE(fixturePairText(3, QStringLiteral("García / Pérez")),
             QStringLiteral("García / Pérez"));
    // A blank name falls back to the pair's number; with neither, the place is still to be
    // decided.
    QCOMPARE(fixturePairText(3, QString()), QStringLiteral("Pareja 3"));
    QCOMPARE(fixturePairText(std::nullopt, std::nullopt), QStringLiteral("Por definir"));
  }

  // A match row's time and court: its own, else its slot's, else what is still to come.
  void matchRowsReadTheirSlot_data() {
    QTest::addColumn<bool>("ownTimes");
    QTest::addColumn<bool>("withSlot");
    QTest::addColumn<QString>("ownCourt");
    QTest::addColumn<QString>("slotCourt");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("court");
    QTest::newRow("the slot's times and court") << false << true << ""
                                                << "k1"
                                                << "14/03 18:30-20:00"
                                                << "Cancha Central";
    QTest::newRow("its own times and court") << true << true << "Cancha 9"
                                             << "k1"
                                             << "15/03 10:00-11:30"
                                             << "Cancha 9";
    QTest::newRow("neither") << false << false << ""
                             << ""
                             << "Horario pendiente"
                             << "Cancha por asignar";
    // The slot names a court that isn't in the club's list, so a general word is shown instead of
    // the raw id. It differs from "Cancha por asignar", which is for a match with no court at all.
    QTest::newRow("a court the club lacks") << false << true << ""
                                            << "gone"
                                            << "14/03 18:30-20:00"
                                            << "Cancha";
  }
  void matchRowsReadTheirSlot() {
    QFETCH(bool, ownTimes);
    QFETCH(bool, withSlot);
    QFETCH(QString, ownCourt);
    QFETCH(QString, slotCourt);
    QFETCH(QString, time);
    QFETCH(QString, court);
    TournamentMatchOut match = matchOf(QStringLiteral("Fecha1-P1"));
    if (ownTimes) {
      // The match's own times fall on the 15th and the slot's on the 14th, so the date in the text
      // tells which of the two was used.
      match.startsAt = QDateTime(QDate(2026, 3, 15), QTime(10, 0));
      match.endsAt = QDateTime(QDate(2026, 3, 15), QTime(11, 30));
    }
    if (!ownCourt.isEmpty()) {
      match.courtName = ownCourt;
    }
    std::optional<TournamentSlotOut> slot;
    if (withSlot) {
      slot = TournamentSlotOut{};
      slot->id = QStringLiteral("s1");
      slot->courtId = slotCourt;
      slot->startsAt = QDateTime(QDate(2026, 3, 14), QTime(18, 30));
      slot->endsAt = QDateTime(QDate(2026, 3, 14), QTime(20, 0));
    }
    // Only k1 is known, which is what makes "gone" a court the club lacks.
    const QHash<QString, QString> courts{{QStringLiteral("k1"), QStringLiteral("Cancha Central")}};
    QCOMPARE(matchTimeText(match, slot), time);
    QCOMPARE(matchCourtText(match, slot, courts), court);
  }

  void matchScoresReadInOrder() {
    TournamentMatchOut match = matchOf(QStringLiteral("Semi-1"));
    QCOMPARE(matchSetsText(match), QString());
    match.sets = QList<SetScore>{{6, 4}, {3, 6}, {10, 8}};
    QCOMPARE(matchSetsText(match), QStringLiteral("6-4  3-6  10-8"));
    // A set lacking either number is shown as a single dash: half a score isn't printed, and the
    // sets after it keep their place.
    match.sets = QList<SetScore>{{6, 4}, {6, std::nullopt}, {std::nullopt, std::nullopt}};
    QCOMPARE(matchSetsText(match), QStringLiteral("6-4  -  -"));
  }

  void progressCountsPlayedMatches_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("winners");
    QTest::addColumn<int>("playedOnly");
    QTest::addColumn<int>("setsOnly");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("percent");
    // Three with a winner and one with a played time make 4 of 10. The two that only have sets
    // don't count as played.
    QTest::newRow("10, 3 won and 1 played") << 10 << 3 << 1 << 2 << 4 << 40;
    QTest::newRow("3, 2 played") << 3 << 2 << 0 << 0 << 2 << 67;
    // One of 8 is 12.5 percent, which rounds up to 13. Cutting off the decimals would give 12, and
    // in the case above 66 instead of 67.
    QTest::newRow("8, 1 played") << 8 << 1 << 0 << 0 << 1 << 13;
    // With no matches the percentage is 0, so the division by the total has to be avoided.
    QTest::newRow("none") << 0 << 0 << 0 << 0 << 0 << 0;
  }
  void progressCountsPlayedMatches() {
    QFETCH(int, total);
    QFETCH(int, winners);
    QFETCH(int, playedOnly);
    QFETCH(int, setsOnly);
    QFETCH(int, played);
    QFETCH(int, percent);
    // The list starts with that many blank matches, and consecutive stretches are then marked. In
    // the case of 10, indexes 0 to 2 get a winner, 3 a played time, 4 and 5 only sets, and 6 to 9
    // stay untouched.
    QList<TournamentMatchOut> matches(total);
    for (int index = 0; index < total; ++index) {
      if (index < winners) {
        matches[index].winnerPairId = QStringLiteral("p1");
      } else if (index < winners + playedOnly) {
        matches[index].playedAt = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
      } else if (index < winners + playedOnly + setsOnly) {
        matches[index].sets = QList<SetScore>{{6, 4}};
      }
    }
    const MatchProgress progress = matchProgress(matches);
    QCOMPARE(progress.total, total);
    QCOMPARE(progress.played, played);
    QCOMPARE(progress.pending(), total - played);
    QCOMPARE(progress.percent(), percent);
  }

  void sectionsFollowKindAndStatus_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<TournamentSection>>("sections");
    using S = TournamentSection;
    // The expected lists are joined from these three parts, and the comparison covers the order as
    // well as the contents. The middle part is the one "open" depends on: it is left out once a
    // tournament is finished or cancelled.
    const QList<S> head{S::banner, S::progress, S::details};
    const QList<S> open{S::story, S::scheduling, S::availablePlayers};
    const QList<S> middle{S::registrations, S::announcements, S::matches};
    QTest::newRow("groups and playoff")
        << "groups_playoff"
        << "open" << head + open + middle + QList<S>{S::groups, S::bracket};
    QTest::newRow("elimination") << "single_elimination"
                                 << "scheduled" << head + open + middle + QList<S>{S::bracket};
    QTest::newRow("americano") << "americano"
                               << "in_progress"
                               << head + open + middle + QList<S>{S::americanoStandings};
    QTest::newRow("league") << "league"
                            << "draft" << head + open + middle + QList<S>{S::leagueStandings};
    // A super N is shown with the standings of a league.
    QTest::newRow("super N, no bracket")
        << "super_n"
        << "open" << head + open + middle + QList<S>{S::leagueStandings};
    QTest::newRow("finished") << "single_elimination"
                              << "finished" << head + middle + QList<S>{S::bracket};
    QTest::newRow("cancelled") << "league"
                               << "cancelled" << head + middle + QList<S>{S::leagueStandings};
    // An unknown kind keeps the common sections and gets no standings, groups or bracket at the
    // end.
    QTest::newRow("unknown kind") << "round_robin"
                                  << "open" << head + open + middle;
  }
  void sectionsFollowKindAndStatus() {
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(QList<TournamentSection>, sections);
    QCOMPARE(tournamentSections(kind, status), sections);
  }

  void statusesHaveTheirLabels_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::newRow("draft") << "draft"
                           << "Borrador";
    QTest::newRow("open") << "open"
                          << "Abierto";
    QTest::newRow("scheduled") << "scheduled"
                               << "Programado";
    QTest::newRow("in_progress") << "in_progress"
                                 << "En curso";
    QTest::newRow("finished") << "finished"
                              << "Finalizado";
    QTest::newRow("cancelled") << "cancelled"
                               << "Cancelado";
    // A status without a label of its own is shown as received, so a new one stays readable.
    QTest::newRow("unknown, as it is") << "paused"
                                       << "paused";
  }
  void statusesHaveTheirLabels() {
    QFETCH(QString, status);
    QFETCH(QString, label);
    QCOMPARE(tournamentStatusLook(status).label, label);
    // An unknown status takes the colour of a draft. This doesn't depend on the row, so it is
    // simply checked again with each one.
    QCOMPARE(tournamentStatusLook(QStringLiteral("paused")).color,
             tournamentStatusLook(QStringLiteral("draft")).color);
  }
};

// The guiless main starts a QCoreApplication, so the tests run without a display and must not
// create widgets or other GUI objects. The moc file has to be included after it because the class
// with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestTournamentPageRules)
#include "test_tournament_page_rules.moc"
