/*
 * Builds the bar, the scrolling column and the save button that the classes forms share: the
 * constructor lays them out, the owner fills the column, finish() closes it with the save button,
 * and showFields() reveals the result.
 */
#include "screens/classes/class_form_frame.h"

#include "core/theme/theme_tokens.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"
#include "widgets/responsive_page.h"
#include "widgets/settings_page_frame.h"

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

// The fields are filled by the caller, so a made-up ready value is enough to show them and the
// callback has nothing to do.
void ClassFormFrame::showFields() {
  content_->render(AsyncValue<bool>::data(true), [](bool) {});
}
