// The agenda's painted day grid on the offscreen platform: where blocks, gaps, the now line and
// the ghost lie, what a tap means, the summary rail by window width, the accessible children and
// a picture of a day for a person to look at.
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_colors.h"
#include "hub_samples.h"
#include "screens/bookings/views/agenda_day_summary_rail.h"
#include "screens/bookings/views/agenda_day_timeline.h"
#include "support/test_waits.h"

#include <QAccessible>
#include <QDir>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// The day shown in these tests. The pinned clock decides whether it counts as today.
const QDate gridDay(2026, 3, 5);

// Local time. The offset moves whole days: at(0, 0, 1) is the midnight that ends the grid's day,
// and at(7, 0, -1) is the morning before it.
QDateTime at(int hour, int minute, int dayOffset = 0) {
  return QDateTime(gridDay.addDays(dayOffset), QTime(hour, minute));
}

// A window of the given width holding one day timeline.
struct Window {
  // The layout has no margins, so the timeline gets the full width given here, which the summary
  // rail test depends on.
  explicit Window(int width, AgendaDayGrid::Kind kind = AgendaDayGrid::Kind::desktop) {
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    timeline = new AgendaDayTimeline(kind);
    column->addWidget(timeline);
    page.resize(width, 800);
    page.show();
  }
  AgendaDayGrid *grid() const { return timeline->grid(); }
  QWidget page;
  // Owned by page, which became its parent through the layout; valid as long as the Window is.
  AgendaDayTimeline *timeline;
};

// Each court takes its place in the list as its colour position, so both lists have the same
// length. Without a preview no ghost is drawn.
AgendaDayGridInput dayOf(const QList<CourtOut> &courts, const QList<BookingOut> &bookings,
                         const std::optional<BookingPreview> &preview = std::nullopt) {
  QList<int> positions;
  for (int i = 0; i < courts.size(); ++i) {
    positions << i;
  }
  return {.date = gridDay,
          .courts = courts,
          .colorPositions = positions,
          .bookings = bookings,
          .preview = preview};
}

// Both courts keep the sample's default hours, 08:00 to 23:00.
QList<CourtOut> twoCourts() {
  return {court("k1", "Cancha 1"), court("k2", "Cancha 2")};
}

// Turns a distance below the first hour line into a point of the grid. That line lies 12 pixels
// under the column's top and an hour is 80 pixels, so 2.5 * 80 is 10:30 on a day that starts at
// 08:00. A negative fromLeft means the middle of the column.
QPoint pointAt(AgendaDayGrid *grid, int column, double bodyOffset, double fromLeft = -1) {
  const QRectF rect = grid->columnRect(column);
  const double x = fromLeft < 0 ? rect.center().x() : rect.left() + fromLeft;
  return QPointF(x, rect.top() + 12 + bodyOffset).toPoint();
}

// The folder lies beside the test program and is made when it does not exist.
QString shotDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/agenda_shots");
  QDir().mkpath(dir);
  return dir;
}

} // namespace

class TestAgendaDayGrid : public QObject {
  Q_OBJECT

private slots:
  // Applied once, before any window is built.
  void initTestCase() { applyAppTheme(*qApp); }

