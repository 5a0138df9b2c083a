#include "screens/classes/class_form_frame.h"

#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/responsive_page.h"
#include "widgets/settings_page_frame.h"
#include "widgets/snack_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

ClassFormFrame::ClassFormFrame(QWidget *screen, QWidget *body, const ClassFormSpec &spec) {
  appBar_ = formAppBar(screen, spec.title, spec.appBarName);
  auto *form = new QWidget();
  column_ = new QVBoxLayout(form);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(theme::spacing::lg);
  auto *scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new ResponsiveForm(form));
  appBar_->followScroll(scroll);
  content_ = new AsyncContent(scroll, spec.missing);
  content_->setOnRetry(spec.onRetry);
  auto *layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(content_, 1);
}

void ClassFormFrame::finish(const ClassFormSpec &spec) {
  save_ = addFormSaveButton(column_, spec.saveLabel, spec.onSave);
}

void ClassFormFrame::showFields() {
  content_->render(AsyncValue<bool>::data(true), [](bool) {});
}

void deleteFromForm(QWidget *form, ActionBusy &busy, FormDeletion deletion) {
  askThenAct(
      form, busy,
      [title = deletion.title, message = deletion.message](QWidget *anchor) {
        return confirmDestructive(anchor, title, message, QStringLiteral("Eliminar"));
      },
      [request = deletion.request]() -> QCoro::Task<bool> {
        QCoro::Task<> running = request();
        co_await std::move(running);
        co_return true;
      },
      LastingEffects<bool>{.succeeded = [changed = deletion.changed](const bool &) { changed(); }},
      [form](bool) { Router::of(form).pop(); },
      [form](const ActionFailure &failure) {
        showSnackBar(form, QStringLiteral("Error: ") + failure.message);
      });
}
