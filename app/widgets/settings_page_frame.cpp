#include "widgets/settings_page_frame.h"

#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"
#include "widgets/tap_scale.h"
#include "widgets/window_width_tracker.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QScrollArea *scrolling(QWidget *page, AppBar *appBar) {
  auto *scroll = new QScrollArea();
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

SettingsPageFrame::SettingsPageFrame(QWidget *body, const SettingsPageSpec &spec,
                                     SettingsPageScroll scroll)
    : QObject(body) {
  appBar_ = new AppBar(spec.title);
  // Back leaves the way the page was reached, which the router knows and the page does not.
  const auto goBack = [body] { Router::of(body).back(); };
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), goBack);

  auto *page = new QWidget();
  column_ = new QVBoxLayout(page);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(theme::spacing::xl);
  auto *back = outlinedButton(QStringLiteral("Volver"), QStringLiteral("headerBackButton"));
  back->setIconName(QStringLiteral("arrow_back"));
  connect(back, &QPushButton::clicked, this, goBack);
  action_ = filledButton(spec.actionLabel, spec.actionName);
  action_->setIconName(spec.actionIcon);
  connect(action_, &QPushButton::clicked, this, spec.onAction);
  QList<QWidget *> headerButtons{back, action_};
  header_ = new PageHeader(spec.title, QString(), headerButtons);
  // A page without an action of its own keeps only "Volver".
  action_->setVisible(!spec.actionLabel.isEmpty());
  column_->addWidget(header_);

  if (scroll == SettingsPageScroll::list) {
    // The page takes the window's height, so that the list at its end gets what is left.
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  auto *capped = new ResponsivePage(page, spec.maxWidth);
  content_ = new AsyncContent(scroll == SettingsPageScroll::page
                                  ? static_cast<QWidget *>(scrolling(capped, appBar_))
                                  : capped);
  content_->setOnRetry(spec.onReload);
  placeUnderBar(body, appBar_, content_);

  if (!spec.fabLabel.isEmpty()) {
    fab_ = new FloatingActionButton(spec.actionIcon, spec.fabLabel, body);
    fab_->setObjectName(spec.fabName);
    connect(fab_, &QPushButton::clicked, this, spec.onAction);
  }
  if (spec.offerRefresh) {
    // F5 takes the place of pulling the page down; the data reloads behind what is shown.
    refresh_ = new RefreshAction(body, spec.onReload);
    refresh_->addToBar(appBar_);
  }

  width_ = new WindowWidthTracker(body);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this,
          &SettingsPageFrame::windowWidthChanged);
}

bool SettingsPageFrame::arrange() {
  const bool compact = isCompact(screenSizeOf(width_->windowWidth()));
  appBar_->setVisible(compact);
  header_->setVisible(!compact);
  if (fab_) {
    fab_->setVisible(compact);
  }
  return compact;
}

int SettingsPageFrame::windowWidth() const {
  return width_->windowWidth();
}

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
  appBar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                     QStringLiteral("backButton"), [screen] { Router::of(screen).back(); });
  return appBar;
}

MaterialButton *addFormSaveButton(QVBoxLayout *column, const QString &text,
                                  std::function<void()> onSave) {
  MaterialButton *button = filledButton(text, QStringLiteral("saveButton"));
  QObject::connect(button, &QPushButton::clicked, button, std::move(onSave));
  column->addWidget(new TapScale(button));
  column->addStretch(1);
  return button;
}
