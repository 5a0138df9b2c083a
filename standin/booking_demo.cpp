/*
 * Fills a club's store with demo data, writing bookings, payments, fixed slots and waitlist
 * entries straight to the store rather than through the HTTP routes. Each booking is placed by its
 * position among the slots still free at that moment, so the order of the calls decides the times:
 * a booking stored earlier shifts the ones after it on the same court and day. Fixed slots come
 * before their bookings, which carry the slot's id, and a booking comes before its deposit,
 * because the payment names the booking and the booking is then merged with the payment's id.
 */
#include "booking_demo.h"

#include "booking_calendar.h"
#include "booking_routes.h"
#include "club_records.h"
#include "demo_media.h"
#include "standin_http.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Goes into each demo booking as its creator and into the cancelled ones as the user who
// cancelled.
const QString adminId = QStringLiteral("user-demo-admin");

// A booking described by position instead of by clock time, so the demo fits whatever hours the
// club has. The slot counts from 0 among the slots still free when the booking is stored, and the
// fields are laid over the defaults of bookingRecord().
struct DemoBooking {
  int dayOffset;
  int court;
  int slot; // the n-th slot of that court's day
  QJsonObject fields;
};

// Has to build the same ids the courts were seeded with, since callers dereference the lookup
// unchecked: club "c" and court 3 give "c-court-3".
QString courtIdOf(const QString &clubId, int court) {
  return QStringLiteral("%1-court-%2").arg(clubId).arg(court);
}

QJsonArray texts(const QStringList &values) {
  return QJsonArray::fromStringList(values);
}

// Names and ids are kept in the same order, one name for each id. The lookup is dereferenced
// unchecked, so each id must already be in "players".
QJsonObject appPlayers(const StandinState &state, const QStringList &ids) {
  QStringList names;
  for (const QString &id : ids)
    names.append(state.store.get(QStringLiteral("players"), id)
                     ->value(QStringLiteral("display_name"))
                     .toString());
  return {{QStringLiteral("participant_user_ids"), texts(ids)},
          {QStringLiteral("participant_display_names"), texts(names)}};
}

// Phone and notes are JSON values rather than texts so that a missing one is stored as null, which
// is also what the notes default to.
QJsonObject walkIn(const char *name, const QJsonValue &phone, const QJsonValue &notes = {}) {
  return {{QStringLiteral("external_customer_name"), QString::fromUtf8(name)},
          {QStringLiteral("external_customer_phone"), phone},
          {QStringLiteral("external_notes"), notes}};
}

// On a key that both have, the value of `more` wins. `fields` is a copy, so the caller's object
// keeps its own values.
QJsonObject with(QJsonObject fields, const QJsonObject &more) {
  for (auto it = more.begin(); it != more.end(); ++it)
    fields.insert(it.key(), it.value());
  return fields;
}

// A receipt of a home-banking transfer, as a payer would photograph or export it.
QString storeProof(StandinState &state, const QString &payer, qint64 cents) {
  // The division drops the cents and %L1 groups the digits by the default locale: 1000000 cents
  // become 10000 pesos.
  const QString amount = QStringLiteral("$ %L1").arg(cents / 100);
  // The payer's name is escaped because it lands inside XML, where a "<" or "&" would break the
  // picture. The operation number follows from the amount alone: 1000000 % 97331 is 26690, shown
  // as 00026690, so equal amounts show equal numbers.
  const QString svg =
      QStringLiteral(
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" height=\"480\">"
          "<rect width=\"360\" height=\"480\" fill=\"#ffffff\"/>"
          "<text x=\"24\" y=\"56\" font-family=\"sans-serif\" font-size=\"22\">"
          "Comprobante de transferencia</text>"
          "<text x=\"24\" y=\"120\" font-family=\"sans-serif\" font-size=\"16\">De: %1</text>"
          "<text x=\"24\" y=\"150\" font-family=\"sans-serif\" font-size=\"16\">"
          "Para: Club Demo de Pádel (club.demo.padel)</text>"
          "<text x=\"24\" y=\"210\" font-family=\"sans-serif\" font-size=\"28\">%2</text>"
          "<text x=\"24\" y=\"260\" font-family=\"sans-serif\" font-size=\"14\">"
          "Operación 000%3</text></svg>")
          .arg(payer.toHtmlEscaped(), amount)
          .arg(cents % 97331);
  // The returned id is what payments and bookings keep as their proof; withProofLinks() turns it
  // into an address when answering.
  return state.store.addFile(svg.toUtf8());
}

