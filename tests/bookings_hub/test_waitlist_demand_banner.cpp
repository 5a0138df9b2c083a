// The hub's waitlist banner as a real widget: over the fake service, which wishes of the
// club's waitlist it counts for the chosen day, that it takes no room without any, and the
// sheet it opens; over the stand-in, the demo club's waitlist on the days around today.
#include "core/theme/app_theme.h"
#include "hub_samples.h"
#include "providers/booking_providers.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/widgets/waitlist_demand_banner.h"
#include "support/fake_service.h"
#include "support/service_container.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/icon_label.h"
#include "widgets/tap_scale.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The path the fake service answers on and counts requests for. Its "c1" has to match the id the
// tests pass to selectClub, or the banner's request would miss the prepared reply.
const QString waitlistPath = QStringLiteral("/clubs/c1/waitlist");
// A real Tuesday, which the fixed wishes depend on: they are matched by weekday, so moving this
// date means moving the other dates in the rows too.
const QDate tuesdayMarch3(2026, 3, 3);

// One waitlist entry as the service would send it. Start and end go out in UTC, the end worked out
// from the length: in the pinned zone 18:00 with 90 minutes becomes 21:00Z to 22:30Z. An optional
// without a value leaves its key out of the JSON altogether, while an empty string is sent as an
// empty string; the sheet's test uses both for the player's name.
QJsonObject wish(const QString &id, const std::optional<QString> &kind, const QDateTime &start,
                 int minutes = 90, const std::optional<QString> &court = QStringLiteral("Cancha 1"),
                 const std::optional<QString> &player = QStringLiteral("Ana Gómez")) {
  QJsonObject json{
      {"id", id},
      {"club_id", "c1"},
      {"user_id", "u-" + id},
      {"status", "waiting"},
      {"starts_at", start.toUTC().toString(Qt::ISODateWithMs)},
      {"ends_at", start.addSecs(qint64(minutes) * 60).toUTC().toString(Qt::ISODateWithMs)}};
  if (kind) {
    json.insert("kind", *kind);
  }
  if (court) {
    json.insert("court_name", *court);
  }
  if (player) {
    json.insert("user_name", *player);
  }
  return json;
}

// A local time, so its UTC form depends on the zone in force. Qt Test runs the _data functions
// after initTestCase, so the rows are already built in the pinned zone.
QDateTime at(QDate day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute));
}

// The banner over a column, with a marker right under it that shows whether it takes room.
struct Host {
  // The window owns the banner and the label once the layout has taken them, so the two pointers
  // below are good for as long as the Host lives.
  QWidget window;
  WaitlistDemandBanner *banner;
  QLabel *below;

  Host() {
    window.resize(900, 700);
    auto *column = new QVBoxLayout(&window);
    // Without margins and spacing a hidden banner leaves the label at exactly y 0, which is what
    // takesNoRoom compares with.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banner = new WaitlistDemandBanner();
    banner->setMaxWidth(600);
    banner->setHorizontalPadding(24);
    below = new QLabel(QStringLiteral("debajo"));
    column->addWidget(banner);
    column->addWidget(below);
    // Takes up the spare height, so that banner and label stay at the top with their own heights.
    column->addStretch(1);
    // A child widget counts as visible only when its window is shown, so the checks of isVisible
    // need this.
    window.show();
  }
  QString text() const {
    // Looked up on each call instead of being kept. When there is no label, the text in brackets
    // turns up in the failed comparison, where a null pointer would have ended the run.
    auto *label = banner->findChild<QLabel *>(QStringLiteral("waitlistDemandLabel"));
    return label ? label->text() : QStringLiteral("(no waitlistDemandLabel)");
  }
  TapScale *box() const {
    return banner->findChild<TapScale *>(QStringLiteral("waitlistDemandTapScale"));
  }
  // Both halves matter: a banner could be hidden and still leave a gap, or be shown with no
  // height.
  bool takesNoRoom() const { return !banner->isVisible() && below->y() == 0; }
};

