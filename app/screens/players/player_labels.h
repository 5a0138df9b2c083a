#pragma once

#include "models/player_records.h"

#include <QString>

#include <optional>

// How the player's page words what the service sends: the vocabularies, the level and
// reputation names, the ranking positions and the tournament results.

// "Masculino", "Femenino", "Otro"; none for anything else.
std::optional<QString> genderLabel(const std::optional<QString> &gender);
// "Diestro", "Zurdo"; none for anything else.
std::optional<QString> handLabel(const std::optional<QString> &hand);
// "Drive", "Revés", "Indistinto"; none for anything else.
std::optional<QString> sideLabel(const std::optional<QString> &side);
// "asignada por el club", "según calificaciones", "autoasignada"; none for any other source.
std::optional<QString> categorySource(const std::optional<PlayerClubStats> &stats);
// "Cat. 3 · asignada por el club"; none without a computed category.
std::optional<QString> categoryLabel(const std::optional<PlayerClubStats> &stats);
// City and province, the ones with text, joined by ", "; none when both are empty.
std::optional<QString> locationLabel(const PlayerDetail &detail);

// The name the page shows: the display name as sent (also blank), "Jugador" without one.
QString playerName(const PlayerDetail &detail);
// The trimmed name's first character in capitals, "?" for a blank name.
QString playerInitial(const QString &name);

// "Principiante" below 1000, "Intermedio" below 1200, "Avanzado" below 1400, else "Experto".
QString levelName(double rating);
// "1000 pts", the rating rounded, no thousands separator.
QString levelCaption(double rating);
// "Excelente" from 90, "Buena" from 70, "Aceptable" from 50, else "A revisar".
QString reputationLabel(double score);
// "90 / 100".
QString reputationCaption(double score);
// "1.234 de 5.678"; "—" without a position or with a total of 0.
QString rankPositionText(const std::optional<int> &position, int total);

// "1 pareja", "3 parejas", "1 jugador", "2 jugadores": singular for exactly one.
QString participantsLabel(const PlayerTournamentResult &result);
// "1° de 8 parejas" (always plural); without a position "Sin posición" for a finished
// tournament and "Pendiente" for any other.
QString positionLabel(const PlayerTournamentResult &result);
// The club, "(este club)" and the start date ("d MMM y"), the ones with text joined by " · ".
QString tournamentSubtitle(const PlayerTournamentResult &result);
// How a result is marked: by podium place, or waiting.
enum class ResultMark { pending, first, podium, other };
ResultMark resultMark(const PlayerTournamentResult &result);
