/*
 * Keeps one ordered table of tiebreak criteria, each a stored key with its Spanish label, and
 * derives the standard order, the labels and the short summary from it. Reordering does not
 * consult the table: it works on a copy of the list it is given, so keys the table lacks move like
 * the others.
 */
#include "screens/tournaments/tiebreakers.h"

#include <QList>

#include <utility>

namespace {

// The order of these entries is the standard order allTiebreakers() returns, so moving one changes
// the default.
const QList<std::pair<QString, QString>> &criteria() {
  static const QList<std::pair<QString, QString>> table{
      {QStringLiteral("wins"), QStringLiteral("Partidos ganados")},
      {QStringLiteral("head_to_head"), QStringLiteral("Resultado entre sí")},
      {QStringLiteral("sets_diff"), QStringLiteral("Diferencia de sets")},
      {QStringLiteral("games_diff"), QStringLiteral("Diferencia de games")},
      {QStringLiteral("manual"), QStringLiteral("Sorteo / manual")},
  };
  return table;
}

} // namespace

QStringList allTiebreakers() {
  QStringList keys;
  for (const auto &[key, label] : criteria()) {
    keys.append(key);
  }
  return keys;
}

QString tiebreakerLabel(const QString &key) {
  for (const auto &[known, label] : criteria()) {
    if (known == key) {
      return label;
    }
  }
  return key;
}

QStringList reorderTiebreakers(const QStringList &list, int from, int to) {
  QStringList moved = list;
  if (from < 0 || from >= moved.size()) {
    return moved;
  }
  to = qBound(0, to, int(moved.size()));
  // Taking the entry out shifts the later gaps down by one. In [A, B, C], moving 0 to gap 2 makes
  // `to` 1 and gives [B, A, C].
  if (from < to) {
    --to;
  }
  const QString entry = moved.takeAt(from);
  moved.insert(to, entry);
  return moved;
}

QString tiebreakersSummary(const QStringList &list) {
  if (list.isEmpty()) {
    return QString();
  }
  QString summary = tiebreakerLabel(list.first());
  if (list.size() >= 2) {
    summary += QStringLiteral(" → ") + tiebreakerLabel(list.at(1));
  }
  if (list.size() >= 3) {
    summary += QStringLiteral(" → …");
  }
  return summary;
}