// Builds the record without storing it, so callers can still add a proof or replace the purpose. A
// walk-in has a null user and is known by payer_name alone.
QJsonObject payment(const QString &clubId, const QString &bookingId, const QJsonValue &userId,
                    const QString &payer, qint64 cents, const char *method, const char *status,
                    const QDateTime &createdAt) {
  // QByteArray makes this compare the characters; two plain char pointers would compare addresses.
  const bool paid = QByteArray(status) == "paid";
  return {{QStringLiteral("club_id"), clubId},
          {QStringLiteral("user_id"), userId},
          {QStringLiteral("booking_id"), bookingId},
          {QStringLiteral("payer_name"), payer},
          {QStringLiteral("amount_cents"), cents},
          {QStringLiteral("currency"), QStringLiteral("ARS")},
          {QStringLiteral("status"), QString::fromUtf8(status)},
          {QStringLiteral("payment_method"), QString::fromUtf8(method)},
          {QStringLiteral("purpose"), QStringLiteral("booking_deposit")},
          {QStringLiteral("provider"), QByteArray(method) == "mercadopago"
                                           ? QJsonValue(QStringLiteral("mercadopago"))
                                           : QJsonValue()},
          {QStringLiteral("created_at"), isoUtc(createdAt)},
          {QStringLiteral("paid_at"), paid ? QJsonValue(isoUtc(createdAt)) : QJsonValue()}};
}

// A deposit of the booking, with the payment that carries it; a transfer may come with its
// proof.
QJsonObject deposit(StandinState &state, const QString &clubId, const QString &bookingId,
                    const QJsonValue &userId, const QString &payer, qint64 cents,
                    const char *method, const char *status, bool proof) {
  // Dated three hours back. The proof goes in before the insert so that the payment and the
  // booking fields returned below name the same file.
  QJsonObject stored = payment(clubId, bookingId, userId, payer, cents, method, status,
                               QDateTime::currentDateTimeUtc().addSecs(-3 * 3600));
  if (proof)
    stored.insert(QStringLiteral("proof_file_id"), storeProof(state, payer, cents));
  stored = state.store.insert(clubPath(clubId, QStringLiteral("payments")), stored,
                              clubId + QStringLiteral("-payment"));
  const bool paid = QByteArray(status) == "paid";
  // Fields for the caller to merge into the booking, which this method doesn't touch. A pending
  // deposit leaves paid_cents at 0, so the balance still shows the whole price until the money is
  // in.
  return {
      {QStringLiteral("deposit_amount_cents"), cents},
      {QStringLiteral("deposit_status"), paid ? QStringLiteral("paid") : QStringLiteral("pending")},
      {QStringLiteral("deposit_payment_method"), QString::fromUtf8(method)},
      {QStringLiteral("deposit_payment_id"), stored.value(QStringLiteral("id"))},
      {QStringLiteral("deposit_proof_file_id"),
       proof ? stored.value(QStringLiteral("proof_file_id")) : QJsonValue()},
      {QStringLiteral("paid_cents"), paid ? cents : 0}};
}

// Stores the series itself and returns the fields that each of its bookings must carry to be found
// as part of it.
QJsonObject storeFixed(StandinState &state, const QString &clubId, int court,
                       const QJsonObject &customer) {
  QJsonObject slot = customer;
  slot.insert(QStringLiteral("club_id"), clubId);
  slot.insert(QStringLiteral("court_id"), courtIdOf(clubId, court));
  slot.insert(QStringLiteral("recurrence_type"), QStringLiteral("weekly"));
  slot.insert(QStringLiteral("end_mode"), QStringLiteral("indefinite"));
  slot.insert(QStringLiteral("status"), QStringLiteral("active"));
  slot.insert(QStringLiteral("skipped_dates"), QJsonArray{});
  slot = state.store.insert(clubPath(clubId, QStringLiteral("fixed-slots")), slot,
                            clubId + QStringLiteral("-fixed"));
  // Built from the customer, not from the stored slot: bookingRecord() lets these fields win, so
  // the slot's "active" status would replace the booking's "booked".
  return with(customer, {{QStringLiteral("is_fixed_slot"), true},
                         {QStringLiteral("is_recurring"), true},
                         {QStringLiteral("fixed_slot_id"), slot.value(QStringLiteral("id"))}});
}

