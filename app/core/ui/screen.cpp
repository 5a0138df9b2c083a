/*
 * Turns render requests into queued passes and swaps error panels in and out when a pass throws.
 * scheduleRender() sets renderScheduled_ and queues performRender(), which clears the flag, opens
 * a pass on ref_, calls the subclass's render() and closes the pass only if nothing failed. An
 * exception that leaves render() brings a panel to the front of layers_, while one caught by
 * renderSection() swaps a single section and is remembered in failedSections_ until that section
 * renders again.
 */
#include "core/ui/screen.h"

#include "core/errors/app_error_screen.h"

#include <QDebug>
#include <QLayout>
#include <QMetaObject>

#include <algorithm>
#include <stdexcept>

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
  // The screen is the context object, so Qt drops the queued call if the screen is destroyed
  // first.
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
  // flushRender() does not withdraw the call already queued; that call arrives later, finds the
  // flag cleared and stops here.
  if (!renderScheduled_) {
    return;
  }
  // Cleared before render() so that a scheduleRender() made during the pass queues another one
  // instead of being swallowed.
  renderScheduled_ = false;
  sectionFailedInPass_ = false;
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
  // A failed section may have stopped before some of its watches: keep them all, as for a
  // failed render of the whole screen.
  if (!sectionFailedInPass_) {
    ref_->endPass();
  }
  if (errorPanel_) {
    layers_->setCurrentWidget(body_);
    errorPanel_->deleteLater();
    // deleteLater() leaves the QPointer set until the event loop deletes the panel, so it is
    // cleared by hand.
    errorPanel_ = nullptr;
  }
}

bool Screen::renderSection(QWidget *section, const std::function<void()> &renderPart) {
  try {
    renderPart();
  } catch (...) {
    const QString details = describeException(std::current_exception());
    qWarning().noquote() << "[Screen]" << metaObject()->className() << "section"
                         << section->objectName() << "failed to render:" << details;
    sectionFailedInPass_ = true;
    showSectionPanel(section, details);
    return false;
  }
  restoreSection(section);
  return true;
}

AppErrorScreen *Screen::sectionErrorPanel(const QWidget *section) const {
  for (const FailedSection &failed : failedSections_) {
    if (failed.section == section) {
      return failed.panel;
    }
  }
  return nullptr;
}

void Screen::showSectionPanel(QWidget *section, const QString &details) {
  QWidget *holder = section->parentWidget();
  QLayout *layout = holder ? holder->layout() : nullptr;
  auto *panel = new AppErrorScreen(details, holder);
  panel->setObjectName(QStringLiteral("sectionErrorPanel"));
  QWidget *replaced = section;
  // After an earlier failure the layout slot holds that panel, not the section, so the panel is
  // what must be replaced.
  if (AppErrorScreen *earlier = sectionErrorPanel(section)) {
    replaced = earlier;
  }
  // replaceWidget() hands back the layout item of the widget it took out, which the caller must
  // delete, or null when the widget was not found.
  QLayoutItem *old = layout ? layout->replaceWidget(replaced, panel) : nullptr;
  if (!old) {
    // Not in a layout of its parent: nowhere to put the panel but over the whole screen.
    delete panel;
    // Thrown from inside the handler in renderSection(), this leaves that method too, so a
    // render() that lets it pass ends in the whole-screen panel.
    throw std::runtime_error(details.toStdString());
  }
  delete old;
  if (replaced != section) {
    replaced->deleteLater();
  }
  section->hide();
  panel->show();
  auto it = std::find_if(failedSections_.begin(), failedSections_.end(),
                         [section](const FailedSection &f) { return f.section == section; });
  if (it == failedSections_.end()) {
    failedSections_.push_back(FailedSection{section, panel});
  } else {
    it->panel = panel;
  }
}

void Screen::restoreSection(QWidget *section) {
  auto it = std::find_if(failedSections_.begin(), failedSections_.end(),
                         [section](const FailedSection &f) { return f.section == section; });
  if (it == failedSections_.end()) {
    return;
  }
  if (AppErrorScreen *panel = it->panel) {
    if (QLayout *layout = panel->parentWidget() ? panel->parentWidget()->layout() : nullptr) {
      // The section takes back the slot its panel held; deleting a null result does nothing.
      delete layout->replaceWidget(panel, section);
    }
    panel->hide();
    panel->deleteLater();
  }
  section->show();
  failedSections_.erase(it);
}
