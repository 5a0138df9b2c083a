/*
 * Checks how the five records of a club's settings are read from JSON and, for the policy, written
 * back. A test parses a literal, passes the object to the record's fromJson, and compares the
 * members with what was sent or with the defaults for absent keys. The refusal rows take another
 * path: a row gives a record name, a bad object and the key at fault, readAs picks the reader by
 * that name, and the FormatError it throws must name the same record and key. The tests share no
 * state, so they can run in any order.
 */
#include "core/json/format_error.h"
#include "models/club_settings_records.h"
#include "support/test_waits.h"

#include <QJsonDocument>

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object here, so
// the literals must be well formed for a test to exercise the keys it names.
QJsonObject parse(const QByteArray &text) {
  return QJsonDocument::fromJson(text).object();
}

// Picks the record's fromJson by name and drops the result, because the caller only wants to know
// whether the read throws. A new record needs a branch here before a data row can name it, spelt
// as FormatError::record() gives it, since refusesBadShapes compares the two.
void readAs(const QString &record, const QJsonObject &json) {
  if (record == u"ClubPolicyOut") {
    ClubPolicyOut::fromJson(json);
  } else if (record == u"ClubWhatsappConfigOut") {
    ClubWhatsappConfigOut::fromJson(json);
  } else if (record == u"ClubTransferConfigOut") {
    ClubTransferConfigOut::fromJson(json);
  } else if (record == u"ClubCheckoutConfigOut") {
    ClubCheckoutConfigOut::fromJson(json);
  } else if (record == u"ClubPaymentProviderOut") {
    ClubPaymentProviderOut::fromJson(json);
  } else {
    // Ends the whole run, so a misspelt name in a row cannot pass for a record that was read or
    // refused.
    qFatal("unknown record");
  }
}

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class TestClubSettingsRecords : public QObject {
  Q_OBJECT
private slots:
  void policyDefaultsAndItsSevenKeys() {
    // club_id is the one key given, because a policy without it is refused; the other seven fall
    // back to their defaults.
    const ClubPolicyOut policy = ClubPolicyOut::fromJson(parse(R"({"club_id":"c1"})"));
    QCOMPARE(policy.cancellationCutoffMinutes, 240);
    QVERIFY(!policy.allowLateCancel);
    QCOMPARE(policy.bookingDepositCents, 0);
    QCOMPARE(policy.bookingCurrency, QStringLiteral("USD"));
    QCOMPARE(policy.paymentMode, QStringLiteral("cash_only"));
    QCOMPARE(policy.depositType, QStringLiteral("fixed"));
    QCOMPARE(policy.depositPercent, 30);
    // The whole object is compared, so a missing or an extra key fails as well. The defaults are
    // written out, while club_id, which was read, is not among the keys.
    QCOMPARE(policy.toJson(), parse(R"({"cancellation_cutoff_minutes":240,"allow_late_cancel":false,
      "booking_deposit_cents":0,"booking_currency":"USD","payment_mode":"cash_only",
      "deposit_type":"fixed","deposit_percent":30})"));
  }

  void policyGoesBackAsItCame() {
    // No value here equals its default (90 against 240, 100 against 30, "ARS" against "USD"), so a
    // key lost on the way and refilled with its default would show.
    const QByteArray sent = R"({"cancellation_cutoff_minutes":90,"allow_late_cancel":true,
      "booking_deposit_cents":250000000000,"booking_currency":"ARS","payment_mode":"mp_and_cash",
      "deposit_type":"percent","deposit_percent":100})";
    QJsonObject answer = parse(sent);
    // Added after parsing, so that the sent text alone stays the exact object expected back.
    answer.insert("club_id", "c1");
    const QJsonObject back = ClubPolicyOut::fromJson(answer).toJson();
    QCOMPARE(back, parse(sent));
    QVERIFY(!back.contains("club_id"));
    // 250000000000 is far above 2147483647, the largest 32-bit int, so the amount must stay 64
    // bits wide from reading to writing.
    QCOMPARE(back.value("booking_deposit_cents").toInteger(), 250000000000LL);
  }

  void policyBuiltFromAForm() {
    // Designated initialisers must follow the order in which the struct declares its members.
    // Those left out keep the struct's own initialisers, which is how a form can set just three
    // values.
    const ClubPolicyOut policy{.bookingDepositCents = 150000,
                               .bookingCurrency = QStringLiteral("ARS"),
                               .paymentMode = QStringLiteral("cash_with_deposit")};
    const QJsonObject json = policy.toJson();
    // Three members set by the form and four left at their defaults make seven keys, so an
    // untouched member is still sent.
    QCOMPARE(json.size(), 7);
    QCOMPARE(json.value("booking_deposit_cents").toInteger(), 150000);
    QCOMPARE(json.value("payment_mode").toString(), QStringLiteral("cash_with_deposit"));
    QCOMPARE(json.value("cancellation_cutoff_minutes").toInteger(), 240);
    QCOMPARE(json.value("deposit_percent").toInteger(), 30);
  }

  void whatsappConfig() {
    const ClubWhatsappConfigOut empty =
        ClubWhatsappConfigOut::fromJson(parse(R"({"club_id":"c"})"));
    QVERIFY(!empty.enabled);
    QVERIFY(!empty.waitlistNoticesEnabled);
    // The negation asks whether the optional holds a value; a present but empty text would count
    // as held and fail here.
    QVERIFY(!empty.phoneNumberId && !empty.displayPhoneNumber && !empty.agentDisplayName &&
            !empty.greeting && !empty.connectedVia);

    const ClubWhatsappConfigOut full = ClubWhatsappConfigOut::fromJson(parse(R"({"club_id":"c",
      "enabled":true,"phone_number_id":"1029","display_phone_number":"+54 9 11 5555",
      "agent_display_name":"Sofi","greeting":"¡Hola!","waitlist_notices_enabled":true,
      "connected_via":"embedded_signup"})"));
    QVERIFY(full.enabled);
    QVERIFY(full.waitlistNoticesEnabled);
    QCOMPARE(full.phoneNumberId, std::optional<QString>(QStringLiteral("1029")));
    QCOMPARE(full.displayPhoneNumber, std::optional<QString>(QStringLiteral("+54 9 11 5555")));
    QCOMPARE(full.agentDisplayName, std::optional<QString>(QStringLiteral("Sofi")));
    QCOMPARE(full.greeting, std::optional<QString>(QStringLiteral("¡Hola!")));
    QCOMPARE(full.connectedVia, std::optional<QString>(QStringLiteral("embedded_signup")));
  }

  void transferConfig() {
    const ClubTransferConfigOut empty =
        ClubTransferConfigOut::fromJson(parse(R"({"club_id":"c"})"));
    QVERIFY(!empty.enabled);
    // This text has a default, unlike the five account details below, which hold no value when
    // their keys are absent.
    QCOMPARE(empty.proofVerification, QStringLiteral("manual"));
    QVERIFY(!empty.alias && !empty.cbu && !empty.accountHolder && !empty.bankName &&
            !empty.instructions);

    const ClubTransferConfigOut full = ClubTransferConfigOut::fromJson(parse(R"({"club_id":"c",
      "enabled":true,"proof_verification":"ai","alias":"club.norte","cbu":"0000003100000000000001",
      "account_holder":"Norte SA","bank_name":"Banco Nación","instructions":"Enviá el comprobante"})"));
    QVERIFY(full.enabled);
    QCOMPARE(full.proofVerification, QStringLiteral("ai"));
    QCOMPARE(full.alias, std::optional<QString>(QStringLiteral("club.norte")));
    // Kept as text, since a number would lose the leading zeros.
    QCOMPARE(full.cbu, std::optional<QString>(QStringLiteral("0000003100000000000001")));
    QCOMPARE(full.accountHolder, std::optional<QString>(QStringLiteral("Norte SA")));
    QCOMPARE(full.bankName, std::optional<QString>(QStringLiteral("Banco Nación")));
    QCOMPARE(full.instructions, std::optional<QString>(QStringLiteral("Enviá el comprobante")));
  }

  void checkoutConfig_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("mp");
    QTest::addColumn<bool>("transfer");
    // Unlike the other four records, this one reads from an object without club_id.
    QTest::newRow("empty") << QByteArray("{}") << false << false;
    // Null counts as an absent key, so the flag is false and the read does not throw.
    QTest::newRow("nulls") << QByteArray(R"({"mp_configured":null,"payment_mode":null})") << false
                           << false;
    QTest::newRow("both") << QByteArray(R"({"mp_configured":true,"transfer_enabled":true,
      "payment_mode":"mp_only"})")
                          << true << true;
  }

  void checkoutConfig() {
    QFETCH(QByteArray, json);
    QFETCH(bool, mp);
    QFETCH(bool, transfer);
    const ClubCheckoutConfigOut config = ClubCheckoutConfigOut::fromJson(parse(json));
    QCOMPARE(config.mpConfigured, mp);
    QCOMPARE(config.transferEnabled, transfer);
  }

  void paymentProvider() {
    // A null public_key is accepted, while a number in its place is refused by a row of
    // refusesBadShapes_data.
    const ClubPaymentProviderOut empty =
        ClubPaymentProviderOut::fromJson(parse(R"({"club_id":"c","public_key":null})"));
    QVERIFY(!empty.isActive);
    QVERIFY(!empty.externalUserId);
    const ClubPaymentProviderOut full = ClubPaymentProviderOut::fromJson(parse(
        R"({"club_id":"c","external_user_id":"778","is_active":true,"public_key":"APP_USR-1"})"));
    QVERIFY(full.isActive);
    QCOMPARE(full.externalUserId, std::optional<QString>(QStringLiteral("778")));
  }

  void refusesBadShapes_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    // Four records with two faults each make eight rows. ClubCheckoutConfigOut is left out because
    // an empty object is valid for it.
    for (const char *record : {"ClubPolicyOut", "ClubWhatsappConfigOut", "ClubTransferConfigOut",
                               "ClubPaymentProviderOut"}) {
      QTest::addRow("%s without club_id", record) << record << QByteArray("{}") << "club_id";
      QTest::addRow("%s club_id as a number", record)
          << record << QByteArray(R"({"club_id":3})") << "club_id";
    }
    // 1.5 is a proper JSON number, but a count of minutes must be whole; it is refused, not
    // rounded.
    QTest::newRow("policy minutes as a fraction")
        << "ClubPolicyOut" << QByteArray(R"({"club_id":"c","cancellation_cutoff_minutes":1.5})")
        << "cancellation_cutoff_minutes";
    QTest::newRow("policy deposit as text")
        << "ClubPolicyOut" << QByteArray(R"({"club_id":"c","booking_deposit_cents":"100"})")
        << "booking_deposit_cents";
    // Numbers are not converted to booleans: 0 does not pass for false here, nor 1 for true in the
    // provider's is_active row.
    QTest::newRow("policy late cancel as a number")
        << "ClubPolicyOut" << QByteArray(R"({"club_id":"c","allow_late_cancel":0})")
        << "allow_late_cancel";
    QTest::newRow("policy currency as a number")
        << "ClubPolicyOut" << QByteArray(R"({"club_id":"c","booking_currency":840})")
        << "booking_currency";
    QTest::newRow("whatsapp greeting as an object")
        << "ClubWhatsappConfigOut" << QByteArray(R"({"club_id":"c","greeting":{}})") << "greeting";
    QTest::newRow("transfer enabled as text")
        << "ClubTransferConfigOut" << QByteArray(R"({"club_id":"c","enabled":"yes"})") << "enabled";
    QTest::newRow("checkout payment mode as a number")
        << "ClubCheckoutConfigOut" << QByteArray(R"({"payment_mode":1})") << "payment_mode";
    QTest::newRow("checkout mp as text")
        << "ClubCheckoutConfigOut" << QByteArray(R"({"mp_configured":"true"})") << "mp_configured";
    QTest::newRow("provider public key as a number")
        << "ClubPaymentProviderOut" << QByteArray(R"({"club_id":"c","public_key":1})")
        << "public_key";
    QTest::newRow("provider active as a number")
        << "ClubPaymentProviderOut" << QByteArray(R"({"club_id":"c","is_active":1})")
        << "is_active";
  }

  void refusesBadShapes() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    // The throw is the expected outcome. When nothing is thrown, QFAIL records the failure; an
    // exception of another type is not caught by this handler.
    try {
      readAs(record, parse(json));
      QFAIL("the record was read");
    } catch (const FormatError &error) {
      // Checking the names as well as the throw keeps a row from passing on some other fault in
      // its object, such as a forgotten club_id.
      QCOMPARE(error.record(), record);
      QCOMPARE(error.key(), key);
    }
  }
};

// Supplies a main() with a QCoreApplication, so the tests need no display. The .moc include that
// follows is required because a class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(TestClubSettingsRecords)
#include "test_club_settings_records.moc"
