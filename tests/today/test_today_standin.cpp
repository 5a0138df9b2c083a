// The day view on the real panel against the stand-in's demo club: the greeting, the top bar
// by width, a booking cancelled elsewhere, and what each refresh pass asks the service for.
#include "core/format/money_format.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/today/today_cash_section.h"
#include "screens/today/today_court_card.h"
#include "screens/today/today_header.h"
#include "screens/today/today_open_tabs_section.h"
#include "screens/today/today_screen.h"
#include "screens/today/today_tab_row.h"
#include "screens/today/today_upcoming_section.h"
#include "screens/today/today_whatsapp_button.h"
#include "support/opened_screen.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"
#include "widgets/status_badge.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// The account bookAtTheDesk signs in with; the tests use it too when they call the service beside
// the panel.
const QString adminEmail = QStringLiteral("admin@clubdemo.com.ar");
// Stays above lightPaths and dashboardPath, which are built from it at static initialisation.
// Within one file that runs in order of definition, so below them it would be read before it is
// constructed.
const QString api = QStringLiteral("/api/clubs/club-demo");

// The paths of the GET requests the stand-in saw, without their queries.
QStringList fetched(StandinProcess &standin) {
  QStringList paths;
  for (const QJsonValue &request : standin.requests())
    if (request[QStringLiteral("method")].toString() == QStringLiteral("GET"))
      paths << request[QStringLiteral("path")].toString().section(QLatin1Char('?'), 0, 0);
  return paths;
}

// Matches by prefix, so a request for "/bookings/7" also counts as one for "/bookings". A check
// that something was not fetched therefore covers the paths below it too.
bool fetchedAny(StandinProcess &standin, const QString &prefix) {
  const QStringList seen = fetched(standin);
  for (const QString &path : seen)
    if (path.startsWith(prefix))
      return true;
  return false;
}

// What every pass reloads that the page shows today.
const QStringList lightPaths{api + QStringLiteral("/bookings"),
                             api + QStringLiteral("/admin/analytics/revenue"),
                             api + QStringLiteral("/tabs"), api + QStringLiteral("/tournaments"),
                             api + QStringLiteral("/whatsapp/conversations")};
// Kept out of lightPaths because it tells the two kinds of pass apart: a heavy pass requests it, a
// light one must not.
const QString dashboardPath = api + QStringLiteral("/dashboard");

// The day view of the demo club, signed in as its admin, with its first loads in.
TodayScreen *openDay(StandinProcess &standin, OpenedScreen &panel) {
  // The panel is handed to the caller, which keeps the window open. The returned screen is a child
  // of that window and is valid only as long as the panel is; null means that signing in or one of
  // the two waits failed.
  panel = startSignedIn(standin);
  if (!panel)
    return nullptr;
  TodayScreen *screen = nullptr;
  // First wait: the router stands on the day view and the page has taken in a list of bookings for
  // some day. The screen is looked up again on each try, as it may not exist yet on the first
  // ones.
  const bool shown = waitUntil(
      [&] {
        screen = panel.window()->findChild<TodayScreen *>();
        return panel.router().location() == QStringLiteral("/today") && screen &&
               screen->bookingsSeenFor().has_value();
      },
      10000);
  if (!shown)
    return nullptr;
  // Second wait: the occupancy caption has its figure, each light path was requested and no
  // refresh is running. A request on record does not prove that its reply is on the page, so tests
  // that read rows still poll for them.
  const bool loaded = waitUntil(
      [&] {
        const auto *caption = screen->findChild<QLabel *>(QStringLiteral("todayStatsCaption"));
        if (!caption || !caption->text().startsWith(QStringLiteral("Ocupación de hoy")))
          return false;
        for (const QString &path : lightPaths)
          if (!fetchedAny(standin, path))
            return false;
        return !screen->isRefreshing();
      },
      10000);
  return loaded ? screen : nullptr;
}

// The day view at noon, opened on a stand-in of its own.
struct StandinDay {
  StandinProcess standin;
  PinnedClock clock{QDateTime(QDate::currentDate(), QTime(12, 0))};
  OpenedScreen panel;
  TodayScreen *screen = nullptr;

  bool open() {
    if (!standin.start())
      return false;
    screen = openDay(standin, panel);
    return screen != nullptr;
  }
};

