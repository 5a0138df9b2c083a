/*
 * Turns what a person picks and types in the tournament form into the values a save sends, as
 * functions over one TournamentFormState. A form starts with freshState, then takes copyExisting
 * for an edit or copyDefaultsFrom for a new tournament modelled on an earlier one. Picks,
 * suggestions and editor output change that state, and its flags record what the person touched,
 * so that automatic values give way. Capacity and prices are worked out when asked for.
 * createInput and updateInput check nothing themselves, so canSave and validateForm belong before
 * them.
 */
#include "screens/tournaments/tournament_form_state.h"

#include "core/format/money_format.h"
#include "core/format/number_input.h"
#include "repositories/tournaments_repository.h"
#include "screens/tournaments/elimination_settings.h"
#include "screens/tournaments/tournament_kinds.h"
#include "screens/tournaments/tournament_settings.h"

#include <QJsonValue>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace tournament_form {

namespace {

const QString americano = QStringLiteral("americano");
const QString groupWindowsKey = QStringLiteral("group_windows");

// A number of the settings as a whole number: a fraction is cut, anything else is none.
std::optional<int> wholeNumber(const QJsonValue &value) {
  // Text, booleans, null and a missing key are no doubles, so they give none rather than 0.
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // Cut towards zero: 7.9 gives 7 and -7.9 gives -7.
  const double number = std::trunc(value.toDouble());
  // The bound keeps the cast to int in range: 2e9 gives none, 1e9 itself passes.
  if (number > 1e9 || number < -1e9) {
    return std::nullopt;
  }
  return int(number);
}

// What a price field stands for in cents: the stored price while the person left the field as
// it was filled, what it holds otherwise.
std::optional<qint64> fieldCents(const QString &text, std::optional<qint64> stored, bool edited) {
  // A stored price goes back without passing through its text, so formatting and parsing cannot
  // change it. Without a stored one the text counts, edited or not.
  if (stored && !edited) {
    return stored;
  }
  return parseMoneyField(text);
}

// The choices that an edited tournament and a copied one share. Dates, name, settings and capacity
// are left to the callers, which treat them differently.
void copyChoices(TournamentFormState &state, const TournamentOut &from) {
  state.categoryMode = from.categoryMode;
  state.categoryMin = from.minCategoryLevel;
  state.categoryMax = from.maxCategoryLevel;
  state.categorySum = from.categorySum;
  state.genderType = from.genderType;
  state.matchDurationMinutes = from.matchDurationMinutes;
  state.allowSolo = from.allowSoloRegistration;
  state.currency = from.currency;
  state.prizes = from.prizes;
}

// Fills the price texts together with the cents they came from, and clears the edited flags so
// that fieldCents prefers those cents. A price missing from the source leaves its text as it was.
// With pairStandsIn, the pair price also serves as a missing player price.
void copyPrices(TournamentFormState &state, const TournamentOut &from, bool pairStandsIn) {
  state.storedPairCents = from.pricePerPairCents;
  state.storedPlayerCents = from.pricePerPlayerCents;
  state.pairPriceEdited = false;
  state.playerPriceEdited = false;
  if (from.pricePerPairCents) {
    state.pairPriceText = formatMoneyInput(*from.pricePerPairCents);
  }
  if (from.pricePerPlayerCents) {
    state.playerPriceText = formatMoneyInput(*from.pricePerPlayerCents);
  } else if (pairStandsIn && from.pricePerPairCents) {
    state.playerPriceText = formatMoneyInput(*from.pricePerPairCents);
    state.storedPlayerCents = from.pricePerPairCents;
  }
  state.customIndividualPrice =
      customIndividualFor(from.pricePerPairCents, from.pricePerPlayerCents);
}

bool isAmericano(const TournamentFormState &state) {
  return state.kind == americano;
}

std::optional<qint64> playerCents(const TournamentFormState &state) {
  return fieldCents(state.playerPriceText, state.storedPlayerCents, state.playerPriceEdited);
}

} // namespace

TournamentFormState freshState(const std::optional<QString> &kind) {
  TournamentFormState state;
  state.kind = kind.value_or(QStringLiteral("single_elimination"));
  state.settings = defaultSettingsFor(state.kind);
  return state;
}

