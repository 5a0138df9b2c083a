/*
 * Builds the Spanish texts and the drop-down values for halls out of plain record fields. The
 * functions keep no state between calls, apart from the three fixed lists, which are built on
 * first use and returned by reference.
 */
#include "screens/event_halls/hall_texts.h"

#include "core/format/money_format.h"

#include <QStringList>

#include <algorithm>

QString hallsCountText(int count) {
  if (count == 0) {
    return QStringLiteral("Alquilá tu salón o quincho para eventos por la app");
  }
  const bool one = count == 1;
  // The plural loses the accent: "salón", "salones".
  return QString::number(count) +
         (one ? QStringLiteral(" salón cargado") : QStringLiteral(" salones cargados"));
}

QString hallPriceLine(const EventHallOut &hall) {
  QString line = formatPesosDropped(hall.pricePerHourCents) + QStringLiteral(" por hora");
  if (hall.depositCents >= 1) {
    line += QStringLiteral(" · Seña ") + formatPesosDropped(hall.depositCents);
  }
  return line;
}

std::optional<QString> hallDetailsLine(const EventHallOut &hall) {
  QStringList parts;
  if (hall.capacity) {
    parts << QStringLiteral("Hasta ") + QString::number(*hall.capacity) +
                 QStringLiteral(" personas");
  }
  const QString amenities = hall.amenities.value_or(QString()).trimmed();
  // Trimmed first, so amenities of spaces alone add no part and leave no loose separator.
  if (!amenities.isEmpty()) {
    parts << amenities;
  }
  if (parts.isEmpty()) {
    return std::nullopt;
  }
  return parts.join(QStringLiteral(" · "));
}

QString hallDurationLabel(int minutes) {
  // Any remainder keeps the text in minutes: 90 % 60 = 30 gives "90 min", while 150 is not shown
  // as hours either. Zero has no remainder and reads "0 horas".
  if (minutes % 60 != 0) {
    return QString::number(minutes) + QStringLiteral(" min");
  }
  const int hours = minutes / 60;
  return QString::number(hours) + QStringLiteral(" hora") +
         (hours == 1 ? QString() : QStringLiteral("s"));
}

QList<int> hallChoiceValues(const QList<int> &fixed, int current) {
  // Works on a copy, so the shared fixed list stays as it is. With 30 and 60 fixed and 45 stored,
  // the result is 30, 45, 60.
  QList<int> values = fixed;
  if (!values.contains(current)) {
    values.append(current);
  }
  // Sorting has to come first, because std::unique drops only neighbouring duplicates.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

const QList<int> &hallMinimumLengths() {
  static const QList<int> values{60, 120, 180, 240, 300, 360};
  return values;
}

const QList<int> &hallIncrements() {
  static const QList<int> values{30, 60};
  return values;
}

const QList<int> &hallCutoffHours() {
  static const QList<int> values{12, 24, 48, 72};
  return values;
}
