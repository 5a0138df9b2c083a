// The live court sheet against the stand-in: a walk-in player's first charge names the
// customer and the booking, and the player's row shows the new tab once the tabs reload.
#include "charging/charging_fixture.h"
#include "core/format/money_format.h"
#include "demo_data.h"
#include "models/booking_records.h"
#include "screens/tabs/product_row.h"
#include "screens/today/today_initial_badge.h"
#include "screens/today/today_session_sheet.h"
#include "support/overlay_waits.h"
#include "support/standin_fixture.h"
#include "support/standin_log.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

namespace {

const QString api = QStringLiteral("/api/clubs/") + demo::demoClubId;

QList<QJsonObject> charges(StandinFixture &standin) {
  QList<QJsonObject> found;
  for (const QJsonObject &request : loggedRequests(standin, "POST", api + "/tabs/charge")) {
    found << loggedBody(request);
  }
  return found;
}

QCoro::Task<> showSession(QWidget *anchor, BookingOut booking, CourtOut court) {
  QCoro::Task<> showing = showCourtSessionSheet(anchor, std::move(booking), std::move(court));
  co_await std::move(showing);
}

} // namespace

class TodaySessionStandinTest : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> standin_;
  QString token_;

  // A booking made at the desk for `customer`, on a day of its own so that no demo booking is
  // in its way.
  BookingOut walkInBooking(const QString &customer) {
    const QDateTime from(QDate::currentDate().addDays(10), QTime(10, 0));
    const StandinReply made = standin_->client.sendJson(
        "POST", api + QStringLiteral("/bookings/manual"),
        QJsonObject{{"court_id", "club-demo-court-2"},
                    {"starts_at", from.toUTC().toString(Qt::ISODate)},
                    {"ends_at", from.addSecs(5400).toUTC().toString(Qt::ISODate)},
                    {"external_customer_name", customer}},
        token_);
    [&] { QVERIFY2(made.status == 201, made.body.constData()); }();
    return BookingOut::fromJson(made.object());
  }

  CourtSessionSheet *openSheet(ChargingDesk &desk, const BookingOut &booking) {
    CourtOut court;
    court.id = booking.courtId;
    court.name = QStringLiteral("Cancha 2");
    showSession(desk.anchor, booking, court);
    CourtSessionSheet *sheet = nullptr;
    [&] { QTRY_VERIFY((sheet = desk.window->findChild<CourtSessionSheet *>()) != nullptr); }();
    return sheet;
  }

  std::unique_ptr<ChargingDesk> desk() {
    return std::make_unique<ChargingDesk>(standin_->server->baseUrl() + QStringLiteral("/api"),
                                          token_, demo::demoClubId);
  }

