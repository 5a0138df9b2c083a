// The wizard's later steps on the real panel against the stand-in: a club that the demo club's
// coach created and has not finished setting up.
#include "core/router/router.h"
#include "screens/common/schedule_day_card.h"
#include "screens/onboarding/club_onboarding_wizard_screen.h"
#include "screens/onboarding/court_draft_sheet.h"
#include "screens/onboarding/courts_prices_step.h"
#include "screens/onboarding/opening_hours_step.h"
#include "screens/onboarding/payments_socials_step.h"
#include "support/find_child.h"
#include "support/standin_panel.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/dialog_shell.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"
#include "widgets/money_field.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

namespace {

const QString coachEmail = QStringLiteral("profe@clubdemo.com.ar");

// The panel's requests under the club's own paths, as "METHOD path" without "/api/clubs/<id>".
QStringList clubWrites(const QJsonArray &requests, const QString &clubId) {
  // GET requests are left out, so reloads by the panel or reads by a test do not disturb the
  // expected lists. What remains keeps its order, for example "POST /courts" followed by "POST
  // /pricing-rules".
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
  // Later matches overwrite earlier ones. With no match the object stays empty, so a caller that
  // needs to know whether the request was sent checks clubWrites as well.
  QJsonObject body;
  for (const QJsonValue &request : requests) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString() == path) {
      // The log holds the body as JSON text inside a string, so it has to be parsed a second time.
      body = QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
    }
  }
  return body;
}

// The bodies the panel sent to one path, in order.
QList<QJsonObject> bodiesTo(const QJsonArray &requests, const QString &method,
                            const QString &path) {
  // Unlike lastBodyTo this keeps every match, so an index is the position of the request among
  // those to the same path. Callers check the number of calls before they index.
  QList<QJsonObject> bodies;
  for (const QJsonValue &request : requests) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString() == path) {
      bodies.append(
          QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object());
    }
  }
  return bodies;
}

DraftCourt draftCourt(const QString &name, const QList<DraftRule> &bands) {
  DraftCourt court;
  court.name = name;
  // A court has either one price or price bands. Without bands it costs 500000 cents, which is
  // 5000 pesos; with bands the single price is left unset, and the creation request then carries
  // null for it.
  if (bands.isEmpty()) {
    court.singlePriceCents = 500000;
  }
  court.bands = bands;
  return court;
}

} // namespace

