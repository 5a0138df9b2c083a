#include "core/json/json_answer.h"
#include "models/booking_records.h"
#include "repositories/list_answer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

// A bookings hub that shows a month of a busy club: the answer of 10,000 bookings, from its
// bytes to the records, as the repository reads it. Target: under 25 ms.

namespace {

QByteArray bookingsAnswer(int count) {
  QJsonArray list;
  const QDateTime first(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
  for (int i = 0; i < count; ++i) {
    const QDateTime start = first.addSecs(qint64(i) * 1800);
    QJsonObject booking{
        {"id", QStringLiteral("b%1").arg(i)},
        {"club_id", "club-demo"},
        {"court_id", QStringLiteral("court-%1").arg(i % 6)},
        // The service writes its times in all three forms.
        {"starts_at", i % 3 == 0   ? start.toString(Qt::ISODate)
                      : i % 3 == 1 ? start.toString(Qt::ISODate).chopped(1)
                                   : start.toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate)},
        {"ends_at", start.addSecs(5400).toString(Qt::ISODate)},
        {"status", i % 10 == 0 ? "cancelled" : "booked"},
        {"created_at", "2025-02-20T10:00:00.123456"},
        {"created_by_user_id", "u0"},
        {"participant_user_ids", QJsonArray{"u1", "u2", "u3", "u4"}},
        {"participant_display_names",
         QJsonArray{"Ana Gómez", "Bruno Díaz", "Carla Ruiz", "Diego Sosa"}},
        {"is_fixed_slot", i % 7 == 0},
        {"cancelled_at", QJsonValue::Null},
    };
    if (i % 4 == 0) {
      booking.insert("external_customer_name", "Juan Pérez");
      booking.insert("external_customer_phone", "+54 9 11 5555-0101");
      booking.insert("deposit_amount_cents", 500000);
      booking.insert("deposit_status", "pending");
      booking.insert("deposit_payment_method", "transfer");
      booking.insert("deposit_payment_id", QStringLiteral("p%1").arg(i));
    }
    list.append(booking);
  }
  return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

void parseTenThousandBookings(benchmark::State &state) {
  HttpResponse response;
  response.statusCode = 200;
  response.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
  response.raw = bookingsAnswer(10000);
  for (auto _ : state) {
    const QList<BookingOut> bookings = readListAnswer<BookingOut>(response);
    benchmark::DoNotOptimize(bookings.size());
  }
  state.counters["bytes"] = double(response.raw.size());
  state.counters["target_ms"] = 25;
}
BENCHMARK(parseTenThousandBookings)->Unit(benchmark::kMillisecond);

// The same answer through Qt's JSON and the records' own reading, as lists that are not long
// are read.
void parseTenThousandBookingsThroughQtJson(benchmark::State &state) {
  const QByteArray body = bookingsAnswer(10000);
  for (auto _ : state) {
    const QList<BookingOut> bookings = readList<BookingOut>(parseJsonBody(body));
    benchmark::DoNotOptimize(bookings.size());
  }
}
BENCHMARK(parseTenThousandBookingsThroughQtJson)->Unit(benchmark::kMillisecond);

// The part of it that is Qt's JSON decoding alone, to tell it from the reading of records.
void decodeTenThousandBookings(benchmark::State &state) {
  const QByteArray body = bookingsAnswer(10000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseJsonBody(body).toArray().size());
  }
}
BENCHMARK(decodeTenThousandBookings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Times without a zone are read against the club's zone, as the panel runs there.
  qputenv("TZ", "America/Argentina/Buenos_Aires");
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
