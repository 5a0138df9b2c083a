#include "player_routes.h"

#include "body_reader.h"
#include "booking_calendar.h"
#include "club_records.h"
#include "player_gender.h"
#include "resource_routes.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString player = QStringLiteral("/clubs/{clubId}/players/{userId}");
constexpr int searchLimit = 20;

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}
QString notesPath(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("player-notes"));
}

int queryCount(const RouteContext &context, const QString &key, int fallback) {
  const QString text = context.request.queryValue(key);
  bool ok = false;
  const int value = text.toInt(&ok);
  if (text.isEmpty())
    return fallback;
  if (!ok || value < 0)
    throw HttpError(
        422, QStringLiteral("El parámetro \"%1\" debe ser un número entero no negativo").arg(key));
  return value;
}

// The player as the directory has them; a user the service does not know answers 404.
QJsonObject requirePlayer(const StandinState &state, const QString &userId) {
  const auto found = state.store.get(QStringLiteral("players"), userId);
  if (!found)
    throw HttpError(404, QStringLiteral("No existe ese jugador"));
  return *found;
}

QJsonObject clubMember(const StandinState &state, const QString &clubId, const QString &userId) {
  return state.store.get(clubPath(clubId, QStringLiteral("players")), userId)
      .value_or(QJsonObject{});
}

bool playsIn(const QJsonObject &booking, const QString &userId) {
  return booking.value(QStringLiteral("participant_user_ids")).toArray().contains(userId);
}

struct PlayerFigures {
  int matches = 0;
  int noShows = 0;
  int lateCancels = 0;
  qint64 spentCents = 0;
};

// What the club's bookings and payments say of a player within [from, to) (or ever).
PlayerFigures figuresOf(const StandinState &state, const QString &clubId, const QString &userId,
                        const std::optional<TimeSpan> &period = std::nullopt) {
  PlayerFigures figures;
  for (const QJsonObject &booking : state.store.list(bookingsPath(clubId))) {
    const QDateTime start = bookingSpan(booking).start;
    if (!playsIn(booking, userId) || (period && (start < period->start || start >= period->end)))
      continue;
    const QString status = booking.value(QStringLiteral("status")).toString();
    figures.matches += status == u"completed";
    figures.noShows += status == u"no_show";
    figures.lateCancels +=
        status == u"cancelled" &&
        booking.value(QStringLiteral("cancelled_by_user_id")).toString() == userId;
  }
  for (const QJsonObject &payment :
       state.store.list(clubPath(clubId, QStringLiteral("payments")))) {
    const auto paidAt =
        instantOf(payment.value(QStringLiteral("paid_at")).toString(), QTimeZone::utc());
    if (payment.value(QStringLiteral("user_id")).toString() != userId || !paidAt ||
        payment.value(QStringLiteral("status")).toString() != u"paid" ||
        (period && (*paidAt < period->start || *paidAt >= period->end)))
      continue;
    figures.spentCents += payment.value(QStringLiteral("amount_cents")).toInteger();
  }
  return figures;
}

// Where a player stands among the club's ranked players by score, in the city and overall,
// once they played the service's five scored events.
struct RankPlaces {
  bool meetsThreshold = false;
  QJsonValue cityPosition;
  int cityTotal = 0;
  QJsonValue globalPosition;
  int globalTotal = 0;
};
constexpr int rankThresholdEvents = 5;

RankPlaces rankPlacesOf(const StandinState &state, const QString &clubId,
                        const QJsonObject &ranked) {
  RankPlaces places;
  places.meetsThreshold =
      ranked.value(QStringLiteral("ranking_events")).toInt() >= rankThresholdEvents;
  const double score = ranked.value(QStringLiteral("ranking_score")).toDouble();
  const QString city = ranked.value(QStringLiteral("city")).toString();
  int cityAhead = 0;
  int globalAhead = 0;
  for (const QJsonObject &member : state.store.list(clubPath(clubId, QStringLiteral("players")))) {
    const auto other = state.store.get(QStringLiteral("players"),
                                       member.value(QStringLiteral("user_id")).toString());
    if (!other || !other->value(QStringLiteral("ranking_score")).isDouble())
      continue;
    const bool sameCity = other->value(QStringLiteral("city")).toString() == city;
    const bool ahead = other->value(QStringLiteral("ranking_score")).toDouble() > score;
    ++places.globalTotal;
    globalAhead += ahead;
    places.cityTotal += sameCity;
    cityAhead += sameCity && ahead;
  }
  if (ranked.value(QStringLiteral("ranking_score")).isDouble()) {
    places.cityPosition = cityAhead + 1;
    places.globalPosition = globalAhead + 1;
  }
  return places;
}

