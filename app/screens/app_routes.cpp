#include "screens/app_routes.h"

#include "providers/router_providers.h"
#include "screens/auth/club_register_screen.h"
#include "screens/auth/login_screen.h"
#include "screens/not_available/not_available_page.h"
#include "screens/shell/main_shell.h"
#include "widgets/circular_progress.h"

#include <QHash>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A screen its area has not built yet: the shared page, with the screen's title.
PageBuilder notYetBuilt(const QString &screenName, const QString &title) {
  return [screenName, title](const RouteState &state) -> QWidget * {
    return new NotAvailablePage(screenName, title, state.pathParameters);
  };
}

// Every screen the routes show, by name. When an area builds its screen, it replaces the
// screen's line here with the screen's constructor (taking the path parameters it needs from
// the route state); nothing else in the table changes.
const QHash<QString, PageBuilder> &screenBuilders() {
  static const QHash<QString, PageBuilder> builders{
      // Sign-in and onboarding, outside the shell.
      {QStringLiteral("LoginScreen"), [](const RouteState &) { return new LoginScreen(); }},
      {QStringLiteral("ClubRegisterScreen"),
       [](const RouteState &) { return new ClubRegisterScreen(); }},
      {QStringLiteral("ClubOnboardingWizardScreen"),
       notYetBuilt(QStringLiteral("ClubOnboardingWizardScreen"),
                   QStringLiteral("Configurá tu club"))},
      {QStringLiteral("ClubSetupScreen"),
       notYetBuilt(QStringLiteral("ClubSetupScreen"), QStringLiteral("Creá tu club"))},
      // Section 0.
      {QStringLiteral("TodayScreen"),
       notYetBuilt(QStringLiteral("TodayScreen"), QStringLiteral("Hoy"))},
      // Section 1.
      {QStringLiteral("BookingsHubScreen"),
       notYetBuilt(QStringLiteral("BookingsHubScreen"), QStringLiteral("Reservas"))},
      {QStringLiteral("ManualBookingFormScreen"),
       notYetBuilt(QStringLiteral("ManualBookingFormScreen"), QStringLiteral("Nueva reserva"))},
      {QStringLiteral("MatchCreateScreen"),
       notYetBuilt(QStringLiteral("MatchCreateScreen"), QStringLiteral("Nuevo partido"))},
      {QStringLiteral("OpenMatchesScreen"),
       notYetBuilt(QStringLiteral("OpenMatchesScreen"), QStringLiteral("Partidos abiertos"))},
      {QStringLiteral("OpenMatchCreateAdminScreen"),
       notYetBuilt(QStringLiteral("OpenMatchCreateAdminScreen"),
                   QStringLiteral("Nuevo partido abierto"))},
      {QStringLiteral("PlayersScreen"),
       notYetBuilt(QStringLiteral("PlayersScreen"), QStringLiteral("Jugadores"))},
      {QStringLiteral("PlayerDetailScreen"),
       notYetBuilt(QStringLiteral("PlayerDetailScreen"), QStringLiteral("Jugador"))},
      {QStringLiteral("ClubRankingScreen"),
       notYetBuilt(QStringLiteral("ClubRankingScreen"), QStringLiteral("Ranking"))},
      {QStringLiteral("TournamentsScreen"),
       notYetBuilt(QStringLiteral("TournamentsScreen"), QStringLiteral("Torneos"))},
      {QStringLiteral("TournamentTypePickerScreen"),
       notYetBuilt(QStringLiteral("TournamentTypePickerScreen"), QStringLiteral("Nuevo torneo"))},
      {QStringLiteral("TournamentQuickCreateScreen"),
       notYetBuilt(QStringLiteral("TournamentQuickCreateScreen"), QStringLiteral("Torneo rápido"))},
      {QStringLiteral("TournamentFormScreen"),
       notYetBuilt(QStringLiteral("TournamentFormScreen"), QStringLiteral("Torneo"))},
      {QStringLiteral("TournamentDetailScreen"),
       notYetBuilt(QStringLiteral("TournamentDetailScreen"), QStringLiteral("Torneo"))},
      {QStringLiteral("TournamentAgendaScreen"),
       notYetBuilt(QStringLiteral("TournamentAgendaScreen"), QStringLiteral("Agenda del torneo"))},
      // Section 2.
      {QStringLiteral("StatsScreen"),
       notYetBuilt(QStringLiteral("StatsScreen"), QStringLiteral("Estadísticas"))},
      {QStringLiteral("ReviewsScreen"),
       notYetBuilt(QStringLiteral("ReviewsScreen"), QStringLiteral("Reseñas"))},
      // Section 3.
      {QStringLiteral("SettingsScreen"),
       notYetBuilt(QStringLiteral("SettingsScreen"), QStringLiteral("Configuración"))},
      {QStringLiteral("ClubInfoSettingsScreen"),
       notYetBuilt(QStringLiteral("ClubInfoSettingsScreen"), QStringLiteral("Datos del club"))},
      {QStringLiteral("PaymentsSettingsScreen"),
       notYetBuilt(QStringLiteral("PaymentsSettingsScreen"), QStringLiteral("Pagos y señas"))},
      {QStringLiteral("ScheduleScreen"),
       notYetBuilt(QStringLiteral("ScheduleScreen"), QStringLiteral("Horarios"))},
      {QStringLiteral("FiscalConfigScreen"),
       notYetBuilt(QStringLiteral("FiscalConfigScreen"),
                   QStringLiteral("Facturación electrónica"))},
      {QStringLiteral("PrinterConfigScreen"),
       notYetBuilt(QStringLiteral("PrinterConfigScreen"), QStringLiteral("Impresora"))},
      {QStringLiteral("WhatsappConfigScreen"),
       notYetBuilt(QStringLiteral("WhatsappConfigScreen"), QStringLiteral("WhatsApp"))},
      {QStringLiteral("WhatsappInboxScreen"),
       notYetBuilt(QStringLiteral("WhatsappInboxScreen"), QStringLiteral("Bandeja de WhatsApp"))},
      {QStringLiteral("WhatsappConversationsScreen"),
       notYetBuilt(QStringLiteral("WhatsappConversationsScreen"),
                   QStringLiteral("Conversaciones"))},
      {QStringLiteral("WhatsappConversationDetailScreen"),
       notYetBuilt(QStringLiteral("WhatsappConversationDetailScreen"),
                   QStringLiteral("Conversación"))},
      {QStringLiteral("FiscalDocumentsScreen"),
       notYetBuilt(QStringLiteral("FiscalDocumentsScreen"), QStringLiteral("Comprobantes"))},
      {QStringLiteral("ClosuresScreen"),
       notYetBuilt(QStringLiteral("ClosuresScreen"), QStringLiteral("Cierres de canchas"))},
      {QStringLiteral("ClosureFormScreen"),
       notYetBuilt(QStringLiteral("ClosureFormScreen"), QStringLiteral("Nuevo cierre"))},
      {QStringLiteral("PricingScreen"),
       notYetBuilt(QStringLiteral("PricingScreen"), QStringLiteral("Precios"))},
      {QStringLiteral("PricingFormScreen"),
       notYetBuilt(QStringLiteral("PricingFormScreen"), QStringLiteral("Nuevo precio"))},
      {QStringLiteral("CourtsScreen"),
       notYetBuilt(QStringLiteral("CourtsScreen"), QStringLiteral("Canchas"))},
      {QStringLiteral("CourtFormScreen"),
       notYetBuilt(QStringLiteral("CourtFormScreen"), QStringLiteral("Cancha"))},
      {QStringLiteral("ShopScreen"),
       notYetBuilt(QStringLiteral("ShopScreen"), QStringLiteral("Tienda"))},
      {QStringLiteral("ProductFormScreen"),
       notYetBuilt(QStringLiteral("ProductFormScreen"), QStringLiteral("Producto"))},
      {QStringLiteral("ShopOrdersScreen"),
       notYetBuilt(QStringLiteral("ShopOrdersScreen"), QStringLiteral("Pedidos"))},
      {QStringLiteral("ProductImportScreen"),
       notYetBuilt(QStringLiteral("ProductImportScreen"), QStringLiteral("Importar productos"))},
      {QStringLiteral("ShopStatsScreen"),
       notYetBuilt(QStringLiteral("ShopStatsScreen"), QStringLiteral("Estadísticas de la tienda"))},
      {QStringLiteral("InventoryScreen"),
       notYetBuilt(QStringLiteral("InventoryScreen"), QStringLiteral("Inventario"))},
      {QStringLiteral("StockReceiptScreen"),
       notYetBuilt(QStringLiteral("StockReceiptScreen"),
                   QStringLiteral("Recepción de mercadería"))},
      {QStringLiteral("EventHallsScreen"),
       notYetBuilt(QStringLiteral("EventHallsScreen"), QStringLiteral("Salones"))},
      {QStringLiteral("EventHallFormScreen"),
       notYetBuilt(QStringLiteral("EventHallFormScreen"), QStringLiteral("Salón"))},
      {QStringLiteral("EventHallBookingsScreen"),
       notYetBuilt(QStringLiteral("EventHallBookingsScreen"),
                   QStringLiteral("Reservas de salones"))},
      {QStringLiteral("ClassesScreen"),
       notYetBuilt(QStringLiteral("ClassesScreen"), QStringLiteral("Clases"))},
      {QStringLiteral("ClassTypeFormScreen"),
       notYetBuilt(QStringLiteral("ClassTypeFormScreen"), QStringLiteral("Tipo de clase"))},
      {QStringLiteral("ClassTemplateFormScreen"),
       notYetBuilt(QStringLiteral("ClassTemplateFormScreen"),
                   QStringLiteral("Nuevo horario de clase"))},
      {QStringLiteral("ClassPlanFormScreen"),
       notYetBuilt(QStringLiteral("ClassPlanFormScreen"), QStringLiteral("Plan de clases"))},
      {QStringLiteral("ClassSessionDetailScreen"),
       notYetBuilt(QStringLiteral("ClassSessionDetailScreen"), QStringLiteral("Clase"))},
      {QStringLiteral("ClassStudentsScreen"),
       notYetBuilt(QStringLiteral("ClassStudentsScreen"), QStringLiteral("Alumnos"))},
      {QStringLiteral("ClassStudentDetailScreen"),
       notYetBuilt(QStringLiteral("ClassStudentDetailScreen"), QStringLiteral("Alumno"))},
  };
  return builders;
}