// The texts of all labels with this object name below the root, in the order findChildren gives
// them, so a comparison checks the number and the order of the rows as well as their words.
QStringList textsOf(const QWidget *root, const QString &name) {
  QStringList texts;
  for (const QLabel *label : root->findChildren<QLabel *>(name)) {
    texts << label->text();
  }
  return texts;
}

} // namespace

class TestWaitlistDemandBanner : public QObject {
  Q_OBJECT

  std::unique_ptr<PinnedTimeZone> zone_;
  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;
  // Refers to the container, so it has to go before the container is destroyed or replaced.
  std::unique_ptr<ProviderScope> scope_;
  // Started by the first test that needs it; its waitlist is only read.
  std::unique_ptr<StandinProcess> standin_;

  void chooseDay(QDate day) {
    // Local midnight, the same form of key that anotherDayFiltersTheSameList uses for the day's
    // bookings.
    container_->notifier(bookingsSelectedDateProvider).set(QDateTime(day, QTime(0, 0)));
  }
  // Waits until the banner's waitlist has come and the banner has shown it.
  void settle(Host &host) {
    // A failed fetch ends the loading as well, and without a club there is none to wait for, so
    // this also serves the tests that expect no banner. The flush then lets them check the widgets
    // at once.
    QTRY_VERIFY(!container_->read(clubWaitlistProvider).isLoading());
    host.banner->flushRender();
  }

private slots:
  void initTestCase() {
    applyAppTheme(*qApp);
    // Pinned before any row is built. At three hours behind UTC, a late evening in this zone
    // already has the next day's date in UTC, and several rows rely on that.
    zone_ = std::make_unique<PinnedTimeZone>("America/Argentina/Buenos_Aires");
  }
  void cleanupTestCase() {
    // Empty when the demo club's test was not run; the reset then does nothing.
    standin_.reset();
    zone_.reset();
  }
  void init() {
    // The order is fixed: the container needs the service's address and the scope needs the
    // container. cleanup takes them down the other way round.
    fake_ = std::make_unique<FakeService>();
    container_ = containerOverService(fake_->baseUrl());
    scope_ = std::make_unique<ProviderScope>(*container_);
  }
  void cleanup() {
    scope_.reset();
    container_.reset();
    fake_.reset();
  }

