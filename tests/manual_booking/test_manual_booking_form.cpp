// The manual booking form against the fake service, under a router whose hub page lies below
// it: the courts and slots it offers, its checks, what it sends, and how it ends.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/bookings/manual_booking_form_screen.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/service_container.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>

#include <memory>

namespace {

// Runs the manual booking form inside a real router and view while a fake HTTP service gives
// scripted answers, then checks both the widgets and the requests that reached the service. Each
// test builds its own Form, scripts the paths it needs and only then opens the screen, because
// opening it already asks for courts and slots. The clock is pinned to 10:00 of this day, which
// decides the slots still on offer. Answers come through the event loop, so what depends on one is
// awaited with the QTRY macros before plain compares read the rest.
const QDate today(2026, 3, 10);
const QString courtsPath = QStringLiteral("/clubs/c-1/courts");

// Serves both to script an answer and to count the requests recorded, so the two cannot differ.
// For "k1" it gives /clubs/c-1/courts/k1/available-slots.
QString slotsPath(const QString &courtId) {
  return courtsPath + QLatin1Char('/') + courtId + QStringLiteral("/available-slots");
}

QJsonObject courtJson(const QString &id, const QString &name, bool active = true) {
  return QJsonObject{{QStringLiteral("id"), id},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("is_active"), active},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
}

// Free slots of the pinned day, local times "HH:mm" to "HH:mm".
QJsonObject slotsJson(const QList<std::pair<QString, QString>> &times) {
  // "18:00" becomes 2026-03-10T18:00:00, with no zone suffix, so it is a local time, unlike the
  // "Z" times of bookingJson(). No times at all give an empty "slots" array, which is how a day
  // without slots is scripted.
  QJsonArray list;
  for (const auto &[from, to] : times) {
    list.append(QJsonObject{
        {QStringLiteral("starts_at"), QStringLiteral("2026-03-10T") + from + QStringLiteral(":00")},
        {QStringLiteral("ends_at"), QStringLiteral("2026-03-10T") + to + QStringLiteral(":00")}});
  }
  // The body names k1 even when a test scripts it for k2, so tests tell the two courts apart by
  // their slot times and by courtId().
  return QJsonObject{{QStringLiteral("court_id"), QStringLiteral("k1")},
                     {QStringLiteral("date"), QStringLiteral("2026-03-10")},
                     {QStringLiteral("slots"), list}};
}

// A fixed answer that does not echo the request: 21:00Z is 18:00 three hours behind UTC, the first
// of twoSlots, although the test using it books the second. What was booked must therefore be read
// from the recorded request.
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

// The form's route is nested in the hub's, which puts the hub page below the form. As a sibling
// route it would have no hub beneath it.
std::vector<RouteEntry> hubAndForm() {
  std::vector<RouteEntry> table;
  table.push_back(
      Route{routes::bookingsHub(),
            [](const RouteState &) -> QWidget * {
              // A bare label is enough for the hub: tests recognise it by the router's location,
              // and its reading of the day's bookings is played by Form::hubDay.
              auto *hub = new QLabel(QStringLiteral("Reservas"));
              hub->setObjectName(QStringLiteral("hubPage"));
              return hub;
            },
            nullptr,
            {Route{QStringLiteral("new"),
                   [](const RouteState &) -> QWidget * { return new ManualBookingFormScreen(); },
                   nullptr,
                   {}}}});
  return table;
}

// The form opened from the hub on club c-1, with three courts (the first one inactive).
struct Form {
  // Declared first, so the time is pinned before the other members are built and stays pinned
  // until they are gone.
  PinnedClock clock{QDateTime(today, QTime(10, 0))};
  // Must stay above the container, whose initialiser reads baseUrl(); members are built in the
  // order they are declared.
  FakeService fake;
  std::unique_ptr<ProviderContainer> container = containerOverService(fake.baseUrl());
  std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>(*container);
  std::unique_ptr<Router> router;
  std::unique_ptr<RouterView> view;
  // The hub's bookings of the day, watched as the hub watches them.
  ProviderSubscription hubDay;

