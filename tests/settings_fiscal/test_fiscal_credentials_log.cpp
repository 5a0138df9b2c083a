// The invoicing certificate and its private key leave no trace in what the panel logs or shows,
// whatever the service answers to a request that carried them.
#include "core/errors/error_message.h"
#include "core/http/build_http_client.h"
#include "core/http/log_redaction.h"
#include "core/ui/action.h"
#include "repositories/clubs_repository.h"
#include "screens/settings/fiscal_config_rules.h"
#include "support/fake_service.h"
#include "support/log_capture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <memory>

namespace {

// Checks that credentials sent to the invoicing service cannot be read back from the log or from
// the failure given to the user. Each test scripts a local fake service, starts a log capture,
// sends a generated certificate and key through the real repository and action code, and waits for
// the outcome. The collected texts then go through leakIn, which compares them with the lines of
// those same two blocks. The blocks are file-level constants, so the sender and the leak check
// always speak of the same values.
const QString loggedClubId = QStringLiteral("club-1");
const QString configPath = QStringLiteral("/clubs/club-1/fiscal-config");

// A PEM block of `label` around random lines, as ARCA's tools write them.
QString pemBlock(const char *label, int bytes) {
  // The generator is seeded with the byte count, so the block is random-looking yet identical on
  // each run, and a failure can be reproduced. Two blocks need different sizes to differ in
  // content: 700 bytes become 936 base64 characters, which makes 14 full lines of 64 and a last
  // one of 40.
  QByteArray random(bytes, Qt::Uninitialized);
  QRandomGenerator generator(bytes);
  for (char &byte : random) {
    byte = char(generator.bounded(256));
  }
  const QByteArray base64 = random.toBase64();
  QString text = QStringLiteral("-----BEGIN %1-----\n").arg(QLatin1StringView(label));
  for (qsizetype at = 0; at < base64.size(); at += 64) {
    text += QString::fromLatin1(base64.mid(at, 64)) + u'\n';
  }
  return text + QStringLiteral("-----END %1-----").arg(QLatin1StringView(label));
}

const QString certificate = pemBlock("CERTIFICATE", 700);
const QString privateKey = pemBlock("PRIVATE KEY", 900);

// The lines of both blocks between their markers: any of them in a text is a leak.
QStringList secretLines() {
  QStringList lines;
  for (const QString &block : {certificate, privateKey}) {
    for (const QString &line : block.split(u'\n')) {
      // Markers are left out here because they are not secret in themselves, and leakIn looks for
      // the opening ones separately. The minimum of 16 characters keeps a very short last line
      // from matching unrelated text by chance.
      if (!line.startsWith(QStringLiteral("-----")) && line.size() >= 16) {
        lines.append(line);
      }
    }
  }
  return lines;
}

// Returns the whole offending text instead of a bool, so a failed QCOMPARE against an empty
// QString prints what leaked. A text that matches is never empty, so an empty result can only mean
// that nothing matched.
QString leakIn(const QStringList &texts) {
  for (const QString &text : texts) {
    for (const QString &line : secretLines()) {
      if (text.contains(line)) {
        return text;
      }
    }
    // An opening marker counts as a leak even with no body line beside it, so masking has to
    // remove the marker along with the contents.
    if (text.contains(QStringLiteral("BEGIN PRIVATE KEY")) ||
        text.contains(QStringLiteral("BEGIN CERTIFICATE"))) {
      return text;
    }
  }
  return {};
}

enum class Echo { validationInput, detailText, plainText, cutDetail };

// Sends both credentials as the invoicing page does, as an action of `owner`; `failed` gets the
// failure, `stored` whether the answer holds a certificate.
void sendCredentials(const QString &baseUrl, QObject &owner, ActionBusy &saving,
                     std::optional<ActionFailure> &failed, bool &stored) {
  FiscalConfigDraft draft;
  draft.certPem = certificate;
  draft.keyPem = privateKey;
  const QJsonObject body = fiscalConfigPayload(draft, std::nullopt);
  const auto clubs =
      std::make_shared<ClubsRepository>(buildHttpClient(baseUrl, QStringLiteral("tok")));
  // The task holds the repository through its own shared pointer, so it outlives this function.
  // `stored` and `failed` are captured by reference: the caller must keep them alive until one of
  // the callbacks has run, which the tests do by waiting with QTRY_VERIFY.
  runAction(
      &owner, saving, [clubs, body] { return clubs->updateFiscalConfig(loggedClubId, body); },
      [&stored](const ClubFiscalConfigOut &answer) { stored = answer.hasCertificate; },
      [&failed](const ActionFailure &failure) { failed = failure; });
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace that holds Echo.
Q_DECLARE_METATYPE(Echo)

class TestFiscalCredentialsLog : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

private slots:
  void init() {
    // Redaction state is reached through static calls and so outlasts a single row. Clearing it
    // first keeps a row from passing thanks to what an earlier one left behind, since all rows
    // send the same credentials.
    LogRedaction::forgetSecrets();
    fake_ = std::make_unique<FakeService>();
  }
  void cleanup() { fake_.reset(); }

  void anEchoedCertificateIsNeverLoggedNorShown_data() {
    QTest::addColumn<Echo>("echo");
    QTest::newRow("a validation error quoting the input") << Echo::validationInput;
    QTest::newRow("a detail quoting the key") << Echo::detailText;
    QTest::newRow("a plain text answer") << Echo::plainText;
    QTest::newRow("a detail cut inside the certificate") << Echo::cutDetail;
  }
  void anEchoedCertificateIsNeverLoggedNorShown() {
    QFETCH(Echo, echo);
    // The handler echoes what it parsed from the request, not the constants, so the values have
    // been through JSON both ways, line breaks included.
    fake_->on("PUT", configPath)
        .respond([echo](const RecordedRequest &request, FakeAnswer &answer) {
          const QJsonObject sent = request.jsonObject();
          const QString cert = sent.value(QStringLiteral("cert_pem")).toString();
          const QString key = sent.value(QStringLiteral("key_pem")).toString();
          switch (echo) {
          case Echo::validationInput:
            // Here `detail` is a list of objects and the certificate sits in a nested field, next
            // to a harmless message.
            answer.reply(
                422,
                QJsonObject{{QStringLiteral("detail"),
                             QJsonArray{QJsonObject{
                                 {QStringLiteral("loc"),
                                  QJsonArray{QStringLiteral("body"), QStringLiteral("cert_pem")}},
                                 {QStringLiteral("msg"), QStringLiteral("no es PEM")},
                                 {QStringLiteral("input"), cert}}}}});
            break;
          case Echo::detailText:
            answer.reply(400, QJsonObject{{QStringLiteral("detail"),
                                           QStringLiteral("La clave no firma: ") + key}});
            break;
          case Echo::plainText:
            // This body is not JSON, so masking that only looks at known JSON fields would miss
            // it.
            answer.reply(500, (QStringLiteral("error with ") + cert + u' ' + key).toUtf8());
            break;
          case Echo::cutDetail:
            answer.reply(422,
                         QJsonObject{{QStringLiteral("detail"),
                                      QStringLiteral("Certificado ilegible: ") + cert.left(120)}});
            break;
          }
        });
    // The capture has to exist before the request is sent, or lines logged while sending would go
    // unchecked.
    LogCapture log;
    QObject owner;
    ActionBusy saving;
    std::optional<ActionFailure> failed;
    bool stored = false;
    sendCredentials(fake_->baseUrl(), owner, saving, failed, stored);
    // On a timeout this returns from the test, so `failed` is known to hold a value where it is
    // dereferenced below.
    QTRY_VERIFY(failed.has_value());

    // The request did carry both: what is tested is what came back of them.
    QCOMPARE(fake_->requests().size(), 1);
    QCOMPARE(fake_->lastRequest().jsonObject().value(QStringLiteral("cert_pem")).toString(),
             certificate);
    // Guards against an empty pass: with no action line captured, the leak check on the log would
    // succeed without proving anything.
    QVERIFY(log.startingWith(QStringLiteral("[Action]")).size() > 0);
    QCOMPARE(leakIn(log.lines()), QString());
    // Covers the message, the details and the text extracted anew from the raw error, as each
    // could carry the echo on its own.
    QCOMPARE(leakIn({failed->message, failed->details, extractErrorMessage(failed->error)}),
             QString());
  }

  void aStoredCertificateLeavesNothingInTheLog() {
    fake_->on("PUT", configPath)
        .reply(200, QJsonObject{{QStringLiteral("club_id"), loggedClubId},
                                {QStringLiteral("has_certificate"), true}});
    LogCapture log;
    QObject owner;
    ActionBusy saving;
    std::optional<ActionFailure> failed;
    bool stored = false;
    sendCredentials(fake_->baseUrl(), owner, saving, failed, stored);
    QTRY_VERIFY(stored);
    QCOMPARE(leakIn(log.lines()), QString());
    // A debug line that happened to hold them would be masked too.
    QCOMPARE(leakIn({LogRedaction::redacted(QStringLiteral("body: ") + certificate + privateKey)}),
             QString());
  }
};

QTEST_MAIN(TestFiscalCredentialsLog)
#include "test_fiscal_credentials_log.moc"