// Only a super N reads the settings: with 8 pairs, 5 March gives "Super 8 5 de marzo". Kinds
// without a prefix of their own are named "Torneo".
QString defaultName(const QString &kind, const QJsonObject &settings, const QDate &date) {
  QString prefix = QStringLiteral("Torneo");
  if (kind == americano) {
    prefix = QStringLiteral("Americano");
  } else if (kind == QStringLiteral("league")) {
    prefix = QStringLiteral("Liga");
  } else if (kind == QStringLiteral("super_n")) {
    prefix = tournamentDisplayName(kind, settings);
  }
  // The quotes in the pattern keep "de" from being read as date letters, and the fixed locale
  // gives Spanish months whatever the system's language.
  return prefix + QLatin1Char(' ') +
         QLocale(QLocale::Spanish, QLocale::Argentina)
             .toString(date, QStringLiteral("d 'de' MMMM"));
}

void copyExisting(TournamentFormState &state, const TournamentOut &tournament) {
  state.name = tournament.name;
  state.kind = tournament.kind;
  state.settings = tournament.settings && !tournament.settings->isEmpty()
                       ? *tournament.settings
                       : defaultSettingsFor(tournament.kind);
  // Rounds are brought into 1 to 15 on loading: missing or unreadable gives 1, 40 gives 15. The
  // kind and settings must already be in the state here.
  if (isAmericano(state)) {
    const int rounds =
        std::clamp(wholeNumber(state.settings.value(QStringLiteral("rounds"))).value_or(1), 1, 15);
    state.settings.insert(QStringLiteral("rounds"), rounds);
  }
  copyChoices(state, tournament);
  state.startsAt = tournament.startsAt;
  state.endsAt = tournament.endsAt;
  state.inscriptionDeadline = tournament.inscriptionDeadline;
  state.schedulingMode = tournament.schedulingMode;
  if (tournament.maxPairs) {
    state.maxPairsText = QString::number(*tournament.maxPairs);
  }
  // An americano charges per player; an old one that kept only a pair price charges that.
  copyPrices(state, tournament, isAmericano(state));
  // The saved name counts as typed, so pickStart does not replace it.
  state.nameTouched = true;
  state.settingsVersion += 1;
}

// The form's kind must be set beforehand: it is not copied, and it decides whether the source's
// capacity is taken. When the source has no settings, the form keeps its own.
void copyDefaultsFrom(TournamentFormState &state, const TournamentOut &source) {
  if (source.settings && !source.settings->isEmpty()) {
    // Windows are days of that tournament, never of the new one.
    QJsonObject settings = *source.settings;
    settings.remove(groupWindowsKey);
    state.settings = settings;
  }
  copyChoices(state, source);
  // Elimination and groups draw their capacity from the settings, so the text is filled for the
  // other kinds alone.
  if (!cupoDerived(state.kind) && source.maxPairs) {
    state.maxPairsText = QString::number(*source.maxPairs);
  }
  copyPrices(state, source, false);
  state.settingsVersion += 1;
}

bool cupoDerived(const QString &kind) {
  return kind == QStringLiteral("single_elimination") || kind == QStringLiteral("groups_playoff");
}

// The two derived kinds read their settings, the others the typed field. A draw size that is
// present but no usable number falls back to the typed field as well, while unusable group numbers
// give none.
std::optional<int> resolveMaxPairs(const TournamentFormState &state) {
  if (state.kind == QStringLiteral("single_elimination")) {
    // Missing, it is the draw the elimination editor shows (a copied tournament may lack it).
    const QJsonValue drawValue = state.settings.value("draw_size");
    if (drawValue.isUndefined()) {
      return SingleElimSettings::read(state.settings).drawSize;
    }
    if (const std::optional<int> draw = wholeNumber(drawValue)) {
      return draw;
    }
  } else if (state.kind == QStringLiteral("groups_playoff")) {
    // Missing, they are what the groups editor shows: groups of 4, 4 of them. A new groups
    // tournament can then be saved without touching the editor first.
    const QJsonValue sizeValue = state.settings.value("group_size");
    const QJsonValue countValue = state.settings.value("groups_count");
    const std::optional<int> size =
        sizeValue.isUndefined() ? std::optional<int>(4) : wholeNumber(sizeValue);
    const std::optional<int> count =
        countValue.isUndefined() ? std::optional<int>(4) : wholeNumber(countValue);
    // Refused before the product, because two negative numbers would otherwise make a positive
    // capacity. Groups of 3, 5 of them, give 15.
    if (!size || !count || *size <= 0 || *count <= 0) {
      return std::nullopt;
    }
    return *size * *count;
  }
  return parseWholeNumber(state.maxPairsText);
}

