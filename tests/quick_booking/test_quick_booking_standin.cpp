// The quick booking on the demo club of the stand-in, opened the way the hub opens it: from a
// tap on a free place of the day grid, with the grid drawing the dialog's ghost beside it.
#include "core/json/iso_time.h"
#include "core/platform/clock.h"
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/ui/single_shot_timer.h"
#include "providers/bookings_state_providers.h"
#include "providers/court_providers.h"
#include "screens/bookings/quick_booking/quick_booking_dialog.h"
#include "screens/bookings/quick_booking/quick_booking_player_search.h"
#include "screens/bookings/views/agenda_day_grid.h"
#include "support/fault_proxy.h"
#include "support/find_child.h"
#include "support/service_container.h"
#include "support/standin_process.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString adminEmail = QStringLiteral("admin@clubdemo.com.ar");
// Serves both sides of the tests: bookings posted straight to the service, and the paths looked up
// among recorded requests or given to the fault proxy.
const QString clubPath = QStringLiteral("/api/clubs/club-demo");

// A QCoro task starts running as soon as it is called, so the dialog is opened before the first
// suspension hands control back and the caller may drop the returned task. `result` is held by
// reference and written once the dialog's task completes, so it has to outlive the dialog.
QCoro::Task<> openInto(QWidget *anchor, QuickBookingInput input, std::optional<bool> &result) {
  QCoro::Task<bool> opening = showQuickBookingDialog(anchor, std::move(input));
  result = co_await std::move(opening);
}

// The panel's state over the stand-in and a window with the day grid of a day a week ahead,
// whose free places open the quick booking as the hub does.
struct Agenda {
  // Has to stay above `clock`: members are initialised in declaration order, and the pinned time
  // is built from this day.
  QDate day = QDate::currentDate().addDays(7);
  PinnedClock clock{QDateTime(day, QTime(8, 0))};
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  AgendaDayGrid *grid = nullptr;
  // Kept as a member because the grid takes its input whole: a change of the preview alone is made
  // here and the complete input is handed over again.
  AgendaDayGridInput input;
  // The day with bookings of any status, as the dialog receives it; `input.bookings` holds just
  // those with status "booked".
  QList<BookingOut> dayBookings;
  ProviderSubscription ghost;
  // Empty while the dialog is open or was never opened, false after a cancel, true after a booking
  // was made.
  std::optional<bool> result;

  // The scope is built on the container, and the club is selected before `show()` reads the courts
  // and bookings.
  Agenda(const QString &baseUrl, const QString &token) {
    container = containerOverService(baseUrl, token);
    scope = std::make_unique<ProviderScope>(*container);
    selectClub(*container, QStringLiteral("club-demo"));
  }
  // The order is spelled out because the default, reverse declaration order, would drop `ghost`
  // before `window`. Here the widgets go first, then the subscription and the scope, and the
  // container they were made from goes last.
  ~Agenda() {
    window.reset();
    ghost = {};
    scope.reset();
    container.reset();
  }

  // Local midnight is the key of `bookingsForDateProvider`. Invalidating, loading and listening
  // have to use this same value, or they would address different entries.
  QDateTime date() const { return localMidnight(day); }

