/*
 * Turns a player's codes, scores, ranks and tournament results into the Spanish text that the
 * cards show. The functions are free and keep no state, so they can be called in any order. Coded
 * values go through one table lookup that gives nullopt for an absent or unlisted code, which
 * leaves the placeholder to the caller. Scores go through ordered threshold tests, and texts made
 * of several parts drop the missing ones before joining.
 */
#include "screens/players/player_labels.h"

#include "core/format/date_format.h"

#include <QStringList>

#include <cmath>

namespace {

// Returns the label of the first key equal to the value. The comparison is exact and
// case-sensitive, so "Male" finds nothing. Keys are read as Latin-1 and must stay ASCII to match;
// labels are read as UTF-8, which "Revés" needs.
std::optional<QString>
fromTable(const std::optional<QString> &value,
          std::initializer_list<std::pair<const char *, const char *>> table) {
  if (!value) {
    return std::nullopt;
  }
  for (const auto &[key, label] : table) {
    if (*value == QLatin1StringView(key)) {
      return QString::fromUtf8(label);
    }
  }
  return std::nullopt;
}

// Halves round away from zero: 1234.5 gives "1235".
QString rounded(double value) {
  return QString::number(std::llround(value));
}

bool hasText(const std::optional<QString> &text) {
  return text && !text->isEmpty();
}

} // namespace

std::optional<QString> genderLabel(const std::optional<QString> &gender) {
  return fromTable(gender, {{"male", "Masculino"},
                            {"masculino", "Masculino"},
                            {"female", "Femenino"},
                            {"femenino", "Femenino"},
                            {"other", "Otro"}});
}

std::optional<QString> handLabel(const std::optional<QString> &hand) {
  return fromTable(hand, {{"right", "Diestro"}, {"left", "Zurdo"}});
}

std::optional<QString> sideLabel(const std::optional<QString> &side) {
  return fromTable(side, {{"drive", "Drive"}, {"reves", "Revés"}, {"both", "Indistinto"}});
}

std::optional<QString> categorySource(const std::optional<PlayerClubStats> &stats) {
  if (!stats) {
    return std::nullopt;
  }
  return fromTable(stats->computedCategorySource, {{"club", "asignada por el club"},
                                                   {"reviews", "según calificaciones"},
                                                   {"self", "autoasignada"}});
}

// The level alone decides whether there is a label; the source only extends it. Level 3 with an
// unlisted source gives plain "Cat. 3".
std::optional<QString> categoryLabel(const std::optional<PlayerClubStats> &stats) {
  if (!stats || !stats->computedCategoryLevel) {
    return std::nullopt;
  }
  const QString label = QStringLiteral("Cat. ") + QString::number(*stats->computedCategoryLevel);
  const std::optional<QString> source = categorySource(stats);
  return source ? label + QStringLiteral(" · ") + *source : label;
}

std::optional<QString> locationLabel(const PlayerDetail &detail) {
  QStringList parts;
  for (const std::optional<QString> &part : {detail.city, detail.province}) {
    // Skipping empty parts here keeps the separator out: an empty city with the province "Salta"
    // gives "Salta", not ", Salta".
    if (hasText(part)) {
      parts.append(*part);
    }
  }
  if (parts.isEmpty()) {
    return std::nullopt;
  }
  return parts.join(QStringLiteral(", "));
}

QString playerName(const PlayerDetail &detail) {
  // Only an absent name is replaced. A blank one passes through, and playerInitial then gives "?"
  // for it.
  return detail.displayName.value_or(QStringLiteral("Jugador"));
}

QString playerInitial(const QString &name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// Each test relies on the ones before it having failed, so the limits must stay in ascending
// order. A limit belongs to the level above: 1200 fails `< 1200` and becomes "Avanzado".
QString levelName(double rating) {
  if (rating < 1000) {
    return QStringLiteral("Principiante");
  }
  if (rating < 1200) {
    return QStringLiteral("Intermedio");
  }
  if (rating < 1400) {
    return QStringLiteral("Avanzado");
  }
  return QStringLiteral("Experto");
}

QString levelCaption(double rating) {
  return rounded(rating) + QStringLiteral(" pts");
}

// The limits run downwards and are inclusive: 70 is "Buena", 69.9 is "Aceptable". The score is
// compared before any rounding.
QString reputationLabel(double score) {
  if (score >= 90) {
    return QStringLiteral("Excelente");
  }
  if (score >= 70) {
    return QStringLiteral("Buena");
  }
  if (score >= 50) {
    return QStringLiteral("Aceptable");
  }
  return QStringLiteral("A revisar");
}

QString reputationCaption(double score) {
  return rounded(score) + QStringLiteral(" / 100");
}

QString rankPositionText(const std::optional<int> &position, int total) {
  // A total of 0 wins over a position that was sent, so "1 de 0" cannot appear.
  if (!position || total == 0) {
    return QStringLiteral("—");
  }
  return formatInteger(*position) + QStringLiteral(" de ") + formatInteger(total);
}

QString participantsLabel(const PlayerTournamentResult &result) {
  const bool one = result.totalParticipants == 1;
  // Any modality other than "singles" is counted in pairs.
  const QString noun = result.modality == u"singles"
                           ? (one ? QStringLiteral("jugador") : QStringLiteral("jugadores"))
                           : (one ? QStringLiteral("pareja") : QStringLiteral("parejas"));
  return QString::number(result.totalParticipants) + u' ' + noun;
}

QString positionLabel(const PlayerTournamentResult &result) {
  if (!result.position) {
    return result.status == QStringLiteral("finished") ? QStringLiteral("Sin posición")
                                                       : QStringLiteral("Pendiente");
  }
  const QString noun =
      result.modality == u"singles" ? QStringLiteral("jugadores") : QStringLiteral("parejas");
  return QString::number(*result.position) + QStringLiteral("° de ") +
         QString::number(result.totalParticipants) + u' ' + noun;
}

// Each part is optional, and with none of them the result is an empty string. "(este club)" is a
// part of its own, so it follows the club name after a " · ".
QString tournamentSubtitle(const PlayerTournamentResult &result) {
  QStringList parts;
  if (hasText(result.clubName)) {
    parts.append(*result.clubName);
  }
  if (result.isMyClub) {
    parts.append(QStringLiteral("(este club)"));
  }
  if (result.startsAt) {
    parts.append(formatDate(*result.startsAt, QStringLiteral("d MMM y"), QStringLiteral("es")));
  }
  return parts.join(QStringLiteral(" · "));
}

ResultMark resultMark(const PlayerTournamentResult &result) {
  // This test must come first, as the later ones dereference the position. The status is not
  // consulted, so a finished tournament without a position is also `pending`.
  if (!result.position) {
    return ResultMark::pending;
  }
  if (*result.position == 1) {
    return ResultMark::first;
  }
  return *result.position == 2 || *result.position == 3 ? ResultMark::podium : ResultMark::other;
}
