/*
 * Gives the settings area its addresses and the route tables that open its screens. The address
 * functions return whole paths from the root, while the tables name a page by its own segment
 * only, so a segment changed in one place has to change in the other. The tables are plain
 * vectors, which a caller can join and hand to settingsHubRoute() as the hub's children.
 */
#include "screens/settings/settings_routes.h"

#include "screens/route_building.h"
#include "screens/settings/club_info_settings_screen.h"
#include "screens/settings/payments_settings_screen.h"
#include "screens/settings/printer_config_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/whatsapp_config_screen.h"
#include "screens/settings/whatsapp_conversation_detail_screen.h"
#include "screens/settings/whatsapp_conversations_screen.h"
#include "screens/settings/whatsapp_inbox_screen.h"

namespace routes {

QString settings() {
  return QStringLiteral("/settings");
}

QString clubInfoSettings() {
  return QStringLiteral("/settings/club-info");
}

QString paymentsSettings() {
  return QStringLiteral("/settings/payments");
}

QString printerSettings() {
  return QStringLiteral("/settings/printer");
}

QString whatsappSettings() {
  return QStringLiteral("/settings/whatsapp");
}

QString whatsappInbox() {
  return QStringLiteral("/settings/whatsapp/inbox");
}

QString whatsappConversations() {
  return QStringLiteral("/settings/whatsapp/conversations");
}

// The id goes through segment() because a raw slash in it would otherwise read as one more level
// of the path and miss the ":conversationId" route.
QString whatsappConversation(const QString &conversationId) {
  return QStringLiteral("/settings/whatsapp/conversations/") + segment(conversationId);
}

} // namespace routes

std::vector<Route> clubSettingsRoutes() {
  std::vector<Route> table;
  // Relative to the hub: "club-info" below "/settings" answers the address clubInfoSettings()
  // returns.
  table.push_back(page(QStringLiteral("club-info"), QStringLiteral("ClubInfoSettingsScreen"),
                       [](const RouteState &) { return new ClubInfoSettingsScreen(); }));
  table.push_back(page(QStringLiteral("payments"), QStringLiteral("PaymentsSettingsScreen"),
                       [](const RouteState &) { return new PaymentsSettingsScreen(); }));
  return table;
}

std::vector<Route> printerRoutes() {
  std::vector<Route> table;
  table.push_back(page(QStringLiteral("printer"), QStringLiteral("PrinterConfigScreen"),
                       [](const RouteState &) { return new PrinterConfigScreen(); }));
  return table;
}

std::vector<Route> whatsappRoutes() {
  std::vector<Route> table;
  // The nesting spells the address: "whatsapp", then "conversations", then ":conversationId"
  // together match what whatsappConversation() builds. The inbox and the conversation list are
  // siblings, both below the WhatsApp page.
  table.push_back(page(
      QStringLiteral("whatsapp"), QStringLiteral("WhatsappConfigScreen"),
      [](const RouteState &) { return new WhatsappConfigScreen(); },
      {page(QStringLiteral("inbox"), QStringLiteral("WhatsappInboxScreen"),
            [](const RouteState &) { return new WhatsappInboxScreen(); }),
       page(QStringLiteral("conversations"), QStringLiteral("WhatsappConversationsScreen"),
            [](const RouteState &) { return new WhatsappConversationsScreen(); },
            {page(QStringLiteral(":conversationId"),
                  QStringLiteral("WhatsappConversationDetailScreen"), [](const RouteState &state) {
                    // The name asked for here must equal the one after the colon in the path
                    // above, or the screen would not get its id.
                    return new WhatsappConversationDetailScreen(
                        state.pathParameter(QStringLiteral("conversationId")));
                  })})}));
  return table;
}

// The one path here that starts at the root. The children are taken by value and moved on, so a
// caller can move its table in without a copy.
Route settingsHubRoute(std::vector<Route> children) {
  return page(
      routes::settings(), QStringLiteral("SettingsScreen"),
      [](const RouteState &) { return new SettingsScreen(); }, std::move(children));
}
