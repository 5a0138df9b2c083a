/*
 * Converts to local time before formatting; an invalid date gives an empty string.
 */
#include "screens/settings/whatsapp_date.h"

QString whatsappDateText(const QDateTime &when) {
  return when.toLocalTime().toString(QStringLiteral("dd/MM HH:mm"));
}
