#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// A ranking answer of `count` players, best first: "player-1" with the highest average.
inline QJsonArray rankingEntries(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) {
    list.append(QJsonObject{{"user_id", QStringLiteral("player-%1").arg(i + 1)},
                            {"display_name", QStringLiteral("Jugador %1").arg(i + 1)},
                            {"avg_score", 1500.5 - i},
                            {"events", i}});
  }
  return list;
}