// How many players to look for: 8 pairs need 16, while an americano for 8 needs 8. A missing
// capacity, or one below 2, counts as 4 players.
int targetPlayersCount(const TournamentFormState &state) {
  const std::optional<int> capacity = resolveMaxPairs(state);
  if (!capacity || *capacity < 2) {
    return 4;
  }
  return isAmericano(state) ? *capacity : 2 * *capacity;
}

std::optional<CandidatesQuery> buildCandidatesQuery(const TournamentFormState &state) {
  // The query needs both ends of the period, so there is none until both dates are set.
  if (!state.startsAt || !state.endsAt) {
    return std::nullopt;
  }
  return CandidatesQuery{.categoryMin = state.categoryMin,
                         .categoryMax = state.categoryMax,
                         .gender = state.genderType,
                         .startDate = *state.startsAt,
                         .endDate = *state.endsAt};
}

// Each key is taken by itself: a missing or unreadable one leaves the form's value alone, so a
// suggestion can change just one thing.
void applyCandidatePatch(TournamentFormState &state, const QJsonObject &patch) {
  if (const std::optional<int> min = wholeNumber(patch.value("category_min"))) {
    state.categoryMin = *min;
  }
  if (const std::optional<int> max = wholeNumber(patch.value("category_max"))) {
    state.categoryMax = *max;
  }
  if (patch.contains(QStringLiteral("gender_type"))) {
    const QJsonValue gender = patch.value("gender_type");
    // An explicit null clears the gender, which makes the tournament mixed; a missing key leaves
    // it as it is.
    if (gender.isNull()) {
      state.genderType.reset();
    } else if (gender.isString()) {
      state.genderType = gender.toString();
    }
  }
  const QJsonValue endDate = patch.value("end_date");
  if (endDate.isString()) {
    QDate day = QDate::fromString(endDate.toString(), Qt::ISODate);
    if (!day.isValid()) {
      day = QDateTime::fromString(endDate.toString(), Qt::ISODateWithMs).date();
    }
    if (day.isValid()) {
      state.endsAt = QDateTime(day, QTime(23, 59));
    }
  }
}

int settingsGroupSize(const QJsonObject &settings) {
  return wholeNumber(settings.value("group_size")).value_or(4);
}

// A missing key or a value of another type reads as an empty array, so the result may be empty but
// callers need no check first.
QJsonArray groupWindows(const QJsonObject &settings) {
  QJsonArray windows;
  for (const QJsonValue window : settings.value(groupWindowsKey).toArray()) {
    if (window.isObject()) {
      windows.append(window);
    }
  }
  return windows;
}

QJsonObject settingsFromEditor(const TournamentFormState &state, const QJsonObject &emitted) {
  if (state.kind != QStringLiteral("groups_playoff")) {
    return emitted;
  }
  // The editor knows nothing of the windows: the form's own are the ones that count.
  QJsonObject settings = emitted;
  // Asked by key rather than by content, so an emptied list of windows also wins over the editor's
  // map. Without the key the emitted map passes unchanged.
  if (state.settings.contains(groupWindowsKey)) {
    settings.insert(groupWindowsKey, state.settings.value(groupWindowsKey));
  }
  return settings;
}

QJsonObject withGroupWindows(const QJsonObject &settings, const QJsonArray &windows) {
  QJsonObject next = settings;
  next.insert(groupWindowsKey, windows);
  return next;
}

// Cents are dropped before halving: 15001.50 counts as 15001 units and gives 7501. A price under
// one whole unit gives none.
std::optional<qint64> autoIndividualUnits(const TournamentFormState &state) {
  const qint64 units = parseMoneyField(state.pairPriceText).value_or(0) / 100;
  if (units <= 0) {
    return std::nullopt;
  }
  return (units + 1) / 2;
}

