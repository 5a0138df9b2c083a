/*
 * Wraps a reload callback in an action and makes buttons that fire it. The shortcut and the
 * buttons lead to the action's trigger, and its triggered signal runs the callback, so its enabled
 * state governs them all. Each kind of button follows that state in its own way: by signal, as a
 * default action, or by a check on press.
 */
#include "widgets/refresh_action.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"

#include <QToolButton>
#include <QWidget>

RefreshAction::RefreshAction(QWidget *scope, std::function<void()> onRefresh) : QAction(scope) {
  setObjectName(QStringLiteral("refreshAction"));
  setText(QStringLiteral("Actualizar"));
  setToolTip(QStringLiteral("Actualizar (F5)"));
  setIcon(materialIcon(QStringLiteral("refresh")));
  setShortcut(QKeySequence::Refresh);
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A shortcut works only through widgets the action has been added to; being the parent is not
  // enough. With the context above, it then covers the scope and its children.
  scope->addAction(this);
  connect(this, &QAction::triggered, this, [onRefresh = std::move(onRefresh)] {
    // Calling an empty std::function would throw, so an action without a callback does nothing.
    if (onRefresh) {
      onRefresh();
    }
  });
}

RefreshAction *RefreshAction::of(const QWidget *page) {
  if (!page) {
    return nullptr;
  }
  for (RefreshAction *action : page->findChildren<RefreshAction *>()) {
    const auto *scope = qobject_cast<const QWidget *>(action->parent());
    // isVisible() is also false when an ancestor is hidden, so the action of a page part that is
    // not showing is passed over.
    if (scope && scope->isVisible()) {
      return action;
    }
  }
  return nullptr;
}

MaterialButton *RefreshAction::makeHeaderButton(const QString &objectName, QWidget *parent) {
  MaterialButton *button = outlinedButton(text(), objectName, parent);
  button->setIconName(QStringLiteral("refresh"));
  button->setToolTip(toolTip());
  button->setAccessibleName(text());
  // The signal below reports later changes only, so a button made during a reload needs the
  // current state copied first.
  button->setEnabled(isEnabled());
  connect(button, &QPushButton::clicked, this, &QAction::trigger);
  connect(this, &QAction::enabledChanged, button, &QWidget::setEnabled);
  return button;
}

QToolButton *RefreshAction::makeButton(QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("refreshButton"));
  setKind(button, theme::ButtonKind::icon);
  // The default action supplies the icon, tooltip and enabled state and is triggered by a click,
  // so no connections are needed here.
  button->setDefaultAction(this);
  button->setAccessibleName(text());
  button->setIconSize(QSize(22, 22));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QToolButton *RefreshAction::addToBar(AppBar *bar, const QString &objectName) {
  return bar->addAction(QStringLiteral("refresh"), text(), objectName, [this] {
    if (isEnabled()) {
      trigger();
    }
  });
}
