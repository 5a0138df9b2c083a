/*
 * Fills the store with demo tournaments by taking each one through its steps in order. The
 * tournament is stored first because its id is needed for all the rest; then come the
 * registrations, the schedule, which only exists once there is someone to draw, and the results,
 * which need the ids of the scheduled matches. The small helpers above seedTournaments build the
 * JSON for those steps. Names and settings are the same in every run, while dates are counted from
 * today.
 */
#include "tournament_demo.h"

#include "club_records.h"
#include "demo_media.h"
#include "standin_http.h"
#include "tournament_routes.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

const QStringList firstNames{u"Lucas"_s,    u"Mateo"_s,   u"Santiago"_s, u"Joaquín"_s,
                             u"Tomás"_s,    u"Facundo"_s, u"Agustín"_s,  u"Franco"_s,
                             u"Ignacio"_s,  u"Bruno"_s,   u"Gonzalo"_s,  u"Federico"_s,
                             u"Valentín"_s, u"Ramiro"_s,  u"Emiliano"_s, u"Lautaro"_s};
const QStringList lastNames{u"Fernández"_s, u"González"_s, u"Rodríguez"_s, u"López"_s,
                            u"Martínez"_s,  u"García"_s,   u"Romero"_s,    u"Sosa"_s,
                            u"Benítez"_s,   u"Acosta"_s,   u"Medina"_s,    u"Herrera"_s,
                            u"Suárez"_s,    u"Aguirre"_s,  u"Giménez"_s,   u"Molina"_s};

// A name that reads like a person's; n picks one, the same every run.
QString personName(int n) {
  // The last name moves 7 places for each n, so neighbouring numbers don't walk both lists in
  // step: n = 0 takes entries 0 and 3, n = 1 takes 1 and 10. Both lists have 16 entries, so n and
  // n + 16 give the same name. n must not be negative.
  return firstNames.at(n % firstNames.size()) + u' ' + lastNames.at((n * 7 + 3) % lastNames.size());
}

// The next Saturday (or the one after, when today is one) at that time, in the club's time.
QDateTime nextSaturday(int weeks, int hour) {
  const QDate today = QDate::currentDate();
  // Qt counts days from Monday as 1 to Sunday as 7. The + 7 keeps the remainder from going
  // negative: on a Sunday, 6 - 7 + 7 gives 6 days, where -1 would point to yesterday. On a
  // Saturday the result is 0, which the next line turns into 7.
  const int days = (6 - today.dayOfWeek() + 7) % 7;
  return QDateTime(today.addDays((days == 0 ? 7 : days) + 7 * weeks), QTime(hour, 0));
}

// Dates hang from the start: one on Saturday at 9:00 closes its registration on Thursday at 9:00
// and ends on Sunday at 15:00. Equal category limits make it "single". The status is "open" unless
// the caller overwrites it before storing.
QJsonObject tournament(const QString &name, const QString &kind, const QJsonObject &settings,
                       const QDateTime &start, int minCategory, int maxCategory, int maxPairs) {
  return {
      {u"name"_s, name},
      {u"kind"_s, kind},
      {u"settings"_s, settings},
      {u"status"_s, u"open"_s},
      {u"category_mode"_s, minCategory == maxCategory ? u"single"_s : u"range"_s},
      {u"min_category_level"_s, minCategory},
      {u"max_category_level"_s, maxCategory},
      {u"starts_at"_s, isoUtc(start)},
      {u"ends_at"_s, isoUtc(start.addDays(1).addSecs(6 * 3600))},
      {u"inscription_deadline"_s, isoUtc(start.addDays(-2))},
      {u"max_pairs"_s, maxPairs},
      {u"price_per_pair_cents"_s, 3000000},
      {u"price_per_player_cents"_s, 1500000},
      {u"prizes"_s,
       QJsonArray{QJsonObject{{u"placement"_s, 1}, {u"description"_s, u"Paletas y $ 100.000"_s}},
                  QJsonObject{{u"placement"_s, 2}, {u"description"_s, u"Bolsos y pelotas"_s}}}}};
}

// Pairs of people from outside the directory, numbered from 1; the first ones are the club's
// own players.
void registerPairs(StandinState &state, const QString &clubId, const QString &tournamentId,
                   int count, const QJsonArray &windows = {}) {
  // Pair i takes members 2i and 2i + 1, so the list covers exactly the two pairs with i < 2. A
  // longer run of club players needs both the list and that limit changed.
  const QStringList members{u"player-1"_s, u"player-2"_s, u"player-3"_s, u"player-4"_s};
  for (int i = 0; i < count; ++i) {
    QJsonObject body{{u"payment_method"_s, i % 3 ? u"cash"_s : u"transfer"_s},
                     {u"pair_number"_s, i + 1}};
    if (i < 2) {
      body.insert(u"user_id"_s, members.at(2 * i));
      body.insert(u"partner_user_id"_s, members.at(2 * i + 1));
    } else {
      // The numbers go on from the pair's place, so pair 3 (i = 2) gets names 4 and 5 and no two
      // people in one pair share a name.
      body.insert(u"holder_external_name"_s, personName(2 * i));
      body.insert(u"partner_external_name"_s, personName(2 * i + 1));
    }
    // Windows are handed out in turn, so with two of them the odd pair numbers prefer the first
    // and the even ones the second. Without windows the field is left out altogether.
    if (!windows.isEmpty())
      body.insert(u"group_window_prefs"_s,
                  QJsonObject{{u"windows"_s, QJsonArray{windows.at(i % windows.size())}},
                              {u"excluded"_s, QJsonObject{}}});
    storeRegistration(state, clubId, tournamentId, body);
  }
}

