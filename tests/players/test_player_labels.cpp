// How the player's page words the service's figures: levels, reputation, stars, ranking places
// and tournament results.
#include "screens/common/rating_text.h"
#include "screens/players/player_labels.h"
#include "screens/players/players_directory_query.h"
#include "support/test_waits.h"
#include "widgets/star_row.h"

#include <QObject>

namespace {

// Fills in what the labels under test read. Club, date and the isMyClub mark keep their defaults,
// which the subtitle test builds on. Leaving out the status means that none was sent.
PlayerTournamentResult result(const QString &modality, int participants,
                              std::optional<int> position, std::optional<QString> status = {}) {
  PlayerTournamentResult r;
  r.name = QStringLiteral("Copa");
  r.modality = modality;
  r.totalParticipants = participants;
  r.position = position;
  r.status = std::move(status);
  return r;
}

// Sets the level and its source apart from each other, so that a test can leave out either one.
PlayerClubStats statsWith(std::optional<int> level, std::optional<QString> source) {
  PlayerClubStats stats;
  stats.computedCategoryLevel = level;
  stats.computedCategorySource = std::move(source);
  return stats;
}

} // namespace

// Lets addColumn and QFETCH carry these types in a QVariant. The macro belongs at global scope, so
// these lines stay outside the namespace above.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(StarFill)
Q_DECLARE_METATYPE(ResultMark)

class TestPlayerLabels : public QObject {
  Q_OBJECT

private slots:
  // Each limit belongs to the level above it: 1000 is already "Intermedio", 1200 "Avanzado" and
  // 1400 "Experto".
  void theLevelFollowsTheRating_data() {
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The name reads the rating as it is; only the caption rounds it.
    QTest::newRow("just under a thousand") << 999.6 << "Principiante"
                                           << "1000 pts";
    QTest::newRow("a thousand") << 1000.0 << "Intermedio"
                                << "1000 pts";
    QTest::newRow("twelve hundred") << 1200.0 << "Avanzado"
                                    << "1200 pts";
    QTest::newRow("fourteen hundred") << 1400.0 << "Experto"
                                      << "1400 pts";
    // 12345.4 rounds down to 12345 and is written without a dot, unlike the ranking places further
    // on.
    QTest::newRow("no thousands separator") << 12345.4 << "Experto"
                                            << "12345 pts";
  }
  void theLevelFollowsTheRating() {
    QFETCH(double, rating);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(levelName(rating), name);
    QCOMPARE(levelCaption(rating), caption);
  }

  // The limits 90, 70 and 50 each open the better label, and the label is chosen from the
  // unrounded score. With 89.6 the label stays "Buena" while the caption says 90.
  void theReputationFollowsTheScore_data() {
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("just under ninety") << 89.6 << "Buena"
                                       << "90 / 100";
    QTest::newRow("ninety") << 90.0 << "Excelente"
                            << "90 / 100";
    QTest::newRow("seventy") << 70.0 << "Buena"
                             << "70 / 100";
    QTest::newRow("fifty") << 50.0 << "Aceptable"
                           << "50 / 100";
    // Zero is taken as an ordinary score: it gets the lowest label, not a dash.
    QTest::newRow("none sent") << 0.0 << "A revisar"
                               << "0 / 100";
  }
  void theReputationFollowsTheScore() {
    QFETCH(double, score);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QCOMPARE(reputationLabel(score), label);
    QCOMPARE(reputationCaption(score), caption);
  }

