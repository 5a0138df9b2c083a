/*
 * Provides the common dialog card with title, content and button row, and lets coroutines wait for
 * an overlay's result. A caller fills the shell and then awaits it through `awaitOverlay`, which
 * presents it if needed. A button ends the wait by calling `finish`, whose value travels through
 * the `finished` signal into `OverlayAwaiter` and back to the caller. An overlay destroyed before
 * that yields an invalid `QVariant`.
 */
#include "widgets/dialog_shell.h"

#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace {

// Resumes the awaiting coroutine when the overlay finishes, or when it is destroyed without
// finishing (its window closed), so that no caller waits forever.
struct OverlayAwaiter {
  QPointer<ModalOverlay> overlay;
  // Shared with the signal handler, which writes the value that `await_resume` returns.
  std::shared_ptr<QVariant> result = std::make_shared<QVariant>();

  // An overlay that is already gone or finished does not suspend the caller, and the result then
  // stays an invalid `QVariant`.
  bool await_ready() const { return !overlay || overlay->isFinished(); }
  void await_suspend(std::coroutine_handle<> handle) {
    // Both handlers share this flag, because an overlay that finishes is usually destroyed later
    // as well, and a coroutine handle must not be resumed a second time.
    auto done = std::make_shared<bool>(false);
    auto out = result;
    QObject::connect(overlay, &ModalOverlay::finished, [handle, done, out](const QVariant &r) {
      if (!*done) {
        *done = true;
        *out = r;
        // Resuming runs the caller's code right here, so the flag and the result have to be set
        // beforehand.
        handle.resume();
      }
    });
    QObject::connect(overlay, &QObject::destroyed, [handle, done] {
      if (!*done) {
        *done = true;
        handle.resume();
      }
    });
  }
  QVariant await_resume() const { return *result; }
};

} // namespace

DialogShell::DialogShell(QWidget *anchor, int maxWidth)
    : ModalOverlay(anchor), maxWidth_(maxWidth) {
  setObjectName(QStringLiteral("dialogShell"));
  panel()->setObjectName(QStringLiteral("dialogPanel"));
  panel()->setProperty("compactButtons", true);
  auto *column = new QVBoxLayout(panel());
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(16);
  title_ = new QLabel(panel());
  title_->setObjectName(QStringLiteral("dialogTitleLabel"));
  setStyleRole(title_, theme::StyleRole::dialogTitle);
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  // Hidden until `setTitle` gets a text, so that a dialog without a title has no gap at the top.
  title_->hide();
  column->addWidget(title_);
  content_ = new QVBoxLayout();
  content_->setSpacing(12);
  column->addLayout(content_);
  buttons_ = new QHBoxLayout();
  buttons_->setSpacing(8);
  // The stretch comes first and pushes the buttons added later to the right, in the order they are
  // added.
  buttons_->addStretch(1);
  column->addLayout(buttons_);
}

void DialogShell::setTitle(const QString &title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  panel()->setAccessibleName(title);
}

QLabel *DialogShell::addMessage(const QString &text) {
  auto *label = new QLabel(text, panel());
  label->setObjectName(QStringLiteral("dialogMessageLabel"));
  setStyleRole(label, theme::StyleRole::dialogMessage);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  content_->addWidget(label);
  return label;
}

MaterialButton *DialogShell::addButton(const QString &text, MaterialButton::Kind kind,
                                       const QVariant &result, const QString &objectName) {
  return addActionButton(text, kind, objectName, [this, result] { finish(result); });
}

// The action alone decides what a click does. The dialog stays open unless the action calls
// `finish`, which lets a button refuse an incomplete choice.
MaterialButton *DialogShell::addActionButton(const QString &text, MaterialButton::Kind kind,
                                             const QString &objectName,
                                             std::function<void()> action) {
  auto *button = new MaterialButton(kind, text, panel());
  button->setObjectName(objectName);
  button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  buttons_->addWidget(button);
  connect(button, &QPushButton::clicked, this, std::move(action));
  return button;
}

QRect DialogShell::panelGeometry(const QRect &area, double progress) const {
  const int width = qMin(maxWidth_, area.width() - 32);
  // The width is fixed before the height is measured, since wrapped texts grow taller as the panel
  // narrows. In an area 360 wide a shell of 400 gets 360 - 32 = 328, leaving 16 at each side.
  panel()->setFixedWidth(qMax(0, width));
  // A panel whose height does not depend on its width reports no positive value here, so its size
  // hint is used instead.
  const int height = qMin(panel()->heightForWidth(width) > 0 ? panel()->heightForWidth(width)
                                                             : panel()->sizeHint().height(),
                          area.height() - 32);
  // The panel rises into place: 16 pixels low at progress 0, 8 at one half, and centred at 1.
  const int lift = int((1 - progress) * 16);
  return QRect(area.x() + (area.width() - width) / 2,
               area.y() + (area.height() - height) / 2 + lift, width, height);
}

void DialogShell::paintEvent(QPaintEvent *event) {
  ModalOverlay::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF card = panel()->geometry();
  // Six faint rectangles, the largest first, overlap into a soft shadow that is darkest next to
  // the card. Shifted down by 3, the outermost reaches 3 above the card, 6 to the sides and 9
  // below. Their opacity follows the opening progress.
  for (int i = 6; i >= 1; --i) {
    p.setBrush(theme::withAlpha(theme::colors::navy, 0.025 * progress()));
    p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), theme::radii::dialog + i,
                      theme::radii::dialog + i);
  }
  p.setBrush(theme::color(theme::colors::surface));
  p.drawRoundedRect(card, theme::radii::dialog, theme::radii::dialog);
}

// Presents the overlay if nobody has yet, then waits for it. The guard turns null when the overlay
// is destroyed, so a lost overlay ends the wait at once.
QCoro::Task<QVariant> awaitOverlay(ModalOverlay *overlay) {
  QPointer<ModalOverlay> guard(overlay);
  if (guard && !guard->isVisible() && !guard->isFinished()) {
    guard->present();
  }
  OverlayAwaiter awaiter{guard};
  QVariant result = co_await awaiter;
  co_return result;
}

QCoro::Task<QVariant> showDialog(QWidget *anchor, const std::function<void(DialogShell &)> &build) {
  auto *shell = new DialogShell(anchor);
  // The content is complete before the shell is presented, and `build` is not used after the wait
  // begins.
  build(*shell);
  QVariant result = co_await awaitOverlay(shell);
  co_return result;
}