  // Prepares everything except the slots and the screen. The club is selected and its bookings
  // path scripted before the day is listened to, since listening starts the first load.
  Form() {
    fake.on(QStringLiteral("GET"), courtsPath)
        .reply(200, QJsonArray{courtJson(QStringLiteral("k0"), QStringLiteral("Vieja"), false),
                               courtJson(QStringLiteral("k1"), QStringLiteral("Cancha 1")),
                               courtJson(QStringLiteral("k2"), QStringLiteral("Cancha 2"))});
    selectClub(*container, QStringLiteral("c-1"));
    fake.on(QStringLiteral("GET"), QStringLiteral("/clubs/c-1/bookings")).reply(200, QJsonArray{});
    // The callback does nothing; the subscription is there to keep the day in use, so that a
    // reload shows up as another request. Its first load is the 1 that hubDayLoads() starts from.
    hubDay = container->listen(bookingsForDateProvider(localMidnight(today)), [](const auto &) {});
  }
  // Takes things down from the user to the used: the view was built on the router, and the scope
  // on the container, which goes last as a member. Reversed, the view would be left with a router
  // that no longer exists.
  ~Form() {
    hubDay = {};
    view.reset();
    router.reset();
    scope.reset();
  }
  // Kept apart from the constructor so that a test can script the slot answers first; the form
  // asks for them as soon as it has a court.
  void open() {
    RouterConfig config;
    config.routes = hubAndForm();
    router = std::make_unique<Router>(std::move(config));
    view = std::make_unique<RouterView>(*router);
    view->resize(900, 900);
    // Tests ask labels for isVisible(), which is false for every child of a window that is not
    // shown.
    view->show();
    router->go(routes::newBooking());
  }
  // Looked up afresh at each call, since the page exists only while its route is open; null
  // otherwise. Needs open() to have run, as it reads through view.
  ManualBookingFormScreen *screen() const { return view->findChild<ManualBookingFormScreen *>(); }
  template <class T> T *child(const QString &name) const {
    return screen() ? screen()->findChild<T *>(name) : nullptr;
  }
  // A drop-down's list; null when the form has no such drop-down.
  QComboBox *courts() const {
    auto *field = child<ValueDropDown>(QStringLiteral("courtDropDown"));
    return field ? field->comboBox() : nullptr;
  }
  QComboBox *slotBox() const {
    auto *field = child<ValueDropDown>(QStringLiteral("slotDropDown"));
    return field ? field->comboBox() : nullptr;
  }
  // The index counts the courts listed, not those the service sent: 1 is k2, because the inactive
  // k0 is left out. Emitting activated() reports a choice as a person's pick would, without moving
  // the box's own index. A failed QVERIFY leaves only this helper, not the test that called it.
  void chooseCourt(int index) const {
    QComboBox *box = courts();
    QVERIFY(box);
    emit box->activated(index);
  }
  void typeName(const QString &name) const {
    FIND_CHILD(TextField, field, screen(), "customerNameTextField");
    field->setText(name);
  }
  // A mouse click on the button rather than a call into the form, so the button's disabled or busy
  // state takes part in the outcome.
  void save() const {
    FIND_CHILD(QPushButton, button, screen(), "saveButton");
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QString snack() const { return SnackBarHost::of(view.get())->currentText(); }
  // Counts what reached the service, whatever it answered, a dropped connection included. An empty
  // list thus shows that the form's own checks stopped the save, and a size of 1 that nothing was
  // sent twice.
  QList<RecordedRequest> posts() const {
    return fake.requestsTo(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/bookings/manual"));
  }
  qsizetype hubDayLoads() const {
    return fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/clubs/c-1/bookings")).size();
  }
  // Opens the form with these free slots for the first active court and waits for them.
  void openWithSlots(const QJsonObject &freeSlots) {
    // Every slot given must start after the pinned 10:00. The last wait compares the box with the
    // number of slots in the JSON, and a slot already begun is not offered, so the two would not
    // meet.
    fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k1"))).reply(200, freeSlots);
    open();
    // Comes before the loading check because isLoadingSlots() is also false before the load
    // starts; without it the wait could end too early. The exact count of 1 means calling this
    // once per Form.
    QTRY_COMPARE(fake.requestsTo(QStringLiteral("GET"), slotsPath(QStringLiteral("k1"))).size(), 1);
    QTRY_VERIFY(!screen()->isLoadingSlots());
    // A person chooses among the slots once the form shows them, not while it is drawing them.
    QTRY_COMPARE(slotBox()->count(),
                 int(freeSlots.value(QStringLiteral("slots")).toArray().size()));
  }
};

// Both start after 10:00, so both are offered, and the first is the one preselected. A test that
// needs to see a choice take effect picks index 1.
const QJsonObject twoSlots = slotsJson({{QStringLiteral("18:00"), QStringLiteral("19:30")},
                                        {QStringLiteral("19:30"), QStringLiteral("21:00")}});

} // namespace

// A function ending in _data fills the rows for the test of the same name, which runs once per row
// and reads its columns with QFETCH.
class ManualBookingFormTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void theFirstActiveCourtAndItsFirstSlotAreChosen() {
    Form form;
    form.openWithSlots(twoSlots);
    const RecordedRequest asked =
        form.fake.requestsTo(QStringLiteral("GET"), slotsPath(QStringLiteral("k1"))).first();
    // The day is sent in ISO form, while the button further down shows the same day as 10/03/2026.
    QCOMPARE(asked.queryValue(QStringLiteral("date")), QStringLiteral("2026-03-10"));
    // Three courts were sent but k0 is inactive, so two remain and index 0 is k1.
    QCOMPARE(form.courts()->count(), 2);
    QCOMPARE(form.courts()->itemText(0), QStringLiteral("Cancha 1"));
    QCOMPARE(form.courts()->itemText(1), QStringLiteral("Cancha 2"));
    QCOMPARE(form.screen()->courtId(), std::optional<QString>(QStringLiteral("k1")));
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("18:00 - 19:30"));
    QCOMPARE(form.slotBox()->itemText(1), QStringLiteral("19:30 - 21:00"));
    FIND_CHILD(QLabel, dayButtonValue, form.screen(), "dayButtonValue");
    QCOMPARE(dayButtonValue->text(), QStringLiteral("10/03/2026"));
    FIND_CHILD(QLabel, noSlotsLabel, form.screen(), "noSlotsLabel");
    QVERIFY(!noSlotsLabel->isVisible());
  }

