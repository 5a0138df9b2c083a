// The tournament form's values: what it starts from, what it copies, what its checks say and
// what a save sends, without a screen.
#include "repositories/tournaments_repository.h"
#include "screens/tournaments/category_choice.h"
#include "screens/tournaments/group_windows.h"
#include "screens/tournaments/tournament_form_state.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace tournament_form;

// Qt Test carries table columns as QVariant values, so a type used in addColumn and QFETCH has to
// be known to Qt's meta type system.
Q_DECLARE_METATYPE(CategoryAction)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Lets a row write its settings as JSON text. Text that does not parse gives an empty object and
// no error, so a typing slip in a row would look like missing settings.
QJsonObject parsed(const char *json) {
  return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A league that passes every check; each row of the checks' table breaks one thing.
TournamentFormState validLeague() {
  TournamentFormState state = freshState(QStringLiteral("league"));
  state.name = QStringLiteral("Liga de invierno");
  state.startsAt = QDateTime(QDate(2026, 6, 12), QTime(0, 0));
  // A day picked as the end runs to 23:59, while the start is at 00:00; the date rows of the
  // checks' table are built on this.
  state.endsAt = QDateTime(QDate(2026, 6, 14), QTime(23, 59));
  state.maxPairsText = QStringLiteral("8");
  // The dot groups thousands: this is ten thousand pesos, 1000000 in cents.
  state.pairPriceText = QStringLiteral("10.000");
  return state;
}

// A stored tournament with only id, name and kind. The other fields keep their defaults, and each
// test sets the ones it is about.
TournamentOut stored(const QString &kind) {
  TournamentOut tournament;
  tournament.id = QStringLiteral("t-1");
  tournament.name = QStringLiteral("Guardado");
  tournament.kind = kind;
  return tournament;
}

} // namespace

// These tests call the form's functions directly on a TournamentFormState, following its life:
// filled fresh or from a stored tournament, changed by picks and typing, checked, and turned into
// the input a save sends. Money appears in two forms, typed text in pesos and whole cents in the
// stored and sent values.
class TestTournamentFormRules : public QObject {
  Q_OBJECT

private slots:
  void aNewFormStartsFromTheKindsDefaults() {
    const TournamentFormState state = freshState(QStringLiteral("league"));
    QCOMPARE(state.categoryMode, QStringLiteral("single"));
    QCOMPARE(state.categoryMin, 5);
    QCOMPARE(state.categoryMax, 5);
    QCOMPARE(state.matchDurationMinutes, 90);
    QVERIFY(state.allowSolo);
    QCOMPARE(state.currency, QStringLiteral("ARS"));
    QCOMPARE(state.settings.value("mode").toString(), QStringLiteral("single"));
    // With no kind asked for, the form starts as a single elimination.
    QCOMPARE(freshState(std::nullopt).kind, QStringLiteral("single_elimination"));
  }

