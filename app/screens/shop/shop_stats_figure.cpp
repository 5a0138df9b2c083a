#include "screens/shop/shop_stats_figure.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The smallest the value is written.
constexpr int smallestPixelSize = 10;

} // namespace

ShopStatsFigure::ShopStatsFigure(const QString &label, const QString &objectName, QWidget *parent)
    : QWidget(parent), value_(new QLabel()) {
  setObjectName(objectName);
  auto *caption = new QLabel(label);
  setTextStyle(caption, theme::TextStyle::labelMedium);
  setStyleRole(caption, theme::StyleRole::helper);
  // Its type is set here and not by a text style: the style sheet's rule would undo the fitting.
  QFont bold = theme::font(theme::TextStyle::headlineSmall);
  bold.setBold(true);
  value_->setFont(bold);
  value_->setObjectName(objectName + QStringLiteral("Value"));
  largest_ = bold.pixelSize() > 0 ? bold.pixelSize() : 24;
  // The value takes the card's width and no more: its type shrinks instead.
  value_->setMinimumWidth(0);
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  column->addWidget(caption);
  column->addWidget(value_);
}

void ShopStatsFigure::setValue(const QString &value) {
  if (value_->text() != value) {
    value_->setText(value);
    fit();
  }
}

QString ShopStatsFigure::value() const {
  return value_->text();
}

void ShopStatsFigure::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  fit();
}

void ShopStatsFigure::fit() {
  QFont font = value_->font();
  int size = largest_;
  font.setPixelSize(size);
  const int room = std::max(1, width());
  while (size > smallestPixelSize && QFontMetrics(font).horizontalAdvance(value_->text()) > room) {
    font.setPixelSize(--size);
  }
  value_->setFont(font);
}
