// The occupancy view as a real widget over the fake service: the span it asks for and its
// chips, the cells' numbers and colours, a phone's narrower map, no active courts only once
// the bookings are there, and a failed span with its retry.
#include "core/theme/app_theme.h"
#include "core/theme/occupancy_colors.h"
#include "hub_samples.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/views/bookings_occupancy_view.h"
#include "screens/bookings/views/occupancy_heatmap.h"
#include "screens/bookings/views/occupancy_range_chips.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "support/test_waits.h"
#include "views_over_fake.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>

#include <memory>

namespace {

const QString bookingsPath = QStringLiteral("/clubs/c1/bookings");
// A Tuesday, so the map's first column reads "mar". Columns start at the hub's day, not at a
// Monday.
const QDate march10(2026, 3, 10);

// Takes a local start and writes both ends as UTC with milliseconds. With the local zone these
// tests expect, 08:00 goes out as 11:00Z.
QJsonObject bookingAt(const QString &id, const QString &courtId, const QDateTime &start,
                      int minutes = 90, const QString &status = QStringLiteral("booked")) {
  return bookingJson(id, courtId, start.toUTC().toString(Qt::ISODateWithMs),
                     start.addSecs(qint64(minutes) * 60).toUTC().toString(Qt::ISODateWithMs),
                     status);
}

// `count` bookings of the status on the court, ten minutes apart from 08:00 of the day on.
QJsonArray bookingsOn(const QString &courtId, QDate day, int count,
                      const QString &status = QStringLiteral("booked")) {
  // The bookings overlap, since each lasts 90 minutes and starts ten after the one before. That is
  // enough here, because a cell's share comes from how many there are. Twelve still start within
  // the same morning, the last at 09:50.
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    list.append(bookingAt(
        QStringLiteral("%1-%2-%3-%4").arg(courtId, day.toString(Qt::ISODate), status).arg(i),
        courtId, QDateTime(day, QTime(8, 0)).addSecs(qint64(i) * 600), 90, status));
  }
  return list;
}

// Copies the values one by one, because appending an array to a JSON array would nest it.
QJsonArray joined(std::initializer_list<QJsonArray> parts) {
  QJsonArray all;
  for (const QJsonArray &part : parts) {
    for (const QJsonValue &value : part) {
      all.append(value);
    }
  }
  return all;
}

// The colour a cell of this level should have: the theme's colour with its alpha replaced by the
// level's opacity. Levels run from 0 for an empty cell to 4 for the fullest.
QColor levelColor(std::size_t level) {
  const auto entry = theme::bookings::occupancy::levels.at(level);
  QColor color = QColor::fromRgba(entry.color);
  color.setAlphaF(float(entry.opacity));
  return color;
}

} // namespace

// Each run gets a new fake in init(), sets its replies, then calls open(). The replies come first
// because the view asks for its span as soon as it runs.
class TestBookingsOccupancyView : public QObject {
  Q_OBJECT

  std::unique_ptr<ViewsOverFake> services_;
  // Belongs to services_ and is set again by init() for each run.
  FakeService *fake_ = nullptr;
  std::unique_ptr<BookingsOccupancyView> view_;

  // Shows the view at the given width, from the given day on. Tests that pass 600 get the phone's
  // map. view_ keeps ownership of the returned view.
  BookingsOccupancyView *open(QList<CourtOut> courts, int width = 1280, QDate day = march10) {
    view_ = std::make_unique<BookingsOccupancyView>(std::move(courts), day.startOfDay());
    view_->resize(width, 600);
    view_->show();
    return view_.get();
  }

  static QPair<QString, QString> boundsOf(const RecordedRequest &request) {
    return ViewsOverFake::boundsOf(request);
  }

private slots:
  void initTestCase() { applyAppTheme(*qApp); }
  // Also runs before each data row, so request counts start from zero.
  void init() {
    services_ = std::make_unique<ViewsOverFake>();
    fake_ = services_->fake.get();
  }
  // The view is destroyed before the services it fetches through.
  void cleanup() {
    view_.reset();
    services_.reset();
  }