  void defaultNameNamesTheKindAndTheDay_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QString>("name");
    QTest::newRow("league") << "league" << QJsonObject() << "Liga 5 de marzo";
    QTest::newRow("americano") << "americano" << QJsonObject() << "Americano 5 de marzo";
    // A super's name takes its number from pairs_count; in the next row the setting is missing and
    // the letter N stands in its place.
    QTest::newRow("super 10") << "super_n" << parsed(R"({"pairs_count":10})")
                              << "Super 10 5 de marzo";
    QTest::newRow("super without pairs") << "super_n" << QJsonObject() << "Super N 5 de marzo";
    QTest::newRow("elimination") << "single_elimination" << QJsonObject() << "Torneo 5 de marzo";
  }
  void defaultNameNamesTheKindAndTheDay() {
    QFETCH(QString, kind);
    QFETCH(QJsonObject, settings);
    QFETCH(QString, name);
    QCOMPARE(defaultName(kind, settings, QDate(2026, 3, 5)), name);
  }

  void anEditedAmericanoHoldsItsRoundsWithinFifteen_data() {
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<int>("rounds");
    // Rounds are held between 1 and 15. 20 comes down to 15, 6.7 loses its fraction, and settings
    // that exist but lack rounds give the lower limit 1. Wholly empty settings are another case:
    // they take the kind's defaults, which hold 7.
    QTest::newRow("twenty") << parsed(R"({"rounds":20})") << 15;
    QTest::newRow("a fraction") << parsed(R"({"rounds":6.7})") << 6;
    QTest::newRow("without rounds") << parsed(R"({"scoring_mode":"games"})") << 1;
    QTest::newRow("empty: the defaults") << QJsonObject() << 7;
  }
  void anEditedAmericanoHoldsItsRoundsWithinFifteen() {
    QFETCH(QJsonObject, settings);
    QFETCH(int, rounds);
    TournamentOut tournament = stored(QStringLiteral("americano"));
    tournament.settings = settings;
    TournamentFormState state = freshState(std::nullopt);
    copyExisting(state, tournament);
    QCOMPARE(state.settings.value("rounds").toInt(), rounds);
    QCOMPARE(state.settingsVersion, 1);
    // A stored name counts as typed, so the automatic name must not replace it.
    QVERIFY(state.nameTouched);
  }

  void anAmericanoWithOnlyAPairPriceChargesItPerPlayer() {
    TournamentOut tournament = stored(QStringLiteral("americano"));
    tournament.pricePerPairCents = 900000;
    TournamentFormState state = freshState(std::nullopt);
    copyExisting(state, tournament);
    // The pair price is taken over as it stands and not halved: 900000 cents show as 9.000 pesos
    // for each player.
    QCOMPARE(state.playerPriceText, QStringLiteral("9.000"));
  }

  void theStoredIndividualPriceIsAutomaticOnlyWhenHalfThePair_data() {
    QTest::addColumn<std::optional<int>>("pair");
    QTest::addColumn<std::optional<int>>("player");
    QTest::addColumn<bool>("custom");
    // The optionals are spelled out because Qt Test checks each value against its column's exact
    // type; a bare number would not match std::optional<int>.
    QTest::newRow("half") << std::optional<int>(1000000) << std::optional<int>(500000) << false;
    QTest::newRow("typed") << std::optional<int>(1000000) << std::optional<int>(600000) << true;
    // Half of 1000100 cents is 500050, which rounds up to a whole peso, 500100. Without the same
    // rounding in the comparison, an automatic price would be taken for a typed one.
    QTest::newRow("half rounded up")
        << std::optional<int>(1000100) << std::optional<int>(500100) << false;
    QTest::newRow("no player price")
        << std::optional<int>(1000000) << std::optional<int>() << false;
    // With no pair price there is nothing to halve, so a stored player price can only be one of
    // its own.
    QTest::newRow("no pair price") << std::optional<int>() << std::optional<int>(500000) << true;
  }
  void theStoredIndividualPriceIsAutomaticOnlyWhenHalfThePair() {
    QFETCH(std::optional<int>, pair);
    QFETCH(std::optional<int>, player);
    QFETCH(bool, custom);
    // The columns hold int, while the function takes 64-bit cents; an empty value must stay empty
    // and not become 0.
    const auto cents = [](std::optional<int> value) {
      return value ? std::optional<qint64>(*value) : std::nullopt;
    };
    QCOMPARE(customIndividualFor(cents(pair), cents(player)), custom);
  }

  void aNewFormCopiesTheKindsFirstTournamentButNotItsWindowsOrDates() {
    TournamentOut source = stored(QStringLiteral("groups_playoff"));
    source.settings = parsed(R"({"group_size":4,"groups_count":4,"group_windows":[{"id":"w1"}]})");
    source.genderType = QStringLiteral("femenino");
    source.categoryMode = QStringLiteral("range");
    source.minCategoryLevel = 4;
    source.maxCategoryLevel = 6;
    source.maxPairs = 32;
    source.pricePerPairCents = 2000000;
    source.startsAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0));
    source.prizes = {{1, QStringLiteral("Paletas")}};
    TournamentFormState state = freshState(QStringLiteral("groups_playoff"));
    state.name = QStringLiteral("Torneo 5 de marzo");
    copyDefaultsFrom(state, source);
    // Windows belong to the dates of the source tournament, so they are left behind together with
    // its start. The rest of the settings is copied.
    QVERIFY(!state.settings.contains("group_windows"));
    QCOMPARE(state.settings.value("groups_count").toInt(), 4);
    QCOMPARE(state.genderType, std::optional<QString>(QStringLiteral("femenino")));
    QCOMPARE(state.categoryMin, 4);
    QCOMPARE(state.pairPriceText, QStringLiteral("20.000"));
    QCOMPARE(state.prizes.size(), 1);
    // The capacity of a groups tournament follows its settings: the stored one is not typed.
    QVERIFY(state.maxPairsText.isEmpty());
    QVERIFY(!state.startsAt);
    QCOMPARE(state.name, QStringLiteral("Torneo 5 de marzo"));
    // The capacity comes from 4 groups of 4, which is 16, and not from the 32 stored in the
    // source.
    QCOMPARE(resolveMaxPairs(state), std::optional<int>(16));
  }

  void aPriceFilledFromTheStoredOneKeepsItsCentavosUntilEdited() {
    TournamentOut tournament = stored(QStringLiteral("league"));
    tournament.pricePerPairCents = 1234550;
    tournament.pricePerPlayerCents = 700075;
    TournamentFormState state = freshState(std::nullopt);
    copyExisting(state, tournament);
    QCOMPARE(state.pairPriceText, QStringLiteral("12.345,50"));
    // Half of 1234550 is 617275, or 617300 in whole pesos. The stored 700075 differs from it, so
    // it counts as a price of its own.
    QVERIFY(state.customIndividualPrice);
    TournamentUpdateInput change = updateInput(state);
    // Until the text is edited, the stored cents are sent back as they were, so opening and saving
    // a tournament does not shift its price.
    QCOMPARE(change.pricePerPairCents, std::optional<qint64>(1234550));
    QCOMPARE(change.pricePerPlayerCents, std::optional<qint64>(700075));
    state.pairPriceText = QStringLiteral("13.000");
    // The flag, not the new text alone, marks the price as edited and makes the save read the
    // text. It covers the pair price only: the player price below still goes out as stored.
    state.pairPriceEdited = true;
    change = updateInput(state);
    QCOMPARE(change.pricePerPairCents, std::optional<qint64>(1300000));
    QCOMPARE(change.pricePerPlayerCents, std::optional<qint64>(700075));
  }

  void theCapacityFollowsTheKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<int>>("capacity");
    QTest::addColumn<int>("target");
    // The target counts players: twice the capacity where pairs register, and never below 4. Here
    // the typed 3 is ignored, because an elimination takes its capacity from the draw, and 16
    // pairs make 32 players.
    QTest::newRow("draw of 16") << "single_elimination" << parsed(R"({"draw_size":16})") << "3"
                                << std::optional<int>(16) << 32;
    // A missing draw is the editor's own 16 (the typed capacity is not shown for this kind).
    QTest::newRow("draw unset: the editor's")
        << "single_elimination" << QJsonObject() << "6" << std::optional<int>(16) << 32;
    // A draw that is present but unreadable is not the same as a missing one: the capacity falls
    // back to the typed 6, so the target is 12.
    QTest::newRow("a draw that is no number: typed")
        << "single_elimination" << parsed(R"({"draw_size":"x"})") << "6" << std::optional<int>(6)
        << 12;
    QTest::newRow("4 groups of 4")
        << "groups_playoff" << parsed(R"({"group_size":4,"groups_count":4})") << ""
        << std::optional<int>(16) << 32;
    // A missing count is the editor's own 4 groups, so a new groups tournament can be saved.
    QTest::newRow("no groups count")
        << "groups_playoff" << parsed(R"({"group_size":4})") << "" << std::optional<int>(16) << 32;
    // Here a present but unreadable count leaves no capacity at all, and the target falls to its
    // floor of 4.
    QTest::newRow("a count that is no number")
        << "groups_playoff" << parsed(R"({"group_size":4,"groups_count":"x"})") << ""
        << std::optional<int>() << 4;
    // An americano's capacity already counts players, so the target is not doubled. Blanks around
    // the number are ignored.
    QTest::newRow("americano players")
        << "americano" << QJsonObject() << " 12 " << std::optional<int>(12) << 12;
    QTest::newRow("letters") << "league" << QJsonObject() << "abc" << std::optional<int>() << 4;
    // One pair is kept as a capacity of 1, too small as it is; turning it down is the work of
    // validateForm. Its two players are below the floor, so the target is 4.
    QTest::newRow("one pair") << "league" << QJsonObject() << "1" << std::optional<int>(1) << 4;
  }
  void theCapacityFollowsTheKind() {
    QFETCH(QString, kind);
    QFETCH(QJsonObject, settings);
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, capacity);
    QFETCH(int, target);
    TournamentFormState state = freshState(kind);
    state.settings = settings;
    state.maxPairsText = typed;
    QCOMPARE(resolveMaxPairs(state), capacity);
    QCOMPARE(targetPlayersCount(state), target);
  }

  void theCategoryFollowsItsTransitionTable_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<std::optional<int>>("sum");
    QTest::addColumn<CategoryAction>("action");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wantMode");
    QTest::addColumn<int>("wantMin");
    QTest::addColumn<int>("wantMax");
    QTest::addColumn<std::optional<int>>("wantSum");
    // A typed empty value, since std::nullopt on its own does not have the type of the column.
    const std::optional<int> none;
    // A single category keeps the lower end: 4 to 7 becomes 4 to 4. In rows whose action takes no
    // level or text, 0 and an empty text fill those columns.
    QTest::newRow("Única") << "range" << 4 << 7 << none << CategoryAction::chooseSingleMode << 0
                           << ""
                           << "single" << 4 << 4 << none;
    QTest::newRow("Rango keeps an upper end")
        << "single" << 5 << 5 << none << CategoryAction::chooseRangeMode << 0 << ""
        << "range" << 5 << 5 << none;
    // Entering the sum mode opens the individual limits to 1 and 10 whatever they were, and sets a
    // sum of 15 only if there is none. The next row shows a sum of 12 being kept.
    QTest::newRow("Suma N without a sum")
        << "single" << 5 << 5 << none << CategoryAction::chooseSumMode << 0 << ""
        << "sum" << 1 << 10 << std::optional<int>(15);
    QTest::newRow("Suma N keeps its sum")
        << "range" << 3 << 6 << std::optional<int>(12) << CategoryAction::chooseSumMode << 0 << ""
        << "sum" << 1 << 10 << std::optional<int>(12);
    QTest::newRow("Categoría") << "single" << 5 << 5 << none << CategoryAction::pickSingle << 3
                               << ""
                               << "single" << 3 << 3 << none;
    // The end just picked wins and drags the other along: 7 as the lower end over an upper end of
    // 5 gives 7 to 7. So a pick cannot leave the range upside down.
    QTest::newRow("Desde above Hasta")
        << "range" << 5 << 5 << none << CategoryAction::pickFrom << 7 << ""
        << "range" << 7 << 7 << none;
    QTest::newRow("Hasta below Desde")
        << "range" << 5 << 7 << none << CategoryAction::pickTo << 3 << ""
        << "range" << 3 << 3 << none;
    QTest::newRow("sum typed") << "sum" << 1 << 10 << std::optional<int>(15)
                               << CategoryAction::typeSum << 0 << " 14 "
                               << "sum" << 1 << 10 << std::optional<int>(14);
    // Emptying the field clears the sum and does not bring back 15, so the check for a missing sum
    // can speak.
    QTest::newRow("sum emptied") << "sum" << 1 << 10 << std::optional<int>(15)
                                 << CategoryAction::typeSum << 0 << ""
                                 << "sum" << 1 << 10 << none;
    // The individual limits of the sum mode follow the same rule as the range's ends, and the sum
    // is left alone.
    QTest::newRow("Mín. individual")
        << "sum" << 1 << 4 << std::optional<int>(15) << CategoryAction::pickMinIndividual << 6 << ""
        << "sum" << 6 << 6 << std::optional<int>(15);
    QTest::newRow("Máx. individual") << "sum" << 5 << 10 << std::optional<int>(15)
                                     << CategoryAction::pickMaxIndividual << 2 << ""
                                     << "sum" << 2 << 2 << std::optional<int>(15);
  }
  void theCategoryFollowsItsTransitionTable() {
    QFETCH(QString, mode);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(std::optional<int>, sum);
    QFETCH(CategoryAction, action);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, wantMode);
    QFETCH(int, wantMin);
    QFETCH(int, wantMax);
    QFETCH(std::optional<int>, wantSum);
    // The choice goes in by value and the new one is returned, so the whole result is compared at
    // once, including the parts an action must not touch.
    const CategoryChoice after = categoryAfter({mode, min, max, sum}, action, level, text);
    QCOMPARE(after, (CategoryChoice{wantMode, wantMin, wantMax, wantSum}));
  }

  void theChecksSayTheFirstProblemInOrder_data() {
    using Change = std::function<void(TournamentFormState &)>;
    // The column's type is the std::function itself, so each row wraps its lambda in Change; a
    // bare lambda has a type of its own and would not fit.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("canSave");
    const auto start = QDateTime(QDate(2026, 6, 12), QTime(0, 0));
    QTest::newRow("1 name") << Change([](TournamentFormState &s) { s.name = QStringLiteral("  "); })
                            << "Poné un nombre al torneo" << false;
    QTest::newRow("2 start") << Change([](TournamentFormState &s) { s.startsAt.reset(); })
                             << "Elegí la fecha de inicio" << false;
    QTest::newRow("3 end") << Change([](TournamentFormState &s) { s.endsAt.reset(); })
                           << "Elegí la fecha de fin" << false;
    // From here to row 8 canSave stays true although there is a message: it answers false for a
    // missing name or date, too small a capacity or a missing price, and leaves the date order and
    // the category to validateForm.
    QTest::newRow("4 end before start")
        << Change([start](TournamentFormState &s) { s.endsAt = start.addDays(-1); })
        << "La fecha de fin no puede ser anterior al inicio" << true;
    // 86340 seconds are 23 hours and 59 minutes. The start is at 00:00, so a deadline at the end
    // of that same day falls after it.
    QTest::newRow("5 deadline on the start's day at 23:59")
        << Change([start](TournamentFormState &s) { s.inscriptionDeadline = start.addSecs(86340); })
        << "El cierre de inscripciones debe ser antes del inicio del torneo" << true;
    QTest::newRow("6 range upside down") << Change([](TournamentFormState &s) {
      s.categoryMode = QStringLiteral("range");
      s.categoryMin = 6;
      s.categoryMax = 4;
    }) << "La categoría mínima no puede ser mayor que la máxima"
                                         << true;
    QTest::newRow("7 no sum") << Change([](TournamentFormState &s) {
      s.categoryMode = QStringLiteral("sum");
      s.categorySum.reset();
    }) << "Ingresá la suma de categorías del torneo"
                              << true;
    // Two players with levels from 1 to 10 add up to between 2 and 20, so 21 is the first sum
    // above the range.
    QTest::newRow("8 sum of 21") << Change([](TournamentFormState &s) {
      s.categoryMode = QStringLiteral("sum");
      s.categorySum = 21;
    }) << "La suma debe estar entre 2 y 20"
                                 << true;
    // The price is filled in so that canSave is false because of the capacity alone.
    QTest::newRow("9 americano of 3") << Change([](TournamentFormState &s) {
      s.kind = QStringLiteral("americano");
      s.maxPairsText = QStringLiteral("3");
      s.playerPriceText = QStringLiteral("5.000");
    }) << "Definí el máximo de jugadores (mínimo 4)"
                                      << false;
    QTest::newRow("10 league of 1")
        << Change([](TournamentFormState &s) { s.maxPairsText = QStringLiteral("1"); })
        << "Definí el máximo de parejas (mínimo 2)" << false;
    QTest::newRow("11 americano without a price") << Change([](TournamentFormState &s) {
      s.kind = QStringLiteral("americano");
      s.playerPriceText.clear();
    }) << "Ingresá el precio por jugador" << false;
    // A price of 0 counts as missing, and the message differs from the americano's because here
    // the individual price is an extra beside the pair price.
    QTest::newRow("11 typed individual price missing") << Change([](TournamentFormState &s) {
      s.customIndividualPrice = true;
      s.playerPriceText = QStringLiteral("0");
    }) << "Ingresá el precio por jugador individual" << false;
    QTest::newRow("12 no pair price")
        << Change([](TournamentFormState &s) { s.pairPriceText.clear(); })
        << "Ingresá el precio por pareja" << false;
    // Equal moments pass: the deadline may be the start itself, and so may the end. Only a
    // deadline after the start or an end before it is refused.
    QTest::newRow("a deadline on the start passes") << Change([start](TournamentFormState &s) {
      s.inscriptionDeadline = start;
      s.endsAt = start;
    }) << "" << true;
    // The lowest values that still pass: the minimum of two pairs and a price just above zero.
    QTest::newRow("two pairs at 1 peso") << Change([](TournamentFormState &s) {
      s.maxPairsText = QStringLiteral("2");
      s.pairPriceText = QStringLiteral("1");
    }) << "" << true;
  }
  void theChecksSayTheFirstProblemInOrder() {
    using Change = std::function<void(TournamentFormState &)>;
    QFETCH(Change, change);
    QFETCH(QString, message);
    QFETCH(bool, canSave);
    TournamentFormState state = validLeague();
    change(state);
    // No problem becomes an empty text, which is how the passing rows write it. The capacity is
    // resolved from the changed state, since a row may change the kind or the number typed.
    QCOMPARE(validateForm(state, resolveMaxPairs(state)).value_or(QString()), message);
    // The namespace is needed: the fetched column is a local variable called canSave and hides the
    // function.
    QCOMPARE(tournament_form::canSave(state), canSave);
  }

  void theValuesSentFollowTheKind() {
    TournamentFormState league = validLeague();
    // An odd number of pesos, to show the rounding: 1000100 cents halve to 500050, and the
    // automatic player price goes out as 500100.
    league.pairPriceText = QStringLiteral("10.001");
    league.categorySum = 14;
    TournamentInput input = createInput(league);
    QCOMPARE(input.pricePerPairCents, std::optional<qint64>(1000100));
    QCOMPARE(input.pricePerPlayerCents, std::optional<qint64>(500100));
    // A sum typed in another mode is not sent.
    QCOMPARE(input.categorySum, std::optional<int>());
    QCOMPARE(input.maxPairs, std::optional<int>(8));

    // Without solo registration no player price is sent, even though one has been typed.
    league.allowSolo = false;
    league.playerPriceText = QStringLiteral("3.000");
    QCOMPARE(createInput(league).pricePerPlayerCents, std::optional<qint64>());

    TournamentFormState americano = validLeague();
    americano.kind = QStringLiteral("americano");
    // An americano registers players one by one, so this false is overridden in the input. The
    // pair price left over from the league is not sent, and maxPairs carries the 16 players.
    americano.allowSolo = false;
    americano.maxPairsText = QStringLiteral("16");
    americano.playerPriceText = QStringLiteral("5.000");
    input = createInput(americano);
    QVERIFY(input.allowSoloRegistration);
    QCOMPARE(input.pricePerPairCents, std::optional<qint64>());
    QCOMPARE(input.pricePerPlayerCents, std::optional<qint64>(500000));
    QCOMPARE(input.maxPairs, std::optional<int>(16));
  }

  void aStartNamesANewFormAndSetsTheDeadlineOnce() {
    TournamentFormState state = freshState(QStringLiteral("americano"));
    // The form remembers the last name it made itself. While the current name equals it, a new
    // start may rename the tournament.
    state.lastAutoName = defaultName(state.kind, state.settings, QDate(2026, 3, 5));
    state.name = state.lastAutoName;
    pickStart(state, QDate(2026, 6, 12), true);
    QCOMPARE(state.name, QStringLiteral("Americano 12 de junio"));
    // The first start also sets a deadline, the day before at 23:59. One picked by hand, as below,
    // stays when the start moves again.
    QCOMPARE(state.inscriptionDeadline,
             std::optional<QDateTime>(QDateTime(QDate(2026, 6, 11), QTime(23, 59))));
    pickDeadline(state, QDate(2026, 6, 1));
    pickStart(state, QDate(2026, 6, 20), true);
    QCOMPARE(state.inscriptionDeadline,
             std::optional<QDateTime>(QDateTime(QDate(2026, 6, 1), QTime(23, 59))));
    typeName(state, QStringLiteral("Mi americano"));
    pickStart(state, QDate(2026, 6, 21), true);
    QCOMPARE(state.name, QStringLiteral("Mi americano"));
    // Typing the default name back makes it follow again.
    typeName(state, state.lastAutoName);
    pickStart(state, QDate(2026, 6, 22), true);
    QCOMPARE(state.name, QStringLiteral("Americano 22 de junio"));
    pickEnd(state, QDate(2026, 6, 23));
    QCOMPARE(state.endsAt, std::optional<QDateTime>(QDateTime(QDate(2026, 6, 23), QTime(23, 59))));
  }

  void aSuggestionChangesOnlyWhatItNames() {
    TournamentFormState state = validLeague();
    state.genderType = QStringLiteral("masculino");
    // The keys absent from a suggestion leave their fields alone: the mode stays single although
    // the two levels now differ, and the gender is kept.
    applyCandidatePatch(state, parsed(R"({"category_min":4,"category_max":6})"));
    QCOMPARE(state.categoryMode, QStringLiteral("single"));
    QCOMPARE(state.categoryMin, 4);
    QCOMPARE(state.categoryMax, 6);
    QCOMPARE(state.genderType, std::optional<QString>(QStringLiteral("masculino")));
    // A null is not an absent key: it clears the gender. A date without a time becomes the end of
    // that day, 23:59.
    applyCandidatePatch(state, parsed(R"({"gender_type":null,"end_date":"2026-05-10"})"));
    QCOMPARE(state.genderType, std::optional<QString>());
    QCOMPARE(state.endsAt, std::optional<QDateTime>(QDateTime(QDate(2026, 5, 10), QTime(23, 59))));
    // A date that cannot be read changes nothing, so the end from the step before stays.
    applyCandidatePatch(state, parsed(R"({"end_date":"mañana"})"));
    QCOMPARE(state.endsAt, std::optional<QDateTime>(QDateTime(QDate(2026, 5, 10), QTime(23, 59))));
  }

  void aGroupsEditorsMapKeepsTheFormsWindows() {
    TournamentFormState state = freshState(QStringLiteral("groups_playoff"));
    const QJsonArray mine{
        parsed(R"({"id":"mine","date":"2026-03-01","start":"09:00","end":"13:00"})")};
    state.settings = withGroupWindows(state.settings, mine);
    const QJsonObject emitted = parsed(R"({"group_size":5,"group_windows":[{"id":"theirs"}]})");
    // The editor sends back a whole map, and the windows in it may be out of date. The form's own
    // windows replace them, while the other keys are taken from the editor.
    const QJsonObject kept = settingsFromEditor(state, emitted);
    QCOMPARE(kept.value("group_windows").toArray(), mine);
    QCOMPARE(kept.value("group_size").toInt(), 5);
    QCOMPARE(settingsGroupSize(kept), 5);
    // A group size that is no number reads as 4, so callers get a usable size.
    QCOMPARE(settingsGroupSize(parsed(R"({"group_size":"x"})")), 4);
    // Entries that are not objects are dropped: of the three here only the one with an id is left.
    QCOMPARE(groupWindows(parsed(R"({"group_windows":[1,{"id":"a"},"b"]})")).size(), 1);
  }

  void groupWindowsSortShortWarnAndSuggest() {
    // The new window is put in its place by date and not at the end: the 1st goes before the 2nd.
    const QJsonArray windows = group_windows::added(
        {parsed(R"({"id":"b","date":"2025-03-02","start":"09:00","end":"13:00"})")},
        parsed(R"({"id":"a","date":"2025-03-01","start":"19:00","end":"23:00"})"));
    QCOMPARE(windows.at(0).toObject().value("id").toString(), QStringLiteral("a"));
    // The window lasts 4 hours. Four pairs need three rounds, and 3 times 90 minutes is 4.5 hours,
    // so it is short. With five pairs one rests in each round and five rounds are needed, which at
    // 60 minutes makes 5 hours.
    QCOMPARE(group_windows::shortWindowWarning(windows.at(0).toObject(), 4, 90),
             QStringLiteral("Corta para un grupo completo (~4,5h)"));
    QCOMPARE(group_windows::shortWindowWarning(windows.at(0).toObject(), 5, 60),
             QStringLiteral("Corta para un grupo completo (~5h)"));
    // An unreadable date shows as a question mark, and the hours are printed as they were given,
    // without being completed.
    QCOMPARE(group_windows::windowLabel(parsed(R"({"date":"x","start":"9","end":"10"})")),
             QStringLiteral("? · 9–10"));
    // The first number is written in base 36, where 36 is 10, and the second follows it directly:
    // w, 10, 1.
    QCOMPARE(group_windows::windowId(36, 1), QStringLiteral("w101"));
    const QDate day(2025, 3, 1);
    // Touching windows do not overlap; one across midday hides morning and afternoon.
    QCOMPARE(
        group_windows::suggestions(
            {parsed(R"({"id":"c","date":"2025-03-01","start":"13:00","end":"14:00"})")}, day, day)
            .size(),
        3);
    QCOMPARE(
        group_windows::suggestions(
            {parsed(R"({"id":"c","date":"2025-03-01","start":"12:00","end":"15:00"})")}, day, day)
            .size(),
        1);
    // Both ends of the range count, so this covers six days. A free day can offer three windows,
    // yet nine come back and not eighteen.
    QCOMPARE(group_windows::suggestions({}, day, day.addDays(5)).size(), 9);
  }
};

QTEST_MAIN(TestTournamentFormRules)
#include "test_tournament_form_rules.moc"