  void countsTheWishesOfTheChosenDay_data() {
    QTest::addColumn<QJsonArray>("waitlist");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("text"); // empty: no banner

    const QDate wednesday = tuesdayMarch3.addDays(1);
    const QString one = QStringLiteral("1 jugador en lista de espera para este día");
    QTest::newRow("one court time on the day")
        << QJsonArray{wish("w1", QStringLiteral("slot"), at(tuesdayMarch3, 18))} << tuesdayMarch3
        << one;
    QTest::newRow("a wish without a kind is a court time")
        << QJsonArray{wish("w1", std::nullopt, at(tuesdayMarch3, 18))} << tuesdayMarch3 << one;
    // The wish at 23:30 is sent as 02:30Z on March 4 and still counts for the 3rd, because the day
    // is read in local time.
    QTest::newRow("a player with two wishes counts twice")
        << QJsonArray{wish("w1", QStringLiteral("slot"), at(tuesdayMarch3, 9)),
                      wish("w2", QStringLiteral("slot"), at(tuesdayMarch3, 18)),
                      wish("w3", QStringLiteral("slot"), at(tuesdayMarch3, 23, 30))}
        << tuesdayMarch3 << QStringLiteral("3 jugadores en lista de espera para este día");
    // February 3 to April 14 is exactly ten weeks. For a fixed wish the weekday decides, not the
    // date it starts on.
    QTest::newRow("a fixed Tuesday, on a Tuesday weeks later")
        << QJsonArray{wish("w1", QStringLiteral("fixed"), at(QDate(2026, 2, 3), 21))}
        << QDate(2026, 4, 14) << one;
    // The chosen day lies six weeks before the wish's own start and counts all the same.
    QTest::newRow("a fixed Tuesday, on an earlier Tuesday")
        << QJsonArray{wish("w1", QStringLiteral("fixed"), at(QDate(2026, 4, 14), 21))}
        << tuesdayMarch3 << one;
    QTest::newRow("a fixed Tuesday, on a Wednesday")
        << QJsonArray{wish("w1", QStringLiteral("fixed"), at(tuesdayMarch3, 21))} << wednesday
        << QString();
    QTest::newRow("a class on the day")
        << QJsonArray{wish("w1", QStringLiteral("class"), at(tuesdayMarch3, 10))} << tuesdayMarch3
        << QString();
    // Both sides of the day's edge. Monday 23:30 is sent as 02:30Z on March 3, so a comparison of
    // UTC dates would wrongly count it for Tuesday.
    QTest::newRow("court times of other days")
        << QJsonArray{wish("w1", QStringLiteral("slot"), at(wednesday, 0, 30)),
                      wish("w2", QStringLiteral("slot"), at(tuesdayMarch3.addDays(-1), 23, 30))}
        << tuesdayMarch3 << QString();
    QTest::newRow("an empty waitlist") << QJsonArray{} << tuesdayMarch3 << QString();
    // Two of the five remain: w1, a court time on the day, and w3, fixed on the Tuesday after. The
    // class, the court time on Wednesday and the fixed Wednesday drop out.
    QTest::newRow("of a mixed waitlist, the day's own")
        << QJsonArray{wish("w1", QStringLiteral("slot"), at(tuesdayMarch3, 18)),
                      wish("w2", QStringLiteral("class"), at(tuesdayMarch3, 18)),
                      wish("w3", QStringLiteral("fixed"), at(QDate(2026, 3, 10), 20)),
                      wish("w4", QStringLiteral("slot"), at(wednesday, 18)),
                      wish("w5", QStringLiteral("fixed"), at(wednesday, 18))}
        << tuesdayMarch3 << QStringLiteral("2 jugadores en lista de espera para este día");
  }
  void countsTheWishesOfTheChosenDay() {
    QFETCH(QJsonArray, waitlist);
    QFETCH(QDate, day);
    QFETCH(QString, text);
    // Club, reply and day are all in place before the Host builds the banner, so its first fetch
    // already finds them.
    selectClub(*container_, QStringLiteral("c1"));
    fake_->on("GET", waitlistPath).reply(200, waitlist);
    chooseDay(day);
    Host host;
    settle(host);
    if (text.isEmpty()) {
      QVERIFY(host.takesNoRoom());
      // The banner must hold no entries either, not merely be hidden.
      QVERIFY(host.banner->shownEntries().isEmpty());
      return;
    }
    QVERIFY(host.banner->isVisible());
    QCOMPARE(host.text(), text);
    QVERIFY(host.below->y() > 0);
    // One fetch is enough for the banner, and it asks for the whole club's wishes, not just those
    // of the signed-in user.
    QCOMPARE(fake_->requestsTo("GET", waitlistPath).size(), 1);
    QCOMPARE(fake_->lastRequest().queryValue(QStringLiteral("mine")), QStringLiteral("false"));
  }

  void showsNothingWithoutAClubOrAfterAFailure_data() {
    QTest::addColumn<bool>("club");
    QTest::addColumn<int>("status");
    // The status plays no part in this row: without a club no request goes out, as the count at
    // the end of the test confirms.
    QTest::newRow("no club chosen") << false << 200;
    QTest::newRow("the service failed") << true << 500;
    QTest::newRow("no access") << true << 403;
  }
  void showsNothingWithoutAClubOrAfterAFailure() {
    QFETCH(bool, club);
    QFETCH(int, status);
    if (club) {
      selectClub(*container_, QStringLiteral("c1"));
    }
    // The body holds a wish for the chosen day even when the status is an error, so a missing
    // banner can't be put down to an empty list.
    fake_->on("GET", waitlistPath)
        .reply(status, QJsonArray{wish("w1", QStringLiteral("slot"), at(tuesdayMarch3, 18))});
    chooseDay(tuesdayMarch3);
    Host host;
    if (club) {
      // First the request, then its error: otherwise the checks could run before the failure has
      // arrived and pass for the wrong reason.
      QTRY_COMPARE(fake_->requestsTo("GET", waitlistPath).size(), 1);
      QTRY_VERIFY(container_->read(clubWaitlistProvider).hasError());
    }
    settle(host);
    QVERIFY(host.takesNoRoom());
    // The failure stays silent: the banner shows no error in place of the count.
    QVERIFY(!host.banner->showsError());
    QCOMPARE(fake_->requestsTo("GET", waitlistPath).size(), club ? 1 : 0);
  }

