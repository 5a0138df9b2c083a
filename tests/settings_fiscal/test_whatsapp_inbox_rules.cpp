// What the WhatsApp inbox lists and how it names amounts, times and customers.
#include "screens/settings/whatsapp_date.h"
#include "screens/settings/whatsapp_inbox_rules.h"
#include "support/test_waits.h"

#include <QJsonObject>
#include <QTimeZone>

namespace {

// The fixed id "pay-1" is the one most notices below name in their "payment_id". Fields a test
// does not set, such as the amount and currency, keep the defaults of PaymentOut. Without a third
// argument the payment has no proof at all, which is not the same as a proof with an empty
// address.
PaymentOut paymentOf(const QString &status, const QString &method,
                     std::optional<QString> proof = std::nullopt) {
  PaymentOut payment;
  payment.id = QStringLiteral("pay-1");
  payment.status = status;
  payment.paymentMethod = method;
  payment.transferProofUrl = std::move(proof);
  return payment;
}

// A notice counts as read once readAt holds a time; which time it is makes no difference to the
// tests here. Leaving out clubId builds a notice that names no club, a case notificationsOfClub is
// expected to keep.
ClubNotificationOut noticeOf(const QString &id, const QString &type, const QJsonObject &data,
                             bool read = false, std::optional<QString> clubId = std::nullopt) {
  ClubNotificationOut notice;
  notice.id = id;
  notice.type = type;
  notice.data = data;
  notice.clubId = std::move(clubId);
  if (read) {
    notice.readAt = QDateTime(QDate(2024, 3, 5), QTime(12, 0), QTimeZone::utc());
  }
  return notice;
}

const QString proofType = QStringLiteral("whatsapp_transfer_proof");
const QString handoffType = QStringLiteral("whatsapp_handoff");

} // namespace

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so this optional must be
// declared to it before it can be a column. The macro specialises a Qt template and therefore has
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestWhatsappInboxRules : public QObject {
  Q_OBJECT

private slots:
  void anAmountIsWholePesosAndItsCurrency_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << qint64(250000) << "ARS"
                               << "$ 2.500 ARS";
    QTest::newRow("centavos are dropped") << qint64(99) << "ARS"
                                          << "$ 0 ARS";
    QTest::newRow("millions") << qint64(123456789) << "USD"
                              << "$ 1.234.567 USD";
    // 150099 cents are 1500.99 pesos: rounding would give 1.501, dropping the cents gives 1.500.
    QTest::newRow("not rounded up") << qint64(150099) << "ARS"
                                    << "$ 1.500 ARS";
  }
  void anAmountIsWholePesosAndItsCurrency() {
    QFETCH(qint64, cents);
    QFETCH(QString, currency);
    QFETCH(QString, text);
    PaymentOut payment = paymentOf(QStringLiteral("pending"), QStringLiteral("transfer"));
    payment.amountCents = cents;
    payment.currency = currency;
    QCOMPARE(inboxAmountText(payment), text);
  }

  void aTimeIsDayMonthHourMinuteInLocalTime() {
    // The tests run in Buenos Aires, three hours behind UTC.
    QCOMPARE(whatsappDateText(QDateTime(QDate(2024, 3, 6), QTime(0, 7), QTimeZone::utc())),
             QStringLiteral("05/03 21:07"));
    QCOMPARE(whatsappDateText(QDateTime(QDate(2024, 12, 1), QTime(12, 30), QTimeZone::utc())),
             QStringLiteral("01/12 09:30"));
  }

  void onlyTransfersWithAProofWaitForTheClub_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("method");
    QTest::addColumn<std::optional<QString>>("proof");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("pdf");
    const std::optional<QString> picture(QStringLiteral("https://x.test/media/p.JPG"));
    // The extension is in capitals and is followed by a query and a fragment, so a test on how the
    // whole address ends would miss it.
    const std::optional<QString> pdf(QStringLiteral("https://x.test/media/p.PDF?sig=1#top"));
    QTest::newRow("pending with a picture") << "pending"
                                            << "transfer" << picture << true << false;
    QTest::newRow("awaiting payment with a PDF") << "requires_payment"
                                                 << "transfer" << pdf << true << true;
    QTest::newRow("a path that is no address")
        << "pending"
        << "transfer" << std::optional<QString>(QStringLiteral("comprobante.pdf")) << true << true;
    QTest::newRow("no proof") << "pending"
                              << "transfer" << std::optional<QString>() << false << false;
    // Here the optional does hold a value, an empty text, so checking has_value() alone would list
    // this payment.
    QTest::newRow("an empty proof")
        << "pending"
        << "transfer" << std::optional<QString>(QString()) << false << false;
    // The status and the picture are those of the first row, so the method alone makes the
    // difference; the next row does the same for the status.
    QTest::newRow("another method") << "pending"
                                    << "mercadopago" << picture << false << false;
    QTest::newRow("already paid") << "paid"
                                  << "transfer" << picture << false << false;
  }
  void onlyTransfersWithAProofWaitForTheClub() {
    QFETCH(QString, status);
    QFETCH(QString, method);
    QFETCH(std::optional<QString>, proof);
    QFETCH(bool, listed);
    QFETCH(bool, pdf);
    const PaymentOut payment = paymentOf(status, method, proof);
    QCOMPARE(payment.needsVerification(), listed);
    QCOMPARE(payment.proofIsPdf(), pdf);
    QCOMPARE(proofsToVerify({payment}).size(), listed ? 1 : 0);
  }

  void theCustomerComesFromTheProofNotice_data() {
    QTest::addColumn<QList<ClubNotificationOut>>("notices");
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<QStringList>("unread");
    const QJsonObject ofPayment{{"payment_id", "pay-1"}, {"wa_phone", "5492215550163"}};
    QTest::newRow("an unread notice")
        << QList<ClubNotificationOut>{noticeOf("n1", proofType, ofPayment)}
        << std::optional<QString>(QStringLiteral("5492215550163")) << QStringList{"n1"};
    QTest::newRow("a read notice still names the customer")
        << QList<ClubNotificationOut>{noticeOf("n1", proofType, ofPayment, true)}
        << std::optional<QString>(QStringLiteral("5492215550163")) << QStringList{};
    // The number comes from the first matching notice in list order, here "111", while the unread
    // ids gather both matches.
    QTest::newRow("the first notice counts")
        << QList<ClubNotificationOut>{noticeOf("n1", proofType,
                                               {{"payment_id", "pay-1"}, {"wa_phone", "111"}}),
                                      noticeOf("n2", proofType, ofPayment)}
        << std::optional<QString>(QStringLiteral("111")) << QStringList{"n1", "n2"};
    QTest::newRow("another payment's notice")
        << QList<ClubNotificationOut>{noticeOf(
               "n1", proofType, {{"payment_id", "pay-2"}, {"wa_phone", "5492215550163"}})}
        << std::optional<QString>() << QStringList{};
    // The payment id and the number both match here; the type alone rules the notice out.
    QTest::newRow("a handoff is no proof")
        << QList<ClubNotificationOut>{noticeOf("n1", handoffType, ofPayment)}
        << std::optional<QString>() << QStringList{};
    // The two lookups part ways: there is no number to return, yet the notice still belongs to the
    // payment and is reported as unread.
    QTest::newRow("a notice without a number")
        << QList<ClubNotificationOut>{noticeOf("n1", proofType, {{"payment_id", "pay-1"}})}
        << std::optional<QString>() << QStringList{"n1"};
  }
  void theCustomerComesFromTheProofNotice() {
    QFETCH(QList<ClubNotificationOut>, notices);
    QFETCH(std::optional<QString>, phone);
    QFETCH(QStringList, unread);
    QCOMPARE(customerPhoneFor(QStringLiteral("pay-1"), notices), phone);
    QCOMPARE(unreadProofNotices(QStringLiteral("pay-1"), notices), unread);
  }

  void onlyUnseenHandoffsOfTheClubAreListed() {
    // Two filters run in turn. notificationsOfClub drops "theirs" and keeps the notice without a
    // club, leaving 4 of 5; openHandoffs then drops "seen" for its read time and "proof" for its
    // type, so "ours" and "unnamed" remain in their first order.
    const QList<ClubNotificationOut> notices{
        noticeOf("ours", handoffType, {}, false, QStringLiteral("club-demo")),
        noticeOf("seen", handoffType, {}, true, QStringLiteral("club-demo")),
        noticeOf("theirs", handoffType, {}, false, QStringLiteral("club-nuevo")),
        noticeOf("unnamed", handoffType, {}),
        noticeOf("proof", proofType, {}, false, QStringLiteral("club-demo"))};
    const QList<ClubNotificationOut> ofClub =
        notificationsOfClub(notices, QStringLiteral("club-demo"));
    QStringList ids;
    for (const ClubNotificationOut &notice : openHandoffs(ofClub)) {
      ids << notice.id;
    }
    QCOMPARE(ids, (QStringList{"ours", "unnamed"}));
    QCOMPARE(ofClub.size(), 4);
  }

  void aChatIsOpenedByTheNumbersDigits_data() {
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<QString>("url");
    QTest::newRow("digits") << std::optional<QString>(QStringLiteral("5492215550131"))
                            << "https://wa.me/5492215550131";
    QTest::newRow("written with signs")
        << std::optional<QString>(QStringLiteral("+54 9 (221) 555-0131"))
        << "https://wa.me/5492215550131";
    QTest::newRow("no digit") << std::optional<QString>(QStringLiteral("sin número")) << "";
    QTest::newRow("blank") << std::optional<QString>(QStringLiteral("  ")) << "";
    QTest::newRow("none") << std::optional<QString>() << "";
    // These are Arabic-Indic digits, which QChar::isDigit() accepts; the address may take only 0
    // to 9.
    QTest::newRow("other digits are not digits")
        << std::optional<QString>(QStringLiteral("٣٤")) << "";
  }
  void aChatIsOpenedByTheNumbersDigits() {
    QFETCH(std::optional<QString>, phone);
    QFETCH(QString, url);
    const std::optional<QUrl> chat = whatsappChatUrl(phone);
    // A missing address is turned into an empty text, which is how the rows with no usable number
    // write their expected result.
    QCOMPARE(chat ? chat->toString() : QString(), url);
  }
};

// These rules need no widgets, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestWhatsappInboxRules)
#include "test_whatsapp_inbox_rules.moc"