  // Loads the courts and the day as the hub holds them, and shows the grid.
  void show() {
    // The courts are awaited first, since the read on the next line is synchronous and would not
    // wait for a load still under way.
    runTask(container->future(courtsListProvider));
    input.courts = container->read(activeCourtsSortedProvider);
    input.date = day;
    // Gives the court at index i the colour position i, so both lists must stay the same length
    // and in the same order.
    for (int i = 0; i < input.courts.size(); ++i) {
      input.colorPositions << i;
    }
    reloadDay();
    // Created without a parent; adding it to the window's layout makes the window its owner, so
    // the plain pointer is valid for as long as `window` lives.
    grid = new AgendaDayGrid(AgendaDayGrid::Kind::desktop);
    auto *row = new QHBoxLayout(window.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(grid);
    grid->setInput(input);
    grid->setOnFreeSlotTap(
        [this](const QString &courtId, const QTime &time) { open(courtId, time); });
    // Closes the loop between dialog and grid: the dialog publishes its preview to the provider,
    // and this listener passes it on as the grid's ghost. An empty preview takes the ghost away.
    // The subscription is stored because the link must last beyond `show()`.
    ghost = container->listen(bookingPreviewProvider,
                              [this](const std::optional<BookingPreview> &preview) {
                                input.preview = preview;
                                grid->setInput(input);
                              });
    window->resize(1280, 800);
    window->show();
    // A widget reports keyboard focus only in an active window, and the title field's focus is
    // checked later.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
  // Invalidating comes first, so that the awaited future is a fresh read of the service and not
  // the day already held. The grid on screen is not touched: it shows the new bookings at the next
  // `setInput`, for instance when a preview arrives.
  void reloadDay() {
    container->invalidate(bookingsForDateProvider(date()));
    dayBookings = runTask(container->future(bookingsForDateProvider(date())));
    input.bookings.clear();
    for (const BookingOut &booking : std::as_const(dayBookings)) {
      if (booking.status == QStringLiteral("booked")) {
        input.bookings << booking;
      }
    }
  }
  // Returns the dialog straight after starting the coroutine, or null if none is in the window. It
  // gets the day as last loaded, so a booking made elsewhere is known to it only if `reloadDay()`
  // ran before.
  QuickBookingDialog *open(const QString &courtId, const QTime &start) {
    openInto(window.get(),
             QuickBookingInput{.courts = input.courts,
                               .initialCourtId = courtId,
                               .initialStart = start,
                               .date = date(),
                               .dayBookings = dayBookings},
             result);
    return dialog();
  }
  // The start of the first free place of the court's column that holds `minutes`.
  QTime freeStart(int column, int minutes) const {
    for (const auto &[at, gap] : grid->freeGaps()) {
      // A start off the ten-minute steps, such as 09:05, is passed over even if the place is long
      // enough. The dialog works in those steps, and the tests compare the sent start with this
      // one exactly. With no match an invalid time is returned, which callers check.
      if (at == column && gap.minutes >= minutes && gap.time.minute() % 10 == 0) {
        return gap.time;
      }
    }
    return {};
  }
  QuickBookingDialog *dialog() const { return window->findChild<QuickBookingDialog *>(); }
  const CourtOut &court(int index) const { return input.courts.at(index); }
  QString message() const { return SnackBarHost::of(window.get())->currentText(); }
};

} // namespace

// Qt Test runs the private slots in declaration order, with `init()` before each test. They share
// one service process and sign-in token, while each test builds its own `Agenda`.
class QuickBookingStandinTest : public QObject {
  Q_OBJECT

private:
  // Nothing here resets the bookings between tests, so a test looks up a free place in the grid
  // and does not rely on a fixed hour.
  std::unique_ptr<StandinProcess> standin_;
  QString token_;

  // Returned through a pointer because the callbacks set in `show()` capture `this`, so the object
  // must not change its address afterwards.
  std::unique_ptr<Agenda> agenda() {
    auto made = std::make_unique<Agenda>(standin_->apiBaseUrl(), token_);
    made->show();
    return made;
  }

  // Books a court as another desk would, straight on the service.
  void bookElsewhere(const Agenda &agenda, int court, QTime from, QTime to, const QString &name) {
    // Goes around the panel's container, so the panel does not learn of the booking by itself.
    // Calling `reloadDay()` afterwards makes it known; leaving that out sets up a stale day.
    const StandinReply reply = standin_->client().sendJson(
        "POST", clubPath + QStringLiteral("/bookings/manual"),
        QJsonObject{{QStringLiteral("court_id"), agenda.court(court).id},
                    {QStringLiteral("starts_at"), toUtcIsoString(QDateTime(agenda.day, from))},
                    {QStringLiteral("ends_at"), toUtcIsoString(QDateTime(agenda.day, to))},
                    {QStringLiteral("external_customer_name"), name}},
        token_);
    QCOMPARE(reply.status, 201);
  }

private slots:
  void initTestCase() {
    applyAppTheme(*qApp);
    standin_ = std::make_unique<StandinProcess>();
    QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
    const std::optional<QJsonObject> token = standin_->signIn(adminEmail);
    QVERIFY(token);
    token_ = token->value(QStringLiteral("access_token")).toString();
  }
  void cleanupTestCase() { standin_.reset(); }
  // The recorded requests are emptied before each test, so a count such as "one POST" speaks of
  // that test alone.
  void init() { QVERIFY(standin_->clearRequests()); }

  void aTapOnTheGridOpensTheDialogAndItsGhostFollowsTheCourt() {
    const auto shown = agenda();
    QVERIFY(shown->input.courts.size() >= 2);
    const AgendaGridItem *gap = nullptr;
    for (const AgendaGridItem &item : shown->grid->items()) {
      if (item.kind == AgendaGridItem::Kind::freeGap && item.column == 0 && !gap) {
        gap = &item;
      }
    }
    QVERIFY(gap);
    // The centre of the place is clicked, which runs the free-slot callback and through it
    // `open()`; the dialog is then looked up in the window.
    QTest::mouseClick(shown->grid, Qt::LeftButton, {}, gap->rect.center().toPoint());
    QuickBookingDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = shown->dialog()) != nullptr);
    QCOMPARE(dialog->courtId(), shown->court(0).id);
    FIND_CHILD(QLineEdit, title, dialog, "bookingTitleLineEdit");
    QTRY_VERIFY(title->hasFocus());