PageBuilder screen(const QString &name) {
  const auto it = screenBuilders().constFind(name);
  if (it == screenBuilders().constEnd()) {
    throw std::logic_error("the route table names an unknown screen: " + name.toStdString());
  }
  return *it;
}

Route page(const QString &path, const QString &screenName, std::vector<Route> children = {}) {
  return Route{path, screen(screenName), {}, std::move(children)};
}

Route redirectOnly(const QString &path, const QString &target) {
  return Route{
      path, {}, [target](const RouteState &) { return std::optional<QString>(target); }, {}};
}

std::vector<Route> outsideShell() {
  std::vector<Route> routes;
  routes.push_back(redirectOnly(QStringLiteral("/"), QStringLiteral("/boot")));
  routes.push_back(
      Route{QStringLiteral("/boot"), [](const RouteState &) { return buildBootPage(); }, {}, {}});
  routes.push_back(page(QStringLiteral("/login"), QStringLiteral("LoginScreen")));
  routes.push_back(page(QStringLiteral("/register"), QStringLiteral("ClubRegisterScreen")));
  // One address, two screens: the query tells an existing club's onboarding from the
  // creation of a new club.
  const PageBuilder wizard = screen(QStringLiteral("ClubOnboardingWizardScreen"));
  const PageBuilder setup = screen(QStringLiteral("ClubSetupScreen"));
  routes.push_back(Route{QStringLiteral("/onboarding"),
                         [wizard, setup](const RouteState &state) {
                           return state.queryParameter(QStringLiteral("club")) == QLatin1String("1")
                                      ? wizard(state)
                                      : setup(state);
                         },
                         {},
                         {}});
  return routes;
}

