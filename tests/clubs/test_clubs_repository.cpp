/*
 * Checks the clubs repository against a local fake service: which request an operation sends, and
 * what it makes of the answer. Operations are wrapped as Call values, so that tables can hold them
 * as data next to the method, path and body expected. The slots set the fake's answer first, then
 * run the operation on a fresh repository and inspect the result or what the fake received. Other
 * tests cover answers that are ignored or refused, service errors handed on to the caller, and a
 * call that outlives its repository.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/clubs_repository.h"
#include "support/fake_service.h"
#include "support/repository_table.h"
#include "support/service_json.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>

namespace {

using Call = RepositoryCall<ClubsRepository>;

// Gives operations with different result types one common type, which a test column needs. The
// lambdas take auto & so that the rows need not name the repository.
template <class F> Call call(F run) {
  return operation<ClubsRepository>(run);
}

// An id that needs encoding: a raw "/" would reach another path, a space breaks the request.
const QString clubId = QStringLiteral("club 7/ñ?");
// The space becomes %20, "/" becomes %2F, "?" becomes %3F, and ñ, two bytes in UTF-8, becomes
// %C3%B1; letters and digits stay. Being written out rather than computed, it checks the encoding
// independently.
const QString encodedClubPath = QStringLiteral("/clubs/club%207%2F%C3%B1%3F");

const char imageBytes[] = "\x89PNG\r\n\x1a\n\0\xff binary";
// The length is passed because the data holds a zero byte: taken as a C string it would end after
// 8 bytes. sizeof counts 18 with the closing zero, so 17 bytes are kept.
const QByteArray image(imageBytes, sizeof imageBytes - 1);

// The "pending" status lets recordAnswersAreRead() see that the status was really read, since a
// record without one counts as verified.
QJsonObject clubAnswer() {
  return clubJson({{"id", clubId}, {"name", "Padel Norte"}, {"verification_status", "pending"}});
}
// Depends on clubId. Globals of one source file that are set up at run time follow the order they
// are written in, so this must stay below it.
const QJsonObject settingsAnswer{{"club_id", clubId}};

using Sent = SentBody;

} // namespace

// Makes Call usable with addColumn() and QFETCH. It names an alias from the unnamed namespace but
// must itself stand at global scope.
Q_DECLARE_METATYPE(Call)

class TestClubsRepository : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Returned by value with a client of its own, so the calls below run on a temporary;
  // callOutlivesItsRepository() covers what that demands.
  ClubsRepository repository() const {
    return ClubsRepository(buildHttpClient(fake_->baseUrl(), QStringLiteral("tok")));
  }

private slots:
  // Qt Test calls this before each row as well as each test, so request counts start at zero every
  // time.
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // Each row gives an operation, the one request it must send and an answer good enough for it to
  // finish. A new repository operation needs a row here to have its request checked.
  void sendsOneRequestPerOperation_data() {
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Sent>("sent");
    // Compared as parsed JSON: a key sent as null is not the same as a key left out.
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QJsonObject>("answer");

    // Expected where an optional field was left unset yet its key is still sent.
    const QJsonValue null(QJsonValue::Null);
    const QJsonObject none;
    QTest::newRow("getClub") << call([](auto &r) { return r.getClub(clubId); }) << "GET"
                             << encodedClubPath << Sent::nothing << none << clubAnswer();
    QTest::newRow("createClub with contacts")
        << call([](auto &r) {
             // No timezone is given here, yet the body expected below holds Buenos Aires: the
             // value comes from a default, not from the caller.
             return r.createClub({.name = "Padel Norte",
                                  .city = "Rosario",
                                  .password = "s3cret",
                                  .instagram = QString("@norte"),
                                  .facebook = QString("padelnorte"),
                                  .whatsapp = QString("+54 341")});
           })
        << "POST"
        << "/clubs" << Sent::json
        << QJsonObject{{"name", "Padel Norte"}, {"city", "Rosario"},
                       {"password", "s3cret"},  {"timezone", "America/Argentina/Buenos_Aires"},
                       {"instagram", "@norte"}, {"facebook", "padelnorte"},
                       {"whatsapp", "+54 341"}}
        << clubAnswer();
    // Contacts left unset go out as null keys, so dropping them from the body would fail this row.
    QTest::newRow("createClub without contacts")
        << call([](auto &r) {
             return r.createClub({.name = "Padel Norte", .city = "Rosario", .password = "s3cret"});
           })
        << "POST"
        << "/clubs" << Sent::json
        << QJsonObject{{"name", "Padel Norte"}, {"city", "Rosario"},
                       {"password", "s3cret"},  {"timezone", "America/Argentina/Buenos_Aires"},
                       {"instagram", null},     {"facebook", null},
                       {"whatsapp", null}}
        << clubAnswer();
    // Only these three keys are expected: an update through this call sends no contacts, not even
    // as null.
    QTest::newRow("updateClub") << call([](auto &r) {
      return r.updateClub(
          clubId,
          {.name = "Padel Sur", .city = "Córdoba", .timezone = "America/Argentina/Cordoba"});
    }) << "PUT" << encodedClubPath
                                << Sent::json
                                << QJsonObject{{"name", "Padel Sur"},
                                               {"city", "Córdoba"},
                                               {"timezone", "America/Argentina/Cordoba"}}
                                << clubAnswer();
    // The empty answer object is enough, as a delete does not read a record from it.
    QTest::newRow("deleteClub") << call([](auto &r) { return r.deleteClub(clubId); }) << "DELETE"
                                << encodedClubPath << Sent::nothing << none << none;
    // The two groups of unset fields differ: contacts are sent as null, while the access token,
    // public key and deposit are left out altogether.
    QTest::newRow("completeOnboarding cash only") << call([](auto &r) {
      return r.completeOnboarding(clubId,
                                  {.facebook = QString("padelnorte"), .paymentMode = "cash_only"});
    }) << "PUT" << encodedClubPath + "/onboarding" << Sent::json
                                                  << QJsonObject{{"instagram", null},
                                                                 {"facebook", "padelnorte"},
                                                                 {"whatsapp", null},
                                                                 {"payment_mode", "cash_only"}}
                                                  << clubAnswer();
    // With the payment fields set, their three keys appear, and the deposit goes as a plain number
    // of cents, 150000. Facebook is unset and still sent as null.
    QTest::newRow("completeOnboarding with Mercado Pago and deposit")
        << call([](auto &r) {
             return r.completeOnboarding(clubId, {.instagram = QString("@norte"),
                                                  .whatsapp = QString("+54 341"),
                                                  .paymentMode = "cash_with_deposit",
                                                  .mpAccessToken = QString("APP_USR-1"),
                                                  .mpPublicKey = QString("pk-1"),
                                                  .bookingDepositCents = qint64(150000)});
           })
        << "PUT" << encodedClubPath + "/onboarding" << Sent::json
        << QJsonObject{{"instagram", "@norte"},          {"facebook", null},
                       {"whatsapp", "+54 341"},          {"payment_mode", "cash_with_deposit"},
                       {"mp_access_token", "APP_USR-1"}, {"mp_public_key", "pk-1"},
                       {"booking_deposit_cents", 150000}}
        << clubAnswer();
    QTest::newRow("setVisibility") << call([](auto &r) { return r.setVisibility(clubId, false); })
                                   << "PATCH" << encodedClubPath + "/visibility" << Sent::json
                                   << QJsonObject{{"is_visible", false}} << clubAnswer();
    // The list of colours is wrapped in an object under brand_colors instead of being sent as a
    // bare array.
    QTest::newRow("updateBrandColors")
        << call([](auto &r) {
             return r.updateBrandColors(clubId, {"#112233", "#AABBCC"});
           })
        << "PUT" << encodedClubPath + "/brand-colors" << Sent::json
        << QJsonObject{{"brand_colors", QJsonArray{"#112233", "#AABBCC"}}} << clubAnswer();
    QTest::newRow("setLogoUrl") << call([](auto &r) {
      return r.setLogoUrl(clubId, "https://cdn.club.ar/l.png");
    }) << "PUT" << encodedClubPath + "/logo/url"
                                << Sent::json
                                << QJsonObject{{"logo_url", "https://cdn.club.ar/l.png"}}
                                << clubAnswer();
    QTest::newRow("setIconUrl") << call([](auto &r) {
      return r.setIconUrl(clubId, "https://cdn.club.ar/i.png");
    }) << "PUT" << encodedClubPath + "/icon/url"
                                << Sent::json
                                << QJsonObject{{"icon_url", "https://cdn.club.ar/i.png"}}
                                << clubAnswer();
    // The JSON body stays empty because the upload rows are marked as bytes; what was sent is
    // compared with image instead.
    QTest::newRow("uploadLogoDirect")
        << call([](auto &r) { return r.uploadLogoDirect(clubId, image); }) << "POST"
        << encodedClubPath + "/logo/upload" << Sent::bytes << none << clubAnswer();
    QTest::newRow("uploadIconDirect")
        << call([](auto &r) { return r.uploadIconDirect(clubId, image); }) << "POST"
        << encodedClubPath + "/icon/upload" << Sent::bytes << none << clubAnswer();
    QTest::newRow("deleteLogo") << call([](auto &r) { return r.deleteLogo(clubId); }) << "DELETE"
                                << encodedClubPath + "/logo" << Sent::nothing << none << none;
    QTest::newRow("deleteIcon") << call([](auto &r) { return r.deleteIcon(clubId); }) << "DELETE"
                                << encodedClubPath + "/icon" << Sent::nothing << none << none;
    // An answer with only club_id is enough here, so the other policy fields must be allowed to be
    // absent when the record is read.
    QTest::newRow("getPolicy") << call([](auto &r) { return r.getPolicy(clubId); }) << "GET"
                               << encodedClubPath + "/policy" << Sent::nothing << none
                               << settingsAnswer;
    QTest::newRow("updatePolicy") << call([](auto &r) {
      // Seven fields are set and seven keys expected; the club's id travels in the path alone. The
      // deposit in cents is sent even though the type is percent.
      ClubPolicyOut policy;
      policy.cancellationCutoffMinutes = 120;
      policy.allowLateCancel = true;
      policy.bookingDepositCents = 50000;
      policy.bookingCurrency = "ARS";
      policy.paymentMode = "mp_and_cash";
      policy.depositType = "percent";
      policy.depositPercent = 40;
      return r.updatePolicy(clubId, policy);
    }) << "PUT" << encodedClubPath + "/policy"
                                  << Sent::json
                                  << QJsonObject{{"cancellation_cutoff_minutes", 120},
                                                 {"allow_late_cancel", true},
                                                 {"booking_deposit_cents", 50000},
                                                 {"booking_currency", "ARS"},
                                                 {"payment_mode", "mp_and_cash"},
                                                 {"deposit_type", "percent"},
                                                 {"deposit_percent", 40}}
                                  << settingsAnswer;
    // Succeeds on an answer without keys, so this operation must not insist on finding one.
    QTest::newRow("getCheckoutConfig")
        << call([](auto &r) { return r.getCheckoutConfig(clubId); }) << "GET"
        << encodedClubPath + "/checkout-config" << Sent::nothing << none << none;
    QTest::newRow("getPaymentProvider")
        << call([](auto &r) { return r.getPaymentProvider(clubId); }) << "GET"
        << encodedClubPath + "/payment-provider" << Sent::nothing << none << settingsAnswer;
    // The keys are access_token and public_key here, but mp_access_token and mp_public_key in
    // completeOnboarding.
    QTest::newRow("updatePaymentProvider")
        << call([](auto &r) {
             return r.updatePaymentProvider(clubId,
                                            {.accessToken = "APP_USR-9", .publicKey = "pk-9"});
           })
        << "PUT" << encodedClubPath + "/payment-provider" << Sent::json
        << QJsonObject{{"access_token", "APP_USR-9"}, {"public_key", "pk-9"}} << settingsAnswer;
    QTest::newRow("removePaymentProvider")
        << call([](auto &r) { return r.removePaymentProvider(clubId); }) << "DELETE"
        << encodedClubPath + "/payment-provider" << Sent::nothing << none << none;
    QTest::newRow("getTransferConfig")
        << call([](auto &r) { return r.getTransferConfig(clubId); }) << "GET"
        << encodedClubPath + "/transfer-config" << Sent::nothing << none << settingsAnswer;
    QTest::newRow("updateTransferConfig with texts")
        << call([](auto &r) {
             return r.updateTransferConfig(clubId,
                                           {.enabled = true,
                                            .proofVerification = "ai",
                                            .alias = QString("padel.norte"),
                                            .cbu = QString("0170000000000000000001"),
                                            .accountHolder = QString("Padel Norte SRL"),
                                            .bankName = QString("Galicia"),
                                            .instructions = QString("Mandá el comprobante")});
           })
        << "PUT" << encodedClubPath + "/transfer-config" << Sent::json
        << QJsonObject{{"enabled", true},
                       {"proof_verification", "ai"},
                       {"alias", "padel.norte"},
                       {"cbu", "0170000000000000000001"},
                       {"account_holder", "Padel Norte SRL"},
                       {"bank_name", "Galicia"},
                       {"instructions", "Mandá el comprobante"}}
        << settingsAnswer;
    // The five texts left unset are sent as null, next to the two fields that are given. An update
    // meant for the switch alone therefore carries null for the texts as well.
    QTest::newRow("updateTransferConfig without texts")
        << call([](auto &r) {
             return r.updateTransferConfig(clubId,
                                           {.enabled = false, .proofVerification = "manual"});
           })
        << "PUT" << encodedClubPath + "/transfer-config" << Sent::json
        << QJsonObject{{"enabled", false},    {"proof_verification", "manual"}, {"alias", null},
                       {"cbu", null},         {"account_holder", null},         {"bank_name", null},
                       {"instructions", null}}
        << settingsAnswer;
    QTest::newRow("getWhatsappConfig")
        << call([](auto &r) { return r.getWhatsappConfig(clubId); }) << "GET"
        << encodedClubPath + "/whatsapp-config" << Sent::nothing << none << settingsAnswer;
    QTest::newRow("updateWhatsappConfig") << call([](auto &r) {
      return r.updateWhatsappConfig(clubId, {.enabled = true,
                                             .phoneNumberId = QString("1098"),
                                             .agentDisplayName = QString("Sofi"),
                                             .waitlistNoticesEnabled = true});
    }) << "PUT" << encodedClubPath + "/whatsapp-config"
                                          << Sent::json
                                          << QJsonObject{{"enabled", true},
                                                         {"phone_number_id", "1098"},
                                                         {"display_phone_number", null},
                                                         {"agent_display_name", "Sofi"},
                                                         {"greeting", null},
                                                         {"waitlist_notices_enabled", true}}
                                          << settingsAnswer;
    QTest::newRow("testWhatsappConfig")
        << call([](auto &r) { return r.testWhatsappConfig(clubId); }) << "POST"
        << encodedClubPath + "/whatsapp-config/test" << Sent::nothing << none
        << QJsonObject{{"ok", true}};
    QTest::newRow("startWhatsappEmbeddedSignup")
        << call([](auto &r) { return r.startWhatsappEmbeddedSignup(clubId); }) << "POST"
        << encodedClubPath + "/whatsapp/embedded-signup/start" << Sent::nothing << none
        << QJsonObject{{"connect_url", "https://wa.example/connect"}};
  }
  void sendsOneRequestPerOperation() {
    QFETCH(Call, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(Sent, sent);
    QFETCH(QJsonObject, body);
    QFETCH(QJsonObject, answer);
    fake_->on(method, path).reply(200, answer);

    // The result is dropped: this test is about the request, and recordAnswersAreRead() looks at
    // values read from answers.
    runTask(operation(repository()));

    // image is passed for each row, though it matters only to those marked as bytes.
    verifyOneRequest(*fake_, {method, path, std::nullopt, sent, body, image});
    // A failed check inside the helper returns from the helper only. Without this test the slot
    // would go on and might ask for a last request that was never made.
    if (QTest::currentTestFailed()) {
      return;
    }
    // A request without a body does not say it carries JSON either.
    if (sent == Sent::nothing) {
      QVERIFY(!fake_->lastRequest().header("Content-Type").contains("json"));
    }
  }

  void recordAnswersAreRead() {
    fake_->on("GET", encodedClubPath).reply(200, clubAnswer());
    const ClubOut club = runTask(repository().getClub(clubId));
    QCOMPARE(club.id, clubId);
    QCOMPARE(club.name, QStringLiteral("Padel Norte"));
    QVERIFY(!club.isVerified());

    // A verdict of false is still a normal result, and the object is handed over whole, including
    // a key such as extra.
    const QJsonObject verdict{{"ok", false}, {"detail", "Token vencido"}, {"extra", 3}};
    fake_->on("POST", encodedClubPath + "/whatsapp-config/test").reply(200, verdict);
    QCOMPARE(runTask(repository().testWhatsappConfig(clubId)), verdict);
  }

  // An answer without connect_url, or with null there, gives an empty string, so callers have to
  // test for it. An answer without a body is an error instead, as
  // answerWithoutBodyFailsARecordOperation() shows.
  void embeddedSignupGivesTheConnectUrl_data() {
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("given") << QJsonObject{{"connect_url", "https://wa.example/c?x=1"}}
                           << "https://wa.example/c?x=1";
    QTest::newRow("absent") << QJsonObject{{"state", "started"}} << "";
    QTest::newRow("null") << QJsonObject{{"connect_url", QJsonValue::Null}} << "";
  }
  void embeddedSignupGivesTheConnectUrl() {
    QFETCH(QJsonObject, answer);
    QFETCH(QString, expected);
    fake_->on("POST", encodedClubPath + "/whatsapp/embedded-signup/start").reply(200, answer);
    const QString url = runTask(repository().startWhatsappEmbeddedSignup(clubId));
    QCOMPARE(url, expected);
  }

  void deletesSucceedWhateverTheBody_data() {
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    // Four operations crossed with four answers make 16 rows, named like "deleteLogo, 202 with
    // text".
    const struct {
      const char *name;
      Call operation;
      QString path;
    } deletes[] = {
        {"deleteClub", call([](auto &r) { return r.deleteClub(clubId); }), encodedClubPath},
        {"deleteLogo", call([](auto &r) { return r.deleteLogo(clubId); }),
         encodedClubPath + "/logo"},
        {"deleteIcon", call([](auto &r) { return r.deleteIcon(clubId); }),
         encodedClubPath + "/icon"},
        {"removePaymentProvider", call([](auto &r) { return r.removePaymentProvider(clubId); }),
         encodedClubPath + "/payment-provider"},
    };
    // The broken JSON comes with a JSON content type, so a delete that tried to parse its answer
    // would fail that row.
    const struct {
      const char *name;
      int status;
      QByteArray body;
      QByteArray contentType;
    } answers[] = {
        {"204 without body", 204, {}, {}},
        {"200 with an object", 200, R"({"deleted":true})", "application/json"},
        {"200 with broken JSON", 200, "{not json", "application/json"},
        {"202 with text", 202, "ok", "text/plain"},
    };
    for (const auto &remove : deletes) {
      for (const auto &answer : answers) {
        QTest::addRow("%s, %s", remove.name, answer.name)
            << remove.operation << remove.path << answer.status << answer.body
            << answer.contentType;
      }
    }
  }
  void deletesSucceedWhateverTheBody() {
    QFETCH(Call, operation);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    fake_->on("DELETE", path).reply(status, body, contentType);
    runTask(operation(repository()));
    QCOMPARE(fake_->requestsTo("DELETE", path).size(), 1);
  }

  // The rows vary in status and content type, but the body is empty in each, and that emptiness
  // must fail: a 2xx status alone does not satisfy an operation that returns something.
  void answerWithoutBodyFailsARecordOperation_data() {
    QTest::addColumn<Call>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("getClub, 200 JSON") << call([](auto &r) { return r.getClub(clubId); }) << "GET"
                                       << encodedClubPath << 200 << QByteArray("application/json");
    QTest::newRow("getClub, 204") << call([](auto &r) { return r.getClub(clubId); }) << "GET"
                                  << encodedClubPath << 204 << QByteArray();
    QTest::newRow("setVisibility, 200 text")
        << call([](auto &r) { return r.setVisibility(clubId, true); }) << "PATCH"
        << encodedClubPath + "/visibility" << 200 << QByteArray("text/plain");
    QTest::newRow("getPolicy, 204") << call([](auto &r) { return r.getPolicy(clubId); }) << "GET"
                                    << encodedClubPath + "/policy" << 204 << QByteArray();
    QTest::newRow("uploadLogoDirect, 200 JSON")
        << call([](auto &r) { return r.uploadLogoDirect(clubId, image); }) << "POST"
        << encodedClubPath + "/logo/upload" << 200 << QByteArray("application/json");
    QTest::newRow("testWhatsappConfig, 204")
        << call([](auto &r) { return r.testWhatsappConfig(clubId); }) << "POST"
        << encodedClubPath + "/whatsapp-config/test" << 204 << QByteArray();
    QTest::newRow("startWhatsappEmbeddedSignup, 204")
        << call([](auto &r) { return r.startWhatsappEmbeddedSignup(clubId); }) << "POST"
        << encodedClubPath + "/whatsapp/embedded-signup/start" << 204 << QByteArray();
  }
  void answerWithoutBodyFailsARecordOperation() {
    QFETCH(Call, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    fake_->on(method, path).reply(status, QByteArray(), contentType);
    // failureOf() hands back the error, so that its fields can be examined once its type is known.
    const FormatError failure = failureOf<FormatError>(operation(repository()));
    // The error names the answer as a whole, not a record type, as there was nothing to read a
    // field from.
    QCOMPARE(failure.record(), QStringLiteral("answer"));
  }

  void answerOfAnotherShapeFails_data() {
    QTest::addColumn<QByteArray>("body");
    // The list holds an object, but the object is expected at the top level.
    QTest::newRow("a list") << QByteArray(R"([{"id":"c"}])");
    // Has the same keys as the next row except the name, so the absent name is what makes it fail.
    QTest::newRow("a record missing its name")
        << QByteArray(R"({"id":"c","city":"Rosario","timezone":"UTC","created_at":"2025-01-01"})");
    // The name is there this time, so the failure comes from created_at: "ayer" is text but does
    // not read as a date.
    QTest::newRow("a date that is no date")
        << QByteArray(R"({"id":"c","name":"N","city":"R","timezone":"UTC","created_at":"ayer"})");
  }
  void answerOfAnotherShapeFails() {
    QFETCH(QByteArray, body);
    fake_->on("GET", encodedClubPath).reply(200, body, "application/json");
    failureOf<FormatError>(repository().getClub(clubId));
  }

  void serviceFailureReachesTheCallerUnchanged() {
    fake_->on("PUT", encodedClubPath + "/policy")
        .reply(422, QJsonObject{{"detail", "deposit_percent fuera de rango"}});
    // The policy is left at its defaults, since the fake answers 422 whatever the body holds.
    const auto failure = failureOf<RequestFailure>(repository().updatePolicy(clubId, {}));
    QCOMPARE(failure.kind(), RequestFailure::Kind::badResponse);
    // Status and body both stay reachable through the error, so a caller can show the service's
    // own detail text.
    QCOMPARE(failure.statusCode(), std::optional<int>(422));
    QCOMPARE(failure.response()->object().value("detail").toString(),
             QStringLiteral("deposit_percent fuera de rango"));
    // A single request shows that a refused call is not sent again.
    QCOMPARE(fake_->requests().size(), 1);
  }

  // The repository may be a temporary (read from its provider for one call): the call must
  // keep what it needs by itself until the answer arrives.
  void callOutlivesItsRepository() {
    fake_->on("GET", encodedClubPath).reply(200, clubAnswer());
    // The temporary repository is gone at the end of this statement while the answer is still to
    // come. A coroutine that went back to the repository's members after being suspended would
    // then read a destroyed object.
    PendingTask<ClubOut> pending(repository().getClub(clubId));
    QTRY_VERIFY(pending.isDone());
    QCOMPARE(pending.value().name, QStringLiteral("Padel Norte"));
  }
};

QTEST_MAIN(TestClubsRepository)
#include "test_clubs_repository.moc"
