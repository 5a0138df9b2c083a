// The bookings hub on the real panel against the stand-in's demo club: the header by width,
// the detail column, the actions on a booking with what they send and say, the reschedule,
// the refresh timer's rules and the quick booking from the grid.
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "core/ui/single_shot_timer.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/bookings_hub_actions.h"
#include "screens/bookings/bookings_hub_screen.h"
#include "screens/bookings/quick_booking/quick_booking_dialog.h"
#include "screens/bookings/selected_booking_provider.h"
#include "screens/bookings/views/agenda_day_grid.h"
#include "screens/bookings/views/bookings_list_table.h"
#include "screens/bookings/views/bookings_list_view.h"
#include "screens/bookings/widgets/booking_detail_panel.h"
#include "screens/bookings/widgets/booking_reschedule_dialog.h"
#include "screens/bookings/widgets/bookings_range_selector.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "support/opened_screen.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWheelEvent>

#include <memory>

namespace {

const QString api = QStringLiteral("/api/clubs/club-demo");

QString bookingPath(const QString &id, const QString &what) {
  return api + QStringLiteral("/bookings/") + id + QLatin1Char('/') + what;
}

// The day and the span of days each GET of the bookings asked for, oldest first.
QList<std::pair<QString, QString>> bookingLists(StandinProcess &standin) {
  QList<std::pair<QString, QString>> asked;
  const QString path = api + QStringLiteral("/bookings");
  for (const QJsonValue &request : standin.requests()) {
    // The path has to match whole: a GET of one booking's balance lies below the same path and
    // must not pass for a load of the day.
    if (request[QStringLiteral("method")].toString() != u"GET" ||
        request[QStringLiteral("path")].toString() != path)
      continue;
    // The values are decoded so that they compare equal to the plain strings listAsked() returns.
    const QUrlQuery query(request[QStringLiteral("query")].toString());
    asked << std::pair(query.queryItemValue(QStringLiteral("from_date"), QUrl::FullyDecoded),
                       query.queryItemValue(QStringLiteral("to_date"), QUrl::FullyDecoded));
  }
  return asked;
}

// The expected pair comes from bookingsQueryForDays(), so the tests do not spell out how a day
// becomes a pair of bounds. A bound that is not set becomes an empty string, just as
// queryItemValue() gives for a missing parameter.
std::pair<QString, QString> listAsked(QDate from, QDate to) {
  const BookingsQuery query = bookingsQueryForDays(from, to);
  return {query.fromDate.value_or(QString()), query.toDate.value_or(QString())};
}

// Counts since the last clearRequests(), so a test that wants the requests of one action clears
// just before it.
int countOf(StandinProcess &standin, const QString &method, const QString &path) {
  return int(standin.requestBodies(method, path).size());
}

// Searches from the last opened overlay back to the first, so with two dialogs open the newer one
// wins. Returns null while no overlay has the button, which lets the tests poll it until the
// dialog is there.
MaterialButton *dialogButton(QWidget *window, const QString &name) {
  const QList<ModalOverlay *> open = ModalOverlay::openOverlays(window);
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (auto *button = (*it)->findChild<MaterialButton *>(name))
      return button;
  return nullptr;
}

// Null when nothing is open and also when the last overlay is of another kind, such as a sheet;
// the tests check it before they read the title.
DialogShell *topDialog(QWidget *window) {
  const QList<ModalOverlay *> open = ModalOverlay::openOverlays(window);
  return open.isEmpty() ? nullptr : qobject_cast<DialogShell *>(open.last());
}

} // namespace

class BookingsHubStandinTest : public QObject {
  Q_OBJECT

  StandinProcess standin_;
  // Access token for the calls the test makes itself, in book() and statusOf(). It is filled once
  // in initTestCase(), and the panel signs in separately.
  QString token_;
  // Each test books on a day of its own, a week and more ahead.
  int nextDay_ = 8;

  // The counter goes up with each call, so the first day is 8 days from today and the next one 9.
  // Every data row runs its test function again and so gets a new day too, which keeps bookings at
  // the same hour from colliding.
  QDate freshDay() { return QDate::currentDate().addDays(nextDay_++); }

  // A walk-in booking made at the desk as another device of the club would.
  QJsonObject book(QDate day, QTime start, int minutes, const QString &name, int court = 1,
                   bool fixedSlot = false) {
    // Day and time are local and are sent in UTC. The end is counted from the start in seconds, so
    // a late booking may end on the next day.
    QJsonObject body{
        {QStringLiteral("court_id"), QStringLiteral("club-demo-court-%1").arg(court)},
        {QStringLiteral("starts_at"), QDateTime(day, start).toUTC().toString(Qt::ISODate)},
        {QStringLiteral("ends_at"),
         QDateTime(day, start).addSecs(minutes * 60).toUTC().toString(Qt::ISODate)},
        {QStringLiteral("external_customer_name"), name}};
    // Asks for three weekly occurrences, so the booking also takes hours on days that later tests
    // may use. The one test that wants a fixed slot books court 2, while the other calls of book()
    // stay on court 1.
    if (fixedSlot) {
      body.insert(QStringLiteral("recurrence_enabled"), true);
      body.insert(QStringLiteral("recurrence_type"), QStringLiteral("weekly"));
      body.insert(QStringLiteral("end_mode"), QStringLiteral("max_occurrences"));
      body.insert(QStringLiteral("max_occurrences"), 3);
    }
    const StandinReply made =
        standin_.client().sendJson("POST", api + QStringLiteral("/bookings/manual"), body, token_);
    // A refusal is only logged here. The object returned then brings no booking id, and
    // openBooking() turns an empty id into a null result that fails the test.
    if (made.status != 201)
      qWarning() << "booking refused:" << made.body;
    return made.object();
  }

