#include "screens/today/walk_in_charge.h"

#include "core/ui/action.h"
#include "screens/tabs/tabs_routes.h"
#include "screens/today/walk_in_dialog.h"

#include <QWidget>

void startWalkInCharge(QWidget *page, std::function<void(const QString &tabId)> openTab) {
  runAction(
      page, [page] { return askWalkInTarget(page); },
      [page, openTab](const std::optional<ConsumoTarget> &target) {
        if (!target || !page->isVisible()) {
          return;
        }
        runAction(
            page, [page, chosen = *target] { return showAddConsumoSheet(page, chosen); },
            [openTab](const std::optional<QString> &tabId) {
              if (tabId && openTab) {
                openTab(*tabId);
              }
            },
            [](const ActionFailure &) {});
      },
      [](const ActionFailure &) {});
}
