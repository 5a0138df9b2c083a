#include "widgets/material_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/application_filter.h"
#include "widgets/circular_progress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Enter and Return on a focused button press it, as Space does: one filter of the application
// serves every button of every window (tool buttons and Qt's own too), installed once.
class EnterPresses : public QObject {
public:
  explicit EnterPresses(QObject *application) : QObject(application) {}

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || object != QApplication::focusWidget()) {
      return false;
    }
    auto *button = qobject_cast<QAbstractButton *>(object);
    // A check box or a radio button keeps Space for its mark; Enter stays the form's.
    if (!button || button->inherits("QCheckBox") || button->inherits("QRadioButton")) {
      return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    if (!key->isAutoRepeat() && button->isEnabled()) {
      button->click();
    }
    return true;
  }
};

bool onColouredBackground(MaterialButton::Kind kind) {
  return kind == MaterialButton::Kind::filled || kind == MaterialButton::Kind::danger;
}

} // namespace

void enterPressesFocusedButtons() {
  installApplicationFilter<EnterPresses>(QStringLiteral("enterPressesFocusedButtons"));
}

MaterialButton::MaterialButton(Kind kind, const QString &text, QWidget *parent)
    : QPushButton(text, parent), kind_(kind) {
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  enterPressesFocusedButtons();
  setKind(kind);
}

void MaterialButton::setKind(Kind kind) {
  kind_ = kind;
  ::setKind(this, kind);
  // Filled and outlined buttons take the width their space allows; text buttons their label's.
  if (kind == Kind::text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  if (ring_) {
    ring_->setColor(ringColour());
  }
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
  setIconSize(QSize(theme::sizes::smallIcon, theme::sizes::smallIcon));
}

void MaterialButton::setBusy(bool busy) {
  if (busy == busy_) {
    return;
  }
  busy_ = busy;
  // Made on first use: most buttons are never busy, and a page should hold no idle rings.
  if (busy_ && !ring_) {
    CircularProgressMetrics ringMetrics;
    ringMetrics.diameter = theme::sizes::buttonRing;
    ringMetrics.color = ringColour();
    ring_ = new CircularProgress(ringMetrics, this);
    ring_->setObjectName(QStringLiteral("busyIndicator"));
  }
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

QColor MaterialButton::ringColour() const {
  return onColouredBackground(kind_) ? theme::color(theme::colors::onPrimary)
                                     : theme::color(theme::colors::primary);
}

void MaterialButton::placeRing() {
  if (!ring_) {
    return;
  }
  const QSize size = ring_->sizeHint();
  ring_->setGeometry(
      QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void MaterialButton::paintEvent(QPaintEvent *event) {
  if (!busy_) {
    QPushButton::paintEvent(event);
    paintFocusRing(this, theme::radii::button);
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
