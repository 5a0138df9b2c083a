/*
 * Holds a fixed table that pairs sample addresses with the screen, path parameter and shell
 * section expected for them, and hands it out through one function as a read-only list. Rows are
 * plain data without logic, so a new address needs only a new row with its four values.
 */
#pragma once

#include <QList>
#include <QString>

// Every address of the panel with the screen it shows, its path parameters ("name=value"),
// and the shell section it belongs to (-1 outside the shell).
struct AddressRow {
  // Written as it would be opened, query included. "/onboarding?club=1" and "/onboarding?club=2"
  // share a path but name different screens, so the query must not be cut off before the lookup.
  const char *address;
  // The screen's name as text, so the table needs no screen header. Several addresses may share
  // one: "/tournaments/new/americano" and "/tournaments/xyz/edit" both name TournamentFormScreen
  // and differ only in their parameter.
  const char *screen;
  // Holds at most one pair in the present rows, as in "userId=u-7", and is empty when the path has
  // no parameter. Query values do not count: the row with "?club=1" leaves it empty.
  const char *parameters;
  // Not derivable from the first segment's name: "/dashboard/bookings", "/players" and "/ranking"
  // all belong to section 1, while "/today" is alone in section 0.
  int branch;
};

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls cost nothing. Being inline, the function can be included from
// several source files, which then share the same list.
inline const QList<AddressRow> &addressRows() {
  static const QList<AddressRow> rows{
      {"/login", "LoginScreen", "", -1},
      {"/register", "ClubRegisterScreen", "", -1},
      {"/onboarding", "ClubSetupScreen", "", -1},
      {"/onboarding?club=1", "ClubOnboardingWizardScreen", "", -1},
      {"/onboarding?club=2", "ClubSetupScreen", "", -1},
      {"/today", "TodayScreen", "", 0},
      {"/dashboard/bookings", "BookingsHubScreen", "", 1},
      {"/dashboard/bookings/new", "ManualBookingFormScreen", "", 1},
      {"/dashboard/matches/new", "MatchCreateScreen", "", 1},
      {"/dashboard/open-matches", "OpenMatchesScreen", "", 1},
      {"/dashboard/open-matches/create", "OpenMatchCreateAdminScreen", "", 1},
      {"/players", "PlayersScreen", "", 1},
      {"/players/u-7", "PlayerDetailScreen", "userId=u-7", 1},
      {"/ranking", "ClubRankingScreen", "", 1},
      {"/tournaments", "TournamentsScreen", "", 1},
      {"/tournaments/new", "TournamentTypePickerScreen", "", 1},
      {"/tournaments/quick-create", "TournamentQuickCreateScreen", "", 1},
      {"/tournaments/new/americano", "TournamentFormScreen", "kind=americano", 1},
      {"/tournaments/xyz", "TournamentDetailScreen", "tournamentId=xyz", 1},
      {"/tournaments/xyz/edit", "TournamentFormScreen", "tournamentId=xyz", 1},
      {"/tournaments/xyz/agenda", "TournamentAgendaScreen", "tournamentId=xyz", 1},
      {"/stats", "StatsScreen", "", 2},
      {"/stats/reviews", "ReviewsScreen", "", 2},
      {"/settings", "SettingsScreen", "", 3},
      {"/settings/club-info", "ClubInfoSettingsScreen", "", 3},
      {"/settings/payments", "PaymentsSettingsScreen", "", 3},
      {"/settings/schedule", "ScheduleScreen", "", 3},
      {"/settings/fiscal-config", "FiscalConfigScreen", "", 3},
      {"/settings/printer", "PrinterConfigScreen", "", 3},
      {"/settings/whatsapp", "WhatsappConfigScreen", "", 3},
      {"/settings/whatsapp/inbox", "WhatsappInboxScreen", "", 3},
      {"/settings/whatsapp/conversations", "WhatsappConversationsScreen", "", 3},
      {"/settings/whatsapp/conversations/w-3", "WhatsappConversationDetailScreen",
       "conversationId=w-3", 3},
      {"/settings/receipts", "FiscalDocumentsScreen", "", 3},
      {"/settings/closures", "ClosuresScreen", "", 3},
      {"/settings/closures/new", "ClosureFormScreen", "", 3},
      {"/settings/pricing", "PricingScreen", "", 3},
      {"/settings/pricing/new", "PricingFormScreen", "", 3},
      {"/settings/courts", "CourtsScreen", "", 3},
      {"/settings/courts/new", "CourtFormScreen", "", 3},
      {"/settings/courts/edit/k-2", "CourtFormScreen", "courtId=k-2", 3},
      {"/settings/shop", "ShopScreen", "", 3},
      {"/settings/shop/new", "ProductFormScreen", "", 3},
      {"/settings/shop/edit/p-4", "ProductFormScreen", "productId=p-4", 3},
      {"/settings/shop/orders", "ShopOrdersScreen", "", 3},
      {"/settings/shop/import", "ProductImportScreen", "", 3},
      {"/settings/shop/stats", "ShopStatsScreen", "", 3},
      {"/settings/shop/inventory", "InventoryScreen", "", 3},
      {"/settings/shop/receive", "StockReceiptScreen", "", 3},
      {"/settings/event-halls", "EventHallsScreen", "", 3},
      {"/settings/event-halls/new", "EventHallFormScreen", "", 3},
      {"/settings/event-halls/edit/h-5", "EventHallFormScreen", "hallId=h-5", 3},
      {"/settings/event-halls/bookings", "EventHallBookingsScreen", "", 3},
      {"/settings/classes", "ClassesScreen", "", 3},
      {"/settings/classes/types/new", "ClassTypeFormScreen", "", 3},
      {"/settings/classes/types/t-1", "ClassTypeFormScreen", "typeId=t-1", 3},
      {"/settings/classes/templates/new", "ClassTemplateFormScreen", "", 3},
      {"/settings/classes/plans/new", "ClassPlanFormScreen", "", 3},
      {"/settings/classes/plans/pl-2", "ClassPlanFormScreen", "planId=pl-2", 3},
      {"/settings/classes/sessions/s-8", "ClassSessionDetailScreen", "sessionId=s-8", 3},
      {"/settings/classes/students", "ClassStudentsScreen", "", 3},
      {"/settings/classes/students/u-9", "ClassStudentDetailScreen", "userId=u-9", 3},
  };
  return rows;
}