  // A star fills by what is left of the average when its turn comes. With 3.5 the first three are
  // full, the fourth has 0.5 left and is half, and the fifth is empty.
  void starsFillByHalves_data() {
    QTest::addColumn<double>("average");
    QTest::addColumn<QList<StarFill>>("stars");
    QTest::addColumn<QString>("text");
    using S = StarFill;
    QTest::newRow("three and a half")
        << 3.5 << QList<S>{S::full, S::full, S::full, S::half, S::empty} << "3,5";
    // 3.49 leaves 0.49 for the fourth star, short of a half, though the text rounds to the same
    // 3,5 as the row above.
    QTest::newRow("just under") << 3.49 << QList<S>{S::full, S::full, S::full, S::empty, S::empty}
                                << "3,5";
    // The quarter is too little for a half star. In the text the tie goes up, from 4.25 to 4,3.
    QTest::newRow("four and a quarter")
        << 4.25 << QList<S>{S::full, S::full, S::full, S::full, S::empty} << "4,3";
    QTest::newRow("four and a half")
        << 4.5 << QList<S>{S::full, S::full, S::full, S::full, S::half} << "4,5";
    // Below 0.5 not even the first star starts to fill, while the text still shows the average.
    QTest::newRow("under half a star")
        << 0.4 << QList<S>{S::empty, S::empty, S::empty, S::empty, S::empty} << "0,4";
    // The text keeps its one decimal for whole numbers too.
    QTest::newRow("five") << 5.0 << QList<S>{S::full, S::full, S::full, S::full, S::full} << "5,0";
  }
  void starsFillByHalves() {
    QFETCH(double, average);
    QFETCH(QList<StarFill>, stars);
    QFETCH(QString, text);
    QList<StarFill> shown;
    // starFill counts stars from 0, so index 4 is the fifth and last one.
    for (int i = 0; i < 5; ++i) {
      shown.append(starFill(average, i));
    }
    QCOMPARE(shown, stars);
    QCOMPARE(ratingText(average), text);
  }

  // Both numbers take a dot between thousands. A dash stands for a place that can't be stated.
  void rankPlacesAreWrittenTheArgentineWay_data() {
    QTest::addColumn<std::optional<int>>("position");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << std::optional<int>(1234) << 5678 << "1.234 de 5.678";
    QTest::newRow("first") << std::optional<int>(1) << 8 << "1 de 8";
    // A total of zero outweighs the place: the 3 is dropped, as "3 de 0" would make no sense.
    QTest::newRow("no one counted") << std::optional<int>(3) << 0 << "—";
    QTest::newRow("no place") << std::optional<int>() << 40 << "—";
  }
  void rankPlacesAreWrittenTheArgentineWay() {
    QFETCH(std::optional<int>, position);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(rankPositionText(position, total), text);
  }

  // Covers three labels of one result: how many took part, where the player ended and which mark
  // goes with it. Place 1 is marked first, 2 and 3 podium, 4 other, and no place at all pending.
  void tournamentResultsSayWhereThePlayerEnded_data() {
    QTest::addColumn<QString>("modality");
    QTest::addColumn<int>("participants");
    QTest::addColumn<std::optional<int>>("position");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("place");
    QTest::addColumn<ResultMark>("mark");
    // The count turns singular for one, but the place keeps the plural: "1 jugador" beside "1° de
    // 1 jugadores".
    QTest::newRow("singles of one") << "singles" << 1 << std::optional<int>(1) << "finished"
                                    << "1 jugador"
                                    << "1° de 1 jugadores" << ResultMark::first;
    QTest::newRow("pairs") << "doubles" << 12 << std::optional<int>(2) << "finished"
                           << "12 parejas"
                           << "2° de 12 parejas" << ResultMark::podium;
    // The place is not measured against the count, so third of one pair is still written out and
    // still on the podium. The blank status shows that a known place needs none.
    QTest::newRow("one pair") << "doubles" << 1 << std::optional<int>(3) << ""
                              << "1 pareja"
                              << "3° de 1 parejas" << ResultMark::podium;
    // Four is the first place off the podium.
    QTest::newRow("fourth") << "doubles" << 8 << std::optional<int>(4) << "finished"
                            << "8 parejas"
                            << "4° de 8 parejas" << ResultMark::other;
    // Without a place the status picks the words: "finished" gives "Sin posición", a running
    // tournament "Pendiente". The mark is pending for both.
    QTest::newRow("finished without a place")
        << "doubles" << 8 << std::optional<int>() << "finished"
        << "8 parejas"
        << "Sin posición" << ResultMark::pending;
    QTest::newRow("still running") << "singles" << 0 << std::optional<int>() << "in_progress"
                                   << "0 jugadores"
                                   << "Pendiente" << ResultMark::pending;
  }
  void tournamentResultsSayWhereThePlayerEnded() {
    QFETCH(QString, modality);
    QFETCH(int, participants);
    QFETCH(std::optional<int>, position);
    QFETCH(QString, status);
    QFETCH(QString, who);
    QFETCH(QString, place);
    QFETCH(ResultMark, mark);
    // A row with a blank status column passes nullopt, so the labels see a result without a
    // status, not one with an empty text.
    const PlayerTournamentResult r =
        result(modality, participants, position,
               status.isEmpty() ? std::nullopt : std::optional<QString>(status));
    QCOMPARE(participantsLabel(r), who);
    QCOMPARE(positionLabel(r), place);
    QCOMPARE(resultMark(r), mark);
  }

