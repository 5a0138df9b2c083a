// The quick booking dialog as a real widget against the fake service: where it opens, what it
// publishes for the agenda's ghost, what it refuses before any call, what it sends and how it
// ends, and the player search with its pause and its latest-only answers.
#include "core/json/iso_time.h"
#include "core/platform/clock.h"
#include "core/state/state.h"
#include "core/ui/single_shot_timer.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/quick_booking/quick_booking_dialog.h"
#include "screens/bookings/quick_booking/quick_booking_player_search.h"
#include "screens/bookings/quick_booking/quick_booking_time_section.h"
#include "screens/common/shown_value_stepper.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/service_container.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// The pinned clock, the dialog's date and the sample bookings share this day, so the results do
// not depend on when the tests run.
const QDate day(2026, 3, 10);
const QString bookingsPath = QStringLiteral("/clubs/c-1/bookings");
const QString manualPath = QStringLiteral("/clubs/c-1/bookings/manual");
const QString searchPath = QStringLiteral("/clubs/c-1/players/search");

CourtOut court(const QString &id, const QString &name) {
  CourtOut out;
  out.id = id;
  out.name = name;
  out.isActive = true;
  return out;
}

// Times are local times on the test's day, turned into UTC. Both ends fall on the same date, so
// this cannot build a booking that crosses midnight.
BookingOut booking(const QString &name, const QString &courtId, QTime from, QTime to,
                   const QString &status = QStringLiteral("booked")) {
  BookingOut out;
  out.id = QStringLiteral("b-") + name;
  out.courtId = courtId;
  out.status = status;
  out.externalCustomerName = name;
  out.startsAt = QDateTime(day, from).toUTC();
  out.endsAt = QDateTime(day, to).toUTC();
  return out;
}

// A fixed answer that does not follow what was sent. Tests that care about the booking look at the
// recorded request instead.
QJsonObject bookingJson() {
  return QJsonObject{{QStringLiteral("id"), QStringLiteral("b-9")},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")},
                     {QStringLiteral("court_id"), QStringLiteral("k1")},
                     {QStringLiteral("created_by_user_id"), QStringLiteral("u-1")},
                     {QStringLiteral("starts_at"), QStringLiteral("2026-03-10T21:00:00Z")},
                     {QStringLiteral("ends_at"), QStringLiteral("2026-03-10T22:30:00Z")},
                     {QStringLiteral("status"), QStringLiteral("booked")},
                     {QStringLiteral("participant_user_ids"), QJsonArray()},
                     {QStringLiteral("created_at"), QStringLiteral("2026-03-10T13:00:00Z")}};
}

QJsonObject playerJson(const QString &id, const QString &name) {
  return QJsonObject{{QStringLiteral("user_id"), id},
                     {QStringLiteral("display_name"), name},
                     {QStringLiteral("email"), id + QStringLiteral("@mail.com")}};
}

QStringList namesOf(const QList<PlayerSearchResult> &players) {
  QStringList names;
  for (const PlayerSearchResult &player : players) {
    names << player.displayName;
  }
  return names;
}

// A QCoro task starts running at once, so the dialog already exists when this returns. Callers
// drop the returned task and the coroutine runs on without it, writing result when the dialog
// ends. The referenced optional must therefore outlive the dialog.
QCoro::Task<> openInto(QWidget *anchor, QuickBookingInput input, std::optional<bool> &result) {
  QCoro::Task<bool> opening = showQuickBookingDialog(anchor, std::move(input));
  result = co_await std::move(opening);
}

// A window of the panel on club c-1 over which the dialog opens, with the day's bookings
// watched as the hub watches them.
struct Harness {
  // Member order matters: the clock is pinned before anything else is built, and the fake comes
  // before the container, which needs its address. Destruction runs the other way round.
  PinnedClock clock{QDateTime(day, QTime(9, 0))};
  FakeService fake;
  std::unique_ptr<ProviderContainer> container = containerOverService(fake.baseUrl());
  std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>(*container);
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Keeps the day's bookings watched, so that invalidating them causes a new read that dayLoads
  // can count.
  ProviderSubscription hubDay;
  // Empty while the dialog is open, true once a booking was made, false when it was closed without
  // one or never opened.
  std::optional<bool> result;
  // Not owned: it lives among the window's children and goes with them. Null until open has found
  // it.
  QuickBookingDialog *dialog = nullptr;

