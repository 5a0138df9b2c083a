// What a class session's card and detail say of its figures, and how the classes tabs word a
// failed load.
#include "core/http/request_failure.h"
#include "screens/classes/load_error_state.h"
#include "screens/classes/session_figures.h"
#include "support/test_waits.h"

#include <QTimeZone>

#include <stdexcept>

// A column of the current row as a value, where QFETCH's declaration does not fit.
#define FETCHED(Type, name) (*static_cast<Type *>(QTest::qData(#name, ::qMetaTypeId<Type>())))

namespace {

// The start is fixed at Monday 4 May 2026, 22:00 UTC, which datesInLocalTime relies on. Money
// fields keep the record's defaults until a test sets them.
ClassSessionWithStatsOut session(int booked, int capacity, int waitlist = 0) {
  ClassSessionWithStatsOut made;
  made.id = QStringLiteral("s1");
  made.startsAt = QDateTime(QDate(2026, 5, 4), QTime(22, 0), QTimeZone::utc());
  made.capacity = capacity;
  made.bookedCount = booked;
  made.waitlistCount = waitlist;
  return made;
}

// Without a status the failure carries no response, as when the service was never reached. Its
// message is "technical text", which connectionFailuresHaveTheirOwnWords looks for to prove that
// it does not reach the user. The exception is wrapped without being thrown.
std::exception_ptr requestFailure(RequestFailure::Kind kind, std::optional<int> status = {}) {
  HttpRequest request;
  request.path = QStringLiteral("/clubs/club-demo/class-sessions/upcoming");
  std::optional<HttpResponse> response;
  if (status) {
    response = HttpResponse{};
    response->statusCode = *status;
  }
  return std::make_exception_ptr(
      RequestFailure(kind, request, response, QStringLiteral("technical text")));
}

} // namespace

// Each table builds a session or a failure with the helpers above, passes it to a free function of
// the screens and compares the words or numbers that come back; no screen is opened and no service
// is asked.
class TestClassSessionFigures : public QObject {
  Q_OBJECT

private slots:
  void ratiosAndFullness_data() {
    QTest::addColumn<int>("booked");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<qint64>("revenue");
    QTest::addColumn<qint64>("maxRevenue");
    QTest::addColumn<bool>("full");
    QTest::addColumn<double>("fill");
    QTest::addColumn<double>("revenueRatio");
    QTest::newRow("all places taken")
        << 8 << 8 << qint64(96000) << qint64(96000) << true << 1.0 << 1.0;
    // 7 / 8 = 0.875 for places and 84000 / 96000 = 0.875 for money.
    QTest::newRow("one place free")
        << 7 << 8 << qint64(84000) << qint64(96000) << false << 0.875 << 0.875;
    // The fill ratio is not capped: 9 / 8 = 1.125. A maximum revenue of 0 gives a ratio of 0 and
    // no division.
    QTest::newRow("more booked than places")
        << 9 << 8 << qint64(0) << qint64(0) << true << 1.125 << 0.0;
    // With a capacity of 0 the session counts as full, yet its fill ratio is 0; the next row shows
    // that bookings do not change this.
    QTest::newRow("no places, nobody booked")
        << 0 << 0 << qint64(0) << qint64(0) << true << 0.0 << 0.0;
    QTest::newRow("no places, someone booked")
        << 2 << 0 << qint64(0) << qint64(0) << true << 0.0 << 0.0;
    QTest::newRow("a full session of nothing")
        << 1 << 1 << qint64(0) << qint64(0) << true << 1.0 << 0.0;
    // Some revenue over a maximum of 0 must still give 0, not infinity.
    QTest::newRow("under a cent of maximum")
        << 1 << 4 << qint64(5) << qint64(0) << false << 0.25 << 0.0;
  }
  void ratiosAndFullness() {
    QFETCH(int, booked);
    QFETCH(int, capacity);
    QFETCH(qint64, revenue);
    QFETCH(qint64, maxRevenue);
    ClassSessionWithStatsOut shown = session(booked, capacity);
    shown.revenueCents = revenue;
    shown.maxRevenueCents = maxRevenue;
    // Booked places at or above the capacity mean full, so 8 of 8, 9 of 8 and 0 of 0 are full and
    // 7 of 8 is not.
    QCOMPARE(isFullSession(shown), FETCHED(bool, full));
    QCOMPARE(sessionFillRatio(shown), FETCHED(double, fill));
    QCOMPARE(sessionRevenueRatio(shown), FETCHED(double, revenueRatio));
  }

  // The test fixes the capacity at 8, so 8 booked is full and 7 leaves a place free. The last row
  // has people waiting and still expects no line.
  void waitlistLineOnlyOnAFullSession_data() {
    QTest::addColumn<int>("booked");
    QTest::addColumn<int>("waitlist");
    QTest::addColumn<QString>("line");
    QTest::newRow("full with three waiting") << 8 << 3 << QStringLiteral("3 en lista de espera");
    QTest::newRow("full with one waiting") << 8 << 1 << QStringLiteral("1 en lista de espera");
    QTest::newRow("full, nobody waiting") << 8 << 0 << QString();
    QTest::newRow("a place free, three waiting") << 7 << 3 << QString();
  }
  void waitlistLineOnlyOnAFullSession() {
    QFETCH(QString, line);
    const std::optional<QString> shown =
        sessionCardWaitlistText(session(FETCHED(int, booked), 8, FETCHED(int, waitlist)));
    // The table writes "no line" as an empty text, so a missing value is turned into one before
    // comparing.
    QCOMPARE(shown.value_or(QString()), line);
  }

