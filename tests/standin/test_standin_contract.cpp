/*
 * Checks a local server against a text list of the service's endpoints and against the C++ record
 * types that parse its answers. The list is filtered by area, and each remaining call is looked up
 * among the routes the server declares. Separately, a table of sample requests is sent through a
 * test client, and each answer goes to the reader stored in its row, where a FormatError means
 * failure. A last test joins the two sources by requiring a table row for each listed GET of the
 * chosen areas. The data-driven tests build a new fixture for each row.
 */
#include "core/json/json_answer.h"
#include "core/json/json_reader.h"
#include "demo_data.h"
#include "models/analytics_records.h"
#include "models/auth_records.h"
#include "models/booking_records.h"
#include "models/class_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/court_records.h"
#include "models/event_hall_records.h"
#include "models/fiscal_records.h"
#include "models/match_records.h"
#include "models/notification_records.h"
#include "models/payment_records.h"
#include "models/player_records.h"
#include "models/printer_records.h"
#include "models/review_records.h"
#include "models/shop_records.h"
#include "models/tab_records.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "models/whatsapp_records.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

// Keeps the panel and the stand-in honest with each other: every call of a built area is
// served, and what the stand-in answers reads with the panel's own records.

namespace {

// The areas whose calls the panel makes today. Add an area here once it is built.
const QStringList builtAreas{QStringLiteral("auth"),
                             QStringLiteral("clubs"),
                             QStringLiteral("support"),
                             QStringLiteral("analytics-fiscal"),
                             QStringLiteral("fiscal"),
                             QStringLiteral("tabs"),
                             QStringLiteral("printer"),
                             QStringLiteral("tournaments"),
                             QStringLiteral("matches-reviews"),
                             QStringLiteral("event-halls"),
                             QStringLiteral("whatsapp-conversations"),
                             QStringLiteral("shop"),
                             QStringLiteral("classes"),
                             QStringLiteral("courts"),
                             QStringLiteral("bookings"),
                             QStringLiteral("players"),
                             QStringLiteral("payments"),
                             QStringLiteral("opening-hours"),
                             QStringLiteral("notifications")};

// One line of the endpoint list, split into its three columns. The path has no "/api" in front, as
// in the server's route patterns, while the request paths in readRows() do carry it; the test that
// joins the two adds the prefix itself.
struct Endpoint {
  // Decides whether the endpoint is tested at all: it is compared as a whole string with the
  // entries of builtAreas, so a different spelling simply drops the endpoint from the selection.
  QString area;
  // The HTTP verb in capitals. It is compared by exact text with the declared routes and with
  // "GET", which is why theListNamesItsAreas() accepts five spellings and nothing else.
  QString method;
  QString path;
};

// "/clubs/{clubId}/courts/{courtId}" and "/clubs/{id}/courts/{itemId}" name the same path.
QString shapeOf(QString path) {
  // Matches one brace pair and everything up to the first closing brace, so two placeholders in
  // one path are replaced separately and not swallowed as one. Being static, the expression is
  // built once and not for each path compared.
  static const QRegularExpression placeholder(QStringLiteral("\\{[^}]*\\}"));
  // The argument was taken by value, so replacing in place leaves the caller's string alone.
  // "/clubs/{clubId}/courts/{courtId}" becomes "/clubs/{}/courts/{}". Literal segments stay as
  // they are, so a fixed segment and a placeholder in the same position still count as different
  // paths.
  return path.replace(placeholder, QStringLiteral("{}"));
}

// Reads the list afresh on each call and keeps the order of the file. Every problem with the file
// ends the whole test program through qFatal() instead of failing one test, because the _data
// functions build their rows from this result and a partial list would quietly mean fewer checks.
QList<Endpoint> serviceEndpoints() {
  // The folder comes from the environment, so QUORVANE_TEST_DATA has to be set before the program
  // runs. When it is unset the variable reads as empty and the path starts at "/standin", outside
  // the test data.
  QFile file(qEnvironmentVariable("QUORVANE_TEST_DATA") +
             QStringLiteral("/standin/service_endpoints.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("the list of the service's endpoints is missing");
  QList<Endpoint> endpoints;
  for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    // simplified() trims the line and turns each run of spaces or tabs into one space, so the
    // columns may be aligned freely in the file. A blank line gives no parts at all and is skipped
    // below, before first() is called on the list; the order of the two conditions there matters
    // for that reason.
    const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('#')))
      continue;
    // Exactly three columns are accepted, so "shop GET /clubs/{id}/store-orders" passes. A "#"
    // opens a comment only at the start of a line: a remark placed after the path adds columns and
    // ends the program here.
    if (parts.size() != 3)
      qFatal("a line of the endpoint list is not \"area VERB /path\"");
    endpoints.append({parts.at(0), parts.at(1), parts.at(2)});
  }
  return endpoints;
}