// Returns the stored booking with its id, or an empty object, storing nothing, when the day has no
// free slot. The court must exist.
QJsonObject storeDemoBooking(StandinState &state, const QString &clubId, const DemoBooking &demo) {
  const QJsonObject court =
      *state.store.get(clubPath(clubId, QStringLiteral("courts")), courtIdOf(clubId, demo.court));
  const QDate day = clubToday(state.store, clubId).addDays(demo.dayOffset);
  const QList<TimeSpan> free = freeSlots(state.store, clubId, court, day);
  if (free.isEmpty())
    return {};
  // A position past the end takes the last free slot: position 8 with 6 slots left becomes index
  // 5.
  const TimeSpan slot = free.at(qMin<qsizetype>(demo.slot, free.size() - 1));
  QJsonObject record =
      bookingRecord(state, clubId, court, slot.start, slot.end, adminId, demo.fields);
  // The status comes from demo.fields, so the marks that the cancel route would have set are added
  // here.
  if (record.value(QStringLiteral("status")).toString() == u"cancelled") {
    record.insert(QStringLiteral("cancelled_at"), nowIso());
    record.insert(QStringLiteral("cancelled_by_user_id"), adminId);
  }
  // A played booking counts as settled in full, so its balance is 0. Where no price applies, the
  // null total is copied as it is.
  if (record.value(QStringLiteral("status")).toString() == u"completed")
    record.insert(QStringLiteral("paid_cents"), record.value(QStringLiteral("total_cents")));
  return state.store.insert(bookingsPath(clubId), record, clubId + QStringLiteral("-booking"));
}

void seedWaitlist(StandinState &state, const QString &clubId) {
  const QTimeZone zone = clubZone(state.store, clubId);
  const QDate today = clubToday(state.store, clubId);
  // Hour and minute are the club's wall-clock time, the day counts from the club's today, and the
  // court is the number that courtIdOf() takes.
  struct Waiting {
    const char *player;
    const char *kind;
    int dayOffset;
    int hour;
    int minute;
    int court;
  };
  const QList<Waiting> waiting{{"player-5", "slot", 0, 20, 0, 1},
                               {"player-2", "slot", 1, 18, 30, 2},
                               {"player-4", "fixed", 2, 21, 30, 1},
                               {"player-6", "class", 1, 10, 0, 4}};
  for (const Waiting &entry : waiting) {
    const QString userId = QString::fromUtf8(entry.player);
    // Built in the club's zone so that 20:00 is 20:00 at the club, whatever the zone of the
    // machine. The entry ends 90 minutes later, at 21:30.
    const QDateTime start(today.addDays(entry.dayOffset), QTime(entry.hour, entry.minute), zone);
    const QJsonObject court = *state.store.get(clubPath(clubId, QStringLiteral("courts")),
                                               courtIdOf(clubId, entry.court));
    // The "waiting" status matters: the waitlist route leaves out entries with another one.
    state.store.insert(
        clubPath(clubId, QStringLiteral("waitlist")),
        {{QStringLiteral("club_id"), clubId},
         {QStringLiteral("user_id"), userId},
         {QStringLiteral("user_name"), state.store.get(QStringLiteral("players"), userId)
                                           ->value(QStringLiteral("display_name"))},
         {QStringLiteral("kind"), QString::fromUtf8(entry.kind)},
         {QStringLiteral("status"), QStringLiteral("waiting")},
         {QStringLiteral("court_id"), court.value(QStringLiteral("id"))},
         {QStringLiteral("court_name"), court.value(QStringLiteral("name"))},
         {QStringLiteral("starts_at"), isoUtc(start)},
         {QStringLiteral("ends_at"), isoUtc(start.addSecs(90 * 60))}},
        clubId + QStringLiteral("-waitlist"));
  }
}

// Transfers of the day that settle nothing on the calendar: one paid this morning, one whose
// proof never came.
void seedTransfers(StandinState &state, const QString &clubId) {
  const QString payments = clubPath(clubId, QStringLiteral("payments"));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // 1500000 cents are the 15.000 pesos written on the PDF below; change both together.
  QJsonObject paid = payment(clubId, {}, QStringLiteral("player-4"), QStringLiteral("Juan Pérez"),
                             1500000, "transfer", "paid", now.addSecs(-5 * 3600));
  paid.insert(QStringLiteral("purpose"), QStringLiteral("booking_balance"));
  // payment() takes the booking's id as text and can't carry a null, so the null of a payment
  // without a booking is put in afterwards.
  paid.insert(QStringLiteral("booking_id"), QJsonValue());
  // Some payers send the bank's PDF rather than a picture.
  paid.insert(
      QStringLiteral("proof_file_id"),
      state.store.addFile(onePagePdf("Comprobante de transferencia - Juan Perez - $ 15.000")));
  state.store.insert(payments, paid, clubId + QStringLiteral("-payment"));
  // No user and no proof_file_id key: the payer is known by name only and nothing has been
  // attached.
  QJsonObject waiting = payment(clubId, {}, QJsonValue(), QStringLiteral("Graciela Ortiz"), 1200000,
                                "transfer", "pending", now.addSecs(-40 * 60));
  waiting.insert(QStringLiteral("purpose"), QStringLiteral("class_session"));
  waiting.insert(QStringLiteral("booking_id"), QJsonValue());
  state.store.insert(payments, waiting, clubId + QStringLiteral("-payment"));
}

} // namespace

