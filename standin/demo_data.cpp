#include "demo_data.h"

#include "booking_demo.h"
#include "class_routes.h"
#include "club_records.h"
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

struct DemoCourt {
  const char *name;
  bool covered;
  const char *surface;
  qint64 priceCents;
};

void seedCourts(StandinState &state, const QString &clubId, const QList<DemoCourt> &courts) {
  int number = 0;
  for (const DemoCourt &court : courts) {
    ++number;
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

void seedWeek(StandinState &state, const QString &clubId, bool openOnSunday) {
  for (int day = 0; day < 7; ++day) {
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
  for (int day = 0; day < 5; ++day) {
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

struct DemoPlayer {
  const char *id;
  const char *name;
  const char *email;
  const char *city;
  int category;
  const char *gender;
};

void seedPlayers(StandinState &state, const QString &clubId, const QList<DemoPlayer> &players) {
  for (const DemoPlayer &player : players) {
    const QString id = QString::fromUtf8(player.id);
    const QString name = QString::fromUtf8(player.name);
    state.store.insert(QStringLiteral("players"),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("user_id"), id},
                        {QStringLiteral("display_name"), name},
                        {QStringLiteral("avatar_url"), QJsonValue::Null},
                        {QStringLiteral("city"), QString::fromUtf8(player.city)},
                        {QStringLiteral("province"), QStringLiteral("Buenos Aires")},
                        {QStringLiteral("category_level"), player.category},
                        {QStringLiteral("gender"), QString::fromUtf8(player.gender)}});
    state.store.insert(clubPath(clubId, QStringLiteral("players")),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("user_id"), id},
                        {QStringLiteral("display_name"), name},
                        {QStringLiteral("email"), QString::fromUtf8(player.email)}});
  }
}

// Each account has notifications of its own; the first of the admin's is already read.
void seedNotifications(StandinState &state, const QString &userId, const QStringList &bodies) {
  int number = 0;
  for (const QString &body : bodies) {
    ++number;
    state.store.insert(
        QStringLiteral("users/%1/notifications").arg(userId),
        {{QStringLiteral("id"), QStringLiteral("%1-notification-%2").arg(userId).arg(number)},
         {QStringLiteral("user_id"), userId},
         {QStringLiteral("type"), QStringLiteral("whatsapp_handoff")},
         {QStringLiteral("body"), body},
         {QStringLiteral("data"), QJsonObject{}},
         {QStringLiteral("created_at"),
          isoUtc(QDateTime::currentDateTimeUtc().addSecs(-3600 * (bodies.size() - number)))},
         {QStringLiteral("read_at"), number == 1 && bodies.size() > 1
                                         ? QJsonValue(isoUtc(QDateTime::currentDateTimeUtc()))
                                         : QJsonValue(QJsonValue::Null)}});
  }
}

} // namespace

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
  demoClub.ownerUserId = state.auth.addAccount(
      demo::demoAdminEmail, true, QStringLiteral("Marina Sosa"), QStringLiteral("user-demo-admin"));
  createClub(state, demoClub);
  updateClubFields(state.store, demo::demoClubId,
                   {{QStringLiteral("brand_colors"),
                     QJsonArray{QStringLiteral("#1E6FD9"), QStringLiteral("#F5B700")}}});
  const QString coachId = state.auth.addAccount(
      demo::coachEmail, true, QStringLiteral("Diego Fernández"), QStringLiteral("user-demo-coach"));
  state.auth.addRole(coachId, demo::demoClubId, QStringLiteral("coach"));
  seedCourts(state, demo::demoClubId,
             {{"Cancha 1", true, "synthetic_grass", 2400000},
              {"Cancha 2", true, "synthetic_grass", 2400000},
              {"Cancha 3", false, "synthetic_grass", 2000000},
              {"Cancha Central", false, "carpet", 2800000}});
  seedWeek(state, demo::demoClubId, true);
  seedNotifications(state, demoClub.ownerUserId,
                    {QStringLiteral("Lucía Gómez pidió hablar con una persona del club"),
                     QStringLiteral("Martín Ruiz mandó el comprobante de una transferencia"),
                     QStringLiteral("Sofía Álvarez pidió hablar con una persona del club")});
  seedNotifications(state, coachId, {QStringLiteral("Tenés una clase nueva mañana a las 10")});
  seedPrices(state, demo::demoClubId, 3000000);
  seedMoneyDemo(state, demo::demoClubId);
  seedPlayers(state, demo::demoClubId,
              {{"player-1", "Lucía Gómez", "lucia.gomez@example.com", "La Plata", 5, "female"},
               {"player-2", "Martín Ruiz", "martin.ruiz@example.com", "La Plata", 4, "male"},
               {"player-3", "Sofía Álvarez", "sofia.alvarez@example.com", "City Bell", 6, "female"},
               {"player-4", "Juan Pérez", "juan.perez@example.com", "Berisso", 7, "male"},
               {"player-5", "Camila Torres", "camila.torres@example.com", "Ensenada", 3, "female"},
               {"player-6", "Nicolás Díaz", "nicolas.diaz@example.com", "La Plata", 5, "male"}});
  seedBookingDemo(state, demo::demoClubId);
  seedTournaments(state, demo::demoClubId, demoClub.ownerUserId);
  seedMatchDemo(state, demo::demoClubId);
  seedEventHallDemo(state, demo::demoClubId);
  seedWhatsappDemo(state, demo::demoClubId);
  seedShopDemo(state, demo::demoClubId);
  seedClassDemo(state, demo::demoClubId);

  NewClub newClub;
  newClub.id = demo::newClubId;
  newClub.name = demo::newClubName;
  newClub.city = QStringLiteral("Córdoba");
  newClub.password = demo::newClubPassword;
  newClub.ownerUserId =
      state.auth.addAccount(demo::newClubAdminEmail, false, {}, QStringLiteral("user-nuevo-admin"));
  createClub(state, newClub);
  seedCourts(
      state, demo::newClubId,
      {{"Cancha 1", true, "synthetic_grass", 1800000}, {"Cancha 2", false, "concrete", 1500000}});
  seedWeek(state, demo::newClubId, false);
  seedPrices(state, demo::newClubId, 2200000);
  seedPlayers(
      state, demo::newClubId,
      {{"player-7", "Valentina Romero", "valen.romero@example.com", "Córdoba", 6, "female"},
       {"player-8", "Tomás Herrera", "tomas.herrera@example.com", "Villa Allende", 5, "male"}});
}