  void blockGeometry_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<QStringList>("gaps");
    // The first hour line is at 12 and the day starts at 08:00, so 10:00 lies at 12 + 2 * 80 =
    // 172. Ninety minutes are 1.5 * 80 = 120 pixels. The booking splits the day into a gap before
    // it and one after.
    QTest::newRow("90 minutes from 10:00")
        << at(10, 0) << at(11, 30) << 172.0 << 120.0 << QStringList{"08:00", "11:30"};
    // Its true span is 26.7 pixels; a block is never shorter than 28.
    QTest::newRow("20 minutes") << at(10, 0) << at(10, 20) << 172.0 << 28.0
                                << QStringList{"08:00", "10:20"};
    // Ending at the next day's midnight: as tall as its 90 minutes, and no gap after it.
    QTest::newRow("until midnight")
        << at(22, 30) << at(0, 0, 1) << 12.0 + 14.5 * 80 << 120.0 << QStringList{"08:00"};
  }
  void blockGeometry() {
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(double, top);
    QFETCH(double, height);
    QFETCH(QStringList, gaps);
    // With now on the day before, no part of the grid's day has passed and the gaps start at the
    // opening hour.
    const PinnedClock clock(at(7, 0, -1));
    Window window(1280);
    // A closing time of 00:00 is the midnight at the end of the day, which leaves room for the
    // booking that runs until then.
    const QList<CourtOut> courts{court("k1", "Cancha 1", true, "08:00", "00:00")};
    window.grid()->setInput(dayOf(courts, {booking("b1", "k1", start, end)}));
    const QRectF block = window.grid()->blockRect("b1");
    // Measured from the top of the bands, so the expected values do not depend on what lies above
    // them.
    QCOMPARE(block.top() - window.grid()->bandTop(), top);
    QCOMPARE(block.height(), height);
    // Gaps follow the true times, not the painted heights: the 20-minute block is drawn taller
    // than its span, yet the next gap starts at 10:20.
    QStringList starts;
    for (const auto &[column, gap] : window.grid()->freeGaps()) {
      starts << AgendaDayModel::formatTimeOfDay(gap.time);
    }
    QCOMPARE(starts, gaps);
  }

  void taps_data() {
    QTest::addColumn<double>("bodyOffset");
    QTest::addColumn<double>("fromLeft");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("freeSlot");
    // 09:26 is 114.7 pixels below the first hour line.
    QTest::newRow("free place at 09:26") << 114.7 << -1.0 << ""
                                         << "k1 09:30";
    // 10:30 falls within the first booking, but 1.5 pixels from the column's edge misses its
    // painted block. The time is taken, so the tap neither opens the booking nor offers a slot.
    QTest::newRow("margin beside a block") << 2.5 * 80 << 1.5 << ""
                                           << "";
    // The same height as the row before, now in the middle of the column, where the block is hit.
    QTest::newRow("on a block") << 2.5 * 80 << -1.0 << "b1"
                                << "";
    // 340 pixels is 12:15, still within the second booking's 12:00 to 12:20.
    QTest::newRow("a short block's true end is taken") << 4.0 * 80 + 20 << 1.5 << ""
                                                       << "";
    // 360 pixels is 12:30, past the booking's true end at 12:20 and also below its painted 28
    // pixels, so the place is free.
    QTest::newRow("below a short block's true span") << 4.0 * 80 + 40 << 1.5 << ""
                                                     << "k1 12:30";
  }
  void taps() {
    QFETCH(double, bodyOffset);
    QFETCH(double, fromLeft);
    QFETCH(QString, opened);
    QFETCH(QString, freeSlot);
    const PinnedClock clock(at(7, 0, -1));
    Window window(1280);
    window.grid()->setInput(dayOf(twoCourts(), {booking("b1", "k1", at(10, 0), at(11, 30)),
                                                booking("b2", "k1", at(12, 0), at(12, 20))}));
    // Both callbacks write to lists, so a tap that fires twice, or fires the wrong one, fails the
    // comparison as well.
    QStringList opens;
    QStringList slotsTapped;
    window.grid()->setOnOpen([&](const BookingOut &b) { opens << b.id; });
    window.grid()->setOnFreeSlotTap([&](const QString &courtId, const QTime &time) {
      slotsTapped << courtId + QLatin1Char(' ') + AgendaDayModel::formatTimeOfDay(time);
    });
    QTest::mouseClick(window.grid(), Qt::LeftButton, {},
                      pointAt(window.grid(), 0, bodyOffset, fromLeft));
    QCOMPARE(opens, opened.isEmpty() ? QStringList{} : QStringList{opened});
    QCOMPARE(slotsTapped, freeSlot.isEmpty() ? QStringList{} : QStringList{freeSlot});
  }

  // Besides the line itself, each row gives the start of the first free gap, since time that has
  // passed today is not offered.
  void nowLine_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("firstGap");
    // At 10:23 the gap starts at 10:30, not at the opening hour and not at the odd minute.
    QTest::newRow("today") << at(10, 23) << true << "10:30";
    // Now is one day later, so the line is hidden and the gap is whole again.
    QTest::newRow("another day") << at(10, 23, 1) << false << "08:00";
    // 23:50 is beyond both the grid's last line and the court's closing time, which leaves no line
    // and no gap.
    QTest::newRow("today after the last line") << at(23, 50) << false << "";
  }
  void nowLine() {
    QFETCH(QDateTime, now);
    QFETCH(bool, shown);
    QFETCH(QString, firstGap);
    // Pinned before the window is built, so the grid never sees the real time.
    const PinnedClock clock(now);
    Window window(1280);
    // The grid runs from 8 to 22.
    window.grid()->setInput(dayOf({court("k1", "Cancha 1", true, "08:00", "21:00")}, {}));
    QCOMPARE(window.grid()->nowLineTop().has_value(), shown);
    if (shown) {
      // For 10:23 this is 12 + 2.383 * 80, about 202.7 pixels below the top of the bands.
      QCOMPARE(*window.grid()->nowLineTop(), 12 + (10 + 23 / 60.0 - 8) * 80);
    }
    const auto gaps = window.grid()->freeGaps();
    // An empty text stands for no gap at all.
    QCOMPARE(gaps.isEmpty() ? QString() : AgendaDayModel::formatTimeOfDay(gaps.first().second.time),
             firstGap);
  }

  // The time of now sits over the axis, never over the time of the block in play.
  void nowLabelLeavesTheBlockInPlayFree() {
    // 10:40 falls inside the booking below, the case in which line and block share the same
    // height.
    const PinnedClock clock(at(10, 40));
    Window window(1280);
    window.grid()->setInput(dayOf(twoCourts(), {booking("b1", "k1", at(10, 0), at(11, 30))}));
    const std::optional<QRectF> label = window.grid()->nowLabelRect();
    QVERIFY(label);
    QVERIFY(!label->intersects(window.grid()->blockRect("b1")));
    // The label ends before the first column begins, so it can cover no block of any court.
    QVERIFY(label->right() <= window.grid()->columnRect(0).left());
    // nowLineTop counts from the top of the bands while the label's rectangle is in grid
    // coordinates, so bandTop is added. The label sits one pixel above the line.
    QCOMPARE(label->bottom(), window.grid()->bandTop() + *window.grid()->nowLineTop() - 1);
    QVERIFY(label->left() >= 0);
  }

  void summaryRail_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");
    // These two widths enclose the point where the rail appears, without fixing it exactly.
    QTest::newRow("tablet") << 1000 << false;
    QTest::newRow("desktop") << 1100 << true;
  }
  void summaryRail() {
    QFETCH(int, width);
    QFETCH(bool, shown);
    const PinnedClock clock(at(7, 0, -1));
    Window window(width);
    QVERIFY(QTest::qWaitForWindowExposed(&window.page));
    // Both courts' earliest gaps start at 10:00; a booking of an inactive court has no column
    // yet counts.
    window.timeline->setInput(dayOf(
        {court("k2", "Cancha B", true, "10:00"), court("k1", "Cancha A", true, "10:00")},
        {booking("b1", "k1", at(12, 0), at(13, 30)), booking("b9", "gone", at(9, 0), at(10, 0))}));
    // Polled because the rail's visibility may settle only after a later layout.
    QTRY_COMPARE(window.timeline->rail()->isVisible(), shown);
    // With equal start times the first court in the given order wins, not the first by name:
    // Cancha B was passed before Cancha A.
    QCOMPARE(window.timeline->rail()->nextGapText(), "Cancha B · 10:00");
    QCOMPARE(window.timeline->rail()->bookedCount(), 2);
    // Cancha B is free all day, which is one gap. Cancha A has one before its booking at 12:00 and
    // one after 13:30.
    QCOMPARE(window.timeline->rail()->freeGapCount(), 3);
  }

  void ghost_data() {
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("fits") << false << theme::bookings::ghostFree;
    QTest::newRow("conflicts") << true << theme::bookings::ghostConflict;
  }
  void ghost() {
    QFETCH(bool, conflict);
    QFETCH(QRgb, colour);
    const PinnedClock clock(at(7, 0, -1));
    Window window(1280);
    QVERIFY(QTest::qWaitForWindowExposed(&window.page));
    AgendaDayGrid *grid = window.grid();
    // The first argument is the starting hour and the second the duration in minutes. The ghost is
    // on the second court in each case, which is column 1.
    const auto previewAt = [&](int hour, int minutes) {
      return BookingPreview{.courtId = "k2",
                            .start = QTime(hour, 0),
                            .durationMinutes = minutes,
                            .hasConflict = conflict};
    };
    grid->setInput(dayOf(twoCourts(), {}, previewAt(10, 90)));
    // The scrolling area gives the grid its new height (and its scroll bar) on its next layout.
    QTRY_VERIFY(grid->height() >= grid->ghostRect()->bottom());
    const QRectF column = grid->columnRect(1);
    // The ghost is inset by 4 pixels on each side. Its top and height follow the same scale as a
    // block: 10:00 is at 172 and 90 minutes are 120 pixels.
    QCOMPARE(*grid->ghostRect(),
             QRectF(column.left() + 4, column.top() + 172, column.width() - 8, 120));
    // The outline's dashes move for as long as a ghost is shown; the end of this test checks that
    // they stop with it.
    QCOMPARE(grid->ghostDashAnimation()->state(), QAbstractAnimation::Running);
    // Its label and outline are drawn in its colour and in no other strong one.
    const QColor expected = QColor::fromRgba(colour);
    const QImage drawn = grid->grab(grid->ghostRect()->toAlignedRect()).toImage();
    // More than 50 pixels must be in the expected colour, and the others must stay under a
    // twentieth of them: with 200 in colour, at most 9 may differ.
    int inColour = 0;
    int otherStrong = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        const QColor pixel = drawn.pixelColor(x, y);
        // Pale and very bright pixels are background or soft edges and say little about the hue,
        // so they are not counted.
        if (pixel.saturation() < 90 || pixel.value() > 245) {
          continue;
        }
        // Hue is an angle, so the shorter way round counts: 350 and 5 are 345 apart by subtraction
        // but only 15 on the circle.
        const int apart = std::abs(pixel.hue() - expected.hue());
        (std::min(apart, 360 - apart) < 20 ? inColour : otherStrong)++;
      }
    }
    // A few pixels where the outline's edge meets the bands may lean another way.
    QVERIFY2(inColour > 50 && otherStrong * 20 < inColour,
             qPrintable(QStringLiteral("%1 / %2").arg(inColour).arg(otherStrong)));

    // A new pending booking: the ghost glides there over 220 ms, eased out.
    grid->setInput(dayOf(twoCourts(), {}, previewAt(12, 60)));
    QVariantAnimation *move = grid->ghostMoveAnimation();
    QCOMPARE(move->duration(), 220);
    QCOMPARE(move->easingCurve().type(), QEasingCurve::OutCubic);
    QCOMPARE(move->state(), QAbstractAnimation::Running);
    // Paused so that the positions below come from setCurrentTime and not from how fast the test
    // runs.
    move->pause();
    move->setCurrentTime(0);
    // At time 0 the ghost is still where the first preview put it.
    QCOMPARE(grid->ghostRect()->top(), column.top() + 172);
    move->setCurrentTime(110);
    // Half the time is more than half the way: eased out, 0.5 gives 1 - 0.5³ = 0.875. The top is
    // then 172 + 160 * 0.875 = 312 and the height 120 - 40 * 0.875 = 85.
    const double progress = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(0.5);
    QCOMPARE(grid->ghostRect()->top(), column.top() + 172 + (332 - 172) * progress);
    QCOMPARE(grid->ghostRect()->height(), 120 + (80 - 120) * progress);
    // At the end the ghost lies at 12:00, which is 12 + 4 * 80 = 332, and its 60 minutes are 80
    // pixels tall.
    move->setCurrentTime(220);
    QCOMPARE(*grid->ghostRect(),
             QRectF(column.left() + 4, column.top() + 332, column.width() - 8, 80));

    // Without a preview the ghost is gone at once; there is no glide to wait for.
    grid->setInput(dayOf(twoCourts(), {}));
    QVERIFY(!grid->ghostRect());
    QCOMPARE(grid->ghostDashAnimation()->state(), QAbstractAnimation::Stopped);
  }

  // However short the pending booking, its ghost says both what it is and when: a booking of
  // 15 or 30 minutes writes them on one line.
  void aShortGhostStillSaysItsTimes_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("span");
    // A quarter of an hour spans only 20 pixels at this scale, too little for two lines of text.
    QTest::newRow("15 minutes") << 15 << "10:00 – 10:15";
    QTest::newRow("30 minutes") << 30 << "10:00 – 10:30";
    QTest::newRow("an hour") << 60 << "10:00 – 11:00";
    QTest::newRow("an hour and a half") << 90 << "10:00 – 11:30";
  }
  void aShortGhostStillSaysItsTimes() {
    QFETCH(int, minutes);
    QFETCH(QString, span);
    const PinnedClock clock(at(7, 0, -1));
    Window window(1280);
    QVERIFY(QTest::qWaitForWindowExposed(&window.page));
    AgendaDayGrid *grid = window.grid();
    grid->setInput(dayOf(twoCourts(), {},
                         BookingPreview{.courtId = "k2",
                                        .start = QTime(10, 0),
                                        .durationMinutes = minutes,
                                        .hasConflict = false}));
    QTRY_VERIFY(grid->ghostRect().has_value());
    // The texts are the same two whatever the duration; only their arrangement may change with the
    // height.
    QCOMPARE(grid->ghostLabels(), (QStringList{QStringLiteral("Nueva reserva"), span}));
  }

  void accessibleChildren() {
    const PinnedClock clock(at(7, 0, -1));
    Window window(1280);
    QVERIFY(QTest::qWaitForWindowExposed(&window.page));
    window.grid()->setInput(dayOf(twoCourts(), {booking("b1", "k1", at(10, 0), at(11, 30))}));
    // The interface belongs to Qt's accessibility cache, so the test does not delete it or the
    // children it returns.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(window.grid());
    QVERIFY(grid);
    QStringList names;
    for (int i = 0; i < grid->childCount(); ++i) {
      QAccessibleInterface *child = grid->child(i);
      // Parent and child must agree in both directions, or a screen reader could not move through
      // the grid.
      QCOMPARE(child->parent()->object(), window.grid());
      QCOMPARE(grid->indexOfChild(child), i);
      names << child->text(QAccessible::Name);
    }
    // The order is part of the check: first the free gaps, column by column, then the bookings.
    // This is why the booking is child 3 below.
    QCOMPARE(names,
             (QStringList{"Libre, Cancha 1, 08:00 – 10:00", "Libre, Cancha 1, 11:30 – 23:00",
                          "Libre, Cancha 2, 08:00 – 23:00", "Reserva, Cancha 1, 10:00 – 11:30"}));
    // Both rect() and childAt() work in screen coordinates, so the centre can be passed on without
    // mapping.
    const QRect block = grid->child(3)->rect();
    QCOMPARE(grid->childAt(block.center().x(), block.center().y()), grid->child(3));
  }

  // A day from 08 on a 1280-wide window, today at 10:40, for a person to look at.
  void screenshot() {
    const PinnedClock clock(at(10, 40));
    Window window(1280);
    QVERIFY(QTest::qWaitForWindowExposed(&window.page));
    // A fourth court with a longer name shows how the headings share the width.
    QList<CourtOut> courts{court("k1", "Cancha 1"), court("k2", "Cancha 2"),
                           court("k3", "Cancha 3"), court("k4", "Cancha Central")};
    // The bookings overlap in time across courts, and one lasts only 20 minutes, so the picture
    // includes the shortest block.
    QList<BookingOut> bookings{
        booking("b1", "k1", at(10, 0), at(11, 30)), booking("b2", "k2", at(9, 0), at(10, 30)),
        booking("b3", "k3", at(12, 0), at(12, 20)), booking("b4", "k4", at(18, 0), at(19, 30))};
    window.timeline->setInput(dayOf(
        courts, bookings,
        BookingPreview{
            .courtId = "k3", .start = QTime(14, 0), .durationMinutes = 90, .hasConflict = false}));
    // Lets the pending layout run first, as the grid gets its new height only then.
    QCoreApplication::processEvents();
    const QImage image = window.page.grab().toImage();
    // The test fails only if the file cannot be written or has the wrong width; how the day looks
    // is left to the person.
    QVERIFY(image.save(shotDir() + QStringLiteral("/desktop_day.png")));
    // Image width is in device pixels, so this expects a pixel ratio of 1.
    QCOMPARE(image.width(), 1280);
  }
};

// Widgets need a full QApplication, so the guiless main used for plain record tests would not do.
QTEST_MAIN(TestAgendaDayGrid)
#include "test_agenda_day_grid.moc"
