#include "payment_routes.h"

#include "body_reader.h"
#include "booking_calendar.h"
#include "club_records.h"
#include "resource_routes.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString paymentsName = QStringLiteral("payments");

bool isPending(const QJsonObject &payment) {
  const QString status = payment.value(QStringLiteral("status")).toString();
  return status == u"pending" || status == u"requires_payment";
}

struct FoundPayment {
  QString clubId;
  QJsonObject payment;
};

// The payment with that id in whichever club holds it; a club the account does not manage
// answers as if the payment did not exist, so that ids of other clubs cannot be probed.
FoundPayment requireManagedPayment(const StandinState &state, const RouteContext &context) {
  const QString id = context.param(QStringLiteral("paymentId"));
  for (const QJsonObject &clubItem : state.store.list(clubsCollection)) {
    const QString clubId = clubItem.value(QStringLiteral("id")).toString();
    const auto payment = state.store.get(clubPath(clubId, paymentsName), id);
    if (!payment)
      continue;
    if (!state.auth.canManage(context.userId, clubId))
      break;
    return {clubId, *payment};
  }
  throw HttpError(404, QStringLiteral("No existe ese pago"));
}

QJsonObject requirePending(const FoundPayment &found) {
  if (!isPending(found.payment))
    throw HttpError(409, QStringLiteral("El pago ya no está pendiente"));
  return found.payment;
}

// What the desk shows as the reason of a payment.
QString purposeLabel(const QString &purpose) {
  if (purpose == u"booking_balance")
    return QStringLiteral("Reserva de cancha");
  if (purpose == u"booking_deposit")
    return QStringLiteral("Seña de reserva");
  if (purpose.startsWith(u"class_"))
    return QStringLiteral("Clase");
  if (purpose == u"tournament_registration")
    return QStringLiteral("Inscripción a torneo");
  if (purpose == u"store_tab" || purpose == u"store_order")
    return QStringLiteral("Consumo");
  return QStringLiteral("Cobro");
}

QJsonObject activityOf(const QJsonObject &payment) {
  const QJsonValue purpose = payment.value(QStringLiteral("purpose"));
  return {{QStringLiteral("id"), payment.value(QStringLiteral("id"))},
          {QStringLiteral("purpose"), purpose.isString() ? purpose : QJsonValue()},
          {QStringLiteral("purpose_label"), purposeLabel(purpose.toString())},
          {QStringLiteral("amount_cents"), payment.value(QStringLiteral("amount_cents"))},
          {QStringLiteral("currency"), payment.value(QStringLiteral("currency"))},
          {QStringLiteral("status"), payment.value(QStringLiteral("status"))},
          {QStringLiteral("created_at"), payment.value(QStringLiteral("created_at"))},
          {QStringLiteral("paid_at"), payment.value(QStringLiteral("paid_at"))},
          {QStringLiteral("payer_name"), payment.value(QStringLiteral("payer_name"))},
          {QStringLiteral("has_proof"),
           !payment.value(QStringLiteral("proof_file_id")).toString().isEmpty()}};
}

// The booking that a deposit payment holds follows what happens to the payment.
void settleDeposit(StandinState &state, const FoundPayment &found, const QJsonObject &change) {
  const QString bookingId = found.payment.value(QStringLiteral("booking_id")).toString();
  if (!bookingId.isEmpty() && state.store.get(bookingsPath(found.clubId), bookingId))
    state.store.merge(bookingsPath(found.clubId), bookingId, change);
}

} // namespace

