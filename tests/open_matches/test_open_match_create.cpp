// The open match creation form on the real panel against the stand-in's demo club: the slots
// of the court and day chosen last, the day picker's range, what is sent and how it ends.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/common/court_slot_picker.h"
#include "screens/common/player_search_panel.h"
#include "screens/open_matches/chosen_entries.h"
#include "screens/open_matches/open_match_create_screen.h"
#include "screens/open_matches/open_matches_grid.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/open_matches/open_matches_screen.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "support/standin_panel.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/dialog_shell.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString club = QStringLiteral("/api/clubs/club-demo");
const QString court1 = QStringLiteral("club-demo-court-1");
const QString court2 = QStringLiteral("club-demo-court-2");

// The path comes without a query. Direct calls add "?date=", while faults and held requests are
// given the bare path, whatever the day.
QString slotsPath(const QString &courtId) {
  return club + QStringLiteral("/courts/") + courtId + QStringLiteral("/available-slots");
}

// A weekday a week ahead, when every court of the demo club is open.
QDate aWeekAhead() {
  return QDate::currentDate().addDays(7);
}

// Written as UTC text in the same form as freeStarts(), so that the two lists can be compared as
// they are.
QStringList shownSlots(const CourtSlotPicker *picker) {
  QStringList texts;
  for (const CourtSlotOut &slot : picker->loadedSlots()) {
    texts.append(slot.startsAt.toUTC().toString(Qt::ISODate));
  }
  return texts;
}

// The court's free starts of the day as the stand-in lists them.
QStringList freeStarts(DemoStandin &standin, const QString &courtId, const QDate &day) {
  const StandinReply reply = standin.send("GET", slotsPath(courtId) + QStringLiteral("?date=") +
                                                     day.toString(Qt::ISODate));
  QStringList starts;
  for (const QJsonValue &slot : reply.object().value("slots").toArray()) {
    // Parsing and writing the time again takes away differences of offset or notation between the
    // reply and the picker's own times.
    starts.append(QDateTime::fromString(slot.toObject().value("starts_at").toString(), Qt::ISODate)
                      .toUTC()
                      .toString(Qt::ISODate));
  }
  return starts;
}

// Books a court's first free slot of the day, as the front desk would have.
bool bookFirstSlot(DemoStandin &standin, const QString &courtId, const QDate &day) {
  // False means either that the day had nothing to book or that the booking was not answered with
  // 201. The start and end go back just as they were offered, so the booking covers exactly one
  // listed slot.
  const StandinReply reply = standin.send("GET", slotsPath(courtId) + QStringLiteral("?date=") +
                                                     day.toString(Qt::ISODate));
  const QJsonArray offered = reply.object().value("slots").toArray();
  if (offered.isEmpty()) {
    return false;
  }
  const QJsonObject first = offered.first().toObject();
  return standin
             .send("POST", club + QStringLiteral("/bookings/manual"),
                   QJsonObject{{"court_id", courtId},
                               {"starts_at", first.value("starts_at")},
                               {"ends_at", first.value("ends_at")},
                               {"external_customer_name", "Reserva de la recepción"}})
             .status == 201;
}

// Gives -1 while the court is not in the box, which is what chooseCourt() waits on.
int indexOfCourt(ValueDropDown *box, const QString &courtId) {
  return box->comboBox()->findData(courtId);
}

} // namespace

