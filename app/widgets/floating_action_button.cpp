/*
 * Paints a button that floats over its page outside any layout, so it sizes and places itself. The
 * widget is larger than the visible button by the shadow's room on each side, and sizing, placing
 * and painting all count that room in. An event filter on the page moves the button back to the
 * corner after a resize and raises it above new children.
 */
#include "widgets/floating_action_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

// The accessible name must be set before the resize, because an extended button measures it to
// find its width. Without a page there is no corner to follow, so the button is neither placed nor
// raised.
FloatingActionButton::FloatingActionButton(const QString &iconName, const QString &label,
                                           QWidget *page, const FabMetrics &metrics)
    : QPushButton(page), iconName_(iconName), metrics_(metrics) {
  setObjectName(QStringLiteral("floatingActionButton"));
  setToolTip(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_TranslucentBackground, true);
  resize(sizeHint());
  if (page) {
    page->installEventFilter(this);
    place();
    raise();
  }
}

// The foreground and the other metrics stay as given at construction, so the new background has to
// suit the same icon colour.
void FloatingActionButton::setLook(const QString &iconName, const QColor &background,
                                   const QString &label) {
  iconName_ = iconName;
  metrics_.background = background;
  setToolTip(label);
  setAccessibleName(label);
  update();
}

QSize FloatingActionButton::sizeHint() const {
  const int side = metrics_.size + 2 * metrics_.shadow;
  if (!metrics_.extended) {
    return {side, side};
  }
  // With the default padding, gap and shadow, a 24 px icon and a label 80 wide need 2 * 20 + 24 +
  // 10 + 80 + 2 * 6 = 166.
  const int label = QFontMetrics(labelFont()).horizontalAdvance(accessibleName());
  return {2 * metrics_.extendedPaddingX + metrics_.iconSize + metrics_.extendedGap + label +
              2 * metrics_.shadow,
          side};
}

QFont FloatingActionButton::labelFont() const {
  QFont font = theme::font(theme::TextStyle::labelLarge);
  font.setWeight(QFont::DemiBold);
  return font;
}

QRect FloatingActionButton::buttonRect() const {
  return rect().adjusted(metrics_.shadow, metrics_.shadow, -metrics_.shadow, -metrics_.shadow);
}

bool FloatingActionButton::eventFilter(QObject *object, QEvent *event) {
  if (object == parentWidget() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
    // Children added later would cover it; the button stays on top of its page.
    place();
    raise();
  }
  // The event is only watched: the base class's answer is returned, so the page still handles its
  // own resize.
  return QPushButton::eventFilter(object, event);
}

void FloatingActionButton::place() {
  const QWidget *page = parentWidget();
  if (!page) {
    return;
  }
  const QSize size = sizeHint();
  // The margin is measured to the painted button, not to the shadow's room.
  const int inset = metrics_.margin - metrics_.shadow;
  // With a margin of 16 and a shadow of 6 the inset is 10. On a page 400 wide, a widget 68 wide
  // starts at 322 and its painted part ends at 322 + 68 - 6 = 384, which is 16 from the edge.
  move(page->width() - size.width() - inset,
       page->height() - size.height() - inset - metrics_.lift);
}

void FloatingActionButton::enterEvent(QEnterEvent *event) {
  hovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void FloatingActionButton::leaveEvent(QEvent *event) {
  hovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

void FloatingActionButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF button = buttonRect();
  // A soft shadow a little below the button: rings of fading opacity.
  p.setPen(Qt::NoPen);
  // The widest ring comes first and faintest: with a shadow of 6 it has 1/6 of the shadow colour's
  // opacity, and the narrowest has all of it. The rings overlap, so the shadow darkens towards the
  // button. A shadow of 0 skips the loop and with it the division.
  for (int step = metrics_.shadow; step > 0; --step) {
    QColor ring = metrics_.shadowColor;
    ring.setAlphaF(ring.alphaF() * float(metrics_.shadow - step + 1) / float(metrics_.shadow));
    p.setBrush(ring);
    const QRectF spread = button.adjusted(-step, -step + 2, step, step + 2);
    p.drawRoundedRect(spread, metrics_.radius + step, metrics_.radius + step);
  }
  QColor fill = metrics_.background;
  // Disabled is tested first, so a pointer resting on a disabled button does not darken it.
  if (!isEnabled()) {
    fill.setAlphaF(0.38f);
  } else if (isDown() || hovered_ || hasFocus()) {
    fill = fill.darker(112);
  }
  p.setBrush(fill);
  p.drawRoundedRect(button, metrics_.radius, metrics_.radius);
  const QIcon icon = materialIcon(iconName_, metrics_.foreground);
  const QRect iconRect(QPoint(0, 0), QSize(metrics_.iconSize, metrics_.iconSize));
  if (!metrics_.extended) {
    icon.paint(&p, QRect(button.center().toPoint() - iconRect.center(), iconRect.size()));
    return;
  }
  const QPoint iconAt(int(button.left()) + metrics_.extendedPaddingX,
                      int(button.center().y()) - metrics_.iconSize / 2);
  icon.paint(&p, QRect(iconAt, iconRect.size()));
  p.setPen(metrics_.foreground);
  p.setFont(labelFont());
  const double textLeft = iconAt.x() + metrics_.iconSize + metrics_.extendedGap;
  // At the hinted size, what remains between the gap and the right padding is exactly the label's
  // measured width.
  const QRectF text(textLeft, button.top(), button.right() - metrics_.extendedPaddingX - textLeft,
                    button.height());
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, accessibleName());
}