void addPaymentRoutes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/payments"),
            [&state](RouteContext &context) {
              QList<QJsonObject> payments =
                  state.store.list(clubPath(context.param(QStringLiteral("clubId")), paymentsName));
              std::reverse(payments.begin(), payments.end()); // newest first
              const auto number = [&](const QString &key, int fallback) {
                bool ok = false;
                const int value = context.request.queryValue(key).toInt(&ok);
                return ok && value >= 0 ? value : fallback;
              };
              QJsonArray list;
              for (const QJsonObject &payment : payments.mid(number(QStringLiteral("skip"), 0),
                                                             number(QStringLiteral("limit"), 200)))
                list.append(withProofLinks(state, payment));
              return StandinResponse::json(200, list);
            });
  // Transfers still waiting, and those paid since the given instant.
  addAction(
      routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/transfer-activity"),
      [&state](RouteContext &context) {
        const QString sinceText = context.request.queryValue(QStringLiteral("paid_since"));
        const std::optional<QDateTime> since = instantOf(sinceText, QTimeZone::utc());
        if (!sinceText.isEmpty() && !since)
          throw HttpError(422, QStringLiteral("\"paid_since\" debe ser una fecha y hora"));
        QJsonArray list;
        for (const QJsonObject &payment :
             state.store.list(clubPath(context.param(QStringLiteral("clubId")), paymentsName))) {
          if (payment.value(QStringLiteral("payment_method")).toString() != u"transfer")
            continue;
          const auto paidAt =
              instantOf(payment.value(QStringLiteral("paid_at")).toString(), QTimeZone::utc());
          const bool paidSince = payment.value(QStringLiteral("status")).toString() == u"paid" &&
                                 paidAt && (!since || *paidAt >= *since);
          if (isPending(payment) || paidSince)
            list.append(activityOf(payment));
        }
        return StandinResponse::json(200, list);
      });
  addAction(routes, QStringLiteral("POST"), QStringLiteral("/payments/{paymentId}/confirm"),
            [&state](RouteContext &context) {
              const FoundPayment found = requireManagedPayment(state, context);
              const QJsonObject payment = requirePending(found);
              const QString id = payment.value(QStringLiteral("id")).toString();
              const QJsonObject confirmed =
                  *state.store.merge(clubPath(found.clubId, paymentsName), id,
                                     {{QStringLiteral("status"), QStringLiteral("paid")},
                                      {QStringLiteral("paid_at"), nowIso()}});
              const QString bookingId = payment.value(QStringLiteral("booking_id")).toString();
              const auto booking = bookingId.isEmpty()
                                       ? std::nullopt
                                       : state.store.get(bookingsPath(found.clubId), bookingId);
              if (booking)
                settleDeposit(state, found,
                              {{QStringLiteral("deposit_status"), QStringLiteral("paid")},
                               {QStringLiteral("paid_cents"),
                                booking->value(QStringLiteral("paid_cents")).toInteger() +
                                    payment.value(QStringLiteral("amount_cents")).toInteger()}});
              return StandinResponse::json(200, withProofLinks(state, confirmed));
            });
  // A transfer that never arrived: the payment is rejected and, when asked, the booking it
  // held is cancelled so that its court time is free again.
  addAction(
      routes, QStringLiteral("POST"), QStringLiteral("/payments/{paymentId}/reject-transfer"),
      [&state](RouteContext &context) {
        const BodyReader body(context.body);
        const bool release = body.optionalBool(QStringLiteral("release_booking")).value_or(false);
        const FoundPayment found = requireManagedPayment(state, context);
        const QJsonObject payment = requirePending(found);
        if (payment.value(QStringLiteral("payment_method")).toString() != u"transfer")
          throw HttpError(409, QStringLiteral("Solo se puede rechazar una transferencia"));
        const QJsonObject rejected = *state.store.merge(
            clubPath(found.clubId, paymentsName), payment.value(QStringLiteral("id")).toString(),
            {{QStringLiteral("status"), QStringLiteral("rejected")},
             {QStringLiteral("rejection_reason"), body.textOrNull(QStringLiteral("reason"))}});
        if (release)
          settleDeposit(state, found,
                        {{QStringLiteral("status"), QStringLiteral("cancelled")},
                         {QStringLiteral("cancelled_at"), nowIso()},
                         {QStringLiteral("cancelled_by_user_id"), context.userId},
                         {QStringLiteral("deposit_status"), QStringLiteral("forfeited")}});
        return StandinResponse::json(200, withProofLinks(state, rejected));
      });
}