// A booking made at the desk for `name`, as another device would make it.
QString bookAtTheDesk(StandinProcess &standin, const QString &court, const QDateTime &from,
                      int minutes, const QString &name) {
  // Signs in with a token of its own, so the panel's session plays no part. The result is the new
  // booking's id, or an empty string when signing in fails or the reply is not 201, which callers
  // check with isEmpty.
  const std::optional<QJsonObject> token = standin.signIn(adminEmail);
  if (!token)
    return {};
  // The caller gives local time and the body carries UTC, so a booking just after midnight may go
  // out with another calendar date. The end is counted in seconds: 60 minutes add 3600.
  const StandinReply made = standin.client().sendJson(
      "POST", api + QStringLiteral("/bookings/manual"),
      QJsonObject{
          {QStringLiteral("court_id"), court},
          {QStringLiteral("starts_at"), from.toUTC().toString(Qt::ISODate)},
          {QStringLiteral("ends_at"), from.addSecs(minutes * 60).toUTC().toString(Qt::ISODate)},
          {QStringLiteral("external_customer_name"), name}},
      token->value(QStringLiteral("access_token")).toString());
  return made.status == 201 ? made.object().value(QStringLiteral("id")).toString() : QString();
}

QStringList upcomingNames(TodayScreen *screen) {
  auto *section = screen->findChild<TodayUpcomingSection *>();
  if (!section)
    return {QStringLiteral("(no TodayUpcomingSection)")};
  // Names keep the order of the rows, so comparing the list also checks the sorting. The full text
  // is read because the label may show it elided.
  QStringList names;
  for (TodayUpcomingRow *row : section->rows())
    names << row->nameLabel()->fullText();
  return names;
}

// Counts the layouts of one widget.
class LayoutCounter : public QObject {
public:
  // Counting starts here, so layouts still pending from before must be delivered first. Qt drops a
  // destroyed filter by itself, which lets the counter live on the stack.
  explicit LayoutCounter(QWidget *watched) { watched->installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    // Counts events delivered, not posted: Qt merges layout requests waiting for the same widget
    // into one.
    if (event->type() == QEvent::LayoutRequest)
      ++count;
    // False lets the event go on to the widget; true would swallow it and the layout would not
    // take place.
    return false;
  }
};

} // namespace

