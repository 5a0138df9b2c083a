/*
 * Draws a checkable pill whose look follows its checked, hovered, focused and enabled states. The
 * button base class holds the checked state and the text; this code adds the hover flag, the icon
 * and the painting. Width depends on whether an icon shows, so the size hint and the painting must
 * agree on the same spacing, and whatever changes the icon must also announce a new size.
 */
#include "widgets/chip.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"

#include <QPainter>

namespace {
constexpr int chipHeight = 32;
constexpr int chipIconSize = 18;
} // namespace

Chip::Chip(const QString &text, Kind kind, QWidget *parent) : QAbstractButton(parent), kind_(kind) {
  setObjectName(QStringLiteral("chip"));
  setText(text);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  enterPressesFocusedButtons();
  setProperty("focusRingRadius", theme::radii::chip);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  setFont(f);
  // Checking a filter chip that has no icon adds the check mark and so 20 pixels of width; without
  // this the layout would keep the old size.
  connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

void Chip::setIconName(const QString &iconName) {
  iconName_ = iconName;
  updateGeometry();
  update();
}

QSize Chip::sizeHint() const {
  const bool showsIcon = !iconName_.isEmpty() || (kind_ == Kind::filter && isChecked());
  const int text = fontMetrics().horizontalAdvance(this->text());
  // With 50 pixels of text this is 12 + 4 + 50 + 16 = 82 without an icon and 102 with one.
  return QSize(12 + (showsIcon ? chipIconSize + 6 : 4) + text + 16, chipHeight);
}

void Chip::enterEvent(QEnterEvent *event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void Chip::leaveEvent(QEvent *event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void Chip::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool on = isChecked();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = on ? withAlpha(colors::primary, 0.12) : color(colors::surface);
  // Hover tints only an unchecked chip, so a checked one keeps its stronger fill under the mouse.
  if (hovered_ && !on) {
    fill = withAlpha(colors::primary, 0.05);
  }
  p.setBrush(fill);
  QColor border = on ? color(colors::primary) : color(colors::outline);
  if (hasFocus()) {
    border = color(colors::primary);
  }
  p.setPen(QPen(border, hasFocus() ? 2 : 1));
  p.drawRoundedRect(box, radii::chip, radii::chip);

  const QColor ink =
      !isEnabled() ? color(colors::hint) : (on ? color(colors::primary) : color(colors::onSurface));
  int x = 12;
  // On a checked filter chip the check mark takes the place of its own icon, so there is one icon
  // at most.
  const QString icon = (kind_ == Kind::filter && on) ? QStringLiteral("check") : iconName_;
  if (!icon.isEmpty()) {
    p.setFont(materialIconFont(chipIconSize));
    p.setPen(ink);
    p.drawText(QRect(x, (chipHeight - chipIconSize) / 2, chipIconSize, chipIconSize),
               Qt::AlignCenter, materialIconText(icon));
    x += chipIconSize + 6;
  } else {
    x += 4;
  }
  p.setFont(font());
  p.setPen(ink);
  p.drawText(QRect(x, 0, width() - x - 12, chipHeight), Qt::AlignVCenter | Qt::AlignLeft, text());
}
