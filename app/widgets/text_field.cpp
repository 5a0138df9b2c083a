/*
 * Paints an outlined box and places a line edit, label, prefix, supporting line and optional icons
 * on it by hand, without a layout object. Text and focus changes go to updateFloating, which
 * decides whether the label floats and moves floatProgress_ between 0 and 1, at once or animated.
 * layoutParts derives the geometry from that progress and from the parts present, so code that
 * adds, shows or hides a part must lead there. An error takes precedence over both the helper text
 * and the focus colour.
 */
#include "widgets/text_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_label.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int boxHeight = theme::sizes::fieldHeight;
constexpr int sidePadding = 16;
constexpr int iconSize = 22;
constexpr int supportingHeight = 18;
} // namespace

TextField::TextField(const QString &label, QWidget *parent) : QWidget(parent), labelText_(label) {
  setObjectName(QStringLiteral("textField"));
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::IBeamCursor);

  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("textFieldInput"));
  setStyleRole(edit_, theme::StyleRole::fieldInput);
  edit_->setFrame(false);
  edit_->setAccessibleName(label);
  // Focus events go to the edit, not to this wrapper, yet the label and the border depend on them.
  edit_->installEventFilter(this);
  // The wrapper refuses focus itself; the proxy sends setFocus calls on the field to the edit.
  setFocusProxy(edit_);

  label_ = new QLabel(label, this);
  label_->setObjectName(QStringLiteral("textFieldLabel"));
  label_->setTextFormat(Qt::PlainText);
  // The resting label covers part of the box, so clicks must fall through it for the field to gain
  // focus.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  prefix_ = new QLabel(this);
  prefix_->setObjectName(QStringLiteral("textFieldPrefix"));
  prefix_->setTextFormat(Qt::PlainText);
  prefix_->hide();
  supporting_ = new QLabel(this);
  supporting_->setObjectName(QStringLiteral("textFieldSupportingLabel"));
  supporting_->setTextFormat(Qt::PlainText);
  setStyleRole(supporting_, theme::StyleRole::helper);
  supporting_->hide();

  floatAnimation_.setDuration(theme::durations::fieldLabel);
  floatAnimation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&floatAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
    floatProgress_ = v.toDouble();
    layoutParts();
  });
  // The label state is updated before the signal goes out, so listeners see isLabelFloating match
  // the new text.
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString &text) {
    updateFloating(true);
    emit textChanged(text);
  });
  connect(edit_, &QLineEdit::textEdited, this, &TextField::textEdited);
  connect(edit_, &QLineEdit::returnPressed, this, &TextField::returnPressed);
  // Sets the initial state without animation and does the first layout, so it needs the parts
  // created above.
  updateFloating(false);
}

void TextField::setLabel(const QString &label) {
  labelText_ = label;
  label_->setText(label);
  edit_->setAccessibleName(label);
}

void TextField::setHint(const QString &hint) {
  hint_ = hint;
  updateFloating(false);
}

void TextField::setHelperText(const QString &helper) {
  helper_ = helper;
  updateSupporting();
}

void TextField::setErrorText(const QString &error) {
  error_ = error;
  // One label serves both helper and error, so its style role has to change with the text it
  // carries.
  setStyleRole(supporting_, error_.isEmpty() ? theme::StyleRole::helper : theme::StyleRole::error);
  edit_->setAccessibleDescription(error_.isEmpty() ? helper_ : error_);
  updateSupporting();
  // The border colour comes from hasError in paintEvent, so the box must be repainted as well.
  update();
}

void TextField::updateSupporting() {
  const QString text = error_.isEmpty() ? helper_ : error_;
  supporting_->setText(text);
  supporting_->setVisible(!text.isEmpty());
  // While an error stands, the description set by setErrorText is kept, so changing the helper
  // does not hide the error from assistive technology.
  if (error_.isEmpty()) {
    edit_->setAccessibleDescription(helper_);
  }
  // Showing or hiding the line changes sizeHint, and the parent's layout has to be told.
  updateGeometry();
  layoutParts();
}

