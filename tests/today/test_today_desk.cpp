// The day view's running business as real widgets and tables: open tabs and the tabs settled
// today, the bookings about to start, the WhatsApp button, and the rules of the live court sheet.
#include "core/format/money_format.h"
#include "core/theme/status_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/today/today_initial_badge.h"
#include "screens/today/today_open_tabs_section.h"
#include "screens/today/today_panel.h"
#include "screens/today/today_session_rules.h"
#include "screens/today/today_settled_panel.h"
#include "screens/today/today_tab_row.h"
#include "screens/today/today_upcoming_rules.h"
#include "screens/today/today_upcoming_section.h"
#include "screens/today/today_whatsapp_button.h"
#include "screens/today/today_whatsapp_rules.h"
#include "support/test_waits.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// A fixed day keeps the time rules independent of the clock, as each rule is given its "now" or
// its midnight as an argument.
const QDate day(2025, 3, 10);

QDateTime at(const QDate &date, int hour, int minute) {
  return QDateTime(date, QTime(hour, minute));
}

// Unless told otherwise a tab is in pesos with nothing paid. The item count of 2 is what the
// plural caption "2 ítems" is checked against.
TabSummaryOut tab(const QString &id, const QString &name, qint64 total, qint64 paid = 0,
                  const QString &currency = QStringLiteral("ARS")) {
  TabSummaryOut t;
  t.id = id;
  t.displayName = name;
  t.totalCents = total;
  t.paidCents = paid;
  t.currency = currency;
  t.itemCount = 2;
  return t;
}

// The customer stays optional in customerName, so a missing name and an empty one remain two
// cases. Only the display name falls back to "Cliente".
TabSummaryOut walkIn(const QString &id, std::optional<QString> customer,
                     std::optional<QString> booking, std::optional<QString> user = std::nullopt) {
  TabSummaryOut t = tab(id, customer.value_or(QStringLiteral("Cliente")), 1000);
  t.customerName = customer;
  t.bookingId = booking;
  t.userId = user;
  return t;
}

// The customer's name is built from the id, so booking "b-1" shows as "Cliente b-1". Tests about
// the customer overwrite it.
BookingOut booking(const QString &id, const QDateTime &startsAt,
                   const QString &status = QStringLiteral("booked")) {
  BookingOut b;
  b.id = id;
  b.courtId = QStringLiteral("court-1");
  b.status = status;
  b.startsAt = startsAt;
  // Ninety minutes: a start at 18:00 ends at 19:30.
  b.endsAt = startsAt.addSecs(90 * 60);
  b.externalCustomerName = QStringLiteral("Cliente ") + id;
  return b;
}

// A conversation without any message has no last time, which is different from an old one.
WhatsappConversationOut conversation(const QString &status, std::optional<QDateTime> last) {
  WhatsappConversationOut c;
  c.status = status;
  c.lastMessageAt = last;
  return c;
}

void tap(QWidget *widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Comparing ids checks which bookings were kept and their order in one step.
QStringList ids(const QList<BookingOut> &bookings) {
  QStringList out;
  for (const BookingOut &b : bookings)
    out << b.id;
  return out;
}

using Tabs = QList<TabSummaryOut>;
using Bookings = QList<BookingOut>;
using Conversations = QList<WhatsappConversationOut>;
using Players = QList<today::SessionPlayer>;

} // namespace

// Lets an optional string be a test column, so that rows can tell an absent value from an empty
// one.
Q_DECLARE_METATYPE(std::optional<QString>)