private slots:
  void init() {
    standin_ = std::make_unique<StandinFixture>();
    token_ = standin_->demoToken();
    QVERIFY(!token_.isEmpty());
    QVERIFY(!standin_->addDemoProduct(token_, "Powerade", 180000).isEmpty());
    standin_->forgetRequests();
  }
  void cleanup() { standin_.reset(); }

  void whoIsOnTheCourt_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("userIds");
    QTest::addColumn<bool>("tournament");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("origin");
    QTest::newRow("players by position") << QStringList{"Ana", "Beto"} << QStringList{"player-1"}
                                         << false << QStringList{"Ana", "Beto"} << ""
                                         << "Reserva por la app";
    QTest::newRow("no players") << QStringList{} << QStringList{} << false << QStringList{}
                                << "La reserva no tiene jugadores cargados."
                                << "Reserva por la app";
    QTest::newRow("tournament match")
        << QStringList{"Ana", "Beto"} << QStringList{"player-1"} << true << QStringList{}
        << "Los jugadores de este partido se ven en la sección de torneos."
        << "Copa Otoño";
  }
  void whoIsOnTheCourt() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, userIds);
    QFETCH(bool, tournament);
    QFETCH(QStringList, rows);
    QFETCH(QString, info);
    QFETCH(QString, origin);
    BookingOut booking;
    booking.id = QStringLiteral("b-1");
    booking.courtId = QStringLiteral("club-demo-court-2");
    booking.startsAt = QDateTime(QDate(2026, 3, 10), QTime(18, 0));
    booking.endsAt = QDateTime(QDate(2026, 3, 10), QTime(19, 30));
    booking.participantDisplayNames = names;
    booking.participantUserIds = userIds;
    if (tournament) {
      booking.tournamentId = QStringLiteral("t-1");
      booking.tournamentName = QStringLiteral("Copa Otoño");
    }
    auto charging = desk();
    CourtSessionSheet *sheet = openSheet(*charging, booking);
    QCOMPARE(sheet->timeLine()->text(), QStringLiteral("18:00–19:30 · ") + origin);
    QCOMPARE(sheet->infoText(), info);
    QStringList shown;
    for (TodayPlayerRow *row : sheet->rows())
      shown << row->nameLabel()->fullText();
    QCOMPARE(shown, rows);
    if (rows.isEmpty())
      return;
    // The first player's account has the demo's open tab; the second player has none.
    QTRY_VERIFY(sheet->rows()[0]->tabChip()->isVisible());
    QCOMPARE(sheet->rows()[0]->tab()->userId, std::optional<QString>("player-1"));
    QCOMPARE(sheet->rows()[0]->avatar()->letter(), QStringLiteral("A"));
    QVERIFY(!sheet->rows()[1]->tabChip()->isVisible());
    QVERIFY(!sheet->rows()[1]->player().userId);
  }

  void aWalkInsFirstChargeShowsItsTab() {
    const BookingOut booking = walkInBooking(QStringLiteral("Carla Ruiz"));
    QVERIFY(!booking.id.isEmpty());
    auto charging = desk();
    ChargingDesk &desk = *charging;
    CourtSessionSheet *sheet = openSheet(desk, booking);
    QVERIFY(sheet->timeLine()->text().endsWith(QStringLiteral(" · Reserva del mostrador")));
    QCOMPARE(sheet->rows().size(), 1);
    TodayPlayerRow *row = sheet->rows().first();
    QCOMPARE(row->nameLabel()->fullText(), QStringLiteral("Carla Ruiz"));
    QVERIFY(!row->tabChip()->isVisible());

    QSignalSpy asked(sheet, &CourtSessionSheet::consumoRequested);
    QTest::mouseClick(row->chargeButton(), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    AddConsumoSheet *consumo = nullptr;
    QTRY_VERIFY((consumo = desk.window->findChild<AddConsumoSheet *>()) != nullptr);
    QCOMPARE(consumo->target(), (ConsumoTarget{.customerName = QString("Carla Ruiz"),
                                               .bookingId = booking.id,
                                               .note = QString("Cancha 2"),
                                               .label = "Carla Ruiz"}));
    BottomSheet *rising = desk.window->findChild<BottomSheet *>("addConsumoBottomSheet");
    QVERIFY(rising);
    waitRisen(rising);
    // A row is clickable once it has its place in the sheet: rows added while the sheet lays
    // itself out have no height yet, and a click there would reach nothing.
    ProductRow *product = nullptr;
    QTRY_VERIFY([&] {
      for (ProductRow *candidate : consumo->findChildren<ProductRow *>())
        if (candidate->titleLabel()->text() == QStringLiteral("Powerade"))
          product = candidate;
      return product != nullptr && product->addButton()->isEnabled() &&
             !product->addButton()->rect().isEmpty();
    }());
    QTest::mouseClick(product->addButton(), Qt::LeftButton);
    QTRY_VERIFY(consumo->currentTabId().has_value());

    const QList<QJsonObject> sent = charges(*standin_);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].value("customer_name").toString(), QStringLiteral("Carla Ruiz"));
    QCOMPARE(sent[0].value("booking_id").toString(), booking.id);
    QVERIFY(!sent[0].contains("user_id"));
    // The charge reloads the open tabs: the row finds the new tab by the customer's name.
    QTRY_VERIFY(row->tabChip()->isVisible());
    QCOMPARE(row->tab()->id, *consumo->currentTabId());
    QCOMPARE(row->tabChip()->label(), QStringLiteral("Cuenta ") + formatMoneyCents(180000));

    QSignalSpy opened(sheet, &CourtSessionSheet::tabOpened);
    QTest::mouseClick(row->tabChip(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), *consumo->currentTabId());
  }
};

QTEST_MAIN(TodaySessionStandinTest)
#include "test_today_session_standin.moc"
