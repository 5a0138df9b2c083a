#pragma once

#include "models/notification_records.h"
#include "models/payment_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What the WhatsApp inbox lists and how it names amounts and customers, as plain values.

// "$ 2.500 ARS": whole pesos (centavos dropped), thousands grouped, then the currency.
QString inboxAmountText(const PaymentOut &payment);
// The transfers whose proof waits for the club, in the service's order.
QList<PaymentOut> proofsToVerify(const QList<PaymentOut> &payments);
// The notifications of the club on screen: one that names another club is left out; one that
// names none is kept, as the service sent it.
QList<ClubNotificationOut> notificationsOfClub(const QList<ClubNotificationOut> &notifications,
                                               const QString &clubId);
// The customers who asked for a person and were not seen yet, in the service's order.
QList<ClubNotificationOut> openHandoffs(const QList<ClubNotificationOut> &notifications);
// The WhatsApp number of the customer who sent the payment's proof, read or unread.
std::optional<QString> customerPhoneFor(const QString &paymentId,
                                        const QList<ClubNotificationOut> &notifications);
// The unread notices of the payment's proof, marked read once it is settled.
QStringList unreadProofNotices(const QString &paymentId,
                               const QList<ClubNotificationOut> &notifications);
// WhatsApp's click-to-chat address of a number, by its digits; none without a digit.
std::optional<QUrl> whatsappChatUrl(const std::optional<QString> &phone);
