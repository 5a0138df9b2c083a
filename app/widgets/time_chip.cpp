/*
 * Draws a push button as a tinted, outlined chip and lays out an icon and a text label inside it.
 * The time is held by the label, not by the button's own text, so setValue must itself supply the
 * accessible name and the width that a button would otherwise take from its text.
 */
#include "widgets/time_chip.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The background is the amber accent at this opacity, twice it while pressed.
constexpr double tintOpacity = 0.18;
constexpr int chipHeight = 36;

} // namespace

TimeChip::TimeChip(QWidget *parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("timeChip"));
  setCursor(Qt::PointingHandCursor);
  setFlat(true);
  setFixedHeight(chipHeight);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::md, 0, theme::spacing::md, 0);
  row->setSpacing(theme::spacing::xs);
  auto *icon = new IconLabel(QStringLiteral("schedule"), theme::sizes::smallIcon - 2,
                             theme::color(theme::colors::onSurface), this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("timeChipText"));
  setTextStyle(text_, theme::TextStyle::labelLarge);
  for (QWidget *part : {static_cast<QWidget *>(icon), static_cast<QWidget *>(text_)}) {
    // Clicks on the icon or the text pass through to the button beneath.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  row->addWidget(icon);
  row->addWidget(text_);
}

void TimeChip::setValue(const QString &shown) {
  text_->setText(shown);
  setText(QString());
  setAccessibleName(shown);
  // QPushButton's size hint ignores a layout placed inside it, so the minimum width is taken from
  // the layout each time the value changes.
  setMinimumWidth(layout()->sizeHint().width());
}

// Replaces the button's own painting entirely; the icon and label are child widgets and paint
// themselves on top.
void TimeChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::radii::chip,
                      theme::radii::chip);
  const double tint = isDown() ? tintOpacity * 2 : tintOpacity;
  painter.fillPath(path, theme::withAlpha(theme::colors::secondary, tint));
  painter.setPen(QPen(theme::color(theme::colors::secondary), 1));
  painter.drawPath(path);
}
