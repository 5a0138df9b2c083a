/*
 * Chains two overlays: the first asks for a target, the second adds consumption to it and may
 * return the id of a tab to open. A failure in either shows its message in a snack bar on the
 * page.
 */
#include "screens/today/walk_in_charge.h"

#include "core/ui/action.h"
#include "core/ui/ask_then_act.h"
#include "screens/tabs/tabs_routes.h"
#include "screens/today/walk_in_dialog.h"
#include "widgets/snack_bar.h"

#include <QWidget>

void startWalkInCharge(QWidget *page, std::function<void(const QString &tabId)> openTab) {
  askThen(
      page, [](QWidget *anchor) { return askWalkInTarget(anchor); },
      [page, openTab](const std::optional<ConsumoTarget> &target) {
        // Without a target there is nothing to charge, and a hidden page must not get a sheet.
        if (!target || !page->isVisible()) {
          return;
        }
        askThen(
            page,
            [chosen = *target](QWidget *anchor) { return showAddConsumoSheet(anchor, chosen); },
            [openTab](const std::optional<QString> &tabId) {
              // Calling an empty std::function would throw, so openTab is checked too.
              if (tabId && openTab) {
                openTab(*tabId);
              }
            },
            [page](const ActionFailure &failure) { showSnackBar(page, failure.message); });
      },
      [page](const ActionFailure &failure) { showSnackBar(page, failure.message); });
}
