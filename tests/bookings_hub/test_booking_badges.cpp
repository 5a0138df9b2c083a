// A booking's badges, origin chip, compact tile and menu as real widgets on the offscreen
// platform: the texts and colours of each vocabulary, the tile's look in and out of play, and
// what a tap, a long press and a secondary click do.
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_badge_colors.h"
#include "hub_samples.h"
#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/booking_context_menu.h"
#include "screens/bookings/widgets/booking_deposit_badge.h"
#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"
#include "support/test_waits.h"
#include "widgets/elided_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWidgetAction>

#include <memory>

namespace {

using namespace theme::bookingBadges;

// Times here are written as offsets from this start. An end at 5400 seconds is 11:30, so the
// tile's text must read 10:00 to 11:30.
const QDateTime bookingStart(QDate(2026, 3, 5), QTime(10, 0));

// Sets a walk-in name, so without changes the booking counts as made by hand. A test about the
// origin has to overwrite that name.
BookingOut sampleBooking(const QString &status = QStringLiteral("booked")) {
  BookingOut b = booking(QStringLiteral("b1"), QStringLiteral("k1"), bookingStart,
                         bookingStart.addSecs(5400), status);
  b.externalCustomerName = QStringLiteral("Juan Pérez");
  return b;
}

// Reads the text of each QAction, not of the widget that draws it. A separator would come out as
// an empty string, so comparing the whole list also proves that the menu holds nothing besides the
// named entries.
QStringList menuLabels(QMenu *menu) {
  QStringList labels;
  for (QAction *action : menu->actions()) {
    labels << action->text();
  }
  return labels;
}

// The entries are widgets held by QWidgetActions, so the thing to click is the default widget,
// looked up by object name. Gives null when no entry has the name or when the widget found is no
// button; callers check before clicking.
QAbstractButton *menuItem(QMenu *menu, const QString &name) {
  for (QAction *action : menu->actions()) {
    auto *holder = qobject_cast<QWidgetAction *>(action);
    if (holder && holder->defaultWidget()->objectName() == name) {
      return qobject_cast<QAbstractButton *>(holder->defaultWidget());
    }
  }
  return nullptr;
}

// A tile in its menu, shown, counting what it calls.
struct MenuFixture {
  // The callbacks capture this, so a fixture has to stay where it was built: one moved elsewhere
  // would still count on the old object.
  explicit MenuFixture(const BookingOut &b) {
    auto *tile = new BookingCompactTile(
        b, QStringLiteral("Cancha 1"), [this] { ++opened; }, theme::color(courtAccent));
    // A tap on the tile and the menu's detail entry raise the same counter. Tests therefore check
    // that it is still 0 once the menu is up, before choosing an entry.
    wrapper = std::make_unique<BookingContextMenu>(
        b, [this] { ++cancelled; }, [this] { ++opened; }, tile);
    // A fixed width keeps the points used by the tests, up to x = 120, inside the tile.
    wrapper->resize(420, wrapper->sizeHint().height());
    wrapper->show();
  }
  // Press, run out the timer, release, all at the tile's centre. A failed check in here marks the
  // test as failed but returns only from this helper.
  void longPress() {
    QTest::mousePress(wrapper->tile(), Qt::LeftButton, {}, wrapper->tile()->rect().center());
    // Shows that the press itself armed the timer; without this, emitting the timeout by hand
    // would prove nothing about the press.
    QVERIFY(wrapper->longPressTimer()->isActive());
    // The platform's hold time is not waited for: the timer is run out by hand.
    QMetaObject::invokeMethod(wrapper->longPressTimer(), "timeout");
    // The release comes after the timeout, as with a real finger. It must not be taken for a tap,
    // which the callers check through the opened counter.
    QTest::mouseRelease(wrapper->tile(), Qt::LeftButton, {}, wrapper->tile()->rect().center());
  }
  // What the window system turns a right click into; the tile passes it on to its menu.
  void secondaryClick() {
    // The event carries the same point twice, in the tile's own coordinates and in global ones, so
    // the two have to be changed together.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            wrapper->tile()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(wrapper->tile(), &click);
  }
  // Static, so that tests which build a bare tile can use the colour without a fixture. The
  // leading ff is the alpha byte of a QRgb, fully opaque.
  static constexpr QRgb courtAccent = 0xff9333ea;
  std::unique_ptr<BookingContextMenu> wrapper;
  int opened = 0;
  int cancelled = 0;
};

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// so the columns there must match the names and types fetched here.
class TestBookingBadges : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  // The strings are the status and its label; the bare names in the last column, such as booked,
  // are colour constants from theme::bookingBadges.
  void statusBadge_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("booked") << "booked"
                            << "Confirmada" << booked;
    QTest::newRow("cancelled") << "cancelled"
                               << "Cancelada" << cancelled;
    QTest::newRow("completed") << "completed"
                               << "Completada" << completed;
    QTest::newRow("no show") << "no_show"
                             << "No show" << noShow;
    // A status outside the vocabulary is shown as its raw text in the unknown colour, neither
    // hidden nor refused.
    QTest::newRow("unknown, shown as it comes") << "pending_payment"
                                                << "pending_payment" << unknown;
    // Matching is exact: with a capital B the status is no longer known, so it keeps its own text
    // rather than becoming Confirmada.
    QTest::newRow("case matters") << "Booked"
                                  << "Booked" << unknown;
  }
  void statusBadge() {
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    BookingStatusBadge badge(status);
    QCOMPARE(badge.label(), label);
    QCOMPARE(badge.color(), theme::color(color));
    // The accessible name has to follow the label, so that a screen reader says what the badge
    // shows.
    QCOMPARE(badge.accessibleName(), label);
  }

  // Amounts are in cents and texts in whole pesos with a dot between thousands: 150000 cents are
  // 1500 pesos, written $1.500.
  void depositBadge_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<qint64>>("amount");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    const std::optional<qint64> none;
    QTest::newRow("paid") << "paid" << std::optional<qint64>(150000) << "Seña pagada $1.500"
                          << depositPaid;
    QTest::newRow("paid, no amount") << "paid" << none << "Seña pagada" << depositPaid;
    QTest::newRow("pending") << "pending" << std::optional<qint64>(50000) << "Seña pendiente $500"
                             << depositPending;
    // Zero is an amount like another and is written $0. Only a missing amount leaves the figure
    // out, as in the paid row without one.
    QTest::newRow("refunded") << "refunded" << std::optional<qint64>(0) << "Seña devuelta $0"
                              << depositRefunded;
    QTest::newRow("forfeited") << "forfeited" << std::optional<qint64>(250000)
                               << "Seña retenida $2.500" << depositForfeited;
    // 1234567 cents are 12345.67 pesos, which rounds to 12346 and is written $12.346.
    QTest::newRow("rounded, no separators")
        << "paid" << std::optional<qint64>(1234567) << "Seña pagada $12.346" << depositPaid;
    // 150050 cents are exactly 1500.50 pesos. Rounding halves to the even number would give 1500;
    // the badge must give 1501.
    QTest::newRow("half a peso rounds up")
        << "paid" << std::optional<qint64>(150050) << "Seña pagada $1.501" << depositPaid;
    // An unknown status is not echoed here, unlike in the status badge: the label falls back to
    // the plain word Seña, still followed by the amount.
    QTest::newRow("unknown") << "held" << std::optional<qint64>(100) << "Seña $1" << unknown;
  }
  void depositBadge() {
    QFETCH(QString, status);
    QFETCH(std::optional<qint64>, amount);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    BookingDepositBadge badge(status, amount);
    QCOMPARE(badge.label(), label);
    QCOMPARE(badge.color(), theme::color(color));
  }

  void originChip_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("manual") << "manual"
                            << "Manual" << originManual;
    QTest::newRow("fixed slot") << "turno_fijo"
                                << "Turno fijo" << originFixedSlot;
    QTest::newRow("app") << "app"
                         << "App" << originApp;
    // An origin outside the three known ones keeps its raw text and takes the unknown colour.
    QTest::newRow("unknown") << "web"
                             << "web" << unknown;
  }
  void originChip() {
    QFETCH(QString, origin);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    BookingOriginChip chip(origin);
    QCOMPARE(chip.text(), label);
    QCOMPARE(chip.color(), theme::color(color));
  }

  // The tile's origin follows the booking: a fixed slot first, then a walk-in customer's name.
  void tileOrigin_data() {
    QTest::addColumn<bool>("fixedSlot");
    QTest::addColumn<std::optional<QString>>("customer");
    QTest::addColumn<QString>("origin");
    // Both signs are present, and the fixed slot wins over the customer's name.
    QTest::newRow("fixed slot of a customer")
        << true << std::optional<QString>(QStringLiteral("Ana")) << "Turno fijo";
    QTest::newRow("walk-in") << false << std::optional<QString>(QStringLiteral("Ana")) << "Manual";
    // The optional holds a string, though an empty one. Having a value at all makes the booking a
    // walk-in; what the name says does not matter.
    QTest::newRow("empty walk-in name") << false << std::optional<QString>(QString()) << "Manual";
    QTest::newRow("from the app") << false << std::optional<QString>() << "App";
  }
  void tileOrigin() {
    QFETCH(bool, fixedSlot);
    QFETCH(std::optional<QString>, customer);
    QFETCH(QString, origin);
    BookingOut b = sampleBooking();
    b.isFixedSlot = fixedSlot;
    b.externalCustomerName = customer;
    // The empty callback will do, since this tile is never tapped.
    BookingCompactTile tile(b, QStringLiteral("Cancha 1"), {}, Qt::blue);
    QCOMPARE(tile.originChip()->text(), origin);
  }

  // The booking runs from 10:00 to 11:30 and both ends are left out: one minute after the start is
  // in play, the very start and the very end are not. A cancelled booking is not in play even in
  // the middle of its time.
  void tileInAndOutOfPlay_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("inPlay");
    QTest::newRow("before") << bookingStart.addSecs(-60) << "booked" << false;
    QTest::newRow("exactly at the start") << bookingStart << "booked" << false;
    QTest::newRow("under way") << bookingStart.addSecs(60) << "booked" << true;
    QTest::newRow("exactly at the end") << bookingStart.addSecs(5400) << "booked" << false;
    QTest::newRow("under way but cancelled") << bookingStart.addSecs(60) << "cancelled" << false;
  }
  void tileInAndOutOfPlay() {
    QFETCH(QDateTime, now);
    QFETCH(QString, status);
    QFETCH(bool, inPlay);
    // Pinned before the tile is built and kept to the end of the test, so that every reading of
    // the time falls on the row's moment.
    PinnedClock clock(now);
    const QColor accent = theme::color(MenuFixture::courtAccent);
    BookingCompactTile tile(sampleBooking(status), QStringLiteral("Cancha Central"), {}, accent);
    QCOMPARE(tile.isInProgress(), inPlay);
    // In play, the bar gives up the court's accent for the in-play colour, and the time text
    // changes with it.
    QCOMPARE(tile.sideBarColor(), inPlay ? theme::color(tileInPlay) : accent);
    QCOMPARE(tile.timeColor(), theme::color(inPlay ? tileInPlay : tileTime));
    // The hours are joined by an en dash without spaces, unlike in the detail panel.
    QCOMPARE(tile.timeText(), QStringLiteral("10:00\u201311:30"));
    QCOMPARE(tile.nameLabel()->fullText(), QStringLiteral("Juan Pérez"));
    QCOMPARE(tile.courtLabel()->fullText(), QStringLiteral("Cancha Central"));
    // The rows use two statuses only; a row with a third would need its own label here.
    QCOMPARE(tile.statusBadge()->label(), status == u"booked" ? "Confirmada" : "Cancelada");
  }

  void longNamesAreCut() {
    BookingOut b = sampleBooking();
    b.externalCustomerName = QString(80, QLatin1Char('x'));
    BookingCompactTile tile(b, QString(80, QLatin1Char('y')), {}, Qt::blue);
    tile.resize(380, tile.sizeHint().height());
    tile.show();
    // Waits, because the text is cut to the width the label gets from the layout. The label's
    // fullText would still hold all 80 letters.
    QTRY_VERIFY(tile.nameLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(tile.courtLabel()->text().endsWith(QChar(0x2026)));
    // Positions are relative to the parent widget, so this comparison needs the name and the badge
    // to share one.
    QVERIFY(tile.nameLabel()->geometry().right() < tile.statusBadge()->geometry().left());
  }

  void tapOpensOnce() {
    MenuFixture fixture(sampleBooking());
    QTest::mouseClick(fixture.wrapper->tile(), Qt::LeftButton);
    QCOMPARE(fixture.opened, 1);
    QVERIFY(!fixture.wrapper->menu()->isVisible());
    // The press arms the long-press timer, so the release has to stop it; left running, it would
    // open the menu after a plain tap.
    QVERIFY(!fixture.wrapper->longPressTimer()->isActive());
    QCOMPARE(fixture.cancelled, 0);
  }

  // Only a booked booking can be cancelled from the menu. The lists are compared in order, with
  // the detail entry first.
  void menuItemsFollowStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("items");
    const QStringList both{QStringLiteral("Ver detalle"), QStringLiteral("Cancelar")};
    const QStringList openOnly{QStringLiteral("Ver detalle")};
    QTest::newRow("booked") << "booked" << both;
    QTest::newRow("cancelled") << "cancelled" << openOnly;
    QTest::newRow("completed") << "completed" << openOnly;
    QTest::newRow("no show") << "no_show" << openOnly;
  }
  void menuItemsFollowStatus() {
    QFETCH(QString, status);
    QFETCH(QStringList, items);
    MenuFixture fixture(sampleBooking(status));
    fixture.secondaryClick();
    QTRY_VERIFY(fixture.wrapper->menu()->isVisible());
    QCOMPARE(menuLabels(fixture.wrapper->menu()), items);
    QCOMPARE(fixture.opened, 0);
  }

  // Entries are chosen by object name, so a change of wording does not break the lookup. Each row
  // expects one counter at 1 and the other at 0.
  void secondaryClickOpensMenuAndItemsCallBack_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("cancelled");
    QTest::newRow("Ver detalle") << "openDetailMenuItem" << 1 << 0;
    QTest::newRow("Cancelar") << "cancelMenuItem" << 0 << 1;
  }
  void secondaryClickOpensMenuAndItemsCallBack() {
    QFETCH(QString, item);
    QFETCH(int, opened);
    QFETCH(int, cancelled);
    MenuFixture fixture(sampleBooking());
    fixture.secondaryClick();
    QTRY_VERIFY(fixture.wrapper->menu()->isVisible());
    QCOMPARE(fixture.opened, 0);
    QAbstractButton *chosen = menuItem(fixture.wrapper->menu(), item);
    QVERIFY(chosen);
    bool menuClosedFirst = false;
    // The flag turns true only if the menu starts to hide while both counters are still 0. It
    // stays false if a callback ran first or if the menu never closed.
    connect(fixture.wrapper->menu(), &QMenu::aboutToHide, this,
            [&] { menuClosedFirst = fixture.opened + fixture.cancelled == 0; });
    QTest::mouseClick(chosen, Qt::LeftButton);
    QTRY_VERIFY(!fixture.wrapper->menu()->isVisible());
    QVERIFY(menuClosedFirst);
    QCOMPARE(fixture.opened, opened);
    QCOMPARE(fixture.cancelled, cancelled);
  }

  void longPressOpensMenuWithoutTapping() {
    MenuFixture fixture(sampleBooking());
    fixture.longPress();
    QTRY_VERIFY(fixture.wrapper->menu()->isVisible());
    QCOMPARE(fixture.opened, 0);
  }

  // The long press works as a switch. The helper's own check also demands that a press arms the
  // timer again while the menu is open.
  void secondLongPressClosesMenu() {
    MenuFixture fixture(sampleBooking());
    fixture.longPress();
    QTRY_VERIFY(fixture.wrapper->menu()->isVisible());
    fixture.longPress();
    QTRY_VERIFY(!fixture.wrapper->menu()->isVisible());
    QCOMPARE(fixture.opened, 0);
  }

  void movedPressIsNoLongPress() {
    MenuFixture fixture(sampleBooking());
    QWidget *tile = fixture.wrapper->tile();
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(fixture.wrapper->longPressTimer()->isActive());
    QTest::mouseMove(tile, QPoint(120, 10));
    // Checked before the release, since the release stops the timer too: it is the move of 100
    // pixels that has to end the long press.
    QVERIFY(!fixture.wrapper->longPressTimer()->isActive());
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(120, 10));
    QVERIFY(!fixture.wrapper->menu()->isVisible());
  }
};

// The class lives in a .cpp file, so the code moc makes for it has to be included right after
// this.
QTEST_MAIN(TestBookingBadges)
#include "test_booking_badges.moc"
