/*
 * Turns a status text into its label and colour and tells which statuses are final. Comparison is
 * exact, so a text in other letter case counts as unknown.
 */
#include "screens/tournaments/detail/tournament_status.h"

#include "core/theme/tournament_colors.h"

TournamentStatusLook tournamentStatusLook(const QString &status) {
  namespace colors = theme::tournament;
  if (status == u"draft") {
    return {QStringLiteral("Borrador"), theme::color(colors::draft)};
  }
  if (status == u"open") {
    return {QStringLiteral("Abierto"), theme::color(colors::open)};
  }
  if (status == u"scheduled") {
    return {QStringLiteral("Programado"), theme::color(colors::scheduled)};
  }
  if (status == u"in_progress") {
    return {QStringLiteral("En curso"), theme::color(colors::inProgress)};
  }
  if (status == u"finished") {
    return {QStringLiteral("Finalizado"), theme::color(colors::finished)};
  }
  if (status == u"cancelled") {
    return {QStringLiteral("Cancelado"), theme::color(colors::cancelled)};
  }
  // An unknown status keeps its own text as label and borrows the draft colour.
  return {status, theme::color(colors::draft)};
}

// An unknown status counts as not closed.
bool isTournamentClosed(const QString &status) {
  return status == u"finished" || status == u"cancelled";
}
