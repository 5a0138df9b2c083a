/*
 * Draws an animated on/off switch and sets it in a row with texts and a busy ring. The checked
 * state lives only in the switch's button base: its toggled signal starts the thumb's slide, and
 * the tile reads, writes and forwards that same state. A click on the switch, a click on the row
 * and a setChecked call that changes the state therefore all surface as the tile's toggled signal.
 */
#include "widgets/switch_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/circular_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

Switch::Switch(QWidget *parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("switch"));
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Round at its ends, as its track is: the ring's corners stop at half its height.
  setProperty("focusRingRadius", theme::sizes::buttonHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  slide_.setDuration(120);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
    position_ = v.toDouble();
    update();
  });
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    // Starting from the current position lets a toggle in mid-slide turn back without a jump:
    // switched off at 0.6, the thumb runs from 0.6 to 0.
    slide_.stop();
    slide_.setStartValue(position_);
    slide_.setEndValue(on ? 1.0 : 0.0);
    slide_.start();
  });
}

// Colours and thumb size follow isChecked at once; only the thumb's centre follows the animated
// position_.
void Switch::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The off state's 2-pixel outline is centred on the track's edge, so this inset keeps its outer
  // half inside the widget.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double r = track.height() / 2;
  const bool on = isChecked();
  p.setPen(on ? Qt::NoPen : QPen(color(colors::hint), 2));
  p.setBrush(on ? color(isEnabled() ? colors::primary : colors::outline) : color(colors::outline));
  p.drawRoundedRect(track, r, r);
  const double thumb = on ? track.height() - 8 : track.height() - 14;
  // At the 52 by 32 size hint the track is 50 by 30 and r is 15, so the centre travels from x 16
  // to x 36.
  const double cx = track.left() + r + position_ * (track.width() - 2 * r);
  p.setPen(Qt::NoPen);
  p.setBrush(on ? color(colors::onPrimary) : color(colors::hint));
  p.drawEllipse(QPointF(cx, track.center().y()), thumb / 2, thumb / 2);
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(colors::primary, 0.5), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r + 1, r + 1);
  }
}

SwitchTile::SwitchTile(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("switchTile"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(12);
  busy_ = new CircularProgress(CircularProgressMetrics{.diameter = theme::sizes::buttonRing}, this);
  busy_->setObjectName(QStringLiteral("switchTileBusyIndicator"));
  busy_->hide();
  row->addWidget(busy_, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(2);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("switchTileTitleLabel"));
  setTextStyle(title_, theme::TextStyle::bodyLarge);
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  subtitle_ = new QLabel(subtitle, this);
  subtitle_->setObjectName(QStringLiteral("switchTileSubtitleLabel"));
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  subtitle_->setVisible(!subtitle.isEmpty());
  titleRow_ = new QHBoxLayout();
  titleRow_->setSpacing(4);
  titleRow_->addWidget(title_, 1);
  texts->addLayout(titleRow_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  switch_ = new Switch(this);
  // paintEvent draws no text, so the title shows only in the tile's label.
  switch_->setText(title);
  switch_->setAccessibleName(title);
  switch_->setAccessibleDescription(subtitle);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  connect(switch_, &QAbstractButton::toggled, this, &SwitchTile::toggled);
}

bool SwitchTile::isChecked() const {
  return switch_->isChecked();
}
void SwitchTile::setChecked(bool checked) {
  switch_->setChecked(checked);
}

void SwitchTile::setBusy(bool busy) {
  busy_->setVisible(busy);
}

bool SwitchTile::isBusy() const {
  // isHidden reads the ring's own flag, so this is right even while the tile or its window is not
  // on screen; isVisible would then say false.
  return !busy_->isHidden();
}

void SwitchTile::setSubtitle(const QString &subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
  switch_->setAccessibleDescription(subtitle);
}

void SwitchTile::setTitleTrailing(QWidget *trailing) {
  // The widget is used unchecked and must not be null.
  trailing->setParent(this);
  // A wrapped label asks for about half its width, which would break a short title in two
  // beside the trailing widget: the title keeps one line and gives way only when room runs out.
  title_->setWordWrap(false);
  // An explicit minimum overrides the label's own minimum size hint, which lets the layout squeeze
  // the title below its full one-line width.
  title_->setMinimumWidth(1);
  // The stretch moves from the title to the spacer added at the end, so the trailing widget sits
  // beside the title instead of at the far side.
  titleRow_->setStretch(0, 0);
  titleRow_->addWidget(trailing, 0, Qt::AlignVCenter);
  titleRow_->addStretch(1);
}

void SwitchTile::mouseReleaseEvent(QMouseEvent *event) {
  // The enabled check is needed because toggle() changes a disabled button too. A release outside
  // the row does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      switch_->isEnabled()) {
    switch_->toggle();
  }
  QWidget::mouseReleaseEvent(event);
}
