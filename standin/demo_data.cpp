/*
 * Fills the store and the accounts with two clubs: a fully furnished one and a second with only
 * courts, opening hours, prices and players. Small tables in seedDemoData go through the helpers
 * above it, which turn each row into a store record. Ids are fixed or built from the club id and a
 * running number, so that records can name each other by literal id. For each club the owner's
 * account comes first, then the club, then what belongs to it.
 */
#include "demo_data.h"

#include "booking_demo.h"
#include "class_routes.h"
#include "club_records.h"
#include "demo_media.h"
#include "event_hall_routes.h"
#include "match_routes.h"
#include "money_demo.h"
#include "shop_routes.h"
#include "standin_http.h"
#include "tournament_demo.h"
#include "whatsapp_routes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Rows are filled by position, so the order of the fields is part of every table below. Texts are
// UTF-8 literals, converted when the record is built.
struct DemoCourt {
  const char *name;
  bool covered;
  const char *surface;
  // In hundredths: 2400000 is 24000.00.
  qint64 priceCents;
};

// Courts are numbered from 1 in table order, so the second court of club "c1" is "c1-court-2".
// Reordering a table therefore gives existing ids to other courts.
void seedCourts(StandinState &state, const QString &clubId, const QList<DemoCourt> &courts) {
  int number = 0;
  for (const DemoCourt &court : courts) {
    ++number;
    // The times fit together: 08:00 to 23:00 is 900 minutes, which makes exactly ten slots of 90.
    // Changing one of the three can leave a remainder at the end of the day.
    state.store.insert(
        clubPath(clubId, QStringLiteral("courts")),
        {{QStringLiteral("id"), QStringLiteral("%1-court-%2").arg(clubId).arg(number)},
         {QStringLiteral("club_id"), clubId},
         {QStringLiteral("name"), QString::fromUtf8(court.name)},
         {QStringLiteral("is_covered"), court.covered},
         {QStringLiteral("has_synthetic_grass"), true},
         {QStringLiteral("has_blindex"), true},
         {QStringLiteral("surface_type"), QString::fromUtf8(court.surface)},
         {QStringLiteral("price_per_slot_cents"), court.priceCents},
         {QStringLiteral("is_active"), true},
         {QStringLiteral("first_slot_time"), QStringLiteral("08:00")},
         {QStringLiteral("slot_duration_minutes"), 90},
         {QStringLiteral("last_slot_end_time"), QStringLiteral("23:00")}});
  }
}

// Writes all seven days, even a closed Sunday, which keeps its hours but has is_open false.
void seedWeek(StandinState &state, const QString &clubId, bool openOnSunday) {
  for (int day = 0; day < 7; ++day) {
    // Days count from 0 for Monday, so 5 and 6 are Saturday and Sunday. Only day 6 depends on
    // openOnSunday.
    const bool weekend = day >= 5;
    state.store.insert(
        clubPath(clubId, QStringLiteral("schedule")),
        {{QStringLiteral("id"), QStringLiteral("%1-day-%2").arg(clubId).arg(day)},
         {QStringLiteral("club_id"), clubId},
         {QStringLiteral("day_of_week"), day},
         {QStringLiteral("open_time"), weekend ? QStringLiteral("09:00") : QStringLiteral("08:00")},
         {QStringLiteral("close_time"), QStringLiteral("23:00")},
         {QStringLiteral("is_open"), day < 6 || openOnSunday}});
  }
}

// Weekday evenings cost more; the rest of the week takes each court's own price.
void seedPrices(StandinState &state, const QString &clubId, qint64 eveningCents) {
  // Days 0 to 4 are Monday to Friday, in the numbering of seedWeek.
  for (int day = 0; day < 5; ++day) {
    // Minutes count from midnight: the rule runs from 1080 (18:00) to 1380 (23:00), which is
    // closing time in seedWeek. The null court_id means that the rule names no single court.
    state.store.insert(clubPath(clubId, QStringLiteral("pricing-rules")),
                       {{QStringLiteral("id"), QStringLiteral("%1-rule-%2").arg(clubId).arg(day)},
                        {QStringLiteral("club_id"), clubId},
                        {QStringLiteral("court_id"), QJsonValue::Null},
                        {QStringLiteral("day_of_week"), day},
                        {QStringLiteral("start_minute"), 18 * 60},
                        {QStringLiteral("end_minute"), 23 * 60},
                        {QStringLiteral("price_cents"), eveningCents},
                        {QStringLiteral("currency"), QStringLiteral("ARS")},
                        {QStringLiteral("active"), true}});
  }
}