  // The booking's status as the service keeps it.
  QString statusOf(QDate day, const QString &id) {
    // Asks the service directly rather than the panel, so the answer shows what was stored and not
    // what the screen believes. The result is empty when the booking is not in that day's list.
    const BookingsQuery query = bookingsQueryForDays(day, day);
    QUrlQuery params;
    params.addQueryItem(QStringLiteral("from_date"), *query.fromDate);
    params.addQueryItem(QStringLiteral("to_date"), *query.toDate);
    const StandinReply listed = standin_.client().get(
        api + QStringLiteral("/bookings?") + params.toString(QUrl::FullyEncoded), token_);
    for (const QJsonValue &booking : listed.json().toArray())
      if (booking[QStringLiteral("id")].toString() == id)
        return booking[QStringLiteral("status")].toString();
    return {};
  }

  // The day's grid on screen.
  static AgendaDayGrid *shownGrid(BookingsHubScreen *hub) {
    // Hidden grids and grids without a free gap are passed over, since the quick booking needs a
    // gap to click. Null until such a grid is on screen, so callers poll it.
    for (AgendaDayGrid *grid : hub->findChildren<AgendaDayGrid *>())
      if (grid->isVisible() && !grid->freeGaps().isEmpty())
        return grid;
    return nullptr;
  }

  // The panel signed in, on the hub at `day` in `view`, with the day loaded.
  OpenedScreen openHub(QDate day, BookingsView view, int width = 1280, int height = 800) {
    OpenedScreen panel = startSignedIn(standin_, DemoUser::admin, width, height);
    if (!panel)
      return {};
    // The container is fetched after the sign-in has set up the panel. Day and view are set before
    // the route changes, so the hub opens on them and does not load another day first.
    ProviderContainer &container = ProviderContainer::current();
    container.notifier(bookingsSelectedDateProvider).set(localMidnight(day));
    container.notifier(bookingsSelectedViewProvider).set(view);
    panel->router().go(QStringLiteral("/dashboard/bookings"));
    // Being on the route is not enough: the hub has to exist, be visible, have its data and have
    // built a view. If that takes longer than ten seconds the result is empty, and the tests check
    // it before they go on.
    const bool loaded = waitUntil(
        [&] {
          auto *hub = hubOf(*panel);
          return hub && hub->isVisible() && hub->faces()->phase() == AsyncContent::Phase::data &&
                 hub->shownView() != nullptr;
        },
        10000);
    if (!loaded)
      return {};
    return panel;
  }

  static BookingsHubScreen *hubOf(const StandinPanel &panel) {
    return panel.window()->findChild<BookingsHubScreen *>();
  }

  // Clicks the booking's name in the list view's table.
  static bool openInList(BookingsHubScreen *hub, const QString &bookingId) {
    // The rows are searched anew at each poll because the table may still be filling, and only
    // visible ones count. After five seconds without the row the function returns false instead of
    // clicking on null.
    BookingsListTableRow *found = nullptr;
    const bool shown = waitUntil(
        [&] {
          for (BookingsListTableRow *row : hub->findChildren<BookingsListTableRow *>())
            if (row->values().booking.id == bookingId && row->isVisible())
              found = row;
          return found != nullptr;
        },
        5000);
    if (!shown)
      return false;
    // Only the click is done here. The detail may appear a little later, so callers wait for the
    // column or its booking themselves.
    QTest::mouseClick(found->nameButton(), Qt::LeftButton);
    return true;
  }

  // One booking made on a day of its own, opened from the hub's list.
  struct Opened {
    // The tests unpack this struct by position, as day, made, id, panel and hub, so the order of
    // the fields must not change. The hub belongs to the panel's window and is good only while
    // panel is held.
    QDate day;
    QJsonObject booking;
    QString id;
    OpenedScreen panel;
    BookingsHubScreen *hub = nullptr;
  };
  std::unique_ptr<Opened> openBooking(QTime start, const QString &name, int court = 1,
                                      bool fixedSlot = false) {
    auto opened = std::make_unique<Opened>();
    // Takes the booking through the service first and opens the panel afterwards, so the first
    // load of the day already contains it. Any step that fails ends in a null result, and a
    // returned value means the detail column is on screen.
    opened->day = freshDay();
    opened->booking = book(opened->day, start, 90, name, court, fixedSlot);
    opened->id = opened->booking.value(QStringLiteral("id")).toString();
    opened->panel = openHub(opened->day, BookingsView::list);
    if (opened->id.isEmpty() || !opened->panel)
      return nullptr;
    opened->hub = hubOf(*opened->panel);
    if (!openInList(opened->hub, opened->id) ||
        !waitUntil([&] { return opened->hub->detailColumn()->isVisible(); }, 5000))
      return nullptr;
    return opened;
  }

  // Empty when no message is showing, which the cancelled quick booking uses to prove that nothing
  // was said.
  static QString message(const StandinPanel &panel) {
    return SnackBarHost::of(panel.window())->currentText();
  }

