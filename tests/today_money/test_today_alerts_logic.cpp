/*
 * Checks the rules behind the alerts with plain data, without a window or a service. Small
 * builders make policies, emitters, tabs and products; a test puts them into today::AlertInputs,
 * calls today::alertCards and compares the texts, colours, routes and keys of the resulting cards.
 * Data left out gives no card, so a test fills in just what it is about. Time enters through the
 * inputs, so no result depends on the real clock. The last tests leave the cards and follow a
 * silence into the settings file and back.
 */
#include "core/storage/monotributo_snooze_store.h"
#include "core/theme/status_colors.h"
#include "models/stock_state.h"
#include "screens/today/alert_cards.h"
#include "support/test_waits.h"

#include <QTemporaryDir>

// The day view's alerts as cards from their data, the stock rule they share with the shop and
// the monotributo silences as the preferences keep them.

namespace {

// A fixed local time that serves both as the moment of the alerts and as the moment a silence was
// given.
const QDateTime now(QDate(2025, 3, 10), QTime(17, 0));

ClubPolicyOut policy(const QString &mode, const QString &type, qint64 deposit) {
  ClubPolicyOut p;
  p.paymentMode = mode;
  p.depositType = type;
  p.bookingDepositCents = deposit;
  return p;
}

// The title follows the share while the body follows the two amounts, so a test can change the
// share and keep the same body. The amounts themselves make about 0.857. Without an id the emitter
// goes by the key "main".
FiscalBillingStatus emitter(std::optional<double> share, bool near = true,
                            std::optional<QString> id = std::nullopt) {
  FiscalBillingStatus s;
  s.emitterId = id;
  s.label = QStringLiteral("Principal");
  s.total12mCents = 5852000000;
  s.capCents = 6828760000;
  s.percentOfCap = share;
  s.nearCap = near;
  return s;
}

// The name doubles as the id, and the default total of 100000 cents reads $1.000.
TabSummaryOut tab(const QString &name, const QDateTime &opened, qint64 total = 100000) {
  TabSummaryOut t;
  t.id = name;
  t.displayName = name;
  t.openedAt = opened;
  t.totalCents = total;
  return t;
}

// No stock value means the product is not tracked; no low value means it has no threshold.
ProductOut product(const QString &name, std::optional<int> stock, std::optional<int> low,
                   bool active = true) {
  ProductOut p;
  p.name = name;
  p.stockQty = stock;
  p.lowStockThreshold = low;
  p.active = active;
  return p;
}

// The inputs with one near-cap emitter whose silence has been read.
today::AlertInputs monotributo(double share, std::optional<MonotributoSnooze> silence,
                               const QDateTime &at = now) {
  // The silences have three states: no entry means not read yet, an entry without a value means
  // read and not silenced, and a value is a silence. The insert below makes an entry even for an
  // empty silence, and without it there would be no card.
  today::AlertInputs inputs;
  inputs.billing = {emitter(share)};
  inputs.silences.insert(QStringLiteral("main"), silence);
  inputs.now = at;
  return inputs;
}

QStringList keysOf(const QList<today::AlertCardValue> &cards) {
  QStringList keys;
  for (const today::AlertCardValue &card : cards)
    keys << card.key;
  return keys;
}

} // namespace

// QTest needs these types registered to hold them in data columns. The macro has to stand outside
// any namespace and ahead of the tests that use the types.
Q_DECLARE_METATYPE(ClubPolicyOut)
Q_DECLARE_METATYPE(ProductOut)
Q_DECLARE_METATYPE(StockState)
Q_DECLARE_METATYPE(std::optional<MonotributoSnooze>)

