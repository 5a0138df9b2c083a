#include "widgets/compact_button_theme.h"

#include "core/theme/app_theme.h"

#include <QAbstractButton>
#include <QChildEvent>

namespace {

void makeCompact(QObject *object) {
  if (auto *button = qobject_cast<QAbstractButton *>(object)) {
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The style sheet's compact rules select on an ancestor, which Qt only sees on a re-polish.
    repolish(button);
  }
  for (QObject *child : object->children()) {
    makeCompact(child);
  }
}

} // namespace

CompactButtonTheme::CompactButtonTheme(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("compactButtonTheme"));
  setProperty("compactButtons", true);
}

void CompactButtonTheme::childEvent(QChildEvent *event) {
  QWidget::childEvent(event);
  if (event->type() == QEvent::ChildAdded) {
    makeCompact(event->child());
  }
}
