// The hub's shared state against the fake service: the bounds of a day's request in several
// zones, one member per exact key, spans of days, the courts by id and by name, and the chosen
// day, view and pending booking.
#include "core/platform/clock.h"
#include "hub_samples.h"
#include "providers/bookings_state_providers.h"
#include "providers/court_providers.h"
#include "support/fake_service.h"
#include "support/service_container.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <memory>

namespace {

// The club "c1" in both paths is the id the tests pass to selectClub; replies are registered and
// requests counted under these same strings.
const QString bookingsPath = QStringLiteral("/clubs/c1/bookings");
const QString courtsPath = QStringLiteral("/clubs/c1/courts");

// The result is in the process's local time, so a pinned zone has to be in place before this is
// called for that zone to count.
QDateTime at(QDate day, int hour, int minute) {
  return QDateTime(day, QTime(hour, minute));
}

// Keeps the list's order, so comparing the result checks the sorting as well as which courts are
// in it.
QStringList names(const QList<CourtOut> &courts) {
  QStringList list;
  for (const CourtOut &c : courts) {
    list << c.name;
  }
  return list;
}

} // namespace

// A test registers replies, selects a club, listens to a provider and waits until its value or
// error arrives; then it counts the requests the service recorded. The listening handles are
// locals of the test, so they end before cleanup takes the container down.
class TestBookingsStateProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;

  // Both bounds come back as one pair, so a single comparison covers the start and the end of the
  // request.
  std::pair<QString, QString> boundsOf(const RecordedRequest &request) {
    return {request.queryValue(QStringLiteral("from_date")),
            request.queryValue(QStringLiteral("to_date"))};
  }

