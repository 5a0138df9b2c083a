#pragma once

#include "models/event_hall_records.h"

#include <QList>
#include <QString>

#include <optional>

// The words and numbers the halls list and the hall form show.

// The list header's subtitle: an invitation without halls, else "1 salón cargado",
// "3 salones cargados".
QString hallsCountText(int count);
// "$20.000 por hora", with " · Seña $5.000" when a deposit of at least a cent is asked.
QString hallPriceLine(const EventHallOut &hall);
// "Hasta 40 personas · Parrilla", the parts there are; none when the hall has neither.
std::optional<QString> hallDetailsLine(const EventHallOut &hall);

// A booking length: "90 min" when it is not whole hours, else "1 hora", "2 horas".
QString hallDurationLabel(int minutes);
// A drop-down's values: the fixed ones and the stored one, each once, smallest first, so that a
// value the service stored outside the fixed set is shown and kept.
QList<int> hallChoiceValues(const QList<int> &fixed, int current);

// The drop-downs' fixed values.
const QList<int> &hallMinimumLengths();
const QList<int> &hallIncrements();
const QList<int> &hallCutoffHours();
