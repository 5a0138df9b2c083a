/*
 * Filters payments and notifications, words an amount and builds a chat link, each as a function
 * of its arguments with no stored state. Payments and notices are joined by payment id through
 * isProofOf, which both customerPhoneFor and unreadProofNotices rely on. Filtered lists keep the
 * order they came in.
 */
#include "screens/settings/whatsapp_inbox_rules.h"

#include "core/format/money_format.h"

namespace {

const QString proofNotice = QStringLiteral("whatsapp_transfer_proof");

bool isProofOf(const ClubNotificationOut &notification, const QString &paymentId) {
  return notification.type == proofNotice && notification.paymentId() == paymentId;
}

} // namespace

QString inboxAmountText(const PaymentOut &payment) {
  // Integer division cuts toward zero: 250099 gives 2500 and -150 gives -1, while -50 gives 0 and
  // so shows no sign. The sign is taken off before grouping and put back after "$ ", so
  // groupThousands gets digits only.
  const qint64 pesos = payment.amountCents / 100;
  const QString digits = QString::number(pesos < 0 ? -pesos : pesos);
  return QStringLiteral("$ ") + (pesos < 0 ? QStringLiteral("-") : QString()) +
         groupThousands(digits) + u' ' + payment.currency;
}

QList<PaymentOut> proofsToVerify(const QList<PaymentOut> &payments) {
  QList<PaymentOut> pending;
  for (const PaymentOut &payment : payments) {
    if (payment.needsVerification()) {
      pending.append(payment);
    }
  }
  return pending;
}

QList<ClubNotificationOut> notificationsOfClub(const QList<ClubNotificationOut> &notifications,
                                               const QString &clubId) {
  QList<ClubNotificationOut> ofClub;
  for (const ClubNotificationOut &notification : notifications) {
    if (!notification.clubId || *notification.clubId == clubId) {
      ofClub.append(notification);
    }
  }
  return ofClub;
}

QList<ClubNotificationOut> openHandoffs(const QList<ClubNotificationOut> &notifications) {
  QList<ClubNotificationOut> open;
  for (const ClubNotificationOut &notification : notifications) {
    if (notification.type == u"whatsapp_handoff" && !notification.readAt) {
      open.append(notification);
    }
  }
  return open;
}

std::optional<QString> customerPhoneFor(const QString &paymentId,
                                        const QList<ClubNotificationOut> &notifications) {
  // The first matching notice decides; later ones for the same payment are not looked at.
  for (const ClubNotificationOut &notification : notifications) {
    if (isProofOf(notification, paymentId)) {
      return notification.waPhone();
    }
  }
  return std::nullopt;
}

QStringList unreadProofNotices(const QString &paymentId,
                               const QList<ClubNotificationOut> &notifications) {
  QStringList ids;
  for (const ClubNotificationOut &notification : notifications) {
    if (isProofOf(notification, paymentId) && !notification.readAt) {
      ids.append(notification.id);
    }
  }
  return ids;
}

std::optional<QUrl> whatsappChatUrl(const std::optional<QString> &phone) {
  QString digits;
  // Keeps ASCII digits alone, so "+54 (11) 22-33" becomes 54112233. A missing phone is treated as
  // an empty one and ends without an address.
  for (const QChar c : phone.value_or(QString())) {
    if (c >= u'0' && c <= u'9') {
      digits.append(c);
    }
  }
  if (digits.isEmpty()) {
    return std::nullopt;
  }
  return QUrl(QStringLiteral("https://wa.me/") + digits);
}