void TextField::setPrefix(const QString &prefix) {
  prefix_->setText(prefix);
  // Until the label floats, it rests where the prefix would appear; updateFloating reveals the
  // prefix later.
  prefix_->setVisible(!prefix.isEmpty() && floating_);
  layoutParts();
}

void TextField::setLeadingIcon(const QString &iconName) {
  if (!leading_) {
    leading_ = new IconLabel(iconName, iconSize, theme::color(theme::colors::secondaryText), this);
    leading_->setObjectName(QStringLiteral("textFieldLeadingIcon"));
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    leading_->show();
  } else {
    leading_->setIconName(iconName);
  }
  layoutParts();
}

QToolButton *TextField::setTrailingAction(const QString &iconName, const QString &tooltip,
                                          const std::function<void()> &onClick) {
  if (!trailing_) {
    trailing_ = new QToolButton(this);
    trailing_->setObjectName(QStringLiteral("textFieldTrailingButton"));
    setKind(trailing_, theme::ButtonKind::icon);
    trailing_->setCursor(Qt::PointingHandCursor);
    trailing_->setIconSize(QSize(iconSize, iconSize));
    trailing_->setFocusPolicy(Qt::TabFocus);
    trailing_->show();
  }
  // Drops the previous action, as otherwise one click would run the old and the new callback. It
  // also removes any other connection made to this button's clicked signal.
  disconnect(trailing_, &QToolButton::clicked, nullptr, nullptr);
  trailing_->setIcon(materialIcon(iconName, theme::color(theme::colors::secondaryText)));
  trailing_->setToolTip(tooltip);
  trailing_->setAccessibleName(tooltip);
  // The callback is captured by copy because the reference may be gone by the time of the click.
  // It must hold a target, since calling an empty std::function throws.
  connect(trailing_, &QToolButton::clicked, this, [onClick] { onClick(); });
  layoutParts();
  return trailing_;
}

void TextField::setPasswordToggle() {
  edit_->setEchoMode(QLineEdit::Password);
  // Derives icon and tooltip from the edit's echo mode instead of a separate flag, so the two
  // cannot drift apart inside the toggle.
  const auto refresh = [this] {
    // The crossed-out eye while the text is hidden, the open eye while it is shown.
    const bool hidden = isTextHidden();
    trailing_->setIcon(
        materialIcon(hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                     theme::color(theme::colors::secondaryText)));
    const QString tip =
        hidden ? QStringLiteral("Mostrar contraseña") : QStringLiteral("Ocultar contraseña");
    trailing_->setToolTip(tip);
    trailing_->setAccessibleName(tip);
  };
  setTrailingAction(QStringLiteral("visibility_off"), QString(), [this, refresh] {
    edit_->setEchoMode(isTextHidden() ? QLineEdit::Normal : QLineEdit::Password);
    refresh();
  });
  trailing_->setObjectName(QStringLiteral("passwordToggleButton"));
  // Fills in the tooltip left empty above; it uses trailing_, so it must follow setTrailingAction.
  refresh();
}

QSize TextField::sizeHint() const {
  // The supporting line adds 18 + 4 = 22 pixels. Asking for visibility relative to this field
  // gives the right height even before the window is shown.
  return QSize(280, boxHeight + (supporting_->isVisibleTo(this) ? supportingHeight + 4 : 0));
}

QSize TextField::minimumSizeHint() const {
  return QSize(120, sizeHint().height());
}

QRect TextField::boxRect() const {
  return QRect(0, 0, width(), boxHeight);
}

bool TextField::eventFilter(QObject *object, QEvent *event) {
  if (object == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // Qt switches the focus widget before sending these events, so hasFocus already gives the new
    // state.
    updateFloating(true);
    update();
  }
  return QWidget::eventFilter(object, event);
}

void TextField::mousePressEvent(QMouseEvent *event) {
  edit_->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

void TextField::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    update();
  }
}