  // Each chip asks for its span once, from the hub's day on; a span shown again is not asked
  // for again.
  void theChipsChooseTheSpan() {
    // One reply is enough: the last one set also answers the requests for the other two spans.
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    auto *view = open({court("k1", "Cancha 1")});
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // Seven days is the span chosen at the start, without a click.
    QVERIFY(view->rangeChips()->chip(7)->isSelected());
    QCOMPARE(view->rangeChips()->chip(7)->text(), QStringLiteral("7 días"));
    QCOMPARE(view->rangeChips()->chip(14)->text(), QStringLiteral("14"));
    QCOMPARE(view->rangeChips()->chip(30)->text(), QStringLiteral("30"));

    QTest::mouseClick(view->rangeChips()->chip(14), Qt::LeftButton);
    // Waits for the number of columns, which tells the new span's map from the old one; the phase
    // is data in both.
    QTRY_COMPARE(view->heatmap()->input().days.size(), 14);
    QVERIFY(view->rangeChips()->chip(14)->isSelected());
    QVERIFY(!view->rangeChips()->chip(7)->isSelected());
    QCOMPARE(view->heatmap()->dateText(0), QStringLiteral("10/03"));
    // The hub's day counts as the first, so 14 days from 10 March end on the 23rd.
    QCOMPARE(view->heatmap()->dateText(13), QStringLiteral("23/03"));
    QCOMPARE(view->heatmap()->weekdayText(0), QStringLiteral("mar"));
    QCOMPARE(view->heatmap()->weekdayText(1), QStringLiteral("mié"));

    QTest::mouseClick(view->rangeChips()->chip(30), Qt::LeftButton);
    QTRY_COMPARE(view->heatmap()->input().days.size(), 30);
    QTest::mouseClick(view->rangeChips()->chip(7), Qt::LeftButton);
    QTRY_COMPARE(view->heatmap()->input().days.size(), 7);

    const QList<RecordedRequest> requests = fake_->requestsTo("GET", bookingsPath);
    // Four spans were shown, but going back to 7 days used the bookings already fetched.
    QCOMPARE(requests.size(), 3);
    const QString from = QStringLiteral("2026-03-10T03:00:00.000Z");
    // Each end is the last millisecond of the span's last local day: the 16th, then the 23rd, then
    // 8 April, all written in UTC.
    QCOMPARE(boundsOf(requests.at(0)), qMakePair(from, QStringLiteral("2026-03-17T02:59:59.999Z")));
    QCOMPARE(boundsOf(requests.at(1)), qMakePair(from, QStringLiteral("2026-03-24T02:59:59.999Z")));
    QCOMPARE(boundsOf(requests.at(2)), qMakePair(from, QStringLiteral("2026-04-09T02:59:59.999Z")));
  }