class TestTodayAlertsLogic : public QObject {
  Q_OBJECT
private slots:
  // The card needs three things together: a mode that asks for a deposit, a fixed type and an
  // amount of zero. One cent is enough to drop it, and a zero amount is no fault when the deposit
  // is a percentage.
  void depositRule_data() {
    QTest::addColumn<ClubPolicyOut>("policy");
    QTest::addColumn<bool>("shown");
    QTest::newRow("fixed at zero") << policy("cash_with_deposit", "fixed", 0) << true;
    QTest::newRow("fixed at one cent") << policy("cash_with_deposit", "fixed", 1) << false;
    QTest::newRow("a percentage") << policy("cash_with_deposit", "percent", 0) << false;
    QTest::newRow("no deposit asked") << policy("cash_only", "fixed", 0) << false;
  }
  void depositRule() {
    QFETCH(ClubPolicyOut, policy);
    QFETCH(bool, shown);
    today::AlertInputs inputs;
    inputs.policy = policy;
    const QList<today::AlertCardValue> cards = today::alertCards(inputs);
    QCOMPARE(cards.size(), shown ? 1 : 0);
    if (shown) {
      QCOMPARE(cards[0].title, QStringLiteral("Seña sin monto"));
      QCOMPARE(cards[0].color, theme::status::alert);
      QCOMPARE(cards[0].actionLabel, QStringLiteral("Configurar"));
      QCOMPARE(cards[0].actionRoute, QStringLiteral("/settings"));
      // Without a silence key, this card offers nothing to silence it by, unlike the monotributo
      // one.
      QVERIFY(!cards[0].silenceKey);
    }
  }

  void noPolicyNoDepositCard() { QVERIFY(today::alertCards({}).isEmpty()); }

