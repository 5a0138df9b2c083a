/*
 * Ties the JSON keys of tabs and their lines to struct members, one table per record, and reads
 * records through those tables. A caller enters at fromJson, which fetches the record's table from
 * fields() and lets it build the struct. Entries without a member pointer name a key and its type
 * but have no place in the struct, so their values do not reach callers.
 */
#include "models/tab_records.h"

const RecordFields<TabSummaryOut> &TabSummaryOut::fields() {
  using R = TabSummaryOut;
  // Built on the first call and then shared, so the returned reference stays valid until the
  // program ends. status and settled_at have no member here; code that must tell an open tab from
  // a settled one needs TabOut.
  static const RecordFields<R> table(
      "TabSummaryOut", {
                           field::required("id", &R::id),
                           field::optional("user_id", &R::userId),
                           field::byDefault("display_name", &R::displayName),
                           field::byDefault("currency", &R::currency),
                           field::byDefault("total_cents", &R::totalCents),
                           field::byDefault("paid_cents", &R::paidCents),
                           field::byDefault("item_count", &R::itemCount),
                           field::required("opened_at", &R::openedAt, TimeZoneRule::Local),
                           field::optional("payment_method", &R::paymentMethod),
                           field::optional("booking_id", &R::bookingId),
                           field::optional("customer_name", &R::customerName),
                           field::checkOptional<QString>("status"),
                           field::checkOptional<QDateTime>("settled_at"),
                       });
  return table;
}

TabSummaryOut TabSummaryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<TabItemOut> &TabItemOut::fields() {
  using R = TabItemOut;
  // A line carries its quantity and total but not unit_price_cents, which has no member; two lines
  // that differ only in unit price therefore compare equal.
  static const RecordFields<R> table(
      "TabItemOut", {
                        field::required("id", &R::id),
                        field::required("name", &R::name),
                        field::byDefault("qty", &R::qty),
                        field::required("line_total_cents", &R::lineTotalCents),
                        field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                        field::checkOptional<QString>("kind"),
                        field::checkOptional<QString>("product_id"),
                        field::checkRequired<qint64>("unit_price_cents"),
                    });
  return table;
}

TabItemOut TabItemOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<TabOut> &TabOut::fields() {
  using R = TabOut;
  // The full tab is not a superset of the summary: customer_name, booking_id, item_count and
  // opened_at are stored in TabSummaryOut but have no member here, and payment_method is not
  // listed at all. Turning a check entry into a stored one needs a new struct member too.
  static const RecordFields<R> table(
      "TabOut", {
                    field::required("id", &R::id),
                    field::optional("user_id", &R::userId),
                    field::byDefault("display_name", &R::displayName),
                    field::byDefault("status", &R::status),
                    field::byDefault("currency", &R::currency),
                    field::byDefault("total_cents", &R::totalCents),
                    field::byDefault("paid_cents", &R::paidCents),
                    field::optional("settled_at", &R::settledAt, TimeZoneRule::Local),
                    field::byDefault("items", &R::items),
                    field::checkRequired<QString>("club_id"),
                    field::checkOptional<QString>("customer_name"),
                    field::checkOptional<QString>("customer_phone"),
                    field::checkOptional<QString>("booking_id"),
                    field::checkOptional<QString>("tournament_id"),
                    field::checkOptional<int>("item_count"),
                    field::checkRequired<QDateTime>("opened_at"),
                });
  return table;
}

TabOut TabOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}
