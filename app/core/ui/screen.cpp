#include "core/ui/screen.h"

#include "core/errors/exception_text.h"
#include "core/ui/app_error_screen.h"

#include <QDebug>
#include <QMetaObject>

Screen::Screen(QWidget *parent)
    : QWidget(parent), ref_(new WidgetRef(this, [this] { scheduleRender(); })),
      body_(new QWidget(this)), layers_(new QStackedLayout(this)) {
  setUp();
}

Screen::Screen(ProviderContainer &container, QWidget *parent)
    : QWidget(parent), ref_(new WidgetRef(this, container, [this] { scheduleRender(); })),
      body_(new QWidget(this)), layers_(new QStackedLayout(this)) {
  setUp();
}

void Screen::setUp() {
  body_->setObjectName(QStringLiteral("screenBody"));
  layers_->setContentsMargins(0, 0, 0, 0);
  layers_->addWidget(body_);
  // The first render runs once the subclass is fully constructed.
  scheduleRender();
}

void Screen::scheduleRender() {
  if (renderScheduled_) {
    return;
  }
  renderScheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { performRender(); }, Qt::QueuedConnection);
}

void Screen::flushRender() {
  if (renderScheduled_) {
    performRender();
  }
}

bool Screen::showsError() const {
  return errorPanel_ && layers_->currentWidget() == errorPanel_;
}

void Screen::performRender() {
  if (!renderScheduled_) {
    return;
  }
  renderScheduled_ = false;
  ref_->beginPass();
  try {
    render();
  } catch (...) {
    // Keep every watch of the failed pass: dropping the ones it did not reach would release
    // providers and refetch them for nothing.
    const QString details = describeException(std::current_exception());
    qWarning().noquote() << "[Screen]" << metaObject()->className()
                         << "failed to render:" << details;
    if (errorPanel_) {
      errorPanel_->deleteLater();
    }
    errorPanel_ = new AppErrorScreen(details, this);
    layers_->addWidget(errorPanel_);
    layers_->setCurrentWidget(errorPanel_);
    return;
  }
  ref_->endPass();
  if (errorPanel_) {
    layers_->setCurrentWidget(body_);
    errorPanel_->deleteLater();
    errorPanel_ = nullptr;
  }
}