  // Shares are cut down, not rounded: 0.857 gives 85 and 0.999 gives 99, so 100 is not shown
  // early. Yet 0.29 times 100 is slightly under 29 in binary floating point, and plain truncation
  // would give 28; the result must be 29.
  void wholePercent_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<qint64>("percent");
    QTest::newRow("0.29") << 0.29 << qint64(29);
    QTest::newRow("0.57") << 0.57 << qint64(57);
    QTest::newRow("0.857") << 0.857 << qint64(85);
    QTest::newRow("0.8") << 0.8 << qint64(80);
    QTest::newRow("0.999") << 0.999 << qint64(99);
    QTest::newRow("0.0") << 0.0 << qint64(0);
  }
  void wholePercent() {
    QFETCH(double, share);
    QFETCH(qint64, percent);
    QCOMPARE(today::wholePercent(share), percent);
  }

  // Exactly 1.0 already counts as over the cap: the title drops the percentage and the colour goes
  // from attention to alert.
  void monotributoTexts_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("near") << 0.857 << QStringLiteral("Monotributo: Principal al 85% del tope")
                          << theme::status::attention;
    QTest::newRow("binary fraction")
        << 0.29 << QStringLiteral("Monotributo: Principal al 29% del tope")
        << theme::status::attention;
    QTest::newRow("at the cap") << 1.0 << QStringLiteral("Monotributo: Principal superó el tope")
                                << theme::status::alert;
  }
  void monotributoTexts() {
    QFETCH(double, share);
    QFETCH(QString, title);
    QFETCH(QRgb, color);
    const QList<today::AlertCardValue> cards = today::alertCards(monotributo(share, std::nullopt));
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards[0].title, title);
    QCOMPARE(cards[0].color, color);
    // 5852000000 and 6828760000 cents shown as whole pesos, the same for each row whatever its
    // share.
    QCOMPARE(cards[0].body, QStringLiteral("$58.520.000 de $68.287.600 en los últimos 12 meses"));
    QCOMPARE(cards[0].actionRoute, QStringLiteral("/settings/fiscal-config"));
    QCOMPARE(cards[0].silenceKey, std::optional<QString>(QStringLiteral("main")));
    QCOMPARE(cards[0].over, share >= 1.0);
  }

  // The nearCap flag decides, not the share: "far" is at 1.4 and has its silence read, but gets no
  // card. "unread" is near the cap but has no entry in silences, so it waits. "e-2" meets both
  // conditions.
  void onlyNearCapEmittersWithTheirSilenceRead() {
    today::AlertInputs inputs;
    inputs.billing = {emitter(1.4, false, QStringLiteral("far")),
                      emitter(0.9, true, QStringLiteral("unread")),
                      emitter(0.9, true, QStringLiteral("e-2"))};
    inputs.silences.insert(QStringLiteral("e-2"), std::nullopt);
    inputs.silences.insert(QStringLiteral("far"), std::nullopt);
    QCOMPARE(keysOf(today::alertCards(inputs)), QStringList{QStringLiteral("monotributo_e-2")});
    QCOMPARE(today::alertCards(inputs)[0].silenceKey,
             std::optional<QString>(QStringLiteral("e-2")));
  }

  void silences_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<std::optional<MonotributoSnooze>>("silence");
    QTest::addColumn<qint64>("later");
    QTest::addColumn<bool>("shown");
    // The second field tells whether the emitter was over the cap when it was silenced.
    const MonotributoSnooze below{now, false};
    const MonotributoSnooze over{now, true};
    // In seconds, 86400. A silence lasts 7 of them, 604800: at 604799 the card is still hidden and
    // at 604800 it is back. Crossing the cap ends a silence given below it at once, while one
    // given over the cap holds until its 7 days are up.
    const qint64 day = 24 * 3600;
    QTest::newRow("silenced below, still below") << 0.9 << std::optional(below) << day << false;
    QTest::newRow("silenced below, a second short of 7 days")
        << 0.9 << std::optional(below) << 7 * day - 1 << false;
    QTest::newRow("silenced below, 7 days on") << 0.9 << std::optional(below) << 7 * day << true;
    QTest::newRow("silenced below, over the cap the next day")
        << 1.0 << std::optional(below) << day << true;
    QTest::newRow("silenced over, still over") << 1.02 << std::optional(over) << 6 * day << false;
    QTest::newRow("silenced over, 7 days on") << 1.02 << std::optional(over) << 7 * day << true;
    QTest::newRow("never silenced")
        << 0.9 << std::optional<MonotributoSnooze>() << qint64(0) << true;
  }
  void silences() {
    QFETCH(double, share);
    QFETCH(std::optional<MonotributoSnooze>, silence);
    QFETCH(qint64, later);
    QFETCH(bool, shown);
    QCOMPARE(today::alertCards(monotributo(share, silence, now.addSecs(later))).size(),
             shown ? 1 : 0);
  }

  // Up to three names are written out and the rest become a number: five tabs give three names and
  // "y 2 más". The total still covers all five, 500000 cents or $5.000.
  void overdueTabs_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::newRow("one") << 1 << QStringLiteral("1 cuenta sin cobrar de días anteriores")
                         << QStringLiteral("Mesa 1 — total $1.000");
    QTest::newRow("three") << 3 << QStringLiteral("3 cuentas sin cobrar de días anteriores")
                           << QStringLiteral("Mesa 1, Mesa 2, Mesa 3 — total $3.000");
    QTest::newRow("five") << 5 << QStringLiteral("5 cuentas sin cobrar de días anteriores")
                          << QStringLiteral("Mesa 1, Mesa 2, Mesa 3 y 2 más — total $5.000");
  }
  void overdueTabs() {
    QFETCH(int, count);
    QFETCH(QString, title);
    QFETCH(QString, body);
    today::AlertInputs inputs;
    inputs.now = now;
    // Ten minutes before midnight local time, handed over in UTC. In a zone three hours behind UTC
    // that is already 02:50 of the next date, so the rule must compare local days to find these
    // tabs overdue.
    const QDateTime lastNight(now.date().addDays(-1), QTime(23, 50));
    for (int i = 1; i <= count; ++i)
      inputs.openTabs << tab(QStringLiteral("Mesa %1").arg(i), lastNight.toUTC());
    // Opened after midnight: not overdue.
    inputs.openTabs << tab(QStringLiteral("Hoy"), QDateTime(now.date(), QTime(0, 0)), 999900);
    // Today's tab would show itself if it were counted, both in the number of tabs and through its
    // odd 999900 in the total.
    const QList<today::AlertCardValue> cards = today::alertCards(inputs);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards[0].title, title);
    QCOMPARE(cards[0].body, body);
    QCOMPARE(cards[0].color, theme::status::attention);
    QVERIFY(cards[0].actionLabel.isEmpty());
  }

  // Zero or less is out, even with no threshold. Above zero, a stock equal to the threshold is
  // already low: 3 against 3 is low, 3 against 2 is normal. An untracked product is unlimited
  // whatever its threshold.
  void stockState_data() {
    QTest::addColumn<ProductOut>("product");
    QTest::addColumn<StockState>("state");
    QTest::newRow("at the threshold") << product("a", 3, 3) << StockState::low;
    QTest::newRow("above the threshold") << product("a", 3, 2) << StockState::normal;
    QTest::newRow("zero whatever the threshold")
        << product("a", 0, std::nullopt) << StockState::out;
    QTest::newRow("below zero") << product("a", -2, 5) << StockState::out;
    QTest::newRow("no threshold") << product("a", 1, std::nullopt) << StockState::normal;
    QTest::newRow("not tracked") << product("a", std::nullopt, 5) << StockState::unlimited;
  }
  void stockState() {
    QFETCH(ProductOut, product);
    QFETCH(StockState, state);
    QCOMPARE(stockStateOf(product), state);
  }

  // In the second row two are out, Agua and Cerveza, and three are low: Gatorade 2 of 5, Grip 1 of
  // 1 and Pelotas 4 of 4. Viejo is inactive and Café untracked. The names keep the order of the
  // list, not of the state, and one product out is enough for the alert colour.
  void stockCard_data() {
    QTest::addColumn<QList<ProductOut>>("products");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("low only") << QList<ProductOut>{product("Agua", 3, 3), product("Toalla", 3, 2)}
                              << QStringLiteral("Stock: 1 por agotarse") << QStringLiteral("Agua")
                              << theme::status::attention;
    QTest::newRow("out and low, inactive left out")
        << QList<ProductOut>{product("Agua", 0, 3),    product("Gatorade", 2, 5),
                             product("Cerveza", 0, 1), product("Viejo", 0, 1, false),
                             product("Grip", 1, 1),    product("Café", std::nullopt, 1),
                             product("Pelotas", 4, 4)}
        << QStringLiteral("Stock: 2 sin stock · 3 por agotarse")
        << QStringLiteral("Agua, Gatorade, Cerveza y 2 más") << theme::status::alert;
  }
  void stockCard() {
    QFETCH(QList<ProductOut>, products);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QRgb, color);
    today::AlertInputs inputs;
    inputs.products = products;
    const QList<today::AlertCardValue> cards = today::alertCards(inputs);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards[0].title, title);
    QCOMPARE(cards[0].body, body);
    QCOMPARE(cards[0].color, color);
    QCOMPARE(cards[0].actionRoute, QStringLiteral("/settings/shop"));
  }

  // One card of each kind, to fix their order on the page: deposit, monotributo, overdue tabs,
  // stock.
  void cardsInPageOrder() {
    today::AlertInputs inputs = monotributo(0.9, std::nullopt);
    inputs.policy = policy("cash_with_deposit", "fixed", 0);
    inputs.openTabs = {tab(QStringLiteral("Mesa"), now.addDays(-1))};
    inputs.products = {product("Agua", 0, 1)};
    QCOMPARE(keysOf(today::alertCards(inputs)),
             (QStringList{"deposit", "monotributo_main", "overdueTabs", "stock"}));
  }

  void silenceIsStoredUnderTheEmitterKey() {
    // Declared before the settings, so the folder outlives them and is still there if they write
    // the file on destruction.
    QTemporaryDir dir;
    // Shared with the store, so the raw value can be read back here through the same object.
    auto settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("prefs.ini")),
                                                QSettings::IniFormat);
    MonotributoSnoozeStore store(settings);
    QCOMPARE(store.read(QStringLiteral("main")), std::nullopt);
    store.write(QStringLiteral("main"), now, true);
    // The stored form is the time in milliseconds, a bar, and 1 for over the cap or 0 for below.
    QCOMPARE(settings->value(QStringLiteral("monotributo_snooze_main")).toString(),
             QString::number(now.toMSecsSinceEpoch()) + QStringLiteral("|1"));
    QCOMPARE(store.read(QStringLiteral("main")), std::optional(MonotributoSnooze{now, true}));
    QCOMPARE(store.read(QStringLiteral("e-2")), std::nullopt);
  }

  // A value without the flag is read as silenced below the cap. One whose time is not a number
  // gives no silence, and neither does an empty one, so the card is shown.
  void silenceParsing_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<MonotributoSnooze>>("silence");
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    QTest::newRow("over") << millis + "|1" << std::optional(MonotributoSnooze{now, true});
    QTest::newRow("below") << millis + "|0" << std::optional(MonotributoSnooze{now, false});
    QTest::newRow("no flag") << millis << std::optional(MonotributoSnooze{now, false});
    QTest::newRow("not a time") << "ayer|1" << std::optional<MonotributoSnooze>();
    QTest::newRow("empty") << "" << std::optional<MonotributoSnooze>();
  }
  void silenceParsing() {
    QFETCH(QString, value);
    QFETCH(std::optional<MonotributoSnooze>, silence);
    QCOMPARE(MonotributoSnoozeStore::parse(value), silence);
  }
};

// No widgets are created here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestTodayAlertsLogic)
#include "test_today_alerts_logic.moc"