// The first number of each couple is side a's games and the second side b's, so {{6, 3}, {6, 4}}
// is a win for a.
QJsonArray setsOf(std::initializer_list<std::pair<int, int>> games) {
  QJsonArray sets;
  for (const auto &[a, b] : games)
    sets.append(QJsonObject{{u"a"_s, a}, {u"b"_s, b}});
  return sets;
}

QString idOf(const QJsonObject &item) {
  return item.value(u"id"_s).toString();
}

// Court slots for the tournament's first day: some already carry the label of a match.
void seedSlots(StandinState &state, const QString &clubId, const QString &tournamentId,
               const QDateTime &start, const QStringList &labels) {
  // Six hours in turns of 90 minutes without a pause leave room for four turns on each of the two
  // courts.
  const QJsonArray made = generateStoredSlots(
      state, clubId, tournamentId,
      {{u"window_starts_at"_s, isoUtc(start)},
       {u"window_ends_at"_s, isoUtc(start.addSecs(6 * 3600))},
       {u"match_duration_minutes"_s, 90},
       {u"buffer_minutes"_s, 0},
       {u"court_ids"_s, QJsonArray{clubId + u"-court-1"_s, clubId + u"-court-2"_s}}});
  // Labels go to the slots in the order they were returned, and the loop stops at the shorter of
  // the two lists.
  for (int i = 0; i < labels.size() && i < made.size(); ++i)
    storeSlotLabel(state, clubId, tournamentId, idOf(made.at(i).toObject()), labels.at(i));
}

} // namespace