  // The sample court has ten slots a day, so n bookings show n times ten. One row stands for each
  // level, and the last shows the cap: 12 of 10 still reads 100.
  void cellsShowTheirShareInTheirLevelsColour_data() {
    QTest::addColumn<int>("booked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("9 of 10, red") << 9 << "90" << 4;
    QTest::newRow("7 of 10, amber") << 7 << "70" << 3;
    QTest::newRow("4 of 10, yellow") << 4 << "40" << 2;
    QTest::newRow("1 of 10, green") << 1 << "10" << 1;
    QTest::newRow("none, grey-green") << 0 << "0" << 0;
    QTest::newRow("12 of 10, full") << 12 << "100" << 4;
  }
  void cellsShowTheirShareInTheirLevelsColour() {
    QFETCH(int, booked);
    QFETCH(QString, text);
    QFETCH(int, level);
    // The six bookings of other statuses must not count. With them, the row of 9 would come to 15
    // of 10 and the row of none to 60.
    fake_->on("GET", bookingsPath)
        .reply(200, joined({bookingsOn("k1", march10, booked),
                            bookingsOn("k1", march10, 2, QStringLiteral("cancelled")),
                            bookingsOn("k1", march10, 2, QStringLiteral("completed")),
                            bookingsOn("k1", march10, 2, QStringLiteral("no_show"))}));
    // Inactive courts have no row; the row order is the hub's.
    auto *view = open(
        {court("k1", "Cancha 1"), court("k9", "Cancha Vieja", false), court("k2", "Cancha 2")});
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    OccupancyHeatmap *map = view->heatmap();
    QCOMPARE(map->input().courts.size(), 2);
    QCOMPARE(map->input().courts.at(1).id, QStringLiteral("k2"));
    // The first index is the court's row, the second the day's column.
    const OccupancyHeatmapCell *cell = map->cell(0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text, text);
    QCOMPARE(occupancyColor(cell->occupancy), levelColor(std::size_t(level)));
    // The same day on the other court and the next day on the same court stay at zero, so the
    // bookings land in one cell.
    QCOMPARE(map->cell(1, 0)->text, QStringLiteral("0"));
    QCOMPARE(map->cell(0, 1)->text, QStringLiteral("0"));
    // Two active courts by seven days.
    QCOMPARE(map->cells().size(), 14);
    QCOMPARE(map->labelWidth(), 100.0);
    // The label column and the 41-wide columns share one grid with the header.
    QCOMPARE(cell->rect.left(), 101.5);
    // A column is the 38-wide cell plus a gap of 3, half on either side. So the first cell starts
    // 1.5 after the label column, at 100 + 1.5.
    QCOMPARE(map->cell(0, 1)->rect.left() - cell->rect.left(), 41.0);
    QCOMPARE(cell->rect.size(), QSizeF(38, 30));
  }

  void aPhoneShowsNoNumbersAndANarrowerNameColumn() {
    fake_->on("GET", bookingsPath).reply(200, bookingsOn("k1", march10, 5));
    auto *view = open({court("k1", "Cancha 1")}, 600);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // The phone layout follows the view's width, so it is awaited separately from the data.
    QTRY_VERIFY(view->heatmap()->input().phone);
    QCOMPARE(view->heatmap()->labelWidth(), 70.0);
    // Five of ten slots. The share is still worked out on a phone; only its text is left empty.
    QCOMPARE(view->heatmap()->cell(0, 0)->occupancy, 0.5);
    for (const OccupancyHeatmapCell &cell : view->heatmap()->cells()) {
      QVERIFY(cell.text.isEmpty());
    }
    // A wider window brings the numbers back.
    view->resize(900, 600);
    QTRY_VERIFY(!view->heatmap()->input().phone);
    QCOMPARE(view->heatmap()->cell(0, 0)->text, QStringLiteral("50"));
  }

  // A court open until midnight offers slots until the end of the day, so a booking in it shows.
  void aCourtOpenUntilMidnightShowsItsBookings() {
    fake_->on("GET", bookingsPath).reply(200, bookingsOn("k1", march10, 2));
    // From 08:00 to 00:00 in slots of 60 minutes. The closing hour has to be read as the end of
    // the day, giving 16 slots; read as the day's start it would leave none.
    auto *view = open({court("k1", "Cancha 1", true, "08:00", "00:00", 60)});
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    const OccupancyHeatmapCell *cell = view->heatmap()->cell(0, 0);
    QVERIFY(cell);
    // Two of 16 slots. The text rounds 12.5 up to 13.
    QCOMPARE(cell->occupancy, 0.125);
    QCOMPARE(cell->text, QStringLiteral("13"));
  }

  // Without active courts the view still waits for the bookings before it says so.
  void noActiveCourtIsToldOnceTheBookingsArrive() {
    // The reply is held back until release(), which keeps the view in its loading phase long
    // enough to be checked.
    fake_->on("GET", bookingsPath).hold().reply(200, QJsonArray{});
    auto *view = open({court("k9", "Cancha Vieja", false)});
    QVERIFY(fake_->waitForRequests(1));
    // The request must have reached the fake and be waiting there, or the loading phase would say
    // nothing about the bookings.
    QTRY_COMPARE(fake_->heldCount(), 1);
    QCOMPARE(view->states()->phase(), AsyncContent::Phase::loading);
    fake_->release();
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(view->states()->emptyTitleLabel()->text(), QStringLiteral("No hay canchas activas"));
    // The title stands alone here. isHidden() asks about the label itself, whatever the state of
    // its parents.
    QVERIFY(view->states()->emptyMessageLabel()->isHidden());
  }

  // A failure shows its text and a retry that asks for the same span again; the chips still
  // choose another span meanwhile.
  void aFailedSpanIsRetried() {
    // Answered in this order; the last answers every later request.
    fake_->on("GET", bookingsPath).reply(500, QJsonObject{{"detail", "Servicio caído"}});
    // Answers the retry: three of ten slots, so the cell reads 30.
    fake_->on("GET", bookingsPath).reply(200, bookingsOn("k1", march10, 3));
    fake_->on("GET", bookingsPath).reply(500, QJsonObject{{"detail", "Servicio caído"}});
    auto *view = open({court("k1", "Cancha 1")});
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::error);
    QTRY_VERIFY(view->states()->errorReasonLabel()->text().contains("Servicio caído"));

    QTest::mouseClick(view->states()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    QCOMPARE(view->heatmap()->cell(0, 0)->text, QStringLiteral("30"));
    const QList<RecordedRequest> requests = fake_->requestsTo("GET", bookingsPath);
    // The failed request and the retry, with none sent in between by the view itself.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(boundsOf(requests.at(1)), boundsOf(requests.at(0)));

    // A span not fetched before, so it takes the third reply and fails.
    QTest::mouseClick(view->rangeChips()->chip(14), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::error);
    // A new request would get the last reply, a failure. Reaching the data phase therefore shows
    // that the 7 days come from the bookings fetched earlier.
    QTest::mouseClick(view->rangeChips()->chip(7), Qt::LeftButton);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    QCOMPARE(view->days(), 7);
  }

  // A new day from the hub moves the span with it.
  void theHubsDayMovesTheSpan() {
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    auto *view = open({court("k1", "Cancha 1")});
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    // The courts stay the same, so the new request can only come from the changed day.
    view->setInputs({court("k1", "Cancha 1")}, march10.addDays(1).startOfDay());
    QTRY_COMPARE(view->heatmap()->dateText(0), QStringLiteral("11/03"));
    // The moved span overlaps the old one by six days but is still fetched as a whole, from the
    // new day's midnight.
    QTRY_COMPARE(fake_->requestsTo("GET", bookingsPath).size(), 2);
    QCOMPARE(boundsOf(fake_->requestsTo("GET", bookingsPath).at(1)).first,
             QStringLiteral("2026-03-11T03:00:00.000Z"));
  }

  // Not a check: the picture of the map, for a person to look at.
  void picture() {
    // Chosen so that every colour level appears: 9, 7, 4 and 1 bookings, 12 for a full cell, and
    // empty days around them.
    fake_->on("GET", bookingsPath)
        .reply(200, joined({bookingsOn("k1", march10, 9), bookingsOn("k1", march10.addDays(1), 7),
                            bookingsOn("k2", march10, 4), bookingsOn("k2", march10.addDays(2), 1),
                            bookingsOn("k3", march10.addDays(3), 12)}));
    // The long name shows how the label column copes with text wider than itself.
    auto *view = open({court("k1", "Cancha 1"), court("k2", "Cancha 2"),
                       court("k3", "Cancha Central con nombre largo")},
                      1280);
    QTRY_COMPARE(view->states()->phase(), AsyncContent::Phase::data);
    QTest::mouseClick(view->rangeChips()->chip(14), Qt::LeftButton);
    QTRY_COMPARE(view->heatmap()->input().days.size(), 14);
    QTRY_VERIFY(!view->rangeChips()->chip(7)->isSelected());
    // The chip's selection is animated, so the picture waits until it is complete.
    QTRY_COMPARE(view->rangeChips()->chip(14)->selectionProgress(), 1.0);
    QDir().mkpath(QStringLiteral("shots"));
    QVERIFY(view->grab().save(QStringLiteral("shots/occupancy_view.png")));
  }
};

QTEST_MAIN(TestBookingsOccupancyView)
#include "test_bookings_occupancy_view.moc"
