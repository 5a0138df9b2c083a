/*
 * Pushes a location on the owner's router as an action, ignoring the value it answers and showing
 * a failure's message.
 */
#include "screens/common/open_on_top.h"

#include "core/router/router.h"
#include "core/ui/action.h"
#include "widgets/snack_bar.h"

void openOnTop(QWidget *owner, const QString &location) {
  Router *router = &Router::of(owner);
  runAction(
      owner, [router, location] { return router->pushOnShown(location); }, [](const QVariant &) {},
      [owner](const ActionFailure &failure) { showSnackBar(owner, failure.message); });
}
