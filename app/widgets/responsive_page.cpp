/*
 * Places a single child in a centred column without using a layout. Padding and width limit come
 * from the window's size class, or the limit from a fixed maximum, and placeChild() turns them
 * into the child's geometry. Since no layout does this work, each cause of change has to call
 * placeChild() itself: a resize, a new maximum, a new window width or a layout request from the
 * child. The size hints report the same paddings to whatever holds the page.
 */
#include "widgets/responsive_page.h"

#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QResizeEvent>

namespace {
constexpr int topPadding = 16;
constexpr int bottomPadding = 24;
} // namespace

ResponsivePage::ResponsivePage(QWidget *child, std::optional<int> maxWidth, QWidget *parent)
    : QWidget(parent), child_(child), maxWidth_(maxWidth), tracker_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("responsivePage"));
  if (child_) {
    child_->setParent(this);
  }
  // The window can cross into another size class while this page keeps its size, and then no
  // resize event would come to update padding and cap.
  connect(tracker_, &WindowWidthTracker::windowWidthChanged, this, [this] {
    updateGeometry();
    placeChild();
  });
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ResponsivePage::setMaxWidth(std::optional<int> maxWidth) {
  maxWidth_ = maxWidth;
  updateGeometry();
  placeChild();
}

int ResponsivePage::padding() const {
  return responsivePadding(screenSizeOf(this));
}

int ResponsivePage::cap() const {
  return maxWidth_ ? *maxWidth_ : responsiveMaxContentWidth(screenSizeOf(this));
}

int ResponsivePage::childHeightFor(int childWidth, int available) const {
  if (!child_) {
    return 0;
  }
  // A child that wants to expand gets all the available height, but never less than its minimum.
  // With a minimum of 200 and 860 available it is 860 tall.
  if (child_->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) {
    return qMax(available, child_->minimumSizeHint().height());
  }
  const int wanted = child_->hasHeightForWidth() ? child_->heightForWidth(childWidth)
                                                 : child_->sizeHint().height();
  return qMax(wanted, child_->minimumSizeHint().height());
}

QSize ResponsivePage::sizeHint() const {
  const int pad = padding();
  const QSize hint = child_ ? child_->sizeHint() : QSize();
  return QSize(qMin(hint.width() + 2 * pad, cap()), hint.height() + topPadding + bottomPadding);
}

QSize ResponsivePage::minimumSizeHint() const {
  const int pad = padding();
  const QSize hint = child_ ? child_->minimumSizeHint() : QSize();
  return QSize(hint.width() + 2 * pad, hint.height() + topPadding + bottomPadding);
}

int ResponsivePage::heightForWidth(int width) const {
  const int childWidth = qMin(width, cap()) - 2 * padding();
  // Passing 0 as the available height makes an expanding child count with its minimum, so the page
  // does not ask for more than it needs.
  return childHeightFor(childWidth, 0) + topPadding + bottomPadding;
}

void ResponsivePage::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeChild();
}

bool ResponsivePage::event(QEvent *event) {
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    placeChild();
  }
  return QWidget::event(event);
}

void ResponsivePage::placeChild() {
  if (!child_) {
    return;
  }
  // In a window and page 1600 wide, the cap is 1360 and the padding 40. The child then starts at
  // (1600 - 1360) / 2 + 40 = 160 and is 1360 - 80 = 1280 wide.
  const int total = qMin(width(), cap());
  const int pad = padding();
  const int left = (width() - total) / 2 + pad;
  const int childWidth = qMax(0, total - 2 * pad);
  const int available = qMax(0, height() - topPadding - bottomPadding);
  child_->setGeometry(left, topPadding, childWidth, childHeightFor(childWidth, available));
}

ResponsiveForm::ResponsiveForm(QWidget *child, QWidget *parent)
    : ResponsivePage(child, formMaxWidth, parent) {
  setObjectName(QStringLiteral("responsiveForm"));
}