class TodayStandinTest : public QObject {
  Q_OBJECT

private slots:
  // One long session whose steps build on each other: a booking made before the panel opens, its
  // card, its cancellation from outside, a refresh by hand at both sides of the width limit, and
  // ticks while another section is shown.
  void theDeskSeesItsDay() {
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    const QDate day = QDate::currentDate().addDays(7);
    // Half an hour into the booking made below, which runs from 18:00 to 19:30. That leaves the 60
    // minutes the court card is checked for.
    PinnedClock clock(QDateTime(day, QTime(18, 30)));
    const std::optional<QJsonObject> token = standin.signIn(adminEmail);
    QVERIFY(token);
    const QString access = token->value(QStringLiteral("access_token")).toString();
    // Ana's booking at 18:00 on the first court, made at the desk.
    const StandinReply made = standin.client().sendJson(
        "POST", QStringLiteral("/api") + QStringLiteral("/clubs/club-demo/bookings/manual"),
        QJsonObject{{QStringLiteral("court_id"), QStringLiteral("club-demo-court-1")},
                    {QStringLiteral("starts_at"),
                     QDateTime(day, QTime(18, 0)).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("ends_at"),
                     QDateTime(day, QTime(19, 30)).toUTC().toString(Qt::ISODate)},
                    {QStringLiteral("external_customer_name"), QStringLiteral("Ana")}},
        access);
    QVERIFY2(made.status == 201, made.body.constData());
    // Needed further down, where the booking is cancelled through its own address.
    const QString bookingId = made.object().value(QStringLiteral("id")).toString();
    QVERIFY(!bookingId.isEmpty());

    OpenedScreen panel = startSignedIn(standin);
    QVERIFY(panel);
    TodayScreen *screen = nullptr;
    QTRY_VERIFY((screen = panel.window()->findChild<TodayScreen *>()) != nullptr);
    FIND_CHILD(QLabel, greeting, screen, "todayGreeting");
    // "Hola, tu club 👋" also begins with "Hola, ", so the prefix alone would accept it; the second
    // condition waits until another name has taken its place.
    QTRY_VERIFY_WITH_TIMEOUT(greeting->text().startsWith(QStringLiteral("Hola, ")) &&
                                 greeting->text() != QStringLiteral("Hola, tu club 👋"),
                             10000);
    QVERIFY(greeting->text().endsWith(QStringLiteral(" 👋")));
    FIND_CHILD(AppBar, topBar, screen, "todayTopBar");
    QVERIFY(!topBar->isVisible());
    // The list with the booking has to be in for this day before the cancellation below, since
    // that message is about a booking that was there and then is not.
    QTRY_COMPARE_WITH_TIMEOUT(screen->bookingsSeenFor(), std::optional<QDate>(day), 10000);
    // Ana plays on the first court: its card says so, with the hour left.
    TodayCourtCard *first = nullptr;
    // The cards are collected again on each try, and the match is kept in first for the checks
    // that follow the wait.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (TodayCourtCard *card : screen->findChildren<TodayCourtCard *>())
            if (card->court().id == QStringLiteral("club-demo-court-1"))
              first = card;
          return first && first->statusPill()->label() == QStringLiteral("En juego");
        }(),
        10000);
    QCOMPARE(first->playerChips(), QStringList{QStringLiteral("Ana")});
    QCOMPARE(first->minutesLabel()->text(), QStringLiteral("quedan 60′"));
    // The WhatsApp button floats over the charge button only while the club has conversations.
    const bool talking = !standin.client()
                              .get(api + QStringLiteral("/whatsapp/conversations"), access)
                              .json()
                              .toArray()
                              .isEmpty();
    FIND_CHILD(QPushButton, whatsapp, screen, "todayWhatsappButton");
    FIND_CHILD(QPushButton, charge, screen, "todayChargeButton");
    // Compared with what the service itself answers, so the check holds whether or not the demo
    // club has conversations; the positions are looked at only when it has.
    QTRY_COMPARE(whatsapp->isVisible(), talking);
    QVERIFY(charge->isVisible());
    QCOMPARE(charge->accessibleName(), QStringLiteral("Cargar consumo"));
    if (talking) {
      QVERIFY(whatsapp->geometry().bottom() < charge->geometry().top());
      QCOMPARE(whatsapp->geometry().right(), charge->geometry().right());
    }
    // Pictures are written only when the variable names a folder. The window's picture shows what
    // fits in it, while the scroll area's inner widget gives the page at its full height.
    if (const QByteArray dir = qgetenv("TODAY_SCREENSHOT_DIR"); !dir.isEmpty()) {
      const QString folder = QString::fromLocal8Bit(dir);
      panel.window()->grab().save(folder + QStringLiteral("/today.png"));
      FIND_CHILD(QScrollArea, scroll, screen, "todayScroll");
      scroll->widget()->grab().save(folder + QStringLiteral("/today_page.png"));
    }

    // Cancelled elsewhere between two ticks: one red message, once.
    const StandinReply cancelled = standin.client().sendJson(
        "POST", api + QStringLiteral("/bookings/") + bookingId + QStringLiteral("/cancel"),
        QJsonObject{}, access);
    // Integer division accepts the whole 2xx range: 200 and 204 both give 2.
    QVERIFY2(cancelled.status / 100 == 2, cancelled.body.constData());
    SnackBarHost *host = nullptr;
    // Quick ticks make the page notice the cancellation by itself, with no refresh called from
    // here.
    screen->setTickInterval(50);
    // The host may not exist before the first message, so a null result just means another try.
    QTRY_VERIFY_WITH_TIMEOUT(
        (host = SnackBarHost::of(screen, false)) != nullptr && host->isShowing(), 10000);
    QCOMPARE(host->currentText(),
             QStringLiteral("Se canceló una reserva de hoy: Cancha 1 18:00 · Ana"));
    QCOMPARE(host->property("tone").toString(), QStringLiteral("error"));
    // The spy starts after the message is up, so these are three further passes over the same
    // cancelled booking. Nothing may be queued behind the first message by then.
    QSignalSpy ticks(screen, &TodayScreen::ticked);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 10000);
    QVERIFY(host->pendingTexts().isEmpty());
    // Back to the normal pace before finished is counted, so that no 50 ms ticks run alongside the
    // refresh by hand.
    screen->setTickInterval(TodayScreen::tickIntervalMs);

    // By hand: waiting until the day's bookings, revenue and open tabs are in.
    QSignalSpy finished(screen, &TodayScreen::refreshFinished);
    // 1099 is the widest window that still has the top bar; 1100, tried after the refresh, is the
    // first without it.
    panel.window()->resize(1099, 720);
    QTRY_VERIFY(topBar->isVisible());
    FIND_CHILD(QToolButton, topBarRefresh, topBar, "todayRefreshButton");
    topBarRefresh->click();
    // No event loop runs between the click and this line, so the click itself must set the state;
    // setting it when a reply arrives would be too late.
    QVERIFY(screen->isRefreshing());
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 10000);
    QVERIFY(!screen->isRefreshing());
    panel.window()->resize(1100, 720);
    QTRY_VERIFY(!topBar->isVisible());

    // Another section of the shell on screen: ticks reload nothing and do not count.
    const int counted = screen->countedTicks();
    panel.router().go(QStringLiteral("/dashboard/bookings"));
    QTRY_VERIFY(!screen->isVisible());
    // Cleared once the page is hidden; otherwise the tabs fetched while it was visible would fail
    // the checks at the end.
    QVERIFY(standin.clearRequests());
    QSignalSpy hiddenTicks(screen, &TodayScreen::ticked);
    screen->setTickInterval(20);
    // Waiting for five ticks proves that the timer keeps running, so the absence of requests comes
    // from the page being hidden and not from a stopped timer.
    QTRY_VERIFY_WITH_TIMEOUT(hiddenTicks.size() >= 5, 10000);
    screen->setTickInterval(TodayScreen::tickIntervalMs);
    QCOMPARE(screen->countedTicks(), counted);
    // The signal is still sent while hidden, with false as its first argument.
    for (const QVariantList &tick : std::as_const(hiddenTicks))
      QVERIFY(!tick.first().toBool());
    QVERIFY(!fetchedAny(standin, api + QStringLiteral("/transfer-activity")));
    QVERIFY(!fetchedAny(standin, api + QStringLiteral("/tabs")));
    standin.stop();
  }

  // A light pass reloads the lists the page shows; a heavy one also the day's figures.
  void eachPassFetchesWhatItShows() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    StandinProcess &standin = day.standin;

    // Without this the requests of the first load would satisfy the checks below before the pass
    // sent anything.
    QVERIFY(standin.clearRequests());
    screen->refresh(false);
    for (const QString &path : lightPaths)
      QTRY_VERIFY2_WITH_TIMEOUT(fetchedAny(standin, path), qPrintable(path), 10000);
    // Asked after the waits above, when the pass has had time to send its requests; straight after
    // refresh it would prove little.
    QVERIFY(!fetchedAny(standin, dashboardPath));

    // Cleared again so that the light pass cannot answer for the heavy one, which must fetch the
    // light paths as well as the dashboard.
    QVERIFY(standin.clearRequests());
    screen->refresh(true);
    for (const QString &path : lightPaths + QStringList{dashboardPath})
      QTRY_VERIFY2_WITH_TIMEOUT(fetchedAny(standin, path), qPrintable(path), 10000);
    standin.stop();
  }

  // F5 waits as the top bar's button does: both held until the day's bookings, revenue and
  // open tabs are in, and a second F5 meanwhile starts nothing.
  void f5WaitsLikeTheButton() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    StandinProcess &standin = day.standin;
    // Just under the 1100 limit, where the top bar and its refresh button are shown.
    day.panel->window()->resize(1099, 720);
    FIND_CHILD(QToolButton, button, screen, "todayRefreshButton");
    QTRY_VERIFY(button->isVisible());
    // Outside an active window there is no focus widget to send the key to, so activation is
    // awaited before the focus is set. The key then starts from inside the page.
    day.panel->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(day.panel->window()));
    FIND_CHILD(QScrollArea, scroll, screen, "todayScroll");
    scroll->setFocus();
    auto *action = screen->findChild<RefreshAction *>();
    QVERIFY(action);

    QSignalSpy finished(screen, &TodayScreen::refreshFinished);
    QVERIFY(standin.clearRequests());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // These three are read before any event loop runs: the key press itself must start the pass
    // and disable both ways of asking for another. No second key is sent; the disabled action
    // stands for it.
    QVERIFY(screen->isRefreshing());
    QVERIFY(!action->isEnabled());
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QVERIFY(!screen->isRefreshing());
    QVERIFY(action->isEnabled());
    QVERIFY(button->isEnabled());
    // Shows that F5 starts a heavy pass, as a light one leaves the dashboard out.
    QVERIFY(fetchedAny(standin, dashboardPath));
    standin.stop();
  }

  // From 1100 pixels the header shows "Actualizar" with its icon, F5 in its tooltip; it reloads
  // as the key does and waits like it.
  void theWideHeaderShowsItsRefresh() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    day.panel->window()->resize(1280, 720);
    auto *button = screen->findChild<MaterialButton *>(QStringLiteral("todayHeaderRefreshButton"));
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Actualizar"));
    QVERIFY(button->toolTip().contains(QStringLiteral("F5")));
    QSignalSpy finished(screen, &TodayScreen::refreshFinished);
    QVERIFY(day.standin.clearRequests());
    // The click takes the same course as the key: busy at once, disabled until refreshFinished
    // comes, and the dashboard among the requests.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(screen->isRefreshing());
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QVERIFY(button->isEnabled());
    QVERIFY(fetchedAny(day.standin, dashboardPath));
    // Narrower, the top bar's own button takes its place.
    day.panel->window()->resize(900, 720);
    QTRY_VERIFY(!button->isVisible());
    day.standin.stop();
  }

  // The providers a pass invalidates all change at once: the page is brought up to date and
  // laid out once for them, not once each.
  void aPassLaysThePageOutOnce() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    StandinProcess &standin = day.standin;
    FIND_CHILD(TodayHeader, header, screen);
    // The widget that holds the header and whose layouts are counted.
    QWidget *column = header->parentWidget();
    // Delivers the layout requests left from opening the page, so they are not counted as the work
    // of the pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    LayoutCounter layouts(column);
    const int renders = screen->renderCount();

    // The clock moves a minute just before the pass, so whatever depends on the time changes
    // together with the reloads and must share their single render.
    day.clock.advanceSecs(60);
    screen->refresh(true);
    // Renders now instead of on a later turn of the event loop. Nothing waits between refresh and
    // the counts, so they are about the pass starting, not about its replies.
    screen->flushRender();
    QCOMPARE(screen->renderCount(), renders + 1);
    // A second flush finds nothing pending and must leave the count as it was.
    screen->flushRender();
    QCOMPARE(screen->renderCount(), renders + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // None is also right: a render that changes no size may need no layout.
    QVERIFY(layouts.count <= 1);
    standin.stop();
  }

  // The demo club's open tabs with what each still owes, and the customers waiting on WhatsApp.
  void openTabsAndWaitingCustomers() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    FIND_CHILD(TodayOpenTabsSection, section, screen);
    // Opening the page waited for the tabs to be requested, not for their rows, hence the polling.
    QTRY_COMPARE(section->rows().size(), 3);
    QStringList names;
    for (TodayTabRow *row : section->rows())
      names << row->nameLabel()->fullText();
    // Sorted so that the names are checked without relying on the section's own order.
    names.sort();
    QCOMPARE(names, (QStringList{"Grupo de los jueves", "Lucía Gómez", "Mesa del quincho"}));
    const QList<TodayTabRow *> rows = section->rows();
    const auto rowOf = [&rows](const QString &name) {
      for (TodayTabRow *row : rows)
        if (row->nameLabel()->fullText() == name)
          return row;
      // The cast gives both returns the same type, which a lambda without a declared return type
      // requires.
      return static_cast<TodayTabRow *>(nullptr);
    };
    // 4 beers and 2 toasts, 5000 already paid.
    QCOMPARE(rowOf("Mesa del quincho")->balanceLabel()->text(), formatMoneyCents(1600000));
    // The three balances in cents add up to 3950000, that is $39.500: the total counts what is
    // still owed, not what was consumed.
    QCOMPARE(section->totalLabel()->text(), formatMoneyCents(550000 + 1600000 + 1800000));

    QSignalSpy asked(screen, &TodayScreen::tabDetailRequested);
    QTest::mouseClick(rowOf("Lucía Gómez"), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    // The signal carries the id of the tab, not the name shown in the row.
    QCOMPARE(asked[0][0].toString(), rowOf("Lucía Gómez")->tab().id);

    FIND_CHILD(TodayWhatsappButton, whatsapp, screen);
    QTRY_VERIFY(whatsapp->isVisible());
    QCOMPARE(whatsapp->toolTip(),
             QStringLiteral("Un cliente espera atención del club en WhatsApp"));
    // The takeover is made through the service, as from another device. It brings the count from
    // one to two, which also moves the tooltip from singular to plural.
    const std::optional<QJsonObject> token = day.standin.signIn(adminEmail);
    QVERIFY(token);
    const StandinReply taken = day.standin.client().sendJson(
        "POST", api + QStringLiteral("/whatsapp/conversations/club-demo-wa-1/takeover"),
        QJsonObject{}, token->value(QStringLiteral("access_token")).toString());
    QVERIFY2(taken.status == 200, taken.body.constData());
    // A light pass is enough, since the conversations are among lightPaths.
    screen->refresh(false);
    QTRY_COMPARE(whatsapp->toolTip(),
                 QStringLiteral("2 clientes esperan atención del club en WhatsApp"));
    QCOMPARE(whatsapp->badgeText(), QStringLiteral("2"));
    QCOMPARE(whatsapp->iconName(), QStringLiteral("support_agent"));
    day.standin.stop();
  }

  // A pass that fails after one that worked: the cash and today's occupancy are not shown from
  // the earlier read as today's (nor as a zero), the open tabs stay with the failure above them,
  // and "Reintentar" brings the figures back.
  void aReloadThatFailsShowsTheFailureNotOldFigures() {
    StandinDay day;
    QVERIFY2(day.open(), qPrintable(day.standin.errorString()));
    TodayScreen *screen = day.screen;
    auto *cash = screen->findChild<TodayCashSection *>();
    auto *tabs = screen->findChild<TodayOpenTabsSection *>();
    auto *caption = screen->findChild<QLabel *>(QStringLiteral("todayStatsCaption"));
    // Good figures have to be on the page first; otherwise there would be no earlier read for the
    // failing pass to hide.
    QTRY_VERIFY(cash->totalLabel()->isVisible() && !cash->methodChips().isEmpty());
    QTRY_COMPARE(tabs->rows().size(), 3);
    // Kept to prove that the retry brings back the same amount.
    const QString takings = cash->totalLabel()->text();

    const QJsonObject refusal{{QStringLiteral("detail"), QStringLiteral("Servicio en pausa")}};
    // The trailing asterisk makes a rule cover the path with a query after it. The three rules hit
    // the cash, the open tabs and the occupancy, and apply to GET only.
    for (const QString &path : {api + QStringLiteral("/admin/analytics/revenue*"),
                                api + QStringLiteral("/tabs*"), dashboardPath + "*"})
      QVERIFY(day.standin.fail(path, 503, refusal, QStringLiteral("GET")));
    // A heavy pass, because a light one would not request the dashboard and the occupancy would
    // not meet its failure.
    screen->refresh(true);
    // The failure panel is already there, hidden, before the pass fails, so it is found at once
    // and only its visibility is awaited.
    auto *failed = cash->findChild<QWidget *>(QStringLiteral("todayCashLoadFailed"));
    QVERIFY(failed);
    QTRY_VERIFY_WITH_TIMEOUT(failed->isVisible(), 10000);
    QVERIFY(!cash->totalLabel()->isVisible());
    for (const Pill *chip : cash->methodChips())
      QVERIFY(!chip->isVisible());
    // The caption goes back to its general text, which has no figure in it.
    QTRY_COMPARE(caption->text(), QStringLiteral("Ingresos, ocupación, no-shows y ranking"));
    auto *stale = tabs->findChild<QLabel *>(QStringLiteral("staleErrorLabel"));
    QVERIFY(stale);
    QTRY_VERIFY(stale->isVisible());
    QVERIFY2(stale->text().contains(QStringLiteral("Servicio en pausa")),
             qPrintable(stale->text()));
    QCOMPARE(tabs->rows().size(), 3);
    QVERIFY(tabs->listPanel()->isVisible());

    // The rules go before the click, or the retry would get the same 503.
    QVERIFY(day.standin.clearRules());
    auto *retry = cash->findChild<MaterialButton *>(QStringLiteral("todayCashRetryButton"));
    QVERIFY(retry);
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cash->totalLabel()->isVisible(), 10000);
    QCOMPARE(cash->totalLabel()->text(), takings);
    QVERIFY(!failed->isVisible());
    day.standin.stop();
  }

  // From 21:00 the bookings about to start reach into tomorrow: each pass reloads tomorrow's
  // bookings too, and the first pass past midnight reloads that day as today's.
  void passesFromNineReloadTomorrowsBookings() {
    StandinDay day;
    const QDate today = QDate::currentDate().addDays(3);
    const QDate tomorrow = today.addDays(1);
    // Replaces the noon of StandinDay before the panel opens, so the first load already sees
    // 21:30.
    day.clock.set(QDateTime(today, QTime(21, 30)));
    QVERIFY2(day.standin.start(), qPrintable(day.standin.errorString()));
    QVERIFY(!bookAtTheDesk(day.standin, QStringLiteral("club-demo-court-2"),
                           QDateTime(tomorrow, QTime(0, 15)), 60, QStringLiteral("Madrugada"))
                 .isEmpty());
    day.screen = openDay(day.standin, day.panel);
    QVERIFY(day.screen);
    // Tomorrow's bookings came with the first load.
    QTRY_COMPARE(upcomingNames(day.screen), QStringList{"Madrugada"});

    // Made after the first load, so it can reach the list only if a later pass asks for tomorrow's
    // bookings again.
    QVERIFY(!bookAtTheDesk(day.standin, QStringLiteral("club-demo-court-3"),
                           QDateTime(tomorrow, QTime(0, 20)), 60, QStringLiteral("Trasnoche"))
                 .isEmpty());
    day.screen->setTickInterval(50);
    QTRY_COMPARE_WITH_TIMEOUT(upcomingNames(day.screen), (QStringList{"Madrugada", "Trasnoche"}),
                              10000);

    // One pass, not the next ones, brings what was booked for the new day meanwhile.
    day.screen->setTickInterval(TodayScreen::tickIntervalMs);
    // Five minutes into the new day, the earlier bookings at 00:15 and 00:20 are still to come and
    // stay listed ahead of the one at 02:00.
    day.clock.set(QDateTime(tomorrow, QTime(0, 5)));
    QVERIFY(!bookAtTheDesk(day.standin, QStringLiteral("club-demo-court-1"),
                           QDateTime(tomorrow, QTime(2, 0)), 60, QStringLiteral("Amanecer"))
                 .isEmpty());
    day.screen->refresh(false);
    QTRY_COMPARE_WITH_TIMEOUT(upcomingNames(day.screen),
                              (QStringList{"Madrugada", "Trasnoche", "Amanecer"}), 10000);
    day.standin.stop();
  }

  // At 20:59 the booking at 23:30 is 2 h 31 min away and listed, while the one at 00:30 is 3 h 31
  // min away and left out. At 22:00 they are 1 h 30 min and 2 h 30 min away, and both appear.
  void upcomingAcrossMidnight_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("20:59") << QTime(20, 59) << QStringList{"Noche de hoy"};
    QTest::newRow("22:00") << QTime(22, 0) << QStringList{"Noche de hoy", "Madrugada"};
  }
  // Both bookings exist before the page opens, so the first load decides the list and the hour is
  // the sole difference between the rows.
  void upcomingAcrossMidnight() {
    QFETCH(QTime, now);
    QFETCH(QStringList, listed);
    StandinDay day;
    const QDate today = QDate::currentDate().addDays(3);
    day.clock.set(QDateTime(today, now));
    QVERIFY2(day.standin.start(), qPrintable(day.standin.errorString()));
    QVERIFY(!bookAtTheDesk(day.standin, QStringLiteral("club-demo-court-1"),
                           QDateTime(today, QTime(23, 30)), 60, QStringLiteral("Noche de hoy"))
                 .isEmpty());
    QVERIFY(!bookAtTheDesk(day.standin, QStringLiteral("club-demo-court-2"),
                           QDateTime(today.addDays(1), QTime(0, 30)), 60,
                           QStringLiteral("Madrugada"))
                 .isEmpty());
    day.screen = openDay(day.standin, day.panel);
    QVERIFY(day.screen);
    QTRY_COMPARE(upcomingNames(day.screen), listed);
    day.standin.stop();
  }
};

// Creates a QApplication, which widgets need. The moc file is included because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TodayStandinTest)
#include "test_today_standin.moc"