void seedTournaments(StandinState &state, const QString &clubId, const QString &adminId) {
  // Groups and playoff, 16 pairs in, waiting for the draw.
  const QDateTime groupsStart = nextSaturday(1, 9);
  // The window ids are repeated in the registerPairs call below; both places must change together
  // or the preferences would point to windows the tournament doesn't offer.
  const QJsonArray windows{QJsonObject{{u"id"_s, u"w-sabado-manana"_s},
                                       {u"date"_s, groupsStart.date().toString(Qt::ISODate)},
                                       {u"start"_s, u"09:00"_s},
                                       {u"end"_s, u"13:00"_s}},
                           QJsonObject{{u"id"_s, u"w-sabado-tarde"_s},
                                       {u"date"_s, groupsStart.date().toString(Qt::ISODate)},
                                       {u"start"_s, u"15:00"_s},
                                       {u"end"_s, u"20:00"_s}}};
  // The settings fit each other: 16 pairs in groups of 4 make 4 groups, and 2 qualifiers from each
  // fill the playoff draw of 8.
  const QJsonObject groups = storeTournament(
      state, clubId, adminId,
      tournament(
          u"Torneo Apertura de Otoño"_s, u"groups_playoff"_s,
          {{u"group_size"_s, 4},
           {u"qualifiers_per_group"_s, 2},
           {u"points"_s, QJsonObject{{u"mode"_s, u"match"_s}, {u"win"_s, 3}, {u"loss"_s, 1}}},
           {u"playoff"_s, QJsonObject{{u"draw_size"_s, 8}, {u"third_place"_s, true}}},
           {u"group_windows"_s, windows}},
          groupsStart, 4, 6, 16));
  registerPairs(state, clubId, idOf(groups), 16, {u"w-sabado-manana"_s, u"w-sabado-tarde"_s});
  // The labels follow the pattern groupStage gives its matches: group A, first matchday, matches 1
  // and 2. They can be set before the draw because the pattern is known beforehand.
  seedSlots(state, clubId, idOf(groups), groupsStart, {u"GA-F1-P1"_s, u"GA-F1-P2"_s});
  state.store.setDocument(
      clubPath(clubId, u"tournaments/%1/story"_s.arg(idOf(groups))),
      {{u"id"_s, idOf(groups) + u"-story"_s},
       {u"tournament_id"_s, idOf(groups)},
       {u"image_url"_s, storeDemoMedia(state.store, demoPicture(u"Torneo Apertura de Otoño"_s,
                                                                u"#1E6FD9"_s, 1080, 1920))},
       {u"only_involved_categories"_s, true},
       {u"audience_mode"_s, u"auto"_s},
       {u"audience_gender"_s, QJsonValue::Null},
       {u"audience_min_category"_s, QJsonValue::Null},
       {u"audience_max_category"_s, QJsonValue::Null},
       {u"created_at"_s, nowIso()},
       {u"updated_at"_s, QJsonValue::Null}});
  for (const QString &text : {u"Las zonas se sortean el jueves a las 20 en el club."_s,
                              u"Traé tu DNI para la acreditación."_s})
    state.store.insert(clubPath(clubId, u"tournaments/%1/announcements"_s.arg(idOf(groups))),
                       {{u"tournament_id"_s, idOf(groups)}, {u"body"_s, text}},
                       idOf(groups) + u"-announcement"_s);

  // A league of six pairs, its first matchday played.
  const QJsonObject league = storeTournament(
      state, clubId, adminId,
      tournament(
          u"Liga de los Jueves"_s, u"league"_s,
          {{u"mode"_s, u"single"_s},
           {u"points"_s, QJsonObject{{u"mode"_s, u"match"_s}, {u"win"_s, 2}, {u"loss"_s, 0}}}},
          nextSaturday(0, 19).addDays(-2), 5, 5, 6));
  registerPairs(state, clubId, idOf(league), 6);
  // Six pairs make five matchdays of three matches, and drawTournament lists them matchday by
  // matchday.
  const QJsonArray leagueMatches = scheduleStoredTournament(state, clubId, idOf(league));
  storeMatchResult(state, clubId, idOf(league), idOf(leagueMatches.at(0).toObject()),
                   {{u"sets"_s, setsOf({{6, 3}, {6, 4}})}, {u"duration_minutes"_s, 80}});
  // Sets of 4-6, 6-2 and 10-7 give side a the match by two sets to one.
  storeMatchResult(state, clubId, idOf(league), idOf(leagueMatches.at(1).toObject()),
                   {{u"sets"_s, setsOf({{4, 6}, {6, 2}, {10, 7}})}});

  // An americano of eight players, its first round played.
  const QJsonObject americano = storeTournament(
      state, clubId, adminId,
      tournament(u"Americano Nocturno"_s, u"americano"_s,
                 {{u"rounds"_s, 3}, {u"scoring_mode"_s, u"games"_s}, {u"points_per_game"_s, 1}},
                 nextSaturday(0, 21), 3, 7, 8));
  for (int i = 0; i < 8; ++i) {
    // Players register alone, so there is a holder and no partner. The first six are club accounts
    // and the last two come from outside, with names 46 and 47.
    QJsonObject body{{u"payment_method"_s, u"cash"_s}};
    if (i < 6)
      body.insert(u"user_id"_s, u"player-%1"_s.arg(i + 1));
    else
      body.insert(u"holder_external_name"_s, personName(40 + i));
    storeRegistration(state, clubId, idOf(americano), body);
  }
  const QJsonArray rounds = scheduleStoredTournament(state, clubId, idOf(americano));
  storeMatchResult(state, clubId, idOf(americano), idOf(rounds.at(0).toObject()),
                   {{u"sets"_s, setsOf({{6, 2}})}});
  storeMatchResult(state, clubId, idOf(americano), idOf(rounds.at(1).toObject()),
                   {{u"sets"_s, setsOf({{3, 6}})}});

  // An elimination of six pairs: the first two seeds go straight to the semifinals.
  const QJsonObject cup =
      storeTournament(state, clubId, adminId,
                      tournament(u"Copa Primavera"_s, u"single_elimination"_s,
                                 {{u"third_place"_s, true}}, nextSaturday(2, 10), 6, 7, 6));
  registerPairs(state, clubId, idOf(cup), 6);
  const QJsonArray draw = scheduleStoredTournament(state, clubId, idOf(cup));
  // Six pairs go in a draw of 8, where the two byes create no match. The first match drawn is
  // therefore pair 3 against pair 6, labelled "4tos-3".
  storeMatchResult(state, clubId, idOf(cup), idOf(draw.at(0).toObject()),
                   {{u"sets"_s, setsOf({{7, 5}, {6, 4}})}});

  // A super 8 still being set up.
  QJsonObject super8 =
      tournament(u"Super 8 de Verano"_s, u"super_n"_s,
                 {{u"pairs_count"_s, 8}, {u"game_points"_s, 4}}, nextSaturday(4, 9), 2, 4, 8);
  // Replaces the "open" that tournament() sets, and has to happen before the object is stored.
  super8.insert(u"status"_s, u"draft"_s);
  super8.insert(u"gender_type"_s, u"femenino"_s);
  const QJsonObject superN = storeTournament(state, clubId, adminId, super8);
  // Three of the eight places are taken and nothing is scheduled, in keeping with the draft.
  registerPairs(state, clubId, idOf(superN), 3);
}
