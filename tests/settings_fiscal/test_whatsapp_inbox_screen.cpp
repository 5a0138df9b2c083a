// The WhatsApp inbox on the real panel against the stand-in's demo club: the transfers to
// verify and the customers who asked for a person, its quiet polls and its decisions.
#include "core/platform/platform_registry.h"
#include "screens/settings/handoff_card.h"
#include "screens/settings/proof_card.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/whatsapp_inbox_screen.h"
#include "support/demo_standin.h"
#include "support/fake_link_launcher.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/window_messages.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

#include <memory>

namespace {

const QString paymentsPath = QStringLiteral("/api/clubs/club-demo/payments");
// A deposit sent by transfer whose proof came through WhatsApp from Sofía Álvarez.
const QString paymentId = QStringLiteral("club-demo-payment-5");
// paymentId has to be defined above this line, because constants of one file are initialised in
// the order they are written.
const QString confirmPath =
    QStringLiteral("/api/payments/") + paymentId + QStringLiteral("/confirm");

// Asks the screen's own list and not its cards, so the answer does not wait for a render; the
// tests look for the card separately.
bool lists(const WhatsappInboxScreen *inbox, const QString &id) {
  for (const PaymentOut &payment : inbox->pendingPayments()) {
    if (payment.id == id) {
      return true;
    }
  }
  return false;
}

// The card is known by the customer's number in its line, so it is found once that number is
// shown, not merely once the payment has arrived. Cards hidden within the inbox are passed over. A
// nullptr means no match, which callers either retry or take as proof that the card has gone. A
// visible card is expected to own a "proofLineLabel".
ProofCard *cardOf(QWidget *inbox) {
  for (ProofCard *card : inbox->findChildren<ProofCard *>()) {
    if (card->isVisibleTo(inbox) && card->findChild<QLabel *>(QStringLiteral("proofLineLabel"))
                                        ->text()
                                        .contains(u"5492215550163")) {
      return card;
    }
  }
  return nullptr;
}

} // namespace

class TestWhatsappInboxScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  std::shared_ptr<FakeLinkLauncher> launcher_;

  // Returns the inbox once its outer content shows data, or nullptr when the panel did not open,
  // the page or its content was not found, or the wait ran out; callers check with QVERIFY. The
  // two lists inside have phases of their own, so one of them may hold an error even when this
  // succeeds.
  static WhatsappInboxScreen *openInbox(OpenedScreen &panel) {
    if (!panel) {
      return nullptr;
    }
    auto *inbox = waitForPage<WhatsappInboxScreen>(*panel);
    auto *content =
        inbox ? inbox->findChild<AsyncContent *>(QStringLiteral("inboxContent")) : nullptr;
    const bool shown =
        content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; });
    return shown ? inbox : nullptr;
  }

