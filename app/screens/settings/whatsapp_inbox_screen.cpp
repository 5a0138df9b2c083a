/*
 * Lists the transfers whose proof waits for a decision and the customers waiting for a person, and
 * carries out what the club decides. A load reads payments and notifications into one Answer,
 * apply splits it into pending_, notifications_ and handoffs_, and render turns those into cards.
 * A decision goes from decide, which asks, to settle, which sends it, both under the payment's
 * flag in confirming_ or rejecting_; a busy flag also holds back the poll. decisions_ goes up when
 * a decision's outcome changes the list, so apply can drop an answer whose read began earlier.
 */
#include "screens/settings/whatsapp_inbox_screen.h"

#include "core/errors/error_message.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/payment_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/handoff_card.h"
#include "screens/settings/proof_viewer.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/whatsapp_inbox_rules.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/section_title.h"
#include "widgets/snack_bar.h"

#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr int pollInterval = 30000;

const QString decisionMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá las transferencias antes de volver a "
                   "intentarlo.");

// The section's name is the stem of its object names: "proofs" gives "proofsProgress",
// "proofsEmptyCard", "proofsErrorCard" and "proofsRetryButton". Changing the name changes all
// four.
AsyncContentFaces sectionFaces(const QString &icon, const QString &empty, const QString &failure,
                               const QString &name) {
  AsyncContentFaces faces;
  faces.loading.objectName = name + QStringLiteral("Progress");
  faces.empty = {icon, empty, QString(), name + QStringLiteral("EmptyCard")};
  faces.failure = {QStringLiteral("cloud_off"), failure, QString(),
                   name + QStringLiteral("ErrorCard")};
  faces.retryObjectName = name + QStringLiteral("RetryButton");
  return faces;
}

// Gives back two things: the widget as the result and its layout through the reference. The widget
// owns the layout, so the pointer is good only as long as the widget lives.
QWidget *column(QVBoxLayout *&layout) {
  auto *widget = new QWidget();
  layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::md);
  return widget;
}

// A missing launcher or an address that is not allowed becomes an exception, which surfaces where
// the task is awaited and so reaches the caller's failure handler. A launch that merely answers
// false comes back as a value.
QCoro::Task<bool> launchOrThrow(std::shared_ptr<LinkLauncher> launcher, QUrl address) {
  if (!launcher || !LinkLauncher::isAllowed(address)) {
    throw std::runtime_error("not a web address");
  }
  QCoro::Task<bool> launching = launcher->launch(address, LinkLauncher::Mode::ExternalApplication);
  co_return co_await std::move(launching);
}

} // namespace

// Both lists of one load, each as it came or why it did not.
struct WhatsappInboxScreen::Answer {
  // Of each pair, the list is filled when it came and the text when it did not, so one list can
  // arrive while the other fails.
  std::optional<QList<PaymentOut>> payments{};
  std::optional<QString> paymentsFailure{};
  std::optional<QList<ClubNotificationOut>> notifications{};
  std::optional<QString> notificationsFailure{};
  // The club the read was made for. apply filters the notifications by it, and not by the club
  // selected when the answer arrives.
  QString clubId;
  // The value of decisions_ when the read started.
  int decisionsBefore = 0;
};

