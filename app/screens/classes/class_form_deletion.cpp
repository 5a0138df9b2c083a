/*
 * Supplies the steps of a form's deletion to askThenAct: the question, the request, its lasting
 * effects, and what the form does on success or failure.
 */
#include "screens/classes/class_form_deletion.h"

#include "core/router/router.h"
#include "core/ui/ask_then_act.h"
#include "screens/classes/classes_write_effects.h"
#include "widgets/confirm_destructive.h"
#include "widgets/snack_bar.h"

void deleteFromForm(QWidget *form, ActionBusy &busy, FormDeletion deletion) {
  // The lambdas hold copies of the parts they use, because `deletion` itself ends with this call.
  askThenAct(
      form, busy,
      [title = deletion.title, message = deletion.message](QWidget *anchor) {
        return confirmDestructive(anchor, title, message, QStringLiteral("Eliminar"));
      },
      [request = deletion.request]() -> QCoro::Task<bool> {
        QCoro::Task<> running = request();
        co_await std::move(running);
        // The request gives no value, so true stands in as the bool that the effects and the
        // success step expect.
        co_return true;
      },
      deletion.changed,
      [form, close = deletion.close](bool) {
        // Without a `close` of its own, the form is popped from the router.
        if (close) {
          close();
        } else {
          Router::of(form).pop();
        }
      },
      [form](const ActionFailure &failure) {
        showSnackBar(form, writeFailureText(failure, classWriteMayHaveBeenTaken));
      });
}