  // The parts come in a fixed order, club, own-club mark, date, and the separator stands only
  // between parts that are there.
  void theTournamentSubtitleDropsWhatIsMissing() {
    PlayerTournamentResult r = result("doubles", 8, 1);
    // With no club, mark or date the subtitle is an empty text, with no stray separator.
    QCOMPARE(tournamentSubtitle(r), QString());
    r.isMyClub = true;
    r.clubName = QStringLiteral("Club Demo");
    r.startsAt = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
    QCOMPARE(tournamentSubtitle(r), QStringLiteral("Club Demo · (este club) · 20 mar 2026"));
    // Takes away the club and its mark together; the date then stands alone with no leading dot.
    r.clubName = QString();
    r.isMyClub = false;
    QCOMPARE(tournamentSubtitle(r), QStringLiteral("20 mar 2026"));
  }

  void vocabulariesNameKnownValuesOnly() {
    QCOMPARE(genderLabel(QStringLiteral("masculino")), std::optional<QString>("Masculino"));
    QCOMPARE(genderLabel(QStringLiteral("female")), std::optional<QString>("Femenino"));
    QCOMPARE(genderLabel(QStringLiteral("other")), std::optional<QString>("Otro"));
    QCOMPARE(genderLabel(QStringLiteral("x")), std::nullopt);
    QCOMPARE(genderLabel(std::nullopt), std::nullopt);
    QCOMPARE(handLabel(QStringLiteral("left")), std::optional<QString>("Zurdo"));
    QCOMPARE(sideLabel(QStringLiteral("reves")), std::optional<QString>("Revés"));
    QCOMPARE(sideLabel(QStringLiteral("both")), std::optional<QString>("Indistinto"));
    // Matching respects case: the capital letter alone makes this value unknown.
    QCOMPARE(sideLabel(QStringLiteral("Drive")), std::nullopt);
  }

  // The level carries the label and the source merely adds to it.
  void theCategorySaysWhereItComesFrom() {
    QCOMPARE(categoryLabel(std::nullopt), std::nullopt);
    // A source without a level gives nothing, as there is no category for it to explain.
    QCOMPARE(categoryLabel(statsWith(std::nullopt, QStringLiteral("club"))), std::nullopt);
    QCOMPARE(categoryLabel(statsWith(3, QStringLiteral("club"))),
             std::optional<QString>("Cat. 3 · asignada por el club"));
    QCOMPARE(categoryLabel(statsWith(5, QStringLiteral("reviews"))),
             std::optional<QString>("Cat. 5 · según calificaciones"));
    // An unknown source is dropped with its separator, and the level is still shown.
    QCOMPARE(categoryLabel(statsWith(7, QStringLiteral("elsewhere"))),
             std::optional<QString>("Cat. 7"));
    // categorySource gives the words after the dot by themselves, as the ranking card's caption
    // uses them. "self" means the player chose the category.
    QCOMPARE(categorySource(statsWith(7, QStringLiteral("self"))),
             std::optional<QString>("autoasignada"));
    QCOMPARE(categorySource(statsWith(7, std::nullopt)), std::nullopt);
  }

