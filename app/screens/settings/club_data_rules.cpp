/*
 * Checks the name before the time zone, both trimmed, and returns the message of the first that
 * fails, so one problem shows at a time.
 */
#include "screens/settings/club_data_rules.h"

#include <QTimeZone>

std::optional<QString> clubDataProblem(const QString &name, const QString &zoneName) {
  if (name.trimmed().isEmpty()) {
    return QStringLiteral("Ingresá el nombre del club");
  }
  const QByteArray zone = zoneName.trimmed().toUtf8();
  if (zone.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(zone)) {
    return QStringLiteral("Zona horaria inválida: usá un nombre como "
                          "America/Argentina/Buenos_Aires");
  }
  return std::nullopt;
}