ShellBranch dayBranch() {
  return ShellBranch{{page(QStringLiteral("/today"), QStringLiteral("TodayScreen"))}, {}};
}

ShellBranch activityBranch() {
  std::vector<Route> routes;
  routes.push_back(redirectOnly(QStringLiteral("/dashboard"), QStringLiteral("/today")));
  routes.push_back(page(QStringLiteral("/dashboard/bookings"), QStringLiteral("BookingsHubScreen"),
                        {page(QStringLiteral("new"), QStringLiteral("ManualBookingFormScreen"))}));
  routes.push_back(
      page(QStringLiteral("/dashboard/matches/new"), QStringLiteral("MatchCreateScreen")));
  routes.push_back(
      page(QStringLiteral("/dashboard/open-matches"), QStringLiteral("OpenMatchesScreen"),
           {page(QStringLiteral("create"), QStringLiteral("OpenMatchCreateAdminScreen"))}));
  routes.push_back(page(QStringLiteral("/players"), QStringLiteral("PlayersScreen"),
                        {page(QStringLiteral(":userId"), QStringLiteral("PlayerDetailScreen"))}));
  routes.push_back(page(QStringLiteral("/ranking"), QStringLiteral("ClubRankingScreen")));
  // The fixed segments come before ":tournamentId", so they are never read as an id.
  routes.push_back(
      page(QStringLiteral("/tournaments"), QStringLiteral("TournamentsScreen"),
           {page(QStringLiteral("new"), QStringLiteral("TournamentTypePickerScreen")),
            page(QStringLiteral("quick-create"), QStringLiteral("TournamentQuickCreateScreen")),
            page(QStringLiteral("new/:kind"), QStringLiteral("TournamentFormScreen")),
            page(QStringLiteral(":tournamentId"), QStringLiteral("TournamentDetailScreen"),
                 {page(QStringLiteral("edit"), QStringLiteral("TournamentFormScreen")),
                  page(QStringLiteral("agenda"), QStringLiteral("TournamentAgendaScreen"))})}));
  return ShellBranch{std::move(routes), {}};
}