WhatsappInboxScreen::WhatsappInboxScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("whatsappInboxScreen"));
  frame_ = new Page(this, body(), ref(),
                    PageSpec{.kind = PageKind::values,
                             .name = QStringLiteral("inbox"),
                             .title = QStringLiteral("Bandeja de WhatsApp"),
                             .maxWidth = 720,
                             .watches = [this](WidgetRef &) { load(false); }});

  frame_->column()->addWidget(new SectionTitle(QStringLiteral("receipt_long"),
                                               QStringLiteral("Comprobantes por verificar")));
  auto *about = new QLabel(QStringLiteral("Transferencias con comprobante enviado por WhatsApp"));
  about->setTextFormat(Qt::PlainText);
  setTextStyle(about, theme::TextStyle::bodySmall);
  frame_->column()->addWidget(about);
  // Set by column() while the AsyncContent below is being built; the list of proof cards made
  // further down needs it, so that order has to stay.
  QVBoxLayout *proofs = nullptr;
  proofsContent_ =
      new AsyncContent(column(proofs), AsyncContent::Size::section,
                       sectionFaces(QStringLiteral("receipt"),
                                    QStringLiteral("No hay comprobantes pendientes de verificar."),
                                    QStringLiteral("No se pudieron cargar los comprobantes"),
                                    QStringLiteral("proofs")));
  proofsContent_->setObjectName(QStringLiteral("proofsContent"));
  proofsContent_->setOnRetry([this] { load(false); });
  frame_->column()->addWidget(proofsContent_);

  frame_->column()->addWidget(new SectionTitle(QStringLiteral("support_agent"),
                                               QStringLiteral("Pedidos de atención humana")));
  QVBoxLayout *handoffs = nullptr;
  handoffsContent_ =
      new AsyncContent(column(handoffs), AsyncContent::Size::section,
                       sectionFaces(QStringLiteral("support_agent"),
                                    QStringLiteral("Ningún cliente pidió hablar con una persona."),
                                    QStringLiteral("No se pudieron cargar los pedidos"),
                                    QStringLiteral("handoffs")));
  handoffsContent_->setObjectName(QStringLiteral("handoffsContent"));
  handoffsContent_->setOnRetry([this] { load(false); });
  frame_->column()->addWidget(handoffsContent_);
  frame_->column()->addStretch(1);

  // Confirming and rejecting share one path, told apart by the flag. The same set of handlers is
  // copied into each proof card made below.
  const ProofCardActions actions{
      .confirm = [this](const PaymentOut &payment) { decide(payment, true); },
      .reject = [this](const PaymentOut &payment) { decide(payment, false); },
      .openProof = [this](const PaymentOut &payment) { openProof(payment); },
      .openWhatsapp = [this](const QString &phone) { openWhatsapp(phone); }};
  // The payment's id is the key, and making a card is kept apart from refreshing one. A new card
  // is filled by the lambda that makes it, so it does not count on a refresh following.
  proofCards_ = std::make_unique<KeyedList<ProofCardValues, ProofCard>>(
      proofs, [](const ProofCardValues &values) { return values.payment.id; },
      [actions](const ProofCardValues &values) {
        auto *card = new ProofCard(actions);
        card->update(values);
        return card;
      },
      [](ProofCard *card, const ProofCardValues &values) { card->update(values); });
  // Keyed by the notification's id, the same id by which dismissHandoff takes an entry out of
  // handoffs_.
  handoffCards_ = std::make_unique<KeyedList<ClubNotificationOut, HandoffCard>>(
      handoffs, [](const ClubNotificationOut &notification) { return notification.id; },
      [this](const ClubNotificationOut &notification) {
        auto *card =
            new HandoffCard([this](const QString &phone) { openWhatsapp(phone); },
                            [this](const ClubNotificationOut &seen) { dismissHandoff(seen); });
        card->update(notification);
        return card;
      },
      [](HandoffCard *card, const ClubNotificationOut &notification) {
        card->update(notification);
      });

  // The ticks count from the page's creation; the first load follows its first frame.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("inboxPollTimer"));
  timer_->setInterval(pollInterval);
  // This timer repeats by itself and stops with the screen, its parent. A tick that finds work
  // running is passed over by poll, not kept for later.
  connect(timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_->start();
  QTimer::singleShot(0, this, [this] { load(false); });
  scheduleRender();
}

// Looks at both maps. Entries are not erased when a decision ends, so finding one says nothing;
// each flag has to be asked whether it is busy.
bool WhatsappInboxScreen::deciding() const {
  const auto anyBusy = [](const std::map<QString, ActionBusy> &flags) {
    for (const auto &[id, busy] : flags) {
      if (busy.isBusy()) {
        return true;
      }
    }
    return false;
  };
  return anyBusy(confirming_) || anyBusy(rejecting_);
}

// A decision holds its flag from the question on, so a tick during the question or the request
// reads nothing, and the next chance is the following tick.
void WhatsappInboxScreen::poll() {
  if (polling_.isBusy() || loading_.isBusy() || deciding()) {
    return;
  }
  load(true);
}

