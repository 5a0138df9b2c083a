#include "screens/today/today_tab_detail.h"

#include "core/ui/action.h"
#include "screens/tabs/tabs_routes.h"

#include <QWidget>

namespace today {

void openTabDetail(QWidget *anchor, const QString &tabId) {
  runAction(
      anchor, [anchor, tabId] { return showTabDetailSheet(anchor, tabId); }, [] {},
      [](const ActionFailure &) {});
}

} // namespace today
