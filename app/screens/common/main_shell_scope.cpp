/*
 * Holds the callback that opens a drawer and lets widgets below find it by walking up their
 * parents.
 */
#include "screens/common/main_shell_scope.h"

#include "screens/common/main_menu_button.h"

MainShellScope::MainShellScope(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mainShellScope"));
}

MainShellScope *MainShellScope::maybeOf(const QWidget *widget) {
  for (const QWidget *at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
    if (auto *scope = qobject_cast<MainShellScope *>(const_cast<QWidget *>(at))) {
      // A scope without a frame is passed over, so one further up can still answer.
      if (scope->hasFrame()) {
        return scope;
      }
    }
  }
  return nullptr;
}

void MainShellScope::setFrame(std::function<void()> openDrawer) {
  const bool had = hasFrame();
  openDrawer_ = std::move(openDrawer);
  // Swapping one callback for another needs no refresh, since buttons look the scope up on each
  // click.
  if (had != hasFrame()) {
    for (MainMenuButton *button : findChildren<MainMenuButton *>()) {
      button->refresh();
    }
  }
}

void MainShellScope::openDrawer() const {
  if (openDrawer_) {
    openDrawer_();
  }
}