private slots:
  // The launcher is replaced before a screen opens, so a chat address goes to the fake one, and
  // the seam is cleared so that no answer prepared by an earlier test is used.
  void init() {
    QVERIFY(standin_.start());
    launcher_ = std::make_shared<FakeLinkLauncher>();
    platform::registry().set<LinkLauncher>(launcher_);
    confirm_destructive_seam::reset();
  }
  // Qt Test calls this after a failed test too, so the process-wide registry and seam do not carry
  // over into the next one.
  void cleanup() {
    confirm_destructive_seam::reset();
    platform::registry().reset<LinkLauncher>();
    standin_.stop();
  }

  void theTransferAndTheClubsRequestsAreListed() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    QTRY_VERIFY(lists(inbox, paymentId));
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = cardOf(inbox)) != nullptr);
    QVERIFY(card->whatsappButton()->isVisibleTo(inbox));
    // Of the account's unseen requests one is of this club; the one of another club is left
    // out, and the one already seen is not listed.
    QStringList phones;
    for (const ClubNotificationOut &handoff : inbox->handoffs()) {
      phones << handoff.waPhone().value_or(QString());
    }
    QCOMPARE(phones, (QStringList{"5492215550145"}));

    QTest::mouseClick(card->whatsappButton(), Qt::LeftButton);
    QTRY_COMPARE(launcher_->urls.size(), 1);
    QCOMPARE(launcher_->urls.first(), QUrl(QStringLiteral("https://wa.me/5492215550163")));
  }

  void markingARequestSeenTakesItAway() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    QTRY_COMPARE(inbox->handoffs().size(), 1);
    const QString id = inbox->handoffs().first().id;
    HandoffCard *card = nullptr;
    QTRY_VERIFY((card = inbox->findChild<HandoffCard *>()) != nullptr);
    // Forgets the requests made while opening, so the count below holds just what the click sends.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(card->seenButton(), Qt::LeftButton);
    QTRY_VERIFY(inbox->handoffs().isEmpty());
    FIND_CHILD(AsyncContent, handoffs, inbox, "handoffsContent");
    QTRY_COMPARE(handoffs->phase(), AsyncContent::Phase::empty);
    const QList<QJsonObject> marked = bodiesOf(*standin_, QStringLiteral("POST"),
                                               QStringLiteral("/api/users/me/notifications/read"));
    QCOMPARE(marked.size(), 1);
    QCOMPARE(marked.first().value(QStringLiteral("ids")).toArray(), QJsonArray{id});
  }

  void aFailedListSaysSoWithRetry() {
    // Planted before the screen opens so that the first load meets it. The final 1 limits the
    // fault to one request, which is why the retry further down succeeds.
    QVERIFY(standin_->fail(paymentsPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    FIND_CHILD(AsyncContent, proofs, inbox, "proofsContent");
    FIND_CHILD(AsyncContent, handoffs, inbox, "handoffsContent");
    QTRY_COMPARE(proofs->phase(), AsyncContent::Phase::error);
    // The other list came and shows.
    QCOMPARE(handoffs->phase(), AsyncContent::Phase::data);
    QVERIFY(proofs->retryButton());
    QTest::mouseClick(proofs->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(proofs->phase(), AsyncContent::Phase::data);
    QVERIFY(lists(inbox, paymentId));
  }

  void aPollStartedBeforeAConfirmationDoesNotBringItBack() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = cardOf(inbox)) != nullptr);
    // The poll's answer is held until after the confirmation.
    QVERIFY(standin_->delay(paymentsPath, 2000, QStringLiteral("GET"), 1));
    QVERIFY(standin_->clearRequests());
    inbox->poll();
    QVERIFY(inbox->isPolling());
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), paymentsPath), 1);
    // Answers the coming question with yes in advance; it must be set before the click that asks.
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Cobro confirmado")));
    QVERIFY(!lists(inbox, paymentId));
    // The held answer has to come in before the checks are repeated: a check made only before it
    // would prove nothing about a late poll.
    QTRY_VERIFY(!inbox->isPolling());
    // Rendering is forced here so that the card search sees the state after the poll, not a view
    // still waiting to be redrawn.
    inbox->flushRender();
    QVERIFY(!lists(inbox, paymentId));
    QVERIFY(cardOf(inbox) == nullptr);
    // The notice of its proof is marked read with it.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), confirmPath).size(), 1);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("POST"),
                          QStringLiteral("/api/users/me/notifications/read"))
                     .size(),
                 1);
  }

  void noPollRunsWhileConfirming() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = cardOf(inbox)) != nullptr);
    // The two-second delay keeps the confirmation under way long enough to look at the busy card
    // and try a poll.
    QVERIFY(standin_->delay(confirmPath, 2000, QStringLiteral("POST"), 1));
    QVERIFY(standin_->clearRequests());
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("POST"), confirmPath), 1);
    inbox->flushRender();
    QVERIFY(card->confirmButton()->isBusy());
    QVERIFY(!card->rejectButton()->isEnabled());
    // poll() has to refuse at once while a decision is being sent, so there is no waiting before
    // the check.
    inbox->poll();
    QVERIFY(!inbox->isPolling());
    // A second click on either decision starts nothing.
    QTest::mouseClick(card->rejectButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Cobro confirmado")));
    // Counted since clearRequests(): the refused poll read nothing, and neither had the
    // confirmation by the time its message showed.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), paymentsPath), 0);
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"),
                QStringLiteral("/api/payments/") + paymentId + QStringLiteral("/reject-transfer")),
        0);
  }

  // A confirmation whose answer was lost (the connection drops, a 5xx, an unreadable success)
  // after the service confirmed the payment and told the customer: the transfers are read again
  // before the card offers it again, and the card goes, with the warning.
  void aConfirmationWhoseAnswerWasLostIsSentOnce_data() { lostAnswerRows(); }
  void aConfirmationWhoseAnswerWasLostIsSentOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    proxy.loseAnswer("POST", confirmPath, answer);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = cardOf(inbox)) != nullptr);
    // Held from here and not earlier, since the first load needs this same path to show the card.
    proxy.holdRequests("GET", paymentsPath);
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    // One cut answer means the service has already dealt with the confirmation; from now on the
    // panel alone does not know.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the transfers have been read again the card offers nothing.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    inbox->flushRender();
    QVERIFY(card->confirmButton()->isBusy());
    // The busy card must swallow this second click; the count of one POST at the end covers it.
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    proxy.release();

    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("Puede que se haya registrado: revisá las transferencias "
                                          "antes de volver a intentarlo.")));
    QVERIFY(!lists(inbox, paymentId));
    inbox->flushRender();
    QVERIFY(cardOf(inbox) == nullptr);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), confirmPath), 1);
  }

  // Either question, dismissed with "Volver" or Escape, leaves the card as it was: both
  // decisions can be taken again at once and nothing was sent.
  void aDismissedQuestionGivesTheCardBackAtOnce_data() {
    QTest::addColumn<bool>("confirming");
    QTest::addColumn<bool>("escape");
    QTest::newRow("Confirmar cobro, Volver") << true << false;
    QTest::newRow("Confirmar cobro, Escape") << true << true;
    QTest::newRow("Rechazar transferencia, Volver") << false << false;
    QTest::newRow("Rechazar transferencia, Escape") << false << true;
  }
  // No answer is prepared in the seam here, so the real dialog opens and is dismissed by hand.
  void aDismissedQuestionGivesTheCardBackAtOnce() {
    QFETCH(bool, confirming);
    QFETCH(bool, escape);
    OpenedScreen panel = openScreen(*standin_, routes::whatsappInbox());
    WhatsappInboxScreen *inbox = openInbox(panel);
    QVERIFY(inbox);
    ProofCard *card = nullptr;
    QTRY_VERIFY((card = cardOf(inbox)) != nullptr);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(confirming ? card->confirmButton() : card->rejectButton(), Qt::LeftButton);
    DialogShell *dialog = nullptr;
    QTRY_VERIFY((dialog = panel.window()->findChild<DialogShell *>(
                     QStringLiteral("confirmDestructiveDialog"))) != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    // Waiting for the locked card first matters: the check after the dismissal could otherwise
    // pass on buttons that had not changed yet. Either state will do, because the confirm button
    // may be the busy one or the disabled one, depending on which question was asked.
    QTRY_VERIFY(!card->confirmButton()->isEnabled() || card->confirmButton()->isBusy());
    FIND_CHILD(MaterialButton, back, dialog, "backButton");
    if (escape) {
      // With no widget given, Qt Test sends the key to the focused widget or, failing that, the
      // active window, much as a real key press would go.
      QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
    } else {
      QTest::mouseClick(back, Qt::LeftButton);
    }
    QTRY_VERIFY(card->confirmButton()->isEnabled() && card->rejectButton()->isEnabled());
    QVERIFY(!card->confirmButton()->isBusy());
    QVERIFY(!card->rejectButton()->isBusy());
    QVERIFY(lists(inbox, paymentId));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), confirmPath), 0);
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"),
                QStringLiteral("/api/payments/") + paymentId + QStringLiteral("/reject-transfer")),
        0);
  }
};

QTEST_MAIN(TestWhatsappInboxScreen)
#include "test_whatsapp_inbox_screen.moc"
