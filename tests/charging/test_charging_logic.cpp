// What the desk's charging works out without a service: the request of each line, the
// quantity and the typed price, the shop's list on the sheet, who is at the club now, their
// tab and the target each choice of the walk-in dialog answers.
#include "screens/common/consumo_target.h"
#include "screens/tabs/manual_charge_dialog.h"
#include "screens/tabs/product_catalog.h"
#include "screens/tabs/quantity_dialog.h"
#include "screens/today/walk_in_presence.h"
#include "support/test_waits.h"

// Table-driven checks of plain functions, with no server or window involved. Builders in the
// unnamed namespace make bookings, matches, tabs and products around one fixed instant, so results
// don't depend on the clock of the machine. Slots ending in _data fill a table, and Qt Test then
// runs the slot of the same name once per row, where QFETCH reads the columns back by name and
// type. The expectations follow a charge from choosing a person, through finding their open tab
// and building a target, to the request sent for a line. The metatype declarations let these types
// travel through the tables as column values.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(PresentPlayer)
Q_DECLARE_METATYPE(ChargeLine)
Q_DECLARE_METATYPE(TabChargeInput)
Q_DECLARE_METATYPE(BookingOut)
Q_DECLARE_METATYPE(TournamentMatchOut)

namespace {

using Names = QStringList;

// The reference instant, 18:00, passed as the current time to presentPlayersNear. Offsets in the
// builders are minutes from here, so -30 is 17:30 and 60 is 19:00.
const QDateTime now(QDate(2026, 3, 10), QTime(18, 0));

// Builds a confirmed booking on court-1, the id that sources() names "Cancha 1". Names and user
// ids are parallel lists matched by position, and userIds may be shorter: the people past its end
// then have no account.
BookingOut booking(const QString &id, int startMin, int endMin, const QStringList &names,
                   const QStringList &userIds = {}, const QString &walkIn = {}) {
  BookingOut b;
  b.id = id;
  b.courtId = QStringLiteral("court-1");
  b.startsAt = now.addSecs(startMin * 60);
  b.endsAt = now.addSecs(endMin * 60);
  b.status = QStringLiteral("confirmed");
  b.participantDisplayNames = names;
  b.participantUserIds = userIds;
  // Tests for null, not empty: the default argument leaves the external name unset, while an empty
  // string passed on purpose would still be stored.
  if (!walkIn.isNull()) {
    b.externalCustomerName = walkIn;
  }
  return b;
}

// Builds a match of a tournament, with each pair as one label that may hold two names split by a
// slash. An empty label stands for a pair with nobody in it, and a missing startMin leaves the
// match without a start time.
TournamentMatchOut match(const QString &a, const QString &b, std::optional<int> startMin,
                         const QString &status = QStringLiteral("scheduled")) {
  TournamentMatchOut m;
  m.pairALabel = a;
  m.pairBLabel = b;
  m.status = status;
  if (startMin) {
    m.startsAt = now.addSecs(*startMin * 60);
  }
  m.courtName = QStringLiteral("Cancha 2");
  return m;
}

// Wraps bookings and matches in the full input of the presence rule: one court and one tournament
// in progress. The matches are keyed by that tournament's id, which is how a match gets its
// "Americano" name and "t-1" id.
PresenceSources sources(const QList<BookingOut> &bookings,
                        const QList<TournamentMatchOut> &matches = {}) {
  PresenceSources s;
  s.bookings = bookings;
  CourtOut court;
  court.id = QStringLiteral("court-1");
  court.name = QStringLiteral("Cancha 1");
  s.activeCourts = {court};
  TournamentOut live;
  live.id = QStringLiteral("t-1");
  live.name = QStringLiteral("Americano");
  live.status = QStringLiteral("in_progress");
  s.tournaments = {live};
  s.matchesByTournament.insert(live.id, matches);
  return s;
}

// Keeps the order of the list, so comparing the names checks the sorting as well as who was
// included.
Names namesOf(const QList<PresentPlayer> &people) {
  Names names;
  for (const PresentPlayer &person : people) {
    names << person.name;
  }
  return names;
}

// Builds an open tab owned by a user, by a name on a booking, or by a name alone. Without a
// customer name the display name falls back to "Cliente".
TabSummaryOut tab(const QString &id, std::optional<QString> userId, std::optional<QString> booking,
                  std::optional<QString> customer) {
  TabSummaryOut t;
  t.id = id;
  t.userId = userId;
  t.bookingId = booking;
  t.customerName = customer;
  t.displayName = customer.value_or(QStringLiteral("Cliente"));
  return t;
}

// Prices are in cents, so 150000 is what productSubtitle shows as "$1.500". An unset stock means
// units aren't counted, which differs from zero, and an empty category leaves categoryId unset.
ProductOut product(const QString &name, bool active = true, std::optional<int> stock = {},
                   const QString &category = {}) {
  ProductOut p;
  p.id = name.toLower();
  p.name = name;
  p.priceCents = 150000;
  p.active = active;
  p.stockQty = stock;
  if (!category.isEmpty()) {
    p.categoryId = category;
  }
  return p;
}

// Puts the active products first, with distinct names and therefore distinct ids, since product()
// derives the id from the name.
QList<ProductOut> products(int active, int inactive) {
  QList<ProductOut> list;
  for (int i = 0; i < active; ++i) {
    list << product(QStringLiteral("Activo %1").arg(i));
  }
  for (int i = 0; i < inactive; ++i) {
    list << product(QStringLiteral("Inactivo %1").arg(i), false);
  }
  return list;
}

} // namespace

