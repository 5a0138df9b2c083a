/*
 * Converts the points settings between JSON and a plain struct, and words them for display.
 * Reading fills each gap with a default, and writing puts out the values of all modes, not just
 * those of the current one.
 */
#include "screens/tournaments/points_config.h"

#include "screens/tournaments/settings_values.h"

#include <algorithm>

namespace {

// Adds the plural only when needed: 1 gives "1 punto por set ganado", 3 gives "3 puntos por set
// ganado".
QString perUnit(const QString &prefix, int points, const QString &unit) {
  return prefix + QString::number(points) + QStringLiteral(" punto") +
         (points == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" por ") + unit +
         QStringLiteral(" ganado");
}

} // namespace

PointsConfig PointsConfig::read(const QJsonObject &points) {
  using namespace settings_values;
  PointsConfig config;
  // Each value falls back on its own, so an empty object reads as a match mode with 2 for a win, 0
  // for a loss, no bonus and 1 per unit.
  config.mode = text(points, QStringLiteral("mode")).value_or(QStringLiteral("match"));
  config.win = integer(points, QStringLiteral("win")).value_or(2);
  config.loss = integer(points, QStringLiteral("loss")).value_or(0);
  config.bonus = integer(points, QStringLiteral("bonus")).value_or(0);
  config.pointsPerUnit = integer(points, QStringLiteral("points_per_unit")).value_or(1);
  return config;
}

QJsonObject PointsConfig::toJson() const {
  return {{QStringLiteral("mode"), mode},
          {QStringLiteral("win"), win},
          {QStringLiteral("loss"), loss},
          {QStringLiteral("bonus"), bonus},
          {QStringLiteral("points_per_unit"), pointsPerUnit}};
}

QString PointsConfig::summary() const {
  if (mode == QStringLiteral("games")) {
    return perUnit(QStringLiteral("Por game: "), pointsPerUnit, QStringLiteral("game"));
  }
  if (mode == QStringLiteral("sets")) {
    return perUnit(QStringLiteral("Por set: "), pointsPerUnit, QStringLiteral("set"));
  }
  // Any mode other than "games" and "sets" ends here, also an unknown stored one.
  QString text = QStringLiteral("Por partido: ganar %1 · perder %2").arg(win).arg(loss);
  // A bonus of zero or less is left out of the text.
  if (bonus >= 1) {
    text += QStringLiteral(" · bonus %1").arg(bonus);
  }
  return text;
}

// A cleared field arrives as 0 and is stored as 1, as is -3; 4 stays 4.
int PointsConfig::pointsPerUnitFrom(int typed) {
  return std::max(typed, 1);
}
