// What the class students list and a student's detail read out of their records.
#include "screens/classes/student_texts.h"
#include "support/test_waits.h"

#include <QJsonObject>

// Qt Test runs a slot once per row of the _data slot that bears its name; bookingLines() has no
// table and runs once.
class TestStudentTexts : public QObject {
  Q_OBJECT

private slots:
  void statusLabels_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::newRow("booked") << "booked"
                            << "Reservada";
    QTest::newRow("attended") << "attended"
                              << "Asistió";
    QTest::newRow("no show") << "no_show"
                             << "No vino";
    QTest::newRow("cancelled") << "cancelled"
                               << "Cancelada";
    // A status outside the four known ones comes back unchanged, so the raw word is shown rather
    // than an empty label.
    QTest::newRow("another") << "waitlisted"
                             << "waitlisted";
  }
  void statusLabels() {
    QFETCH(QString, status);
    QFETCH(QString, label);
    QCOMPARE(classBookingStatusLabel(status), label);
  }

  void initials_data() {
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QString>("listed");
    // Both initials raise the letter, but only the list skips leading blanks: " sofía" gives "S"
    // in the list and " " in the header.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("a name") << QJsonValue("lucía Gómez") << "L"
                            << "L"
                            << "lucía Gómez";
    QTest::newRow("leading space") << QJsonValue(" sofía") << "S"
                                   << " "
                                   << " sofía";
    QTest::newRow("blank") << QJsonValue("   ") << "?"
                           << " "
                           << "   ";
    QTest::newRow("empty") << QJsonValue("") << "?"
                           << "?"
                           << "";
    // A default QJsonValue is null, not a string, so initials() turns it into nullopt. Only then
    // does "Sin nombre" appear; an empty string stays empty as a name.
    QTest::newRow("absent") << QJsonValue() << "?"
                            << "?"
                            << "Sin nombre";
  }
  void initials() {
    QFETCH(QJsonValue, name);
    QFETCH(QString, listed);
    QFETCH(QString, header);
    QFETCH(QString, shownName);
    const std::optional<QString> held =
        name.isString() ? std::optional(name.toString()) : std::nullopt;
    QCOMPARE(studentListInitial(held), listed);
    QCOMPARE(studentHeaderInitial(held), header);
    QCOMPARE(studentName(held), shownName);
  }

  void chips_data() {
    QTest::addColumn<int>("plans");
    QTest::addColumn<int>("upcoming");
    QTest::addColumn<int>("attended");
    QTest::addColumn<QStringList>("chips");
    QTest::newRow("all") << 1 << 2 << 4 << QStringList{"Mensual", "2 próximas", "4 en 30d"};
    // Zero plans and zero upcoming classes drop their chips, while the attended chip stays even at
    // 0.
    QTest::newRow("nothing to come") << 0 << 0 << 0 << QStringList{"0 en 30d"};
  }
  void chips() {
    QFETCH(int, plans);
    QFETCH(int, upcoming);
    QFETCH(int, attended);
    QFETCH(QStringList, chips);
    ClassStudentSummaryOut student;
    student.activeSubscriptionCount = plans;
    student.upcomingBookingsCount = upcoming;
    student.totalAttendedLast30d = attended;
    QCOMPARE(studentChips(student), chips);
  }

  void bookingLines() {
    ClassStudentBookingOut booking;
    booking.status = QStringLiteral("no_show");
    // 499950 cents are 4999.50 and are expected as $5.000: whole units, rounded, with a dot
    // between thousands.
    booking.priceCents = 499950;
    booking.startsAt = QDateTime(QDate(2026, 3, 11), QTime(18, 30));
    QCOMPARE(studentBookingSubtitle(booking), QStringLiteral("No vino · $5.000"));
    // Only the end of the title is checked, whatever comes before the date; day and month carry no
    // leading zero.
    QVERIFY(studentBookingTitle(booking.startsAt).endsWith(QStringLiteral(" 11/3 18:30")));
    QCOMPARE(studentNextClassText(std::nullopt), QStringLiteral("Sin próximas clases"));
    QVERIFY(studentNextClassText(booking.startsAt).startsWith(QStringLiteral("Próxima: 11 ")));
    // No end date gives empty text, whereas no next class gives a sentence of its own.
    QCOMPARE(subscriptionEndText(std::nullopt), QString());
    QVERIFY(subscriptionEndText(booking.startsAt).startsWith(QStringLiteral("hasta 11 ")));
    QVERIFY(subscriptionEndText(booking.startsAt).endsWith(QStringLiteral(" 2026")));
  }
};

QTEST_GUILESS_MAIN(TestStudentTexts)
#include "test_student_texts.moc"
