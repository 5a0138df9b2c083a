#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "models/notification_records.h"
#include "models/payment_records.h"
#include "screens/settings/proof_card.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class AsyncContent;
class HandoffCard;
class NotificationsRepository;
class PaymentsRepository;
class ProofCard;
class QTimer;
class Page;

// "Bandeja de WhatsApp": the transfers whose proof came through WhatsApp and wait for the club
// to confirm or reject them, and the customers who asked for a person, both of the club on
// screen. It reads both lists again every 30 seconds, quietly, except while it loads, polls or
// decides on a transfer; a decision made while a load ran drops that load's answer, so that a
// transfer just settled never comes back.
class WhatsappInboxScreen : public Screen {
  Q_OBJECT

public:
  explicit WhatsappInboxScreen(QWidget *parent = nullptr);

  // The timer's tick: a quiet reload, skipped while a load, a poll or a decision runs.
  void poll();
  bool isLoading() const { return loading_.isBusy(); }
  bool isPolling() const { return polling_.isBusy(); }
  QTimer *pollTimer() const { return timer_; }
  const QList<PaymentOut> &pendingPayments() const { return pending_; }
  const QList<ClubNotificationOut> &handoffs() const { return handoffs_; }

protected:
  void render() override;

private:
  struct Answer;
  void load(bool silent);
  void apply(const Answer &answer, bool silent);
  bool deciding() const;
  void decide(const PaymentOut &payment, bool confirming);
  // The decision the person agreed to, under the card's flag.
  void settle(const std::shared_ptr<PaymentsRepository> &payments,
              const std::shared_ptr<NotificationsRepository> &notifications, const QString &id,
              const QStringList &notices, bool confirming);
  void dismissHandoff(const ClubNotificationOut &notification);
  void openWhatsapp(const QString &phone);
  void openProof(const PaymentOut &payment);

  Page *frame_;
  AsyncContent *proofsContent_;
  AsyncContent *handoffsContent_;
  std::unique_ptr<KeyedList<ProofCardValues, ProofCard>> proofCards_;
  std::unique_ptr<KeyedList<ClubNotificationOut, HandoffCard>> handoffCards_;
  QTimer *timer_;

  // The first answer came: until then the page shows only its ring.
  bool loaded_ = false;
  QList<PaymentOut> pending_;
  QList<ClubNotificationOut> handoffs_;
  QList<ClubNotificationOut> notifications_;
  // A visible load whose list failed says so in place of the list.
  std::optional<QString> paymentsFailure_;
  std::optional<QString> notificationsFailure_;
  std::map<QString, ActionBusy> confirming_;
  std::map<QString, ActionBusy> rejecting_;
  // Counts the decisions that succeeded: a load that saw it change drops its answer.
  int decisions_ = 0;
  ActionBusy loading_;
  ActionBusy polling_;
};
