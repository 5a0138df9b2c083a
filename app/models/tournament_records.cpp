/*
 * Reads tournaments, their prizes and their group-phase windows from JSON through one table per
 * record, and writes prizes back. TournamentOut keeps its settings as a raw object; the windows
 * inside are decoded later, when a caller passes those settings to GroupWindow::listFromSettings.
 * That split means a malformed window is dropped at the second step and cannot keep the tournament
 * itself from loading. minutesOf then turns a window's start or end text into a number that can be
 * compared.
 */
#include "models/tournament_records.h"

#include "core/json/format_error.h"
#include "models/tournament_fields.h"

#include <QJsonArray>
#include <QStringList>

const RecordFields<TournamentPrize> &TournamentPrize::fields() {
  using R = TournamentPrize;
  static const RecordFields<R> table("TournamentPrize",
                                     {
                                         field::required("placement", &R::placement),
                                         field::required("description", &R::description),
                                     });
  return table;
}

TournamentPrize TournamentPrize::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// Goes through the table that fromJson uses, so a key renamed there changes both directions.
QJsonObject TournamentPrize::toJson() const {
  return fields().write(*this);
}

const RecordFields<TournamentOut> &TournamentOut::fields() {
  using R = TournamentOut;
  // Leniency for prizes ends at the list itself: a value that is not a list gives no prizes, but
  // the elements of a list must be objects. Start and end use the local rule, unlike those of
  // matches and slots, which use UTC.
  static const RecordFields<R> table(
      "TournamentOut",
      {
          field::required("id", &R::id),
          field::required("name", &R::name),
          field::byDefault("kind", &R::kind),
          field::required("format", &R::format),
          field::optional("settings", &R::settings),
          field::required("status", &R::status),
          field::byDefault("category_mode", &R::categoryMode),
          field::required("min_category_level", &R::minCategoryLevel),
          field::required("max_category_level", &R::maxCategoryLevel),
          field::optional("category_sum", &R::categorySum),
          field::optional("gender_type", &R::genderType),
          field::optional("starts_at", &R::startsAt, TimeZoneRule::Local),
          field::optional("ends_at", &R::endsAt, TimeZoneRule::Local),
          field::optional("inscription_deadline", &R::inscriptionDeadline, TimeZoneRule::Local),
          field::optional("max_pairs", &R::maxPairs),
          field::byDefault("allow_solo_registration", &R::allowSoloRegistration),
          field::byDefault("match_duration_minutes", &R::matchDurationMinutes),
          field::byDefault("scheduling_mode", &R::schedulingMode),
          field::optional("price_per_pair_cents", &R::pricePerPairCents),
          field::optional("price_per_player_cents", &R::pricePerPlayerCents),
          field::byDefault("currency", &R::currency),
          // Older tournaments carry something else here; they simply have no prizes.
          tournament_fields::listWhenList("prizes", &R::prizes),
          field::required("created_at", &R::createdAt, TimeZoneRule::Local),
          field::checkRequired<QString>("club_id"),
          field::checkOptional<QString>("club_name"),
          field::checkOptional<QString>("modality"),
          field::checkOptional<QString>("sport"),
          field::checkOptional<QString>("selected_proposal_id"),
          field::checkRequired<QString>("created_by_user_id"),
          field::checkOptional<bool>("waitlist_enabled"),
          field::checkOptional<int>("waitlist_offer_ttl_minutes"),
          field::checkOptional<int>("checkin_opens_minutes_before"),
          field::checkOptional<int>("checkin_closes_minutes_before"),
      });
  return table;
}

TournamentOut TournamentOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<GroupWindow> &GroupWindow::fields() {
  using R = GroupWindow;
  // date, start and end are required, so a window lacking one fails to read and listFromSettings
  // drops it; only the id is forgiving.
  static const RecordFields<R> table(
      "GroupWindow", {
                         field::custom("id", &R::id, FieldKind::any,
                                       [](const JsonReader &reader, const char *key) {
                                         // The number 3 becomes "3" and a missing id "null", the
                                         // same text that groupWindowIds gives for a stored 3 or
                                         // null.
                                         return tournament_fields::textOf(reader.value(key));
                                       }),
                         field::required("date", &R::date, TimeZoneRule::Local),
                         field::required("start", &R::start),
                         field::required("end", &R::end),
                     });
  return table;
}

GroupWindow GroupWindow::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

QList<GroupWindow> GroupWindow::listFromSettings(const std::optional<QJsonObject> &settings) {
  QList<GroupWindow> windows;
  if (!settings) {
    return windows;
  }
  const QJsonValue stored = settings->value(QStringLiteral("group_windows"));
  // A missing key gives an undefined value, which this test turns away along with any other
  // non-list.
  if (!stored.isArray()) {
    return windows;
  }
  for (const QJsonValue item : stored.toArray()) {
    if (!item.isObject()) {
      continue;
    }
    try {
      // fromJson throws before append runs, so a broken window leaves no partial entry. Only
      // FormatError is caught; any other exception leaves the function.
      windows.append(fromJson(item.toObject()));
    } catch (const FormatError &) {
      // One broken window must not hide the others from the grid.
    }
  }
  return windows;
}

int GroupWindow::minutesOf(const QString &time) {
  const QStringList parts = time.split(u':');
  // "18:30" gives 18 * 60 + 30 = 1110. Without a colon the whole text counts as 0, so "18" is 0
  // and not 1080; parts after the second are ignored, so "18:30:45" is 1110 too.
  if (parts.size() < 2) {
    return 0;
  }
  // toInt gives 0 for what is not a number, which is the rule.
  return parts.at(0).toInt() * 60 + parts.at(1).toInt();
}
