/*
 * Measures how long a full repaint of a busy day grid takes, drawn into an off-screen image. The
 * courts and bookings are built as JSON and read through the records' own fromJson(), and they
 * meet by court id, so both builders must number courts alike. The grid is set up once before the
 * timed loop, which holds only the clearing of the image and the painting.
 */
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "screens/bookings/views/agenda_day_grid.h"
#include "support/widget_benchmarks.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <benchmark/benchmark.h>

// The agenda's day grid of a large club on a wide window: 20 courts open 16 hours, 200
// bookings and a pending booking, painted in full as one repaint does. Target: under 4 ms.

namespace {

const QDate benchDay(2026, 3, 5);

QList<CourtOut> courts(int count) {
  QList<CourtOut> list;
  for (int i = 0; i < count; ++i) {
    // Ids count from 0 and names from 1, so "k0" is "Cancha 1".
    list << CourtOut::fromJson(QJsonObject{{"id", QStringLiteral("k%1").arg(i)},
                                           {"club_id", "c1"},
                                           {"name", QStringLiteral("Cancha %1").arg(i + 1)},
                                           {"is_active", true},
                                           {"first_slot_time", "08:00"},
                                           {"last_slot_end_time", "23:00"},
                                           {"slot_duration_minutes", 30},
                                           {"created_at", "2025-01-01T10:00:00"}});
  }
  return list;
}

// Ten bookings a court, an hour each with an hour free between most of them, so that the
// grid has gaps, blocks in play, tournament blocks and short blocks to draw.
QList<BookingOut> bookings(int courtCount) {
  QList<BookingOut> list;
  for (int c = 0; c < courtCount; ++c) {
    for (int i = 0; i < 10; ++i) {
      // Starts lie 90 minutes apart: i = 0 gives 08:00, i = 1 gives 09:30, i = 2 gives 11:00, and
      // i = 9 gives 21:30, whose hour ends before the courts close at 23:00. The booking with i =
      // 3 lasts 1200 seconds, 12:30 to 12:50, and is the short block.
      const QDateTime start(benchDay, QTime(8 + (i * 3) / 2, i % 2 == 0 ? 0 : 30));
      QJsonObject json{
          {"id", QStringLiteral("b%1-%2").arg(c).arg(i)},
          {"club_id", "c1"},
          {"court_id", QStringLiteral("k%1").arg(c)},
          {"starts_at", start.toUTC().toString(Qt::ISODate)},
          {"ends_at", start.addSecs(i == 3 ? 1200 : 3600).toUTC().toString(Qt::ISODate)},
          {"status", "booked"},
          {"created_at", "2025-01-01T10:00:00Z"},
          {"created_by_user_id", "u0"},
          {"participant_user_ids", QJsonArray{"u1"}}};
      // One tournament block a court, at 18:30: 8 + 21 / 2 is 18 in whole numbers, and an odd i
      // starts at the half hour.
      if (i == 7) {
        json.insert("tournament_id", "t1");
        json.insert("tournament_name", "Copa Otoño");
        json.insert("tournament_round_label", "Cuartos");
      }
      list << BookingOut::fromJson(json);
    }
  }
  return list;
}

void repaintLargeGrid(benchmark::State &state) {
  // Must outlive the loop: it holds the time at 12:10 on the day shown, so that what the grid
  // draws does not depend on when the benchmark runs.
  const PinnedClock clock(QDateTime(benchDay, QTime(12, 10)));
  const QList<CourtOut> shown = courts(20);
  QList<int> positions;
  for (int i = 0; i < shown.size(); ++i) {
    positions << i;
  }
  AgendaDayGrid grid(AgendaDayGrid::Kind::desktop);
  // The pending booking on "k4" runs from 20:00 to 21:30 and overlaps that court's ninth booking,
  // 20:00 to 21:00, in line with hasConflict.
  grid.setInput(
      {.date = benchDay,
       .courts = shown,
       .colorPositions = positions,
       .bookings = bookings(20),
       .preview = BookingPreview{
           .courtId = "k4", .start = QTime(20, 0), .durationMinutes = 90, .hasConflict = true}});
  grid.setSideMargin(32);
  // The hint is asked for only after the input and the margin are set, and the image then takes
  // the grid's full size, so no part of it is clipped away.
  grid.resize(1600, grid.sizeHint().height());
  QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    target.fill(Qt::white);
    // DrawChildren alone leaves out the window background, so the white fill above is what clears
    // the previous pass. The empty region stands for the whole widget.
    grid.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    // Makes the compiler treat the pixels as used, so the painting counts as work that must be
    // done.
    benchmark::ClobberMemory();
  }
  state.counters["items"] = double(grid.items().size());
  state.counters["target_ms"] = 4;
}
BENCHMARK(repaintLargeGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return runWidgetBenchmarks(argc, argv);
}
