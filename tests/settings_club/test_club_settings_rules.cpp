// The rules of the club's settings pages that hold no widget: the cancellation period in
// words, the policy the payment fields stand for, the means that collect a deposit, the
// transfer settings the transfer fields stand for, the club's data, and the brand palette.
#include "core/http/request_failure.h"
#include "screens/settings/brand_palette.h"
#include "screens/settings/club_data_rules.h"
#include "screens/settings/payment_policy_rules.h"
#include "screens/settings/transfer_settings_rules.h"
#include "support/test_waits.h"

#include <QJsonObject>

#include <stdexcept>

namespace {

// Builds the failure of a request that got an answer, so the texts can be tested without a
// network. The failure functions under test receive an exception pointer; the cases vary just the
// status and the body.
std::exception_ptr answered(int status, const QJsonValue &body) {
  HttpResponse response;
  response.statusCode = status;
  response.data = body;
  return std::make_exception_ptr(RequestFailure(RequestFailure::Kind::badResponse, HttpRequest(),
                                                response, QStringLiteral("answer")));
}

} // namespace

// The rules are plain functions from typed or stored values to a message, a label or the JSON to
// send, so most tests are tables with one call per row. A check returns an optional text: empty
// means accepted, and where a table has a column for refusal it is compared with has_value. Checks
// and conversions are separate: policyOf turns text that a check would refuse into a default, so
// the tables for both must be read together.
class TestClubSettingsRules : public QObject {
  Q_OBJECT

private slots:
  // What the account and policy fields take as typed, spaces around them ignored; an optional
  // field left empty is no problem of its own.
  void theTypedAccountAndMinutesAreChecked_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // Spaces at the ends are dropped before the 22 digits are counted.
    QTest::newRow("a CBU") << "cbu"
                           << " 0170000000000000000001 " << true;
    // A CVU goes through the same check as a CBU, with the same length of 22 digits.
    QTest::newRow("a CVU") << "cbu"
                           << "0000003100000000000001" << true;
    QTest::newRow("no CBU") << "cbu"
                            << "  " << true;
    QTest::newRow("a CBU of 21 digits") << "cbu"
                                        << "017000000000000000000" << false;
    QTest::newRow("a CBU of 23 digits") << "cbu"
                                        << "01700000000000000000012" << false;
    QTest::newRow("an alias as CBU") << "cbu"
                                     << "club.demo.padel" << false;
    // The 10 and 12 digits add up to the right 22, so the inner space alone makes this one
    // refused: trimming works at the ends and not in the middle.
    QTest::newRow("a CBU with spaces inside") << "cbu"
                                              << "0170000000 000000000001" << false;
    QTest::newRow("four hours") << "cutoff"
                                << " 240 " << true;
    // Zero is a valid period, not a missing one; cutoffLabel words it as "en cualquier momento".
    QTest::newRow("no notice") << "cutoff"
                               << "0" << true;
    // Unlike the CBU, the minutes are required, so an empty text is a problem.
    QTest::newRow("no minutes") << "cutoff"
                                << "" << false;
    QTest::newRow("hours") << "cutoff"
                           << "4 h" << false;
    QTest::newRow("a fraction") << "cutoff"
                                << "90,5" << false;
    // The number is past 2147483647, the largest a 32-bit int holds, and is refused instead of
    // wrapping round.
    QTest::newRow("too many to hold") << "cutoff"
                                      << "99999999999" << false;
  }
  void theTypedAccountAndMinutesAreChecked() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    // The field column picks the checker. An absent problem means the text is taken; the wording
    // of a refusal is not compared.
    const std::optional<QString> problem =
        field == QStringLiteral("cbu") ? cbuProblem(text) : cutoffProblem(text);
    QCOMPARE(!problem.has_value(), taken);
  }

  void cutoffLabels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    // 90 is not a whole number of hours and stays in minutes, while 120 / 60 gives 2 and is worded
    // in hours.
    QTest::newRow("minutes") << QStringLiteral("90")
                             << QStringLiteral("hasta 90 minutos antes del turno");
    QTest::newRow("hours") << QStringLiteral("120")
                           << QStringLiteral("hasta 2 horas antes del turno");
    // One hour needs the singular "hora".
    QTest::newRow("one hour") << QStringLiteral("60")
                              << QStringLiteral("hasta 1 hora antes del turno");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("en cualquier momento");
    // The label treats a negative period like zero, although policyOf sends such a number as
    // typed.
    QTest::newRow("negative") << QStringLiteral("-30") << QStringLiteral("en cualquier momento");
    // Text that is no number is worded as the default of 240 minutes, 4 hours, the same default
    // policyOf sends.
    QTest::newRow("not a number") << QStringLiteral("abc")
                                  << QStringLiteral("hasta 4 horas antes del turno");
    QTest::newRow("spaces around")
        << QStringLiteral(" 180 ") << QStringLiteral("hasta 3 horas antes del turno");
  }
  void cutoffLabels() {
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QCOMPARE(cutoffLabel(typed), label);
  }

  void thePolicyOfTheFields_data() {
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("deposit");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QJsonObject>("sent");
    // Takes the four values that differ between rows; the other keys repeat what the test puts in
    // the fields. The deposit is expected in hundredths, the period in minutes.
    const auto policy = [](int cutoff, qint64 cents, const char *currency, int percent) {
      return QJsonObject{{"cancellation_cutoff_minutes", cutoff},
                         {"allow_late_cancel", true},
                         {"booking_deposit_cents", cents},
                         {"booking_currency", currency},
                         {"payment_mode", "mp_only"},
                         {"deposit_type", "percent"},
                         {"deposit_percent", percent}};
    };
    // The deposit is typed in whole units and sent times 100: 5000 becomes 500000.
    QTest::newRow("as typed") << "90"
                              << "5000"
                              << "USD"
                              << "40" << policy(90, 500000, "USD", 40);
    // Outer spaces are dropped from the currency as well as from the numbers; 50 becomes 5000
    // cents.
    QTest::newRow("integers read with spaces") << " 90 "
                                               << " 50 "
                                               << " ARS "
                                               << " 45 " << policy(90, 5000, "ARS", 45);
    // Unreadable text gives 240 minutes, no deposit and 30 percent, and an empty currency gives
    // ARS.
    QTest::newRow("defaults for what reads as no number") << "x"
                                                          << "cincuenta"
                                                          << ""
                                                          << "" << policy(240, 0, "ARS", 30);
    // The cutoff has no lower bound here, in contrast to the percentage in the next rows.
    QTest::newRow("a negative cutoff as typed") << "-15"
                                                << "0"
                                                << "ARS"
                                                << "30" << policy(-15, 0, "ARS", 30);
    // The default of 30 is for text that is no number; a readable 0 is instead brought up to the
    // lowest share, 1.
    QTest::newRow("percent raised to 1") << "240"
                                         << "0"
                                         << "ARS"
                                         << "0" << policy(240, 0, "ARS", 1);
    // The upper end of the range: 250 is brought down to 100.
    QTest::newRow("percent lowered to 100") << "240"
                                            << "0"
                                            << "ARS"
                                            << "250" << policy(240, 0, "ARS", 100);
    // An amount too large to be accepted is sent as 0, the same as unreadable text, and not as
    // some largest amount.
    QTest::newRow("a deposit past any amount") << "240"
                                               << "99999999999999"
                                               << "ARS"
                                               << "30" << policy(240, 0, "ARS", 30);
  }
  void thePolicyOfTheFields() {
    QFETCH(QString, cutoff);
    QFETCH(QString, deposit);
    QFETCH(QString, currency);
    QFETCH(QString, percent);
    QFETCH(QJsonObject, sent);
    // storedDepositText holds a text that no row types, so the deposit is worked out from the
    // typed text and never taken from storedDepositCents.
    PolicyFields fields{.cutoff = cutoff,
                        .allowLateCancel = true,
                        .depositText = deposit,
                        .currency = currency,
                        .mode = QStringLiteral("mp_only"),
                        .depositType = QStringLiteral("percent"),
                        .percent = percent,
                        .storedDepositCents = 0,
                        .storedDepositText = QStringLiteral("unset")};
    QCOMPARE(policyOf(fields).toJson(), sent);
  }

  void aDepositLeftAloneKeepsItsCentavos() {
    ClubPolicyOut stored;
    // 5050 cents are shown as "50,50", with a decimal comma and two digits.
    stored.bookingDepositCents = 5050;
    PolicyFields fields = policyFieldsOf(stored);
    QCOMPARE(fields.depositText, QStringLiteral("50,50"));
    // The text still equals the stored one, so the stored cents are returned unchanged.
    QCOMPARE(policyOf(fields).bookingDepositCents, 5050);
    // A different text is read anew: 60 becomes 6000 cents.
    fields.depositText = QStringLiteral("60");
    QCOMPARE(policyOf(fields).bookingDepositCents, 6000);
    // Typing the original text back restores 5050. What counts is that the text equals the stored
    // one, not whether the field was ever touched.
    fields.depositText = QStringLiteral("50,50");
    QCOMPARE(policyOf(fields).bookingDepositCents, 5050);
  }

  void aPolicyWithoutCurrencyShowsDollars() {
    // The record has no booking_currency key. The dollars come from reading such a record; an
    // empty currency field, by contrast, makes policyOf send ARS.
    const ClubPolicyOut read = ClubPolicyOut::fromJson(
        QJsonObject{{"club_id", "club-demo"}, {"booking_deposit_cents", 0}});
    QCOMPARE(policyFieldsOf(read).currency, QStringLiteral("USD"));
  }

  // An amount is demanded when two things hold together: the mode collects a deposit and its type
  // is fixed. The last two rows each break one of these and pass with an empty amount.
  void theDepositCheck_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty fixed deposit") << depositMode << "fixed"
                                         << "" << true;
    QTest::newRow("zero fixed deposit") << depositMode << "fixed"
                                        << "0" << true;
    // 1 is enough, so the bound is above zero with no higher minimum.
    QTest::newRow("a fixed deposit") << depositMode << "fixed"
                                     << "1" << false;
    QTest::newRow("a share needs no amount") << depositMode << "percent"
                                             << "" << false;
    QTest::newRow("another mode") << "cash_only"
                                  << "fixed"
                                  << "" << false;
  }
  void theDepositCheck() {
    QFETCH(QString, mode);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    const PolicyFields fields{.depositText = amount, .mode = mode, .depositType = type};
    const std::optional<QString> problem = depositProblem(fields);
    QCOMPARE(problem.has_value(), refused);
    if (refused) {
      // An empty and a zero amount share one message, which therefore names both the need for an
      // amount and its bound.
      QCOMPARE(*problem, QStringLiteral("Ingresá el monto de la seña (mayor a 0)"));
    }
  }

  // The four rows are all the combinations of the two means; the line counts as active as soon as
  // one of them is on.
  void theMeansOfADeposit_data() {
    QTest::addColumn<bool>("mercadoPago");
    QTest::addColumn<bool>("transfers");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("start");
    QTest::newRow("both") << true << true << true
                          << QStringLiteral(
                                 "Medios activos para la seña: Mercado Pago y transferencia");
    QTest::newRow("Mercado Pago") << true << false << true
                                  << QStringLiteral("Medio activo para la seña: Mercado Pago.");
    QTest::newRow("transfers") << false << true << true
                               << QStringLiteral("Medio activo para la seña: transferencia");
    QTest::newRow("neither") << false << false << false
                             << QStringLiteral("Para cobrar la seña activá al menos un medio");
  }
  void theMeansOfADeposit() {
    QFETCH(bool, mercadoPago);
    QFETCH(bool, transfers);
    QFETCH(bool, active);
    QFETCH(QString, start);
    const DepositMeansLine line = depositMeansLine(mercadoPago, transfers);
    QCOMPARE(line.active, active);
    // Only the start of the line is fixed, since it may go on after it; a failure prints the whole
    // line.
    QVERIFY2(line.text.startsWith(start), qPrintable(line.text));
  }

  void theTransferSettings_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("cbu");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QJsonObject>("sent");
    // Alias and CBU are JSON values so that a row can expect a string or null. The holder, bank
    // and instructions are the same in each row: " Ana " is trimmed, while the blank bank name and
    // the unset instructions become null.
    const auto sent = [](bool enabled, QJsonValue alias, QJsonValue cbu) {
      return QJsonObject{{"enabled", enabled},
                         {"proof_verification", "ai"},
                         {"alias", alias},
                         {"cbu", cbu},
                         {"account_holder", "Ana"},
                         {"bank_name", QJsonValue::Null},
                         {"instructions", QJsonValue::Null}};
    };
    // One of the two is enough, and ten digits pass: transferProblem asks whether an account is
    // given, while cbuProblem is the check that counts digits.
    QTest::newRow("only a CBU") << true << ""
                                << "0000003100" << false
                                << sent(true, QJsonValue::Null, "0000003100");
    // A CBU of spaces counts as not given and is sent as null, not as an empty string; the alias
    // beside it is trimmed and satisfies the check.
    QTest::newRow("a CBU of spaces") << true << " mi.club "
                                     << "   " << false << sent(true, "mi.club", QJsonValue::Null);
    // The expected object is empty because the test returns after comparing the message, before
    // anything is converted.
    QTest::newRow("neither, switched on") << true << " "
                                          << "" << true << QJsonObject{};
    // With transfers off no account is needed, so the same empty fields pass and are sent as
    // nulls.
    QTest::newRow("neither, switched off")
        << false << ""
        << "" << false << sent(false, QJsonValue::Null, QJsonValue::Null);
  }
  void theTransferSettings() {
    QFETCH(bool, enabled);
    QFETCH(QString, alias);
    QFETCH(QString, cbu);
    QFETCH(bool, refused);
    QFETCH(QJsonObject, sent);
    const TransferFields fields{.enabled = enabled,
                                .proofVerification = QStringLiteral("ai"),
                                .alias = alias,
                                .cbu = cbu,
                                .accountHolder = QStringLiteral(" Ana "),
                                .bankName = QStringLiteral("  "),
                                .instructions = QString()};
    const std::optional<QString> problem = transferProblem(fields);
    QCOMPARE(problem.has_value(), refused);
    if (refused) {
      QCOMPARE(*problem,
               QStringLiteral("Cargá al menos un alias o CBU para aceptar transferencias"));
      return;
    }
    QCOMPARE(transferConfigOf(fields).toJson(), sent);
  }

  void aRecordWithoutProofCheckIsReviewedByTheClub() {
    // The record carries nothing but the club's id; the missing verification is read as "manual",
    // and review by the club also heads the list of choices.
    const TransferFields fields =
        transferFieldsOf(ClubTransferConfigOut::fromJson(QJsonObject{{"club_id", "club-demo"}}));
    QCOMPARE(fields.proofVerification, QStringLiteral("manual"));
    QCOMPARE(proofVerificationChoices().first().title, QStringLiteral("La revisa el club"));
  }

  void theClubsData_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("problem");
    // A missing zone and an unknown one share this message.
    const QString badZone =
        QStringLiteral("Zona horaria inválida: usá un nombre como America/Argentina/Buenos_Aires");
    QTest::newRow("a name and a known zone") << " Club Sur "
                                             << "America/Argentina/Cordoba" << QString();
    // The spaces are trimmed before the zone is looked up, and zones outside Argentina are
    // accepted.
    QTest::newRow("a zone with spaces around") << "Club"
                                               << " Europe/Madrid " << QString();
    QTest::newRow("no name") << "   "
                             << "America/Argentina/Buenos_Aires"
                             << QStringLiteral("Ingresá el nombre del club");
    QTest::newRow("no zone") << "Club"
                             << "" << badZone;
    // Well formed but absent from the time zone database, so the name has to be looked up and not
    // just matched against a pattern.
    QTest::newRow("an unknown zone") << "Club"
                                     << "America/La_Plata" << badZone;
  }
  void theClubsData() {
    QFETCH(QString, name);
    QFETCH(QString, zone);
    QFETCH(QString, problem);
    // No problem is compared as an empty string, which is why the accepted rows expect QString().
    QCOMPARE(clubDataProblem(name, zone).value_or(QString()), problem);
  }

  // held is what the slots show, saved what the service has, and stored what would be sent.
  // Changes are judged on the closed-up list, not on the slots.
  void thePaletteToStore_data() {
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("changed");
    // Closed up, the slots equal the saved list, so a palette just saved counts as unchanged even
    // though its gap is still on screen.
    QTest::newRow("gaps closed up")
        << QStringList{"#112233", "", "#445566", ""} << QStringList{"#112233", "#445566"}
        << QStringList{"#112233", "#445566"} << false;
    // Case is ignored in the comparison alone; the list to store keeps the lower-case letters as
    // held.
    QTest::newRow("letter case does not count")
        << QStringList{"#aabbcc", "", "", ""} << QStringList{"#AABBCC"} << QStringList{"#aabbcc"}
        << false;
    QTest::newRow("another colour") << QStringList{"#AABBCD", "", "", ""} << QStringList{"#AABBCC"}
                                    << QStringList{"#AABBCD"} << true;
    QTest::newRow("one more") << QStringList{"#AABBCC", "#000000", "", ""} << QStringList{"#AABBCC"}
                              << QStringList{"#AABBCC", "#000000"} << true;
    // Clearing all slots is a change that can be saved, as an empty list.
    QTest::newRow("all emptied") << QStringList{"", "", "", ""} << QStringList{"#AABBCC"}
                                 << QStringList{} << true;
  }
  void thePaletteToStore() {
    QFETCH(QStringList, held);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, stored);
    QFETCH(bool, changed);
    const PaletteSlots cells = slotsOf(held);
    QCOMPARE(paletteOf(cells), stored);
    QCOMPARE(paletteChanged(cells, saved), changed);
  }

  void aStoredPaletteFillsTheFirstFourSlots() {
    // The fifth colour is dropped and the order of the first four kept. Texts like "#1" pass
    // through, so slotsOf does not check the form of a colour.
    const PaletteSlots cells = slotsOf({"#1", "#2", "#3", "#4", "#5"});
    QCOMPARE(paletteOf(cells), (QStringList{"#1", "#2", "#3", "#4"}));
    // A shorter list leaves the remaining slots empty; here that is all four.
    QVERIFY(allEmpty(slotsOf({})));
  }

  // The editor's text is brought to one form, "#" and six upper-case digits, or yields nothing.
  void theEditorsHex_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lower case") << "#a1b2c3"
                                << "#A1B2C3";
    QTest::newRow("without #") << "a1b2c3"
                               << "#A1B2C3";
    // A short text is refused, not padded to six digits.
    QTest::newRow("five digits") << "#a1b2c" << QString();
    // All six places are filled, but g is no hexadecimal digit.
    QTest::newRow("not hex") << "#a1b2cg" << QString();
    QTest::newRow("empty") << "" << QString();
  }
  void theEditorsHex() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(normalizedHex(typed).value_or(QString()), stored);
  }

  void uploadFailures_data() {
    // The asset travels through the table as an int and is cast back to BrandAsset for the call.
    QTest::addColumn<int>("asset");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("text");
    const QJsonObject detail{{"detail", "Formato no soportado"}};
    // Status 503 takes precedence: the body has a detail, yet the fixed text about uploads not
    // being configured is shown.
    QTest::newRow("no uploads on the service")
        << int(BrandAsset::logo) << 503 << QJsonValue(detail)
        << QStringLiteral("Subida de archivos no configurada en el servidor");
    // For other statuses the service's own detail is shown word for word.
    QTest::newRow("the service's detail") << int(BrandAsset::icon) << 422 << QJsonValue(detail)
                                          << QStringLiteral("Formato no soportado");
    // The body is a bare string, not an object, so it holds no detail and is not shown; the text
    // falls back to one that names the asset.
    QTest::newRow("logo without detail") << int(BrandAsset::logo) << 500 << QJsonValue("caído")
                                         << QStringLiteral("No se pudo subir el logo");
    // An object without the detail key falls back in the same way, here with the wording for the
    // icon.
    QTest::newRow("icon without detail")
        << int(BrandAsset::icon) << 413 << QJsonValue(QJsonObject{})
        << QStringLiteral("No se pudo subir el ícono");
  }
  void uploadFailures() {
    QFETCH(int, asset);
    QFETCH(int, status);
    QFETCH(QJsonValue, body);
    QFETCH(QString, text);
    QCOMPARE(uploadFailureText(answered(status, body), BrandAsset(asset)), text);
  }

  void failuresThatAreNoRequest() {
    // An exception that is no RequestFailure is shown by its own what() text, without the fallback
    // for the logo.
    const auto failure = std::make_exception_ptr(std::runtime_error("disco lleno"));
    QCOMPARE(uploadFailureText(failure, BrandAsset::logo), QStringLiteral("disco lleno"));
    // The palette has its own fallback text when an answered failure carries no detail.
    QCOMPARE(paletteFailureText(answered(500, QJsonObject{})),
             QStringLiteral("No se pudo guardar la paleta"));
  }
};

QTEST_MAIN(TestClubSettingsRules)
#include "test_club_settings_rules.moc"