  // Null both without an open booking and when the panel does not offer the button; the fixed slot
  // test uses the second case to show that rescheduling is not offered.
  static MaterialButton *detailButton(BookingsHubScreen *hub, const QString &name) {
    return hub->detailPanel() ? hub->detailPanel()->findChild<MaterialButton *>(name) : nullptr;
  }

private slots:
  void initTestCase() {
    QVERIFY2(standin_.start(), qPrintable(standin_.errorString()));
    const std::optional<QJsonObject> token = standin_.signIn(demoUserEmail(DemoUser::admin));
    QVERIFY(token);
    token_ = token->value(QStringLiteral("access_token")).toString();
  }
  // Runs before each test and each data row. Without it a failure rule or a preset answer left by
  // a test that stopped halfway would change the next one.
  void init() {
    QVERIFY(standin_.clearRules());
    confirm_destructive_seam::reset();
  }
  void cleanupTestCase() { standin_.stop(); }

  void newBookingByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("desktop: the page header") << 1280 << false;
    QTest::newRow("tablet: the top bar and the floating button") << 1000 << true;
  }
  void newBookingByWidth() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    const auto panel = openHub(QDate::currentDate(), BookingsView::agenda, width);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    QTRY_COMPARE(hub->topBar()->isVisible(), compact);
    QCOMPARE(hub->topBar()->title(), QStringLiteral("Reservas"));
    QCOMPARE(hub->newBookingFab()->isVisible(), compact);
    QVERIFY(hub->newBookingFab()->metrics().extended);
    QCOMPARE(hub->pageHeader()->isVisible(), !compact);
    QCOMPARE(hub->pageHeader()->titleLabel()->text(), QStringLiteral("Reservas"));
    QCOMPARE(hub->pageHeader()->subtitleLabel()->text(),
             QStringLiteral("Gestioná las reservas del club día a día"));
    FIND_CHILD(MaterialButton, headerButton, hub->pageHeader(), "newBookingButton");
    QCOMPARE(headerButton->text(), QStringLiteral("Nueva reserva"));
    // Where the header shows, "Actualizar" stands beside it, F5 in its tooltip.
    auto *refresh =
        hub->pageHeader()->findChild<MaterialButton *>("bookingsHubHeaderRefreshButton");
    QVERIFY(refresh);
    QCOMPARE(refresh->text(), QStringLiteral("Actualizar"));
    QVERIFY(refresh->toolTip().contains(QStringLiteral("F5")));
    QCOMPARE(refresh->isVisible(), !compact);
    // The list was already read when the hub opened, so the record is cleared first; otherwise
    // that earlier load would satisfy the check without any refresh.
    if (!compact) {
      QVERIFY(standin_.clearRequests());
      QTest::mouseClick(refresh, Qt::LeftButton);
      QTRY_VERIFY(!bookingLists(standin_).isEmpty());
    }
    // The two buttons are of different classes, and the cast gives both branches of the choice a
    // common type. Whichever is shown at this width has to lead to the same route.
    QTest::mouseClick(compact ? static_cast<QWidget *>(hub->newBookingFab()) : headerButton,
                      Qt::LeftButton);
    QTRY_COMPARE(panel->router().location(), QStringLiteral("/dashboard/bookings/new"));
  }

  void aClickOpensTheColumnAndCancelClosesIt() {
    // Two bookings that do not overlap, 10:00 to 11:30 and 12:00 to 13:30, so both fit on the same
    // court.
    const QDate day = freshDay();
    const QString first = book(day, QTime(10, 0), 90, QStringLiteral("Ana")).value("id").toString();
    const QString second =
        book(day, QTime(12, 0), 90, QStringLiteral("Bruno")).value("id").toString();
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const auto panel = openHub(day, BookingsView::list);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);

    QVERIFY(openInList(hub, first));
    QTRY_VERIFY(hub->detailColumn()->isVisible());
    QCOMPARE(hub->detailColumn()->width(), BookingsHubScreen::detailColumnWidth);
    QCOMPARE(hub->detailPanel()->booking().id, first);
    // The second booking is chosen while the first is still open: the column changes its content
    // without having to be closed.
    QVERIFY(openInList(hub, second));
    QTRY_COMPARE(hub->detailPanel()->booking().id, second);
    // The new content needs a size before the window is grabbed, or the picture could show an
    // empty column.
    QTRY_VERIFY(hub->detailPanel()->isVisible() && hub->detailPanel()->height() > 0);
    const QString folder = QDir::current().filePath(QStringLiteral("bookings_hub_shots"));
    QDir().mkpath(folder);
    QVERIFY(panel->window()->grab().save(folder + QStringLiteral("/hub_detail_column.png")));

    QVERIFY(standin_.clearRequests());
    // The answer is set before the click because the confirmation takes it as soon as it is asked.
    // What would have been shown to the user is read back below from lastRequest().
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(detailButton(hub, "cancelBookingButton"), Qt::LeftButton);
    QTRY_COMPARE(message(*panel), QStringLiteral("Reserva cancelada"));
    const auto asked = confirm_destructive_seam::lastRequest();
    QVERIFY(asked);
    QCOMPARE(asked->title, QStringLiteral("Cancelar reserva"));
    QCOMPARE(asked->message,
             QStringLiteral("¿Cancelar la reserva de Bruno?\n\nEl cliente recibirá la "
                            "notificación. Si la política del club lo permite, se devuelve la "
                            "seña."));
    QCOMPARE(asked->confirmLabel, QStringLiteral("Cancelar reserva"));
    // Comparing the whole list proves two things at once: the request went out exactly once, and
    // its body was an empty object.
    QCOMPARE(standin_.requestBodies("POST", bookingPath(second, "cancel")),
             QList<QJsonObject>{QJsonObject()});
    // Checked without waiting: by the time the message is shown the column is closed and the
    // selection dropped. Only the new load of the day may take longer.
    QVERIFY(!hub->detailColumn()->isVisible());
    QCOMPARE(ProviderContainer::current().read(selectedBookingProvider), std::nullopt);
    // The day loads again.
    QTRY_VERIFY(bookingLists(standin_).contains(listAsked(day, day)));
  }

  // On a narrow window the booking opens in a sheet, which closes before its action runs.
  void aNarrowWindowOpensASheet() {
    const QDate day = freshDay();
    const QJsonObject made = book(day, QTime(11, 0), 90, QStringLiteral("Iris"));
    const QString id = made.value("id").toString();
    const auto panel = openHub(day, BookingsView::list, 1000);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    QVERIFY(standin_.clearRequests());
    // The detail is opened by a direct call, with the booking as the service returned it, so this
    // test does not depend on how the list is laid out at 1000 pixels.
    hub->showDetail(BookingOut::fromJson(made));
    BottomSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = panel->window()->findChild<BottomSheet *>()) != nullptr);
    auto *shown = sheet->findChild<BookingDetailPanel *>();
    QVERIFY(shown);
    QCOMPARE(shown->booking().id, id);
    QVERIFY(!hub->detailColumn()->isVisible());
    // In a sheet the booking is not kept as the selected one; that provider stays empty, as the
    // column does.
    QCOMPARE(ProviderContainer::current().read(selectedBookingProvider), std::nullopt);

    confirm_destructive_seam::setNextAnswer(true);
    FIND_CHILD(MaterialButton, cancelBookingButton, shown, "cancelBookingButton");
    QTest::mouseClick(cancelBookingButton, Qt::LeftButton);
    QTRY_COMPARE(message(*panel), QStringLiteral("Reserva cancelada"));
    QTRY_VERIFY(!panel->window()->findChild<BottomSheet *>());
    QCOMPARE(countOf(standin_, "POST", bookingPath(id, "cancel")), 1);
  }

  void aFailedActionSaysWhyAndKeepsTheColumn() {
    const auto opened = openBooking(QTime(10, 0), QStringLiteral("Carla"));
    QVERIFY(opened);
    const auto &[day, made, id, panel, hub] = *opened;
    // The service refuses the cancellation with 409 and a reason in detail. The panel has to show
    // that very text rather than a general one of its own.
    QVERIFY(standin_.fail(bookingPath(id, "cancel"), 409,
                          QJsonObject{{"detail", "La reserva ya fue cobrada"}}, "POST", 1));
    QVERIFY(standin_.clearRequests());
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(detailButton(hub, "cancelBookingButton"), Qt::LeftButton);
    QTRY_COMPARE(message(*panel), QStringLiteral("La reserva ya fue cobrada"));
    QVERIFY(hub->detailColumn()->isVisible());
    QCOMPARE(hub->detailPanel()->booking().id, id);
    // The button has to be usable again after the failure, so the user can retry. No load of the
    // day follows, because nothing changed on the service.
    QVERIFY(detailButton(hub, "cancelBookingButton")->isEnabled());
    QVERIFY(bookingLists(standin_).isEmpty());
  }

  void aFixedSlotAsksWhatToCancel_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("only this week") << "occurrenceButton"
                                    << "cancel-occurrence"
                                    << "Semana cancelada";
    QTest::newRow("the whole series") << "seriesButton"
                                      << "cancel"
                                      << "Turno fijo dado de baja";
    // An empty path marks the row in which nothing may be sent; the test branches on it after the
    // click.
    QTest::newRow("back") << "backButton" << QString() << QString();
  }
  void aFixedSlotAsksWhatToCancel() {
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(QString, text);
    // Late in the evening: in UTC it is already the next day.
    const auto opened = openBooking(QTime(21, 30), QStringLiteral("Dani"), 2, true);
    QVERIFY(opened);
    const auto &[day, made, id, panel, hub] = *opened;
    const QString slot = made.value("fixed_slot_id").toString();
    QVERIFY(!slot.isEmpty());
    QVERIFY(!detailButton(hub, "rescheduleButton"));
    QVERIFY(standin_.clearRequests());
    QTest::mouseClick(detailButton(hub, "cancelBookingButton"), Qt::LeftButton);
    // Waiting for the button also means that the dialog is open, so topDialog() can be read right
    // after it.
    QTRY_VERIFY(dialogButton(panel->window(), button));
    DialogShell *dialog = topDialog(panel->window());
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Cancelar turno fijo"));
    FIND_CHILD(QLabel, question, dialog, "dialogMessageLabel");
    QCOMPARE(question->text(),
             QStringLiteral("La reserva de Dani es parte de un turno fijo. ¿Qué querés cancelar?"));
    QTest::mouseClick(dialogButton(panel->window(), button), Qt::LeftButton);
    // The cancellation goes to the fixed slot and is addressed by its own id, not by that of the
    // booking.
    const QString slotPath = api + QStringLiteral("/fixed-slots/") + slot + QLatin1Char('/');
    if (path.isEmpty()) {
      QTRY_VERIFY(ModalOverlay::openOverlays(panel->window()).isEmpty());
      QVERIFY(hub->detailColumn()->isVisible());
      // Both paths are counted, because going back must neither cancel the week nor end the
      // series, and the column stays open as it was.
      QCOMPARE(countOf(standin_, "POST", slotPath + "cancel-occurrence"), 0);
      QCOMPARE(countOf(standin_, "POST", slotPath + "cancel"), 0);
      return;
    }
    QTRY_COMPARE(message(*panel), text);
    const QList<QJsonObject> sent = standin_.requestBodies("POST", slotPath + path);
    QCOMPARE(sent.size(), 1);
    if (path == u"cancel-occurrence") {
      // The date sent is the local day of the evening. Taken from the UTC start it could be the
      // day after, and the service would look for an occurrence that does not exist.
      QCOMPARE(sent.first(), (QJsonObject{{"date", day.toString(Qt::ISODate)}}));
    }
    QVERIFY(!hub->detailColumn()->isVisible());
    // The stand-in matched the occurrence of that evening.
    QCOMPARE(statusOf(day, id), QStringLiteral("cancelled"));
  }

  void collectingTheBalance_data() {
    QTest::addColumn<QJsonObject>("balance");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asks");
    // A null total means that the court has no price, which is different from a price of zero:
    // there is no balance to collect and the message asks for prices to be set.
    QTest::newRow("no price") << QJsonObject{{"total_cents", QJsonValue()},
                                             {"paid_cents", 0},
                                             {"balance_cents", QJsonValue()}}
                              << "La cancha no tiene precio configurado: cargá precios para "
                                 "cobrar el saldo."
                              << false;
    QTest::newRow("settled") << QJsonObject{{"total_cents", 800000},
                                            {"paid_cents", 800000},
                                            {"balance_cents", 0}}
                             << "La reserva ya está cobrada por completo." << false;
    // 800000 less 900000 leaves a balance of -100000. A negative balance counts as settled, so
    // nothing is asked and no negative amount is offered for collection.
    QTest::newRow("paid beyond the price")
        << QJsonObject{{"total_cents", 800000}, {"paid_cents", 900000}, {"balance_cents", -100000}}
        << "La reserva ya está cobrada por completo." << false;
    // The amounts are in cents, so 12345 is shown as $ 123,45, with a comma before the cents.
    QTest::newRow("owed, nothing paid")
        << QJsonObject{{"total_cents", 12345}, {"paid_cents", 0}, {"balance_cents", 12345}}
        << "Cobro de $ 123,45 registrado" << true;
  }
  void collectingTheBalance() {
    QFETCH(QJsonObject, balance);
    QFETCH(QString, text);
    QFETCH(bool, asks);
    const auto opened = openBooking(QTime(19, 0), QStringLiteral("Eva"));
    QVERIFY(opened);
    const auto &[day, made, id, panel, hub] = *opened;
    // Here the rule answers with status 200 and the row's balance, so the case does not depend on
    // what the service would work out for the booking.
    QVERIFY(standin_.fail(bookingPath(id, "balance"), 200, balance, "GET"));
    QVERIFY(standin_.clearRequests());
    MaterialButton *collect = detailButton(hub, "collectBalanceButton");
    // A double click asks once.
    QTest::mouseClick(collect, Qt::LeftButton);
    QTest::mouseClick(collect, Qt::LeftButton);
    if (!asks) {
      QTRY_COMPARE(message(*panel), text);
      QVERIFY(ModalOverlay::openOverlays(panel->window()).isEmpty());
      QCOMPARE(countOf(standin_, "GET", bookingPath(id, "balance")), 1);
      QVERIFY(hub->detailColumn()->isVisible());
      return;
    }
    // The button stays disabled for as long as the dialog is open.
    QTRY_VERIFY(dialogButton(panel->window(), "cashButton"));
    QVERIFY(!collect->isEnabled());
    // Nor from another view while the first asks.
    hub->actions()->collectBalance(hub->detailPanel()->booking());
    DialogShell *dialog = topDialog(panel->window());
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Cobrar el resto"));
    FIND_CHILD(QLabel, price, dialog, "collectPriceLabel");
    QCOMPARE(price->text(), QStringLiteral("Precio del turno: $ 123,45"));
    // With nothing paid yet the dialog leaves out the line for the amount paid instead of showing
    // a zero.
    QVERIFY(!dialog->findChild<QLabel *>("collectPaidLabel"));
    FIND_CHILD(QLabel, owed, dialog, "collectOwedLabel");
    QCOMPARE(owed->text(), QStringLiteral("Saldo a cobrar: $ 123,45"));
    QTest::mouseClick(dialogButton(panel->window(), "cashButton"), Qt::LeftButton);
    QTRY_COMPARE(message(*panel), text);
    QCOMPARE(standin_.requestBodies("POST", bookingPath(id, "collect-balance")),
             QList<QJsonObject>{QJsonObject({{"payment_method", "cash"}})});
    QCOMPARE(countOf(standin_, "GET", bookingPath(id, "balance")), 1);
    QVERIFY(!hub->detailColumn()->isVisible());
  }

  // The connection drops after the payment went out: the hub says it may have been taken,
  // reads the day again and closes the booking, so the same balance is not offered again as
  // owed; one payment was sent.
  void aCollectWhoseAnswerWasLostReadsTheDayAgain() {
    const auto opened = openBooking(QTime(20, 0), QStringLiteral("Iris"));
    QVERIFY(opened);
    const auto &[day, made, id, panel, hub] = *opened;
    // The balance is fixed for every GET, so the booking would still look unpaid after the lost
    // answer. The payment itself is cut off without any reply.
    QVERIFY(standin_.fail(
        bookingPath(id, "balance"), 200,
        QJsonObject{{"total_cents", 12345}, {"paid_cents", 0}, {"balance_cents", 12345}}, "GET"));
    QVERIFY(standin_.dropConnection(bookingPath(id, "collect-balance"), "POST"));
    QTest::mouseClick(detailButton(hub, "collectBalanceButton"), Qt::LeftButton);
    QTRY_VERIFY(dialogButton(panel->window(), "cashButton"));
    // Cleared after the dialog has opened, so that the list request found below can only come
    // after the payment was sent.
    QVERIFY(standin_.clearRequests());
    QTest::mouseClick(dialogButton(panel->window(), "cashButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(message(*panel),
                              QStringLiteral("Puede que se haya registrado: revisá la reserva "
                                             "antes de volver a intentarlo."),
                              10000);
    QTRY_VERIFY(!hub->detailColumn()->isVisible());
    QTRY_VERIFY(!bookingLists(standin_).isEmpty());
    // A lost answer must not make the panel send the payment again by itself, since the first one
    // may have been taken.
    QCOMPARE(countOf(standin_, "POST", bookingPath(id, "collect-balance")), 1);
  }

  void rescheduleSendsUtcTimes() {
    const auto opened = openBooking(QTime(10, 0), QStringLiteral("Fede"));
    QVERIFY(opened);
    const auto &[day, made, id, panel, hub] = *opened;
    QVERIFY(detailButton(hub, "rescheduleButton"));
    QVERIFY(standin_.clearRequests());

    // Cancelled: nothing is sent and the column stays.
    QTest::mouseClick(detailButton(hub, "rescheduleButton"), Qt::LeftButton);
    BookingRescheduleDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = panel->window()->findChild<BookingRescheduleDialog *>()) != nullptr);
    QVERIFY(!dialog->saveButton()->isEnabled());
    FIND_CHILD(MaterialButton, cancelButton, dialog, "cancelButton");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_VERIFY(ModalOverlay::openOverlays(panel->window()).isEmpty());
    QVERIFY(hub->detailColumn()->isVisible());

    QTest::mouseClick(detailButton(hub, "rescheduleButton"), Qt::LeftButton);
    // The first dialog may still be in the widget tree after it was cancelled, and findChild()
    // could return it. Waiting for one that is not finished makes sure the new dialog gets the
    // clicks.
    QTRY_VERIFY((dialog = panel->window()->findChild<BookingRescheduleDialog *>()) != nullptr &&
                !dialog->isFinished());
    for (Chip *chip : dialog->durationChips())
      if (chip->text() == u"2h")
        QTest::mouseClick(chip, Qt::LeftButton);
    QVERIFY(dialog->saveButton()->isEnabled());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(message(*panel), QStringLiteral("Reserva reprogramada"));
    const QDateTime start(day, QTime(10, 0));
    // Two hours are 7200 seconds, so the booking moves from 10:00 to 11:30 to 10:00 to 12:00. Both
    // ends are sent in UTC and with milliseconds, although only the end changed.
    QCOMPARE(standin_.requestBodies("PATCH", bookingPath(id, "reschedule")),
             QList<QJsonObject>{QJsonObject(
                 {{"starts_at", start.toUTC().toString(Qt::ISODateWithMs)},
                  {"ends_at", start.addSecs(7200).toUTC().toString(Qt::ISODateWithMs)}})});
    QVERIFY(!hub->detailColumn()->isVisible());
  }

  void theTimerReloadsOnlyWhatIsSeen() {
    // Set up before the hub opens, so that the hub's refresh timer is already under the test's
    // control when it starts and no test has to wait for a real interval.
    FakeTimers timers;
    const QDate day = freshDay();
    const auto panel = openHub(day, BookingsView::list);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    auto *list = qobject_cast<BookingsListView *>(hub->shownView());
    QVERIFY(list);
    QTest::mouseClick(list->rangeSelector()->pill(BookingsRange::week), Qt::LeftButton);
    // The week runs over seven days counted from the chosen day, hence day plus 6 as the last one.
    const auto week = listAsked(day, day.addDays(6));
    QTRY_VERIFY(bookingLists(standin_).contains(week));
    QSignalSpy ticks(hub, &BookingsHubScreen::ticked);

    QVERIFY(standin_.clearRequests());
    timers.advance(BookingsHubScreen::refreshIntervalMs);
    QCOMPARE(ticks.size(), 1);
    // Each tick reports whether it reloaded. takeFirst() also empties the spy, so the next step
    // can expect a count of one again.
    QVERIFY(ticks.takeFirst().first().toBool());
    // One tick has to renew both lists in use: the single day and the week shown by the list view.
    QTRY_VERIFY(bookingLists(standin_).contains(listAsked(day, day)) &&
                bookingLists(standin_).contains(week));

    // Another section of the shell on screen.
    panel->router().go(QStringLiteral("/today"));
    QTRY_VERIFY(!hub->isVisible());
    QVERIFY(standin_.clearRequests());
    timers.advance(BookingsHubScreen::refreshIntervalMs);
    // The timer goes on while the hub is hidden. The tick still comes, but it reports false
    // because nothing is reloaded.
    QCOMPARE(ticks.size(), 1);
    QVERIFY(!ticks.takeFirst().first().toBool());

    // Minimised.
    panel->router().go(QStringLiteral("/dashboard/bookings"));
    QTRY_VERIFY(hub->isVisible());
    panel->window()->showMinimized();
    timers.advance(BookingsHubScreen::refreshIntervalMs);
    QCOMPARE(ticks.size(), 1);
    QVERIFY(!ticks.takeFirst().first().toBool());
    panel->window()->showNormal();
    // The record was last cleared before the first hidden tick, so these two checks cover both
    // hidden ticks and also the return to the hub, which does not read the lists again by itself.
    QVERIFY(!bookingLists(standin_).contains(listAsked(day, day)));
    QVERIFY(!bookingLists(standin_).contains(week));

    timers.advance(BookingsHubScreen::refreshIntervalMs);
    QCOMPARE(ticks.size(), 1);
    QVERIFY(ticks.takeFirst().first().toBool());
    QTRY_VERIFY(bookingLists(standin_).contains(listAsked(day, day)));
  }

  // A reload that fails after one that worked keeps the bookings on screen, each view with the
  // failure and "Reintentar" above them, so old occupancy never passes for current.
  // A desk screen of 1280 × 720: the headers scroll away and the day grid keeps the page's
  // height; a wheel over the grid first takes the headers away, then scrolls the hours.
  void theDayGridKeepsThePagesHeightOnAShortWindow() {
    OpenedScreen panel = openHub(freshDay(), BookingsView::agenda, 1280, 720);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    FIND_CHILD(QScrollArea, page, hub, "bookingsHubPageScroll");
    QScrollArea *grid = nullptr;
    // A scroll range above zero on the page means that headers and content do not fit the window
    // together, which is the case this test is about.
    QVERIFY(waitUntil(
        [&] {
          for (auto *area :
               hub->findChildren<QScrollArea *>(QStringLiteral("agendaGridScrollArea")))
            if (area->isVisible())
              grid = area;
          return grid && page->verticalScrollBar()->maximum() > 0;
        },
        5000));
    QCOMPARE(hub->faces()->height(), page->viewport()->height());
    // The faces are as high as the viewport, so what remains to scroll is the part above them. The
    // next check holds the grid against the space it would have if those headers stayed: with a
    // viewport of 600 and headers of 150 it has to be higher than 450.
    const int headers = page->verticalScrollBar()->maximum();
    QVERIFY2(
        grid->height() > page->viewport()->height() - headers,
        qPrintable(
            QStringLiteral("grid %1 of %2").arg(grid->height()).arg(page->viewport()->height())));

    // Sends one notch of the wheel, 120 units downwards, at the middle of the grid. sendEvent()
    // returns only after the event was handled, so the scroll bars can be read right away.
    const auto turnDown = [&] {
      const QPointF at(grid->viewport()->rect().center());
      QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(grid->viewport(), &wheel);
    };
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    turnDown();
    QVERIFY(page->verticalScrollBar()->value() > 0);
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    // The limit of 50 turns ends the loop if the page stops short of its end; the comparison after
    // it then fails instead of the test hanging.
    for (int turn = 0; turn < 50 && page->verticalScrollBar()->value() < headers; ++turn)
      turnDown();
    QCOMPARE(page->verticalScrollBar()->value(), headers);
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty())
      QVERIFY(panel->window()->grab().save(shots + QStringLiteral("/hub_grid_1280x720.png")));
    // The grid needs hours left to scroll, or the next turn could not move it and the last check
    // would prove nothing.
    QVERIFY(grid->verticalScrollBar()->maximum() > 0);
    turnDown();
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(page->verticalScrollBar()->value(), headers);
  }

  void aFailedReloadSaysSoOverTheKeptBookings_data() {
    QTest::addColumn<BookingsView>("view");
    QTest::newRow("agenda") << BookingsView::agenda;
    QTest::newRow("list") << BookingsView::list;
    QTest::newRow("occupancy") << BookingsView::occupancy;
  }
  void aFailedReloadSaysSoOverTheKeptBookings() {
    QFETCH(BookingsView, view);
    const QDate day = freshDay();
    QVERIFY(!book(day, QTime(10, 0), 90, QStringLiteral("Ana")).isEmpty());
    const auto panel = openHub(day, view);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    // Only visible labels are collected, one text for each part of the view that reports a
    // failure. An empty list means that the bookings on screen count as current.
    const auto staleLines = [hub] {
      QStringList texts;
      for (QLabel *label : hub->findChildren<QLabel *>(QStringLiteral("staleErrorLabel")))
        if (label->isVisible())
          texts << label->text();
      return texts;
    };
    // Every part of the view has had its first answer: only a reload can fail from here.
    QTRY_VERIFY_WITH_TIMEOUT(
        [hub] {
          for (AsyncContent *faces : hub->findChildren<AsyncContent *>())
            if (faces->isVisible() && (faces->phase() == AsyncContent::Phase::loading ||
                                       faces->phase() == AsyncContent::Phase::error))
              return false;
          return true;
        }(),
        10000);
    QVERIFY(staleLines().isEmpty());

    // The pattern covers every GET below the bookings path, so each part of the view fails
    // whichever list it reads. Other requests keep working.
    QVERIFY(standin_.fail(QStringLiteral("/api/clubs/club-demo/bookings*"), 503,
                          QJsonObject{{QStringLiteral("detail"), QStringLiteral("En pausa")}},
                          QStringLiteral("GET")));
    auto *refresh =
        hub->pageHeader()->findChild<MaterialButton *>("bookingsHubHeaderRefreshButton");
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible() && refresh->isEnabled());
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Each part of the view says so in its own render, which may come after the first.
    const auto allSayWhy = [&staleLines] {
      const QStringList texts = staleLines();
      if (texts.isEmpty())
        return false;
      for (const QString &text : texts)
        if (!text.contains(QStringLiteral("En pausa")))
          return false;
      return true;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(allSayWhy(), qPrintable(staleLines().join(QStringLiteral(" | "))),
                              10000);
    // The failure must not replace the content: the hub and each visible part keep their data, and
    // none switches to the error face.
    QCOMPARE(hub->faces()->phase(), AsyncContent::Phase::data);
    for (AsyncContent *faces : hub->findChildren<AsyncContent *>())
      if (faces->isVisible())
        QVERIFY(faces->phase() != AsyncContent::Phase::error);

    QVERIFY(standin_.clearRules());
    // A click on a disabled button does nothing, so the test waits until the failed reload has
    // released it. A reload that works then has to take away every line.
    QTRY_VERIFY(refresh->isEnabled());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(staleLines().isEmpty(), 10000);
  }

  void aQuickBookingFromTheGrid_data() {
    QTest::addColumn<bool>("reserve");
    QTest::newRow("cancelled") << false;
    QTest::newRow("made") << true;
  }
  void aQuickBookingFromTheGrid() {
    QFETCH(bool, reserve);
    const QDate day = freshDay();
    const auto panel = openHub(day, BookingsView::agenda);
    QVERIFY(panel);
    BookingsHubScreen *hub = hubOf(*panel);
    AgendaDayGrid *grid = nullptr;
    QTRY_VERIFY((grid = shownGrid(hub)) != nullptr);
    // A copy, not a pointer into the provider, because the list is loaded again later and its size
    // is compared with this one.
    const QList<BookingOut> before = *ProviderContainer::current()
                                          .read(bookingsForDateProvider(localMidnight(day)))
                                          .valueOrNull();
    const AgendaFreeGap gap = grid->freeGaps().first().second;
    const QRectF column = grid->columnRect(grid->freeGaps().first().first);
    // The gap's top is counted from the start of the band, so bandTop() is added to get a position
    // in the grid. Two pixels further down the click lies inside the gap and not on its edge, in
    // the middle of the column.
    QTest::mouseClick(grid, Qt::LeftButton, {},
                      QPoint(int(column.center().x()), int(grid->bandTop() + gap.top + 2)));
    QuickBookingDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = panel->window()->findChild<QuickBookingDialog *>()) != nullptr);
    // While the dialog is open the grid marks the chosen time with a ghost. Both ways out of the
    // dialog have to remove it.
    QTRY_VERIFY(grid->ghostRect().has_value());
    if (!reserve) {
      FIND_CHILD(MaterialButton, cancel, dialog, "cancelButton");
      QTest::mouseClick(cancel, Qt::LeftButton);
      QTRY_VERIFY(!grid->ghostRect().has_value());
      // Cancelling leaves no trace: the preview is empty and no message is shown.
      QCOMPARE(ProviderContainer::current().read(bookingPreviewProvider), std::nullopt);
      QVERIFY(message(*panel).isEmpty());
      return;
    }
    FIND_CHILD(QLineEdit, title, dialog, "bookingTitleLineEdit");
    FIND_CHILD(MaterialButton, reserveButton, dialog, "reserveButton");
    title->insert(QStringLiteral("Gabi"));
    QTest::mouseClick(reserveButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(message(*panel), QStringLiteral("Reserva creada"), 10000);
    QCOMPARE(ProviderContainer::current().read(bookingPreviewProvider), std::nullopt);
    QTRY_VERIFY(!grid->ghostRect().has_value());
    // Drawn on the grid once the day loads again.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const auto now =
              ProviderContainer::current().read(bookingsForDateProvider(localMidnight(day)));
          const QList<BookingOut> *list = now.valueOrNull();
          if (!list || list->size() != before.size() + 1)
            return false;
          for (const BookingOut &booking : *list)
            if (booking.externalCustomerName == u"Gabi")
              return !grid->blockRect(booking.id).isEmpty();
          return false;
        }(),
        10000);
    const QString folder = QDir::current().filePath(QStringLiteral("bookings_hub_shots"));
    QDir().mkpath(folder);
    QVERIFY(panel->window()->grab().save(folder + QStringLiteral("/hub_after_quick_booking.png")));
  }
};

QTEST_MAIN(BookingsHubStandinTest)
#include "test_bookings_hub_standin.moc"
