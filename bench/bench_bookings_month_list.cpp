#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "models/booking_records.h"
#include "screens/bookings/views/bookings_list_filters.h"
#include "screens/bookings/views/bookings_tile_list.h"
#include "support/live_heap.h"
#include "support/widget_benchmarks.h"
#include "widgets/kit_list_model.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <cstddef>

// The bookings list of a month of a large club: 3,000 bookings over 30 days, grouped under a
// heading per day. Targets: the model and view built and first painted under 50 ms, under 1 KB
// of memory a row, and a repaint after a scroll step under 4 ms.

namespace {

const QDate firstDay(2026, 3, 1);
constexpr int days = 30;
constexpr int perDay = 100;
const QSize window(1280, 720);

QList<BookingOut> month() {
  static const QStringList statuses{"booked", "cancelled", "completed", "no_show"};
  QList<BookingOut> list;
  list.reserve(days * perDay);
  for (int d = 0; d < days; ++d) {
    for (int i = 0; i < perDay; ++i) {
      const QDateTime start(firstDay.addDays(d), QTime(8 + i / 7, (i % 2) * 30));
      QJsonObject json{{"id", QStringLiteral("b%1-%2").arg(d).arg(i)},
                       {"club_id", "c1"},
                       {"court_id", QStringLiteral("k%1").arg(i % 7)},
                       {"starts_at", start.toUTC().toString(Qt::ISODate)},
                       {"ends_at", start.addSecs(5400).toUTC().toString(Qt::ISODate)},
                       {"status", statuses.at(i % statuses.size())},
                       {"created_at", "2025-01-01T10:00:00Z"},
                       {"created_by_user_id", "u0"},
                       {"participant_user_ids", QJsonArray{"u1"}},
                       {"external_customer_name", QStringLiteral("Cliente %1").arg(i)}};
      list << BookingOut::fromJson(json);
    }
  }
  return list;
}

// As the list view hands a span to its tiles: a heading per day, then the day's bookings.
QList<BookingsTileListEntry> entriesOf(const QList<BookingOut> &bookings) {
  QList<BookingsTileListEntry> entries;
  for (const BookingsDayGroup &group : groupBookingsByDay(bookings)) {
    entries.append(BookingsTileListEntry{group.day, int(group.bookings.size()), std::nullopt});
    for (const BookingOut &booking : group.bookings) {
      entries.append(BookingsTileListEntry{
          std::nullopt, 0,
          BookingsListTileValues{booking, QStringLiteral("Cancha ") + booking.courtId,
                                 QColor::fromRgba(0xff2563eb)}});
    }
  }
  return entries;
}

std::unique_ptr<BookingsTileList> shownList() {
  auto list = std::make_unique<BookingsTileList>(nullptr, nullptr);
  list->setAttribute(Qt::WA_DontShowOnScreen);
  list->resize(window);
  list->setHorizontalPadding(32);
  list->show();
  return list;
}

void paint(BookingsTileList &list, QImage &target) {
  target.fill(Qt::white);
  list.viewport()->render(&target);
  benchmark::ClobberMemory();
}

void buildAndFirstPaint(benchmark::State &state) {
  const PinnedClock clock(QDateTime(firstDay.addDays(3), QTime(12, 10)));
  const QList<BookingOut> bookings = month();
  QImage target(window, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const std::unique_ptr<BookingsTileList> list = shownList();
    list->setEntries(entriesOf(bookings));
    paint(*list, target);
  }
  state.counters["rows"] = double(entriesOf(bookings).size());
  state.counters["target_ms"] = 50;
}
BENCHMARK(buildAndFirstPaint)->Unit(benchmark::kMillisecond);

// What a month's list holds once built and painted, a row: its model, its view's layout and
// the values of the rows.
void memoryPerRow(benchmark::State &state) {
  const PinnedClock clock(QDateTime(firstDay.addDays(3), QTime(12, 10)));
  const QList<BookingOut> bookings = month();
  QImage target(window, QImage::Format_ARGB32_Premultiplied);
  // A first list warms the fonts, the style and the caches every later list shares.
  {
    const std::unique_ptr<BookingsTileList> warm = shownList();
    warm->setEntries(entriesOf(bookings));
    paint(*warm, target);
  }
  double perRow = 0;
  for (auto _ : state) {
    const std::size_t before = liveHeapBytes();
    const std::unique_ptr<BookingsTileList> list = shownList();
    list->setEntries(entriesOf(bookings));
    paint(*list, target);
    const std::size_t after = liveHeapBytes();
    perRow = double(after - before) / double(list->rows()->rowCount());
  }
  state.counters["bytes_per_row"] = perRow;
  state.counters["target_bytes_per_row"] = 1024;
}
BENCHMARK(memoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);

void scrollRepaint(benchmark::State &state) {
  const PinnedClock clock(QDateTime(firstDay.addDays(3), QTime(12, 10)));
  const std::unique_ptr<BookingsTileList> list = shownList();
  list->setEntries(entriesOf(month()));
  QImage target(window, QImage::Format_ARGB32_Premultiplied);
  paint(*list, target);
  QScrollBar *bar = list->verticalScrollBar();
  const int step = bar->singleStep() * 3;
  for (auto _ : state) {
    bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
    paint(*list, target);
  }
  state.counters["target_ms"] = 4;
}
BENCHMARK(scrollRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return runWidgetBenchmarks(argc, argv);
}