  Harness() {
    // The club comes first, since the path of the day's bookings contains it, and the handler is
    // set before listening starts the read.
    selectClub(*container, QStringLiteral("c-1"));
    fake.on(QStringLiteral("GET"), bookingsPath).reply(200, QJsonArray{});
    hubDay = container->listen(bookingsForDateProvider(localMidnight(day)), [](const auto &) {});
    window->resize(1000, 800);
    window->show();
    // Keyboard focus needs an active window, and one test waits for the title field to have it.
    QApplication::setActiveWindow(window.get());
  }
  ~Harness() {
    // The window goes first, taking an open dialog with it while the scope and the container still
    // exist. The subscription and the scope follow, and the container goes last, with the members.
    window.reset();
    hubDay = {};
    scope.reset();
  }

  // The bookings passed here go straight into the dialog's input and are the ones it checks for
  // overlaps. The fake's own answer for the day stays empty. Returns null if no dialog appeared.
  QuickBookingDialog *open(QTime start, QList<BookingOut> dayBookings = {}) {
    openInto(window.get(),
             QuickBookingInput{.courts = {court("k1", "Cancha 1"), court("k2", "Cancha 2")},
                               .initialCourtId = QStringLiteral("k1"),
                               .initialStart = start,
                               .date = localMidnight(day),
                               .dayBookings = std::move(dayBookings)},
             result);
    dialog = window->findChild<QuickBookingDialog *>();
    return dialog;
  }
  // Empty when no preview is published, as before the first publication and after the dialog
  // closes.
  std::optional<BookingPreview> published() const {
    return container->read(bookingPreviewProvider);
  }
  template <class W> W *child(const QString &name) const { return dialog->findChild<W *>(name); }
  // If the button is missing the test is marked as failed, but QVERIFY2 returns from this helper
  // only and the caller goes on.
  void click(const QString &name) const {
    QAbstractButton *button = child<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The message belongs to the window and not to the dialog, so it can still be read after the
  // dialog has closed.
  QString message() const { return SnackBarHost::of(window.get())->currentText(); }
  int dayLoads() const { return int(fake.requestsTo(QStringLiteral("GET"), bookingsPath).size()); }
  QuickBookingPlayerSearch *search() const {
    return child<QuickBookingPlayerSearch>(QStringLiteral("quickBookingPlayerSearch"));
  }
  // Sends key presses to the field as it stands, so typing "a" and later "b" leaves "ab".
  void type(const QString &text) const {
    QTest::keyClicks(search()->searchField()->lineEdit(), text);
  }
};

} // namespace

class QuickBookingDialogTest : public QObject {
  Q_OBJECT

private slots:
  void itOpensAtTheSnappedStartAndPublishesItsPreview() {
    Harness h;
    QVERIFY(h.open(QTime(10, 4)));
    // 10:04 lands on the ten-minute grid that the steppers also move on.
    QCOMPARE(h.dialog->startTime(), QTime(10, 0));
    QCOMPARE(h.dialog->durationMinutes(), 90);
    QCOMPARE(h.dialog->mode(), QuickBookingMode::manual);
    const BookingPreview expected{
        .courtId = "k1", .start = QTime(10, 0), .durationMinutes = 90, .hasConflict = false};
    // The preview is published some time after the dialog opens, so it is waited for, while the
    // dialog's own values can be read at once.
    QTRY_COMPARE(h.published(), std::optional(expected));
    FIND_CHILD(QuickBookingTimeSection, section, h.dialog, "quickBookingTimeSection");
    QCOMPARE(section->startStepper()->text(), QStringLiteral("10:00"));
    QCOMPARE(section->durationStepper()->text(), QStringLiteral("1h 30min"));
    QCOMPARE(section->endLabel()->text(), QStringLiteral("11:30"));
    FIND_CHILD(QLabel, quickBookingDateLabel, h.dialog, "quickBookingDateLabel");
    QCOMPARE(quickBookingDateLabel->text(), QStringLiteral("martes 10 marzo"));
    FIND_CHILD(QLabel, footerCourtLabel, h.dialog, "footerCourtLabel");
    QCOMPARE(footerCourtLabel->accessibleName(), QStringLiteral("Cancha 1"));
  }

