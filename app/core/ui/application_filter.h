#pragma once

#include <QCoreApplication>
#include <QString>

// An event filter over the whole application, installed once: a widget may ask for it each time
// one is built, and the filter goes with the application that owns it. It is found again by its
// object name, so a test program's later application gets its own.
template <class Filter> void installApplicationFilter(const QString &name) {
  QCoreApplication *application = QCoreApplication::instance();
  if (!application ||
      application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  auto *filter = new Filter(application);
  filter->setObjectName(name);
  application->installEventFilter(filter);
}