// Four of the fields are plain texts filled by position, so a row with two of them swapped still
// compiles and only shows up as wrong data.
struct DemoPlayer {
  const char *id;
  const char *name;
  const char *email;
  const char *city;
  int category;
  const char *gender;
};

// The first player's tournaments, in this club and elsewhere: one still to be played, a final
// lost, a win in singles; the others have none.
QJsonArray demoTournamentResults(int index) {
  // The index counts from 1, as seedPlayers raises it before asking for the figures.
  if (index != 1) {
    return {};
  }
  // The position is a JSON value and not an int, so that a tournament still to be played can pass
  // null.
  const auto result = [](const char *id, const char *name, const char *club, bool mine,
                         const char *startsAt, const char *modality, int participants,
                         QJsonValue position, const char *status) {
    return QJsonObject{{QStringLiteral("tournament_id"), QString::fromUtf8(id)},
                       {QStringLiteral("name"), QString::fromUtf8(name)},
                       {QStringLiteral("club_name"), QString::fromUtf8(club)},
                       {QStringLiteral("is_my_club"), mine},
                       {QStringLiteral("starts_at"), QString::fromUtf8(startsAt)},
                       {QStringLiteral("modality"), QString::fromUtf8(modality)},
                       {QStringLiteral("total_participants"), participants},
                       {QStringLiteral("position"), position},
                       {QStringLiteral("status"), QString::fromUtf8(status)}};
  };
  // The dates are fixed, unlike those of the notifications and notes, which are counted back from
  // the current time.
  return {result("demo-result-1", "Torneo Apertura de Otoño", "Club Demo", true,
                 "2027-03-20T13:00:00Z", "doubles", 16, QJsonValue::Null, "registration"),
          result("demo-result-2", "Copa Verano", "Club Náutico Ensenada", false,
                 "2026-01-24T12:00:00Z", "doubles", 12, 2, "finished"),
          result("demo-result-3", "Single de Primavera", "Club Demo", true, "2025-10-04T12:00:00Z",
                 "singles", 8, 1, "finished")};
}

// Figures the service keeps of every player: ratings from the players they met and a ranking
// score from the club's scored events, higher for the better categories (1 is the best).
QJsonObject playerFigures(int category, int index) {
  // The remainders here and below spread the figures without chance, so each start gives the same
  // ones. Ratings run from 3 to 13: index 1 gives 3 + 5 = 8, index 3 gives 3 + 15 % 11 = 7.
  const int ratings = 3 + (index * 5) % 11;
  // For category 5 and index 1 the skill is 3.0 + 3 * 0.25 = 3.75, the ranking score 9.5 - 4.0 +
  // 0.35 = 5.85 and the Elo 1500 - 350 + 12.5 = 1162.5. The index adds at most 0.7 to the ranking
  // score, less than the 0.8 between categories, so a better category always scores higher. For
  // categories 1 to 8 the three averages stay below 5.
  return {{QStringLiteral("rating_count"), ratings},
          {QStringLiteral("avg_skill_rating"), 3.0 + (8 - category) * 0.25},
          {QStringLiteral("avg_fair_play_rating"), 4.0 + (index % 3) * 0.3},
          {QStringLiteral("avg_punctuality_rating"), 3.6 + (index % 4) * 0.35},
          {QStringLiteral("ranking_score"), 9.5 - category * 0.8 + (index % 3) * 0.35},
          {QStringLiteral("ranking_events"), 4 + index * 2},
          {QStringLiteral("dominant_hand"),
           index % 4 == 3 ? QStringLiteral("left") : QStringLiteral("right")},
          {QStringLiteral("preferred_side"),
           index % 2 == 0 ? QStringLiteral("drive") : QStringLiteral("reves")},
          {QStringLiteral("elo_rating"), 1500.0 - category * 70 + index * 12.5},
          {QStringLiteral("matches_other_clubs"), (index * 7) % 12},
          {QStringLiteral("tournaments_in_club"), index % 4},
          {QStringLiteral("tournaments_other_clubs"), (index * 3) % 5},
          {QStringLiteral("tournament_results"), demoTournamentResults(index)}};
}

