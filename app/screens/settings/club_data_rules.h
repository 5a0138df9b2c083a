#pragma once

#include <QString>

#include <optional>

// Why the club's name and time zone may not be stored, or none: the name is required, and the
// zone must be one the panel's time-zone data knows, since every time the club shows is read
// in it.
std::optional<QString> clubDataProblem(const QString &name, const QString &zoneName);
