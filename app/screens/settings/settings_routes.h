#pragma once

#include "core/router/route.h"

#include <QString>

#include <vector>

// The addresses of the area, built here only: ids are percent-encoded as one segment.
namespace routes {
// The settings hub.
QString settings();
// The club's data and branding.
QString clubInfoSettings();
// Payments and deposits.
QString paymentsSettings();
// The ticket printer.
QString printerSettings();
// The WhatsApp assistant.
QString whatsappSettings();
// The WhatsApp inbox.
QString whatsappInbox();
// The conversation list.
QString whatsappConversations();
// One conversation.
QString whatsappConversation(const QString &conversationId);
} // namespace routes

// The club's data and the payments, the first pages under the hub.
std::vector<Route> clubSettingsRoutes();
// The ticket printer.
std::vector<Route> printerRoutes();
// Electronic invoicing settings (its address is the fiscal area's).
std::vector<Route> fiscalSettingsRoutes();
// The WhatsApp assistant with its inbox and conversations.
std::vector<Route> whatsappRoutes();
// The settings hub: section 3 of the shell, with the pages of every settings area below it.
Route settingsHubRoute(std::vector<Route> children);
