// F5 over every route of the panel's table, on the real panel against the stand-in: each page
// that shows data reads it again when F5 is pressed inside it. The table is read from the
// panel's own routes, so a page added later is checked too, or named below with its reason.
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/ui/single_shot_timer.h"
#include "screens/app_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/tournament_page_opening.h"
#include "widgets/async_content.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

const QString club = QStringLiteral("/api/clubs/club-demo");

// Routes where F5 has nothing to read again, each with why.
const QHash<QString, QString> withoutReload{
    {QStringLiteral("/boot"), QStringLiteral("the wait while the session is restored")},
    {QStringLiteral("/tournaments/new"),
     QStringLiteral("the choice of a tournament's kind: fixed words, nothing read")},
    {QStringLiteral("/tournaments/quick-create"),
     QStringLiteral("a new tournament's few fields: nothing read, only the write")},
    {QStringLiteral("/settings/shop/import"),
     QStringLiteral("a CSV import: it reads the person's file, nothing of the service's")},
    {QStringLiteral("/settings/classes/types/new"),
     QStringLiteral("a new class type's form: its fields hold nothing read")},
    {QStringLiteral("/settings/classes/plans/new"),
     QStringLiteral("a new plan's form: its fields hold nothing read")},
};

// The first record's id of a list the stand-in serves under the demo club.
QString firstId(DemoStandin &standin, const QString &list) {
  const QJsonValue answer = standin.send("GET", club + QLatin1Char('/') + list).json();
  QJsonArray rows = answer.toArray();
  if (rows.isEmpty() && answer.isObject()) {
    for (const char *key : {"items", "data", "results"}) {
      rows = answer.toObject().value(QLatin1String(key)).toArray();
      if (!rows.isEmpty()) {
        break;
      }
    }
  }
  return rows.isEmpty() ? QString()
                        : rows.first().toObject().value(QStringLiteral("id")).toString();
}

// A demo record for each parameter the routes take.
QHash<QString, QString> demoIds(DemoStandin &standin) {
  const QJsonArray sessions =
      standin.send("GET", club + QStringLiteral("/class-sessions/upcoming?horizon_days=30"))
          .json()
          .toArray();
  return {
      {QStringLiteral("courtId"), firstId(standin, QStringLiteral("courts"))},
      {QStringLiteral("hallId"), firstId(standin, QStringLiteral("event-halls"))},
      {QStringLiteral("typeId"), firstId(standin, QStringLiteral("class-types"))},
      {QStringLiteral("planId"), firstId(standin, QStringLiteral("class-membership-plans"))},
      {QStringLiteral("productId"), firstId(standin, QStringLiteral("store-products/manage"))},
      {QStringLiteral("sessionId"),
       sessions.isEmpty() ? QString()
                          : sessions.first().toObject().value(QStringLiteral("id")).toString()},
      {QStringLiteral("userId"), QStringLiteral("player-1")},
      {QStringLiteral("conversationId"), QStringLiteral("club-demo-wa-1")},
      {QStringLiteral("kind"), QStringLiteral("americano")},
      {QStringLiteral("tournamentId"),
       demoTournamentId(standin, QStringLiteral("Torneo Apertura de Otoño"))},
  };
}

// The route's pattern with each parameter replaced by its demo record; empty when one has none.
QString addressOf(const QString &pattern, const QHash<QString, QString> &ids) {
  QStringList segments = pattern.split(QLatin1Char('/'));
  for (QString &segment : segments) {
    if (segment.startsWith(QLatin1Char(':'))) {
      segment = ids.value(segment.mid(1));
      if (segment.isEmpty()) {
        return QString();
      }
    }
  }
  return segments.join(QLatin1Char('/'));
}

bool settled(QWidget *page) {
  for (const AsyncContent *content : page->findChildren<AsyncContent *>()) {
    if (content->isVisible() &&
        (content->phase() == AsyncContent::Phase::loading || content->isRefreshing())) {
      return false;
    }
  }
  return true;
}

// Where a person's F5 lands inside the page: the first control that takes the focus.
QWidget *focusInside(QWidget *page) {
  for (QWidget *child : page->findChildren<QWidget *>()) {
    if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
      return child;
    }
  }
  return page;
}

} // namespace

class TestRouteRefresh : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // No page reads again by itself while the test looks: only F5 does.
  std::unique_ptr<FakeTimers> timers_;
  OpenedScreen opened_;

private slots:
  void initTestCase() {
    QVERIFY(standin_.start());
    timers_ = std::make_unique<FakeTimers>();
    opened_ = startSignedIn(*standin_);
    QVERIFY(opened_);
  }
  void cleanupTestCase() {
    opened_ = OpenedScreen();
    timers_.reset();
    standin_.stop();
  }

  // A name in the list above that the table no longer has would hide nothing and say wrong.
  void everyNamedRouteIsInTheTable() {
    const RouteTable table(appRoutes());
    QStringList patterns;
    for (int index = 0; index < table.entryCount(); ++index) {
      patterns << table.entry(index).fullPath;
    }
    for (auto named = withoutReload.cbegin(); named != withoutReload.cend(); ++named) {
      QVERIFY2(patterns.contains(named.key()), qPrintable(named.key()));
    }
  }

  void f5OnEveryPageReadsItsDataAgain_data() {
    QTest::addColumn<QString>("address");
    const QHash<QString, QString> ids = demoIds(standin_);
    const RouteTable table(appRoutes());
    for (int index = 0; index < table.entryCount(); ++index) {
      const RouteTable::Entry &entry = table.entry(index);
      // Outside the shell (sign-in, registration, the club's first set-up) a page holds no
      // club data yet; a route without a builder only sends on.
      if (entry.branch < 0 || !entry.route->builder || withoutReload.contains(entry.fullPath)) {
        continue;
      }
      QTest::newRow(qPrintable(entry.fullPath)) << addressOf(entry.fullPath, ids);
    }
  }
  void f5OnEveryPageReadsItsDataAgain() {
    QFETCH(QString, address);
    QVERIFY2(!address.isEmpty(), "the demo club has no record for the route's parameter");
    QVERIFY(standin_->clearRequests());
    QVERIFY(opened_.go(address));
    QWidget *page = opened_.screen();
    QVERIFY(page);
    QVERIFY2(waitUntil([&] { return settled(page); }, 10000), "the page never showed its data");
    QVERIFY(standin_->clearRequests());

    QWidget *focus = focusInside(page);
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, Qt::Key_F5);
    QVERIFY2(waitUntil(
                 [&] { return countOf(*standin_, QStringLiteral("GET"), QStringLiteral("/")) > 0; },
                 10000),
             "F5 read nothing again");
    QCOMPARE(opened_.topPage(), page);
  }
};

QTEST_MAIN(TestRouteRefresh)
#include "test_route_refresh.moc"