void seedBookingDemo(StandinState &state, const QString &clubId) {
  const QJsonValue none;
  const QJsonObject fixedGroup =
      storeFixed(state, clubId, 3,
                 walkIn("Grupo de los jueves", QStringLiteral("+54 9 221 555 0142"),
                        QStringLiteral("Siempre piden pelotas nuevas")));
  const QJsonObject fixedPablo =
      storeFixed(state, clubId, 4, walkIn("Pablo Ibarra", QStringLiteral("+54 9 221 555 0177")));
  // Laid over the fields with with(), it ends up replacing the "booked" that bookingRecord()
  // starts from.
  const auto status = [](const char *text) {
    return QJsonObject{{QStringLiteral("status"), QString::fromUtf8(text)}};
  };
  // Keep the order. On court 1 today the first entry takes the first free slot, so position 8
  // further down counts from the second slot and means the tenth of the full day, if the day is
  // that long.
  const QList<DemoBooking> plain{
      {0, 1, 0,
       with(appPlayers(state, {"player-1", "player-2", "player-5", "player-6"}),
            status("completed"))},
      {0, 2, 1,
       with(walkIn("Carlos Medina", QStringLiteral("+54 9 221 555 0110")), status("no_show"))},
      {0, 4, 6, with(appPlayers(state, {"player-3"}), status("cancelled"))},
      {0, 1, 8, walkIn("Federico Acosta", none, QStringLiteral("Trae a un amigo que no juega"))},
      {1, 1, 2, appPlayers(state, {"player-1", "player-3"})},
      {1, 3, 8,
       with(walkIn("Marcelo Vega", QStringLiteral("+54 9 221 555 0123")), status("cancelled"))},
  };
  for (const DemoBooking &demo : plain)
    storeDemoBooking(state, clubId, demo);
  // Four weeks of each fixed slot, the first today and tomorrow.
  for (int week = 0; week < 4; ++week) {
    // Steps of 7 days keep the weekday, whose opening hours decide the slots, so the same position
    // gives the same time each week unless something else holds part of that day. The entries
    // above use other days on courts 3 and 4.
    storeDemoBooking(state, clubId, {7 * week, 3, 4, fixedGroup});
    storeDemoBooking(state, clubId, {1 + 7 * week, 4, 7, fixedPablo});
  }
  // Deposits: a transfer whose proof waits for the desk, cash promised at the counter, one
  // paid online.
  const QJsonObject transfer =
      storeDemoBooking(state, clubId, {0, 1, 3, appPlayers(state, {"player-3", "player-4"})});
  // deposit() runs before the merge and stores the payment under this booking's id; the merge then
  // links the booking back to it.
  state.store.merge(bookingsPath(clubId), transfer.value(QStringLiteral("id")).toString(),
                    deposit(state, clubId, transfer.value(QStringLiteral("id")).toString(),
                            QStringLiteral("player-3"), QStringLiteral("Sofía Álvarez"), 1000000,
                            "transfer", "pending", true));
  const QJsonObject cash = storeDemoBooking(
      state, clubId, {0, 2, 7, walkIn("Rocío Benítez", QStringLiteral("+54 9 221 555 0188"))});
  state.store.merge(bookingsPath(clubId), cash.value(QStringLiteral("id")).toString(),
                    deposit(state, clubId, cash.value(QStringLiteral("id")).toString(), none,
                            QStringLiteral("Rocío Benítez"), 1000000, "cash", "pending", false));
  const QJsonObject online =
      storeDemoBooking(state, clubId, {1, 2, 5, appPlayers(state, {"player-6", "player-2"})});
  // The one deposit already paid: paid_cents becomes 1000000, so only the rest of the price is
  // left to collect.
  state.store.merge(bookingsPath(clubId), online.value(QStringLiteral("id")).toString(),
                    deposit(state, clubId, online.value(QStringLiteral("id")).toString(),
                            QStringLiteral("player-6"), QStringLiteral("Nicolás Díaz"), 1000000,
                            "mercadopago", "paid", false));
  seedTransfers(state, clubId);
  seedWaitlist(state, clubId);
}