class TestOpenMatchCreate : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  static OpenMatchCreateAdminScreen *form(OpenedScreen &opened) {
    return waitForPage<OpenMatchCreateAdminScreen>(*opened);
  }

  static ValueDropDown *courts(QWidget *screen) {
    return screen->findChild<ValueDropDown *>(QStringLiteral("courtDropDown"));
  }

  // Chooses the court as a person does, once the courts are offered.
  static bool chooseCourt(QWidget *screen, const QString &courtId) {
    // The box may still be empty when the form opens, since the courts come from the service.
    // False covers both a missing box and courts that never arrived.
    ValueDropDown *box = courts(screen);
    if (!box || !waitUntil([&] { return indexOfCourt(box, courtId) >= 0; })) {
      return false;
    }
    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the signal
    // is sent by hand. It does not move the box's index by itself: what the box shows afterwards
    // is the form's doing.
    emit box->comboBox()->activated(indexOfCourt(box, courtId));
    return true;
  }

  static MaterialButton *saveButton(QWidget *screen) {
    return screen->findChild<MaterialButton *>(QStringLiteral("saveButton"));
  }

  // Opens the day picker with the form's "Fecha" button, as a person does.
  static QCalendarWidget *openDayPicker(OpenedScreen &opened, QWidget *screen) {
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("dayButton")),
                      Qt::LeftButton);
    QCalendarWidget *calendar = nullptr;
    // A time-out is not reported here: the pointer stays null and the caller's QVERIFY catches it.
    waitUntil([&] {
      calendar =
          opened.window()->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar"));
      return calendar != nullptr;
    });
    // The dialog must have come to rest before acceptDay() clicks in it, as a click goes to the
    // place where the button is at that moment.
    if (calendar) {
      waitCentred(opened.window()->findChild<DialogShell *>(QStringLiteral("datePickerDialog")));
    }
    return calendar;
  }

  static void acceptDay(OpenedScreen &opened, QCalendarWidget *calendar, const QDate &day) {
    // Selecting a date in the calendar is not yet the choice; the accept button hands it to the
    // form.
    calendar->setSelectedDate(day);
    QTest::mouseClick(opened.window()->findChild<MaterialButton *>(QStringLiteral("acceptButton")),
                      Qt::LeftButton);
  }

  // The panel signed in through `proxy`, which can hold the stand-in's answers, on the form.
  OpenedScreen openThroughProxy(FaultProxy &proxy) {
    // The proxy belongs to the caller, who goes on to hold and release answers through it. Declare
    // it before the opened screen, so that it outlives the panel that talks through it.
    if (!proxy.listenOnLoopback()) {
      return {};
    }
    return openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                             routes::newOpenMatch());
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  // A fresh form: no court, today, 0 of 4 and 4 missing, nothing to save.
  void aFreshForm() {
    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    // Wait for the four courts first: an index of -1 in an empty box would not show that the form
    // leaves the court unchosen.
    QTRY_VERIFY(courts(screen)->comboBox()->count() == 4);
    QCOMPARE(courts(screen)->comboBox()->currentIndex(), -1);
    FIND_CHILD(QLabel, dayButtonValue, screen, "dayButtonValue");
    QCOMPARE(dayButtonValue->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    FIND_CHILD(QLabel, playersCountLabel, screen, "playersCountLabel");
    QCOMPARE(playersCountLabel->text(), QStringLiteral("Jugadores (0/4)"));
    FIND_CHILD(QLabel, missingPlacesLabel, screen, "missingPlacesLabel");
    QCOMPARE(missingPlacesLabel->text(), QStringLiteral("Faltan 4"));
    QVERIFY(!saveButton(screen)->isEnabled());
    FIND_CHILD(QLabel, noSlotsLabel, screen, "noSlotsLabel");
    // With no court chosen there was nothing to ask for, so the form must not claim that the day
    // has no free slots.
    QVERIFY(!noSlotsLabel->isVisible());
    FIND_CHILD(Chip, noPreferenceChip, screen, "noPreferenceChip");
    QVERIFY(noPreferenceChip->isChecked());
    FIND_CHILD(SwitchTile, notifyPlayersSwitch, screen, "notifyPlayersSwitch");
    // On by default, which is why the creation test expects "notify_matching_players" to be true
    // without touching the switch.
    QVERIFY(notifyPlayersSwitch->isChecked());
  }

  // The day picker offers today to a year from now, and a picked day loads its slots.
  void theDayRunsFromTodayToAYearAhead() {
    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    // The slots belong to a court and a day together, so a court is needed before a change of day
    // can load anything.
    QVERIFY(chooseCourt(screen, court1));
    CourtSlotPicker *picker = screen->slotPicker();
    QTRY_VERIFY(!picker->isLoading());
    // Counted once the load for today is over; the one answer more that is awaited below is then
    // the new day's.
    const int answers = picker->slotAnswers();
    QCalendarWidget *calendar = openDayPicker(opened, screen);
    QVERIFY(calendar);
    const QDate today = QDate::currentDate();
    QCOMPARE(calendar->minimumDate(), today);
    // 31536000 seconds are 365 days of 86400, not a calendar year. Across a 29 February the range
    // ends a day short of the same date: from 1 March 2027 it runs to 29 February 2028.
    QCOMPARE(calendar->maximumDate(), QDateTime::currentDateTime().addSecs(31536000).date());
    acceptDay(opened, calendar, aWeekAhead());
    QTRY_COMPARE(picker->slotAnswers(), answers + 1);
    QCOMPARE(picker->day(), aWeekAhead());
    FIND_CHILD(QLabel, dayButtonValue, screen, "dayButtonValue");
    QCOMPARE(dayButtonValue->text(), aWeekAhead().toString(QStringLiteral("dd/MM/yyyy")));
    // The whole day lies ahead, so no slot has been dropped as past and the picker must show the
    // full list.
    QCOMPARE(shownSlots(picker), freeStarts(standin_, court1, aWeekAhead()));
  }

  // Choosing a court loads its free slots and preselects the first, which lets the form save; a
  // day without free slots says so and saving stays off.
  void aCourtsSlotsAndNone() {
    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    CourtSlotPicker *picker = screen->slotPicker();
    // The day is set before the court because today's remaining slots depend on the hour at which
    // the test runs.
    picker->chooseDay(aWeekAhead());
    QVERIFY(chooseCourt(screen, court1));
    QTRY_VERIFY(!picker->loadedSlots().isEmpty());
    QVERIFY(picker->chosenSlot());
    QCOMPARE(*picker->chosenSlot(), picker->loadedSlots().first());
    FIND_CHILD(ValueDropDown, slotBox, screen, "slotDropDown");
    // The drop-down is filled by the render after the slots arrive, not with them.
    QTRY_COMPARE(slotBox->comboBox()->currentIndex(), 0);
    // The box shows local time although the lists above are compared in UTC; "HH:mm" on both sides
    // of the dash is the text a person reads.
    QTRY_COMPARE(slotBox->comboBox()->currentText(),
                 picker->loadedSlots().first().startsAt.toLocalTime().toString("HH:mm") + " - " +
                     picker->loadedSlots().first().endsAt.toLocalTime().toString("HH:mm"));
    QTRY_VERIFY(saveButton(screen)->isEnabled());

    // A well-formed 200 with an empty array: this is a day that is fully taken, not a load that
    // failed, which aRefusedSlotLoad() covers.
    QVERIFY(standin_->fail(
        slotsPath(court2), 200,
        QJsonObject{{"court_id", court2}, {"date", "x"}, {"slots", QJsonArray{}}}, "GET"));
    QVERIFY(chooseCourt(screen, court2));
    auto *none = screen->findChild<QLabel *>(QStringLiteral("noSlotsLabel"));
    QTRY_VERIFY(none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("No hay turnos disponibles para esta fecha"));
    // The first court's slot was chosen until now. It has to go with that court, or the form could
    // save a time that court 2 does not offer.
    QVERIFY(!picker->chosenSlot());
    QVERIFY(!saveButton(screen)->isEnabled());
  }

  // A refused slot load says the service's words and leaves nothing to choose.
  void aRefusedSlotLoad_data() {
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("with a detail") << QJsonValue(QJsonObject{{"detail", "Cancha cerrada"}})
                                   << QStringLiteral("Cancha cerrada");
    // The body is an object but has no "detail"; its "message" must not reach the user, so the
    // form's own text appears.
    QTest::newRow("without one") << QJsonValue(QJsonObject{{"message", "x"}})
                                 << QStringLiteral("Error al cargar turnos");
  }
  void aRefusedSlotLoad() {
    QFETCH(QJsonValue, body);
    QFETCH(QString, message);
    // Set before the panel opens, so that the very first slot request for this court is already
    // refused.
    QVERIFY(standin_->fail(slotsPath(court1), 500, body, "GET"));
    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    QVERIFY(chooseCourt(screen, court1));
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    QVERIFY(screen->slotPicker()->loadedSlots().isEmpty());
    FIND_CHILD(QLabel, noSlotsLabel, screen, "noSlotsLabel");
    // After a failed load the form shows the same label as for a day without slots, next to the
    // message in the snack bar.
    QTRY_VERIFY(noSlotsLabel->isVisible());
    QVERIFY(!saveButton(screen)->isEnabled());
  }

  // Court 1's free times, asked for first and answered last, never show under court 2.
  void aQuickCourtSwitchKeepsTheLatestCourtsSlots() {
    const QDate day = aWeekAhead();
    // Booking a slot on court 2 alone makes the two courts' lists differ. If they were equal, the
    // checks below could not tell whose slots are on show.
    QVERIFY(bookFirstSlot(standin_, court2, day));
    const QStringList first = freeStarts(standin_, court1, day);
    const QStringList second = freeStarts(standin_, court2, day);
    QVERIFY(!second.isEmpty());
    QVERIFY(first != second);

    FaultProxy proxy(standin_->port());
    OpenedScreen opened = openThroughProxy(proxy);
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    CourtSlotPicker *picker = screen->slotPicker();
    picker->chooseDay(day);

    // Requests for court 1 are held and those for court 2 pass, which turns the order of the
    // answers round.
    proxy.holdRequests("GET", slotsPath(court1));
    QVERIFY(chooseCourt(screen, court1));
    // The switch has to wait until the first request is really on its way; otherwise court 1 might
    // never be asked for and there would be no late answer.
    QTRY_COMPARE(proxy.heldCount(), 1);
    // Court 1's answer is still held, so the count goes up by one for court 2 and by another for
    // court 1 after the release.
    const int answers = picker->slotAnswers();
    QVERIFY(chooseCourt(screen, court2));
    QTRY_COMPARE(picker->slotAnswers(), answers + 1);
    QCOMPARE(shownSlots(picker), second);
    proxy.release();
    // The count shows that the late answer did reach the picker. Without this wait the next check
    // could pass before the answer came and prove nothing.
    QTRY_COMPARE(picker->slotAnswers(), answers + 2);
    QCOMPARE(shownSlots(picker), second);
    QCOMPARE(picker->chosenSlot()->startsAt.toUTC().toString(Qt::ISODate), second.first());
    QCOMPARE(picker->courtId(), std::optional<QString>(court2));
    QVERIFY(!picker->isLoading());
  }

  // At 13:08 the slots that began that morning are past: only those still to start are offered,
  // and the first of them is the one chosen.
  void onlySlotsStillToStartAreOffered() {
    // A day a week or so ahead on which the court opens.
    QDate day = aWeekAhead();
    // Tries up to seven days in a row, from a week ahead to six days later, so that a closed
    // weekday does not end the test. The list is read before the clock is pinned and holds the
    // morning's slots too.
    QStringList listed = freeStarts(standin_, court1, day);
    for (int ahead = 1; listed.isEmpty() && ahead < 7; ++ahead) {
      day = aWeekAhead().addDays(ahead);
      listed = freeStarts(standin_, court1, day);
    }
    const QDateTime now(day, QTime(13, 8));
    // Pinned before the form opens, since the form takes its first day from this clock: the picker
    // is expected on that day below without anyone choosing it.
    PinnedClock clock(now);
    QStringList upcoming;
    for (const QString &start : listed) {
      // The comparison is strict, so a slot that starts at 13:08 itself would count as begun; one
      // at 13:30 stays.
      if (QDateTime::fromString(start, Qt::ISODate) > now) {
        upcoming.append(start);
      }
    }
    // The day needs slots on both sides of 13:08. With none before it, a form that filters nothing
    // would pass as well.
    QVERIFY(!upcoming.isEmpty());
    QVERIFY(upcoming.size() < listed.size());

    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    FIND_CHILD(ValueDropDown, slotDrop, screen, "slotDropDown");
    CourtSlotPicker *picker = screen->slotPicker();
    QCOMPARE(picker->day(), day);
    QVERIFY(chooseCourt(screen, court1));
    // Waits for the box and not just for the picker, because the box is filled in a later step
    // than the picker's list.
    QTRY_COMPARE(slotDrop->comboBox()->count(), int(upcoming.size()));
    QCOMPARE(shownSlots(picker), upcoming);
    const QString firstStart = QDateTime::fromString(upcoming.first(), Qt::ISODate)
                                   .toLocalTime()
                                   .toString(QStringLiteral("HH:mm"));
    QTRY_COMPARE(slotDrop->comboBox()->currentIndex(), 0);
    QVERIFY(slotDrop->comboBox()->currentText().startsWith(firstStart));
    QCOMPARE(picker->chosenSlot()->startsAt.toUTC().toString(Qt::ISODate), upcoming.first());
  }

  // While the slots of a court or a day chosen anew load, no slot is chosen and "Crear partido"
  // is off: the slot chosen before belongs to the other court or day.
  void aNewCourtOrDayChoosesNoSlotUntilItsOwnCome_data() {
    QTest::addColumn<bool>("newDay");
    QTest::newRow("another court") << false;
    QTest::newRow("another day") << true;
  }
  void aNewCourtOrDayChoosesNoSlotUntilItsOwnCome() {
    QFETCH(bool, newDay);
    const QDate firstDay = aWeekAhead();
    // One thing changes per row: the new day keeps court 1, the new court keeps the first day.
    // This is the court whose slots are expected after the change.
    const QString court = newDay ? court1 : court2;
    // Another day the court is open, when the day changes.
    QDate day = firstDay;
    QStringList expected = freeStarts(standin_, court, day);
    // Does not run when the court changes, so the list read for the first day stands. When the day
    // changes, the first pass replaces that list, and day and expected are always set together, so
    // they belong to each other at the break.
    for (int ahead = 1; newDay && ahead < 7; ++ahead) {
      day = firstDay.addDays(ahead);
      expected = freeStarts(standin_, court, day);
      if (!expected.isEmpty()) {
        break;
      }
    }
    QVERIFY(!expected.isEmpty());
    FaultProxy proxy(standin_->port());
    OpenedScreen opened = openThroughProxy(proxy);
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    FIND_CHILD(ValueDropDown, slotDrop, screen, "slotDropDown");
    CourtSlotPicker *picker = screen->slotPicker();
    QCalendarWidget *calendar = openDayPicker(opened, screen);
    QVERIFY(calendar);
    acceptDay(opened, calendar, firstDay);
    QTRY_COMPARE(picker->day(), firstDay);
    QVERIFY(chooseCourt(screen, court1));
    // A slot has to be chosen and saving possible before the change, or the checks that both are
    // taken back would hold from the start.
    QTRY_COMPARE(slotDrop->comboBox()->currentIndex(), 0);
    QTRY_VERIFY(saveButton(screen)->isEnabled());

    // Set after the first load, because in the "another day" row the path is the same and that
    // load would have been held too.
    proxy.holdRequests("GET", slotsPath(court));
    if (newDay) {
      calendar = openDayPicker(opened, screen);
      QVERIFY(calendar);
      acceptDay(opened, calendar, day);
    } else {
      QVERIFY(chooseCourt(screen, court));
    }
    // One held request means that the new load has begun and cannot finish, so the state checked
    // next lasts until the release.
    QTRY_COMPARE(proxy.heldCount(), 1);
    QTRY_VERIFY(!saveButton(screen)->isEnabled());
    QVERIFY(!picker->chosenSlot());
    QTRY_COMPARE(slotDrop->comboBox()->currentIndex(), -1);
    QVERIFY(standin_->clearRequests());
    // A press on the button while it is off must send nothing. That is checked at the end, after
    // the new slots have come, so a creation put off until then would be found as well.
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);

    proxy.release();
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    // The choice must be the first slot of the new court or day, not the earlier one brought back.
    QCOMPARE(picker->chosenSlot()->startsAt.toUTC().toString(Qt::ISODate), expected.first());
    QTRY_COMPARE(slotDrop->comboBox()->currentIndex(), 0);
    QVERIFY(bodiesOf(*standin_, "POST", club + "/open-matches/admin").isEmpty());
  }

  // Two players and a guest: 3 of 4, 1 missing and "spots_needed" 1, with the category range
  // and kind chosen; the list is read again and the form goes back to it.
  void savingCreatesTheMatchAndGoesBack() {
    // The list is opened first and the form from there, so that saving has a page to go back to.
    OpenedScreen opened = openScreen(*standin_, routes::openMatches());
    QVERIFY(opened);
    QVERIFY(opened.go(routes::newOpenMatch()));
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    CourtSlotPicker *picker = screen->slotPicker();
    picker->chooseDay(aWeekAhead());
    QVERIFY(chooseCourt(screen, court1));
    QTRY_VERIFY(picker->chosenSlot());
    // A copy, taken now because the form is gone by the time the sent body is compared with it.
    const CourtSlotOut slot = *picker->chosenSlot();

    auto *from = screen->findChild<ValueDropDown *>(QStringLiteral("minCategoryDropDown"));
    auto *to = screen->findChild<ValueDropDown *>(QStringLiteral("maxCategoryDropDown"));
    // The upper end is set first, to 3. Choosing 5 as the lower end would give the range 5 to 3,
    // so the form lifts the upper end to 5 and both boxes read "Quinta". The 7 chosen afterwards
    // leaves 5 to 7, as sent below.
    emit to->comboBox()->activated(to->comboBox()->findData(3));
    emit from->comboBox()->activated(from->comboBox()->findData(5));
    QTRY_COMPARE(to->comboBox()->currentText(), QStringLiteral("Quinta"));
    QCOMPARE(from->comboBox()->currentText(), QStringLiteral("Quinta"));
    emit to->comboBox()->activated(to->comboBox()->findData(7));
    FIND_CHILD(Chip, mixtoChip, screen, "mixtoChip");
    QTest::mouseClick(mixtoChip, Qt::LeftButton);

    // The two searches pick the players expected as "player-1" and "player-2", in this order, in
    // the body sent.
    for (const QString &name : {QStringLiteral("Luc"), QStringLiteral("Mart")}) {
      FIND_CHILD(MaterialButton, addAppPlayerButton, screen, "addAppPlayerButton");
      QTest::mouseClick(addAppPlayerButton, Qt::LeftButton);
      PlayerSearchPanel *panel = nullptr;
      QTRY_VERIFY((panel = opened.window()->findChild<PlayerSearchPanel *>()));
      QTest::keyClicks(panel->queryField(), name);
      // Results may be in before the list is on screen, and the click needs a visible row.
      QTRY_VERIFY(!panel->results().isEmpty() && panel->list()->isVisible());
      // The rows of a list view are painted, not widgets of their own, so the click goes to the
      // viewport at the middle of the first row.
      QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, {},
                        panel->list()->visualRect(panel->list()->model()->index(0, 0)).center());
      // The panel must be gone before the next pass, whose search by type would otherwise find the
      // old one.
      QTRY_VERIFY(!opened.window()->findChild<PlayerSearchPanel *>());
    }
    FIND_CHILD(MaterialButton, addGuestButton, screen, "addGuestButton");
    QTest::mouseClick(addGuestButton, Qt::LeftButton);
    DialogShell *dialog = nullptr;
    QTRY_VERIFY((
        dialog = opened.window()->findChild<DialogShell *>(QStringLiteral("externalGuestDialog"))));
    waitCentred(dialog);
    FIND_CHILD(TextField, guestNameTextField, dialog, "guestNameTextField");
    QTest::keyClicks(guestNameTextField->lineEdit(), QStringLiteral("Pedro"));
    FIND_CHILD(TextField, guestPhoneTextField, dialog, "guestPhoneTextField");
    QTest::keyClicks(guestPhoneTextField->lineEdit(), QStringLiteral("221 555"));
    // The dialog's button has the same object name as the form's that opened it, so it is looked
    // for inside the dialog.
    FIND_CHILD(MaterialButton, addGuest, dialog, "addGuestButton");
    QTest::mouseClick(addGuest, Qt::LeftButton);
    QTRY_COMPARE(screen->chosen().count(), 3);
    FIND_CHILD(QLabel, playersCountLabel, screen, "playersCountLabel");
    QTRY_COMPARE(playersCountLabel->text(), QStringLiteral("Jugadores (3/4)"));
    FIND_CHILD(QLabel, missingPlacesLabel, screen, "missingPlacesLabel");
    // Guests take a place like players do: 4 less 2 players and 1 guest leaves 1, the number sent
    // as "spots_needed".
    QCOMPARE(missingPlacesLabel->text(), QStringLiteral("Faltan 1"));

    // A form taller than the window scrolls: its parts keep the height they need.
    for (QWidget *part : std::initializer_list<QWidget *>{
             screen->slotPicker(),
             screen->findChild<ListTileCard *>(QStringLiteral("chosenGuestRow"))}) {
      // Polled, since the layout may settle a little after the guest's row is added.
      QTRY_VERIFY(part->height() >= part->sizeHint().height());
    }
    // A picture of the form for a person to look at: build/…/tests/open_matches/open_match_shots.
    const QString shots =
        QCoreApplication::applicationDirPath() + QStringLiteral("/open_match_shots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/create_form.png")));
    // Clears what the form loaded and searched for, so the log holds what saving sends and what
    // follows it.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::openMatches()));
    const QList<QJsonObject> sent = bodiesOf(*standin_, "POST", club + "/open-matches/admin");
    QCOMPARE(sent.size(), 1);
    // The whole object is compared, so a missing, extra or renamed key fails. Times are sent in
    // UTC with milliseconds, and the guest goes under "external_guests" with name and phone, not
    // among the player ids.
    QCOMPARE(sent.first(),
             (QJsonObject{{"starts_at", slot.startsAt.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ")},
                          {"ends_at", slot.endsAt.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ")},
                          {"min_category_level", 5},
                          {"max_category_level", 7},
                          {"spots_needed", 1},
                          {"notify_matching_players", true},
                          {"gender_type", "mixto"},
                          {"player_ids", QJsonArray{"player-1", "player-2"}},
                          {"external_guests",
                           QJsonArray{QJsonObject{{"name", "Pedro"}, {"phone", "221 555"}}}},
                          {"court_id", court1}}));
    auto *list = opened.screenAs<OpenMatchesScreen>();
    QVERIFY(list);
    // Waited for, because the list fills its rows from an answer that arrives after the form has
    // closed.
    QTRY_COMPARE(list->grid()->rows()->rowCount(), 2);
  }

  // A refusal says the service's "detail", else a text of its own; the form keeps its values.
  void aRefusedCreation_data() {
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("with a detail")
        << QJsonValue(QJsonObject{{"detail", "Ese turno ya no está libre"}})
        << QStringLiteral("Ese turno ya no está libre");
    // This body is a JSON string and not an object, so there is no "detail" to read and the form
    // falls back on its own text.
    QTest::newRow("without one") << QJsonValue(QString())
                                 << QStringLiteral("Error al crear partido");
  }
  void aRefusedCreation() {
    QFETCH(QJsonValue, body);
    QFETCH(QString, message);
    // Refused once, with a 409, and set before the panel opens; loading the slots is a GET on
    // another path and is not touched.
    QVERIFY(standin_->fail(club + "/open-matches/admin", 409, body, "POST", 1));
    OpenedScreen opened = openScreen(*standin_, routes::newOpenMatch());
    QVERIFY(opened);
    OpenMatchCreateAdminScreen *screen = form(opened);
    QVERIFY(screen);
    screen->slotPicker()->chooseDay(aWeekAhead());
    QVERIFY(chooseCourt(screen, court1));
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    QTest::mouseClick(saveButton(screen), Qt::LeftButton);
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    // The same page object is still on top, so the form was neither closed nor built anew, and
    // what was entered is still in it.
    QCOMPARE(opened.topPage(), screen);
    // Saving has to be possible again after the refusal, with the slot still chosen, so that the
    // user can try again at once.
    QTRY_VERIFY(saveButton(screen)->isEnabled());
    QVERIFY(screen->slotPicker()->chosenSlot());
  }
};

// The macro supplies main() with a QApplication, which the widgets in these tests need, and runs
// the private slots as tests.
QTEST_MAIN(TestOpenMatchCreate)
#include "test_open_match_create.moc"
