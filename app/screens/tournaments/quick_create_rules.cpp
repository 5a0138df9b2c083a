/*
 * Turns the quick form's name, kind and pairs into the input that creates a tournament, with no
 * widgets or requests involved. inputFor() checks nothing, so problemWith() has to return none
 * before it is called.
 */
#include "screens/tournaments/quick_create_rules.h"

#include "repositories/tournaments_repository.h"
#include "screens/tournaments/tournament_settings.h"

#include <QRegularExpression>

namespace quick_create {

namespace {

// The user wins over the name: a chosen user sends an id and an empty name, a typed one an empty
// id and the trimmed name.
QuickPairPlayer playerOf(const Place &place) {
  if (place.user) {
    return {place.user->userId, QString()};
  }
  return {QString(), place.name.trimmed()};
}

} // namespace

// Doubles from 2 until the pairs fit: 5 pairs go through 2 and 4 to 8, exactly 8 pairs stay at 8,
// and 0 or 1 give 2.
int drawSizeFor(int pairs) {
  int size = 2;
  while (size < pairs) {
    size *= 2;
  }
  return size;
}

QJsonObject settingsForKind(const QString &kind, int pairs) {
  QJsonObject settings = defaultSettingsFor(kind);
  if (kind == QStringLiteral("single_elimination")) {
    settings.insert(QStringLiteral("draw_size"), drawSizeFor(pairs));
  } else if (kind == QStringLiteral("super_n")) {
    settings.insert(QStringLiteral("pairs_count"), pairs);
  }
  return settings;
}

QList<Pair> resized(const QList<Pair> &pairs, int count) {
  // mid() stops at the end of the list, so a count above the size copies every pair and leaves the
  // padding to the loop.
  QList<Pair> next = pairs.mid(0, count);
  while (next.size() < count) {
    next.append(Pair());
  }
  return next;
}

std::optional<QString> problemWith(const QString &name, const QList<Pair> &pairs) {
  if (name.trimmed().isEmpty()) {
    return QStringLiteral("Ponele un nombre al torneo");
  }
  for (int index = 0; index < pairs.size(); ++index) {
    if (!pairs.at(index).first.filled() || !pairs.at(index).second.filled()) {
      return QStringLiteral("Falta cargar los dos jugadores de la pareja ") +
             QString::number(index + 1);
    }
  }
  return std::nullopt;
}

QuickTournamentInput inputFor(const QString &name, const QString &kind, const QList<Pair> &pairs) {
  QuickTournamentInput input;
  input.name = name.trimmed();
  input.kind = kind;
  input.settings = settingsForKind(kind, int(pairs.size()));
  for (const Pair &pair : pairs) {
    input.pairs.append({playerOf(pair.first), playerOf(pair.second)});
  }
  return input;
}

QString extractError(const QString &text) {
  // The capture ends at the next quote and needs at least one character, so an empty or unquoted
  // detail falls back to the whole text.
  static const QRegularExpression detail(QStringLiteral("detail\"?\\s*:\\s*\"([^\"]+)\""));
  const QRegularExpressionMatch found = detail.match(text);
  return found.hasMatch() ? found.captured(1) : text;
}

} // namespace quick_create
