// The rules of the wizard's last step: which payment choices may be sent and what goes out.
#include "core/format/money_format.h"
#include "screens/onboarding/payment_choice.h"
#include "support/test_waits.h"

// Works on plain values, with no screen or service: the typed texts become a PaymentChoice,
// mpStepValid() judges it, and onboardingInput() turns it into what is sent.
class TestPaymentChoice : public QObject {
  Q_OBJECT

private slots:
  // Both credentials are required for "mp_only"; "mp_and_cash" and "cash_with_deposit" take both
  // or neither, and a lone one is refused. A deposit must also be above zero. "cash_only" is valid
  // whatever was left in the fields, but sends none of it. Plain literals may fill these cells
  // because Qt Test stores them as QString.
  void theChoiceIsSentOnlyWhenItHolds_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("deposit");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("credentialsSent");
    QTest::newRow("cash only, text left in the fields") << "cash_only"
                                                        << "TOKEN"
                                                        << ""
                                                        << "" << true << false;
    QTest::newRow("mp only, both") << "mp_only"
                                   << " TOKEN "
                                   << " KEY "
                                   << "" << true << true;
    QTest::newRow("mp only, key alone") << "mp_only"
                                        << ""
                                        << "KEY"
                                        << "" << false << false;
    // The key is two blanks, which count as empty; taken as text, it would make a lone credential
    // and the choice would be refused.
    QTest::newRow("mp and cash, neither") << "mp_and_cash"
                                          << ""
                                          << "  "
                                          << "" << true << false;
    QTest::newRow("mp and cash, both") << "mp_and_cash"
                                       << "TOKEN"
                                       << "KEY"
                                       << "" << true << true;
    QTest::newRow("mp and cash, one") << "mp_and_cash"
                                      << "TOKEN"
                                      << ""
                                      << "" << false << false;
    QTest::newRow("deposit, no credentials") << "cash_with_deposit"
                                             << ""
                                             << ""
                                             << "5000" << true << false;
    // The dot separates thousands: "5.000" is five thousand, the same amount as "5000", and not
    // five.
    QTest::newRow("deposit with a thousands dot") << "cash_with_deposit"
                                                  << ""
                                                  << ""
                                                  << "5.000" << true << false;
    QTest::newRow("deposit zero") << "cash_with_deposit"
                                  << ""
                                  << ""
                                  << "0" << false << false;
    QTest::newRow("deposit empty") << "cash_with_deposit"
                                   << ""
                                   << ""
                                   << "" << false << false;
    QTest::newRow("deposit, one credential") << "cash_with_deposit"
                                             << ""
                                             << "KEY"
                                             << "5000" << false << false;
    QTest::newRow("deposit, both credentials") << "cash_with_deposit"
                                               << "TOKEN"
                                               << "KEY"
                                               << "5000" << true << true;
  }
  void theChoiceIsSentOnlyWhenItHolds() {
    QFETCH(QString, mode);
    QFETCH(QString, token);
    QFETCH(QString, key);
    QFETCH(QString, deposit);
    QFETCH(bool, valid);
    QFETCH(bool, credentialsSent);
    // The deposit passes through the same parser as typed money, so the rows also cover how an
    // empty or dotted amount reaches the rule.
    const PaymentChoice choice{.mode = mode,
                               .accessToken = token,
                               .publicKey = key,
                               .depositCents = parseMoneyField(deposit)};
    QCOMPARE(mpStepValid(choice), valid);
    if (!valid) {
      return; // never sent: "Finalizar" stays disabled
    }
    const OnboardingInput sent = onboardingInput(choice, {}, {}, {});
    QCOMPARE(sent.paymentMode, mode);
    // Token and key travel as a pair: both are present or both are absent.
    QCOMPARE(sent.mpAccessToken.has_value(), credentialsSent);
    QCOMPARE(sent.mpPublicKey.has_value(), credentialsSent);
    if (credentialsSent) {
      // The row with " TOKEN " and " KEY " shows that the outer blanks are dropped before sending.
      QCOMPARE(*sent.mpAccessToken, token.trimmed());
      QCOMPARE(*sent.mpPublicKey, key.trimmed());
    }
    if (mode == QLatin1String("cash_with_deposit")) {
      // Money is sent in cents, so both valid spellings of five thousand give 5000 * 100 = 500000.
      // In the other modes the deposit is left out altogether rather than sent as zero.
      QCOMPARE(sent.bookingDepositCents, std::optional<qint64>(500000));
    } else {
      QVERIFY(!sent.bookingDepositCents);
    }
  }

  // Blank text becomes no value, not an empty string, so "nothing typed" stays distinct from a
  // contact. The optional column needs its cells wrapped, unlike the plain text one.
  void aBlankContactIsNone_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("sent");
    QTest::newRow("empty") << "" << std::optional<QString>();
    QTest::newRow("blanks") << "   " << std::optional<QString>();
    QTest::newRow("trimmed") << " @padelsur "
                             << std::optional<QString>(QStringLiteral("@padelsur"));
  }
  void aBlankContactIsNone() {
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, sent);
    // The rule is checked twice: on the helper alone, then through onboardingInput(), so a contact
    // passed on without the helper would show up. The default payment choice plays no part in
    // these checks.
    QCOMPARE(optional(typed), sent);
    const OnboardingInput input = onboardingInput(PaymentChoice{}, typed, typed, typed);
    QCOMPARE(input.instagram, sent);
    QCOMPARE(input.whatsapp, sent);
  }
};

// Gives this test its own main(), so it runs as a separate program from the wizard's screen tests.
QTEST_MAIN(TestPaymentChoice)
#include "test_payment_choice.moc"
