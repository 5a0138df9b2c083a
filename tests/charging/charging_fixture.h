#pragma once

#include "core/state/state.h"
#include "screens/tabs/add_consumo_sheet.h"

#include <QCoro/QCoroTask>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

// The desk's charging parts against a service on loopback: a container whose client carries
// `token` to `apiBase`, with the club selected and the printer's queue kept in a file of its own,
// and a shown window to anchor sheets and dialogs on.
class ChargingDesk {
public:
  ChargingDesk(const QString &apiBase, const QString &token, const QString &clubId);
  ~ChargingDesk();

  // Opens the add-consumption sheet for the target and waits until it is shown.
  AddConsumoSheet *openSheet(const ConsumoTarget &target);
  // Whether the sheet's task has completed, and with what.
  bool sheetClosed() const { return sheetResult_.has_value(); }
  std::optional<QString> sheetResult() const { return sheetResult_.value_or(std::nullopt); }

  std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
  std::shared_ptr<QSettings> preferences;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<QWidget> window;
  QWidget *anchor = nullptr;

private:
  std::optional<std::optional<QString>> sheetResult_;
};

// The JSON of a product of club "c1"'s shop.
QJsonObject productJson(const QString &id, const QString &name, qint64 priceCents,
                        std::optional<int> stock = std::nullopt, bool active = true,
                        const QString &categoryId = {});
// The JSON of a tab of club "c1" as the service answers a charge.
QJsonObject tabJson(const QString &id, qint64 totalCents, const QString &currency = "ARS");