// The club and the repositories are looked up before the read starts, so a whole read belongs to
// one club. A visible load holds loading_, for which render shows the ring; a quiet one holds
// polling_ and leaves the cards in view. With no club selected, nothing is started.
void WhatsappInboxScreen::load(bool silent) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const std::shared_ptr<PaymentsRepository> payments = ref().read(paymentsRepositoryProvider);
  const std::shared_ptr<NotificationsRepository> notifications =
      ref().read(notificationsRepositoryProvider);
  runAction(
      this, silent ? polling_ : loading_,
      [payments, notifications, id = *clubId, before = decisions_]() -> QCoro::Task<Answer> {
        Answer answer;
        answer.clubId = id;
        answer.decisionsBefore = before;
        // Both lists are asked for at once; each failure only leaves its own list as it was.
        QCoro::Task<QList<PaymentOut>> listingPayments = payments->listPayments(id);
        QCoro::Task<QList<ClubNotificationOut>> listingNotifications =
            notifications->listNotifications();
        // Each task has its own try block: with a shared one, a failure of the payments would skip
        // the await of the notifications and lose a list that had arrived.
        try {
          answer.payments = co_await std::move(listingPayments);
        } catch (...) {
          // Turned into text inside the handler, where the exception is still the current one.
          answer.paymentsFailure = extractErrorMessage(std::current_exception());
        }
        try {
          answer.notifications = co_await std::move(listingNotifications);
        } catch (...) {
          answer.notificationsFailure = extractErrorMessage(std::current_exception());
        }
        co_return answer;
      },
      [this, silent](const Answer &answer) {
        apply(answer, silent);
        scheduleRender();
      },
      [this](const ActionFailure &) {
        // Each list's failure is held in the answer; nothing else can fail here.
        scheduleRender();
      });
  scheduleRender();
}

// Ends the first load even when the answer is dropped or both lists failed, since render keeps the
// ring until loaded_ is set.
void WhatsappInboxScreen::apply(const Answer &answer, bool silent) {
  // A decision made meanwhile settled a transfer this answer may still list.
  loaded_ = true;
  // The answer is dropped whole, notifications included. If a read starts at count 4 and a
  // confirmation raises it to 5, the settled transfer does not come back to pending_; a later read
  // brings both lists up to date.
  if (answer.decisionsBefore != decisions_) {
    return;
  }
  // A list that arrives clears its old failure, even on a quiet read. A quiet failure changes
  // nothing, and a visible one records its text but leaves the last list in place.
  if (answer.payments) {
    pending_ = proofsToVerify(*answer.payments);
    paymentsFailure_.reset();
  } else if (!silent) {
    paymentsFailure_ = answer.paymentsFailure;
  }
  if (answer.notifications) {
    // notifications_ keeps the read notices too, because customerPhoneFor looks among them for the
    // number. handoffs_ is drawn from the filtered list, so the filter has to come first.
    notifications_ = notificationsOfClub(*answer.notifications, answer.clubId);
    handoffs_ = openHandoffs(notifications_);
    notificationsFailure_.reset();
  } else if (!silent) {
    notificationsFailure_ = answer.notificationsFailure;
  }
}