// Repeats the rounding of autoIndividualUnits on stored cents; the two must stay alike, or an
// automatic price would reopen as a custom one. For a pair at 1500100 cents, 750100 is the
// automatic price and 750000 a custom one. A player price without a pair price counts as custom.
bool customIndividualFor(std::optional<qint64> pairCents, std::optional<qint64> playerCents) {
  if (!playerCents) {
    return false;
  }
  if (!pairCents) {
    return true;
  }
  return *playerCents != ((*pairCents / 100 + 1) / 2) * 100;
}

void pickStart(TournamentFormState &state, const QDate &day, bool creating) {
  state.startsAt = QDateTime(day, QTime(0, 0));
  if (creating && !state.nameTouched) {
    // Kept beside the name so that typeName can tell an automatic name from a typed one.
    state.lastAutoName = defaultName(state.kind, state.settings, day);
    state.name = state.lastAutoName;
  }
  // Filled only when empty, so moving the start keeps a deadline already there. The eve at 23:59
  // comes before the start at 00:00 and so passes the check in validateForm.
  if (!state.inscriptionDeadline) {
    state.inscriptionDeadline = QDateTime(day.addDays(-1), QTime(23, 59));
  }
}

void pickEnd(TournamentFormState &state, const QDate &day) {
  // The last minute of the day, so a tournament that starts and ends on one day still has its end
  // after its start.
  state.endsAt = QDateTime(day, QTime(23, 59));
}

void pickDeadline(TournamentFormState &state, const QDate &day) {
  state.inscriptionDeadline = QDateTime(day, QTime(23, 59));
}

void typeName(TournamentFormState &state, const QString &text) {
  state.name = text;
  // Typing the automatic name back makes it untouched again, and a later start date may then
  // replace it.
  state.nameTouched = text != state.lastAutoName;
}

// A plain yes or no without a message. The order of the dates, the deadline and the category rules
// are checked in validateForm alone.
bool canSave(const TournamentFormState &state) {
  if (state.name.trimmed().isEmpty() || !state.startsAt || !state.endsAt) {
    return false;
  }
  const std::optional<int> capacity = resolveMaxPairs(state);
  if (!capacity || *capacity < (isAmericano(state) ? 4 : 2)) {
    return false;
  }
  // With solo players at the automatic half, the pair price is enough, so the player field may
  // stay empty.
  const bool playerPriceNeeded =
      isAmericano(state) || (state.allowSolo && state.customIndividualPrice);
  if (playerPriceNeeded && parseMoneyField(state.playerPriceText).value_or(0) < 1) {
    return false;
  }
  return isAmericano(state) || parseMoneyField(state.pairPriceText).value_or(0) >= 1;
}

// The first failure ends the checks, so both dates are known to be set before they are compared.
// The capacity is used as given and counts players for an americano, pairs otherwise, as in
// resolveMaxPairs.
std::optional<QString> validateForm(const TournamentFormState &state, std::optional<int> capacity) {
  const bool americanoKind = isAmericano(state);
  if (state.name.trimmed().isEmpty()) {
    return QStringLiteral("Poné un nombre al torneo");
  }
  if (!state.startsAt) {
    return QStringLiteral("Elegí la fecha de inicio");
  }
  if (!state.endsAt) {
    return QStringLiteral("Elegí la fecha de fin");
  }
  if (*state.endsAt < *state.startsAt) {
    return QStringLiteral("La fecha de fin no puede ser anterior al inicio");
  }
  if (state.inscriptionDeadline && *state.inscriptionDeadline > *state.startsAt) {
    return QStringLiteral("El cierre de inscripciones debe ser antes del inicio del torneo");
  }
  if (state.categoryMode == QStringLiteral("range") && state.categoryMax < state.categoryMin) {
    return QStringLiteral("La categoría mínima no puede ser mayor que la máxima");
  }
  if (state.categoryMode == QStringLiteral("sum")) {
    if (!state.categorySum) {
      return QStringLiteral("Ingresá la suma de categorías del torneo");
    }
    if (*state.categorySum < 2 || *state.categorySum > 20) {
      return QStringLiteral("La suma debe estar entre 2 y 20");
    }
  }
  if (americanoKind && (!capacity || *capacity < 4)) {
    return QStringLiteral("Definí el máximo de jugadores (mínimo 4)");
  }
  if (!americanoKind && (!capacity || *capacity < 2)) {
    return QStringLiteral("Definí el máximo de parejas (mínimo 2)");
  }
  // The same price conditions as in canSave; a change to one belongs in the other, or saving could
  // be allowed while a message still stands.
  if ((americanoKind || (state.allowSolo && state.customIndividualPrice)) &&
      parseMoneyField(state.playerPriceText).value_or(0) < 1) {
    return americanoKind ? QStringLiteral("Ingresá el precio por jugador")
                         : QStringLiteral("Ingresá el precio por jugador individual");
  }
  if (!americanoKind && parseMoneyField(state.pairPriceText).value_or(0) < 1) {
    return QStringLiteral("Ingresá el precio por pareja");
  }
  return std::nullopt;
}

