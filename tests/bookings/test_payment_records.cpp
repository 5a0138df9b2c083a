/*
 * Checks the notification, payment and transfer activity records, above all the values they derive
 * from the raw fields. Each case adds its own keys to a small base object through with() and
 * parses the result. Tables then compare the derived flags, where status, method and proof
 * combine. Other cases cover times, which are taken as UTC when the text has no zone, and
 * malformed input, which throws FormatError.
 */
#include "core/json/format_error.h"
#include "models/notification_records.h"
#include "models/payment_records.h"
#include "support/test_waits.h"

namespace {

// The base object is taken by value, so the shared constants below stay as they are. A key present
// in both takes the value from extra: notificationData replaces the type "whatsapp_handoff" this
// way.
QJsonObject with(QJsonObject json, const QJsonObject &extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return json;
}

// Has no created_at; each test adds the one it needs.
const QJsonObject notification{{"id", "n1"}, {"user_id", "u1"}, {"type", "whatsapp_handoff"}};
// Has no status, which the tests supply along with whatever else the case is about.
const QJsonObject payment{{"id", "p1"},
                          {"club_id", "c1"},
                          {"amount_cents", 1500000},
                          {"created_at", "2025-03-01T10:00:00"}};
const QJsonObject activity{
    {"id", "p1"}, {"amount_cents", 1500000}, {"created_at", "2025-03-01T10:00:00"}};

} // namespace

class TestPaymentRecords : public QObject {
  Q_OBJECT

private slots:
  // Texts without a zone are UTC here; with one, they are that instant.
  void notificationTimesAreUtc_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc");
    const QDateTime tenUtc(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    QTest::newRow("with Z") << "2025-03-01T10:00:00Z" << tenUtc;
    QTest::newRow("without a zone") << "2025-03-01T10:00:00" << tenUtc;
    // 10:00 at three hours behind UTC is 13:00 UTC, hence the added 3 * 3600 seconds.
    QTest::newRow("three hours behind") << "2025-03-01T10:00:00-03:00" << tenUtc.addSecs(3 * 3600);
    QTest::newRow("an offset without colon")
        << "2025-03-01T10:00:00-0300" << tenUtc.addSecs(3 * 3600);
    // QDateTime holds milliseconds, so of .250123 only 250 ms remain.
    QTest::newRow("a fraction") << "2025-03-01T10:00:00.250123" << tenUtc.addMSecs(250);
    // A date without a time is midnight UTC at the start of that day.
    QTest::newRow("a day alone") << "2025-03-01"
                                 << QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
  }
  void notificationTimesAreUtc() {
    QFETCH(QString, text);
    QFETCH(QDateTime, utc);
    // Both times get the same text, so the optional read_at is held to the same rules as
    // created_at.
    const ClubNotificationOut n = ClubNotificationOut::fromJson(
        with(notification, {{"created_at", text}, {"read_at", text}}));
    QCOMPARE(n.createdAt.toUTC(), utc);
    QCOMPARE(n.readAt->toUTC(), utc);
  }

  void notificationData() {
    const ClubNotificationOut bare =
        ClubNotificationOut::fromJson(with(notification, {{"created_at", "2025-03-01T10:00:00"}}));
    // Without a "data" object both lookups are empty instead of failing.
    QVERIFY(!bare.paymentId());
    QVERIFY(!bare.waPhone());
    QVERIFY(!bare.readAt);
    QCOMPARE(bare.body, QString());
    const ClubNotificationOut proof = ClubNotificationOut::fromJson(
        with(notification,
             {{"created_at", "2025-03-01T10:00:00"},
              {"type", "whatsapp_transfer_proof"},
              {"data", QJsonObject{{"payment_id", "p9"}, {"wa_phone", "5493515550000"}}}}));
    QCOMPARE(proof.paymentId(), QStringLiteral("p9"));
    QCOMPARE(proof.waPhone(), QStringLiteral("5493515550000"));
    // "data" may be absent, but when it is there it must be an object; a text throws.
    QVERIFY_THROWS_EXCEPTION(FormatError, ClubNotificationOut::fromJson(with(
                                              notification, {{"created_at", "2025-03-01T10:00:00"},
                                                             {"data", "payment_id=p9"}})));
  }

