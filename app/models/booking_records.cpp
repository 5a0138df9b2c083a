/*
 * Ties the JSON keys of bookings, booking balances and waiting-list entries to struct members, and
 * answers a few questions about a booking. Each record has one table, returned by fields(), and
 * its fromJson only hands the object to that table's read, so keys, types and zone rules are
 * changed in the table alone. The booking questions work from members already read, and the two
 * that depend on time take the present moment from the caller instead of reading a clock.
 */
#include "models/booking_records.h"

// The check rows at the end name a key and a type but no member, so values such as club_id and
// cancelled_at are not kept. The defaulted equality compares members only, so two bookings that
// differ just in cancelled_at are equal.
const RecordFields<BookingOut> &BookingOut::fields() {
  using R = BookingOut;
  constexpr TimeZoneRule utc = TimeZoneRule::Utc;
  // Built on the first call and shared by later ones; the language guarantees a single build even
  // with several threads, and the returned reference outlives the call.
  static const RecordFields<R> table(
      "BookingOut", {
                        field::required("id", &R::id),
                        field::required("court_id", &R::courtId),
                        field::required("starts_at", &R::startsAt, utc),
                        field::required("ends_at", &R::endsAt, utc),
                        field::required("status", &R::status),
                        field::required("created_at", &R::createdAt, utc),
                        field::required("participant_user_ids", &R::participantUserIds),
                        field::byDefault("participant_display_names", &R::participantDisplayNames),
                        field::optional("external_customer_name", &R::externalCustomerName),
                        field::optional("external_customer_phone", &R::externalCustomerPhone),
                        field::optional("external_notes", &R::externalNotes),
                        field::byDefault("is_fixed_slot", &R::isFixedSlot),
                        field::optional("fixed_slot_id", &R::fixedSlotId),
                        field::optional("tournament_id", &R::tournamentId),
                        field::optional("tournament_name", &R::tournamentName),
                        field::optional("tournament_round_label", &R::tournamentRoundLabel),
                        field::optional("deposit_amount_cents", &R::depositAmountCents),
                        field::optional("deposit_status", &R::depositStatus),
                        field::optional("deposit_payment_method", &R::depositPaymentMethod),
                        field::optional("deposit_payment_id", &R::depositPaymentId),
                        field::optional("deposit_proof_url", &R::depositProofUrl),
                        field::checkRequired<QString>("club_id"),
                        field::checkRequired<QString>("created_by_user_id"),
                        field::checkOptional<QString>("cancelled_by_user_id"),
                        field::checkOptional<bool>("is_recurring"),
                        field::checkOptional<QString>("deposit_currency"),
                        field::checkOptional<QDateTime>("cancelled_at"),
                    });
  return table;
}

BookingOut BookingOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The first match wins: an unfilled tournament booking, then the customer's name, then a generic
// label.
QString BookingOut::displayName() const {
  // Once a tournament booking has participants it falls through, so the tournament's name is no
  // longer its label.
  if (tournamentId && participantUserIds.isEmpty()) {
    return tournamentName.value_or(QStringLiteral("Torneo (pendiente)"));
  }
  // Only presence is tested, so a name that is present but empty gives an empty label.
  if (externalCustomerName) {
    return *externalCustomerName;
  }
  return participantUserIds.isEmpty() ? QStringLiteral("Reserva") : QStringLiteral("Reserva app");
}

// Both ends are excluded: a booking from 10:00 to 11:00 is in progress at 10:30, but not at
// exactly 10:00 or 11:00. QDateTime compares instants, so now may be in another zone.
bool BookingOut::isInProgress(const QDateTime &now) const {
  return status == u"booked" && startsAt < now && endsAt > now;
}

// Both limits are excluded. With now at 10:00 and the default window of one hour, a start at 10:30
// counts, while 10:00 and 11:00 do not.
bool BookingOut::isUpcoming(const QDateTime &now, std::chrono::milliseconds window) const {
  return status == u"booked" && startsAt > now && startsAt < now.addMSecs(window.count());
}

// An empty optional never equals a text, so a missing status or method gives false, as does a
// missing payment id.
bool BookingOut::canConfirmManualPayment() const {
  return depositStatus == u"pending" && depositPaymentId &&
         (depositPaymentMethod == u"cash" || depositPaymentMethod == u"transfer");
}

// The fixed slot is tested first, so it wins even when a customer name is set. A tournament
// booking without a customer name counts as "app".
QString BookingOut::origin() const {
  if (isFixedSlot) {
    return QStringLiteral("turno_fijo");
  }
  return externalCustomerName ? QStringLiteral("manual") : QStringLiteral("app");
}

const RecordFields<BookingBalance> &BookingBalance::fields() {
  using R = BookingBalance;
  // An absent total or balance stays distinct from zero, while the amount paid is a plain number
  // that starts at 0.
  static const RecordFields<R> table("BookingBalance",
                                     {
                                         field::optional("total_cents", &R::totalCents),
                                         field::byDefault("paid_cents", &R::paidCents),
                                         field::optional("balance_cents", &R::balanceCents),
                                         field::checkOptional<QString>("currency"),
                                     });
  return table;
}

BookingBalance BookingBalance::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<WaitlistEntryOut> &WaitlistEntryOut::fields() {
  using R = WaitlistEntryOut;
  // These times follow the local rule, unlike the UTC rule of BookingOut, so the same text without
  // a zone can mean different instants in the two records.
  constexpr TimeZoneRule local = TimeZoneRule::Local;
  // The struct starts kind as "slot", a value for which isFixed and isClass are both false.
  static const RecordFields<R> table("WaitlistEntryOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("user_id", &R::userId),
                                         field::byDefault("kind", &R::kind),
                                         field::required("starts_at", &R::startsAt, local),
                                         field::required("ends_at", &R::endsAt, local),
                                         field::optional("court_name", &R::courtName),
                                         field::optional("user_name", &R::userName),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("status"),
                                         field::checkOptional<QString>("court_id"),
                                     });
  return table;
}

WaitlistEntryOut WaitlistEntryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