// Stores each player twice under one id: the full profile in the shared "players" collection and a
// short entry in the club's own list. The email goes only into the club's entry.
void seedPlayers(StandinState &state, const QString &clubId, const QString &province,
                 const QList<DemoPlayer> &players) {
  int index = 0;
  for (const DemoPlayer &player : players) {
    const QString id = QString::fromUtf8(player.id);
    const QString name = QString::fromUtf8(player.name);
    // The index is still counted from 0 here, so the first three players of each club get a
    // picture with their initial and the others a null avatar.
    QJsonObject stored{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), id},
        {QStringLiteral("display_name"), name},
        {QStringLiteral("avatar_url"),
         index < 3
             ? QJsonValue(storeDemoMedia(
                   state.store, demoPicture(name.left(1), QStringLiteral("#6A1B9A"), 256, 256)))
             : QJsonValue::Null},
        {QStringLiteral("city"), QString::fromUtf8(player.city)},
        {QStringLiteral("province"), province},
        {QStringLiteral("category_level"), player.category},
        {QStringLiteral("gender"), QString::fromUtf8(player.gender)}};
    // Raises the index only now, after the avatar test above has used the old value. Moving the
    // increment would change who gets a picture or which figures each player has.
    const QJsonObject figures = playerFigures(player.category, ++index);
    // The figures share no key with the fields above, so this adds to the profile and overwrites
    // nothing.
    for (auto it = figures.begin(); it != figures.end(); ++it)
      stored.insert(it.key(), it.value());
    state.store.insert(QStringLiteral("players"), stored);
    // The same id as the profile, so that an entry of the club's list leads to it.
    state.store.insert(clubPath(clubId, QStringLiteral("players")),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("user_id"), id},
                        {QStringLiteral("display_name"), name},
                        {QStringLiteral("email"), QString::fromUtf8(player.email)}});
  }
}

// The club comes last because it has a default: a row can leave it out and then belongs to the
// demo club.
struct DemoNotification {
  const char *type;
  QString body;
  QJsonObject data;
  // The club it is about.
  QString clubId = demo::demoClubId;
};

// Each account has notifications of its own; the first of the admin's is already read.
void seedNotifications(StandinState &state, const QString &userId,
                       const QList<DemoNotification> &notifications) {
  // Needed before the loop, since both the age of a notification and whether it is read depend on
  // the length of the list.
  const qsizetype count = notifications.size();
  int number = 0;
  for (const DemoNotification &notification : notifications) {
    ++number;
    // Rows go from oldest to newest, an hour apart: with four of them they are 3, 2, 1 and 0 hours
    // old. The first is marked read only if others follow, so an account with a single
    // notification still has something unread.
    state.store.insert(
        QStringLiteral("users/%1/notifications").arg(userId),
        {{QStringLiteral("id"), QStringLiteral("%1-notification-%2").arg(userId).arg(number)},
         {QStringLiteral("user_id"), userId},
         {QStringLiteral("club_id"), notification.clubId},
         {QStringLiteral("type"), QString::fromUtf8(notification.type)},
         {QStringLiteral("body"), notification.body},
         {QStringLiteral("data"), notification.data},
         {QStringLiteral("created_at"),
          isoUtc(QDateTime::currentDateTimeUtc().addSecs(-3600 * (count - number)))},
         {QStringLiteral("read_at"), number == 1 && count > 1
                                         ? QJsonValue(isoUtc(QDateTime::currentDateTimeUtc()))
                                         : QJsonValue(QJsonValue::Null)}});
  }
}