// Gives the server's routes as "VERB /path" strings in the same normal form that the lookup builds
// from the list. A pattern is stored as segments, so it is joined with slashes and given a leading
// one: GET with the segments clubs, {id} and courts becomes "GET /clubs/{}/courts". Both sides
// must go through shapeOf(), otherwise a mere difference in placeholder names would look like a
// call that is not served.
QSet<QString> declaredRoutes(const StandinFixture &fixture) {
  QSet<QString> declared;
  for (const ServiceRoute &route : fixture.server->routes().routes())
    declared.insert(route.method + u' ' + shapeOf(u'/' + route.pattern.join(u'/')));
  return declared;
}

using Reader = std::function<void(const QJsonValue &)>;
// Makes a reader for an answer that is one JSON object. The parsed value is dropped, since only
// the attempt matters: the test fails if reading throws FormatError. The template fixes T when the
// row is written, so rows for quite different records can share one field type.
template <class T> Reader record() {
  return [](const QJsonValue &answer) { readObject<T>(answer); };
}
// The counterpart of record() for answers that are a JSON array of T. Choosing between the two is
// part of the contract being tested, for example "bookings" is a list while "booking balance" is a
// single object.
template <class T> Reader list() {
  return [](const QJsonValue &answer) { readList<T>(answer); };
}

// Says whose token goes with the request. The test function turns it into the token of the demo
// club, the token of the new club, or an empty string for nobody, which the sign-in and
// registration rows use because they are the calls that hand out a token.
enum class Caller { demoAdmin, newClubAdmin, nobody };

// One request and the way to read its answer. The rows are written as plain brace lists, so the
// order of these fields is the order of the values in readRows(), and a new field belongs at the
// end with a default, as with the last one, or each row has to change.
struct ReadRow {
  QString name;
  Caller caller;
  QByteArray method;
  QString path;
  // Sent with each request, GET included, where the rows leave it as an empty object.
  QJsonObject body;
  Reader reader;
  // A POST sent first, for data the service only has after a write (the groups after the draw).
  QString after{};
};