  void moneyIsWholePesosWithoutSeparators_data() {
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("revenue");
    QTest::addColumn<qint64>("maxRevenue");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QString>("revenueText");
    // Amounts are cents shown as whole pesos with a dot between thousands: 1550 cents are 15.50
    // pesos and round up to $16, and 150000 cents become $1.500.
    QTest::newRow("rounded up") << qint64(1550) << qint64(150000) << qint64(300000)
                                << QStringLiteral("$16 por persona")
                                << QStringLiteral("$1.500 / $3.000");
    QTest::newRow("nothing yet") << qint64(0) << qint64(0) << qint64(0)
                                 << QStringLiteral("$0 por persona") << QStringLiteral("$0 / $0");
    // 100000000 cents / 100 = 1000000 pesos, which takes two dots.
    QTest::newRow("a million pesos")
        << qint64(100000000) << qint64(100000000) << qint64(400000000)
        << QStringLiteral("$1.000.000 por persona") << QStringLiteral("$1.000.000 / $4.000.000");
  }
  void moneyIsWholePesosWithoutSeparators() {
    ClassSessionWithStatsOut shown = session(1, 4);
    shown.priceCents = FETCHED(qint64, price);
    shown.revenueCents = FETCHED(qint64, revenue);
    shown.maxRevenueCents = FETCHED(qint64, maxRevenue);
    QCOMPARE(sessionPriceText(shown), FETCHED(QString, priceText));
    QCOMPARE(sessionRevenueText(shown), FETCHED(QString, revenueText));
  }

  void detailLines_data() {
    QTest::addColumn<int>("waitlist");
    QTest::addColumn<QString>("enrolled");
    QTest::newRow("nobody waiting") << 0 << QStringLiteral("3/4 inscriptos");
    // Three of four places are taken, so the session is not full, and the detail still names those
    // waiting. The card's line would be left out here.
    QTest::newRow("two waiting") << 2 << QStringLiteral("3/4 inscriptos · 2 en lista de espera");
  }
  void detailLines() {
    ClassSessionWithStatsOut shown = session(3, 4, FETCHED(int, waitlist));
    // 150000 cents are shown as $1.500 and 200000 as $2.000.
    shown.revenueCents = 150000;
    shown.maxRevenueCents = 200000;
    QCOMPARE(sessionEnrolledText(shown), FETCHED(QString, enrolled));
    QCOMPARE(sessionCollectedText(shown),
             QStringLiteral("Recaudado: $1.500 · Máximo posible: $2.000"));
  }

  void datesInLocalTime() {
    // 22:00 UTC is 19:00 in Buenos Aires, the tests' zone.
    QCOMPARE(sessionCardDate(session(1, 4).startsAt), QStringLiteral("lun 4/5 19:00"));
    // The same moment with the weekday in full, where the card shortens it; day and month have no
    // leading zero in either.
    QCOMPARE(sessionDetailDate(session(1, 4).startsAt), QStringLiteral("lunes 4/5 19:00"));
  }

  // The kind travels as an int, which needs no metatype of its own, and a status of 0 stands for a
  // failure without a response.
  void connectionFailuresHaveTheirOwnWords_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("connection");
    using Kind = RequestFailure::Kind;
    QTest::newRow("connection error") << int(Kind::connectionError) << 0 << true;
    QTest::newRow("connect time-out") << int(Kind::connectionTimeout) << 0 << true;
    QTest::newRow("receive time-out") << int(Kind::receiveTimeout) << 0 << true;
    QTest::newRow("send time-out") << int(Kind::sendTimeout) << 0 << true;
    // The service did answer here, so telling the user to check the connection would mislead.
    QTest::newRow("an answer of 500") << int(Kind::badResponse) << 500 << false;
    QTest::newRow("an answer of 404") << int(Kind::badResponse) << 404 << false;
    // Neither this failure nor the next carries a response, and both still get the general words:
    // the kind decides, not the lack of an answer.
    QTest::newRow("cancelled") << int(Kind::cancelled) << 0 << false;
    QTest::newRow("an answer too large") << int(Kind::answerTooLarge) << 0 << false;
  }
  void connectionFailuresHaveTheirOwnWords() {
    QFETCH(int, status);
    const AsyncContentFace face =
        loadErrorFace(requestFailure(RequestFailure::Kind(FETCHED(int, kind)),
                                     status ? std::optional<int>(status) : std::nullopt));
    if (FETCHED(bool, connection)) {
      QCOMPARE(face.title, QStringLiteral("No se pudo conectar con el servidor"));
      QCOMPARE(face.message, QStringLiteral("Revisá tu conexión y volvé a intentar."));
      QCOMPARE(face.iconName, QStringLiteral("wifi_off"));
    } else {
      QCOMPARE(face.title, QStringLiteral("No se pudo cargar la información"));
      QCOMPARE(face.message,
               QStringLiteral("Ocurrió un error inesperado. Intentá de nuevo en unos segundos."));
    }
    // Holds for both branches: the failure's own message must not appear in what the user reads.
    QVERIFY(!face.message.contains(QStringLiteral("technical")));
  }

  // An exception that is no RequestFailure takes the general face too, so a malformed answer is
  // not reported as a lost connection.
  void anyOtherFailureHasTheGeneralWords() {
    const AsyncContentFace face =
        loadErrorFace(std::make_exception_ptr(std::runtime_error("malformed answer")));
    QCOMPARE(face.title, QStringLiteral("No se pudo cargar la información"));
  }
};

QTEST_MAIN(TestClassSessionFigures)
#include "test_class_session_figures.moc"