ShellBranch statsBranch() {
  return ShellBranch{{page(QStringLiteral("/stats"), QStringLiteral("StatsScreen"),
                           {page(QStringLiteral("reviews"), QStringLiteral("ReviewsScreen"))})},
                     {}};
}

ShellBranch settingsBranch() {
  std::vector<Route> children;
  children.push_back(page(QStringLiteral("club-info"), QStringLiteral("ClubInfoSettingsScreen")));
  children.push_back(page(QStringLiteral("payments"), QStringLiteral("PaymentsSettingsScreen")));
  children.push_back(page(QStringLiteral("schedule"), QStringLiteral("ScheduleScreen")));
  children.push_back(page(QStringLiteral("fiscal-config"), QStringLiteral("FiscalConfigScreen")));
  children.push_back(page(QStringLiteral("printer"), QStringLiteral("PrinterConfigScreen")));
  children.push_back(
      page(QStringLiteral("whatsapp"), QStringLiteral("WhatsappConfigScreen"),
           {page(QStringLiteral("inbox"), QStringLiteral("WhatsappInboxScreen")),
            page(QStringLiteral("conversations"), QStringLiteral("WhatsappConversationsScreen"),
                 {page(QStringLiteral(":conversationId"),
                       QStringLiteral("WhatsappConversationDetailScreen"))})}));
  children.push_back(page(QStringLiteral("receipts"), QStringLiteral("FiscalDocumentsScreen")));
  children.push_back(page(QStringLiteral("closures"), QStringLiteral("ClosuresScreen"),
                          {page(QStringLiteral("new"), QStringLiteral("ClosureFormScreen"))}));
  children.push_back(page(QStringLiteral("pricing"), QStringLiteral("PricingScreen"),
                          {page(QStringLiteral("new"), QStringLiteral("PricingFormScreen"))}));
  children.push_back(
      page(QStringLiteral("courts"), QStringLiteral("CourtsScreen"),
           {page(QStringLiteral("new"), QStringLiteral("CourtFormScreen")),
            page(QStringLiteral("edit/:courtId"), QStringLiteral("CourtFormScreen"))}));
  children.push_back(
      page(QStringLiteral("shop"), QStringLiteral("ShopScreen"),
           {page(QStringLiteral("new"), QStringLiteral("ProductFormScreen")),
            page(QStringLiteral("edit/:productId"), QStringLiteral("ProductFormScreen")),
            page(QStringLiteral("orders"), QStringLiteral("ShopOrdersScreen")),
            page(QStringLiteral("import"), QStringLiteral("ProductImportScreen")),
            page(QStringLiteral("stats"), QStringLiteral("ShopStatsScreen")),
            page(QStringLiteral("inventory"), QStringLiteral("InventoryScreen")),
            page(QStringLiteral("receive"), QStringLiteral("StockReceiptScreen"))}));
  children.push_back(
      page(QStringLiteral("event-halls"), QStringLiteral("EventHallsScreen"),
           {page(QStringLiteral("new"), QStringLiteral("EventHallFormScreen")),
            page(QStringLiteral("edit/:hallId"), QStringLiteral("EventHallFormScreen")),
            page(QStringLiteral("bookings"), QStringLiteral("EventHallBookingsScreen"))}));
  children.push_back(
      page(QStringLiteral("classes"), QStringLiteral("ClassesScreen"),
           {page(QStringLiteral("types/new"), QStringLiteral("ClassTypeFormScreen")),
            page(QStringLiteral("types/:typeId"), QStringLiteral("ClassTypeFormScreen")),
            page(QStringLiteral("templates/new"), QStringLiteral("ClassTemplateFormScreen")),
            page(QStringLiteral("plans/new"), QStringLiteral("ClassPlanFormScreen")),
            page(QStringLiteral("plans/:planId"), QStringLiteral("ClassPlanFormScreen")),
            page(QStringLiteral("sessions/:sessionId"), QStringLiteral("ClassSessionDetailScreen")),
            page(QStringLiteral("students"), QStringLiteral("ClassStudentsScreen"),
                 {page(QStringLiteral(":userId"), QStringLiteral("ClassStudentDetailScreen"))})}));
  return ShellBranch{
      {page(QStringLiteral("/settings"), QStringLiteral("SettingsScreen"), std::move(children))},
      {}};
}

} // namespace

