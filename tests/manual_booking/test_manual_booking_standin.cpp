// The manual booking form on the real panel against the stand-in's demo club: the free slots
// it offers come from the club's opening hours, and a booking made on one is stored.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/bookings/manual_booking_form_screen.h"
#include "support/opened_screen.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

const QString manualPath = QStringLiteral("/api/clubs/club-demo/bookings/manual");

} // namespace

class ManualBookingStandinTest : public QObject {
  Q_OBJECT

private slots:
  void aFreeSlotOfTheDemoClubIsBooked_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("the save button") << false;
    // As the save button would, and once however often it is pressed while the booking is on
    // its way.
    QTest::newRow("Enter in the last field") << true;
  }
  void aFreeSlotOfTheDemoClubIsBooked() {
    QFETCH(bool, byEnter);
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    // A morning a week ahead: the whole day is still to come, for the panel and the stand-in.
    PinnedClock clock(QDateTime(QDate::currentDate().addDays(7), QTime(8, 0)));
    OpenedScreen panel = openScreen(standin, routes::newBooking());
    QVERIFY(panel);
    ManualBookingFormScreen *form = nullptr;
    QTRY_VERIFY((form = qobject_cast<ManualBookingFormScreen *>(panel.topPage())) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(form->courtId().has_value(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isLoadingSlots() && !form->offeredSlots().isEmpty(), 10000);
    QCOMPARE(form->chosenSlot(), std::optional(form->offeredSlots().first()));

    FIND_CHILD(TextField, customer, form, "customerNameTextField");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    customer->setText(QStringLiteral("Ana Pérez"));
    if (byEnter) {
      FIND_CHILD(TextField, notes, form, "notesTextField");
      notes->lineEdit()->setFocus();
      QTest::keyClick(notes->lineEdit(), Qt::Key_Return);
      QTest::keyClick(notes->lineEdit(), Qt::Key_Return);
    } else {
      QTest::mouseClick(save, Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), routes::bookingsHub(), 10000);
    const QList<QJsonObject> sent = standin.requestBodies(QStringLiteral("POST"), manualPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value(QStringLiteral("external_customer_name")).toString(),
             QStringLiteral("Ana Pérez"));
    QVERIFY(!sent.first().contains(QStringLiteral("recurrence_enabled")));
    standin.stop();
  }
};

QTEST_MAIN(ManualBookingStandinTest)
#include "test_manual_booking_standin.moc"
