/*
 * Shows one product with its name, subtitle and add button, and tells a tap from a long press. A
 * press on the button (seen through the event filter) or on the row itself starts one shared
 * timer. If the timer runs out first, the long-press callback runs and held_ is set. The release
 * then stops the timer and reads held_ to decide whether the button may still count a click.
 * update() must be called to fill the labels and set whether presses count.
 */
#include "screens/tabs/product_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "screens/tabs/product_catalog.h"
#include "widgets/material_button.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVBoxLayout>

ProductRow::ProductRow(std::function<void()> onTap, std::function<void()> onLongPress,
                       QWidget *parent)
    : QWidget(parent), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress)),
      title_(new QLabel(this)), subtitle_(new QLabel(this)),
      add_(new MaterialButton(MaterialButton::Kind::tonal, QStringLiteral("Agregar"), this)) {
  setObjectName(QStringLiteral("productRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_->setObjectName(QStringLiteral("productTitleLabel"));
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  subtitle_->setObjectName(QStringLiteral("productSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  add_->setObjectName(QStringLiteral("productAddButton"));
  row->addWidget(add_);
  hold_.setSingleShot(true);
  hold_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&hold_, &QTimer::timeout, this, [this] {
    // Set before the callback, so the release that follows finds the mark even if it arrives while
    // the callback runs.
    held_ = true;
    onLongPress_();
  });
  add_->installEventFilter(this);
  connect(add_, &QPushButton::clicked, this, [this] {
    if (enabled_) {
      onTap_();
    }
  });
}

void ProductRow::update(const ProductOut &product, bool enabled) {
  enabled_ = enabled;
  title_->setText(product.name);
  subtitle_->setText(productSubtitle(product));
  setStyleRole(subtitle_, isOutOfStock(product) ? theme::StyleRole::error : theme::StyleRole::none);
  add_->setEnabled(enabled);
  setAccessibleName(product.name);
  // A row disabled in the middle of a press must not fire the long press that was already
  // counting.
  if (!enabled) {
    hold_.stop();
  }
}

bool ProductRow::eventFilter(QObject *object, QEvent *event) {
  // The press goes on to the button, which still shows itself pressed; only a release after a long
  // press is held back. A short press leaves held_ false, so its release passes through and ends
  // in clicked.
  if (object == add_ && event->type() == QEvent::MouseButtonPress) {
    held_ = false;
    startHold();
  } else if (object == add_ && event->type() == QEvent::MouseButtonRelease && endHold()) {
    // The long press already asked the quantity: the release must not also charge one unit.
    add_->setDown(false);
    return true;
  }
  return QWidget::eventFilter(object, event);
}

void ProductRow::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    held_ = false;
    startHold();
  }
  QWidget::mousePressEvent(event);
}

void ProductRow::mouseReleaseEvent(QMouseEvent *event) {
  // The row has no tap of its own, so the answer is dropped; the call only stops the timer and
  // clears held_.
  endHold();
  QWidget::mouseReleaseEvent(event);
}

void ProductRow::startHold() {
  if (enabled_) {
    hold_.start();
  }
}

bool ProductRow::endHold() {
  hold_.stop();
  const bool wasHeld = held_;
  held_ = false;
  return wasHeld;
}
