/*
 * Opens a tab's detail through askThen() with its own copy of the id, does nothing on completion,
 * and reports a failure as a snack bar on the anchor.
 */
#include "screens/today/today_tab_detail.h"

#include "core/ui/action.h"
#include "core/ui/ask_then_act.h"
#include "screens/tabs/tabs_routes.h"
#include "widgets/snack_bar.h"

#include <QWidget>

namespace today {

void openTabDetail(QWidget *anchor, const QString &tabId) {
  askThen(
      anchor, [tabId](QWidget *over) { return showTabDetailSheet(over, tabId); }, [] {},
      [anchor](const ActionFailure &failure) { showSnackBar(anchor, failure.message); });
}

} // namespace today
