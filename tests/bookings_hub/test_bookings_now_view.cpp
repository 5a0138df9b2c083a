// The now view as a real widget on the offscreen platform, at a pinned "now": which bookings are
// in play or start soon, which courts are free, the courts' colours, the placement of tiles by
// window width, and what a tap on a tile, its menu or a free court reports; a picture of a
// board for a person to look at.
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/booking_colors.h"
#include "hub_samples.h"
#include "screens/bookings/views/bookings_now_view.h"
#include "screens/bookings/views/free_court_chip.h"
#include "screens/bookings/views/now_section_header.h"
#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/booking_context_menu.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state_card.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

namespace {

// Every pinned "now" and every booking time is built on this one day through at(), so the results
// do not depend on the real date and no booking here crosses midnight.
const QDate nowDay(2026, 3, 5);

QDateTime at(int hour, int minute) {
  return QDateTime(nowDay, QTime(hour, minute));
}

// Keys the courts by id for the lookup that setInput() takes beside the list; if an id came twice,
// the later court would replace the earlier one.
QHash<QString, CourtOut> mapOf(const QList<CourtOut> &courts) {
  QHash<QString, CourtOut> map;
  for (const CourtOut &c : courts) {
    map.insert(c.id, c);
  }
  return map;
}

// A window of the given width holding the view.
struct Board {
  // Adding the view to the window's layout makes the window its parent, so the window deletes it.
  // The width is set before showing, which lets a test choose its layout from the start.
  explicit Board(int width = 1200) {
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    view = new BookingsNowView();
    column->addWidget(view);
    window.resize(width, 800);
    window.show();
  }
  // Courts in extra go only into the id lookup, not into the court list, which is how a test
  // presents a court that is known but not active. On a shared id, extra wins.
  void show(const QList<BookingOut> &bookings, const QList<CourtOut> &courts,
            const QHash<QString, CourtOut> &extra = {}) {
    QHash<QString, CourtOut> byId = mapOf(courts);
    byId.insert(extra);
    view->setInput(bookings, courts, byId);
  }
  // Looked up afresh on each call, because new input can put another widget here: a list of
  // sections or the empty state card. Pointers to headers, tiles or chips should not be kept
  // across show().
  QWidget *page() const { return view->scrollArea()->widget(); }
  QList<NowSectionHeader *> headers() const { return page()->findChildren<NowSectionHeader *>(); }
  // Joins title and count, as in "En juego 2", so one comparison checks which sections exist,
  // their order and their numbers.
  QStringList sections() const {
    QStringList titles;
    for (auto *header : headers()) {
      titles << QStringLiteral("%1 %2").arg(header->title()).arg(header->count());
    }
    return titles;
  }
  QList<BookingCompactTile *> tiles() const { return page()->findChildren<BookingCompactTile *>(); }
  QStringList tileIds() const {
    QStringList ids;
    for (auto *tile : tiles()) {
      ids << tile->booking().id;
    }
    return ids;
  }
  QStringList freeCourts() const {
    QStringList names;
    for (auto *chip : page()->findChildren<FreeCourtChip *>()) {
      names << chip->court().name;
    }
    return names;
  }
  QWidget window;
  BookingsNowView *view;
};

QList<CourtOut> threeCourts() {
  return {court("k1", "Cancha 1"), court("k2", "Cancha 2"), court("k3", "Cancha 3")};
}

} // namespace

