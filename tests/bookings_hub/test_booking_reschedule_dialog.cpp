// The reschedule dialog as a real widget over a window: what it opens with, when "Guardar"
// is offered, the warning for a start in the past, the lengths offered and what it answers.
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "hub_samples.h"
#include "screens/bookings/widgets/booking_reschedule_dialog.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/picker_row.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace {

// Noon of a Wednesday: every booking below is placed around it.
const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));

// Holds one dialog open over its own window. The window is owned here and handed to the dialog's
// constructor, while dialog is a raw pointer, so use it only as long as this struct lives. The
// window is sized and shown before present(), so the clicks in the tests land on laid-out widgets.
struct Opened {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  BookingRescheduleDialog *dialog = nullptr;

  explicit Opened(const BookingOut &booking) {
    window->resize(900, 700);
    window->show();
    dialog = new BookingRescheduleDialog(window.get(), booking);
    dialog->present();
  }
  // Keeps the order of durationChips(), so comparing the result with a list checks the order of
  // the chips as well as their texts.
  QStringList chipLabels() const {
    QStringList labels;
    for (const Chip *chip : dialog->durationChips())
      labels << chip->text();
    return labels;
  }
  // Returns a list rather than one text: comparing it with a list of one label also proves that no
  // second chip is checked.
  QStringList checkedLabels() const {
    QStringList labels;
    for (const Chip *chip : dialog->durationChips())
      if (chip->isChecked())
        labels << chip->text();
    return labels;
  }
  // Goes through a real mouse click, so the chip's own handling is tested too. A label that no
  // chip carries clicks nothing and reports nothing; the checks after the call have to notice it.
  void chooseLength(const QString &label) {
    for (Chip *chip : dialog->durationChips())
      if (chip->text() == label)
        QTest::mouseClick(chip, Qt::LeftButton);
  }
};

// The end is derived from the start, so 90 minutes give a start plus 5400 seconds, and 0 minutes
// give an end equal to the start, which one of the rows below relies on.
BookingOut sample(const QDateTime &start, int minutes) {
  return booking(QStringLiteral("b1"), QStringLiteral("k1"), start, start.addSecs(minutes * 60));
}

} // namespace

class BookingRescheduleDialogTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void opensOnTheBooking_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("warning");

    const QDateTime tomorrow = noon.addDays(1);
    // 90 minutes match an offered length, so that chip is checked, 10:00 plus 90 minutes reads
    // 11:30, and with nothing changed there is nothing to save.
    QTest::newRow("an hour and a half tomorrow")
        << QDateTime(tomorrow.date(), QTime(10, 0)) << 90 << "10:00"
        << QStringList{"1h", "1h 30m", "2h"} << "1h 30m"
        << "Termina a las 11:30" << false << false;
    // 45 is none of the three usual lengths, so it gets a chip of its own, placed by size ahead of
    // 1h. The 150 minutes of the next row land after 2h by the same order.
    QTest::newRow("45 minutes are offered beside the usual lengths")
        << QDateTime(tomorrow.date(), QTime(18, 0)) << 45 << "18:00"
        << QStringList{"45m", "1h", "1h 30m", "2h"} << "45m"
        << "Termina a las 18:45" << false << false;
    QTest::newRow("150 minutes come last")
        << QDateTime(tomorrow.date(), QTime(9, 0)) << 150 << "09:00"
        << QStringList{"1h", "1h 30m", "2h", "2h 30m"} << "2h 30m"
        << "Termina a las 11:30" << false << false;
    // Zero minutes put the end on the start. The dialog falls back to one hour, 20:00 to 21:00,
    // which differs from the stored end, so saving is possible before anything is touched.
    QTest::newRow("an end not after the start opens with an hour, already a change")
        << QDateTime(tomorrow.date(), QTime(20, 0)) << 0 << "20:00"
        << QStringList{"1h", "1h 30m", "2h"} << "1h"
        << "Termina a las 21:00" << true << false;
    // 3600 seconds before the pinned noon is 11:00, so the warning shows at once. The hour ends at
    // 12:00, the very moment of the clock, and the unchanged booking cannot be saved.
    QTest::newRow("started an hour ago")
        << noon.addSecs(-3600) << 60 << "11:00" << QStringList{"1h", "1h 30m", "2h"} << "1h"
        << "Termina a las 12:00" << false << true;
    // The booking starts at 10:00:30 but the dialog works with 10:00. That trimmed start already
    // differs from the stored one, so saving is enabled from the beginning.
    QTest::newRow("seconds of the start are dropped")
        << QDateTime(tomorrow.date(), QTime(10, 0, 30)) << 90 << "10:00"
        << QStringList{"1h", "1h 30m", "2h"} << "1h 30m"
        << "Termina a las 11:30" << true << false;
  }
  void opensOnTheBooking() {
    QFETCH(QDateTime, start);
    QFETCH(int, minutes);
    QFETCH(QString, startText);
    QFETCH(QStringList, lengths);
    QFETCH(QString, selected);
    QFETCH(QString, endText);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, warning);
    // Pinned before the dialog is built, because the dialog judges past and future when it opens.
    // With the real clock the expected warnings would depend on the day of the run.
    PinnedClock clock(noon);
    Opened opened(sample(start, minutes));
    BookingRescheduleDialog *dialog = opened.dialog;

    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Reprogramar reserva"));
    QCOMPARE(dialog->date(), start.date());
    QCOMPARE(dialog->startRow()->value(), startText);
    QCOMPARE(opened.chipLabels(), lengths);
    QCOMPARE(opened.checkedLabels(), QStringList{selected});
    QCOMPARE(dialog->endLabel()->text(), endText);
    QCOMPARE(dialog->saveButton()->isEnabled(), saveEnabled);
    // isVisibleTo() asks whether the warning itself is shown within the dialog, whatever the state
    // of the window around it.
    QCOMPARE(dialog->pastWarning()->isVisibleTo(dialog), warning);
  }

  void guardarFollowsTheChanges() {
    PinnedClock clock(noon);
    Opened opened(sample(QDateTime(noon.date().addDays(1), QTime(10, 0)), 90));
    BookingRescheduleDialog *dialog = opened.dialog;
    MaterialButton *save = dialog->saveButton();

    opened.chooseLength(QStringLiteral("2h"));
    QCOMPARE(opened.checkedLabels(), QStringList{"2h"});
    QCOMPARE(dialog->endLabel()->text(), QStringLiteral("Termina a las 12:00"));
    QVERIFY(save->isEnabled());
    // Going back to the booking's own length takes the button away again: what counts is the
    // difference from the booking, not whether a control was touched.
    opened.chooseLength(QStringLiteral("1h 30m"));
    QVERIFY(!save->isEnabled());

    // Another day with the same start is a change; back to the booking's own day is none.
    dialog->setDate(noon.date().addDays(3));
    QVERIFY(save->isEnabled());
    dialog->setDate(noon.date().addDays(1));
    QVERIFY(!save->isEnabled());

    // A start moved into the past warns and is not offered.
    dialog->setDate(noon.date());
    // One minute before and one minute after the pinned noon, so the two checks close in on the
    // limit between past and future from both sides.
    dialog->setStartTime(QTime(11, 59));
    QVERIFY(dialog->pastWarning()->isVisibleTo(dialog));
    QVERIFY(!save->isEnabled());
    dialog->setStartTime(QTime(12, 1));
    QVERIFY(!dialog->pastWarning()->isVisibleTo(dialog));
    QVERIFY(save->isEnabled());
  }

  void aLengthChosenAwayFromCanBeChosenAgain() {
    PinnedClock clock(noon);
    Opened opened(sample(QDateTime(noon.date().addDays(1), QTime(18, 0)), 45));
    opened.chooseLength(QStringLiteral("1h"));
    QVERIFY(opened.dialog->saveButton()->isEnabled());
    // The odd length of 45 minutes keeps its chip after another one is chosen; if the chips were
    // rebuilt from the current choice, the way back would be lost.
    QCOMPARE(opened.chipLabels(), (QStringList{"45m", "1h", "1h 30m", "2h"}));
    opened.chooseLength(QStringLiteral("45m"));
    QVERIFY(!opened.dialog->saveButton()->isEnabled());
  }

  void aLateStartEndsOnTheNextDay() {
    PinnedClock clock(noon);
    const QDate tomorrow = noon.date().addDays(1);
    Opened opened(sample(QDateTime(tomorrow, QTime(21, 0)), 90));
    // 23:30 plus the kept 90 minutes is 01:00 of the following day. The label carries no date, so
    // only the answer checked below shows that the end moved to the next day.
    opened.dialog->setStartTime(QTime(23, 30));
    QCOMPARE(opened.dialog->endLabel()->text(), QStringLiteral("Termina a las 01:00"));
    QSignalSpy finished(opened.dialog, &ModalOverlay::finished);
    QTest::mouseClick(opened.dialog->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    // The dialog answers with a list of two moments, start first and end second.
    const QVariantList times = finished.first().first().toList();
    QCOMPARE(times.size(), 2);
    QCOMPARE(times.at(0).toDateTime(), QDateTime(tomorrow, QTime(23, 30)));
    QCOMPARE(times.at(1).toDateTime(), QDateTime(tomorrow.addDays(1), QTime(1, 0)));
  }

  void cancelarAnswersNothing() {
    PinnedClock clock(noon);
    Opened opened(sample(QDateTime(noon.date().addDays(1), QTime(10, 0)), 90));
    opened.chooseLength(QStringLiteral("2h"));
    QSignalSpy finished(opened.dialog, &ModalOverlay::finished);
    FIND_CHILD(MaterialButton, cancelButton, opened.dialog, "cancelButton");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    // An invalid variant is the answer for a cancelled dialog, even though a new length had been
    // chosen; a caller tells it from a save by that alone.
    QVERIFY(!finished.first().first().isValid());
  }

  // A start that fell into the past while the dialog stood open is not sent.
  void theClockIsReadAgainAtGuardar() {
    PinnedClock clock(noon);
    Opened opened(sample(QDateTime(noon.date(), QTime(12, 30)), 60));
    opened.chooseLength(QStringLiteral("2h"));
    QVERIFY(opened.dialog->saveButton()->isEnabled());
    // The clock moves to 13:00, which leaves the 12:30 start half an hour behind. Nothing in the
    // dialog is touched in between, so the click itself has to notice it.
    clock.set(noon.addSecs(3600));
    QSignalSpy finished(opened.dialog, &ModalOverlay::finished);
    QTest::mouseClick(opened.dialog->saveButton(), Qt::LeftButton);
    QVERIFY(opened.dialog->pastWarning()->isVisibleTo(opened.dialog));
    QVERIFY(!opened.dialog->saveButton()->isEnabled());
    QCOMPARE(finished.size(), 0);
  }

  void thePickerOpensOnTodayForABookingInThePast() {
    PinnedClock clock(noon);
    Opened opened(sample(noon.addDays(-2), 60));
    QTest::mouseClick(opened.dialog->dateRow(), Qt::LeftButton);
    QCalendarWidget *calendar = nullptr;
    QTRY_VERIFY((calendar = opened.window->findChild<QCalendarWidget *>()) != nullptr);
    // The booking's day, two days back, lies before the earliest day the calendar allows, so the
    // selection starts on today instead. The last day allowed is 365 days ahead.
    QCOMPARE(calendar->selectedDate(), noon.date());
    QCOMPARE(calendar->minimumDate(), noon.date());
    QCOMPARE(calendar->maximumDate(), noon.date().addDays(365));
  }

  void durationLabels_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("label");
    QTest::newRow("under an hour") << 45 << "45m";
    QTest::newRow("whole hours") << 120 << "2h";
    QTest::newRow("hours and minutes") << 90 << "1h 30m";
  }
  void durationLabels() {
    QFETCH(int, minutes);
    QFETCH(QString, label);
    QCOMPARE(rescheduleDurationLabel(minutes), label);
  }
};

QTEST_MAIN(BookingRescheduleDialogTest)
#include "test_booking_reschedule_dialog.moc"