// A staff note, as the desk leaves them after a match.
void seedPlayerNote(StandinState &state, const QString &clubId, const QString &userId,
                    const QString &content) {
  // The author's id and name repeat by hand those of the admin account made in seedDemoData, and
  // have to change along with it. The player's id is stored as given, without looking it up.
  state.store.insert(
      clubPath(clubId, QStringLiteral("player-notes")),
      {{QStringLiteral("club_id"), clubId},
       {QStringLiteral("user_id"), userId},
       {QStringLiteral("author_user_id"), QStringLiteral("user-demo-admin")},
       {QStringLiteral("author_name"), QStringLiteral("Marina Sosa")},
       {QStringLiteral("content"), content},
       {QStringLiteral("created_at"), isoUtc(QDateTime::currentDateTimeUtc().addDays(-12))}},
      clubId + QStringLiteral("-note"));
}

} // namespace

// Meant for a fresh state: the ids are fixed, so a second call would insert the same ones again.
void seedDemoData(StandinState &state) {
  NewClub demoClub;
  demoClub.id = demo::demoClubId;
  demoClub.name = demo::demoClubName;
  demoClub.city = QStringLiteral("La Plata");
  demoClub.password = demo::demoClubPassword;
  demoClub.instagram = QStringLiteral("@clubdemo.padel");
  demoClub.whatsapp = QStringLiteral("5492215550101");
  demoClub.onboardingCompleted = true;
  demoClub.verificationStatus = QStringLiteral("verified");
  // The account has to exist before createClub, because the club takes its owner's id from here.
  demoClub.ownerUserId = state.auth.addAccount(
      demo::demoAdminEmail, true, QStringLiteral("Marina Sosa"), QStringLiteral("user-demo-admin"));
  createClub(state, demoClub);
  // Updates a record that createClub has just made, so it can't move above that call.
  updateClubFields(state.store, demo::demoClubId,
                   {{QStringLiteral("brand_colors"),
                     QJsonArray{QStringLiteral("#1E6FD9"), QStringLiteral("#F5B700")}}});
  // The id is kept because it is used twice, for the role here and for the coach's notification
  // further down.
  const QString coachId = state.auth.addAccount(
      demo::coachEmail, true, QStringLiteral("Diego Fernández"), QStringLiteral("user-demo-coach"));
  state.auth.addRole(coachId, demo::demoClubId, QStringLiteral("coach"));
  // Inner calls run first: the account is made, and its id goes straight into addRole.
  state.auth.addRole(state.auth.addAccount(demo::receptionEmail, true,
                                           QStringLiteral("Paula Benítez"),
                                           QStringLiteral("user-demo-reception")),
                     demo::demoClubId, QStringLiteral("staff_recepcion"));
  state.auth.addRole(state.auth.addAccount(demo::tournamentAdminEmail, true,
                                           QStringLiteral("Gustavo Medina"),
                                           QStringLiteral("user-demo-tournaments")),
                     demo::demoClubId, QStringLiteral("tournament_admin"));
  // The order gives "Cancha Central" the number 4 in its id.
  seedCourts(state, demo::demoClubId,
             {{"Cancha 1", true, "synthetic_grass", 2400000},
              {"Cancha 2", true, "synthetic_grass", 2400000},
              {"Cancha 3", false, "synthetic_grass", 2000000},
              {"Cancha Central", false, "carpet", 2800000}});
  seedWeek(state, demo::demoClubId, true);
  // Oldest first: the first row is the one stored as read, which leaves three unread, one of them
  // for another club. That club is named by id only, so it doesn't matter that the second club is
  // created later.
  seedNotifications(state, demoClub.ownerUserId,
                    {{"whatsapp_handoff",
                      QStringLiteral("Lucía Gómez pidió hablar con una persona del club"),
                      {{QStringLiteral("wa_phone"), QStringLiteral("5492215550131")}}},
                     {"whatsapp_transfer_proof",
                      QStringLiteral("Sofía Álvarez mandó el comprobante de la seña de su reserva"),
                      {{QStringLiteral("payment_id"), QStringLiteral("club-demo-payment-5")},
                       {QStringLiteral("wa_phone"), QStringLiteral("5492215550163")}}},
                     {"whatsapp_handoff",
                      QStringLiteral("Martín Ruiz pidió hablar con una persona del club"),
                      {{QStringLiteral("wa_phone"), QStringLiteral("5492215550145")}}},
                     // Of another club the account works for: the inbox of Club Demo leaves it out.
                     {"whatsapp_handoff",
                      QStringLiteral("Julieta Paz pidió hablar con una persona del club"),
                      {{QStringLiteral("wa_phone"), QStringLiteral("5492215550177")}},
                      QStringLiteral("club-nuevo")}});
  // The only one in its list, so it is unread and dated now.
  seedNotifications(
      state, coachId,
      {{"class_booked", QStringLiteral("Tenés una clase nueva mañana a las 10"), {}}});
  // Above the dearest court, at 2800000, so the evening rule raises the price on all four.
  seedPrices(state, demo::demoClubId, 3000000);
  seedMoneyDemo(state, demo::demoClubId);
  // The figures follow from the category and the place in this list. The fifth player, in category
  // 3, gets the highest ranking score, 9.5 - 2.4 + 0.7 = 7.8, and the fourth, in category 7, the
  // lowest, 4.25.
  seedPlayers(state, demo::demoClubId, QStringLiteral("Buenos Aires"),
              {{"player-1", "Lucía Gómez", "lucia.gomez@example.com", "La Plata", 5, "female"},
               {"player-2", "Martín Ruiz", "martin.ruiz@example.com", "La Plata", 4, "male"},
               {"player-3", "Sofía Álvarez", "sofia.alvarez@example.com", "City Bell", 6, "female"},
               {"player-4", "Juan Pérez", "juan.perez@example.com", "Berisso", 7, "male"},
               {"player-5", "Camila Torres", "camila.torres@example.com", "Ensenada", 3, "female"},
               {"player-6", "Nicolás Díaz", "nicolas.diaz@example.com", "La Plata", 5, "male"}});
  // Notes name their players by the literal ids of the table above, so renumbering that table
  // means changing these too.
  seedPlayerNote(state, demo::demoClubId, QStringLiteral("player-1"),
                 QStringLiteral("Juega de revés; prefiere los turnos de la mañana"));
  seedPlayerNote(state, demo::demoClubId, QStringLiteral("player-4"),
                 QStringLiteral("Avisó que llega tarde los martes por el trabajo"));
  // These seeders get little more than the state and the club's id, so whatever they look up about
  // courts, hours, prices or players has to be in the store by now.
  seedBookingDemo(state, demo::demoClubId);
  seedTournaments(state, demo::demoClubId, demoClub.ownerUserId);
  seedMatchDemo(state, demo::demoClubId);
  seedEventHallDemo(state, demo::demoClubId);
  seedWhatsappDemo(state, demo::demoClubId);
  seedShopDemo(state, demo::demoClubId);
  seedClassDemo(state, demo::demoClubId);

  // Sets only the id, name, city, password and owner; contact details, onboarding and verification
  // keep the defaults of NewClub, which makes this the contrast to the club above.
  NewClub newClub;
  newClub.id = demo::newClubId;
  newClub.name = demo::newClubName;
  newClub.city = QStringLiteral("Córdoba");
  newClub.password = demo::newClubPassword;
  // This account has no display name, unlike those of the first club.
  newClub.ownerUserId =
      state.auth.addAccount(demo::newClubAdminEmail, false, {}, QStringLiteral("user-nuevo-admin"));
  createClub(state, newClub);
  // The numbers start again at 1, but the club's id in front keeps these court ids apart from the
  // first club's.
  seedCourts(
      state, demo::newClubId,
      {{"Cancha 1", true, "synthetic_grass", 1800000}, {"Cancha 2", false, "concrete", 1500000}});
  // Sunday is stored as closed here, so both cases of the week can be seen in the demo.
  seedWeek(state, demo::newClubId, false);
  // Again above the club's dearest court, which costs 1800000.
  seedPrices(state, demo::newClubId, 2200000);
  // The ids go on from player-6 because all profiles share one collection, where a second
  // "player-1" would clash with the first. The index inside seedPlayers does start again, so both
  // of these players get a picture.
  seedPlayers(
      state, demo::newClubId, QStringLiteral("Córdoba"),
      {{"player-7", "Valentina Romero", "valen.romero@example.com", "Córdoba", 6, "female"},
       {"player-8", "Tomás Herrera", "tomas.herrera@example.com", "Villa Allende", 5, "male"}});
}
