#pragma once

#include "models/tournament_records.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct CandidatesQuery;
struct TournamentInput;
struct TournamentUpdateInput;

// Everything the tournament form holds, as plain values: the texts of its four typed fields and
// every other choice, so that what a save sends and what the checks say follow from it alone.
struct TournamentFormState {
  QString name{};
  QString maxPairsText{};
  QString pairPriceText{};
  QString playerPriceText{};
  QString kind = QStringLiteral("single_elimination");
  QJsonObject settings{};
  QString categoryMode = QStringLiteral("single");
  int categoryMin = 5;
  int categoryMax = 5;
  std::optional<int> categorySum{};
  // None is a mixed tournament.
  std::optional<QString> genderType{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QDateTime> inscriptionDeadline{};
  bool allowSolo = true;
  int matchDurationMinutes = 90;
  QString schedulingMode = QStringLiteral("rigid");
  QString currency = QStringLiteral("ARS");
  QList<TournamentPrize> prizes{};
  // The individual price is typed rather than half the pair's.
  bool customIndividualPrice = false;
  QString lastAutoName{};
  bool nameTouched = false;
  // Grows whenever the settings are replaced from outside their editor, which is then made anew.
  int settingsVersion = 0;
  // A price filled from a stored one is sent back as stored until the person edits the field.
  std::optional<qint64> storedPairCents{};
  std::optional<qint64> storedPlayerCents{};
  bool pairPriceEdited = false;
  bool playerPriceEdited = false;
};

namespace tournament_form {

// A fresh form of that kind (none: single elimination) with the kind's default settings.
TournamentFormState freshState(const std::optional<QString> &kind);
// "Liga 5 de marzo": the kind's prefix and the day in Spanish.
QString defaultName(const QString &kind, const QJsonObject &settings, const QDate &date);
// Copies the edited tournament into the form.
void copyExisting(TournamentFormState &state, const TournamentOut &tournament);
// Copies the choices of the club's last tournament of the kind into a new form; dates, name and
// scheduling mode stay.
void copyDefaultsFrom(TournamentFormState &state, const TournamentOut &source);

// Single elimination and groups: the capacity follows from the settings and is only shown.
bool cupoDerived(const QString &kind);
// Pairs (players for an americano), or none.
std::optional<int> resolveMaxPairs(const TournamentFormState &state);
int targetPlayersCount(const TournamentFormState &state);
std::optional<CandidatesQuery> buildCandidatesQuery(const TournamentFormState &state);
// A suggestion of the available players card: its category, gender and end date.
void applyCandidatePatch(TournamentFormState &state, const QJsonObject &patch);
int settingsGroupSize(const QJsonObject &settings);
// The objects under "group_windows", in order; anything else gives none.
QJsonArray groupWindows(const QJsonObject &settings);
// What the form keeps of an editor's map: groups keep the windows the form holds.
QJsonObject settingsFromEditor(const TournamentFormState &state, const QJsonObject &emitted);
QJsonObject withGroupWindows(const QJsonObject &settings, const QJsonArray &windows);

// Half the pair's whole units, rounded up; none without a pair price above 0.
std::optional<qint64> autoIndividualUnits(const TournamentFormState &state);
// Whether a stored player price is other than half the pair's, rounded up to whole units.
bool customIndividualFor(std::optional<qint64> pairCents, std::optional<qint64> playerCents);

// A start picked: that day at 00:00; a new form's untouched name follows it, and a deadline
// that is not set becomes the eve at 23:59.
void pickStart(TournamentFormState &state, const QDate &day, bool creating);
void pickEnd(TournamentFormState &state, const QDate &day);
void pickDeadline(TournamentFormState &state, const QDate &day);
void typeName(TournamentFormState &state, const QString &text);

bool canSave(const TournamentFormState &state);
// The first failing check's message, or none.
std::optional<QString> validateForm(const TournamentFormState &state, std::optional<int> capacity);
TournamentInput createInput(const TournamentFormState &state);
TournamentUpdateInput updateInput(const TournamentFormState &state);

} // namespace tournament_form