QJsonObject detailOf(const StandinState &state, const QString &clubId, const QString &userId) {
  const QJsonObject found = requirePlayer(state, userId);
  const QJsonObject member = clubMember(state, clubId, userId);
  const PlayerFigures figures = figuresOf(state, clubId, userId);
  QJsonArray notes;
  for (const QJsonObject &note : state.store.list(notesPath(clubId))) {
    if (note.value(QStringLiteral("user_id")).toString() == userId)
      notes.append(note);
  }
  const QJsonValue level = found.value(QStringLiteral("category_level"));
  const QJsonValue assigned = member.value(QStringLiteral("club_assigned_category_level"));
  const bool byClub = assigned.isDouble();
  QJsonObject detail = found;
  detail.remove(QStringLiteral("id"));
  detail.remove(QStringLiteral("category_level"));
  detail.insert(QStringLiteral("self_declared_category"), level);
  detail.insert(QStringLiteral("club_notes"), notes);
  detail.insert(
      QStringLiteral("club_stats"),
      QJsonObject{
          {QStringLiteral("club_assigned_category_level"),
           member.value(QStringLiteral("club_assigned_category_level"))},
          {QStringLiteral("computed_category_level"), byClub ? assigned : level},
          {QStringLiteral("computed_category_source"),
           byClub ? QStringLiteral("club") : QStringLiteral("self")},
          {QStringLiteral("self_category_level"), level},
          {QStringLiteral("rating_count"), found.value(QStringLiteral("rating_count"))},
          {QStringLiteral("avg_skill_rating"), found.value(QStringLiteral("avg_skill_rating"))},
          {QStringLiteral("avg_fair_play_rating"),
           found.value(QStringLiteral("avg_fair_play_rating"))},
          {QStringLiteral("avg_punctuality_rating"),
           found.value(QStringLiteral("avg_punctuality_rating"))},
          {QStringLiteral("late_cancel_count"), figures.lateCancels},
          {QStringLiteral("no_show_count"), figures.noShows},
          {QStringLiteral("reputation_score"),
           qMax(0.0, 100.0 - 10.0 * figures.noShows - 5.0 * figures.lateCancels)}});
  detail.insert(QStringLiteral("matches_in_club"), figures.matches);
  for (const QString &kept : {QStringLiteral("ranking_score"), QStringLiteral("ranking_events")})
    detail.remove(kept);
  const RankPlaces places = rankPlacesOf(state, clubId, found);
  detail.insert(QStringLiteral("rank_meets_threshold"), places.meetsThreshold);
  detail.insert(QStringLiteral("rank_city_name"), found.value(QStringLiteral("city")));
  detail.insert(QStringLiteral("rank_city_position"), places.cityPosition);
  detail.insert(QStringLiteral("rank_city_total"), places.cityTotal);
  detail.insert(QStringLiteral("rank_global_position"), places.globalPosition);
  detail.insert(QStringLiteral("rank_global_total"), places.globalTotal);
  return detail;
}

