/*
 * Shows queued messages one at a time at the bottom of a window. enqueue adds to the queue and
 * starts it if nothing is showing; showNext fills the bar and starts the timer; the timer or the
 * action button leads to dismissCurrent, which hides the bar and calls showNext again. current_ is
 * what tells a busy host from an idle one. The host is a direct child of its window and watches
 * that window's resizes to keep its place.
 */
#include "widgets/snack_bar.h"

#include "core/theme/app_theme.h"
#include "widgets/icon_label.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int margin = 16;
constexpr int maxWidth = 560;
} // namespace

SnackBarHost::SnackBarHost(QWidget *window) : QFrame(window) {
  setObjectName(QStringLiteral("snackBar"));
  setAccessibleName(QStringLiteral("Mensaje"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 8, 10);
  row->setSpacing(8);
  icon_ = new IconLabel(QStringLiteral("check_circle"), theme::sizes::smallIcon,
                        theme::color(theme::colors::onPrimary), this);
  icon_->setObjectName(QStringLiteral("snackBarIcon"));
  icon_->hide();
  row->addWidget(icon_);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("snackBarLabel"));
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  row->addWidget(label_, 1);
  actionButton_ = new QPushButton(this);
  actionButton_->setObjectName(QStringLiteral("snackBarActionButton"));
  actionButton_->setCursor(Qt::PointingHandCursor);
  actionButton_->hide();
  row->addWidget(actionButton_);
  connect(actionButton_, &QPushButton::clicked, this, [this] {
    std::function<void()> callback;
    if (current_ && current_->action) {
      // Copied first, because dismissCurrent clears current_ and may already put the next message
      // there.
      callback = current_->action->onPressed;
    }
    dismissCurrent();
    if (callback) {
      callback();
    }
  });
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SnackBarHost::dismissCurrent);
  window->installEventFilter(this);
  hide();
}

SnackBarHost *SnackBarHost::of(QWidget *anyWidgetOfWindow, bool create) {
  if (!anyWidgetOfWindow) {
    return nullptr;
  }
  QWidget *window = anyWidgetOfWindow->window();
  if (auto *existing = window->findChild<SnackBarHost *>(QString(), Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  return create ? new SnackBarHost(window) : nullptr;
}

void SnackBarHost::enqueue(const SnackBarMessage &message) {
  queue_.append(message);
  if (!current_) {
    showNext();
  }
}

QString SnackBarHost::currentText() const {
  return current_ ? current_->text : QString();
}

QStringList SnackBarHost::pendingTexts() const {
  QStringList out;
  for (const SnackBarMessage &m : queue_) {
    out << m.text;
  }
  return out;
}

void SnackBarHost::dismissCurrent() {
  if (!current_) {
    return;
  }
  timer_.stop();
  // The reset destroys the message, and messageHidden still needs its text.
  const QString text = current_->text;
  current_.reset();
  hide();
  emit messageHidden(text);
  showNext();
}

void SnackBarHost::showNext() {
  if (queue_.isEmpty()) {
    return;
  }
  current_ = queue_.takeFirst();
  label_->setText(current_->text);
  // Success comes first if both flags are set; a plain message clears the tone of the one before.
  setProperty("tone", current_->success ? QStringLiteral("success")
                      : current_->error ? QStringLiteral("error")
                                        : QString());
  // Qt does not reapply style sheet rules by itself when a property they test changes.
  repolish(this);
  icon_->setVisible(current_->success);
  if (current_->action) {
    actionButton_->setText(current_->action->label);
    actionButton_->setAccessibleName(current_->action->label);
  }
  actionButton_->setVisible(current_->action.has_value());
  // Resizes are ignored while the bar is hidden, so its place is worked out anew before it shows.
  place();
  show();
  raise();
  QAccessibleEvent alert(label_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  timer_.start(current_->duration);
  emit messageShown(current_->text);
}

void SnackBarHost::place() {
  QWidget *window = parentWidget();
  // A window 1000 wide gives a bar of 560 starting at 220; one 400 wide gives 368 starting at 16.
  const int width = qMin(maxWidth, window->width() - 2 * margin);
  // The wrapped text makes height depend on width; the size hint steps in when the layout gives no
  // such height, and 48 is the least.
  const int height = qMax(48, layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width)
                                                                  : sizeHint().height());
  setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool SnackBarHost::eventFilter(QObject *object, QEvent *event) {
  if (object == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
    place();
  }
  return QFrame::eventFilter(object, event);
}

void showSnackBar(QWidget *context, const QString &text, std::chrono::milliseconds duration,
                  std::optional<SnackBarAction> action) {
  // A null context gives no host, and the message is dropped.
  if (SnackBarHost *host = SnackBarHost::of(context)) {
    host->enqueue(SnackBarMessage{text, duration, std::move(action)});
  }
}

void showSuccessSnackBar(QWidget *context, const QString &text,
                         std::chrono::milliseconds duration) {
  if (SnackBarHost *host = SnackBarHost::of(context)) {
    host->enqueue(SnackBarMessage{text, duration, std::nullopt, true});
  }
}