  // The length is measured after trimming, and nullopt means that no search text goes to the
  // service.
  void theSearchNeedsTwoCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("sent");
    QTest::newRow("nothing") << "" << std::optional<QString>();
    QTest::newRow("one letter") << "a" << std::optional<QString>();
    // Five characters typed, but one left after trimming, so this is still too short.
    QTest::newRow("one letter among blanks") << "  a  " << std::optional<QString>();
    QTest::newRow("two letters") << "ab" << std::optional<QString>("ab");
    QTest::newRow("two letters among blanks") << "  ab  " << std::optional<QString>("ab");
    // Only the blanks at the ends are cut; the one inside the number stays.
    QTest::newRow("a phone") << "221 555" << std::optional<QString>("221 555");
  }
  void theSearchNeedsTwoCharacters() {
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, sent);
    QCOMPARE(directorySearchText(typed), sent);
  }

  void cityChipsOfferTheClubsCity() {
    using Chips = QList<CityChipValue>;
    // A chip holds its label, the city it filters by and whether it is selected. "Todas" has no
    // city, as it stands for no filter.
    const CityChipValue all{"Todas", std::nullopt, true};
    QCOMPARE(cityChips(std::nullopt, std::nullopt), Chips{all});
    // A blank city is no city: no empty chip, nothing selected but "Todas".
    QCOMPARE(clubCityFilter(QStringLiteral("  ")), std::nullopt);
    // A club without a city and one with a blank city end up the same.
    QCOMPARE(clubCityFilter(std::nullopt), std::nullopt);
    QCOMPARE(cityChips(std::nullopt, QStringLiteral("  ")), Chips{all});
    // The selected city is also the club's own, and it must appear once, not twice. Selecting it
    // takes the selection off "Todas".
    QCOMPARE(
        cityChips(QStringLiteral("La Plata"), QStringLiteral("La Plata")),
        (Chips{{"Todas", std::nullopt, false}, {"La Plata", QStringLiteral("La Plata"), true}}));
    // With nothing selected the club's city is still offered, but "Todas" holds the selection.
    QCOMPARE(cityChips(std::nullopt, QStringLiteral("La Plata")),
             (Chips{all, {"La Plata", QStringLiteral("La Plata"), false}}));
    // A selected city the club does not offer comes first.
    QCOMPARE(cityChips(QStringLiteral("Berisso"), QStringLiteral("La Plata")),
             (Chips{{"Todas", std::nullopt, false},
                    {"Berisso", QStringLiteral("Berisso"), true},
                    {"La Plata", QStringLiteral("La Plata"), false}}));
  }

  void directoryRowsNameAndPlaceThePlayer() {
    PlayerDirectoryItem item;
    item.userId = QStringLiteral("0123456789abcdef");
    // Without a display name the first eight characters of the id serve as a name.
    QCOMPARE(directoryName(item), QStringLiteral("01234567"));
    // The initial does not fall back to the id as the name does: a 0 on the avatar would say
    // nothing.
    QCOMPARE(directoryInitial(item), QStringLiteral("?"));
    // An id shorter than eight characters is used whole.
    item.userId = QStringLiteral("abc");
    QCOMPARE(directoryName(item), QStringLiteral("abc"));
    item.displayName = QStringLiteral("martín");
    // The initial is put in upper case, while the name itself is left as typed.
    QCOMPARE(directoryInitial(item), QStringLiteral("M"));
    item.city = QStringLiteral("La Plata");
    item.province = QStringLiteral("Buenos Aires");
    QCOMPARE(directoryLocation(item), QStringLiteral("La Plata · Buenos Aires"));
    // An empty city drops out with its separator, leaving the province alone.
    item.city = QString();
    QCOMPARE(directoryLocation(item), QStringLiteral("Buenos Aires"));
    QCOMPARE(noPlayersText(std::nullopt), QStringLiteral("No hay jugadores para mostrar."));
    // The searched text is repeated inside quotes, so the user sees what found nothing.
    QCOMPARE(noPlayersText(QStringLiteral("ab")),
             QStringLiteral("No encontramos jugadores con \"ab\"."));
  }

  void theNameAndItsInitial() {
    PlayerDetail detail;
    // A name that was not sent becomes "Jugador", and the avatar's initial is then taken from that
    // word.
    QCOMPARE(playerName(detail), QStringLiteral("Jugador"));
    QCOMPARE(playerInitial(playerName(detail)), QStringLiteral("J"));
    detail.displayName = QStringLiteral("   ");
    // A blank name counts as sent, so it is kept and not replaced by "Jugador". It has no letter
    // to offer, hence the question mark.
    QCOMPARE(playerName(detail), QStringLiteral("   "));
    QCOMPARE(playerInitial(playerName(detail)), QStringLiteral("?"));
    // Leading blanks are skipped, and upper case keeps the accent.
    QCOMPARE(playerInitial(QStringLiteral(" álvaro")), QStringLiteral("Á"));
    detail.city = QStringLiteral("La Plata");
    // An empty province is treated like a missing one, so no comma is left hanging after the city.
    detail.province = QString();
    QCOMPARE(locationLabel(detail), std::optional<QString>("La Plata"));
    detail.province = QStringLiteral("Buenos Aires");
    // This page joins city and province with a comma, where the directory's rows use a dot.
    QCOMPARE(locationLabel(detail), std::optional<QString>("La Plata, Buenos Aires"));
    // One part missing and the other empty give nullopt, not an empty text.
    detail.city.reset();
    detail.province = QString();
    QCOMPARE(locationLabel(detail), std::nullopt);
  }
};

QTEST_MAIN(TestPlayerLabels)
#include "test_player_labels.moc"