TournamentInput createInput(const TournamentFormState &state) {
  TournamentInput input;
  input.name = state.name.trimmed();
  input.kind = state.kind;
  input.settings = state.settings;
  input.categoryMode = state.categoryMode;
  input.minCategoryLevel = state.categoryMin;
  input.maxCategoryLevel = state.categoryMax;
  // The form may still hold a sum after a change of mode, so it is sent only while the mode uses
  // it.
  if (state.categoryMode == QStringLiteral("sum")) {
    input.categorySum = state.categorySum;
  }
  input.genderType = state.genderType;
  input.startsAt = state.startsAt;
  input.endsAt = state.endsAt;
  input.inscriptionDeadline = state.inscriptionDeadline;
  input.maxPairs = resolveMaxPairs(state);
  input.allowSoloRegistration = isAmericano(state) || state.allowSolo;
  input.matchDurationMinutes = state.matchDurationMinutes;
  input.schedulingMode = state.schedulingMode;
  // An americano sends no pair price, even when the form holds one. Otherwise a player price goes
  // out only with solo players allowed: the custom one, or half the pair's worked out from the
  // text, so 15001 units give 7501, sent as 750100 cents. When there is no half, the player price
  // stays none.
  if (isAmericano(state)) {
    input.pricePerPlayerCents = playerCents(state);
  } else {
    input.pricePerPairCents =
        fieldCents(state.pairPriceText, state.storedPairCents, state.pairPriceEdited);
    if (state.allowSolo) {
      if (state.customIndividualPrice) {
        input.pricePerPlayerCents = playerCents(state);
      } else if (const std::optional<qint64> half = autoIndividualUnits(state)) {
        input.pricePerPlayerCents = *half * 100;
      }
    }
  }
  input.currency = state.currency;
  input.prizes = state.prizes;
  return input;
}

// Built on createInput so that both kinds of save follow the same capacity and price rules. The
// fields are copied one by one, so a new one reaches edits only when it is added here too.
TournamentUpdateInput updateInput(const TournamentFormState &state) {
  const TournamentInput values = createInput(state);
  TournamentUpdateInput change;
  change.name = values.name;
  change.kind = values.kind;
  change.settings = values.settings;
  change.categoryMode = values.categoryMode;
  change.minCategoryLevel = values.minCategoryLevel;
  change.maxCategoryLevel = values.maxCategoryLevel;
  change.categorySum = values.categorySum;
  change.genderType = values.genderType;
  change.startsAt = values.startsAt;
  change.endsAt = values.endsAt;
  change.inscriptionDeadline = values.inscriptionDeadline;
  change.maxPairs = values.maxPairs;
  change.allowSoloRegistration = values.allowSoloRegistration;
  change.matchDurationMinutes = values.matchDurationMinutes;
  change.schedulingMode = values.schedulingMode;
  change.pricePerPairCents = values.pricePerPairCents;
  change.pricePerPlayerCents = values.pricePerPlayerCents;
  change.currency = values.currency;
  change.prizes = values.prizes;
  return change;
}

} // namespace tournament_form