void addSearchAndDetail(ServiceRouteTable &routes, StandinState &state) {
  // By name or e-mail, without regard to case; at most a picker's worth.
  addAction(
      routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/players/search"),
      [&state](RouteContext &context) {
        const QString text = context.request.queryValue(QStringLiteral("q")).trimmed();
        QJsonArray found;
        for (const QJsonObject &member :
             state.store.list(clubPath(clubIdOf(context), QStringLiteral("players")))) {
          const bool matches =
              member.value(QStringLiteral("display_name"))
                  .toString()
                  .contains(text, Qt::CaseInsensitive) ||
              member.value(QStringLiteral("email")).toString().contains(text, Qt::CaseInsensitive);
          if (matches && found.size() < searchLimit)
            found.append(QJsonObject{
                {QStringLiteral("user_id"), member.value(QStringLiteral("user_id"))},
                {QStringLiteral("display_name"), member.value(QStringLiteral("display_name"))},
                {QStringLiteral("email"), member.value(QStringLiteral("email"))}});
        }
        return StandinResponse::json(200, found);
      });
  addAction(routes, QStringLiteral("GET"), player + QStringLiteral("/detail"),
            [&state](RouteContext &context) {
              return StandinResponse::json(
                  200, detailOf(state, clubIdOf(context), context.param(QStringLiteral("userId"))));
            });
  addAction(routes, QStringLiteral("POST"), player + QStringLiteral("/club-category"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString userId = context.param(QStringLiteral("userId"));
              const QJsonObject found = requirePlayer(state, userId);
              const qint64 level =
                  BodyReader(context.body).requiredInteger(QStringLiteral("category_level"));
              // The club's opinion runs from 1, the highest, to 10, the beginners.
              if (level < 1 || level > 10)
                throw HttpError(422, QStringLiteral("La categoría va de 1 a 10"));
              const QString members = clubPath(clubId, QStringLiteral("players"));
              if (!state.store.get(members, userId))
                state.store.insert(members, {{QStringLiteral("id"), userId},
                                             {QStringLiteral("user_id"), userId},
                                             {QStringLiteral("display_name"),
                                              found.value(QStringLiteral("display_name"))}});
              state.store.merge(members, userId,
                                {{QStringLiteral("club_assigned_category_level"), level}});
              return StandinResponse::json(200, detailOf(state, clubId, userId));
            });
}

void addNotes(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("POST"), player + QStringLiteral("/notes"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const QString userId = context.param(QStringLiteral("userId"));
              requirePlayer(state, userId);
              const QString content =
                  BodyReader(context.body).requiredFilledText(QStringLiteral("content"));
              const auto author = state.auth.account(context.userId);
              return StandinResponse::json(
                  201, state.store.insert(
                           notesPath(clubId),
                           {{QStringLiteral("club_id"), clubId},
                            {QStringLiteral("user_id"), userId},
                            {QStringLiteral("author_user_id"), context.userId},
                            {QStringLiteral("author_name"), author && !author->fullName.isEmpty()
                                                                ? QJsonValue(author->fullName)
                                                                : QJsonValue()},
                            {QStringLiteral("content"), content.trimmed()}},
                           clubId + QStringLiteral("-note")));
            });
  addAction(routes, QStringLiteral("DELETE"), player + QStringLiteral("/notes/{noteId}"),
            [&state](RouteContext &context) {
              const QString path = notesPath(clubIdOf(context));
              const QString id = context.param(QStringLiteral("noteId"));
              const auto note = state.store.get(path, id);
              // A note is deleted from the player it is about.
              if (!note || note->value(QStringLiteral("user_id")).toString() !=
                               context.param(QStringLiteral("userId")))
                throw HttpError(404, QStringLiteral("No existe esa nota"));
              state.store.remove(path, id);
              return StandinResponse::noContent();
            });
}

QJsonObject boardItem(const QJsonObject &member, double value) {
  return {{QStringLiteral("user_id"), member.value(QStringLiteral("user_id"))},
          {QStringLiteral("display_name"), member.value(QStringLiteral("display_name"))},
          {QStringLiteral("avatar_url"), QJsonValue()},
          {QStringLiteral("value"), value}};
}

// The players with a figure above zero, highest first, at most `limit`.
QJsonArray board(QList<std::pair<double, QJsonObject>> rows, int limit) {
  rows.removeIf([](const auto &row) { return row.first <= 0; });
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto &a, const auto &b) { return a.first > b.first; });
  QJsonArray items;
  for (const auto &[value, member] : rows.mid(0, limit))
    items.append(boardItem(member, value));
  return items;
}

