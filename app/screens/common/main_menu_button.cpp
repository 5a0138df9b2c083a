/*
 * Keeps a tool button either usable or collapsed to nothing, depending on whether a MainShellScope
 * with a frame is among its ancestors. refresh() looks for the scope and changes size limits,
 * focus policy and enabled state together, while the size hints and painting follow the flag it
 * sets. It runs at construction, on a change of parent, on being shown, and when the scope gains
 * or loses its frame.
 */
#include "screens/common/main_menu_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "screens/common/main_shell_scope.h"

#include <QEvent>

MainMenuButton::MainMenuButton(QWidget *parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("mainMenuButton"));
  setKind(this, theme::ButtonKind::icon);
  setToolTip(QStringLiteral("Menú"));
  setAccessibleName(QStringLiteral("Menú"));
  setIcon(materialIcon(QStringLiteral("menu")));
  setIconSize(QSize(24, 24));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QToolButton::clicked, this, [this] {
    if (MainShellScope *scope = MainShellScope::maybeOf(this)) {
      scope->openDrawer();
    }
  });
  refresh();
}

void MainMenuButton::refresh() {
  const bool active = MainShellScope::maybeOf(this) != nullptr;
  // The flag alone is not enough: it starts false while the maximum width is still Qt's default,
  // so the first refresh without a scope must go on to collapse the button.
  if (active == active_ && (active ? maximumWidth() > 0 : maximumWidth() == 0)) {
    return;
  }
  active_ = active;
  if (active) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFocusPolicy(Qt::StrongFocus);
  } else {
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
  }
  setEnabled(active);
  updateGeometry();
  update();
}

QSize MainMenuButton::sizeHint() const {
  return active_ ? QSize(40, 40) : QSize(0, 0);
}

QSize MainMenuButton::minimumSizeHint() const {
  return sizeHint();
}

bool MainMenuButton::event(QEvent *event) {
  // A page is built before it is placed: the scope can only be found once it has a parent.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
    refresh();
  }
  return QToolButton::event(event);
}

void MainMenuButton::paintEvent(QPaintEvent *event) {
  if (active_) {
    QToolButton::paintEvent(event);
  }
}