void TextField::updateFloating(bool animate) {
  const bool floating = edit_->hasFocus() || !edit_->text().isEmpty();
  // The hint waits until the label has floated; in a resting field the two would overlap.
  edit_->setPlaceholderText(floating ? hint_ : QString());
  prefix_->setVisible(!prefix_->text().isEmpty() && floating);
  // With no change and no animation running, as when a second character is typed, the progress is
  // snapped and the parts laid out again. During an animation the code goes on and restarts from
  // the current progress.
  if (floating == floating_ && floatAnimation_.state() != QAbstractAnimation::Running) {
    floatProgress_ = floating ? 1 : 0;
    layoutParts();
    return;
  }
  floating_ = floating;
  floatAnimation_.stop();
  // A field that is not visible jumps to its end state, so one filled before it is shown appears
  // with the label already up.
  if (animate && isVisible()) {
    floatAnimation_.setStartValue(floatProgress_);
    floatAnimation_.setEndValue(floating ? 1.0 : 0.0);
    floatAnimation_.start();
  } else {
    floatProgress_ = floating ? 1 : 0;
    layoutParts();
  }
}

void TextField::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void TextField::layoutParts() {
  int left = sidePadding;
  if (leading_) {
    // The icon spans x 14 to 36, and the content start moves from 16 to 48.
    leading_->setGeometry(left - 2, (boxHeight - iconSize) / 2, iconSize, iconSize);
    left += iconSize + 10;
  }
  int right = width() - sidePadding;
  if (trailing_) {
    const int side = 40;
    trailing_->setGeometry(width() - side - 6, (boxHeight - side) / 2, side, side);
    // The button starts 46 pixels from the right edge, so the content stops 2 pixels before it.
    right = width() - side - 8;
  }
  // The label goes from the middle of the box (resting) to its upper part (floating), and its
  // text from 16 to 12 pixels.
  const double t = floatProgress_;
  QFont labelFont = font();
  // Adding 0.5 before the cut to int rounds to the nearest pixel: at t = 0.6, 13.6 becomes 14.1
  // and gives 14.
  labelFont.setPixelSize(int(16 - 4 * t + 0.5));
  label_->setFont(labelFont);
  QString state = QStringLiteral("rest");
  if (hasError()) {
    state = QStringLiteral("error");
  } else if (edit_->hasFocus()) {
    state = QStringLiteral("focus");
  }
  setStyleProperty(label_, "state", state);
  // Measured after the font is set, because the height depends on the pixel size of this step.
  const int labelHeight = label_->sizeHint().height();
  const int restingY = (boxHeight - labelHeight) / 2;
  const int floatingY = 7;
  // Moves linearly between the two heights: from a resting y of 18, t = 0.5 gives 12.5, cut to 12.
  // qMax keeps the width from going negative in a narrow field.
  label_->setGeometry(left, int(restingY + (floatingY - restingY) * t), qMax(0, right - left),
                      labelHeight);

  const int inputTop = 24;
  const int inputHeight = boxHeight - inputTop - 8;
  int inputLeft = left;
  // isHidden reads the prefix's own flag, so its room is reserved even before the window is shown.
  if (!prefix_->isHidden()) {
    const int w = prefix_->sizeHint().width();
    prefix_->setGeometry(inputLeft, inputTop, w, inputHeight);
    inputLeft += w;
  }
  edit_->setGeometry(inputLeft, inputTop, qMax(0, right - inputLeft), inputHeight);
  supporting_->setGeometry(sidePadding, boxHeight + 4, width() - 2 * sidePadding, supportingHeight);
}

void TextField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool focused = edit_->hasFocus();
  QColor border = theme::color(theme::colors::outline);
  double width = 1;
  if (hasError()) {
    border = theme::color(theme::colors::error);
  } else if (focused) {
    border = theme::color(theme::colors::primary);
    width = 2;
  }
  p.setPen(QPen(border, width));
  p.setBrush(theme::color(theme::colors::surface));
  // A pen is centred on its path, so insetting by half its width, 0.5 or 1 pixel, keeps the whole
  // border inside the box.
  const QRectF box = QRectF(boxRect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
  p.drawRoundedRect(box, theme::radii::field, theme::radii::field);
}
