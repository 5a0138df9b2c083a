#include "core/http/request_failure.h"
#include "core/platform/clock.h"
#include "providers/club_providers.h"
#include "providers_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <algorithm>
#include <memory>
#include <optional>

// The day view's week of revenue: seven days of 24 hours back from today's local midnight,
// asked all at once, each reduced to the sum of its totals.

namespace {

const QString revenuePath = QStringLiteral("/clubs/c1/admin/analytics/revenue");
// A Wednesday afternoon in Buenos Aires (UTC-3).
const QDateTime now(QDate(2025, 3, 5), QTime(15, 20));

QString utcText(const QDateTime &time) {
  return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The index (0 six days ago … 6 today) of the day a request asks for, or -1.
int dayOf(const RecordedRequest &request) {
  const QDateTime midnight(now.date(), QTime(0, 0));
  for (int i = 0; i < 7; ++i) {
    if (request.queryValue("from_at") == utcText(midnight.addSecs(-(6 - i) * 86400))) {
      return i;
    }
  }
  return -1;
}

// A day's answer: its period as asked, with these totals (none: the key left out).
QJsonObject answerFor(const RecordedRequest &request, std::optional<QJsonArray> totals) {
  QJsonObject json{{"from_at", request.queryValue("from_at")},
                   {"to_at", request.queryValue("to_at")}};
  if (totals) {
    json.insert("totals", *totals);
  }
  return json;
}

QJsonObject total(const QString &purpose, qint64 cents, const QString &currency) {
  return {{"purpose", purpose}, {"amount_cents", cents}, {"currency", currency}};
}

using Week = QList<DailyRevenue>;

} // namespace

class TestLastWeekRevenue : public QObject {
  Q_OBJECT

  std::unique_ptr<ProvidersFixture> f_;
  std::unique_ptr<PinnedClock> clock_;

  AsyncValue<Week> week() { return f_->container->read(last7DaysRevenueProvider); }

private slots:
  void init() {
    clock_ = std::make_unique<PinnedClock>(now);
    f_ = std::make_unique<ProvidersFixture>();
  }
  void cleanup() {
    f_.reset();
    clock_.reset();
  }

  void withoutClubTheWeekIsEmpty() {
    auto watching = f_->container->listen(last7DaysRevenueProvider, [](const auto &) {});
    QVERIFY(week().hasValue() && week().valueOrNull()->isEmpty());
    f_->select(QStringLiteral("c1"));
    QTRY_COMPARE(int(f_->fake.requestsTo("GET", revenuePath).size()), 7);
    QCOMPARE(int(f_->fake.requests().size()), 7);
  }

  // All seven are asked together (the HTTP layer keeps six connections to one host, so six
  // are on the wire at once and the seventh follows as soon as one is free); each day sums
  // every total whatever its purpose, each currency apart; a day without totals has none.
  void sevenDaysAskedAtOnce() {
    f_->fake.on("GET", revenuePath)
        .hold()
        .respond([](const RecordedRequest &request, FakeAnswer &answer) {
          const int day = dayOf(request);
          QJsonArray totals;
          if (day == 1) {
            totals = {total("booking", 120000, "ARS"), total("deposit", 500, "USD"),
                      total("shop", 3050, "ARS")};
          } else if (day == 6) {
            totals = {total("tournament", 90000, "ARS")};
          }
          answer.reply(200, answerFor(request, day == 4 ? std::nullopt : std::optional(totals)));
        });
    f_->select(QStringLiteral("c1"));
    auto watching = f_->container->listen(last7DaysRevenueProvider, [](const auto &) {});
    QTRY_COMPARE(f_->fake.heldCount(), 6);
    QVERIFY(week().isLoading());
    f_->fake.release();
    QTRY_COMPARE(f_->fake.heldCount(), 1);
    QVERIFY(week().isLoading());

    QList<int> days;
    for (const RecordedRequest &request : f_->fake.requestsTo("GET", revenuePath)) {
      days.append(dayOf(request));
      const QDateTime from = QDateTime::fromString(request.queryValue("from_at"), Qt::ISODate);
      const QDateTime to = QDateTime::fromString(request.queryValue("to_at"), Qt::ISODate);
      QCOMPARE(from.secsTo(to), 24 * 3600);
    }
    std::sort(days.begin(), days.end());
    QCOMPARE(days, (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    f_->fake.release();
    QTRY_VERIFY(week().hasValue() && !week().isLoading());
    const Week result = *week().valueOrNull();
    QCOMPARE(result.size(), 7);
    using Amounts = QMap<QString, qint64>;
    const QList<Amounts> amounts{
        {}, {{"ARS", 123050}, {"USD", 500}}, {}, {}, {}, {}, {{"ARS", 90000}}};
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(result.at(i).amounts, amounts.at(i));
      QCOMPARE(result.at(i).day, QDateTime(QDate(2025, 3, 5), QTime(0, 0)).addDays(i - 6));
    }
  }

  // The week fails as a whole, and only once every day has answered, with the failure of the
  // earliest day that failed.
  void oneFailedDayFailsTheWeek() {
    f_->fake.on("GET", revenuePath).respond([](const RecordedRequest &request, FakeAnswer &answer) {
      const int day = dayOf(request);
      if (day == 2 || day == 5) {
        answer.reply(500, QJsonObject{{"detail", QStringLiteral("día %1").arg(day)}});
      } else {
        answer.reply(200, answerFor(request, QJsonArray{}));
        answer.holds = day == 0;
      }
    });
    f_->select(QStringLiteral("c1"));
    auto watching = f_->container->listen(last7DaysRevenueProvider, [](const auto &) {});
    QTRY_COMPARE(int(f_->fake.requestsTo("GET", revenuePath).size()), 7);
    QCOMPARE(f_->fake.heldCount(), 1);
    // An answer sure to come after the six that were not held.
    f_->fake.on("GET", "/clubs/c1/dashboard").reply(200, QJsonObject{});
    runTask(f_->container->future(dashboardProvider));
    QVERIFY(week().isLoading());

    f_->fake.release();
    QTRY_VERIFY(week().hasError());
    QVERIFY(!week().hasValue());
    try {
      std::rethrow_exception(week().error());
    } catch (const RequestFailure &failure) {
      QCOMPARE(failure.response()->object().value("detail").toString(), QStringLiteral("día 2"));
    }
  }

  // Released once unwatched: watching it again asks anew, for the day it is then.
  void releasedWhenUnwatched() {
    f_->fake.on("GET", revenuePath).respond([](const RecordedRequest &request, FakeAnswer &answer) {
      answer.reply(200, answerFor(request, std::nullopt));
    });
    f_->select(QStringLiteral("c1"));
    {
      auto watching = f_->container->listen(last7DaysRevenueProvider, [](const auto &) {});
      QTRY_VERIFY(week().hasValue() && !week().isLoading());
    }
    QTRY_VERIFY(!f_->container->exists(last7DaysRevenueProvider));
    clock_->advanceSecs(24 * 3600);
    auto again = f_->container->listen(last7DaysRevenueProvider, [](const auto &) {});
    QTRY_COMPARE(int(f_->fake.requestsTo("GET", revenuePath).size()), 14);
    QTRY_VERIFY(week().hasValue() && !week().isLoading());
    QCOMPARE(week().valueOrNull()->last().day, QDateTime(QDate(2025, 3, 6), QTime(0, 0)));
  }
};

QTEST_GUILESS_MAIN(TestLastWeekRevenue)
#include "test_last_week_revenue.moc"