  // Another day only filters the list again; the hub's next fetch is of its bookings.
  void anotherDayFiltersTheSameList() {
    selectClub(*container_, QStringLiteral("c1"));
    fake_->on("GET", waitlistPath)
        .reply(200, QJsonArray{wish("w1", QStringLiteral("slot"), at(tuesdayMarch3, 18)),
                               wish("w2", QStringLiteral("fixed"), at(tuesdayMarch3, 20))});
    chooseDay(tuesdayMarch3);
    Host host;
    settle(host);
    QCOMPARE(host.text(), QStringLiteral("2 jugadores en lista de espera para este día"));
    // March 10 is a Tuesday too: the court time of the 3rd drops out and the fixed wish stays, so
    // two become one.
    chooseDay(tuesdayMarch3.addDays(7));
    QTRY_COMPARE(host.text(), QStringLiteral("1 jugador en lista de espera para este día"));
    chooseDay(tuesdayMarch3.addDays(1));
    QTRY_VERIFY(host.takesNoRoom());
    // Makes the bookings of March 3 stale before that day is chosen again, so that going back
    // would show up below if it fetched the waitlist along with them.
    container_->invalidate(bookingsForDateProvider(QDateTime(tuesdayMarch3, QTime(0, 0))));
    chooseDay(tuesdayMarch3);
    QTRY_VERIFY(host.banner->isVisible());
    // Still the first request, after four choices of a day.
    QCOMPARE(fake_->requestsTo("GET", waitlistPath).size(), 1);
  }

