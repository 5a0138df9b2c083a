#pragma once

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// The club's opinion of a player's category, picked among 1 (the highest) to 10 (beginners)
// in a sheet over `anchor`. It opens on `current`, or on 5 without one; "Guardar" answers the
// chosen level (also when unchanged), "Cancelar" or a dismissal answer nothing.
QCoro::Task<std::optional<int>> pickClubCategory(QWidget *anchor, std::optional<int> current);
