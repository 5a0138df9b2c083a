/*
 * Sets up a charging desk for the tests: a provider container against the given service, a printer
 * service whose queue lives in a temporary directory, and a shown window. Opening a sheet starts
 * its task and returns while it runs; the answer is stored in the desk when the sheet ends.
 */
#include "charging_fixture.h"

#include "providers/printer_providers.h"
#include "screens/tabs/tabs_routes.h"
#include "support/overlay_waits.h"
#include "support/service_container.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

// The outer optional says that the sheet ended and the inner one holds its answer, so closing
// without a tab differs from still being open. The target is taken by value because the coroutine
// outlives the call.
QCoro::Task<> keepResult(QWidget *anchor, ConsumoTarget target,
                         std::optional<std::optional<QString>> *result) {
  QCoro::Task<std::optional<QString>> showing = showAddConsumoSheet(anchor, std::move(target));
  const std::optional<QString> answer = co_await std::move(showing);
  *result = answer;
}

} // namespace

ChargingDesk::ChargingDesk(const QString &apiBase, const QString &token, const QString &clubId)
    : preferences(
          std::make_shared<QSettings>(dir->filePath("preferences.ini"), QSettings::IniFormat)) {
  // The provider's lambda captures this copy and not the desk, so it shares ownership of the
  // settings.
  std::shared_ptr<QSettings> kept = preferences;
  container = containerOverService(
      apiBase, token, {printerServiceProvider.overrideWith([kept](Ref &ref) {
        auto service = std::make_shared<PrinterService>(ProviderContainer::current(), kept);
        ref.onDispose([service] { service->dispose(); });
        return service;
      })});
  scope = std::make_unique<ProviderScope>(*container);
  selectClub(*container, clubId);
  window = std::make_unique<QWidget>();
  window->resize(1000, 760);
  auto *layout = new QVBoxLayout(window.get());
  anchor = new QWidget(window.get());
  new QVBoxLayout(anchor);
  layout->addWidget(anchor);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

ChargingDesk::~ChargingDesk() {
  // The widgets go before the container they read from, and the scope before the container it
  // refers to.
  window.reset();
  scope.reset();
  container.reset();
}

AddConsumoSheet *ChargingDesk::openSheet(const ConsumoTarget &target) {
  // Forgets an earlier sheet's answer, so that sheetClosed speaks of this one.
  sheetResult_.reset();
  keepResult(anchor, target, &sheetResult_);
  AddConsumoSheet *sheet = nullptr;
  // QTRY_VERIFY leaves with a bare return on failure, which only a function without a result
  // allows. The sheet then stays null.
  [&] { QTRY_VERIFY((sheet = window->findChild<AddConsumoSheet *>()) != nullptr); }();
  if (auto *shell = window->findChild<BottomSheet *>(QStringLiteral("addConsumoBottomSheet"))) {
    waitRisen(shell);
  }
  return sheet;
}

// No stock given becomes a JSON null, which is not the same as 0.
QJsonObject productJson(const QString &id, const QString &name, qint64 priceCents,
                        std::optional<int> stock, bool active, const QString &categoryId) {
  return QJsonObject{{"id", id},
                     {"club_id", "c1"},
                     {"name", name},
                     {"price_cents", priceCents},
                     {"currency", "ARS"},
                     {"stock_qty", stock ? QJsonValue(*stock) : QJsonValue()},
                     {"category_id", categoryId.isEmpty() ? QJsonValue() : QJsonValue(categoryId)},
                     {"active", active},
                     {"is_featured", false},
                     {"created_at", "2026-03-01T10:00:00Z"}};
}

QJsonObject tabJson(const QString &id, qint64 totalCents, const QString &currency) {
  return QJsonObject{
      {"id", id},         {"club_id", "c1"},       {"display_name", "Lucía Gómez"},
      {"status", "open"}, {"currency", currency},  {"total_cents", totalCents},
      {"paid_cents", 0},  {"items", QJsonArray{}}, {"opened_at", "2026-03-01T10:00:00Z"}};
}