QWidget *buildBootPage() {
  auto *bootPage = new QWidget();
  bootPage->setObjectName(QStringLiteral("bootPage"));
  bootPage->setAccessibleName(QStringLiteral("Cargando"));
  auto *column = new QVBoxLayout(bootPage);
  CircularProgressMetrics metrics;
  metrics.diameter = 40;
  metrics.stroke = 4;
  auto *ring = new CircularProgress(metrics, bootPage);
  ring->setObjectName(QStringLiteral("bootProgress"));
  ring->setAccessibleName(QStringLiteral("Cargando"));
  column->addStretch(1);
  column->addWidget(ring, 0, Qt::AlignCenter);
  column->addStretch(1);
  return bootPage;
}

std::vector<RouteEntry> appRoutes() {
  std::vector<RouteEntry> entries;
  for (Route &route : outsideShell()) {
    entries.emplace_back(std::move(route));
  }
  ShellRoute shell;
  shell.builder = [](ShellNavigation &navigation) -> QWidget * {
    return new MainShell(navigation);
  };
  shell.branches = {dayBranch(), activityBranch(), statsBranch(), settingsBranch()};
  entries.emplace_back(std::move(shell));
  return entries;
}

RouterConfig appRouterConfig(std::shared_ptr<RouterNotifier> notifier) {
  RouterConfig config;
  config.routes = appRoutes();
  config.redirect = [notifier](const RouteState &state) { return notifier->redirect(state); };
  config.refresh = notifier.get();
  config.initialLocation = QStringLiteral("/");
  config.redirectLimit = 5;
  return config;
}

QStringList appScreenNames() {
  QStringList names = screenBuilders().keys();
  names.sort();
  return names;
}

const Provider<std::shared_ptr<Router>> appRouterProvider([](Ref &ref) {
  return std::make_shared<Router>(appRouterConfig(ref.watch(routerNotifierProvider)));
});
