#include "widgets/material_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/circular_progress.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

bool onColouredBackground(MaterialButton::Kind kind) {
  return kind == MaterialButton::Kind::filled || kind == MaterialButton::Kind::danger;
}

} // namespace

QString MaterialButton::kindName(Kind kind) {
  switch (kind) {
  case Kind::filled:
    return QStringLiteral("filled");
  case Kind::outlined:
    return QStringLiteral("outlined");
  case Kind::text:
    return QStringLiteral("text");
  case Kind::danger:
    return QStringLiteral("danger");
  case Kind::tonal:
    return QStringLiteral("tonal");
  }
  return QStringLiteral("filled");
}

MaterialButton::MaterialButton(Kind kind, const QString &text, QWidget *parent)
    : QPushButton(text, parent), kind_(kind) {
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  CircularProgressMetrics ringMetrics;
  ringMetrics.diameter = 20;
  ring_ = new CircularProgress(ringMetrics, this);
  ring_->setObjectName(QStringLiteral("busyIndicator"));
  ring_->hide();
  setKind(kind);
}

void MaterialButton::setKind(Kind kind) {
  kind_ = kind;
  ::setKind(this, kindName(kind));
  // Filled and outlined buttons take the width their space allows; text buttons their label's.
  if (kind == Kind::text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  ring_->setColor(onColouredBackground(kind) ? theme::color(theme::colors::onPrimary)
                                             : theme::color(theme::colors::primary));
  applyIcon();
}

void MaterialButton::setIconName(const QString &iconName) {
  iconName_ = iconName;
  applyIcon();
}

void MaterialButton::applyIcon() {
  if (iconName_.isEmpty()) {
    setIcon(QIcon());
    return;
  }
  const QColor color = onColouredBackground(kind_) ? theme::color(theme::colors::onPrimary)
                                                   : theme::color(theme::colors::primary);
  setIcon(materialIcon(iconName_, color));
  setIconSize(QSize(20, 20));
}

void MaterialButton::setBusy(bool busy) {
  if (busy == busy_) {
    return;
  }
  busy_ = busy;
  if (busy_) {
    enabledBeforeBusy_ = isEnabled();
    setEnabled(false);
    setAccessibleDescription(QStringLiteral("Cargando"));
  } else {
    setEnabled(enabledBeforeBusy_);
    setAccessibleDescription(QString());
  }
  ring_->setVisible(busy_);
  placeRing();
  update();
}

void MaterialButton::resizeEvent(QResizeEvent *event) {
  QPushButton::resizeEvent(event);
  placeRing();
}

void MaterialButton::changeEvent(QEvent *event) {
  QPushButton::changeEvent(event);
  // A busy button stays disabled even if its screen enables it meanwhile; the wish is kept for
  // when the work ends.
  if (event->type() == QEvent::EnabledChange && busy_ && isEnabled()) {
    enabledBeforeBusy_ = true;
    setEnabled(false);
  }
}

void MaterialButton::placeRing() {
  const QSize size = ring_->sizeHint();
  ring_->setGeometry(
      QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void MaterialButton::paintEvent(QPaintEvent *event) {
  if (!busy_) {
    QPushButton::paintEvent(event);
    return;
  }
  // Busy: the button's box without its label or icon; the ring child draws on top. The
  // disabled look is not wanted on filled buttons, whose ring is white on green.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  if (onColouredBackground(kind_)) {
    option.state |= QStyle::State_Enabled;
  }
  painter.drawControl(QStyle::CE_PushButton, option);
}

MaterialButton *filledButton(const QString &text, const QString &objectName, QWidget *parent) {
  auto *b = new MaterialButton(MaterialButton::Kind::filled, text, parent);
  b->setObjectName(objectName);
  return b;
}

MaterialButton *outlinedButton(const QString &text, const QString &objectName, QWidget *parent) {
  auto *b = new MaterialButton(MaterialButton::Kind::outlined, text, parent);
  b->setObjectName(objectName);
  return b;
}

MaterialButton *textButton(const QString &text, const QString &objectName, QWidget *parent) {
  auto *b = new MaterialButton(MaterialButton::Kind::text, text, parent);
  b->setObjectName(objectName);
  return b;
}