// The private slots are the test cases; Qt Test finds them through the meta-object that Q_OBJECT
// provides. A failing QCOMPARE returns from its slot, so later lines of that slot may rely on what
// was compared before.
class ChargingLogicTest : public QObject {
  Q_OBJECT

private slots:
  // Covers who a charge is addressed to. Before a tab exists the request carries the person and
  // their booking or tournament; once there is a tab id, it carries that and drops the rest.
  void aLineGoesByTabOnceThereIsOne_data() {
    QTest::addColumn<ConsumoTarget>("target");
    QTest::addColumn<std::optional<QString>>("tabId");
    QTest::addColumn<ChargeLine>("line");
    QTest::addColumn<TabChargeInput>("expected");
    // Has both a user id and a customer name to show that the account wins: the expected request
    // leaves customerName unset.
    const ConsumoTarget player{.userId = QString("u-1"),
                               .customerName = QString("ignored"),
                               .bookingId = QString("b-1"),
                               .note = QString("Cancha 1"),
                               .label = "Lucía"};
    const ChargeLine cola{.name = "Coca", .qty = 2, .productId = QString("p-1")};
    QTest::newRow("first line of a player's booking")
        << player << std::optional<QString>() << cola
        << TabChargeInput{.name = "Coca",
                          .qty = 2,
                          .userId = QString("u-1"),
                          .bookingId = QString("b-1"),
                          .productId = QString("p-1")};
    // Same target as the row above plus a tab id, so user and booking must vanish from the request
    // while product and quantity stay.
    QTest::newRow("later lines name only the tab")
        << player << std::optional<QString>("tab-9") << cola
        << TabChargeInput{
               .name = "Coca", .qty = 2, .tabId = QString("tab-9"), .productId = QString("p-1")};
    const ConsumoTarget walkIn{
        .customerName = QString("Juan"), .tournamentId = QString("t-1"), .label = "Juan"};
    // A manual line has a price and no product id, the reverse of a catalogue line. Its quantity
    // is left at the default, which has to agree between ChargeLine and TabChargeInput for the row
    // to pass.
    const ChargeLine manual{.name = "Paletas", .unitPriceCents = 150050};
    QTest::newRow("a walk-in's manual line") << walkIn << std::optional<QString>() << manual
                                             << TabChargeInput{.name = "Paletas",
                                                               .customerName = QString("Juan"),
                                                               .tournamentId = QString("t-1"),
                                                               .unitPriceCents = 150050};
  }
  void aLineGoesByTabOnceThereIsOne() {
    QFETCH(ConsumoTarget, target);
    QFETCH(std::optional<QString>, tabId);
    QFETCH(ChargeLine, line);
    QFETCH(TabChargeInput, expected);
    const TabChargeInput input = chargeInputFor(target, tabId, line);
    // Compared field by field, so a failure points at the field that differs.
    QCOMPARE(input.tabId, expected.tabId);
    QCOMPARE(input.userId, expected.userId);
    QCOMPARE(input.customerName, expected.customerName);
    QCOMPARE(input.bookingId, expected.bookingId);
    QCOMPARE(input.tournamentId, expected.tournamentId);
    QCOMPARE(input.productId, expected.productId);
    QCOMPARE(input.unitPriceCents, expected.unitPriceCents);
    QCOMPARE(input.name, expected.name);
    QCOMPARE(input.qty, expected.qty);
  }