  void aDayWithoutSlotsCannotBeBooked() {
    Form form;
    form.openWithSlots(slotsJson({}));
    FIND_CHILD(QLabel, none, form.screen(), "noSlotsLabel");
    QTRY_VERIFY(none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("No hay turnos disponibles para esta fecha"));
    // A valid name leaves the missing slot as the only ground for refusal.
    form.typeName(QStringLiteral("Ana"));
    form.save();
    FIND_CHILD(QLabel, slotError, form.screen(), "slotErrorLabel");
    QTRY_VERIFY(slotError->isVisible());
    QCOMPARE(slotError->text(), QStringLiteral("Seleccioná un turno disponible"));
    QVERIFY(form.posts().isEmpty());
  }

  // A picture of the form, for a person to look at, in manual_booking_shots/.
  void pictureOfTheForm() {
    Form form;
    form.openWithSlots(twoSlots);
    // The preselected slot has to be in the box before the picture is taken.
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("18:00 - 19:30"));
    form.typeName(QStringLiteral("Ana Pérez"));
    FIND_CHILD(SwitchTile, fixedSlotSwitch, form.screen(), "fixedSlotSwitch");
    fixedSlotSwitch->setChecked(true);
    // Relative to the directory the test runs in. The folder must exist for save(), whose false on
    // a failed write fails the test; mkpath() is content if it is already there.
    QDir().mkpath(QStringLiteral("manual_booking_shots"));
    QVERIFY(form.view->grab().save(QStringLiteral("manual_booking_shots/form.png")));
  }

  void aBlankNameIsRefused() {
    Form form;
    form.openWithSlots(twoSlots);
    // Spaces only, so the check must look at the trimmed text; a plain test for an empty string
    // would let this through.
    form.typeName(QStringLiteral("   "));
    form.save();
    FIND_CHILD(TextField, customerNameTextField, form.screen(), "customerNameTextField");
    QCOMPARE(customerNameTextField->errorText(), QStringLiteral("Ingresá un nombre"));
    FIND_CHILD(QLabel, slotErrorLabel, form.screen(), "slotErrorLabel");
    // The first slot was preselected, so the name alone is at fault and the slot error must stay
    // hidden.
    QVERIFY(!slotErrorLabel->isVisible());
    QVERIFY(form.posts().isEmpty());
  }

  void theBookingIsCreatedAndTheHubShown_data() {
    QTest::addColumn<bool>("fixedSlot");
    QTest::newRow("single") << false;
    QTest::newRow("fixed slot") << true;
  }
  void theBookingIsCreatedAndTheHubShown() {
    QFETCH(bool, fixedSlot);
    Form form;
    form.openWithSlots(twoSlots);
    form.fake.on(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/bookings/manual"))
        .reply(201, bookingJson());
    // Picks the second slot, not the preselected one, so the times sent prove that the choice was
    // taken up.
    emit form.slotBox()->activated(1);
    // The spaces around the name and the notes must be gone from what is sent, and a phone of
    // spaces alone must count as none.
    form.typeName(QStringLiteral("  Ana Pérez  "));
    FIND_CHILD(TextField, customerPhoneTextField, form.screen(), "customerPhoneTextField");
    customerPhoneTextField->setText(QStringLiteral("  "));
    FIND_CHILD(TextField, notesTextField, form.screen(), "notesTextField");
    notesTextField->setText(QStringLiteral(" paga "));
    FIND_CHILD(SwitchTile, fixedSlotSwitch, form.screen(), "fixedSlotSwitch");
    fixedSlotSwitch->setChecked(fixedSlot);
    form.save();

    QTRY_COMPARE(form.posts().size(), 1);
    const QJsonObject sent = form.posts().first().jsonObject();
    QCOMPARE(sent.value(QStringLiteral("court_id")).toString(), QStringLiteral("k1"));
    // 19:30 in Buenos Aires is 22:30 UTC.
    QCOMPARE(sent.value(QStringLiteral("starts_at")).toString(),
             QStringLiteral("2026-03-10T22:30:00.000Z"));
    // 21:00 local is midnight UTC, so the end falls on the 11th although the booking is for the
    // 10th.
    QCOMPARE(sent.value(QStringLiteral("ends_at")).toString(),
             QStringLiteral("2026-03-11T00:00:00.000Z"));
    QCOMPARE(sent.value(QStringLiteral("external_customer_name")).toString(),
             QStringLiteral("Ana Pérez"));
    QVERIFY(sent.contains(QStringLiteral("external_customer_phone")));
    // The missing phone is sent as an explicit null, not as an empty string. A key left out would
    // give an undefined value, for which isNull() is false.
    QVERIFY(sent.value(QStringLiteral("external_customer_phone")).isNull());
    QCOMPARE(sent.value(QStringLiteral("external_notes")).toString(), QStringLiteral("paga"));
    QVERIFY(!sent.contains(QStringLiteral("max_occurrences")));
    // Without the switch the key is absent altogether, not sent as false.
    QCOMPARE(sent.contains(QStringLiteral("recurrence_enabled")), fixedSlot);
    if (fixedSlot) {
      QCOMPARE(sent.value(QStringLiteral("recurrence_type")).toString(), QStringLiteral("weekly"));
      QCOMPARE(sent.value(QStringLiteral("end_mode")).toString(), QStringLiteral("indefinite"));
      // All three intervals go out as 1, although the recurrence is weekly.
      for (const char *key : {"interval_weeks", "interval_days", "interval_months"}) {
        QCOMPARE(sent.value(QLatin1String(key)).toInt(), 1);
      }
    } else {
      for (const char *key : {"recurrence_type", "end_mode", "interval_weeks"}) {
        QVERIFY(!sent.contains(QLatin1String(key)));
      }
    }

    QTRY_COMPARE(form.router->location(), routes::bookingsHub());
    // Read from the view's own snack bar after the form has given way to the hub, so the message
    // has to outlive the screen that caused it.
    QCOMPARE(form.snack(), QStringLiteral("¡Reserva creada con éxito!"));
    QCOMPARE(SnackBarHost::of(form.view.get())->property("tone").toString(),
             QStringLiteral("success"));
    // One load from the listening in the constructor and one more because a booking was made.
    QTRY_COMPARE(form.hubDayLoads(), 2);
  }

  // The connection drops after the request went out: the booking may have been made. The form
  // says so, the hub's day reloads, and saving waits for the slots read again, which no longer
  // offer the one taken; nothing is sent twice.
  void aBookingWhoseAnswerWasLostReadsTheSlotsAgain() {
    Form form;
    form.openWithSlots(twoSlots);
    form.fake.on(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/bookings/manual")).drop();
    // Scripted after openWithSlots(), which had to get the first answer through. Holding this one
    // keeps the second read under way, so the state in between can be examined.
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k1")))
        .reply(200, slotsJson({{QStringLiteral("19:30"), QStringLiteral("21:00")}}))
        .hold();
    form.typeName(QStringLiteral("Ana Pérez"));
    const qsizetype loadsBefore = form.hubDayLoads();
    form.save();

    QTRY_COMPARE(form.snack(), QStringLiteral("Puede que se haya registrado: revisá la agenda "
                                              "antes de volver a reservar."));
    QTRY_COMPARE(
        form.fake.requestsTo(QStringLiteral("GET"), slotsPath(QStringLiteral("k1"))).size(), 2);
    QVERIFY(form.screen()->isLoadingSlots());
    FIND_CHILD(MaterialButton, saveButton, form.screen(), "saveButton");
    QVERIFY(saveButton->isBusy());
    // A click while the button is busy must do nothing; the count of 1 POST below is what proves
    // it.
    form.save();
    QTRY_VERIFY(form.hubDayLoads() > loadsBefore);
    form.fake.release();
    QTRY_VERIFY(!form.screen()->isLoadingSlots());
    // The 18:00 slot is missing from the second answer, so only 19:30 - 21:00 is left.
    QCOMPARE(form.slotBox()->count(), 1);
    QVERIFY(!saveButton->isBusy());
    QCOMPARE(form.posts().size(), 1);
    QCOMPARE(form.router->location(), routes::newBooking());
  }

  // At 10:00 the slots that began (at 09:00 and now) are past booking; the form left open past
  // the next one's start does not book it either.
  void onlySlotsThatHaveNotStartedAreOffered() {
    Form form;
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k1")))
        .reply(200, slotsJson({{QStringLiteral("09:00"), QStringLiteral("10:30")},
                               {QStringLiteral("10:00"), QStringLiteral("11:30")},
                               {QStringLiteral("10:30"), QStringLiteral("12:00")},
                               {QStringLiteral("18:00"), QStringLiteral("19:30")}}));
    // Not openWithSlots(), which would wait for the four slots scripted while the box holds two.
    // The 10:00 slot starts exactly now and is left out: a slot has to start later than the clock,
    // not at it.
    form.open();
    QTRY_COMPARE(
        form.fake.requestsTo(QStringLiteral("GET"), slotsPath(QStringLiteral("k1"))).size(), 1);
    QTRY_VERIFY(!form.screen()->isLoadingSlots());
    QTRY_COMPARE(form.slotBox()->count(), 2);
    QCOMPARE(form.slotBox()->itemText(0), QStringLiteral("10:30 - 12:00"));
    QCOMPARE(form.slotBox()->itemText(1), QStringLiteral("18:00 - 19:30"));
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("10:30 - 12:00"));

    // The chosen 10:30 slot has now begun. Saving must compare it with the present time instead of
    // relying on the list filtered at 10:00, and must ask for a slot again rather than book the
    // next one unasked.
    form.clock.set(QDateTime(today, QTime(10, 45)));
    form.typeName(QStringLiteral("Ana"));
    form.save();
    FIND_CHILD(QLabel, slotError, form.screen(), "slotErrorLabel");
    QTRY_VERIFY(slotError->isVisible());
    QCOMPARE(slotError->text(), QStringLiteral("Seleccioná un turno disponible"));
    QTRY_COMPARE(form.slotBox()->count(), 1);
    QCOMPARE(form.slotBox()->itemText(0), QStringLiteral("18:00 - 19:30"));
    QVERIFY(form.posts().isEmpty());
  }

  // The message follows the answer's "detail": a text is shown as it stands, anything else as
  // JSON, and without a body the form uses its own words.
  void aRefusedBookingSaysWhy_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("detail text") << 409 << QByteArray(R"({"detail":"Turno ocupado"})")
                                 << QStringLiteral("Turno ocupado");
    QTest::newRow("detail list") << 422 << QByteArray(R"({"detail":[{"msg":"falta"}]})")
                                 << QStringLiteral(R"([{"msg":"falta"}])");
    // A refusal; a 5xx may have been taken, and is read again instead.
    QTest::newRow("no body") << 400 << QByteArray() << QStringLiteral("Error al crear la reserva");
  }
  void aRefusedBookingSaysWhy() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    Form form;
    form.openWithSlots(twoSlots);
    form.fake.on(QStringLiteral("POST"), QStringLiteral("/clubs/c-1/bookings/manual"))
        .reply(status, answer, "application/json");
    form.typeName(QStringLiteral("Ana"));
    form.save();
    QTRY_COMPARE(form.snack(), shown);
    QCOMPARE(form.router->location(), routes::newBooking());
    FIND_CHILD(QPushButton, saveButton, form.screen(), "saveButton");
    // The button must come back, and the typed name with it, so that the person can correct the
    // booking and try again.
    QTRY_VERIFY(saveButton->isEnabled());
    FIND_CHILD(TextField, customerNameTextField, form.screen(), "customerNameTextField");
    QCOMPARE(customerNameTextField->text(), QStringLiteral("Ana"));
    // Still only the constructor's load: a refusal made no booking, so the hub's day is not read
    // again.
    QTRY_COMPARE(form.hubDayLoads(), 1);
  }

  void aLateAnswerForAnEarlierCourtIsDropped() {
    Form form;
    // k1's answer is held while k2's goes straight out, so they arrive in the opposite order to
    // the requests. openWithSlots() would not do here, as it waits for k1's answer.
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k1")))
        .hold()
        .reply(200, twoSlots);
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k2")))
        .reply(200, slotsJson({{QStringLiteral("20:00"), QStringLiteral("21:00")}}));
    form.open();
    // Makes sure k1's request is already under way before the court changes; otherwise there would
    // be no late answer to drop.
    QTRY_COMPARE(form.fake.heldCount(), 1);
    form.chooseCourt(1);
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("20:00 - 21:00"));
    form.fake.release();
    // Counts answers received, the dropped one included. Waiting for the second one shows that
    // k1's answer has been dealt with; without this the checks below could pass before it arrived.
    QTRY_COMPARE(form.screen()->slotAnswers(), 2);
    // k1's answer carries two slots and k2's one, so a size of 1 means the late answer did not
    // replace the list.
    QCOMPARE(form.screen()->offeredSlots().size(), 1);
    QCOMPARE(form.slotBox()->currentText(), QStringLiteral("20:00 - 21:00"));
    QCOMPARE(form.screen()->courtId(), std::optional<QString>(QStringLiteral("k2")));
  }

  // While another court's slots load, the slot chosen for the first court is no longer
  // chosen: "Crear reserva" asks for a slot and books nothing on the new court at the old time.
  void aNewCourtsSlotsMustComeBeforeBooking() {
    Form form;
    // Only k2 is held, so the form opens normally on k1 with a slot chosen, which the change of
    // court then has to clear.
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k2")))
        .hold()
        .reply(200, slotsJson({{QStringLiteral("20:00"), QStringLiteral("21:00")}}));
    form.openWithSlots(twoSlots);
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("18:00 - 19:30"));
    form.typeName(QStringLiteral("Ana"));
    form.chooseCourt(1);
    QTRY_COMPARE(form.fake.heldCount(), 1);
    // An index of -1 is a combo box with nothing selected; the old 18:00 must not stay in view as
    // if it belonged to k2.
    QTRY_COMPARE(form.slotBox()->currentIndex(), -1);
    QVERIFY(!form.screen()->chosenSlot());
    form.save();
    auto *slotError = form.child<QLabel>(QStringLiteral("slotErrorLabel"));
    QTRY_VERIFY(slotError->isVisible());
    QCOMPARE(slotError->text(), QStringLiteral("Seleccioná un turno disponible"));
    form.fake.release();
    QTRY_COMPARE(form.slotBox()->currentText(), QStringLiteral("20:00 - 21:00"));
    // The new court's first slot is chosen once its answer is in, but the earlier press of the
    // button is not carried out afterwards.
    QVERIFY(form.posts().isEmpty());
  }

  void aFailedSlotLoadClearsTheSlots_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("detail") << 400 << QByteArray(R"({"detail":"Cancha cerrada"})")
                            << QStringLiteral("Cancha cerrada");
    QTest::newRow("no body") << 500 << QByteArray() << QStringLiteral("Error al cargar turnos");
    // A success status is not enough: starts_at is a number here, so the body cannot be read as
    // slots and counts as a failed load.
    QTest::newRow("not slots") << 200 << QByteArray(R"({"slots":[{"starts_at":5}]})")
                               << QStringLiteral("Error al cargar turnos");
  }
  void aFailedSlotLoadClearsTheSlots() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    Form form;
    form.fake.on(QStringLiteral("GET"), slotsPath(QStringLiteral("k2")))
        .reply(status, answer, "application/json");
    form.openWithSlots(twoSlots);
    // k1's two slots must be there first, so that the failure for k2 has something to clear.
    QTRY_COMPARE(form.screen()->offeredSlots().size(), 2);
    form.chooseCourt(1);
    QTRY_COMPARE(form.snack(), shown);
    QVERIFY(form.screen()->offeredSlots().isEmpty());
    QVERIFY(!form.screen()->chosenSlot().has_value());
    FIND_CHILD(QLabel, noSlotsLabel, form.screen(), "noSlotsLabel");
    // A failed load ends with the same label as a day without slots; only the snack bar tells the
    // two apart.
    QTRY_VERIFY(noSlotsLabel->isVisible());
  }
};

// Supplies main() and the application object that initTestCase() reaches through qApp. The class
// uses Q_OBJECT inside a .cpp, so its .moc has to be included after it.
QTEST_MAIN(ManualBookingFormTest)
#include "test_manual_booking_form.moc"
