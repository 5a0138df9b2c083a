// The wizard's later steps on the real panel against the stand-in: a club that the demo club's
// coach created and has not finished setting up.
#include "core/router/router.h"
#include "screens/onboarding/club_onboarding_wizard_screen.h"
#include "screens/onboarding/opening_hours_step.h"
#include "screens/onboarding/payments_socials_step.h"
#include "screens/schedule/schedule_day_card.h"
#include "support/standin_panel.h"
#include "support/standin_process.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

const QString coachEmail = QStringLiteral("profe@clubdemo.com.ar");

// The panel's requests under the club's own paths, as "METHOD path" without "/api/clubs/<id>".
QStringList clubWrites(const QJsonArray &requests, const QString &clubId) {
  const QString prefix = QStringLiteral("/api/clubs/") + clubId;
  QStringList calls;
  for (const QJsonValue &request : requests) {
    const QString method = request[QStringLiteral("method")].toString();
    const QString path = request[QStringLiteral("path")].toString();
    if (method != QLatin1String("GET") && path.startsWith(prefix)) {
      calls << method + QLatin1Char(' ') + path.mid(prefix.size());
    }
  }
  return calls;
}

QJsonObject lastBodyTo(const QJsonArray &requests, const QString &method, const QString &path) {
  QJsonObject body;
  for (const QJsonValue &request : requests) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString() == path) {
      body = QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
    }
  }
  return body;
}

} // namespace

class TestWizardSteps : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinProcess> standin_;
  std::unique_ptr<StandinPanel> panel_;
  QString clubId_;

  ClubOnboardingWizardScreen *wizard() const {
    return qobject_cast<ClubOnboardingWizardScreen *>(panel_->topPage());
  }
  MaterialButton *primary() const {
    return wizard()->findChild<MaterialButton *>(QStringLiteral("primaryButton"));
  }
  AsyncContent *steps() const {
    return wizard()->findChild<AsyncContent *>(QStringLiteral("wizardContent"));
  }
  QString apiPath(const QString &tail) const {
    return QStringLiteral("/api/clubs/") + clubId_ + tail;
  }

  // Creates the coach's club and opens the panel on its wizard.
  bool openWizard() {
    const std::optional<QJsonObject> token = standin_->signIn(coachEmail);
    if (!token) {
      return false;
    }
    const StandinReply created = standin_->client().sendJson(
        "POST", QStringLiteral("/api/clubs"),
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Padel Sur")},
                    {QStringLiteral("city"), QStringLiteral("Rosario")},
                    {QStringLiteral("password"), QStringLiteral("secreta1")}},
        token->value(QStringLiteral("access_token")).toString());
    clubId_ = created.object().value(QStringLiteral("id")).toString();
    if (clubId_.isEmpty()) {
      return false;
    }
    panel_ = std::make_unique<StandinPanel>(*standin_);
    if (!panel_->signedInAs(coachEmail)) {
      return false;
    }
    panel_->start(1100, 900);
    return QTest::qWaitFor([&] { return wizard() != nullptr; }, 10000);
  }
  // From the club data through the brand images to the step asked for.
  bool walkTo(int step) {
    for (int from = wizard()->currentStep(); from < step; ++from) {
      if (!QTest::qWaitFor([&] {
            return steps()->phase() == AsyncContent::Phase::data && primary()->isVisible() &&
                   primary()->isEnabled() && !primary()->isBusy();
          })) {
        qWarning() << "stuck on" << from << wizard()->errorText().value_or(QString());
        return false;
      }
      QTest::mouseClick(primary(), Qt::LeftButton);
      if (!QTest::qWaitFor([&] { return wizard()->currentStep() == from + 1; }, 10000)) {
        qWarning() << "not past" << from << wizard()->errorText().value_or(QString());
        return false;
      }
    }
    return true;
  }
  OpeningHoursStep *hours() const { return static_cast<OpeningHoursStep *>(wizard()->step(2)); }