  // The expected flags follow from three facts. Pending covers the statuses "pending" and
  // "requires_payment", a transfer is told by its payment method, and a proof is a URL that is not
  // empty. Verification is needed only when all three hold. Whether the proof is a PDF is
  // independent of the status and the method.
  void paymentDerivedValues_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("proof");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("pdf");
    const QString image = "https://media.example/proofs/p1.jpg";
    QTest::newRow("online payment without a method")
        << QJsonObject{{"status", "pending"}, {"transfer_proof_url", image}} << true << false
        << true << false << false;
    QTest::newRow("transfer with its proof") << QJsonObject{{"status", "requires_payment"},
                                                            {"payment_method", "transfer"},
                                                            {"transfer_proof_url", image}}
                                             << true << true << true << true << false;
    // An empty URL counts as no proof, so there is nothing to verify even though the transfer is
    // pending.
    QTest::newRow("transfer with an empty proof") << QJsonObject{{"status", "pending"},
                                                                 {"payment_method", "transfer"},
                                                                 {"transfer_proof_url", ""}}
                                                  << true << true << false << false << false;
    // The query and fragment are cut before the ending is looked at, and case is ignored:
    // "p1.PDF?x=1#page=2" is judged as "p1.PDF".
    QTest::newRow("paid transfer, a PDF in capitals with a query")
        << QJsonObject{{"status", "paid"},
                       {"payment_method", "transfer"},
                       {"transfer_proof_url", "https://media.example/p1.PDF?x=1#page=2"}}
        << false << true << true << false << true;
    // Here the path ends in "view"; the ".pdf" belongs to the query and does not count.
    QTest::newRow("a query that names a PDF")
        << QJsonObject{{"status", "pending"},
                       {"payment_method", "transfer"},
                       {"transfer_proof_url", "https://media.example/view?f=p1.pdf"}}
        << true << true << true << true << false;
    QTest::newRow("a bare file name")
        << QJsonObject{{"status", "pending"}, {"transfer_proof_url", "c.pdf"}} << true << false
        << true << false << true;
    // Three characters cannot hold the ending ".pdf". The text still counts as a proof, just not
    // as a PDF.
    QTest::newRow("too short") << QJsonObject{{"status", "pending"}, {"transfer_proof_url", "pdf"}}
                               << true << false << true << false << false;
  }
  void paymentDerivedValues() {
    QFETCH(QJsonObject, extra);
    QFETCH(bool, pending);
    QFETCH(bool, transfer);
    QFETCH(bool, proof);
    QFETCH(bool, verify);
    QFETCH(bool, pdf);
    const PaymentOut p = PaymentOut::fromJson(with(payment, extra));
    QCOMPARE(p.isPending(), pending);
    QCOMPARE(p.isTransfer(), transfer);
    QCOMPARE(p.hasProof(), proof);
    QCOMPARE(p.needsVerification(), verify);
    QCOMPARE(p.proofIsPdf(), pdf);
  }

  void paymentTimes() {
    // created_at has no zone and is read as UTC, so the local time below holds only in a run at
    // UTC-3.
    const PaymentOut p = PaymentOut::fromJson(with(payment, {{"status", "paid"}}));
    // Ten o'clock UTC is seven in Buenos Aires.
    QCOMPARE(p.createdAt.toLocalTime().time(), QTime(7, 0));
    // paid_at may be missing, as just above, but a value that does not parse throws.
    QVERIFY_THROWS_EXCEPTION(FormatError, PaymentOut::fromJson(with(
                                              payment, {{"status", "paid"}, {"paid_at", "ayer"}})));
    // Nothing is compared here: a valid paid_at passes by not throwing.
    PaymentOut::fromJson(with(payment, {{"status", "paid"}, {"paid_at", "2025-03-01T10:05:00"}}));
  }

  // A pending transfer either awaits its proof or needs verification, depending on has_proof. Once
  // paid, it does neither.
  void transferActivity_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("awaitingProof");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("paid");
    QTest::newRow("pending without a proof")
        << QJsonObject{{"status", "pending"}} << "Cliente" << true << false << false;
    // The payer's name is trimmed for display.
    QTest::newRow("pending with a proof")
        << QJsonObject{{"status", "requires_payment"}, {"has_proof", true}, {"payer_name", " Ana "}}
        << "Ana" << false << true << false;
    // A name of blanks alone is trimmed to nothing and falls back to "Cliente", the same as a
    // missing one.
    QTest::newRow("paid") << QJsonObject{{"status", "paid"},
                                         {"has_proof", true},
                                         {"payer_name", "   "}}
                          << "Cliente" << false << false << true;
  }
  void transferActivity() {
    QFETCH(QJsonObject, extra);
    QFETCH(QString, displayName);
    QFETCH(bool, awaitingProof);
    QFETCH(bool, verify);
    QFETCH(bool, paid);
    const TransferActivityOut t = TransferActivityOut::fromJson(with(activity, extra));
    QCOMPARE(t.displayName(), displayName);
    QCOMPARE(t.awaitingProof(), awaitingProof);
    QCOMPARE(t.needsVerification(), verify);
    QCOMPARE(t.isPaid(), paid);
    // No row gives a purpose label, so this is the default.
    QCOMPARE(t.purposeLabel, QStringLiteral("Cobro"));
  }
};

QTEST_GUILESS_MAIN(TestPaymentRecords)
#include "test_payment_records.moc"