// Fixture and tests in one class: the private helpers work on the service, panel and club that
// init sets up anew for each test and each data row, so no test depends on what another one
// stored.
class TestWizardSteps : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinProcess> standin_;
  std::unique_ptr<StandinPanel> panel_;
  QString clubId_;

  // Looked up again on each call, since the top page changes. It is null while another kind of
  // page is on top, so the helpers below may be used only while the wizard is showing.
  ClubOnboardingWizardScreen *wizard() const {
    return qobject_cast<ClubOnboardingWizardScreen *>(panel_->topPage());
  }
  // The steps share this button: it carries the walk forward and reads "Finalizar" on the last
  // step. Whether it is enabled is how the tests see if a step accepts its input.
  MaterialButton *primary() const {
    return wizard()->findChild<MaterialButton *>(QStringLiteral("primaryButton"));
  }
  AsyncContent *steps() const {
    return wizard()->findChild<AsyncContent *>(QStringLiteral("wizardContent"));
  }
  // The tail starts with a slash. The result is a full path, as lastBodyTo and bodiesTo compare
  // it, whereas clubWrites returns the part after the club id.
  QString apiPath(const QString &tail) const {
    return QStringLiteral("/api/clubs/") + clubId_ + tail;
  }

  // Creates the coach's club and opens the panel on its wizard.
  bool openWizard() {
    // This token serves the direct call that creates the club. The panel is signed in separately
    // further down, once the club exists, so that it starts with an unfinished club to open.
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
    // A refused creation has no id in its answer. Stopping here keeps later paths from being built
    // without a club.
    if (clubId_.isEmpty()) {
      return false;
    }
    panel_ = std::make_unique<StandinPanel>(*standin_);
    if (!panel_->signedInAs(coachEmail)) {
      return false;
    }
    panel_->start(1100, 900);
    // The panel starts asynchronously, so the wizard is awaited for up to ten seconds instead of
    // being expected at once.
    return waitUntil([&] { return wizard() != nullptr; }, 10000);
  }
  // From the club data through the brand images to the step asked for; a club without courts
  // gets one on the way.
  // "Finalizar": the wizard opens the day view after one write, the onboarding, given in `sent`.
  void finish(QJsonObject &sent) {
    // Callers clear the request log first, because the list below must hold the onboarding write
    // and nothing else. A failed check in here returns from this helper only, so callers must look
    // at currentTestFailed before they read the body.
    QTest::mouseClick(primary(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(panel_->router().location(), QStringLiteral("/today"), 10000);
    const QJsonArray requests = standin_->requests();
    QCOMPARE(clubWrites(requests, clubId_), QStringList{QStringLiteral("PUT /onboarding")});
    sent = lastBodyTo(requests, QStringLiteral("PUT"), apiPath(QStringLiteral("/onboarding")));
  }
  // Moves from the current step to the one asked for, one click per step; if the wizard is already
  // there, it does nothing and succeeds. The steps count from 0: 2 is the opening hours, 3 the
  // courts and 4 the payments.
  bool walkTo(int step) {
    for (int from = wizard()->currentStep(); from < step; ++from) {
      // The draft is added only when leaving step 3. So walkTo(3) arrives with no draft, while
      // walkTo(4) creates "Cancha 1" on the way, because the courts step does not let a club
      // without courts continue.
      if (from == 3 && courts()->drafts().isEmpty()) {
        courts()->addDraft(draftCourt(QStringLiteral("Cancha 1"), {}));
      }
      // A click on a disabled button is lost, so the step must have loaded its data and the button
      // must be ready before the click.
      if (!waitUntil([&] {
            return steps()->phase() == AsyncContent::Phase::data && primary()->isVisible() &&
                   primary()->isEnabled() && !primary()->isBusy();
          })) {
        qWarning() << "stuck on" << from << wizard()->errorText().value_or(QString());
        return false;
      }
      QTest::mouseClick(primary(), Qt::LeftButton);
      // Waiting for exactly the next step keeps the loop counter and the wizard together. When a
      // write fails, the wizard stays where it is and its error text goes to the log.
      if (!waitUntil([&] { return wizard()->currentStep() == from + 1; }, 10000)) {
        qWarning() << "not past" << from << wizard()->errorText().value_or(QString());
        return false;
      }
    }
    return true;
  }
  // These casts are unchecked and rely on the positions of the steps. If the wizard's steps are
  // reordered, change the indexes here, in walkTo and in the tests that cast step 4.
  OpeningHoursStep *hours() const { return static_cast<OpeningHoursStep *>(wizard()->step(2)); }
  CourtsPricesStep *courts() const { return static_cast<CourtsPricesStep *>(wizard()->step(3)); }
  QString token() {
    return standin_->signIn(coachEmail)->value(QStringLiteral("access_token")).toString();
  }
  // The ids of the courts the service holds for the club, in its order.
  QStringList storedCourtIds() {
    // Asks the service directly instead of reading the panel's cards, so a test can tell what was
    // stored from what is shown.
    QStringList ids;
    for (const QJsonValue &court :
         standin_->client().get(apiPath(QStringLiteral("/courts")), token()).json().toArray()) {
      ids << court[QStringLiteral("id")].toString();
    }
    return ids;
  }
  // Picks a day's closing time in the time picker its chip opens.
  bool pickClosing(int day, const QTime &time) {
    // Days count from 0 for Monday to 6 for Sunday. The chip opens a dialog with its own time
    // field, and the new time reaches the week only after the accept button.
    QTest::mouseClick(hours()->dayCard(day)->closingChip(), Qt::LeftButton);
    DialogShell *picker = nullptr;
    // The dialog appears some time after the click, so the lookup is repeated until both it and
    // its time field exist.
    if (!waitUntil([&] {
          picker = panel_->window()->findChild<DialogShell *>(QStringLiteral("timePickerDialog"));
          return picker && picker->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
        })) {
      return false;
    }
    auto *accept = picker->findChild<MaterialButton *>(QStringLiteral("acceptButton"));
    if (!accept) {
      return false;
    }
    auto *timePickerEdit = picker->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
    if (!timePickerEdit) {
      return false;
    }
    timePickerEdit->setTime(time);
    QTest::mouseClick(accept, Qt::LeftButton);
    // Returning only once the week holds the time lets callers check the consequences straight
    // away.
    return waitUntil([&] { return hours()->week().days()[day].closeTime == time; });
  }
  // "Continuar" on the courts step, then until the creation ended one way or the other.
  bool continueFromCourts() {
    // True means only that the attempt ended, whether it succeeded or was refused, so callers
    // check the current step afterwards.
    if (!waitUntil([&] { return primary()->isEnabled() && !primary()->isBusy(); })) {
      return false;
    }
    QTest::mouseClick(primary(), Qt::LeftButton);
    return waitUntil(
        [&] {
          // The busy check comes first, so that the outcome is read after the whole chain of
          // courts and bands has stopped and not in the middle of it.
          return !primary()->isBusy() && (wizard()->currentStep() == 4 || wizard()->errorText());
        },
        15000);
  }

private slots:
  // Runs before each test and each data row. If a check fails here, Qt Test skips the test
  // function itself.
  void init() {
    standin_ = std::make_unique<StandinProcess>();
    QVERIFY2(standin_->start(), qPrintable(standin_->errorString()));
    QVERIFY(openWizard());
  }
  void cleanup() {
    // The panel goes before the service it was built on.
    panel_.reset();
    standin_.reset();
  }

  // A club with no stored schedule is offered all seven days open from 08:00 to 23:00, and
  // continuing sends the entire week, not just the day that was changed.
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
    // Drops the writes made on the way to this step, so that the list below holds only what this
    // click sends.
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
      // The rows go out in day order, so the position in the array equals day_of_week. Only day 6
      // carries is_open false, and it keeps its 08:00 and 23:00.
      QCOMPARE(row.value(QStringLiteral("day_of_week")).toInt(), day);
      QCOMPARE(row.value(QStringLiteral("open_time")).toString(), QStringLiteral("08:00"));
      QCOMPARE(row.value(QStringLiteral("close_time")).toString(), QStringLiteral("23:00"));
      QCOMPARE(row.value(QStringLiteral("is_open")).toBool(), day != 6);
      // These days were never stored, so there is no id to send.
      QVERIFY(!row.contains(QStringLiteral("id")));
    }
    // The service keeps the week as sent.
    const StandinReply stored = standin_->client().get(
        apiPath(QStringLiteral("/schedule")),
        standin_->signIn(coachEmail)->value(QStringLiteral("access_token")).toString());
    QCOMPARE(stored.json().toArray().size(), 7);
  }

  // One open day is the least the step accepts: closing all seven disables the button, and opening
  // a single one again enables it.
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

  // The error is shown on the step itself and nothing is sent until the week is valid.
  void aDayThatClosesBeforeItOpensHoldsTheStep() {
    QVERIFY(walkTo(2));
    QTRY_VERIFY(hours()->week().exists());
    QTRY_VERIFY(primary()->isEnabled());
    auto *problem = hours()->findChild<QLabel *>(QStringLiteral("openingHoursProblemLabel"));
    QVERIFY(problem);
    QVERIFY(!problem->isVisible());
    QVERIFY(standin_->clearRequests());
    // The day opens at 08:00, so a closing time of 07:00 is earlier than the opening.
    QVERIFY(pickClosing(0, QTime(7, 0)));
    QTRY_VERIFY(problem->isVisible());
    QCOMPARE(problem->text(), QStringLiteral("Lunes: el cierre debe ser posterior a la apertura"));
    QVERIFY(!primary()->isEnabled());
    // The click is made on purpose on the disabled button: the wizard must stay on the step and no
    // write may leave.
    QTest::mouseClick(primary(), Qt::LeftButton);
    QCOMPARE(wizard()->currentStep(), 2);
    QCOMPARE(clubWrites(standin_->requests(), clubId_), QStringList{});
    // Midnight closes the day: the week goes out with it.
    QVERIFY(pickClosing(0, QTime(0, 0)));
    // 00:00 is numerically before 08:00 too, but as a closing time it means the end of the day, so
    // the message goes away.
    QTRY_VERIFY(!problem->isVisible());
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(primary(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(wizard()->currentStep(), 3, 10000);
    const QJsonArray sent = lastBodyTo(standin_->requests(), QStringLiteral("PUT"),
                                       apiPath(QStringLiteral("/schedule")))
                                .value(QStringLiteral("schedules"))
                                .toArray();
    QCOMPARE(sent.size(), 7);
    // Midnight travels as "00:00" in the schedule, unlike in the price bands, where the end is
    // sent as minute 1440.
    QCOMPARE(sent[0].toObject().value(QStringLiteral("close_time")).toString(),
             QStringLiteral("00:00"));
  }

  void finishingSendsTheChoiceAndOpensTheDayView() {
    QVERIFY(walkTo(4));
    auto *step = static_cast<PaymentsSocialsStep *>(wizard()->step(4));
    // Credentials typed under another mode stay in their fields but never leave with cash only.
    FIND_CHILD(QRadioButton, mpOnly, step, "mp_onlyRadioButton");
    FIND_CHILD(QRadioButton, cashOnly, step, "cash_onlyRadioButton");
    FIND_CHILD(TextField, accessToken, step, "accessTokenTextField");
    FIND_CHILD(TextField, publicKey, step, "publicKeyTextField");
    FIND_CHILD(TextField, instagram, step, "instagramTextField");
    QTest::mouseClick(mpOnly, Qt::LeftButton);
    // Without its credentials this mode cannot continue; typing both of them below enables the
    // button again.
    QTRY_VERIFY(!primary()->isEnabled());
    accessToken->setText(QStringLiteral("APP_USR-1"));
    publicKey->setText(QStringLiteral("APP_USR-pub"));
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(cashOnly, Qt::LeftButton);
    // The spaces around the name are there to be trimmed: "@padelsur" is expected in the request,
    // with the at sign kept.
    instagram->setText(QStringLiteral(" @padelsur "));
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QTRY_VERIFY(!accessToken->isVisible());
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/payments.png")));
    QVERIFY(standin_->clearRequests());
    QTRY_COMPARE(primary()->text(), QStringLiteral("Finalizar"));
    QTRY_VERIFY(primary()->isEnabled());
    QJsonObject sent;
    finish(sent);
    // The checks inside finish leave only finish when they fail. Without this the test would go on
    // with an empty body and report misleading failures.
    if (QTest::currentTestFailed()) {
      return;
    }
    QCOMPARE(sent.value(QStringLiteral("payment_mode")).toString(), QStringLiteral("cash_only"));
    QVERIFY(!sent.contains(QStringLiteral("mp_access_token")));
    QVERIFY(!sent.contains(QStringLiteral("mp_public_key")));
    QVERIFY(!sent.contains(QStringLiteral("booking_deposit_cents")));
    QCOMPARE(sent.value(QStringLiteral("instagram")).toString(), QStringLiteral("@padelsur"));
    // The key must be present with an explicit null: a missing key reads as undefined, for which
    // isNull is false.
    QVERIFY(sent.value(QStringLiteral("facebook")).isNull());
  }

  void aDepositPastTheCeilingIsRefused_data() {
    QTest::addColumn<QString>("typed");
    // The ceiling is 999.999.999,99 pesos, or 99999999999 cents. This row comes to 100000000000
    // cents, just above it.
    QTest::newRow("a peso past it") << QStringLiteral("1000000000");
    // Times 100 this is 92233720368547758100, more than 64 bits hold. Wrapped, it would come out
    // as 20 cents and pass a check made after the multiplication, so the limit has to hold before
    // it.
    QTest::newRow("one that wraps the cents") << QStringLiteral("922337203685477581");
  }
  void aDepositPastTheCeilingIsRefused() {
    QFETCH(QString, typed);
    QVERIFY(walkTo(4));
    auto *step = static_cast<PaymentsSocialsStep *>(wizard()->step(4));
    FIND_CHILD(QRadioButton, cash_with_depositRadioButton, step, "cash_with_depositRadioButton");
    QTest::mouseClick(cash_with_depositRadioButton, Qt::LeftButton);
    auto *deposit = step->findChild<MoneyField *>(QStringLiteral("depositMoneyField"));
    QTRY_VERIFY(deposit->isVisible());
    // Typed key by key, so the text passes through the field's own input handling as it does for a
    // person.
    QTest::keyClicks(deposit->lineEdit(), typed);
    QCOMPARE(deposit->errorText(), QStringLiteral("El monto máximo es $ 999.999.999,99"));
    QTRY_VERIFY(!primary()->isEnabled());
    // Down to the ceiling it goes, and only then: the step sends one write, with that deposit.
    QVERIFY(standin_->clearRequests());
    // With the old text selected, the first key replaces it; otherwise the new digits would be
    // added to it.
    deposit->lineEdit()->selectAll();
    QTest::keyClicks(deposit->lineEdit(), QStringLiteral("999999999"));
    QCOMPARE(deposit->errorText(), QString());
    QTRY_VERIFY(primary()->isEnabled());
    QJsonObject sent;
    finish(sent);
    if (QTest::currentTestFailed()) {
      return;
    }
    // 999999999 pesos times 100. The value does not fit in 32 bits, so it is read with toInteger
    // and compared as qint64.
    QCOMPARE(sent.value(QStringLiteral("booking_deposit_cents")).toInteger(), qint64(99999999900));
  }

  void aClubWithoutCourtsNeedsADraft() {
    // Stopping at step 3 leaves the list of drafts empty, which is the state this test starts
    // from.
    QVERIFY(walkTo(3));
    QTRY_VERIFY(courts()->isVisible());
    QVERIFY(!primary()->isEnabled());
    QVERIFY(courts()->courtCards().isEmpty());
    // Through the sheet, as a person adds one.
    QTest::mouseClick(courts()->addCourtButton(), Qt::LeftButton);
    CourtDraftSheet *sheet = nullptr;
    // The sheet lives in an overlay that opens after the click. The empty check guards last(),
    // which must not be called on an empty list, and the expression runs again until the sheet is
    // found.
    QTRY_VERIFY((
        sheet = ModalOverlay::openOverlays(wizard()).isEmpty()
                    ? nullptr
                    : ModalOverlay::openOverlays(wizard()).last()->findChild<CourtDraftSheet *>()));
    FIND_CHILD(TextField, name, sheet, "draftCourtNameTextField");
    FIND_CHILD(MoneyField, price, sheet, "draftPriceMoneyField");
    FIND_CHILD(MaterialButton, add, sheet, "addDraftCourtButton");
    name->setText(QStringLiteral("Cancha 1"));
    // Zero is a valid price: the add button becomes enabled, and the request further down carries
    // 0.
    QTest::keyClicks(price->lineEdit(), QStringLiteral("0"));
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QTRY_VERIFY(add->isEnabled());
    // Once the sheet has risen fully.
    ModalOverlay *overlay = ModalOverlay::openOverlays(wizard()).last();
    // The panel slides up, and its bottom edge meets the overlay's when it has arrived. Taking the
    // picture earlier would catch it halfway.
    QTRY_COMPARE(overlay->panel()->geometry().bottom(), overlay->rect().bottom());
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/court_sheet.png")));
    FIND_CHILD(MaterialButton, addDraftCourtButton, sheet, "addDraftCourtButton");
    QTest::mouseClick(addDraftCourtButton, Qt::LeftButton);
    QTRY_COMPARE(courts()->draftCards().size(), 1);
    QCOMPARE(courts()->draftCards()[0]->titleLabel()->text(), QStringLiteral("Cancha 1"));
    QCOMPARE(courts()->draftCards()[0]->subtitleLabel()->text(),
             QStringLiteral("08:00 → 23:00 · 90 min"));
    QTRY_VERIFY(primary()->isEnabled());
    // A delete takes out that draft only.
    courts()->addDraft(draftCourt(QStringLiteral("Cancha 2"), {}));
    QTRY_COMPARE(courts()->draftCards().size(), 2);
    // Deletes the second card; "Cancha 1" must stay, which shows that the card maps to its own
    // draft.
    QTest::mouseClick(courts()->draftCards()[1]->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(courts()->drafts().size(), 1);
    QCOMPARE(courts()->drafts()[0].name, QStringLiteral("Cancha 1"));
    QVERIFY(standin_->clearRequests());
    QVERIFY(continueFromCourts());
    QCOMPARE(wizard()->currentStep(), 4);
    const QJsonArray requests = standin_->requests();
    // A court with a single price needs one request; pricing rules are sent only for bands.
    QCOMPARE(clubWrites(requests, clubId_), QStringList{QStringLiteral("POST /courts")});
    const QJsonObject sent =
        lastBodyTo(requests, QStringLiteral("POST"), apiPath(QStringLiteral("/courts")));
    QCOMPARE(sent.value(QStringLiteral("price_per_slot_cents")).toInteger(), 0);
    QCOMPARE(sent.value(QStringLiteral("is_active")).toBool(), true);
    QCOMPARE(sent.value(QStringLiteral("first_slot_time")).toString(), QStringLiteral("08:00"));
    QCOMPARE(sent.value(QStringLiteral("last_slot_end_time")).toString(), QStringLiteral("23:00"));
    QCOMPARE(sent.value(QStringLiteral("slot_duration_minutes")).toInt(), 90);
    // Back on the step, the court shows as the club's own and nothing is left to send.
    FIND_CHILD(MaterialButton, backButton, wizard(), "backButton");
    QTest::mouseClick(backButton, Qt::LeftButton);
    QTRY_COMPARE(wizard()->currentStep(), 3);
    QTRY_COMPARE(courts()->courtCards().size(), 1);
    QCOMPARE(courts()->courtCards()[0]->subtitleLabel()->text(),
             QStringLiteral("08:00 → 23:00 · 90 min"));
    QVERIFY(courts()->draftCards().isEmpty());
    QVERIFY(standin_->clearRequests());
    // The step already has a stored court and no drafts, so it continues without writing. A second
    // creation here would duplicate the court.
    QVERIFY(continueFromCourts());
    QCOMPARE(wizard()->currentStep(), 4);
    QVERIFY(clubWrites(standin_->requests(), clubId_).isEmpty());
  }

  // The order matters: a band names its court by id, which exists only after the service has
  // answered the court's creation.
  void eachCourtIsFollowedByItsBands() {
    QVERIFY(walkTo(3));
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 1"), {{0, QTime(8, 0), QTime(18, 0), 500000},
                                                {5, QTime(22, 0), QTime(0, 0), 800000}}));
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 2"), {{6, QTime(9, 0), QTime(13, 0), 400000}}));
    QVERIFY(standin_->clearRequests());
    QVERIFY(continueFromCourts());
    QCOMPARE(wizard()->currentStep(), 4);
    const QJsonArray requests = standin_->requests();
    QCOMPARE(clubWrites(requests, clubId_),
             (QStringList{QStringLiteral("POST /courts"), QStringLiteral("POST /pricing-rules"),
                          QStringLiteral("POST /pricing-rules"), QStringLiteral("POST /courts"),
                          QStringLiteral("POST /pricing-rules")}));
    const QStringList ids = storedCourtIds();
    QCOMPARE(ids.size(), 2);
    const QList<QJsonObject> rules =
        bodiesTo(requests, QStringLiteral("POST"), apiPath(QStringLiteral("/pricing-rules")));
    // The first two rules belong to "Cancha 1" and the third to "Cancha 2", matching the order in
    // which the drafts were added.
    QCOMPARE(rules[0].value(QStringLiteral("court_id")).toString(), ids[0]);
    QCOMPARE(rules[1].value(QStringLiteral("court_id")).toString(), ids[0]);
    QCOMPARE(rules[2].value(QStringLiteral("court_id")).toString(), ids[1]);
    QCOMPARE(rules[1].value(QStringLiteral("day_of_week")).toInt(), 5);
    // Minutes are counted from the start of the day: 22:00 is 22 × 60 = 1320. An end of 00:00
    // becomes 24 × 60 = 1440, so the end stays greater than the start.
    QCOMPARE(rules[1].value(QStringLiteral("start_minute")).toInt(), 1320);
    QCOMPARE(rules[1].value(QStringLiteral("end_minute")).toInt(), 1440);
    QCOMPARE(rules[1].value(QStringLiteral("price_cents")).toInteger(), 800000);
    QCOMPARE(rules[1].value(QStringLiteral("currency")).toString(), QStringLiteral("ARS"));
    const QList<QJsonObject> created =
        bodiesTo(requests, QStringLiteral("POST"), apiPath(QStringLiteral("/courts")));
    // With bands the single price is sent as an explicit null; a missing key would fail this
    // check.
    QVERIFY(created[0].value(QStringLiteral("price_per_slot_cents")).isNull());
    QVERIFY(courts()->drafts().isEmpty());
  }

  void aRetryAfterAFailedCourtSendsOnlyWhatIsMissing_data() {
    QTest::addColumn<QString>("failedPath");
    // How many matching POSTs go through before one is refused. With 1, the first succeeds and the
    // second fails.
    QTest::addColumn<int>("skip");
    QTest::addColumn<QStringList>("retried");
    QTest::addColumn<int>("rulesOfRetry");
    // Court 1 and its band went through; court 2 failed.
    QTest::newRow("second court") << QStringLiteral("/courts") << 1
                                  << QStringList{QStringLiteral("POST /courts"),
                                                 QStringLiteral("POST /pricing-rules")}
                                  << 1;
    // Court 1 exists with its first band; its second band failed.
    QTest::newRow("second band of the first court")
        << QStringLiteral("/pricing-rules") << 1
        << QStringList{QStringLiteral("POST /pricing-rules"), QStringLiteral("POST /courts"),
                       QStringLiteral("POST /pricing-rules")}
        << 2;
  }
  // A failure halfway leaves part of the work stored. The step has to remember what went through,
  // so that pressing the button again neither repeats a court or band nor loses one.
  void aRetryAfterAFailedCourtSendsOnlyWhatIsMissing() {
    QFETCH(QString, failedPath);
    QFETCH(int, skip);
    QFETCH(QStringList, retried);
    QFETCH(int, rulesOfRetry);
    QVERIFY(walkTo(3));
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 1"), {{0, QTime(8, 0), QTime(18, 0), 500000},
                                                {1, QTime(18, 0), QTime(0, 0), 700000}}));
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 2"), {{6, QTime(9, 0), QTime(13, 0), 400000}}));
    // Without a failure the order would be court 1, its two bands, court 2, its band. Only one
    // request is refused, so the retry below can succeed.
    QVERIFY(standin_->fail(
        apiPath(failedPath), 503,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Servicio en mantenimiento")}},
        QStringLiteral("POST"), 1, skip));
    QVERIFY(continueFromCourts());
    // The wizard stays on the courts step and shows the detail text from the service's answer.
    QCOMPARE(wizard()->currentStep(), 3);
    QCOMPARE(wizard()->errorText(),
             std::optional<QString>(QStringLiteral("Servicio en mantenimiento")));
    const QString firstId = storedCourtIds().value(0);
    QVERIFY(!firstId.isEmpty());
    // In both rows exactly one court was stored before the failure.
    QCOMPARE(storedCourtIds().size(), 1);
    // What is left to send stays on screen; a court created whole shows as the club's own.
    QTRY_COMPARE(courts()->draftCards().size(), failedPath == QLatin1String("/courts") ? 1 : 2);
    QTRY_COMPARE(courts()->courtCards().size(), failedPath == QLatin1String("/courts") ? 1 : 0);

    QVERIFY(standin_->clearRequests());
    QVERIFY(continueFromCourts());
    QCOMPARE(wizard()->currentStep(), 4);
    const QJsonArray requests = standin_->requests();
    QCOMPARE(clubWrites(requests, clubId_), retried);
    const QStringList ids = storedCourtIds();
    QCOMPARE(ids.size(), 2);
    // The id is the same as before the retry, so the first court was continued and not created
    // again.
    QCOMPARE(ids[0], firstId);
    const QList<QJsonObject> rules =
        bodiesTo(requests, QStringLiteral("POST"), apiPath(QStringLiteral("/pricing-rules")));
    QCOMPARE(rules.size(), rulesOfRetry);
    // Two rules are sent only in the row where a band failed: first the missing band of court 1,
    // then the band of court 2.
    if (rulesOfRetry == 2) {
      // Only the band that failed, for the court that already exists.
      QCOMPARE(rules[0].value(QStringLiteral("court_id")).toString(), firstId);
      QCOMPARE(rules[0].value(QStringLiteral("day_of_week")).toInt(), 1);
      QCOMPARE(rules[0].value(QStringLiteral("end_minute")).toInt(), 1440);
    }
    QCOMPARE(rules.last().value(QStringLiteral("court_id")).toString(), ids[1]);
    // Three bands in all on the service: none twice.
    const QJsonArray stored =
        standin_->client().get(apiPath(QStringLiteral("/pricing-rules")), token()).json().toArray();
    // Two bands for "Cancha 1" and one for "Cancha 2", counted over both attempts.
    QCOMPARE(stored.size(), 3);
  }

  // Going back, adding or deleting is blocked while requests run, since the creation works through
  // the same list of drafts.
  void theStepCannotChangeWhileItCreates() {
    QVERIFY(walkTo(3));
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 1"), {{0, QTime(8, 0), QTime(18, 0), 500000}}));
    QTRY_VERIFY(primary()->isEnabled());
    QTRY_COMPARE(courts()->draftCards().size(), 1);
    QTest::mouseClick(primary(), Qt::LeftButton);
    // Before any answer can arrive: the request is on its way.
    wizard()->flushRender();
    // No event loop has run since the click, so no answer can have been handled yet and the button
    // must still be busy.
    QVERIFY(primary()->isBusy());
    FIND_CHILD(MaterialButton, back, wizard(), "backButton");
    QVERIFY(!back->isEnabled());
    QVERIFY(!courts()->addCourtButton()->isEnabled());
    QVERIFY(!courts()->draftCards()[0]->deleteButton()->isEnabled());
    // This bypasses the disabled button and calls the step directly: the draft must be ignored
    // there too, so the list keeps its one entry.
    courts()->addDraft(draftCourt(QStringLiteral("Cancha 2"), {}));
    QCOMPARE(courts()->drafts().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(wizard()->currentStep(), 4, 15000);
    // Confirms on the service that the ignored draft was not created either.
    QCOMPARE(storedCourtIds().size(), 1);
  }

  // A picture of the step, for a person to look at, in wizard_shots/.
  void pictureOfTheCourts() {
    QVERIFY(walkTo(3));
    // The first court is created and the second stays a draft, so the picture shows both kinds of
    // card side by side.
    courts()->addDraft(draftCourt(QStringLiteral("Cancha 1"), {}));
    QVERIFY(continueFromCourts());
    FIND_CHILD(MaterialButton, backButton, wizard(), "backButton");
    QTest::mouseClick(backButton, Qt::LeftButton);
    QTRY_COMPARE(courts()->courtCards().size(), 1);
    courts()->addDraft(
        draftCourt(QStringLiteral("Cancha 2"), {{0, QTime(8, 0), QTime(18, 0), 500000}}));
    QTRY_COMPARE(courts()->draftCards().size(), 1);
    // Both cards must be visible before the grab, or the picture could miss one.
    QTRY_VERIFY(courts()->draftCards()[0]->isVisible());
    QTRY_VERIFY(courts()->courtCards()[0]->isVisible());
    // The folder is relative to the working directory. It is created first because saving an image
    // does not create missing folders.
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/courts.png")));
  }

  // A picture of the step, for a person to look at, in wizard_shots/.
  void pictureOfTheHours() {
    QVERIFY(walkTo(2));
    QTRY_VERIFY(hours()->week().exists());
    // Sunday is closed so that the picture shows a closed day next to open ones.
    QTest::mouseClick(hours()->dayCard(6)->openSwitch(), Qt::LeftButton);
    QTRY_VERIFY(hours()->dayCard(6)->closedLabel()->isVisible());
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QVERIFY(panel_->window()->grab().save(QStringLiteral("wizard_shots/opening_hours.png")));
  }
};

// Supplies main and runs the private slots as tests. The moc output is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWizardSteps)
#include "test_wizard_steps.moc"
