/*
 * Assembles form pages from their parts. The form is wrapped in a responsive page, which goes into
 * a scroll area that the app bar follows, and bar and scroll area are stacked in the body. The app
 * bar and save button come from helpers of their own.
 */
#include "widgets/settings_page_frame.h"

#include "core/router/router.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"
#include "widgets/responsive_page.h"
#include "widgets/tap_scale.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QScrollArea *scrolling(QWidget *page, AppBar *appBar) {
  auto *scroll = new QScrollArea();
  // Lets the page follow the viewport's width; without it the page would keep its own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  appBar->followScroll(scroll);
  return scroll;
}

void placeUnderBar(QWidget *body, AppBar *appBar, QWidget *below) {
  auto *layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(below, 1);
}

} // namespace

void installFormPage(QWidget *body, AppBar *appBar, QWidget *form) {
  placeUnderBar(body, appBar, scrollingForm(form, appBar));
}

QScrollArea *scrollingForm(QWidget *form, AppBar *appBar) {
  auto *page = new ResponsiveForm(form);
  // A form taller than the window scrolls; it is never squeezed to its fields' least sizes.
  page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return scrolling(page, appBar);
}

AppBar *formAppBar(QWidget *screen, const QString &title, const QString &objectName) {
  auto *appBar = new AppBar(title);
  appBar->setObjectName(objectName);
  // The callback holds a plain pointer, so `screen` must still exist when the button is pressed.
  appBar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                     QStringLiteral("backButton"), [screen] { Router::of(screen).back(); });
  return appBar;
}

MaterialButton *addFormSaveButton(QVBoxLayout *column, const QString &text,
                                  std::function<void()> onSave) {
  MaterialButton *button = filledButton(text, QStringLiteral("saveButton"));
  QObject::connect(button, &QPushButton::clicked, button, std::move(onSave));
  column->addWidget(new TapScale(button));
  // Takes the height left over, so the button stays right after the fields; widgets added later
  // would land below the gap.
  column->addStretch(1);
  return button;
}