// Each test pins the clock before building its Board. As locals are destroyed in reverse order,
// the board is also gone before the clock is released.
class TestBookingsNowView : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  // The rows move "now" around one booking, b1, on Cancha 1 from 10:00 to 11:30. The limits they
  // fix are strict: in play means start < now < end, and soon means now < start < now + 1 hour.
  void sectionsByTheClock_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("free");
    const QStringList all{"Cancha 1", "Cancha 2", "Cancha 3"};
    const QStringList notFirst{"Cancha 2", "Cancha 3"};
    QTest::newRow("exactly at its start: neither")
        << at(10, 0) << QStringList{"Canchas libres 3"} << QStringList() << all;
    QTest::newRow("exactly an hour before: not soon")
        << at(9, 0) << QStringList{"Canchas libres 3"} << QStringList() << all;
    // At 9:01 the start is 59 minutes off, inside the hour that 9:00 just misses. A booking that
    // is only soon does not take its court off the free list.
    QTest::newRow("59 minutes before: soon, court still free")
        << at(9, 1) << QStringList{"Empiezan pronto 1", "Canchas libres 3"} << QStringList{"b1"}
        << all;
    QTest::newRow("a minute in: in play, court busy")
        << at(10, 1) << QStringList{"En juego 1", "Canchas libres 2"} << QStringList{"b1"}
        << notFirst;
    QTest::newRow("exactly at its end: nothing")
        << at(11, 30) << QStringList{"Canchas libres 3"} << QStringList() << all;
  }
  void sectionsByTheClock() {
    QFETCH(QDateTime, now);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, free);
    PinnedClock clock(now);
    Board board;
    board.show(
        {booking("b1", "k1", at(10, 0), at(11, 30)), booking("late", "k2", at(20, 0), at(21, 0))},
        threeCourts());
    QCOMPARE(board.sections(), sections);
    QCOMPARE(board.tileIds(), tiles);
    QCOMPARE(board.freeCourts(), free);
  }

  // At 10:30, p1 and p2 are in play and s1 starts in 30 minutes. The cancelled booking covers
  // "now" on k3, yet it adds nothing to a count and leaves Cancha 3 free. Tiles are not sorted by
  // start: p1 comes before p2, which began half an hour earlier.
  void countsMatchWhatIsUnder() {
    PinnedClock clock(at(10, 30));
    Board board;
    board.show({booking("p1", "k1", at(10, 0), at(11, 0)),
                booking("p2", "k2", at(9, 30), at(11, 0)),
                booking("s1", "k3", at(11, 0), at(12, 0)),
                booking("gone", "k3", at(10, 0), at(11, 0), "cancelled")},
               threeCourts());
    QCOMPARE(board.sections(),
             (QStringList{"En juego 2", "Empiezan pronto 1", "Canchas libres 1"}));
    QCOMPARE(board.tileIds(), (QStringList{"p1", "p2", "s1"}));
    QCOMPARE(board.freeCourts(), QStringList{"Cancha 3"});
  }

  void noActiveBookingsShowsOnlyTheEmptyState() {
    PinnedClock clock(at(10, 30));
    Board board;
    board.show({booking("c1", "k1", at(10, 0), at(11, 0), "cancelled"),
                booking("c2", "k2", at(8, 0), at(9, 0), "completed")},
               threeCourts());
    // The card must be the scroll area's own widget, not something placed inside a list, so no
    // section can stand next to it. Free courts are left out too, though none of the three is
    // taken.
    auto *empty = qobject_cast<EmptyStateCard *>(board.page());
    QVERIFY(empty);
    QCOMPARE(empty->titleLabel()->text(), QStringLiteral("No hay reservas activas hoy"));
    QCOMPARE(empty->messageLabel()->text(),
             QStringLiteral("Las reservas del día aparecerán aquí."));
    QVERIFY(board.freeCourts().isEmpty());
  }

  // A section with nothing in it has no header: with the only court busy, "Canchas libres" is
  // missing rather than shown with 0.
  void nothingToShowLeavesTheListEmpty() {
    PinnedClock clock(at(10, 30));
    Board board;
    board.show({booking("p1", "k1", at(10, 0), at(11, 0))}, {court("k1", "Cancha 1")});
    QCOMPARE(board.sections(), QStringList{"En juego 1"});
    // The 18:00 booking is neither in play nor soon and the court is inactive, so no section
    // remains. The booking is still active, though, so the empty state must not appear. Reusing
    // the board also checks that the earlier section is cleared.
    board.show({booking("p1", "k1", at(18, 0), at(19, 0))}, {court("k1", "Cancha 1", false)});
    QVERIFY(!qobject_cast<EmptyStateCard *>(board.page()));
    QVERIFY(board.sections().isEmpty());
  }

  void inactiveCourtIsNeverFree() {
    PinnedClock clock(at(10, 30));
    Board board;
    board.show({booking("s1", "k1", at(18, 0), at(19, 0))},
               {court("k1", "Cancha 1"), court("k2", "Cancha 2", false)});
    QCOMPARE(board.freeCourts(), QStringList{"Cancha 1"});
  }

  void courtColoursAndNames() {
    PinnedClock clock(at(10, 30));
    QList<CourtOut> courts;
    QList<BookingOut> bookings;
    // One court more than the eight colours, to reach the wrap. All bookings start 30 minutes
    // after "now", so each gets a tile, in input order, and tile i belongs to court i.
    for (int i = 0; i < 9; ++i) {
      const QString id = QStringLiteral("k%1").arg(i);
      courts << court(id, QStringLiteral("Cancha %1").arg(i));
      bookings << booking(QStringLiteral("b%1").arg(i), id, at(11, 0), at(12, 0));
    }
    // This court id is in neither the list nor the lookup, so the tile falls back to the plain
    // name "Cancha" and the default accent.
    bookings << booking("gone-court", "deleted", at(11, 0), at(12, 0));
    bookings << booking("inactive-court", "k-off", at(11, 0), at(12, 0));
    Board board;
    board.show(bookings, courts, mapOf({court("k-off", "Vieja", false)}));
    const auto tiles = board.tiles();
    QCOMPARE(tiles.size(), 11);
    const auto &palette = theme::bookings::courtPalette;
    for (int i = 0; i < 9; ++i) {
      // The colour follows the court's position in the list, modulo 8: court 7 takes entry 7 and
      // court 8 takes entry 0 again.
      QCOMPARE(tiles.at(i)->sideBarColor(), theme::color(palette[std::size_t(i % 8)]));
    }
    QCOMPARE(tiles.at(8)->sideBarColor(), theme::color(palette[0]));
    QCOMPARE(tiles.at(9)->courtLabel()->fullText(), QStringLiteral("Cancha"));
    QCOMPARE(tiles.at(9)->sideBarColor(), theme::color(theme::bookingBadges::defaultAccent));
    // A court known to the club but not among the active ones keeps its name, not a colour.
    QCOMPARE(tiles.at(10)->courtLabel()->fullText(), QStringLiteral("Vieja"));
    QCOMPARE(tiles.at(10)->sideBarColor(), theme::color(theme::bookingBadges::defaultAccent));
  }

  void placementByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fixedWidth");
    QTest::addColumn<bool>("oneRow");
    QTest::newRow("phone: full width, one below the other") << 500 << false << false;
    // Two tiles and their gap need more than a tablet's inner width: they wrap.
    QTest::newRow("from 700: 380 wide, as many as fit") << 700 << true << false;
    QTest::newRow("desktop: side by side") << 1200 << true << true;
  }
  void placementByWidth() {
    QFETCH(int, width);
    QFETCH(bool, fixedWidth);
    QFETCH(bool, oneRow);
    PinnedClock clock(at(10, 30));
    Board board(width);
    board.show(
        {booking("p1", "k1", at(10, 0), at(11, 0)), booking("p2", "k2", at(10, 0), at(11, 0))},
        threeCourts());
    const auto tiles = board.tiles();
    QCOMPARE(tiles.size(), 2);
    // Sizes and positions are only meaningful once the layout has run, so this waits on the event
    // loop before measuring.
    QTRY_VERIFY(tiles.at(0)->isVisible() && tiles.at(0)->width() > 0);
    // The full-width case leaves a 16 pixel margin on either side: a page 500 wide gives tiles of
    // 468.
    const int expected = fixedWidth ? 380 : board.page()->width() - 2 * 16;
    QCOMPARE(tiles.at(0)->width(), expected);
    QCOMPARE(tiles.at(1)->width(), expected);
    // Both tops are mapped to the page so they can be compared whatever containers lie between;
    // equal values mean the tiles share a row.
    const int first = tiles.at(0)->mapTo(board.page(), QPoint()).y();
    const int second = tiles.at(1)->mapTo(board.page(), QPoint()).y();
    QCOMPARE(first == second, oneRow);
  }

  void tapsReportTheirBookingOrCourt() {
    PinnedClock clock(at(10, 30));
    Board board;
    board.show({booking("p1", "k1", at(10, 0), at(11, 0))}, threeCourts());
    QSignalSpy opened(board.view, &BookingsNowView::openRequested);
    QSignalSpy cancelled(board.view, &BookingsNowView::cancelRequested);
    QSignalSpy free(board.view, &BookingsNowView::freeCourtTapped);

    QTest::mouseClick(board.tiles().first(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().value<BookingOut>().id, QStringLiteral("p1"));

    FIND_CHILD(BookingContextMenu, menu, board.page());
    // A right click is not turned into a context menu request by QTest, so the event is built by
    // hand, with the same point in tile and in global coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            menu->tile()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(menu->tile(), &click);
    QTRY_VERIFY(menu->menu()->isVisible());
    QAbstractButton *cancel = nullptr;
    // The menu's entries are widgets held by QWidgetAction, so the cancel button is found by
    // object name and clicked itself; actions of other kinds are passed over.
    for (QAction *action : menu->menu()->actions()) {
      auto *holder = qobject_cast<QWidgetAction *>(action);
      if (holder && holder->defaultWidget()->objectName() == u"cancelMenuItem") {
        cancel = qobject_cast<QAbstractButton *>(holder->defaultWidget());
      }
    }
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.first().first().value<BookingOut>().id, QStringLiteral("p1"));

    const QList<FreeCourtChip *> chips = board.page()->findChildren<FreeCourtChip *>();
    QVERIFY(!chips.isEmpty());
    FreeCourtChip *chip = chips.first();
    QTest::mouseClick(chip, Qt::LeftButton);
    QCOMPARE(free.size(), 1);
    // Cancha 1 is taken by p1, so the first free chip is k2.
    QCOMPARE(free.first().first().value<CourtOut>().id, QStringLiteral("k2"));
    // Still one: neither the menu nor the court chip may also open the booking.
    QCOMPARE(opened.size(), 1);
  }

  // The hub may answer a tap with new input at once: the tapped tile must outlive its own tap.
  void newInputFromATap() {
    PinnedClock clock(at(10, 30));
    Board board;
    const QList<BookingOut> bookings{booking("p1", "k1", at(10, 0), at(11, 0))};
    board.show(bookings, threeCourts());
    // The connection is direct, so show() runs inside the signal, while the tile is still handling
    // its mouse event. Destroying the tile at that point would leave its handler running on freed
    // memory.
    connect(board.view, &BookingsNowView::openRequested, board.view,
            [&] { board.show(bookings, threeCourts()); });
    QPointer<BookingCompactTile> tile = board.tiles().first();
    QTest::mouseClick(tile, Qt::LeftButton);
    // The QPointer turns null when the old tile is destroyed. The wait lets the event loop run,
    // which a deferred deletion needs; the p1 found afterwards is therefore the new tile.
    QTRY_VERIFY(tile.isNull());
    QCOMPARE(board.tileIds(), QStringList{"p1"});
  }

  // Only the saving is checked; the look is left to a person. The board has two bookings in play,
  // a fixed slot starting soon and three free courts, as k3 counts as free until its booking
  // starts.
  void picture() {
    PinnedClock clock(at(10, 30));
    Board board(1200);
    BookingOut walkIn = booking("p2", "k2", at(10, 0), at(11, 30));
    walkIn.externalCustomerName = QStringLiteral("Juan Pérez");
    BookingOut fixed = booking("s1", "k3", at(11, 0), at(12, 30));
    fixed.isFixedSlot = true;
    fixed.externalCustomerName = QStringLiteral("Los martes de Ana");
    board.show({booking("p1", "k1", at(9, 30), at(11, 0)), walkIn, fixed},
               {court("k1", "Cancha 1"), court("k2", "Cancha 2"), court("k3", "Cancha 3"),
                court("k4", "Cancha 4"), court("k5", "Cancha 5")});
    board.window.resize(1200, 420);
    QTRY_VERIFY(board.tiles().first()->isVisible());
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/now_shots");
    // Saving does not create folders, so the path is made first; it is no error if it exists, and
    // each run overwrites the last picture.
    QDir().mkpath(dir);
    QVERIFY(board.window.grab().save(dir + QStringLiteral("/bookings_now.png")));
  }
};

QTEST_MAIN(TestBookingsNowView)
#include "test_bookings_now_view.moc"
