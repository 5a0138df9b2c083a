/*
 * Shows a panel that rises from the bottom edge of an area and can be dragged down to close.
 * showBottomSheet makes the sheet, lets the caller fill it and then waits for its result. During a
 * drag eventFilter stores the distance in dragOffset_ and calls layoutPanel, and panelGeometry
 * adds that offset to the position.
 */
#include "widgets/bottom_sheet.h"

#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/dialog_shell.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Only draws the short bar and sets the cursor; the sheet follows the drag through the event
// filter it installs on this widget.
class DragHandle : public QWidget {
public:
  explicit DragHandle(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bottomSheetDragHandle"));
    setAccessibleName(QStringLiteral("Arrastrar para cerrar"));
    setFixedHeight(24);
    setCursor(Qt::SizeVerCursor);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::colors::outline));
    p.drawRoundedRect(QRectF((width() - 36) / 2.0, 10, 36, 4), 2, 2);
  }
};

} // namespace

BottomSheet::BottomSheet(QWidget *anchor, int maxWidth)
    : ModalOverlay(anchor), maxWidth_(maxWidth) {
  setObjectName(QStringLiteral("bottomSheet"));
  auto *frame = new QFrame(panel());
  frame->setObjectName(QStringLiteral("bottomSheetPanel"));
  auto *outer = new QVBoxLayout(panel());
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto *column = new QVBoxLayout(frame);
  column->setContentsMargins(24, 0, 24, 24);
  column->setSpacing(12);
  handle_ = new DragHandle(frame);
  handle_->installEventFilter(this);
  column->addWidget(handle_);
  title_ = new QLabel(frame);
  title_->setObjectName(QStringLiteral("bottomSheetTitleLabel"));
  setStyleRole(title_, theme::StyleRole::dialogTitle);
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  // Hidden until setTitle gets some text, so a sheet without a title has no gap under the handle.
  title_->hide();
  column->addWidget(title_);
  content_ = new QVBoxLayout();
  content_->setSpacing(8);
  column->addLayout(content_);
}

void BottomSheet::setTitle(const QString &title) {
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  panel()->setAccessibleName(title);
}

// At progress 0 the panel lies just below the area, at 1 it is fully inside. In an area 800 high
// starting at 0, a panel that wants 900 is held to 720, and at progress 0.5 without a drag its top
// is at 799 + 1 - 360 = 440. The 1 is there because QRect::bottom() is the last row inside.
QRect BottomSheet::panelGeometry(const QRect &area, double progress) const {
  const int width = qMin(maxWidth_, area.width());
  // heightForWidth gives no positive height when the layout does not depend on width; the size
  // hint serves then.
  const int wanted = panel()->heightForWidth(width) > 0 ? panel()->heightForWidth(width)
                                                        : panel()->sizeHint().height();
  const int height = qMin(wanted, int(area.height() * 0.9));
  const int y = area.bottom() + 1 - int(height * progress) + dragOffset_;
  return QRect(area.x() + (area.width() - width) / 2, y, width, height);
}

bool BottomSheet::eventFilter(QObject *object, QEvent *event) {
  if (object == handle_) {
    // Only mouse events may be treated as such: the handle also gets paint and hover events.
    const auto mouseY = [event] {
      // Global, because the handle moves with the panel: a position relative to the handle would
      // shift with each step of the drag.
      return int(static_cast<QMouseEvent *>(event)->globalPosition().y());
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      dragging_ = true;
      dragStartY_ = mouseY();
      return true;
    case QEvent::MouseMove:
      if (dragging_) {
        // Never below 0, so pulling upwards cannot lift the panel off the bottom edge.
        dragOffset_ = qMax(0, mouseY() - dragStartY_);
        layoutPanel();
      }
      return true;
    case QEvent::MouseButtonRelease:
      // The threshold is strict: with a panel 600 high, a drag of 200 springs back and one of 201
      // dismisses.
      if (dragging_) {
        dragging_ = false;
        // Dragged down by more than a third of its height: the person wants it gone.
        if (dragOffset_ > panel()->height() / 3) {
          dismiss();
        } else {
          dragOffset_ = 0;
          layoutPanel();
        }
      }
      return true;
    default:
      break;
    }
  }
  return ModalOverlay::eventFilter(object, event);
}

QCoro::Task<QVariant> showBottomSheet(QWidget *anchor,
                                      const std::function<void(BottomSheet &)> &build) {
  auto *sheet = new BottomSheet(anchor);
  // Runs before the first co_await, while the caller's function object is sure to be alive;
  // `build` is only a reference and may dangle once this coroutine has been suspended.
  build(*sheet);
  QVariant result = co_await awaitOverlay(sheet);
  co_return result;
}