void addBoards(ServiceRouteTable &routes, StandinState &state) {
  addAction(routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/players/leaderboard"),
            [&state](RouteContext &context) {
              const QString clubId = clubIdOf(context);
              const auto bound = [&](const QString &key) {
                const auto time = instantOf(context.request.queryValue(key), QTimeZone::utc());
                if (!time)
                  throw HttpError(422, QStringLiteral("\"%1\" debe ser una fecha y hora").arg(key));
                return *time;
              };
              const TimeSpan period{bound(QStringLiteral("from")), bound(QStringLiteral("to"))};
              const int limit = queryCount(context, QStringLiteral("limit"), 10);
              QList<std::pair<double, QJsonObject>> matches, spend, noShows, newcomers;
              for (const QJsonObject &member :
                   state.store.list(clubPath(clubId, QStringLiteral("players")))) {
                const QString userId = member.value(QStringLiteral("user_id")).toString();
                const PlayerFigures figures = figuresOf(state, clubId, userId, period);
                matches.append({double(figures.matches), member});
                spend.append({double(figures.spentCents), member});
                noShows.append({double(figures.noShows + figures.lateCancels), member});
                const auto joined = instantOf(member.value(QStringLiteral("created_at")).toString(),
                                              QTimeZone::utc());
                const bool isNew = joined && *joined >= period.start && *joined < period.end;
                // A newcomer's figure is when they joined, in seconds since 1970: newest first.
                newcomers.append({isNew ? double(joined->toSecsSinceEpoch()) : 0.0, member});
              }
              return StandinResponse::json(
                  200, QJsonObject{{QStringLiteral("by_matches"), board(matches, limit)},
                                   {QStringLiteral("by_spend_cents"), board(spend, limit)},
                                   {QStringLiteral("by_no_show"), board(noShows, limit)},
                                   {QStringLiteral("by_new_players"), board(newcomers, limit)},
                                   {QStringLiteral("spend_currency"), QStringLiteral("ARS")}});
            });
  // The club's players ranked by their score, filtered by category and gender.
  addAction(
      routes, QStringLiteral("GET"), QStringLiteral("/clubs/{clubId}/rankings/players"),
      [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        const QString category = context.request.queryValue(QStringLiteral("category"));
        const QString gender =
            storedGender(context.request.queryValue(QStringLiteral("gender")).trimmed());
        QList<QJsonObject> ranked;
        for (const QJsonObject &member :
             state.store.list(clubPath(clubId, QStringLiteral("players")))) {
          const auto found = state.store.get(QStringLiteral("players"),
                                             member.value(QStringLiteral("user_id")).toString());
          if (!found || !found->value(QStringLiteral("ranking_score")).isDouble() ||
              (!category.isEmpty() &&
               QString::number(found->value(QStringLiteral("category_level")).toInt()) !=
                   category) ||
              (!gender.isEmpty() && found->value(QStringLiteral("gender")).toString() != gender))
            continue;
          ranked.append(
              {{QStringLiteral("user_id"), found->value(QStringLiteral("user_id"))},
               {QStringLiteral("display_name"), found->value(QStringLiteral("display_name"))},
               {QStringLiteral("avg_score"), found->value(QStringLiteral("ranking_score"))},
               {QStringLiteral("events"), found->value(QStringLiteral("ranking_events"))}});
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const QJsonObject &a, const QJsonObject &b) {
                           return a.value(QStringLiteral("avg_score")).toDouble() >
                                  b.value(QStringLiteral("avg_score")).toDouble();
                         });
        QJsonArray page;
        for (const QJsonObject &entry :
             ranked.mid(queryCount(context, QStringLiteral("offset"), 0),
                        queryCount(context, QStringLiteral("limit"), 50)))
          page.append(entry);
        return StandinResponse::json(200, page);
      });
}

} // namespace

void addPlayerRoutes(ServiceRouteTable &routes, StandinState &state) {
  addSearchAndDetail(routes, state);
  addNotes(routes, state);
  addBoards(routes, state);
}