  void theSteppersStopAtTheirLimitsAndRepublish_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QTime>("startAfter");
    QTest::addColumn<int>("durationAfter");
    // The start stays at 00:00 and does not wrap round to 23:50.
    QTest::newRow("start minus at 00:00")
        << QTime(0, 0) << "startMinusButton" << 1 << QTime(0, 0) << 90;
    // 23:50 is the last start of the day: neither press moves it on to 00:00.
    QTest::newRow("start plus at 23:50")
        << QTime(23, 50) << "startPlusButton" << 2 << QTime(23, 50) << 90;
    // Only the start is kept within the day. At 23:40 with 90 minutes the booking ends at 01:10,
    // and the duration is not cut.
    QTest::newRow("start plus from 23:30")
        << QTime(23, 30) << "startPlusButton" << 1 << QTime(23, 40) << 90;
    QTest::newRow("duration plus from 90")
        << QTime(10, 0) << "durationPlusButton" << 1 << QTime(10, 0) << 100;
    // Fifteen presses take 90 to 240, as 90 + 15 * 10 = 240. The sixteenth changes nothing.
    QTest::newRow("duration plus at 240")
        << QTime(10, 0) << "durationPlusButton" << 16 << QTime(10, 0) << 240;
    // Eight presses take 90 down to 10, and the ninth changes nothing.
    QTest::newRow("duration minus at 10")
        << QTime(10, 0) << "durationMinusButton" << 9 << QTime(10, 0) << 10;
  }
  void theSteppersStopAtTheirLimitsAndRepublish() {
    QFETCH(QTime, start);
    QFETCH(QString, button);
    QFETCH(int, presses);
    QFETCH(QTime, startAfter);
    QFETCH(int, durationAfter);
    Harness h;
    QVERIFY(h.open(start));
    for (int i = 0; i < presses; ++i) {
      h.click(button);
    }
    QCOMPARE(h.dialog->startTime(), startAfter);
    QCOMPARE(h.dialog->durationMinutes(), durationAfter);
    // Several presses may be published late or together, so only the last published state is
    // compared with what the dialog now holds.
    QTRY_COMPARE(h.published(), std::optional(h.dialog->preview()));
  }

  void aLateBookingShowsAndSendsItsRealEnd() {
    Harness h;
    h.fake.on(QStringLiteral("POST"), manualPath).reply(201, bookingJson());
    QVERIFY(h.open(QTime(23, 0)));
    FIND_CHILD(QuickBookingTimeSection, section, h.dialog, "quickBookingTimeSection");
    // 23:00 plus 90 minutes is 00:30. The label and the preview give only the time of day, while
    // the request below has to carry the next date.
    QCOMPARE(section->endLabel()->text(), QStringLiteral("00:30"));
    QTRY_VERIFY(h.published().has_value());
    QCOMPARE(h.published()->endTime(), QTime(0, 30));
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, h.dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, "Ana");
    h.click(QStringLiteral("reserveButton"));
    QTRY_COMPARE(h.result, std::optional(true));
    const QJsonObject sent =
        h.fake.requestsTo(QStringLiteral("POST"), manualPath).first().jsonObject();
    // Expected times are built from local times with the same conversion to UTC, so the check
    // holds in any time zone.
    QCOMPARE(sent.value(QStringLiteral("starts_at")).toString(),
             toUtcIsoString(QDateTime(day, QTime(23, 0))));
    QCOMPARE(sent.value(QStringLiteral("ends_at")).toString(),
             toUtcIsoString(QDateTime(day.addDays(1), QTime(0, 30))));
  }

  void anOverlapIsShownAndBlocksTheBooking() {
    Harness h;
    // The slot runs from 11:20 to 12:50. Ana's booking overlaps it by ten minutes. Eva's would as
    // well but is cancelled, and Bea's is on the other court, so only Ana may be named.
    QVERIFY(h.open(QTime(11, 20), {booking("Ana", "k1", QTime(10, 0), QTime(11, 30)),
                                   booking("Eva", "k1", QTime(11, 0), QTime(12, 0), "cancelled"),
                                   booking("Bea", "k2", QTime(11, 0), QTime(12, 0))}));
    FIND_CHILD(MaterialButton, reserve, h.dialog, "reserveButton");
    FIND_CHILD(QLabel, conflictLabel, h.dialog, "conflictLabel");
    QCOMPARE(conflictLabel->text(), QStringLiteral("Se superpone con \"Ana\" en esta cancha"));
    FIND_CHILD(QWidget, conflictPanel, h.dialog, "conflictPanel");
    QVERIFY(conflictPanel->isVisible());
    QVERIFY(!reserve->isEnabled());
    QTRY_VERIFY(h.published() && h.published()->hasConflict);

    // Touching its end is no overlap.
    h.click(QStringLiteral("startPlusButton"));
    // The slot now starts exactly where Ana's ends. It still meets Eva's hours, 11:00 to 12:00, on
    // the same court, so being free here also shows that cancelled bookings do not count.
    QCOMPARE(h.dialog->startTime(), QTime(11, 30));
    QVERIFY(!conflictPanel->isVisible());
    QVERIFY(reserve->isEnabled());
    QTRY_VERIFY(h.published() && !h.published()->hasConflict);

    // Back into it, then to the other court, whose booking there is not in the way here.
    h.click(QStringLiteral("startMinusButton"));
    QVERIFY(!reserve->isEnabled());
    const QList<Chip *> chips = h.dialog->findChildren<Chip *>(QStringLiteral("courtChip"));
    // Guards the access by position below. The chips follow the order of the courts given to the
    // dialog, so the second one is k2.
    QCOMPARE(chips.size(), 2);
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    QCOMPARE(h.dialog->courtId(), QStringLiteral("k2"));
    QVERIFY(chips.at(1)->isChecked() && !chips.at(0)->isChecked());
    // The start is 11:20 again, so on k2 the slot meets Bea's 11:00 to 12:00. The conflict is
    // worked out anew when the court changes.
    QVERIFY(h.dialog->conflict().has_value());
    QCOMPARE(h.dialog->conflict()->displayName(), QStringLiteral("Bea"));
    QTRY_COMPARE(h.published()->courtId, QStringLiteral("k2"));
  }

  void whatIsMissingIsRefusedBeforeAnyCall_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("players");
    QTest::addColumn<QString>("message");
    // Spaces alone do not count as a title.
    QTest::newRow("a blank title") << "   " << false << "Ingresá un título para la reserva";
    // The title is typed before switching modes, to show that it does not make up for a missing
    // player.
    QTest::newRow("no player, a title typed") << "Ana" << true << "Agregá al menos un jugador";
  }
  void whatIsMissingIsRefusedBeforeAnyCall() {
    QFETCH(QString, title);
    QFETCH(bool, players);
    QFETCH(QString, message);
    Harness h;
    QVERIFY(h.open(QTime(10, 0)));
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, h.dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, title);
    if (players) {
      h.click(QStringLiteral("playersModeTab"));
    }
    // Taken just before the click, so that requests made by opening the dialog do not count.
    const int before = int(h.fake.requests().size());
    h.click(QStringLiteral("reserveButton"));
    QTRY_COMPARE(h.message(), message);
    QCOMPARE(int(h.fake.requests().size()), before);
    QVERIFY(!h.dialog->isFinished());
  }

  void aManualBookingIsSentTrimmedAndInvalidatesTheDay() {
    Harness h;
    h.fake.on(QStringLiteral("POST"), manualPath).reply(201, bookingJson());
    QVERIFY(h.open(QTime(18, 0)));
    // Both the opening read and the first preview are waited for, so that neither can arrive later
    // and upset the count or the check that the preview is gone.
    QTRY_VERIFY(h.dayLoads() >= 1);
    QTRY_VERIFY(h.published().has_value());
    // What this asserts is the read the booking causes, counted from what the opening read.
    const int openingLoads = h.dayLoads();
    FIND_CHILD(QLineEdit, title, h.dialog, "bookingTitleLineEdit");
    // The dialog gives the title the focus by itself, but not necessarily before open returns.
    QTRY_VERIFY(title->hasFocus());
    // insert puts the text in as a whole, surrounding spaces included, without going through key
    // presses.
    title->insert(QStringLiteral("  Ana Pérez "));
    h.click(QStringLiteral("moreDetailsButton"));
    FIND_CHILD(TextField, phoneTextField, h.dialog, "phoneTextField");
    QTest::keyClicks(phoneTextField->lineEdit(), "   ");
    FIND_CHILD(TextField, notesTextField, h.dialog, "notesTextField");
    QTest::keyClicks(notesTextField->lineEdit(), " trae paletas ");
    h.click(QStringLiteral("reserveButton"));
    QTRY_COMPARE(h.result, std::optional(true));
    // No waiting here: by the time the result is known, the preview must already have been
    // cleared.
    QVERIFY(!h.published().has_value());
    QTRY_COMPARE(h.dayLoads(), openingLoads + 1);
    const QList<RecordedRequest> sent = h.fake.requestsTo(QStringLiteral("POST"), manualPath);
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = sent.first().jsonObject();
    QCOMPARE(body.value(QStringLiteral("court_id")).toString(), QStringLiteral("k1"));
    QCOMPARE(body.value(QStringLiteral("external_customer_name")).toString(),
             QStringLiteral("Ana Pérez"));
    // A phone of nothing but spaces is sent as an explicit null and the key is not left out,
    // whereas the list of players, which belongs to the other mode, is absent altogether.
    QVERIFY(body.contains(QStringLiteral("external_customer_phone")));
    QVERIFY(body.value(QStringLiteral("external_customer_phone")).isNull());
    QCOMPARE(body.value(QStringLiteral("external_notes")).toString(),
             QStringLiteral("trae paletas"));
    QVERIFY(!body.contains(QStringLiteral("participant_user_ids")));
    // toBool gives false for a missing key too, so this accepts both an absent flag and one sent
    // as false.
    QVERIFY(!body.value(QStringLiteral("recurrence_enabled")).toBool());
  }

  void aRefusedBookingKeepsTheDialogOpen_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("a detail") << 409 << QByteArray(R"({"detail":"La cancha ya está reservada"})")
                              << "La cancha ya está reservada";
    // A detail that is not text is still shown, written out as "42", and not replaced by the
    // general message.
    QTest::newRow("a detail that is a number") << 409 << QByteArray(R"({"detail":42})") << "42";
    QTest::newRow("no detail") << 409 << QByteArray(R"({"message":"x"})")
                               << "Error al crear la reserva";
    // A refusal; a 5xx may have been taken, and is read again instead.
    QTest::newRow("no object") << 400 << QByteArray("caído") << "Error al crear la reserva";
  }
  void aRefusedBookingKeepsTheDialogOpen() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    Harness h;
    // The content type follows from the first character: an answer starting with a brace goes out
    // as JSON, anything else as plain text.
    h.fake.on(QStringLiteral("POST"), manualPath)
        .reply(status, answer,
               answer.startsWith('{') ? "application/json" : "text/plain; charset=utf-8");
    QVERIFY(h.open(QTime(18, 0)));
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, h.dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, "Ana");
    h.click(QStringLiteral("reserveButton"));
    // Checked straight after the click: the dialog must mark itself as saving before it waits for
    // the answer.
    QVERIFY(h.dialog->isSaving());
    QTRY_COMPARE(h.message(), message);
    QVERIFY(!h.dialog->isSaving());
    QVERIFY(!h.dialog->isFinished());
    // Nothing has been handed to the caller yet, so the user can correct the booking and try again
    // from the same dialog.
    QVERIFY(!h.result.has_value());
    FIND_CHILD(MaterialButton, reserveButton, h.dialog, "reserveButton");
    QVERIFY(reserveButton->isEnabled());
    QCOMPARE(bookingTitleLineEdit->text(), "Ana");
    // The refused booking adds no second read of the day to the one made on opening.
    QCOMPARE(h.dayLoads(), 1);
  }

  void aBookingMadeAfterTheDialogClosedStillReloadsTheDay() {
    Harness h;
    // The answer is kept back until release, which leaves time to close the dialog while the
    // request is out.
    h.fake.on(QStringLiteral("POST"), manualPath).hold().reply(201, bookingJson());
    QVERIFY(h.open(QTime(18, 0)));
    // The opening read is waited for first, so that the second one counted at the end can only
    // come from the booking.
    QTRY_COMPARE(h.dayLoads(), 1);
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, h.dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, "Ana");
    h.click(QStringLiteral("reserveButton"));
    QTRY_COMPARE(h.fake.heldCount(), 1);
    // The header's close stays active while the booking is on its way.
    h.click(QStringLiteral("quickBookingCloseButton"));
    // The caller is told false although the booking then goes through, because the result is
    // settled by closing and not by the answer.
    QTRY_COMPARE(h.result, std::optional(false));
    QVERIFY(!h.published().has_value());
    h.fake.release();
    // The reload has to be carried out by something that outlives the dialog's own end, since the
    // dialog has already finished when the answer arrives.
    QTRY_COMPARE(h.dayLoads(), 2);
    QCOMPARE(h.message(), QString());
  }

  void cancellingClearsThePreviewAtOnce() {
    Harness h;
    QVERIFY(h.open(QTime(10, 0)));
    QTRY_VERIFY(h.published().has_value());
    // Changes the preview right before cancelling, so that a publication is still waiting when the
    // dialog closes.
    h.click(QStringLiteral("durationPlusButton"));
    h.click(QStringLiteral("cancelButton"));
    // Not polled: the preview must be cleared by the click itself.
    QVERIFY(!h.published().has_value());
    QTRY_COMPARE(h.result, std::optional(false));
    // The publication asked for before the close does not bring the ghost back.
    QTRY_VERIFY(!h.window->findChild<QuickBookingDialog *>());
    // Looked at again only once the dialog is gone, by when the event loop has run and a
    // publication left waiting would have had its turn.
    QVERIFY(!h.published().has_value());
  }

  void withNoCourtsNothingOpens() {
    Harness h;
    // The input is built here because Harness::open would fill in two courts.
    QuickBookingInput none;
    none.date = localMidnight(day);
    openInto(h.window.get(), none, h.result);
    // Compared without waiting: with no courts the call ends at once and leaves false.
    QCOMPARE(h.result, std::optional(false));
    QVERIFY(!h.window->findChild<QuickBookingDialog *>());
  }

  void theSearchWaitsForTheTypingToPause() {
    // Declared before the harness, so the fake timers are in place before the dialog makes its own
    // and are removed after it is gone.
    FakeTimers timers;
    Harness h;
    h.fake.on(QStringLiteral("GET"), searchPath).reply(200, QJsonArray{playerJson("u1", "Ana")});
    QVERIFY(h.open(QTime(10, 0)));
    h.click(QStringLiteral("playersModeTab"));
    h.type(QStringLiteral("a"));
    timers.advance(1000);
    // One letter is too short to search for, so no timer is even started.
    QCOMPARE(timers.pendingCount(), 0);
    h.type(QStringLiteral("b"));
    // The pause is 400 ms: at 399 nothing has gone out, and one more sends the search.
    timers.advance(399);
    QCOMPARE(h.fake.requestsTo(QStringLiteral("GET"), searchPath).size(), 0);
    timers.advance(1);
    // Only the timers are faked. The answer still travels through the fake service, so it is
    // waited for.
    QTRY_COMPARE(namesOf(h.dialog->searchResults()), QStringList{"Ana"});
    const QList<RecordedRequest> sent = h.fake.requestsTo(QStringLiteral("GET"), searchPath);
    QCOMPARE(sent.size(), 1);
    // One request with the whole text shows that the two letters were not searched for separately.
    QCOMPARE(sent.first().queryValue(QStringLiteral("q")), QStringLiteral("ab"));

    // Back to one letter before the pause is over: nothing is sent and the list empties.
    h.type(QStringLiteral("c"));
    // Two deletions turn "abc" into "ab" and then "a", which is again too short.
    QTest::keyClick(h.search()->searchField()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(h.search()->searchField()->lineEdit(), Qt::Key_Backspace);
    // The list empties with the deletion itself, before any timer moves.
    QVERIFY(h.dialog->searchResults().isEmpty());
    timers.advance(1000);
    QCOMPARE(h.fake.requestsTo(QStringLiteral("GET"), searchPath).size(), 1);
  }

  void aSlowerEarlierAnswerIsNotShown() {
    FakeTimers timers;
    Harness h;
    // Two answers are set up for the same path. The first request takes the held one and the
    // second is answered at once, so the older answer arrives last.
    h.fake.on(QStringLiteral("GET"), searchPath)
        .hold()
        .reply(200, QJsonArray{playerJson("u1", "Vieja")});
    h.fake.on(QStringLiteral("GET"), searchPath).reply(200, QJsonArray{playerJson("u2", "Nueva")});
    QVERIFY(h.open(QTime(10, 0)));
    h.click(QStringLiteral("playersModeTab"));
    h.type(QStringLiteral("ab"));
    timers.advance(400);
    QTRY_COMPARE(h.fake.heldCount(), 1);
    QVERIFY(h.dialog->isSearching());
    h.type(QStringLiteral("c"));
    timers.advance(400);
    QTRY_COMPARE(namesOf(h.dialog->searchResults()), QStringList{"Nueva"});
    // The first request is still out at this point, so searching refers to the latest request
    // only.
    QVERIFY(!h.dialog->isSearching());
    const int answered = int(h.fake.requestsTo(QStringLiteral("GET"), searchPath).size());
    QCOMPARE(answered, 2);
    h.fake.release();
    // This counts answers that were dropped as well. Without waiting for the second one, the check
    // below could pass before the old answer had even arrived.
    QTRY_COMPARE(h.dialog->searchAnswers(), 2);
    QCOMPARE(namesOf(h.dialog->searchResults()), QStringList{"Nueva"});
  }

  void playersAreBookedInTheOrderChosen() {
    FakeTimers timers;
    Harness h;
    // The service gives the same three players for any text, so whoever is left out of the results
    // was left out by the dialog.
    const QJsonArray everyone{playerJson("u1", "Ana"), playerJson("u2", "Bea"),
                              playerJson("u3", "Cris")};
    h.fake.on(QStringLiteral("GET"), searchPath).reply(200, everyone);
    // Bookings with players go to another path than manual ones, and their answer wraps the
    // booking in an object beside the payment.
    h.fake.on(QStringLiteral("POST"), bookingsPath)
        .reply(201, QJsonObject{{QStringLiteral("booking"), bookingJson()},
                                {QStringLiteral("payment"), QJsonValue()}});
    QVERIFY(h.open(QTime(10, 0)));
    // A title typed in the other mode is not sent with players.
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, h.dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, "Ana");
    h.click(QStringLiteral("playersModeTab"));
    h.type(QStringLiteral("ju"));
    timers.advance(400);
    QTRY_COMPARE(namesOf(h.dialog->searchResults()), (QStringList{"Ana", "Bea", "Cris"}));

    // A row shows once the list is laid out again.
    const auto rowFor = [&](const QString &name) -> QPushButton * {
      for (QPushButton *row : h.dialog->findChildren<QPushButton *>("playerResultButton")) {
        // Rows share one object name and are told apart by their accessible name. Hidden ones are
        // passed over, since they are not ready to be clicked.
        if (row->accessibleName() == name && row->isVisible()) {
          return row;
        }
      }
      return nullptr;
    };
    // Kept outside the lambda below so that the polled condition can assign it on each try.
    QPushButton *row = nullptr;
    const auto addByName = [&](const QString &name) {
      // If the row never shows, QTRY_VERIFY returns from the lambda, so a null row is not clicked.
      QTRY_VERIFY((row = rowFor(name)) != nullptr);
      QTest::mouseClick(row, Qt::LeftButton);
    };
    addByName(QStringLiteral("Bea"));
    // Choosing a player clears the text but keeps the remaining results, so several can be added
    // from one search.
    QCOMPARE(h.search()->searchField()->text(), QString());
    QCOMPARE(namesOf(h.dialog->searchResults()), (QStringList{"Ana", "Cris"}));
    // Waits until the rows have been rebuilt for the two who are left, so that the next click does
    // not land on an old row.
    QTRY_VERIFY(h.dialog->findChildren<QPushButton *>("playerResultButton").size() == 2);
    addByName(QStringLiteral("Ana"));
    addByName(QStringLiteral("Cris"));
    QVERIFY(h.dialog->searchResults().isEmpty());
    // The order of the clicks, not that of the results, which was Ana, Bea, Cris.
    QCOMPARE(namesOf(h.dialog->selectedPlayers()), (QStringList{"Bea", "Ana", "Cris"}));

    // Taken off again, Cris does not come back to the list by itself.
    QToolButton *removeCris = nullptr;
    for (QToolButton *remove : h.dialog->findChildren<QToolButton *>("removePlayerButton")) {
      if (remove->accessibleName() == QStringLiteral("Quitar a Cris")) {
        removeCris = remove;
      }
    }
    QVERIFY(removeCris);
    QTest::mouseClick(removeCris, Qt::LeftButton);
    QCOMPARE(namesOf(h.dialog->selectedPlayers()), (QStringList{"Bea", "Ana"}));
    QVERIFY(h.dialog->searchResults().isEmpty());

    // A later search leaves out who is already chosen.
    h.type(QStringLiteral("ju"));
    timers.advance(400);
    // Bea and Ana are still chosen, so of the three players in the answer only Cris is offered.
    QTRY_COMPARE(namesOf(h.dialog->searchResults()), QStringList{"Cris"});

    h.click(QStringLiteral("reserveButton"));
    QTRY_COMPARE(h.result, std::optional(true));
    const QList<RecordedRequest> sent = h.fake.requestsTo(QStringLiteral("POST"), bookingsPath);
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = sent.first().jsonObject();
    // Bea is u2 and was chosen first, then Ana, u1. Cris was taken off and must not appear.
    QCOMPARE(body.value(QStringLiteral("participant_user_ids")).toArray(),
             (QJsonArray{QStringLiteral("u2"), QStringLiteral("u1")}));
    QVERIFY(!body.contains(QStringLiteral("external_customer_name")));
    // The mode at the moment of reserving decides the path, whatever was typed in the other one.
    QVERIFY(h.fake.requestsTo(QStringLiteral("POST"), manualPath).isEmpty());
  }
};

// Widgets need a full application object, which this macro creates before it runs the tests.
QTEST_MAIN(QuickBookingDialogTest)
#include "test_quick_booking_dialog.moc"