// Every answer of a declared route that the panel reads, with the record that reads it. A
// route whose answer the panel does not read has no row.
QList<ReadRow> readRows() {
  QList<ReadRow> rows;
  const QByteArray get("GET");
  // Runs the same six settings reads for both clubs, each with its own administrator, which makes
  // twelve rows. The club id goes in front of the row name, so a failure reads "club-nuevo policy"
  // or "club-demo policy" and shows which club's data did not parse.
  for (const auto &[club, caller] :
       {std::pair{QStringLiteral("club-demo"), Caller::demoAdmin},
        std::pair{QStringLiteral("club-nuevo"), Caller::newClubAdmin}}) {
    const QString base = QStringLiteral("/api/clubs/") + club;
    rows += {
        {club + " club", caller, get, base, {}, record<ClubOut>()},
        {club + " policy", caller, get, base + "/policy", {}, record<ClubPolicyOut>()},
        {club + " checkout",
         caller,
         get,
         base + "/checkout-config",
         {},
         record<ClubCheckoutConfigOut>()},
        {club + " payment provider",
         caller,
         get,
         base + "/payment-provider",
         {},
         record<ClubPaymentProviderOut>()},
        {club + " transfers",
         caller,
         get,
         base + "/transfer-config",
         {},
         record<ClubTransferConfigOut>()},
        {club + " whatsapp",
         caller,
         get,
         base + "/whatsapp-config",
         {},
         record<ClubWhatsappConfigOut>()},
    };
  }
  // These rows name tournaments and other entries by fixed ids, so the demo data must keep those
  // ids. The "groups" row is the one that fills in the last field: it posts to the schedule of
  // tournament 1 before reading its groups, and "draw" checks the answer of that same POST. Where
  // a body is built with toJson(), as for the transfer settings, the panel's record is tested in
  // both directions, writing the request and reading the answer.
  rows += {
      {"me", Caller::demoAdmin, get, "/api/auth/me", {}, record<UserOut>()},
      {"club roles", Caller::demoAdmin, get, "/api/auth/me/club-roles", {}, list<ClubMemberOut>()},
      {"club sign-in", Caller::nobody, "POST", "/api/auth/club-login",
       QJsonObject{{"club_name", "Club Demo"}, {"password", "demo1234"}}, record<Token>()},
      {"registration", Caller::nobody, "POST", "/api/clubs/register",
       QJsonObject{{"owner_email", "nuevo@padel.example"},
                   {"password", "clave1234"},
                   {"club_name", "Padel Contrato"},
                   {"city", "Rosario"}},
       record<Token>()},
      {"visibility", Caller::demoAdmin, "PATCH", "/api/clubs/club-demo/visibility",
       QJsonObject{{"is_visible", true}}, record<ClubOut>()},
      {"brand colours", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/brand-colors",
       QJsonObject{{"brand_colors", QJsonArray{"#112233"}}}, record<ClubOut>()},
      {"transfer settings", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/transfer-config",
       ClubTransferConfigOut{.enabled = true, .alias = QStringLiteral("club.demo")}.toJson(),
       record<ClubTransferConfigOut>()},
      {"policy", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/policy", ClubPolicyOut{}.toJson(),
       record<ClubPolicyOut>()},
      {"tournaments",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments",
       {},
       list<TournamentOut>()},
      {"registrations",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/registrations",
       {},
       list<TournamentRegistrationOut>()},
      {"matches",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-2/matches",
       {},
       list<TournamentMatchOut>()},
      {"groups",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/groups",
       {},
       record<GroupsOut>(),
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/schedule"},
      {"bracket",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-4/bracket",
       {},
       record<BracketOut>()},
      {"league table",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-2/league-standings",
       {},
       record<LeagueStandingsOut>()},
      {"americano table",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-3/americano-standings",
       {},
       record<AmericanoStandingsOut>()},
      {"placements",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-2/standings",
       {},
       list<TournamentStandingOut>()},
      {"slots",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/slots",
       {},
       list<TournamentSlotOut>()},
      {"announcements",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/announcements",
       {},
       list<TournamentAnnouncement>()},
      {"story",
       Caller::demoAdmin,
       get,
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/story",
       {},
       record<TournamentStoryOut>()},
      {"draw",
       Caller::demoAdmin,
       "POST",
       "/api/clubs/club-demo/tournaments/club-demo-tournament-1/schedule",
       {},
       list<TournamentMatchOut>()},
      {"candidates", Caller::demoAdmin, "POST", "/api/clubs/club-demo/tournaments/candidates",
       QJsonObject{{"category_min", 4},
                   {"category_max", 6},
                   {"gender_type", "masculino"},
                   {"start_date", "2025-03-01T12:00:00.000Z"},
                   {"end_date", "2025-03-02T23:00:00.000Z"}},
       record<TournamentCandidatesResponse>()},
      {"new tournament", Caller::demoAdmin, "POST", "/api/clubs/club-demo/tournaments",
       QJsonObject{{"name", "Relámpago"}, {"kind", "league"}, {"settings", QJsonObject{}}},
       record<TournamentOut>()},
  };
  const QString demo = QStringLiteral("/api/clubs/club-demo");
  // A window of exactly seven days, shared by the three analytics rows. The query is part of the
  // row's path, and the coverage test allows for it by accepting anything after a question mark.
  const QString week =
      QStringLiteral("?from_at=2025-03-01T03:00:00.000Z&to_at=2025-03-08T03:00:00.000Z");
  // Answers the panel takes as they come (plain text, or nothing at all).
  const Reader anything = [](const QJsonValue &) {};
  // For a download the answer must be an object with a string in "url". Nothing is fetched from
  // that address, and no record type is involved.
  const Reader url = [](const QJsonValue &answer) {
    JsonReader(requireObjectAnswer(answer), "download").requiredString("url");
  };
  // The rows that use the reader "anything" are here because they are GETs of selected areas: the
  // coverage test demands a row for them even though their answers, such as the receipt, are not
  // parsed into a record. Their status is still checked. The printer settings appear twice, once
  // read and once saved, since the answer to the PUT has to parse with the same record as the
  // answer to the GET.
  rows += {
      {"dashboard", Caller::demoAdmin, get, demo + "/dashboard", {}, record<DashboardOut>()},
      {"revenue",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/revenue" + week,
       {},
       record<RevenueOut>()},
      {"occupancy",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/occupancy" + week,
       {},
       record<OccupancyOut>()},
      {"no-show",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/no-show" + week,
       {},
       record<NoShowOut>()},
      {"fiscal settings",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-config",
       {},
       record<ClubFiscalConfigOut>()},
      {"fiscal emitters",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-emitters",
       {},
       list<FiscalEmitterOut>()},
      {"fiscal documents",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents?skip=0&limit=50",
       {},
       record<FiscalDocumentListOut>()},
      {"fiscal document pdf",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents/club-demo-doc-1/download",
       {},
       url},
      {"billing status",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-billing-status",
       {},
       list<FiscalBillingStatus>()},
      {"vat book",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents-export?period=202503",
       {},
       anything},
      {"courts", Caller::demoAdmin, get, demo + "/courts", {}, list<CourtOut>()},
      {"opening hours", Caller::demoAdmin, get, demo + "/schedule", {}, list<ClubScheduleOut>()},
      {"price rules", Caller::demoAdmin, get, demo + "/pricing-rules", {}, list<PricingRuleOut>()},
      {"closures", Caller::demoAdmin, get, demo + "/closures", {}, list<CourtClosureOut>()},
      {"open tabs", Caller::demoAdmin, get, demo + "/tabs?status=open", {}, list<TabSummaryOut>()},
      {"tab", Caller::demoAdmin, get, demo + "/tabs/club-demo-tab-1", {}, record<TabOut>()},
      {"receipt", Caller::demoAdmin, get, demo + "/tabs/club-demo-tab-3/receipt", {}, anything},
      {"printer settings",
       Caller::demoAdmin,
       get,
       demo + "/printer-config",
       {},
       record<PrinterConfig>()},
      {"printer settings saved", Caller::demoAdmin, "PUT", demo + "/printer-config",
       PrinterConfig{.enabled = true, .host = QStringLiteral("192.168.0.50")}.toJson(),
       record<PrinterConfig>()},
      {"charge", Caller::demoAdmin, "POST", demo + "/tabs/charge",
       QJsonObject{
           {"customer_name", "Mesa 4"}, {"name", "Agua"}, {"unit_price_cents", 150000}, {"qty", 1}},
       record<TabOut>()},
  };
  // Optional values are sent as explicit nulls in the creating calls, so the server must accept a
  // key that is present and null, not just one left out. The "bulk import" row sends one complete
  // item and one with an empty name; the request as a whole must still answer with a 2xx status
  // and a readable BulkImportResult.
  rows += {
      {"matches", Caller::demoAdmin, get, demo + "/matches", {}, list<MatchOut>()},
      {"match at the desk", Caller::demoAdmin, "POST", demo + "/matches/admin",
       QJsonObject{{"player1_a_user_id", "player-1"},
                   {"player2_a_user_id", "player-2"},
                   {"player1_b_user_id", "player-3"},
                   {"player2_b_user_id", "player-4"},
                   {"starts_at", "2025-03-01T22:00:00.000Z"}},
       record<MatchOut>()},
      {"open matches", Caller::demoAdmin, get, demo + "/open-matches", {}, list<OpenMatchOut>()},
      {"open match at the desk", Caller::demoAdmin, "POST", demo + "/open-matches/admin",
       QJsonObject{{"starts_at", "2025-03-01T22:00:00.000Z"},
                   {"ends_at", "2025-03-01T23:30:00.000Z"},
                   {"min_category_level", 3},
                   {"max_category_level", 5},
                   {"spots_needed", 3},
                   {"notify_matching_players", false},
                   {"player_ids", QJsonArray{"player-2"}},
                   {"court_id", "club-demo-court-2"}},
       record<OpenMatchOut>()},
      {"open match players", Caller::demoAdmin, "POST",
       demo + "/open-matches/club-demo-open-demo-1/add-players",
       QJsonObject{{"external_guests", QJsonArray{QJsonObject{{"name", "Rocío Paz"},
                                                              {"phone", "+54 9 221 555 0199"}}}}},
       record<OpenMatchOut>()},
      {"reviews", Caller::demoAdmin, get, demo + "/reviews", {}, list<ClubReviewOut>()},
      {"review summary",
       Caller::demoAdmin,
       get,
       demo + "/reviews/summary",
       {},
       record<ReviewSummary>()},
      {"court reviews",
       Caller::demoAdmin,
       get,
       demo + "/courts/club-demo-court-1/reviews",
       {},
       list<CourtReviewOut>()},
      {"event halls",
       Caller::demoAdmin,
       get,
       demo + "/event-halls?include_inactive=true",
       {},
       list<EventHallOut>()},
      {"new event hall", Caller::demoAdmin, "POST", demo + "/event-halls",
       QJsonObject{{"name", "Terraza"},
                   {"description", QJsonValue::Null},
                   {"capacity", 25},
                   {"price_per_hour_cents", 1800000},
                   {"deposit_cents", 0},
                   {"min_booking_minutes", 60},
                   {"booking_increment_minutes", 60},
                   {"cancellation_cutoff_hours", 24},
                   {"amenities", QJsonValue::Null},
                   {"is_active", true}},
       record<EventHallOut>()},
      {"hall bookings",
       Caller::demoAdmin,
       get,
       demo + "/event-hall-bookings?include_cancelled=true",
       {},
       list<EventHallBookingOut>()},
      {"hall booking balance",
       Caller::demoAdmin,
       get,
       demo + "/event-hall-bookings/club-demo-hall-booking-1/balance",
       {},
       record<EventHallBalance>()},
      {"whatsapp conversations",
       Caller::demoAdmin,
       get,
       demo + "/whatsapp/conversations",
       {},
       list<WhatsappConversationOut>()},
      {"whatsapp messages",
       Caller::demoAdmin,
       get,
       demo + "/whatsapp/conversations/club-demo-wa-2/messages",
       {},
       list<WhatsappMessageOut>()},
      {"whatsapp reply", Caller::demoAdmin, "POST",
       demo + "/whatsapp/conversations/club-demo-wa-1/reply", QJsonObject{{"text", "¡Dale!"}},
       [](const QJsonValue &answer) {
         // The reply is wrapped: the message record sits under the key "message" of an outer
         // object, so record<WhatsappMessageOut>() would look for its fields one level too high.
         JsonReader(requireObjectAnswer(answer), "reply").record<WhatsappMessageOut>("message");
       }},
      {"whatsapp takeover",
       Caller::demoAdmin,
       "POST",
       demo + "/whatsapp/conversations/club-demo-wa-1/takeover",
       {},
       record<WhatsappConversationOut>()},
      {"shop products",
       Caller::demoAdmin,
       get,
       demo + "/store-products/manage",
       {},
       list<ProductOut>()},
      {"shop categories",
       Caller::demoAdmin,
       get,
       demo + "/store-categories/manage",
       {},
       list<ProductCategoryOut>()},
      {"stock movements",
       Caller::demoAdmin,
       get,
       demo + "/store-products/club-demo-product-demo-1/stock-movements",
       {},
       list<StockMovementOut>()},
      {"barcode",
       Caller::demoAdmin,
       get,
       demo + "/store-products/by-barcode?barcode=7790895000997",
       {},
       [](const QJsonValue &answer) {
         // Like the reply above, the lookup returns an object around the record, here under
         // "product". The plain product rows, such as "new product", return the record itself and
         // use record<ProductOut>().
         JsonReader(requireObjectAnswer(answer), "lookup").record<ProductOut>("product");
       }},
      {"inventory",
       Caller::demoAdmin,
       get,
       demo + "/store-inventory",
       {},
       record<StoreInventoryOut>()},
      {"orders", Caller::demoAdmin, get, demo + "/store-orders", {}, list<StoreOrderOut>()},
      {"order ready", Caller::demoAdmin, "PATCH", demo + "/store-orders/club-demo-order-demo-2",
       QJsonObject{{"status", "ready"}}, record<StoreOrderOut>()},
      {"shop stats",
       Caller::demoAdmin,
       get,
       demo + "/store-stats?days=30",
       {},
       record<StoreStatsOut>()},
      {"new product", Caller::demoAdmin, "POST", demo + "/store-products",
       QJsonObject{{"name", "Barra de cereal"},
                   {"description", QJsonValue::Null},
                   {"price_cents", 120000},
                   {"cost_cents", QJsonValue::Null},
                   {"barcode", QJsonValue::Null},
                   {"compare_at_price_cents", QJsonValue::Null},
                   {"currency", "ARS"},
                   {"category_id", "club-demo-category-demo-2"},
                   {"image_url", QJsonValue::Null},
                   {"stock_qty", 10},
                   {"low_stock_threshold", QJsonValue::Null},
                   {"is_featured", false},
                   {"active", true}},
       record<ProductOut>()},
      {"restock", Caller::demoAdmin, "POST",
       demo + "/store-products/club-demo-product-demo-3/restock", QJsonObject{{"qty", 24}},
       record<ProductOut>()},
      {"bulk import", Caller::demoAdmin, "POST", demo + "/store-products/bulk",
       QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "Powerade"},
                                                    {"price_cents", 250000},
                                                    {"category_name", "Isotónicas"}},
                                        QJsonObject{{"name", ""}, {"price_cents", 1}}}},
                   {"currency", "ARS"}},
       record<BulkImportResult>()},
      {"goods receipt", Caller::demoAdmin, "POST", demo + "/store-stock-receipts",
       QJsonObject{{"lines", QJsonArray{QJsonObject{{"product_id", "club-demo-product-demo-1"},
                                                    {"qty", 24},
                                                    {"unit_cost_cents", 62000}}}}},
       record<StockReceiptResult>()},
      {"class types", Caller::demoAdmin, get, demo + "/class-types", {}, list<ClassTypeOut>()},
      {"class slots",
       Caller::demoAdmin,
       get,
       demo + "/class-slot-templates",
       {},
       list<ClassSlotTemplateOut>()},
      {"new class slot", Caller::demoAdmin, "POST", demo + "/class-slot-templates",
       QJsonObject{{"coach_lines", QJsonArray{QJsonObject{{"coach_user_id", "user-demo-coach"},
                                                          {"court_id", "club-demo-court-4"}}}},
                   {"class_type_id", "club-demo-class-type-1"},
                   {"day_of_week", 2},
                   {"start_time", "18:00"},
                   {"duration_minutes", 60},
                   {"price_per_person_cents", 1200000},
                   {"currency", "ARS"},
                   {"sale_mode", "both"},
                   {"active", true}},
       record<ClassSlotTemplateOut>()},
      {"upcoming classes",
       Caller::demoAdmin,
       get,
       demo + "/class-sessions/upcoming?horizon_days=30",
       {},
       list<ClassSessionWithStatsOut>()},
      {"class bookings",
       Caller::demoAdmin,
       get,
       demo + "/class-sessions/club-demo-slot-1-none-1/bookings",
       {},
       list<ClassBookingOut>()},
      // The waiting players' record belongs to the bookings area; here only the list's shape.
      {"class waitlist",
       Caller::demoAdmin,
       get,
       demo + "/class-sessions/club-demo-slot-1-none-1/waitlist",
       {},
       [](const QJsonValue &answer) { requireListAnswer(answer); }},
      {"attendance", Caller::demoAdmin, "POST",
       demo + "/class-bookings/club-demo-class-booking-1/act", QJsonObject{{"action", "attended"}},
       record<ClassBookingOut>()},
      {"class plans",
       Caller::demoAdmin,
       get,
       demo + "/class-membership-plans",
       {},
       list<ClassMembershipPlanOut>()},
      {"new class plan", Caller::demoAdmin, "POST", demo + "/class-membership-plans",
       QJsonObject{{"name", "3 por semana"},
                   {"billing_period", "monthly"},
                   {"price_cents", 9900000},
                   {"currency", "ARS"},
                   {"sessions_per_week", 3},
                   {"active", true}},
       record<ClassMembershipPlanOut>()},
      {"coaches", Caller::demoAdmin, get, demo + "/coaches", {}, list<ClubCoachOut>()},
      {"class students",
       Caller::demoAdmin,
       get,
       demo + "/class-students?limit=200&offset=0",
       {},
       list<ClassStudentSummaryOut>()},
      {"class student",
       Caller::demoAdmin,
       get,
       demo + "/class-students/player-1",
       {},
       record<ClassStudentDetailOut>()},
      {"hall booking cancel",
       Caller::demoAdmin,
       "POST",
       demo + "/event-hall-bookings/club-demo-hall-booking-1/cancel",
       {},
       record<EventHallBookingOut>()},
  };
  const QString nuevo = QStringLiteral("/api/clubs/club-nuevo");
  // Always the Monday of next week, never today. Qt counts Monday as 1 and Sunday as 7, so on a
  // Monday 7 days are added, on a Wednesday 8 - 3 = 5, and on a Sunday 1. The booking rows
  // therefore ask for a date that is still ahead whenever the tests run, unlike the rows above
  // with their fixed dates in March 2025.
  const QString monday =
      QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek()).toString(Qt::ISODate);
  // The start of the booked time, in UTC. The rows end it at 23:59 of the same date, which makes
  // 59 minutes and keeps both ends on one UTC day.
  const QString ahead = monday + QStringLiteral("T23:00:00.000Z");
  // "payment confirmed" and "transfer rejected" act on the same payment, and a payment can hardly
  // be both. They can stand side by side because the test function builds a fixture for each row;
  // a fixture shared between rows would make the result depend on their order. The leaderboard
  // asks for 2020 to 2099, which takes in the day of the run.
  rows += {
      {"free slots",
       Caller::demoAdmin,
       get,
       demo + "/courts/club-demo-court-1/available-slots?date=" + monday,
       {},
       record<CourtAvailableSlotsOut>()},
      {"bookings", Caller::demoAdmin, get, demo + "/bookings", {}, list<BookingOut>()},
      {"bookings of a day",
       Caller::demoAdmin,
       get,
       demo + "/bookings?from_date=" + monday + "&to_date=" + monday,
       {},
       list<BookingOut>()},
      {"booking balance",
       Caller::demoAdmin,
       get,
       demo + "/bookings/club-demo-booking-1/balance",
       {},
       record<BookingBalance>()},
      {"waitlist",
       Caller::demoAdmin,
       get,
       demo + "/waitlist?mine=false",
       {},
       list<WaitlistEntryOut>()},
      {"app booking", Caller::newClubAdmin, "POST", nuevo + "/bookings",
       QJsonObject{{"court_id", "club-nuevo-court-1"},
                   {"starts_at", ahead},
                   {"ends_at", monday + "T23:59:00.000Z"},
                   {"participant_user_ids", QJsonArray{"player-7"}}},
       [](const QJsonValue &answer) {
         // Booking through the app wraps the record under "booking", while the walk-in and
         // reschedule rows get a bare BookingOut. The two forms have to be read differently.
         JsonReader(requireObjectAnswer(answer), "answer").record<BookingOut>("booking");
       }},
      {"walk-in booking", Caller::newClubAdmin, "POST", nuevo + "/bookings/manual",
       QJsonObject{{"court_id", "club-nuevo-court-2"},
                   {"starts_at", ahead},
                   {"ends_at", monday + "T23:59:00.000Z"},
                   {"external_customer_name", "Mirta Legrand"},
                   {"external_customer_phone", QJsonValue::Null},
                   {"external_notes", QJsonValue::Null},
                   {"recurrence_enabled", true},
                   {"recurrence_type", "weekly"},
                   {"interval_weeks", 1},
                   {"interval_days", 1},
                   {"interval_months", 1},
                   {"end_mode", "indefinite"}},
       record<BookingOut>()},
      {"moved booking", Caller::demoAdmin, "PATCH",
       demo + "/bookings/club-demo-booking-4/reschedule",
       QJsonObject{{"starts_at", ahead}, {"ends_at", monday + "T23:59:00.000Z"}},
       record<BookingOut>()},
      {"player search",
       Caller::demoAdmin,
       get,
       demo + "/players/search?q=a",
       {},
       list<PlayerSearchResult>()},
      {"player detail",
       Caller::demoAdmin,
       get,
       demo + "/players/player-1/detail",
       {},
       record<PlayerDetail>()},
      {"player note", Caller::demoAdmin, "POST", demo + "/players/player-2/notes",
       QJsonObject{{"content", "Prefiere jugar de drive"}}, record<PlayerNote>()},
      {"leaderboard",
       Caller::demoAdmin,
       get,
       demo + "/players/"
              "leaderboard?from=2020-01-01T03:00:00.000Z&to=2099-01-01T03:00:00.000Z&limit=10",
       {},
       record<PlayerLeaderboard>()},
      {"club ranking",
       Caller::demoAdmin,
       get,
       demo + "/rankings/players?limit=50&offset=0",
       {},
       list<PlayerRankingEntry>()},
      {"player directory",
       Caller::demoAdmin,
       get,
       "/api/players?limit=50&offset=0&q=a",
       {},
       list<PlayerDirectoryItem>()},
      {"payments",
       Caller::demoAdmin,
       get,
       demo + "/payments?skip=0&limit=200",
       {},
       list<PaymentOut>()},
      {"transfer activity",
       Caller::demoAdmin,
       get,
       demo + "/transfer-activity?paid_since=2020-01-01T03:00:00.000Z",
       {},
       list<TransferActivityOut>()},
      {"payment confirmed", Caller::demoAdmin, "POST", "/api/payments/club-demo-payment-5/confirm",
       QJsonObject{}, record<PaymentOut>()},
      {"transfer rejected", Caller::demoAdmin, "POST",
       "/api/payments/club-demo-payment-5/reject-transfer",
       QJsonObject{{"reason", QJsonValue::Null}, {"release_booking", true}}, record<PaymentOut>()},
      {"notifications",
       Caller::demoAdmin,
       get,
       "/api/users/me/notifications?unread_only=false",
       {},
       list<ClubNotificationOut>()},
  };
  return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own: it fills the table for the slot of the same name, which then runs once