class TodayDeskTest : public QObject {
  Q_OBJECT

private slots:
  void openTabRowsAndWhatIsLeftToCollect() {
    TodayOpenTabsSection section;
    section.resize(600, 400);
    section.show();
    // The arguments are the open tabs, whether the load failed, and the tabs settled today.
    // Lucía's tab has 5000 in total and 2000 paid, so 3000 is left to collect.
    section.update({tab("t-1", "Lucía", 5000, 2000), tab("t-2", "", 1500, 0, "USD"),
                    tab("t-3", "Mesa 4", 700)},
                   false, {});
    const QList<TodayTabRow *> rows = section.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0]->nameLabel()->fullText(), QStringLiteral("Lucía"));
    QCOMPARE(rows[0]->badge()->letter(), QStringLiteral("L"));
    QCOMPARE(rows[0]->balanceLabel()->text(), formatMoneyCents(3000));
    QCOMPARE(rows[0]->countLabel()->text(), QStringLiteral("2 ítems"));
    // A tab with an empty name has no initial to show, so its badge falls back to a question mark.
    QCOMPARE(rows[1]->badge()->letter(), QStringLiteral("?"));
    QCOMPARE(rows[1]->balanceLabel()->text(), formatMoneyCents(1500, "USD"));
    // Balances, pesos first: 3000 + 700 pesos, then the dollars.
    QCOMPARE(section.totalLabel()->text(),
             formatMoneyCents(3700) + QStringLiteral(" + ") + formatMoneyCents(1500, "USD"));
    QVERIFY(section.listPanel()->isVisible());
    QVERIFY(!section.emptyPanel()->isVisible());

    // A reload keeps each tab's row, in the new order.
    TodayTabRow *lucia = rows[0];
    // The same id comes back fully paid and in second place, while t-2 is gone. That leaves two
    // rows, with Lucía's moved from index 0 to 1.
    TabSummaryOut one = tab("t-1", "Lucía", 5000, 5000);
    one.itemCount = 1;
    section.update({tab("t-3", "Mesa 4", 700), one}, false, {});
    QCOMPARE(section.rows().size(), 2);
    // Compares pointers: the very same widget must be reused for t-1, not an equal new one.
    QCOMPARE(section.rows()[1], lucia);
    QCOMPARE(lucia->countLabel()->text(), QStringLiteral("1 ítem"));

    QSignalSpy opened(&section, &TodayOpenTabsSection::tabOpened);
    tap(lucia);
    QCOMPARE(opened.size(), 1);
    // The signal carries the tab's id, the one thing its receiver gets to find the tab.
    QCOMPARE(opened[0][0].toString(), QStringLiteral("t-1"));
  }

  void noTabsOrAFailedFirstLoad_data() {
    QTest::addColumn<Tabs>("open");
    QTest::addColumn<bool>("failed");
    // Holds the object name of the one panel that should be visible.
    QTest::addColumn<QString>("shown");
    QTest::newRow("loading first") << Tabs{} << false << "todayOpenTabsEmpty";
    QTest::newRow("none open") << Tabs{} << false << "todayOpenTabsEmpty";
    // A failure with no tabs to show has its own panel, so it can't be taken for a day without
    // open tabs.
    QTest::newRow("failed with none earlier") << Tabs{} << true << "todayOpenTabsError";
    QTest::newRow("some") << Tabs{tab("t-1", "Ana", 100)} << false << "todayOpenTabsList";
  }
  void noTabsOrAFailedFirstLoad() {
    QFETCH(Tabs, open);
    QFETCH(bool, failed);
    QFETCH(QString, shown);
    TodayOpenTabsSection section;
    section.show();
    section.update(open, failed, {});
    // Each panel's visibility is compared with whether it is the expected one, so two panels shown
    // together fail as surely as none.
    for (QWidget *panel : {section.errorPanel(), section.emptyPanel(), section.listPanel()})
      QCOMPARE(panel->isVisible(), panel->objectName() == shown);
    QSignalSpy retry(&section, &TodayOpenTabsSection::retryRequested);
    if (failed) {
      // The retry button is tapped only in the failed case, where its panel is on screen.
      tap(section.findChild<MaterialButton *>(QStringLiteral("todayOpenTabsRetry")));
      QCOMPARE(retry.size(), 1);
    }
    QSignalSpy charge(&section, &TodayOpenTabsSection::chargeRequested);
    // Charging has to work in every row of the table: with tabs, without them and after a failed
    // load.
    tap(section.chargeButton());
    QCOMPARE(charge.size(), 1);
  }

  void settledTodayFoldsAndCaptionsHowItWasPaid() {
    TodayOpenTabsSection section;
    section.resize(600, 600);
    section.show();
    TodaySettledPanel *panel = section.settledPanel();
    section.update({}, false, {});
    // With nothing settled the whole panel is hidden, header included.
    QVERIFY(!panel->isVisible());

    // Settled with only 2000 of 5000 paid, so that total, paid and balance all differ and a sum of
    // the wrong field would show.
    TabSummaryOut mp = tab("s-1", "Lucía", 5000, 2000);
    mp.paymentMethod = QStringLiteral("mercadopago");
    TabSummaryOut other = tab("s-2", "Mesa 4", 1200, 1200);
    other.paymentMethod = QStringLiteral("otro");
    // No payment method is set here, which is the case that hides the method label.
    const TabSummaryOut none = tab("s-3", "Beto", 300, 300);
    section.update({}, false, {mp, other, none});
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->titleLabel()->text(), QStringLiteral("Cobradas hoy · 3"));
    // The header adds the tabs' totals, not what was left on them.
    QCOMPARE(panel->totalLabel()->text(), formatMoneyCents(6500));
    QVERIFY(!panel->isUnfolded());
    // While folded the panel reports no rows at all, and they appear once the header is tapped.
    QVERIFY(panel->rows().isEmpty());

    tap(panel->header());
    QVERIFY(panel->isUnfolded());
    const QList<TodaySettledRow *> rows = panel->rows();
    QCOMPARE(rows.size(), 3);
    // A known method is shortened for the caption, while "otro" in the next row is shown as it
    // came.
    QCOMPARE(rows[0]->methodLabel()->text(), QStringLiteral("MP"));
    QCOMPARE(rows[1]->methodLabel()->text(), QStringLiteral("otro"));
    QVERIFY(!rows[2]->methodLabel()->isVisible());
    QCOMPARE(rows[0]->totalLabel()->text(), formatMoneyCents(5000));

    // Unfolded stays unfolded through a reload.
    section.update({}, false, {mp, other, none});
    QVERIFY(panel->isUnfolded());
    QSignalSpy opened(&section, &TodayOpenTabsSection::tabOpened);
    // The rows are asked for again after the reload. The tap lands in the settled panel, yet the
    // section is what emits tabOpened, the same signal as for an open tab.
    tap(panel->rows()[1]);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("s-2"));
    tap(panel->header());
    QVERIFY(panel->rows().isEmpty());
  }

  void upcomingWithinThreeHours_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<Bookings>("todays");
    QTest::addColumn<Bookings>("tomorrows");
    QTest::addColumn<QStringList>("listed");
    const QDate tomorrow = day.addDays(1);
    // The window ends at 23:59, so both bookings are in. They are given late first to show that
    // the result is sorted by start.
    QTest::newRow("20:59 sees 23:30")
        << at(day, 20, 59)
        << Bookings{booking("late", at(day, 23, 30)), booking("early", at(day, 21, 0))}
        << Bookings{} << QStringList{"early", "late"};
    // The window runs from 22:00 to 01:00: 00:30 is in, 01:30 is out and 20:00 has passed. The
    // booking with id "both" comes in the two lists and must be listed once.
    QTest::newRow("22:00 sees tomorrow's 00:30 once")
        << at(day, 22, 0)
        << Bookings{booking("both", at(day, 23, 0)), booking("gone", at(day, 20, 0))}
        << Bookings{booking("after", at(tomorrow, 0, 30)), booking("both", at(day, 23, 0)),
                    booking("far", at(tomorrow, 1, 30))}
        << QStringList{"both", "after"};
    // Both ends are open. From 12:00 the limit is 15:00, so 12:00 and 15:00 drop out and 14:59
    // stays.
    QTest::newRow("exactly three hours and now are out")
        << at(day, 12, 0)
        << Bookings{booking("edge", at(day, 15, 0)), booking("now", at(day, 12, 0)),
                    booking("in", at(day, 14, 59))}
        << Bookings{} << QStringList{"in"};
    // The cancelled booking at 13:00 falls inside the window, so only its status can keep it out.
    QTest::newRow("only booked ones")
        << at(day, 12, 0)
        << Bookings{booking("cancelled", at(day, 13, 0), QStringLiteral("cancelled")),
                    booking("kept", at(day, 13, 30))}
        << Bookings{} << QStringList{"kept"};
  }
  void upcomingWithinThreeHours() {
    QFETCH(QDateTime, now);
    QFETCH(Bookings, todays);
    QFETCH(Bookings, tomorrows);
    QFETCH(QStringList, listed);
    QCOMPARE(ids(today::upcomingBookings(todays, tomorrows, now)), listed);
  }

  void tomorrowCountsFromNine_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("20:59") << at(day, 20, 59) << false;
    // Three hours after 21:00 is midnight, and the answer is already true at that minute. One
    // minute earlier the window still ends at 23:59 on the same day.
    QTest::newRow("21:00") << at(day, 21, 0) << true;
    QTest::newRow("23:59") << at(day, 23, 59) << true;
    // After midnight the window ends at 03:00 of the same new day, so the answer turns back to
    // false.
    QTest::newRow("00:00") << at(day, 0, 0) << false;
  }
  void tomorrowCountsFromNine() {
    QFETCH(QDateTime, now);
    QFETCH(bool, reaches);
    QCOMPARE(today::upcomingReachesTomorrow(now), reaches);
  }

  void upcomingSectionTakesNoRoomWithoutBookings() {
    TodayUpcomingSection section;
    // Shown first, so that the hiding checked below is the work of update with an empty list.
    section.show();
    section.update({});
    QVERIFY(!section.isVisible());
    // Each entry pairs a booking with the court name to display, since the booking itself holds
    // only a court id.
    section.update({{booking("b-1", at(day, 18, 30)), QStringLiteral("Cancha 2")},
                    {booking("b-2", at(day, 19, 0)), QStringLiteral("Cancha")}});
    QVERIFY(section.isVisible());
    const QList<TodayUpcomingRow *> rows = section.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->timeLabel()->text(), QStringLiteral("18:30"));
    QCOMPARE(rows[0]->nameLabel()->fullText(), QStringLiteral("Cliente b-1"));
    QCOMPARE(rows[1]->courtLabel()->text(), QStringLiteral("Cancha"));
    QSignalSpy bookings(&section, &TodayUpcomingSection::bookingsRequested);
    tap(section.findChild<MaterialButton *>(QStringLiteral("todayUpcomingBookings")));
    QCOMPARE(bookings.size(), 1);
  }

  void whatsappButtonLook_data() {
    QTest::addColumn<Conversations>("conversations");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QRgb>("badgeColor");
    // The start of the day is the bound for "today": a last message at exactly this time counts,
    // one a second earlier does not.
    const QDateTime midnight = at(day, 0, 0);
    const QString green = QStringLiteral("Conversaciones de WhatsApp");
    // Clients waiting for a person win over active chats, and their last message's age plays no
    // part: none at all and three days ago both count. The active chat is left out of the badge,
    // which says 2.
    QTest::newRow("two waiting") << Conversations{conversation("handoff", std::nullopt),
                                                  conversation("handoff", midnight.addDays(-3)),
                                                  conversation("active", midnight.addSecs(3600))}
                                 << "support_agent" << theme::status::alert
                                 << "2 clientes esperan atención del club en WhatsApp"
                                 << "2" << theme::status::alert;
    // One client alone gets the singular sentence instead of a number in the tooltip.
    QTest::newRow("one waiting") << Conversations{conversation("handoff", midnight)}
                                 << "support_agent" << theme::status::alert
                                 << "Un cliente espera atención del club en WhatsApp"
                                 << "1" << theme::status::alert;
    // Three active chats from 00:00 to 23:59 are counted. The closed one is not, although its last
    // message is also from today.
    QTest::newRow("three active today")
        << Conversations{conversation("active", midnight), conversation("active", at(day, 9, 0)),
                         conversation("active", at(day, 23, 59)),
                         conversation("closed", at(day, 10, 0))}
        << "chat" << theme::status::whatsapp << green << "3" << theme::status::whatsappBadge;
    // Closed, one second before midnight and without messages: none is counted, so the badge text
    // is empty rather than "0".
    QTest::newRow("closed or older")
        << Conversations{conversation("closed", at(day, 10, 0)),
                         conversation("active", midnight.addSecs(-1)),
                         conversation("active", std::nullopt)}
        << "chat" << theme::status::whatsapp << green << "" << theme::status::whatsappBadge;
  }
  void whatsappButtonLook() {
    QFETCH(Conversations, conversations);
    QFETCH(QString, icon);
    QFETCH(QRgb, background);
    QFETCH(QString, tooltip);
    QFETCH(QString, badge);
    QFETCH(QRgb, badgeColor);
    QWidget page;
    page.resize(400, 600);
    auto *button = new TodayWhatsappButton(&page);
    page.show();
    // The second argument is the start of the day, not the current time.
    button->setLook(today::whatsappButtonLook(conversations, at(day, 0, 0)));
    QCOMPARE(button->iconName(), icon);
    QCOMPARE(button->metrics().background, theme::color(background));
    QCOMPARE(button->toolTip(), tooltip);
    QCOMPARE(button->accessibleName(), tooltip);
    QCOMPARE(button->badgeText(), badge);
    QCOMPARE(button->look().badgeColor, badgeColor);
    // Drawn over the button's corner: the badge's pixels differ from a button without one.
    const QImage drawn = button->grab().toImage();
    // A pixel four in from the right edge and four from the top, where the button itself paints
    // nothing. It has colour only when a badge covers it.
    const QColor corner = drawn.pixelColor(drawn.width() - 4, 4);
    QCOMPARE(corner.alpha() > 0, !badge.isEmpty());
  }

  void playersOfTheBooking_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("userIds");
    QTest::addColumn<std::optional<QString>>("customer");
    QTest::addColumn<Players>("players");
    // Names and accounts are paired by position, so with one account for two names Beto is left
    // without a user.
    QTest::newRow("two names, one account")
        << QStringList{"Ana", "Beto"} << QStringList{"u-1"} << std::optional<QString>()
        << Players{{"Ana", QString("u-1")}, {"Beto", std::nullopt}};
    // The customer's name is used only when the booking has no participant names. Here "Mostrador"
    // adds no player.
    QTest::newRow("names win over the customer")
        << QStringList{"Ana"} << QStringList{"u-1"} << std::optional<QString>("Mostrador")
        << Players{{"Ana", QString("u-1")}};
    QTest::newRow("walk-in customer")
        << QStringList{} << QStringList{} << std::optional<QString>("Carla")
        << Players{{"Carla", std::nullopt}};
    // An empty customer name counts as nobody, so no nameless player appears.
    QTest::newRow("empty customer")
        << QStringList{} << QStringList{} << std::optional<QString>("") << Players{};
    // An account id without a name at the same position makes no player either.
    QTest::newRow("nobody") << QStringList{} << QStringList{"u-9"} << std::optional<QString>()
                            << Players{};
  }
  void playersOfTheBooking() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, userIds);
    QFETCH(std::optional<QString>, customer);
    QFETCH(Players, players);
    BookingOut b = booking("b-1", at(day, 18, 0));
    b.participantDisplayNames = names;
    b.participantUserIds = userIds;
    // Replaces the name the booking helper filled in, also when the column is absent. Otherwise
    // the "nobody" row would find a customer.
    b.externalCustomerName = customer;
    QCOMPARE(today::sessionPlayers(b), players);
  }

  void whereTheBookingCameFrom_data() {
    QTest::addColumn<std::optional<QString>>("customer");
    QTest::addColumn<std::optional<QString>>("tournamentId");
    QTest::addColumn<std::optional<QString>>("tournamentName");
    QTest::addColumn<QString>("origin");
    const std::optional<QString> none;
    // With neither a tournament nor a customer, the booking is taken as made by a player in the
    // app.
    QTest::newRow("app") << none << none << none << "Reserva por la app";
    QTest::newRow("desk") << std::optional<QString>("Carla") << none << none
                          << "Reserva del mostrador";
    // Here the presence of the customer decides, not the text: an empty name still means the desk,
    // whereas the player list treats it as nobody.
    QTest::newRow("desk, empty name")
        << std::optional<QString>("") << none << none << "Reserva del mostrador";
    // The tournament wins over the customer, and its own name becomes the text.
    QTest::newRow("tournament") << std::optional<QString>("Carla") << std::optional<QString>("t-1")
                                << std::optional<QString>("Copa Otoño") << "Copa Otoño";
    // The tournament's id is what decides, so a missing name falls back to the plain word and not
    // to the app or desk text.
    QTest::newRow("tournament without name")
        << none << std::optional<QString>("t-1") << none << "Torneo";
  }
  void whereTheBookingCameFrom() {
    QFETCH(std::optional<QString>, customer);
    QFETCH(std::optional<QString>, tournamentId);
    QFETCH(std::optional<QString>, tournamentName);
    QFETCH(QString, origin);
    BookingOut b = booking("b-1", at(day, 18, 0));
    b.externalCustomerName = customer;
    b.tournamentId = tournamentId;
    b.tournamentName = tournamentName;
    QCOMPARE(today::sessionOrigin(b), origin);
  }

  void walkInTabOnThisBooking_data() {
    QTest::addColumn<Tabs>("tabs");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    const std::optional<QString> here("b-1");
    QTest::newRow("same name") << Tabs{walkIn("t-1", "Carla", here)} << "Carla"
                               << "t-1";
    // Both sides are trimmed and compared without case, so "  cARLA " and " Carla" are the same
    // customer.
    QTest::newRow("case and outer spaces") << Tabs{walkIn("t-1", "  cARLA ", here)} << " Carla"
                                           << "t-1";
    QTest::newRow("other booking") << Tabs{walkIn("t-1", "Carla", QString("b-2"))} << "Carla"
                                   << "";
    QTest::newRow("no booking") << Tabs{walkIn("t-1", "Carla", std::nullopt)} << "Carla"
                                << "";
    // Name and booking both match, but the tab belongs to an account. A walk-in who shares the
    // name must not be charged on it.
    QTest::newRow("registered player's tab")
        << Tabs{walkIn("t-1", "Carla", here, QString("u-1"))} << "Carla"
        << "";
    // List order decides between equals: Beto's tab is passed over, and t-1 is taken before t-2.
    QTest::newRow("first that matches")
        << Tabs{walkIn("t-0", "Beto", here), walkIn("t-1", "carla", here),
                walkIn("t-2", "Carla", here)}
        << "Carla"
        << "t-1";
    // Two spaces trim to nothing, which would equal the empty name of t-1 and the absent one of
    // t-2. A blank name is refused, so unnamed tabs are not mixed up.
    QTest::newRow("empty name never matches")
        << Tabs{walkIn("t-1", "", here), walkIn("t-2", std::nullopt, here)} << "  "
        << "";
    QTest::newRow("absent customer is empty") << Tabs{walkIn("t-1", std::nullopt, here)} << "Carla"
                                              << "";
  }
  void walkInTabOnThisBooking() {
    QFETCH(Tabs, tabs);
    QFETCH(QString, name);
    QFETCH(QString, found);
    const std::optional<TabSummaryOut> tabFound = today::walkInTab(tabs, "b-1", name);
    // An empty string in the table means that no tab is found.
    QCOMPARE(tabFound ? tabFound->id : QString(), found);
  }

  void chargeTargetOfAPlayer() {
    BookingOut b = booking("b-1", at(day, 18, 0));
    const TabSummaryOut open = walkIn("t-9", "Carla", QString("b-1"));
    const ConsumoTarget walkInTarget =
        today::sessionConsumoTarget({"Carla", std::nullopt}, b, "Cancha 2", std::nullopt);
    // The extra parentheses keep the macro from splitting the braces at their commas. Fields left
    // out have their default values, so the comparison also proves that a walk-in gets no tab id
    // and no user id.
    QCOMPARE(walkInTarget, (ConsumoTarget{.customerName = QString("Carla"),
                                          .bookingId = QString("b-1"),
                                          .note = QString("Cancha 2"),
                                          .label = "Carla"}));
    // With an account the target carries the user id and leaves customerName unset. The tab passed
    // in is used as given: t-9 is Carla's, yet its id is taken over for Ana without a check on the
    // owner.
    const ConsumoTarget registered =
        today::sessionConsumoTarget({"Ana", QString("u-1")}, b, "Cancha 2", open);
    QCOMPARE(registered, (ConsumoTarget{.tabId = QString("t-9"),
                                        .userId = QString("u-1"),
                                        .bookingId = QString("b-1"),
                                        .note = QString("Cancha 2"),
                                        .label = "Ana"}));
    // A registered player's tab comes by the user, never by the name.
    const QHash<QString, TabSummaryOut> byUser{{"u-1", tab("t-1", "Ana", 100)}};
    QCOMPARE(today::sessionPlayerTab({"Ana", QString("u-1")}, b, byUser, {open})->id,
             QStringLiteral("t-1"));
    // The name and booking would match the open tab t-9, but u-2 has no entry in the map. The
    // result is empty, with no fallback to the name.
    QVERIFY(!today::sessionPlayerTab({"Carla", QString("u-2")}, b, byUser, {open}));
    // The same name without an account goes through the open tabs instead and finds t-9.
    QCOMPARE(today::sessionPlayerTab({"Carla", std::nullopt}, b, byUser, {open})->id,
             QStringLiteral("t-9"));
  }
};

QTEST_MAIN(TodayDeskTest)
#include "test_today_desk.moc"
