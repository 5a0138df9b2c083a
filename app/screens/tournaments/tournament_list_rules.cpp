/*
 * Sorts tournaments into views by status and clock, and builds the texts and colours of their
 * cards and of the results picker. isLive is the base rule: isUpcoming excludes what it accepts,
 * and shownStatus follows it. applyFilter and countIn both go through inView, so a count matches
 * its list when both get the same time. resultsCandidates and pickerSubtitle take no time and look
 * at the stored status alone.
 */
#include "screens/tournaments/tournament_list_rules.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/tournament_kinds.h"

#include <QStringList>

#include <algorithm>

namespace tournament_list {

namespace {

bool hasStatus(const TournamentOut &tournament, std::initializer_list<const char *> statuses) {
  return std::any_of(statuses.begin(), statuses.end(), [&](const char *status) {
    return tournament.status == QLatin1String(status);
  });
}

QString shortDay(const QDateTime &when) {
  // Turned to local time before the day is taken: 01:00 UTC on 12 June is still "11/06" three
  // hours behind UTC.
  return when.toLocalTime().toString(QStringLiteral("dd/MM"));
}

} // namespace

bool isLive(const TournamentOut &tournament, const QDateTime &now) {
  // A stored "in_progress" wins over the dates, even past the end.
  if (tournament.status == QStringLiteral("in_progress")) {
    return true;
  }
  if (!hasStatus(tournament, {"scheduled", "open"})) {
    return false;
  }
  // Both bounds are strict. A missing end keeps a started tournament live, while a missing start
  // means it is not.
  return tournament.startsAt && *tournament.startsAt < now &&
         (!tournament.endsAt || *tournament.endsAt > now);
}

bool isUpcoming(const TournamentOut &tournament, const QDateTime &now) {
  if (hasStatus(tournament, {"finished", "cancelled"}) || isLive(tournament, now)) {
    return false;
  }
  // With the statuses above ruled out, a start date decides alone. Without one only "draft" and
  // "open" count, so an undated "scheduled" tournament is not upcoming.
  if (tournament.startsAt) {
    return *tournament.startsAt > now;
  }
  return hasStatus(tournament, {"draft", "open"});
}

bool isFinished(const TournamentOut &tournament, const QDateTime &now) {
  if (hasStatus(tournament, {"finished", "cancelled"})) {
    return true;
  }
  // An end in the past finishes a tournament whatever its status. One still "in_progress" is then
  // both live and finished, so the counts of the views need not add up to the total.
  return tournament.endsAt && *tournament.endsAt < now;
}

bool inView(const TournamentOut &tournament, View view, const QDateTime &now) {
  switch (view) {
  case View::all:
    return true;
  case View::live:
    return isLive(tournament, now);
  case View::upcoming:
    return isUpcoming(tournament, now);
  case View::finished:
    return isFinished(tournament, now);
  }
  return false;
}

QList<TournamentOut> applyFilter(const QList<TournamentOut> &list, View view,
                                 const QDateTime &now) {
  QList<TournamentOut> kept;
  for (const TournamentOut &tournament : list) {
    if (inView(tournament, view, now)) {
      kept.append(tournament);
    }
  }
  return kept;
}

int countIn(const QList<TournamentOut> &list, View view, const QDateTime &now) {
  return int(std::count_if(list.begin(), list.end(), [&](const TournamentOut &tournament) {
    return inView(tournament, view, now);
  }));
}

QString chipText(View view, int count) {
  static const QStringList labels{QStringLiteral("Todos"), QStringLiteral("En curso"),
                                  QStringLiteral("Próximos"), QStringLiteral("Finalizados")};
  // The view's position picks the label, so the list must keep the order of the View enum:
  // upcoming is 2 and gives "Próximos".
  return labels.at(int(view)) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QString shownStatus(const TournamentOut &tournament, const QDateTime &now) {
  return isLive(tournament, now) ? QStringLiteral("in_progress") : tournament.status;
}

QString statusLabel(const QString &status) {
  if (status == QStringLiteral("draft")) {
    return QStringLiteral("Borrador");
  }
  if (status == QStringLiteral("open")) {
    return QStringLiteral("Abierto");
  }
  if (status == QStringLiteral("scheduled")) {
    return QStringLiteral("Programado");
  }
  if (status == QStringLiteral("in_progress")) {
    return QStringLiteral("En curso");
  }
  if (status == QStringLiteral("finished")) {
    return QStringLiteral("Finalizado");
  }
  if (status == QStringLiteral("cancelled")) {
    return QStringLiteral("Cancelado");
  }
  // A status without a label shows as its own text.
  return status;
}

QColor statusColor(const QString &status) {
  using namespace theme::colors;
  // Drafts and unknown statuses keep this colour.
  QRgb rgb = hint;
  if (status == QStringLiteral("open")) {
    rgb = primary;
  } else if (status == QStringLiteral("scheduled")) {
    rgb = secondary;
  } else if (status == QStringLiteral("in_progress")) {
    rgb = positive;
  } else if (status == QStringLiteral("finished")) {
    rgb = navy;
  } else if (status == QStringLiteral("cancelled")) {
    rgb = error;
  }
  return theme::color(rgb);
}

// Missing parts are left out before joining, so no separator is left hanging. Equal levels still
// show as a range, "Cat 5-5".
QString cardSubtitle(const TournamentOut &tournament) {
  QStringList parts{tournamentDisplayName(tournament.kind, tournament.settings)};
  if (tournament.genderType) {
    parts << *tournament.genderType;
  }
  parts << QStringLiteral("Cat ") + QString::number(tournament.minCategoryLevel) +
               QLatin1Char('-') + QString::number(tournament.maxCategoryLevel);
  if (tournament.startsAt) {
    parts << shortDay(*tournament.startsAt);
  }
  return parts.join(QStringLiteral(" · "));
}

QString headerSubtitle(int count) {
  if (count == 0) {
    return QStringLiteral("Creá el primero para empezar a inscribir jugadores");
  }
  // Spanish marks the plural on both words, so the same ending is used twice.
  const QString plural = count == 1 ? QString() : QStringLiteral("s");
  return QString::number(count) + QStringLiteral(" torneo") + plural +
         QStringLiteral(" registrado") + plural;
}

QList<TournamentOut> resultsCandidates(const QList<TournamentOut> &list) {
  QList<TournamentOut> kept;
  for (const TournamentOut &tournament : list) {
    if (hasStatus(tournament, {"in_progress", "open", "scheduled", "finished"})) {
      kept.append(tournament);
    }
  }
  // Stands in for a missing start, so undated tournaments sort behind those that start after this
  // day.
  const QDateTime none(QDate(2000, 1, 1), QTime(0, 0));
  // Stable, so tournaments with equal starts keep the order they came in.
  std::stable_sort(kept.begin(), kept.end(), [&](const TournamentOut &a, const TournamentOut &b) {
    const bool aLive = a.status == QStringLiteral("in_progress");
    const bool bLive = b.status == QStringLiteral("in_progress");
    if (aLive != bLive) {
      return aLive;
    }
    return a.startsAt.value_or(none) > b.startsAt.value_or(none);
  });
  return kept;
}

QString pickerSubtitle(const TournamentOut &tournament) {
  QStringList parts{tournamentDisplayName(tournament.kind, tournament.settings)};
  if (tournament.status == QStringLiteral("in_progress")) {
    parts << QStringLiteral("En curso");
  }
  if (tournament.startsAt) {
    parts << shortDay(*tournament.startsAt);
  }
  return parts.join(QStringLiteral(" · "));
}

} // namespace tournament_list
