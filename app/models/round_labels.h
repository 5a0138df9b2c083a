#pragma once

#include <QString>

#include <optional>

// The Spanish texts of match labels, round names and phase keys, wherever the agenda, the
// tournament page and the order check show them.

// A label as shown: "GB-F2-P1" "Grupo B · Fecha 2 · P1", "PO-Semi-2" "Semifinal 2", "3P"
// "3er puesto"; labels of rounds and matchdays ("R2-P1", "Fecha3-P2") as they are.
QString friendlyRoundLabel(const std::optional<QString> &label);
// "semi" "Semifinal", "4tos" "Cuartos", "8vos" "Octavos", "16vos" "Dieciseisavos", "3p"
// "3er puesto", "final" "Final"; any other name unchanged.
QString roundDisplayName(const QString &name);
// The title of a scheduling phase: "grupos:f2" "Grupos · Fecha 2", "po:Semi" "Semifinal",
// "fecha:3" "Fecha 3", "ronda:1" "Ronda 1"; any other key unchanged.
QString phaseDisplayLabel(const QString &phaseKey);