  // Of the four wishes the class is left out, and the other three keep the waitlist's order:
  // 18:00, 20:00, then 08:30, not sorted by time. The last is a fixed wish from the Tuesday
  // before.
  void theSheetListsTheWishesAsTheyWere() {
    selectClub(*container_, QStringLiteral("c1"));
    fake_->on("GET", waitlistPath)
        .reply(200, QJsonArray{
                        wish("w1", QStringLiteral("fixed"), at(tuesdayMarch3, 18), 90,
                             QStringLiteral("Cancha 2"), QStringLiteral("Lucía Fernández")),
                        wish("w2", QStringLiteral("class"), at(tuesdayMarch3, 10)),
                        wish("w3", QStringLiteral("slot"), at(tuesdayMarch3, 20), 60, std::nullopt,
                             std::nullopt),
                        wish("w4", QStringLiteral("fixed"), at(QDate(2026, 2, 24), 8, 30), 90,
                             std::nullopt, QString()),
                    });
    chooseDay(tuesdayMarch3);
    Host host;
    settle(host);
    QTest::mouseClick(host.box(), Qt::LeftButton);
    BottomSheet *sheet = nullptr;
    // Assigns and tests in one expression: the macro evaluates it again until the sheet is found,
    // and the pointer is then set for the checks below.
    QTRY_VERIFY(
        (sheet = host.window.findChild<BottomSheet *>(QStringLiteral("waitlistBottomSheet"))));
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Lista de espera"));
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistDayLabel")),
             QStringList{QStringLiteral("Martes 3 de marzo")});
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistNoteLabel")),
             QStringList{QStringLiteral("Estos jugadores reciben un aviso automático si se libera "
                                        "un turno que coincide con su franja.")});
    // A name left out and an empty name both become "Jugador".
    const QStringList names{QStringLiteral("Lucía Fernández"), QStringLiteral("Jugador"),
                            QStringLiteral("Jugador")};
    // The parts after the time appear only when there is something to say: the second wish is
    // neither fixed nor has a court, so just its hour from 20:00 to 21:00 is left.
    const QStringList lines{QStringLiteral("18:00 - 19:30 · quiere turno fijo · Cancha 2"),
                            QStringLiteral("20:00 - 21:00"),
                            QStringLiteral("08:30 - 10:00 · quiere turno fijo")};
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistPlayerLabel")), names);
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistEntryLineLabel")), lines);
    QStringList icons;
    for (const IconLabel *icon :
         sheet->findChildren<IconLabel *>(QStringLiteral("waitlistEntryIcon"))) {
      icons << icon->iconName();
    }
    // The extra parentheses keep the commas of the list from being read as further macro
    // arguments.
    QCOMPARE(icons, (QStringList{"repeat", "schedule", "repeat"}));

    // Another day chosen behind the open sheet leaves it as it opened.
    chooseDay(tuesdayMarch3.addDays(1));
    // Waits until the banner has followed the new day; only then does an unchanged sheet prove
    // anything.
    QTRY_VERIFY(host.takesNoRoom());
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistPlayerLabel")), names);
    QCOMPARE(textsOf(sheet, QStringLiteral("waitlistDayLabel")),
             QStringList{QStringLiteral("Martes 3 de marzo")});

    // Turns null when the sheet is deleted, so the last check asks that Escape destroys the sheet
    // and does not just hide it.
    QPointer<BottomSheet> open(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!open);
  }

  // The demo club waits for a court time today and tomorrow, a fixed slot two days on and a
  // class tomorrow.
  void theDemoClubsWaitlistAroundToday_data() {
    // Days counted from the demo club's own today. The last row is the fixed slot's day plus
    // seven: 2 + 7 = 9.
    QTest::addColumn<int>("daysOn");
    QTest::addColumn<bool>("shown");
    QTest::newRow("today") << 0 << true;
    QTest::newRow("tomorrow, without the class") << 1 << true;
    QTest::newRow("the fixed slot's day") << 2 << true;
    QTest::newRow("a day with none") << 3 << false;
    QTest::newRow("the fixed slot's weekday, a week on") << 9 << true;
  }
  void theDemoClubsWaitlistAroundToday() {
    QFETCH(int, daysOn);
    QFETCH(bool, shown);
    // Started once and kept for the later rows, since init and cleanup leave it alone.
    if (!standin_) {
      standin_ = std::make_unique<StandinProcess>();
      QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
    }
    StandinProcess &standin = *standin_;
    const std::optional<QJsonObject> token =
        standin.signIn(QStringLiteral("admin@clubdemo.com.ar"));
    QVERIFY(token);
    const QString access = token->value(QStringLiteral("access_token")).toString();
    const QString base = standin.apiBaseUrl();
    // init has already set up a container over the fake service. The scope goes first because it
    // refers to that container, which the next line replaces.
    scope_.reset();
    container_ = containerOverService(base, access);
    scope_ = std::make_unique<ProviderScope>(*container_);
    selectClub(*container_, QStringLiteral("club-demo"));

    // Today as the demo club had it when it wrote its waitlist.
    const QJsonArray all =
        standin.client()
            .get(QStringLiteral("/api/clubs/club-demo/waitlist?mine=false"), access)
            .json()
            .toArray();
    // The rows above are made for exactly these four wishes.
    QCOMPARE(all.size(), 4);
    QDate today;
    for (const QJsonValue &entry : all) {
      const QDate start =
          QDateTime::fromString(entry[QStringLiteral("starts_at")].toString(), Qt::ISODateWithMs)
              .toLocalTime()
              .date();
      // The earliest start is today, as one wish is for today. The first entry is taken as it is,
      // because an invalid date sorts before every valid one and std::min would keep it. If
      // midnight passes after the list was written, the rows still fit.
      today = today.isValid() ? std::min(today, start) : start;
    }
    chooseDay(today.addDays(daysOn));
    Host host;
    settle(host);
    // A failed fetch would hide the banner too and let the day with none pass, so it is ruled out
    // first.
    QVERIFY(!container_->read(clubWaitlistProvider).hasError());
    if (!shown) {
      QVERIFY(host.takesNoRoom());
      return;
    }
    QVERIFY(host.banner->isVisible());
    QCOMPARE(host.text(), QStringLiteral("1 jugador en lista de espera para este día"));
  }
};

// Makes a QApplication, which the widgets need.
QTEST_MAIN(TestWaitlistDemandBanner)
#include "test_waitlist_demand_banner.moc"