private slots:
  void init() {
    standin_ = std::make_unique<StandinProcess>();
    QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
    QVERIFY(openWizard());
  }
  void cleanup() {
    panel_.reset();
    standin_.reset();
  }

  void noStoredHoursGiveSevenOpenDaysSentWhole() {
    QVERIFY(walkTo(2));
    QTRY_VERIFY(hours()->week().exists());
    QTRY_VERIFY(hours()->dayCard(6)->isVisible());
    for (int day = 0; day < 7; ++day) {
      ScheduleDayCard *card = hours()->dayCard(day);
      QVERIFY(card->openSwitch()->isChecked());
      QVERIFY(card->openingChip()->isVisible());
      QCOMPARE(hours()->week().days()[day].openTime, QTime(8, 0));
      QCOMPARE(hours()->week().days()[day].closeTime, QTime(23, 0));
    }
    // Sunday closed: sent too, with its times.
    QTest::mouseClick(hours()->dayCard(6)->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(hours()->dayCard(6)->closedLabel()->isVisible());
    QVERIFY(standin_->clearRequests());
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(primary(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(wizard()->currentStep(), 3, 10000);
    const QJsonArray requests = standin_->requests();
    QCOMPARE(clubWrites(requests, clubId_), QStringList{QStringLiteral("PUT /schedule")});
    const QJsonArray sent =
        lastBodyTo(requests, QStringLiteral("PUT"), apiPath(QStringLiteral("/schedule")))
            .value(QStringLiteral("schedules"))
            .toArray();
    QCOMPARE(sent.size(), 7);
    for (int day = 0; day < 7; ++day) {
      const QJsonObject row = sent[day].toObject();
      QCOMPARE(row.value(QStringLiteral("day_of_week")).toInt(), day);
      QCOMPARE(row.value(QStringLiteral("open_time")).toString(), QStringLiteral("08:00"));
      QCOMPARE(row.value(QStringLiteral("close_time")).toString(), QStringLiteral("23:00"));
      QCOMPARE(row.value(QStringLiteral("is_open")).toBool(), day != 6);
      QVERIFY(!row.contains(QStringLiteral("id")));
    }
    // The service keeps the week as sent.
    const StandinReply stored = standin_->client().get(
        apiPath(QStringLiteral("/schedule")),
        standin_->signIn(coachEmail)->value(QStringLiteral("access_token")).toString());
    QCOMPARE(stored.json().toArray().size(), 7);
  }

  void closingEveryDayDisablesContinue() {
    QVERIFY(walkTo(2));
    QTRY_VERIFY(hours()->week().exists());
    QTRY_VERIFY(primary()->isEnabled());
    for (int day = 0; day < 7; ++day) {
      QTest::mouseClick(hours()->dayCard(day)->openSwitch(), Qt::LeftButton);
    }
    QTRY_VERIFY(!primary()->isEnabled());
    QVERIFY(!hours()->week().anyOpen());
    QTest::mouseClick(hours()->dayCard(3)->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(primary()->isEnabled());
  }

  void finishingSendsTheChoiceAndOpensTheDayView() {
    QVERIFY(walkTo(4));
    auto *step = static_cast<PaymentsSocialsStep *>(wizard()->step(4));
    // Credentials typed under another mode stay in their fields but never leave with cash only.
    QTest::mouseClick(step->findChild<QRadioButton *>(QStringLiteral("mp_onlyRadioButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!primary()->isEnabled());
    step->findChild<TextField *>(QStringLiteral("accessTokenTextField"))
        ->setText(QStringLiteral("APP_USR-1"));
    step->findChild<TextField *>(QStringLiteral("publicKeyTextField"))
        ->setText(QStringLiteral("APP_USR-pub"));
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(step->findChild<QRadioButton *>(QStringLiteral("cash_onlyRadioButton")),
                      Qt::LeftButton);
    step->findChild<TextField *>(QStringLiteral("instagramTextField"))
        ->setText(QStringLiteral(" @padelsur "));
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QTRY_VERIFY(!step->findChild<TextField *>(QStringLiteral("accessTokenTextField"))->isVisible());
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/payments.png")));
    QVERIFY(standin_->clearRequests());
    QTRY_COMPARE(primary()->text(), QStringLiteral("Finalizar"));
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(primary(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(panel_->router().location(), QStringLiteral("/today"), 10000);
    const QJsonArray requests = standin_->requests();
    QCOMPARE(clubWrites(requests, clubId_), QStringList{QStringLiteral("PUT /onboarding")});
    const QJsonObject sent =
        lastBodyTo(requests, QStringLiteral("PUT"), apiPath(QStringLiteral("/onboarding")));
    QCOMPARE(sent.value(QStringLiteral("payment_mode")).toString(), QStringLiteral("cash_only"));
    QVERIFY(!sent.contains(QStringLiteral("mp_access_token")));
    QVERIFY(!sent.contains(QStringLiteral("mp_public_key")));
    QVERIFY(!sent.contains(QStringLiteral("booking_deposit_cents")));
    QCOMPARE(sent.value(QStringLiteral("instagram")).toString(), QStringLiteral("@padelsur"));
    QVERIFY(sent.value(QStringLiteral("facebook")).isNull());
  }

  // A picture of the step, for a person to look at, in wizard_shots/.
  void pictureOfTheHours() {
    QVERIFY(walkTo(2));
    QTRY_VERIFY(hours()->week().exists());
    QTest::mouseClick(hours()->dayCard(6)->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(hours()->dayCard(6)->closedLabel()->isVisible());
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/opening_hours.png")));
  }
};

QTEST_MAIN(TestWizardSteps)
#include "test_wizard_steps.moc"