private slots:
  // Each test and each data row starts with no replies, no recorded requests and no cached lists,
  // which is what makes exact request counts possible. The service comes first because the
  // container needs its address.
  void init() {
    fake_ = std::make_unique<FakeService>();
    container_ = containerOverService(fake_->baseUrl());
  }
  // Reverse order of init: the container goes while the service it talks to still exists.
  void cleanup() {
    container_.reset();
    fake_.reset();
  }

  void aDayIsAskedFromItsFirstToItsLastLocalMillisecond_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("timeOfKey");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // At UTC-3 local midnight is 03:00Z. The last bound is one millisecond before the next
    // midnight, so it falls on the 6th in UTC.
    QTest::newRow("UTC-3") << QByteArray("America/Argentina/Buenos_Aires") << QDate(2026, 3, 5)
                           << QTime(0, 0) << "2026-03-05T03:00:00.000Z"
                           << "2026-03-06T02:59:59.999Z";
    // Same bounds as the row above: only the key's date shapes the request, not its 14:35.
    QTest::newRow("UTC-3, a key of the afternoon")
        << QByteArray("America/Argentina/Buenos_Aires") << QDate(2026, 3, 5) << QTime(14, 35)
        << "2026-03-05T03:00:00.000Z"
        << "2026-03-06T02:59:59.999Z";
    // The day starts at UTC+1 and ends at UTC+2. Start plus 24 hours would end at 22:59:59.999Z,
    // an hour into the 31st.
    QTest::newRow("a day of 23 hours") << QByteArray("Europe/Madrid") << QDate(2025, 3, 30)
                                       << QTime(0, 0) << "2025-03-29T23:00:00.000Z"
                                       << "2025-03-30T21:59:59.999Z";
    // Here the offset falls from UTC+2 to UTC+1. Start plus 24 hours would end at 21:59:59.999Z
    // and lose the day's last hour.
    QTest::newRow("a day of 25 hours") << QByteArray("Europe/Madrid") << QDate(2025, 10, 26)
                                       << QTime(0, 0) << "2025-10-25T22:00:00.000Z"
                                       << "2025-10-26T22:59:59.999Z";
    // The clocks jump from 23:59:59 to 01:00: the day starts at its first valid moment.
    QTest::newRow("no midnight") << QByteArray("America/Santiago") << QDate(2024, 9, 8)
                                 << QTime(12, 0) << "2024-09-08T04:00:00.000Z"
                                 << "2024-09-09T02:59:59.999Z";
  }
  void aDayIsAskedFromItsFirstToItsLastLocalMillisecond() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QTime, timeOfKey);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Pinned before any key is built, since the keys below are local times and the bounds are
    // worked out from the local day.
    const PinnedTimeZone pinned(zone);
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    selectClub(*container_, QStringLiteral("c1"));

    auto watch =
        container_->listen(bookingsForDateProvider(QDateTime(day, timeOfKey)), [](const auto &) {});
    // The key is built anew from equal values and still reaches the member listened to above: the
    // count that follows stays at one.
    QTRY_VERIFY(container_->read(bookingsForDateProvider(QDateTime(day, timeOfKey))).hasValue());
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 1);
    QCOMPARE(boundsOf(fake_->lastRequest()), std::make_pair(from, to));
  }

  // The request is the same, but the two keys are apart: each fetches, keeps and reloads its
  // own list.
  void aKeyOfTheAfternoonIsAMemberOfItsOwn() {
    fake_->on("GET", bookingsPath)
        .reply(200,
               QJsonArray{bookingJson("b1", "k1", "2026-03-05T13:00:00Z", "2026-03-05T14:30:00Z")});
    // The two replies are used in order, one booking and then none, so the sizes below tell which
    // fetch filled which list.
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    selectClub(*container_, QStringLiteral("c1"));
    const auto midnight = bookingsForDateProvider(at(QDate(2026, 3, 5), 0, 0));
    const auto afternoon = bookingsForDateProvider(at(QDate(2026, 3, 5), 14, 35));

    // The midnight list is awaited before the afternoon is listened to; otherwise either key could
    // take the first reply.
    auto first = container_->listen(midnight, [](const auto &) {});
    QTRY_VERIFY(container_->read(midnight).hasValue());
    auto second = container_->listen(afternoon, [](const auto &) {});
    QTRY_VERIFY(container_->read(afternoon).hasValue());

    const auto requests = fake_->requestsTo("GET", bookingsPath);
    QCOMPARE(requests.size(), 2);
    // Equal targets show that the service sees no difference between the keys; only the container
    // holds them apart.
    QCOMPARE(requests.at(1).target, requests.at(0).target);
    QCOMPARE(container_->read(midnight).valueOrNull()->size(), 1);
    QCOMPARE(container_->read(afternoon).valueOrNull()->size(), 0);

    // Invalidating one key brings a third request, and the midnight list still has its one
    // booking.
    container_->invalidate(afternoon);
    QTRY_COMPARE(fake_->requestsTo("GET", bookingsPath).size(), 3);
    QTRY_VERIFY(!container_->read(afternoon).isLoading());
    QCOMPARE(container_->read(midnight).valueOrNull()->size(), 1);
  }

  // A day shown earlier comes back at once; only an invalidation fetches it again.
  void aDayShownAgainIsNotFetchedAgain() {
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    selectClub(*container_, QStringLiteral("c1"));
    const auto day = bookingsForDateProvider(at(QDate(2026, 3, 5), 0, 0));
    {
      // The handle ends with this block, so for a moment nobody listens to the day; its list has
      // to outlive that.
      auto shown = container_->listen(day, [](const auto &) {});
      QTRY_VERIFY(container_->read(day).hasValue());
    }
    auto shownAgain = container_->listen(day, [](const auto &) {});
    // Checked without waiting: the value must be there as soon as the day is listened to again.
    QVERIFY(container_->read(day).hasValue());
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 1);

    // The family itself is passed, without a key, and the day still being listened to is fetched
    // again.
    container_->invalidate(bookingsForDateProvider);
    QTRY_COMPARE(fake_->requestsTo("GET", bookingsPath).size(), 2);
  }

  // No club is selected, so both families must settle on an empty list instead of failing or
  // loading for ever. The last check looks at requests to every path, not just the bookings.
  void withoutClubNothingIsAsked() {
    const auto day = bookingsForDateProvider(at(QDate(2026, 3, 5), 0, 0));
    const auto range =
        bookingsForRangeProvider({at(QDate(2026, 3, 5), 0, 0), at(QDate(2026, 3, 11), 0, 0)});
    auto a = container_->listen(day, [](const auto &) {});
    auto b = container_->listen(range, [](const auto &) {});
    QTRY_VERIFY(container_->read(day).hasValue() && container_->read(range).hasValue());
    QVERIFY(container_->read(day).valueOrNull()->isEmpty());
    QVERIFY(container_->read(range).valueOrNull()->isEmpty());
    QVERIFY(fake_->requests().isEmpty());
  }

  // Both ends are included: 5 to 11 March is seven days, so the request ends a millisecond before
  // midnight of the 12th, at 02:59:59.999Z. A span of one day has the same bounds as that day's
  // own request.
  void aSpanIsAskedFromItsFirstDayToItsLast_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("fromDate");
    QTest::addColumn<QString>("toDate");
    QTest::newRow("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << "2026-03-05T03:00:00.000Z"
                             << "2026-03-06T02:59:59.999Z";
    QTest::newRow("a week") << QDate(2026, 3, 5) << QDate(2026, 3, 11) << "2026-03-05T03:00:00.000Z"
                            << "2026-03-12T02:59:59.999Z";
  }
  // No zone is pinned here, so the expected bounds hold when the process runs at UTC-3.
  void aSpanIsAskedFromItsFirstDayToItsLast() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, fromDate);
    QFETCH(QString, toDate);
    fake_->on("GET", bookingsPath).reply(200, QJsonArray{});
    selectClub(*container_, QStringLiteral("c1"));
    // The time of day of either end plays no part in the request.
    const auto range = bookingsForRangeProvider({at(from, 9, 0), at(to, 18, 0)});
    auto watch = container_->listen(range, [](const auto &) {});
    QTRY_VERIFY(container_->read(range).hasValue());
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 1);
    QCOMPARE(boundsOf(fake_->lastRequest()), std::make_pair(fromDate, toDate));
  }

  // A 500 must surface as the member's error, not as an empty list, and by the time it shows only
  // one request has been made.
  void aFailedListIsTheFamilysError() {
    fake_->on("GET", bookingsPath).reply(500, QJsonObject{{"detail", "caído"}});
    selectClub(*container_, QStringLiteral("c1"));
    const auto day = bookingsForDateProvider(at(QDate(2026, 3, 5), 0, 0));
    auto watch = container_->listen(day, [](const auto &) {});
    QTRY_VERIFY(container_->read(day).hasError());
    QCOMPARE(fake_->requestsTo("GET", bookingsPath).size(), 1);
  }

  void theCourtsByIdAndTheActiveOnesByName() {
    // Five courts arrive, but k1 comes twice and k3 is inactive. The map therefore has four
    // entries, k3 among them; the sorted list drops k3 and keeps both courts named k1.
    fake_->on("GET", courtsPath)
        .reply(200, QJsonArray{courtJson("k1", "Beta"), courtJson("k2", "alpha"),
                               courtJson("k3", "Gamma", false), courtJson("k4", "Alpha"),
                               courtJson("k1", "Beta 2")});
    selectClub(*container_, QStringLiteral("c1"));
    auto map = container_->listen(courtMapProvider, [](const auto &) {});
    auto sorted = container_->listen(activeCourtsSortedProvider, [](const auto &) {});
    QTRY_COMPARE(container_->read(courtMapProvider).size(), 4);

    const CourtMap byId = container_->read(courtMapProvider);
    QVERIFY(byId.contains("k3"));
    // The later court of an id takes the earlier one's place.
    QCOMPARE(byId.find("k1")->name, QStringLiteral("Beta 2"));
    // The replacement keeps the earlier court's position, so k1 is still ahead of k2.
    QCOMPARE(byId.courts().first().id, QStringLiteral("k1"));
    QCOMPARE(byId.find("missing"), nullptr);
    // The order is case-sensitive, capitals first, which is why "alpha" comes after "Beta 2".
    QCOMPARE(names(container_->read(activeCourtsSortedProvider)),
             QStringList({"Alpha", "Beta", "Beta 2", "alpha"}));
  }

  // The error stays with the list provider. The map and the sorted list built on it are plain
  // collections, so their readers see them empty and have no error to handle.
  void failedCourtsGiveEmptyCollections() {
    fake_->on("GET", courtsPath).reply(500, QJsonObject{{"detail", "caído"}});
    selectClub(*container_, QStringLiteral("c1"));
    auto courts = container_->listen(courtsListProvider, [](const auto &) {});
    auto map = container_->listen(courtMapProvider, [](const auto &) {});
    auto sorted = container_->listen(activeCourtsSortedProvider, [](const auto &) {});
    QTRY_VERIFY(container_->read(courtsListProvider).hasError());
    QVERIFY(container_->read(courtMapProvider).isEmpty());
    QVERIFY(container_->read(activeCourtsSortedProvider).isEmpty());
  }

  // Ten minutes after 23:58 it is 00:08 on the 6th, yet the second read still gives the 5th: the
  // day is worked out once and kept. The clock is pinned before the first read for that reason.
  // The view starts at "now" and no booking is pending.
  void theChosenDayIsTheMidnightOfTheFirstRead() {
    PinnedClock clock(QDateTime(QDate(2026, 3, 5), QTime(23, 58)));
    QCOMPARE(container_->read(bookingsSelectedDateProvider), at(QDate(2026, 3, 5), 0, 0));
    clock.advanceSecs(10 * 60);
    QCOMPARE(container_->read(bookingsSelectedDateProvider), at(QDate(2026, 3, 5), 0, 0));
    QCOMPARE(container_->read(bookingsSelectedViewProvider), BookingsView::now);
    QVERIFY(!container_->read(bookingPreviewProvider));
  }

  // Ends past midnight wrap round: 23:50 plus 240 minutes is 27:50, shown as 03:50. A length of
  // zero ends where it starts.
  void aPreviewEndsWhenTheBookingDoes_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QTime>("end");
    QTest::newRow("21:30 for 120") << QTime(21, 30) << 120 << QTime(23, 30);
    QTest::newRow("22:30 for 120") << QTime(22, 30) << 120 << QTime(0, 30);
    QTest::newRow("10:50 for 20") << QTime(10, 50) << 20 << QTime(11, 10);
    QTest::newRow("23:00 for 90, past midnight") << QTime(23, 0) << 90 << QTime(0, 30);
    QTest::newRow("23:50 for 240") << QTime(23, 50) << 240 << QTime(3, 50);
    QTest::newRow("no length") << QTime(8, 0) << 0 << QTime(8, 0);
  }
  // The end is a bare time without a date, so it can be earlier than the start; a caller comparing
  // the two must allow for that.
  void aPreviewEndsWhenTheBookingDoes() {
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QFETCH(QTime, end);
    const BookingPreview preview{.courtId = "k1", .start = start, .durationMinutes = minutes};
    QCOMPARE(preview.endTime(), end);
  }

  // Whatever the summer time does, a step lands on the next or previous calendar day at its
  // first moment.
  void aStepIsOneCalendarDay_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("to");
    // The 30th has 23 hours, so adding 24 would land at 01:00 on the 31st.
    QTest::newRow("over the spring change")
        << QByteArray("Europe/Madrid") << QDate(2025, 3, 30) << 1 << QDate(2025, 3, 31);
    // Taking 24 hours off would overshoot to 23:00 on the 29th.
    QTest::newRow("back over the spring change")
        << QByteArray("Europe/Madrid") << QDate(2025, 3, 31) << -1 << QDate(2025, 3, 30);
    // The 26th has 25 hours, so adding 24 would stay on it, at 23:00.
    QTest::newRow("over the autumn change")
        << QByteArray("Europe/Madrid") << QDate(2025, 10, 26) << 1 << QDate(2025, 10, 27);
    // The 8th starts at 01:00 in this zone, and the step must land there and not on a midnight
    // that doesn't exist.
    QTest::newRow("into a day without midnight")
        << QByteArray("America/Santiago") << QDate(2024, 9, 7) << 1 << QDate(2024, 9, 8);
    // March has 31 days, so 5 + 29 = 34 gives 3 April.
    QTest::newRow("a month on") << QByteArray("America/Argentina/Buenos_Aires") << QDate(2026, 3, 5)
                                << 29 << QDate(2026, 4, 3);
  }
  void aStepIsOneCalendarDay() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, from);
    QFETCH(int, days);
    QFETCH(QDate, to);
    const PinnedTimeZone pinned(zone);
    const QDateTime stepped = stepDays(localMidnight(from), days);
    QCOMPARE(stepped.date(), to);
    // The date alone would let a step land an hour off; this pins the moment too.
    QCOMPARE(stepped, to.startOfDay());
    // A key of another time of day steps to the same midnight.
    QCOMPARE(stepDays(QDateTime(from, QTime(14, 35)), days), stepped);
  }
};

// No widgets are used, so a core application is enough; it still runs the event loop that the
// waiting checks depend on.
QTEST_GUILESS_MAIN(TestBookingsStateProviders)
#include "test_bookings_state_providers.moc"