    // The same preview is followed at three points: in the dialog, in the provider and as the
    // ghost drawn in the first column.
    QTRY_COMPARE(shown->container->read(bookingPreviewProvider), std::optional(dialog->preview()));
    QTRY_VERIFY(shown->grid->ghostRect().has_value());
    QTRY_VERIFY(shown->grid->columnRect(0).contains(shown->grid->ghostRect()->center()));

    const QList<Chip *> chips = dialog->findChildren<Chip *>(QStringLiteral("courtChip"));
    QVERIFY(chips.size() >= 2);
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    QTRY_COMPARE(shown->container->read(bookingPreviewProvider)->courtId, shown->court(1).id);
    // On its way to the other column the ghost is animated, so its centre counts only once the
    // animation has stopped. Both conditions sit in one retried check for that reason.
    QTRY_VERIFY(shown->grid->ghostMoveAnimation()->state() == QAbstractAnimation::Stopped &&
                shown->grid->columnRect(1).contains(shown->grid->ghostRect()->center()));

    // The picture goes to a folder under the working directory for people to look at; the test
    // checks that it was saved, not what it shows.
    const QString folder = QDir::current().filePath(QStringLiteral("quick_booking_shots"));
    QDir().mkpath(folder);
    QVERIFY(shown->window->grab().save(folder + QStringLiteral("/dialog_over_grid.png")));