  // Accepts whole numbers from 1 to 999 after trimming blanks. Anything refused comes back as no
  // value, not as zero, so a caller can't mistake it for a quantity.
  void quantity_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<int>>("expected");
    QTest::newRow("zero") << "0" << std::optional<int>();
    QTest::newRow("a thousand") << "1000" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("only blanks") << "  " << std::optional<int>();
    QTest::newRow("one") << "1" << std::optional<int>(1);
    QTest::newRow("the most") << "999" << std::optional<int>(999);
    QTest::newRow("blanks around") << " 12 " << std::optional<int>(12);
  }
  void quantity() {
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(parseQuantity(typed), expected);
  }

  // Rows with a refusal carry 0 in cents as filler; the check skips it because no charge is
  // returned.
  void manualLine_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("descriptionRefused");
    QTest::addColumn<bool>("priceRefused");
    // Both fields are judged in one pass, so the two errors appear together instead of one hiding
    // the other. Two commas make the price unreadable.
    QTest::newRow("both wrong at once") << ""
                                        << "1,2,3" << qint64(0) << true << true;
    QTest::newRow("blank description") << "   "
                                       << "1500" << qint64(0) << true << false;
    QTest::newRow("whole pesos") << "Paletas"
                                 << "1500" << qint64(150000) << false << false;
    // What follows a dot decides its meaning: three digits make it a thousands mark, so "1.500" is
    // 1500 pesos or 150000 cents, whereas "5.00" below is five pesos or 500 cents.
    QTest::newRow("dots between thousands") << "Paletas"
                                            << "1.500" << qint64(150000) << false << false;
    QTest::newRow("thousands and centavos") << "Paletas"
                                            << "1.500,50" << qint64(150050) << false << false;
    // A single digit after the comma counts tens of centavos: "12,5" is 12.50, or 1250 cents, not
    // 1205.
    QTest::newRow("one decimal is tens") << "Paletas"
                                         << "12,5" << qint64(1250) << false << false;
    QTest::newRow("a dot before two decimals") << "Paletas"
                                               << "5.00" << qint64(500) << false << false;
    // Zero reads as a number but is refused with the same message as an unreadable price.
    QTest::newRow("zero") << "Paletas"
                          << "0" << qint64(0) << false << true;
    QTest::newRow("with the sign") << " Pelotas "
                                   << "$ 2.000" << qint64(200000) << false << false;
  }
  // The ceiling itself is allowed: 999.999.999,99 is 99999999999 cents, and one cent more is
  // refused. A cents value of 0 marks a row that must be refused.
  void manualLinePastTheCeiling_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("at the ceiling") << "999.999.999,99" << qint64(99999999999);
    QTest::newRow("a cent past it") << "1.000.000.000" << qint64(0);
    // In cents this is 9223372036854775800, seven short of the largest qint64, so adding to it or
    // multiplying it would soon overflow. The ceiling has to stop it long before that.
    QTest::newRow("a total that would wrap") << "92.233.720.368.547.758" << qint64(0);
  }
  void manualLinePastTheCeiling() {
    QFETCH(QString, price);
    QFETCH(qint64, cents);
    const ManualChargeCheck check = checkManualCharge(QStringLiteral("Paletas"), price);
    // A price over the ceiling gets its own message, distinct from the one for a price that can't
    // be read.
    QCOMPARE(check.charge.has_value(), cents != 0);
    QCOMPARE(check.priceError,
             cents != 0 ? QString() : QStringLiteral("El monto máximo es $ 999.999.999,99"));
    if (check.charge) {
      QCOMPARE(check.charge->cents, cents);
    }
  }

  void manualLine() {
    QFETCH(QString, description);
    QFETCH(QString, price);
    QFETCH(qint64, cents);
    QFETCH(bool, descriptionRefused);
    QFETCH(bool, priceRefused);
    const ManualChargeCheck check = checkManualCharge(description, price);
    QCOMPARE(check.descriptionError.isEmpty(), !descriptionRefused);
    QCOMPARE(check.priceError.isEmpty(), !priceRefused);
    if (descriptionRefused) {
      QCOMPARE(check.descriptionError, QStringLiteral("Poné una descripción"));
    }
    if (priceRefused) {
      QCOMPARE(check.priceError, QStringLiteral("No se entiende el precio. Ej: 1500 o 1.500,50"));
    }
    // A charge exists exactly when neither field was refused, so its presence alone tells the
    // caller that the input is usable.
    QCOMPARE(check.charge.has_value(), !descriptionRefused && !priceRefused);
    if (check.charge) {
      QCOMPARE(check.charge->cents, cents);
      // The name is stored trimmed: " Pelotas " becomes "Pelotas".
      QCOMPARE(check.charge->name, description.trimmed());
    }
  }

  // The search box appears from the seventh active product on. Inactive ones don't count: six
  // active plus three inactive makes nine in the list and still no search.
  void searchAndChipsThresholds_data() {
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("inactive");
    QTest::addColumn<bool>("search");
    QTest::newRow("six") << 6 << 0 << false;
    QTest::newRow("seven") << 7 << 0 << true;
    QTest::newRow("six and inactive ones") << 6 << 3 << false;
  }
  void searchAndChipsThresholds() {
    QFETCH(int, active);
    QFETCH(int, inactive);
    QFETCH(bool, search);
    const QList<ProductOut> list = products(active, inactive);
    QCOMPARE(showsProductSearch(list), search);
    // No category and an empty search mean no filter, yet inactive products stay hidden.
    QCOMPARE(visibleProducts(list, std::nullopt, QString()).size(), active);
  }

  // One category gives nothing to choose between, so chips need at least two active ones.
  void chipsNeedTwoActiveCategories_data() {
    QTest::addColumn<QList<bool>>("active");
    QTest::addColumn<bool>("chips");
    QTest::newRow("one") << QList<bool>{true} << false;
    QTest::newRow("one and an inactive one") << QList<bool>{true, false} << false;
    QTest::newRow("two") << QList<bool>{true, true} << true;
  }
  void chipsNeedTwoActiveCategories() {
    QFETCH(QList<bool>, active);
    QFETCH(bool, chips);
    QList<ProductCategoryOut> categories;
    for (const bool on : active) {
      ProductCategoryOut category;
      // The size before appending serves as the id, giving "0", "1" and so on without repeats.
      category.id = QString::number(categories.size());
      category.active = on;
      categories << category;
    }
    // The inactive categories are filtered out first and the threshold applied to what remains, so
    // the two functions are checked as a chain.
    QCOMPARE(showsCategoryChips(activeCategories(categories)), chips);
  }

  // Covers both filters over one list, whose order the results keep. "Coca Zero" matches by
  // category and by text, yet stays out for being inactive.
  void visibleByCategoryAndSearch() {
    const QList<ProductOut> list{
        product("Coca", true, {}, "bebidas"), product("Coca Zero", false, {}, "bebidas"),
        product("Tostado", true, {}, "comida"), product("Agua con gas", true, {}, "bebidas")};
    const auto names = [](const QList<ProductOut> &shown) {
      QStringList n;
      for (const ProductOut &p : shown) {
        n << p.name;
      }
      return n;
    };
    QCOMPARE(names(visibleProducts(list, QString("bebidas"), QString())),
             QStringList({"Coca", "Agua con gas"}));
    // The search is trimmed, ignores case and matches anywhere in the name: "CO" is found in
    // "Coca" and in the "con" of "Agua con gas".
    QCOMPARE(names(visibleProducts(list, std::nullopt, QString("  CO  "))),
             QStringList({"Coca", "Agua con gas"}));
    // Category and search must both hold, so "coca" within "comida" leaves nothing.
    QCOMPARE(names(visibleProducts(list, QString("comida"), QString("coca"))), QStringList());
    // The empty-list text depends on the products given: with active ones around, the filters are
    // to blame; with inactive ones alone, the shop counts as having nothing to sell.
    QCOMPARE(noProductsText(list), QStringLiteral("Nada que coincida con la búsqueda."));
    QCOMPARE(
        noProductsText({product("Vieja", false)}),
        QStringLiteral("No hay productos en la tienda. Cargá productos o usá \"Otro consumo\"."));
  }

  // Zero and negative stock both read as sold out, and that text replaces the price. Uncounted
  // stock is never sold out and shows the price without a number of units.
  void productLine_data() {
    QTest::addColumn<std::optional<int>>("stock");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("outOfStock");
    QTest::newRow("none left") << std::optional<int>(0) << "Sin stock" << true;
    QTest::newRow("owed units") << std::optional<int>(-2) << "Sin stock" << true;
    QTest::newRow("not counted") << std::optional<int>() << "$1.500" << false;
    QTest::newRow("twelve") << std::optional<int>(12) << "$1.500 · 12 en stock" << false;
  }
  void productLine() {
    QFETCH(std::optional<int>, stock);
    QFETCH(QString, subtitle);
    QFETCH(bool, outOfStock);
    const ProductOut p = product("Coca", true, stock);
    QCOMPARE(productSubtitle(p), subtitle);
    QCOMPARE(isOutOfStock(p), outOfStock);
  }

  // Someone counts as present from 60 minutes before their start until 45 minutes after their
  // booking ends, both limits included. The rows sit on either side of each limit by one minute.
  void presence_data() {
    QTest::addColumn<QList<BookingOut>>("bookings");
    QTest::addColumn<QList<TournamentMatchOut>>("matches");
    QTest::addColumn<Names>("expected");
    using Matches = QList<TournamentMatchOut>;
    QTest::newRow("ended 45 minutes ago")
        << QList<BookingOut>{booking("b1", -135, -45, {"Ana"})} << Matches() << Names{"Ana"};
    QTest::newRow("ended 46 minutes ago")
        << QList<BookingOut>{booking("b1", -136, -46, {"Ana"})} << Matches() << Names{};
    QTest::newRow("starts in 60 minutes")
        << QList<BookingOut>{booking("b1", 60, 150, {"Ana"})} << Matches() << Names{"Ana"};
    QTest::newRow("starts in 61 minutes")
        << QList<BookingOut>{booking("b1", 61, 151, {"Ana"})} << Matches() << Names{};
    // The same user id makes one person even when the names differ. The booking that starts
    // earlier, at 30 against 40 minutes, supplies the name shown.
    QTest::newRow("one player on two courts")
        << QList<BookingOut>{booking("b1", 30, 120, {"Lucía"}, {"u-1"}),
                             booking("b2", 40, 130, {"Lucía G."}, {"u-1"})}
        << Matches() << Names{"Lucía"};
    // People without an account are merged by name, trimmed and ignoring case; the first spelling
    // is kept, without its blanks.
    QTest::newRow("walk-ins differing in case")
        << QList<BookingOut>{booking("b1", 30, 120, {}, {}, "  Juan "),
                             booking("b2", 40, 130, {}, {}, "JUAN")}
        << Matches() << Names{"Juan"};
    // Splitting "Caro/ /Dani" gives a blank middle piece, which is dropped. The second match
    // starts a minute too late, so Eva and Fer are missing.
    QTest::newRow("pairs split on the slash")
        << QList<BookingOut>{}
        << Matches{match("Ana / Bea", "Caro/ /Dani", 60), match("Eva", "Fer", 61)}
        << Names{"Ana", "Bea", "Caro", "Dani"};
    // People playing now come first, ordered by start: -30, then -5. The rest follow in the same
    // way, so "Antes", who started at -40 and has finished, comes after both but ahead of "Luego"
    // at 20.
    QTest::newRow("on court first, then by start")
        << QList<BookingOut>{booking("b1", 20, 110, {"Luego"}), booking("b2", -40, -10, {"Antes"}),
                             booking("b3", -30, 60, {"Jugando"})}
        << Matches{match("En torneo", "", -5, "in_progress")}
        << Names{"Jugando", "En torneo", "Antes", "Luego"};
    // Both bookings span the current time, so it is their status or tournament, not the window,
    // that leaves them out. A tournament's players are taken from its matches instead.
    BookingOut cancelled = booking("b1", 0, 90, {"Cancelada"});
    cancelled.status = QStringLiteral("cancelled");
    BookingOut ofTournament = booking("b2", 0, 90, {"Del torneo"});
    ofTournament.tournamentId = QStringLiteral("t-1");
    QTest::newRow("cancelled and tournament bookings")
        << QList<BookingOut>{cancelled, ofTournament} << Matches() << Names{};
  }
  void presence() {
    QFETCH(QList<BookingOut>, bookings);
    QFETCH(QList<TournamentMatchOut>, matches);
    QFETCH(Names, expected);
    QCOMPARE(namesOf(presentPlayersNear(sources(bookings, matches), now)), expected);
  }

  // Checks the details that the later steps need: place text, account, and the booking or
  // tournament id.
  void whatAPersonLooksLike() {
    const QList<PresentPlayer> people = presentPlayersNear(
        sources({booking("b1", -30, 60, {"Lucía", "Martín"}, {"u-1"})}, {match("Ana", "", 30)}),
        now);
    // Has to come before the at() calls: if the size is wrong the slot ends here instead of
    // reading past the end of the list.
    QCOMPARE(people.size(), 3);
    QCOMPARE(people.at(0).placeText, QStringLiteral("Cancha 1 · 17:30–19:00"));
    QVERIFY(people.at(0).onCourt);
    QCOMPARE(people.at(0).userId, std::optional<QString>("u-1"));
    // The booking has one user id for two names, so Martín has no account but keeps the booking
    // id, through which a tab of his can be found.
    QCOMPARE(people.at(1).userId, std::optional<QString>());
    QCOMPARE(people.at(1).bookingId, std::optional<QString>("b1"));
    QCOMPARE(people.at(2).placeText, QStringLiteral("Americano · Cancha 2"));
    QCOMPARE(people.at(2).tournamentId, std::optional<QString>("t-1"));
    // The note is the first part of the place text, before the dot: the court for a booking,
    // without its hours, and the tournament for a match, without its court.
    QCOMPARE(placeNote(people.at(0)), QStringLiteral("Cancha 1"));
    QCOMPARE(placeNote(people.at(2)), QStringLiteral("Americano"));
  }

  // An empty expected id means that no tab may be found. An account is looked up by user id;
  // anyone else needs both the booking and the name to match.
  void tabOfAPerson_data() {
    QTest::addColumn<PresentPlayer>("person");
    QTest::addColumn<QString>("expected");
    QTest::newRow("registered player")
        << PresentPlayer{.name = "Lucía", .userId = QString("u-1")} << "t-user";
    // Booking b-1 does have a tab for a "JUAN", but this Juan has an account, so he must not be
    // given a walk-in's tab on the strength of his name.
    QTest::newRow("registered without a tab")
        << PresentPlayer{.name = "Juan", .userId = QString("u-2"), .bookingId = QString("b-1")}
        << "";
    QTest::newRow("walk-in by booking and name")
        << PresentPlayer{.name = "juan", .bookingId = QString("b-1")} << "t-walk-in";
    QTest::newRow("another name on the booking")
        << PresentPlayer{.name = "Pedro", .bookingId = QString("b-1")} << "";
    // Without a booking the name alone isn't enough, though two open tabs are under "Juan".
    QTest::newRow("a tournament player")
        << PresentPlayer{.name = "Juan", .tournamentId = QString("t-1")} << "";
  }
  void tabOfAPerson() {
    QFETCH(PresentPlayer, person);
    QFETCH(QString, expected);
    // The tab for "Juan" on b-2 is placed before the right one, so a lookup that ignored the
    // booking would return the wrong tab.
    const QList<TabSummaryOut> open{tab("t-user", "u-1", {}, {}),
                                    tab("t-other-booking", {}, "b-2", "Juan"),
                                    tab("t-walk-in", {}, "b-1", "  JUAN  ")};
    QHash<QString, TabSummaryOut> byUser;
    byUser.insert("u-1", open.at(0));
    const std::optional<TabSummaryOut> found = tabFor(person, open, byUser);
    // No tab turns into a null string, which Qt treats as equal to the empty string of the table.
    QCOMPARE(found ? found->id : QString(), expected);
  }

  // Each row calls the function under test while the table is being filled, and the slot merely
  // compares whole targets, so a field set by mistake fails too.
  void answers_data() {
    QTest::addColumn<ConsumoTarget>("answer");
    QTest::addColumn<ConsumoTarget>("expected");
    QTest::newRow("a new tab for the typed name")
        << newTabTarget("  Mesa 4 ")
        << ConsumoTarget{.customerName = QString("Mesa 4"), .label = "Mesa 4"};
    // The third value of the search result, the e-mail, has no place in the target.
    QTest::newRow("a player of the search")
        << searchedPlayerTarget(PlayerSearchResult{"u-7", "Martín Ruiz", QString("m@x.com")})
        << ConsumoTarget{.userId = QString("u-7"), .label = "Martín Ruiz"};
    TabSummaryOut open = tab("t-3", {}, {}, QString("Mesa 9"));
    QTest::newRow("an open tab") << openTabTarget(open)
                                 << ConsumoTarget{.tabId = QString("t-3"), .label = "Mesa 9"};
    const PresentPlayer registered{.name = "Lucía",
                                   .placeText = "Cancha 1 · 17:30–19:00",
                                   .userId = QString("u-1"),
                                   .bookingId = QString("b-1")};
    // An existing tab replaces the user and booking ids, as in the charge request. The label stays
    // the person's name, "Lucía", not the tab's "Mesa 9".
    QTest::newRow("someone here with a tab")
        << presentPlayerTarget(registered, open)
        << ConsumoTarget{.tabId = QString("t-3"), .note = QString("Cancha 1"), .label = "Lucía"};
    QTest::newRow("a registered player here without one")
        << presentPlayerTarget(registered, std::nullopt)
        << ConsumoTarget{.userId = QString("u-1"),
                         .bookingId = QString("b-1"),
                         .note = QString("Cancha 1"),
                         .label = "Lucía"};
    // With no account, the name becomes the customer name, so a new tab can be opened under it.
    const PresentPlayer player{
        .name = "Ana", .placeText = "Americano · Cancha 2", .tournamentId = QString("t-1")};
    QTest::newRow("a tournament player without one")
        << presentPlayerTarget(player, std::nullopt)
        << ConsumoTarget{.customerName = QString("Ana"),
                         .tournamentId = QString("t-1"),
                         .note = QString("Americano"),
                         .label = "Ana"};
  }
  void answers() {
    QFETCH(ConsumoTarget, answer);
    QFETCH(ConsumoTarget, expected);
    QCOMPARE(answer, expected);
  }
};

QTEST_GUILESS_MAIN(ChargingLogicTest)
#include "test_charging_logic.moc"