// Asks about one transfer and passes a yes on to settle. It returns at once while either decision
// on the same payment is under way, so a confirmation and a rejection cannot cross; other payments
// stay free to be decided.
void WhatsappInboxScreen::decide(const PaymentOut &payment, bool confirming) {
  const auto busy = [this](const QString &id) {
    const auto isBusy = [&id](const std::map<QString, ActionBusy> &flags) {
      // find is used because operator[] would add an entry just for asking.
      const auto found = flags.find(id);
      return found != flags.end() && found->second.isBusy();
    };
    return isBusy(confirming_) || isBusy(rejecting_);
  };
  if (busy(payment.id)) {
    return;
  }
  const std::shared_ptr<PaymentsRepository> payments = ref().read(paymentsRepositoryProvider);
  const std::shared_ptr<NotificationsRepository> notifications =
      ref().read(notificationsRepositoryProvider);
  const QString amount = inboxAmountText(payment);
  const QString title =
      confirming ? QStringLiteral("Confirmar cobro") : QStringLiteral("Rechazar transferencia");
  const QString message =
      confirming ? QStringLiteral("¿Confirmás que recibiste la transferencia de ") + amount +
                       QStringLiteral("? Se marcará el pago como cobrado, se confirmará la reserva "
                                      "y se le avisará al cliente por WhatsApp.")
                 : QStringLiteral("¿No pudiste verificar la transferencia de ") + amount +
                       QStringLiteral("? Se liberará el turno y se le avisará al cliente por "
                                      "WhatsApp para que revise el comprobante.");
  const QString label = confirming ? QStringLiteral("Confirmar") : QStringLiteral("Rechazar");
  // Fixed before the question opens, since a visible load may replace notifications_ while it is
  // on screen.
  const QStringList notices = unreadProofNotices(payment.id, notifications_);
  // The question and the request hold the same flag, so the card spins from the click on; a
  // dismissed question ends with an answer like any other, and the card is given back at once.
  ActionBusy &busyFlag = confirming ? confirming_[payment.id] : rejecting_[payment.id];
  // operator[] made the flag if this payment had none. std::map does not move its entries when
  // others are added, so the reference stays good while further payments get theirs.
  askThen(
      this, busyFlag,
      [title, message, label](QWidget *anchor) {
        return confirmDestructive(anchor, title, message, label);
      },
      [this, payments, notifications, id = payment.id, notices, confirming](bool agreed) {
        if (agreed) {
          settle(payments, notifications, id, notices, confirming);
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void WhatsappInboxScreen::settle(const std::shared_ptr<PaymentsRepository> &payments,
                                 const std::shared_ptr<NotificationsRepository> &notifications,
                                 const QString &id, const QStringList &notices, bool confirming) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // The selection is read again after the question. Without a club there is no list to read back
  // from, so the decision is not sent.
  if (!clubId) {
    return;
  }
  // A decision whose answer was lost may have been made (and the customer told): the transfers
  // are read again before the card offers it again.
  const auto readBack = std::make_shared<std::optional<QList<PaymentOut>>>();
  const std::function<QCoro::Task<QList<PaymentOut>>()> reread = [payments, club = *clubId] {
    return payments->listPayments(club);
  };
  // The flag is looked up by id again and is the same entry decide used, so render shows the
  // request on the button that was pressed.
  runLastingAction(
      this, confirming ? confirming_[id] : rejecting_[id],
      [payments, notifications, id, notices, confirming]() -> QCoro::Task<PaymentOut> {
        // The decision goes first and the notices after it: if it throws, they are not marked and
        // stay unread along with the open transfer.
        QCoro::Task<PaymentOut> deciding =
            confirming ? payments->confirmPayment(id) : payments->rejectTransfer(id);
        PaymentOut settled = co_await std::move(deciding);
        // With no notices the second request is left out. An exception that got past this block
        // would send a transfer already settled to the failure handler.
        if (!notices.isEmpty()) {
          try {
            QCoro::Task<> marking = notifications->markRead(notices);
            co_await std::move(marking);
          } catch (...) {
            // The transfer is settled all the same; the notice stays unread on the service.
          }
        }
        co_return settled;
      },
      LastingEffects<PaymentOut>{.maybeTaken = readInto(readBack, reread)},
      [this, id, confirming](const PaymentOut &) {
        // Taking the transfer out here shows the result without another load, and the raised count
        // keeps a load already on its way from putting it back.
        ++decisions_;
        pending_.removeIf([&id](const PaymentOut &shown) { return shown.id == id; });
        showSnackBar(this, confirming
                               ? QStringLiteral("Cobro confirmado")
                               : QStringLiteral("Transferencia rechazada; se avisó al cliente"));
        scheduleRender();
      },
      [this, readBack](const ActionFailure &failure) {
        if (failure.mayHaveBeenTaken && *readBack) {
          // A load on its way started before the decision: its answer is older than this one.
          ++decisions_;
          // If the decision did go through, the transfer no longer waits for verification and its
          // card goes; if not, the card stays and can be decided again. Without a read-back the
          // list is left as it was.
          pending_ = proofsToVerify(**readBack);
        }
        showSnackBar(this, writeFailureText(failure, decisionMayHaveBeenTaken));
        scheduleRender();
      });
}

// The card goes only after the service has accepted the mark, so a failure leaves it in place.
// Only handoffs_ changes here; notifications_ keeps its copy until the next load.
void WhatsappInboxScreen::dismissHandoff(const ClubNotificationOut &notification) {
  const std::shared_ptr<NotificationsRepository> notifications =
      ref().read(notificationsRepositoryProvider);
  runAction(
      this, [notifications, id = notification.id] { return notifications->markRead({id}); },
      [this, id = notification.id] {
        handoffs_.removeIf([&id](const ClubNotificationOut &shown) { return shown.id == id; });
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void WhatsappInboxScreen::openWhatsapp(const QString &phone) {
  const std::optional<QUrl> chat = whatsappChatUrl(phone);
  // A phone without any digit gives no address, and the click ends without a message.
  if (!chat) {
    return;
  }
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  runAction(
      this, [launcher, address = *chat] { return launchOrThrow(launcher, address); },
      // A launcher that only says it did not open the chat has nothing more to say.
      [](bool) {},
      [this](const ActionFailure &failure) {
        showSnackBar(this, QStringLiteral("No se pudo abrir WhatsApp: ") + failure.message);
      });
}

void WhatsappInboxScreen::openProof(const PaymentOut &payment) {
  if (!payment.hasProof()) {
    return;
  }
  // Read only after the hasProof check, as the address is optional.
  const QString address = *payment.transferProofUrl;
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  // A PDF is handed to an external application, and its failure is told here. Other proofs open in
  // the viewer over the page.
  if (payment.proofIsPdf()) {
    runAction(
        this, [launcher, address] { return launchOrThrow(launcher, QUrl(address)); }, [](bool) {},
        [this](const ActionFailure &failure) {
          showSnackBar(this, QStringLiteral("No se pudo abrir el comprobante: ") + failure.message);
        });
    return;
  }
  // The viewer returns nothing to act on, hence the empty answer handler.
  askThen(
      this,
      [address, launcher](QWidget *anchor) { return showProofViewer(anchor, address, launcher); },
      [] {},
      [](const ActionFailure &) {
        // The viewer says itself when the picture cannot be had.
      });
}

// Draws from the members alone and starts no read. While the ring shows, the cards are not
// updated; they catch up in the render that follows the load.
void WhatsappInboxScreen::render() {
  if (!loaded_ || loading_.isBusy()) {
    // A visible load shows only its ring, as the page did before its first answer.
    frame_->content()->showFace(AsyncContent::Phase::loading);
    frame_->refresh()->setBusy(true);
    return;
  }
  frame_->refresh()->setBusy(false);
  frame_->content()->showFace(AsyncContent::Phase::data);
  QList<ProofCardValues> proofs;
  // The values are put together anew each time: the phone from notifications_, the two flags from
  // the maps, again with find so that drawing adds no entries. as_const keeps the loop from
  // detaching the shared list.
  for (const PaymentOut &payment : std::as_const(pending_)) {
    const auto confirming = confirming_.find(payment.id);
    const auto rejecting = rejecting_.find(payment.id);
    proofs.append({.payment = payment,
                   .phone = customerPhoneFor(payment.id, notifications_),
                   .confirming = confirming != confirming_.end() && confirming->second.isBusy(),
                   .rejecting = rejecting != rejecting_.end() && rejecting->second.isBusy()});
  }
  proofCards_->setItems(proofs);
  // The failure is tested first: with nothing loaded, the section must not claim there are no
  // proofs when they could not be read.
  proofsContent_->showFace(paymentsFailure_   ? AsyncContent::Phase::error
                           : proofs.isEmpty() ? AsyncContent::Phase::empty
                                              : AsyncContent::Phase::data,
                           paymentsFailure_.value_or(QString()));
  handoffCards_->setItems(handoffs_);
  // Judged apart from the proofs, so one section can show its cards while the other shows its
  // failure and retry button.
  handoffsContent_->showFace(notificationsFailure_ ? AsyncContent::Phase::error
                             : handoffs_.isEmpty() ? AsyncContent::Phase::empty
                                                   : AsyncContent::Phase::data,
                             notificationsFailure_.value_or(QString()));
}