    FIND_CHILD(MaterialButton, cancel, dialog, "cancelButton");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling finishes the task with false, and the cleared preview then has to take the ghost
    // off the grid.
    QTRY_COMPARE(shown->result, std::optional(false));
    QTRY_VERIFY(!shown->grid->ghostRect().has_value());
  }

  void anOverlapNamesTheBookingAndDisablesReservar() {
    const auto shown = agenda();
    // The 180 minutes leave Ana as the one booking in the way. With a free place at 10:00 she
    // holds 10:00 to 11:30 and the dialog starts at 11:20; its initial 90 minutes end at 12:50,
    // still before 13:00.
    const QTime free = shown->freeStart(0, 180);
    QVERIFY(free.isValid());
    bookElsewhere(*shown, 0, free, free.addSecs(90 * 60), QStringLiteral("Ana"));
    // Must come before `open()`, because the dialog is given the day's bookings at that moment.
    shown->reloadDay();
    QuickBookingDialog *dialog = shown->open(shown->court(0).id, free.addSecs(80 * 60));
    QVERIFY(dialog);
    FIND_CHILD(QLabel, conflict, dialog, "conflictLabel");
    FIND_CHILD(MaterialButton, reserve, dialog, "reserveButton");
    QCOMPARE(conflict->text(), QStringLiteral("Se superpone con \"Ana\" en esta cancha"));
    QVERIFY(!reserve->isEnabled());
    QTRY_VERIFY(shown->container->read(bookingPreviewProvider) &&
                shown->container->read(bookingPreviewProvider)->hasConflict);
  }

  void aManualBookingIsStoredAndTheDayReloads() {
    const auto shown = agenda();
    const QTime free = shown->freeStart(0, 90);
    QVERIFY(free.isValid());
    QuickBookingDialog *dialog = shown->open(shown->court(0).id, free);
    QVERIFY(dialog);
    FIND_CHILD(QLineEdit, title, dialog, "bookingTitleLineEdit");
    FIND_CHILD(QAbstractButton, moreDetails, dialog, "moreDetailsButton");
    FIND_CHILD(TextField, phone, dialog, "phoneTextField");
    FIND_CHILD(MaterialButton, reserve, dialog, "reserveButton");
    title->insert(QStringLiteral("Ana Pérez"));
    // The phone field belongs to the extra details, so these are unfolded before anything is typed
    // into it.
    QTest::mouseClick(moreDetails, Qt::LeftButton);
    // Blanks alone count as no phone number: the request below must carry the key with null, not
    // with the two spaces.
    QTest::keyClicks(phone->lineEdit(), "  ");
    // What the hub watches: a reload of the day after the booking.
    ProviderSubscription hubDay =
        shown->container->listen(bookingsForDateProvider(shown->date()), [](const auto &) {});
    QTest::mouseClick(reserve, Qt::LeftButton);
    // The result turns true after a round trip to a real process, hence the longer wait.
    QTRY_COMPARE_WITH_TIMEOUT(shown->result, std::optional(true), 10000);
    QVERIFY(!shown->container->read(bookingPreviewProvider).has_value());

    const QList<QJsonObject> sent = standin_->requestBodies(
        QStringLiteral("POST"), clubPath + QStringLiteral("/bookings/manual"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("external_customer_name")).toString(),
             QStringLiteral("Ana Pérez"));
    QVERIFY(sent.first().contains(QStringLiteral("external_customer_phone")));
    QVERIFY(sent.first().value(QStringLiteral("external_customer_phone")).isNull());
    QCOMPARE(sent.first().value(QStringLiteral("starts_at")).toString(),
             toUtcIsoString(QDateTime(shown->day, free)));
    // No length was chosen in this test, so the 90 minutes are the dialog's own initial length.
    QCOMPARE(sent.first().value(QStringLiteral("ends_at")).toString(),
             toUtcIsoString(QDateTime(shown->day, free).addSecs(90 * 60)));

    // A provider may still hold its earlier list while it loads again, so the new booking counts
    // only in a value that is present and no longer loading.
    const auto madeIt = [&] {
      const AsyncValue<QList<BookingOut>> day =
          shown->container->read(bookingsForDateProvider(shown->date()));
      const QList<BookingOut> *list = day.valueOrNull();
      return list && !day.isLoading() &&
             std::any_of(list->cbegin(), list->cend(), [](const BookingOut &booking) {
               return booking.displayName() == QStringLiteral("Ana Pérez");
             });
    };
    QTRY_VERIFY_WITH_TIMEOUT(madeIt(), 10000);
  }

  // The demo club's players "Martín Ruiz" and "Sofía Álvarez" are the ones whose name or
  // e-mail holds "ar".
  void playersFoundOnTheServiceAreBookedByTheirIds() {
    // Declared before the agenda so that it is in place when the dialog sets up its timers and is
    // destroyed after it.
    FakeTimers timers;
    const auto shown = agenda();
    const QTime free = shown->freeStart(1, 90);
    QVERIFY(free.isValid());
    QuickBookingDialog *dialog = shown->open(shown->court(1).id, free);
    QVERIFY(dialog);
    FIND_CHILD(QAbstractButton, playersMode, dialog, "playersModeTab");
    FIND_CHILD(MaterialButton, reserve, dialog, "reserveButton");
    QTest::mouseClick(playersMode, Qt::LeftButton);
    FIND_CHILD(QuickBookingPlayerSearch, search, dialog);
    QLineEdit *field = search->searchField()->lineEdit();
    const QString searchPath = clubPath + QStringLiteral("/players/search");
    const auto searchesSent = [&] {
      return standin_->requestBodies(QStringLiteral("GET"), searchPath).size();
    };

    // One letter is too short to search: after a full second there is no timer left waiting and
    // there are no results.
    QTest::keyClicks(field, "a");
    timers.advance(1000);
    QCOMPARE(timers.pendingCount(), 0);
    QVERIFY(dialog->searchResults().isEmpty());

    QTest::keyClicks(field, "r");
    // Moves the faked delay after typing forward. The answer itself still comes from the service
    // in real time, so the next check waits for it.
    timers.advance(400);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->searchAnswers(), 1, 10000);
    // The count covers both letters, so it also proves that the lone "a" sent nothing.
    QCOMPARE(searchesSent(), 1);
    QStringList names;
    for (const PlayerSearchResult &player : dialog->searchResults()) {
      names << player.displayName;
    }
    QCOMPARE(names, (QStringList{"Martín Ruiz", "Sofía Álvarez"}));
    // Finds a visible row by its accessible name. It is called afresh before each click, so no row
    // pointer is carried over a selection that may change the list.
    const auto rowFor = [&](const QString &name) -> QPushButton * {
      for (QPushButton *row : dialog->findChildren<QPushButton *>("playerResultButton")) {
        if (row->accessibleName() == name && row->isVisible()) {
          return row;
        }
      }
      return nullptr;
    };
    QPushButton *row = nullptr;
    QTRY_VERIFY((row = rowFor(QStringLiteral("Sofía Álvarez"))) != nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    QTRY_VERIFY((row = rowFor(QStringLiteral("Martín Ruiz"))) != nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(dialog->selectedPlayers().size(), 2);

    QTest::mouseClick(reserve, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shown->result, std::optional(true), 10000);
    const QList<QJsonObject> sent =
        standin_->requestBodies(QStringLiteral("POST"), clubPath + QStringLiteral("/bookings"));
    QCOMPARE(sent.size(), 1);
    // Comparing arrays checks the order as well as the ids.
    QCOMPARE(sent.first().value(QStringLiteral("participant_user_ids")).toArray(),
             (QJsonArray{QStringLiteral("player-3"), QStringLiteral("player-2")}));
    QCOMPARE(sent.first().value(QStringLiteral("starts_at")).toString(),
             toUtcIsoString(QDateTime(shown->day, free)));
    // Players are booked through a path of their own, so nothing may have gone to the manual one.
    QVERIFY(
        standin_
            ->requestBodies(QStringLiteral("POST"), clubPath + QStringLiteral("/bookings/manual"))
            .isEmpty());
  }

  void aBookingTakenMeanwhileShowsTheServicesDetail() {
    const auto shown = agenda();
    const QTime free = shown->freeStart(0, 90);
    QVERIFY(free.isValid());
    QuickBookingDialog *dialog = shown->open(shown->court(0).id, free);
    QVERIFY(dialog);
    // Booked after the dialog opened and without a reload: the dialog still believes the place is
    // free, "Reservar" stays enabled, and the refusal has to come from the service.
    bookElsewhere(*shown, 0, free, free.addSecs(60 * 60), QStringLiteral("Otra caja"));
    FIND_CHILD(QLineEdit, title, dialog, "bookingTitleLineEdit");
    FIND_CHILD(MaterialButton, reserve, dialog, "reserveButton");
    QTest::keyClicks(title, "Luz");
    QTest::mouseClick(reserve, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shown->message(),
                              QStringLiteral("La cancha ya está reservada en ese horario"), 10000);
    // A refusal ends the saving but not the dialog, so the result stays empty and the user can
    // change the booking.
    QVERIFY(!dialog->isSaving());
    QVERIFY(!dialog->isFinished());
    QVERIFY(!shown->result.has_value());
  }

  // The connection drops after the service made the booking: the dialog reads the day again
  // before "Reservar" can be pressed again, then names the booking as the overlap itself, and
  // the service has seen one booking.
  void aBookingWhoseAnswerWasLostIsReadAgainNotMadeTwice() {
    // Sits between the panel and the service. It is declared before the agenda that talks through
    // it, and so outlives it.
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.cutAnswers("POST", clubPath + QStringLiteral("/bookings/manual"));
    // Built by hand because `agenda()` connects straight to the service and would bypass the
    // proxy.
    auto shown = std::make_unique<Agenda>(proxy.rootUrl() + QStringLiteral("/api"), token_);
    shown->show();
    const QTime free = shown->freeStart(0, 90);
    QVERIFY(free.isValid());
    QuickBookingDialog *dialog = shown->open(shown->court(0).id, free);
    QVERIFY(dialog);
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, "Doble clic");
    auto *reserve = dialog->findChild<MaterialButton *>(QStringLiteral("reserveButton"));
    // Set only after `show()` has loaded the day; held any earlier, that load would wait too.
    proxy.holdRequests("GET", clubPath + QStringLiteral("/bookings"));
    QTest::mouseClick(reserve, Qt::LeftButton);
    // First the booking's answer is cut, then the dialog's new read of the day is caught and held,
    // which freezes the moment in between for the checks below.
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);
    QTRY_COMPARE(shown->message(), QStringLiteral("Puede que se haya registrado: revisá la "
                                                  "agenda antes de volver a reservar."));
    QVERIFY(dialog->isSaving());
    QVERIFY(!reserve->isEnabled());
    // A click during the held read must not send a second booking; the count at the end of the
    // test would reveal it.
    QTest::mouseClick(reserve, Qt::LeftButton);
    proxy.release();

    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSaving(), 10000);
    // The day read again now holds the booking just made, so the dialog finds its own entry as the
    // overlap and keeps "Reservar" disabled.
    QVERIFY(dialog->conflict().has_value());
    FIND_CHILD(QLabel, conflictLabel, dialog, "conflictLabel");
    QCOMPARE(conflictLabel->text(),
             QStringLiteral("Se superpone con \"Doble clic\" en esta cancha"));
    QVERIFY(!reserve->isEnabled());
    QTest::mouseClick(reserve, Qt::LeftButton);
    QCOMPARE(
        standin_
            ->requestBodies(QStringLiteral("POST"), clubPath + QStringLiteral("/bookings/manual"))
            .size(),
        1);
    QVERIFY(!dialog->isFinished());
  }
};

// Creates the `QApplication` that `initTestCase()` themes. The moc include below is needed because
// the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(QuickBookingStandinTest)
#include "test_quick_booking_standin.moc"