// for each row.
class TestStandinContract : public QObject {
  Q_OBJECT

private slots:
  void theListNamesItsAreas() {
    const QList<Endpoint> endpoints = serviceEndpoints();
    // A lower bound, not an exact count, so the list can grow without a change here. It catches a
    // list that was cut short, which the loops of the other tests would accept without complaint,
    // having fewer endpoints to look at.
    QVERIFY(endpoints.size() > 150);
    QSet<QString> areas;
    for (const Endpoint &endpoint : endpoints) {
      areas.insert(endpoint.area);
      QVERIFY2(endpoint.path.startsWith(u'/'), qPrintable(endpoint.path));
      QVERIFY(QStringList({"GET", "POST", "PUT", "PATCH", "DELETE"}).contains(endpoint.method));
    }
    // A misspelt entry in builtAreas would match no endpoint, and the other tests would then skip
    // that area and still pass. Here the entry fails by name.
    for (const QString &area : builtAreas)
      QVERIFY2(areas.contains(area), qPrintable(area));
  }

  // A call that the panel makes and the stand-in does not serve would fail only when someone
  // clicks through; here it fails at once.
  void everyCallOfABuiltAreaIsServed_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    for (const Endpoint &endpoint : serviceEndpoints()) {
      // Endpoints outside builtAreas get no row, so the list may describe calls that are not yet
      // made. Adding an area there is enough to have its endpoints tested here, and its GETs in
      // the coverage test as well.
      if (builtAreas.contains(endpoint.area))
        QTest::addRow("%s %s", qPrintable(endpoint.method), qPrintable(endpoint.path))
            << endpoint.method << endpoint.path;
    }
  }
  void everyCallOfABuiltAreaIsServed() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    StandinFixture fixture;
    // Looks at the declared routes and sends no request, so placeholders need no real ids. It
    // proves that a route exists, while the content of answers is the concern of
    // demoDataReadsWithThePanelsRecords().
    QVERIFY2(declaredRoutes(fixture).contains(method + u' ' + shapeOf(path)),
             "the stand-in does not declare this call");
  }

  void demoDataReadsWithThePanelsRecords_data() {
    // The table carries just an index, and the test function calls readRows() again to find the
    // row. So readRows() must return the same rows in the same order on each call. The dates in it
    // depend on the current day, but neither the number of rows nor their order does.
    QTest::addColumn<int>("row");
    const QList<ReadRow> rows = readRows();
    for (int i = 0; i < rows.size(); ++i)
      QTest::newRow(qPrintable(rows.at(i).name)) << i;
  }
  void demoDataReadsWithThePanelsRecords() {
    QFETCH(int, row);
    // A copy, not a reference: readRows() returns a temporary list that is gone at the end of this
    // statement, and at() refers into it.
    const ReadRow read = readRows().at(row);
    StandinFixture fixture;
    const QString token = read.caller == Caller::demoAdmin      ? fixture.demoToken()
                          : read.caller == Caller::newClubAdmin ? fixture.newClubToken()
                                                                : QString();
    // The preparing POST uses the same token as the read and an empty body. It is checked
    // separately, because if it failed the read after it could fail for lack of data and point to
    // the wrong call.
    if (!read.after.isEmpty()) {
      const StandinReply written =
          fixture.client.sendJson("POST", read.after, QJsonObject{}, token);
      QVERIFY2(written.status >= 200 && written.status < 300, qPrintable(written.detail()));
    }
    const StandinReply reply = fixture.client.sendJson(read.method, read.path, read.body, token);
    // Any 2xx status will do, so a 201 for something created passes as well as a 200. The check
    // comes before the reading, so that a refused call is reported with the server's own detail
    // and not as a record that does not parse.
    QVERIFY2(reply.status >= 200 && reply.status < 300, qPrintable(reply.detail()));
    try {
      read.reader(reply.json());
    } catch (const FormatError &error) {
      QFAIL(qPrintable(error.message()));
    }
  }

  // Each read of a built area has its row in readRows().
  void everyReadOfABuiltAreaHasARow() {
    const QList<ReadRow> rows = readRows();
    for (const Endpoint &endpoint : serviceEndpoints()) {
      // Only GETs are held to this. Writes have rows where their answer is read, but a write
      // without one is not reported by any test here.
      if (!builtAreas.contains(endpoint.area) || endpoint.method != u"GET")
        continue;
      // Turns a listed path into a pattern for real request paths. The order counts: placeholders
      // first shrink to "{}", escaping turns that into "\{\}", and this text is then replaced by
      // "one or more characters other than a slash". So "/clubs/{clubId}/courts" matches
      // "/api/clubs/club-demo/courts", with or without a query, but not
      // ".../courts/club-demo-court-1/reviews", since the end is anchored.
      const QRegularExpression route(
          QStringLiteral("^/api") +
          QRegularExpression::escape(shapeOf(endpoint.path))
              .replace(QStringLiteral("\\{\\}"), QStringLiteral("[^/]+")) +
          QStringLiteral("(\\?.*)?$"));
      // The verb has to be compared too: "new tournament" posts to the very path that
      // "tournaments" reads, and without this condition the POST row would count as cover for the
      // GET.
      const bool covered = std::any_of(rows.begin(), rows.end(), [&](const ReadRow &read) {
        return read.method == "GET" && route.match(read.path).hasMatch();
      });
      QVERIFY2(covered, qPrintable(endpoint.path + QStringLiteral(" has no row in readRows()")));
    }
  }
};

// Provides main() with a QCoreApplication, so the tests need no display. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinContract)
#include "test_standin_contract.moc"
