#include "screens/bookings/widgets/bookings_states.h"

#include "core/theme/app_theme.h"
#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "widgets/circular_progress.h"
#include "widgets/material_button.h"

#include <QLabel>
#include <QPalette>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

constexpr int maxErrorLines = 3;

QVBoxLayout *centredColumn(QWidget *owner) {
  auto *column = new QVBoxLayout(owner);
  column->setContentsMargins(theme::spacing::xxl, theme::spacing::xxxl, theme::spacing::xxl,
                             theme::spacing::xxxl);
  column->setSpacing(theme::spacing::md);
  column->setAlignment(Qt::AlignCenter);
  return column;
}

QLabel *iconLabel(const QString &name, QRgb role, QWidget *parent) {
  auto *icon = new QLabel(materialIconText(name), parent);
  icon->setFont(materialIconFont(bookings_style::stateIcon));
  QPalette palette = icon->palette();
  palette.setColor(QPalette::WindowText, theme::color(role));
  icon->setPalette(palette);
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

QLabel *centredText(const QString &text, theme::TextStyle style, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  setTextStyle(label, style);
  return label;
}

// The text cut after `lines` lines of `width`, the last one ending in an ellipsis.
QString cutToLines(const QString &text, const QFont &font, int width, int lines) {
  if (width <= 0) {
    return text;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  int count = 0;
  int lastStart = 0;
  bool more = false;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (count == lines) {
      more = true;
      break;
    }
    lastStart = line.textStart();
    ++count;
  }
  layout.endLayout();
  if (!more) {
    return text;
  }
  return text.left(lastStart) +
         QFontMetrics(font).elidedText(text.mid(lastStart), Qt::ElideRight, width);
}

} // namespace

BookingsEmptyState::BookingsEmptyState(const QString &iconName, const QString &title,
                                       const QString &message, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bookingsEmptyState"));
  auto *column = centredColumn(this);
  auto *icon = iconLabel(iconName, theme::bookings::emptyStateIcon, this);
  icon->setObjectName(QStringLiteral("emptyStateIcon"));
  column->addWidget(icon);
  title_ = centredText(title, theme::TextStyle::titleMedium, this);
  title_->setObjectName(QStringLiteral("emptyStateTitleLabel"));
  column->addWidget(title_);
  if (!message.isEmpty()) {
    message_ = centredText(message, theme::TextStyle::bodySmall, this);
    message_->setObjectName(QStringLiteral("emptyStateMessageLabel"));
    column->addWidget(message_);
  }
}

BookingsErrorState::BookingsErrorState(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bookingsErrorState"));
  auto *column = centredColumn(this);
  auto *icon = iconLabel(QStringLiteral("error_outline"), theme::colors::error, this);
  icon->setObjectName(QStringLiteral("errorStateIcon"));
  column->addWidget(icon);
  auto *title = centredText(QStringLiteral("Error al cargar"), theme::TextStyle::titleMedium, this);
  title->setObjectName(QStringLiteral("errorStateTitleLabel"));
  column->addWidget(title);
  error_ = centredText(QString(), theme::TextStyle::bodySmall, this);
  error_->setObjectName(QStringLiteral("errorStateTextLabel"));
  column->addWidget(error_);
  retry_ = outlinedButton(QStringLiteral("Reintentar"), QStringLiteral("retryButton"), this);
  retry_->setIconName(QStringLiteral("refresh"));
  retry_->setMinimumSize(bookings_style::retryMinWidth, bookings_style::retryMinHeight);
  connect(retry_, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
    if (onRetry) {
      onRetry();
    }
  });
  column->addWidget(retry_, 0, Qt::AlignHCenter);
}

void BookingsErrorState::setError(const QString &text) {
  text_ = text;
  error_->setToolTip(text);
  showError();
}

void BookingsErrorState::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  showError();
}

void BookingsErrorState::showError() {
  const int width = error_->width() > 0 ? error_->width() : contentsRect().width();
  error_->setText(cutToLines(text_, error_->font(), width, maxErrorLines));
}

BookingsLoadingState::BookingsLoadingState(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bookingsLoadingState"));
  auto *column = centredColumn(this);
  CircularProgressMetrics metrics;
  metrics.diameter = theme::sizes::loadingRing;
  metrics.stroke = theme::sizes::loadingRingStroke;
  auto *ring = new CircularProgress(metrics, this);
  ring->setObjectName(QStringLiteral("bookingsLoadingRing"));
  column->addWidget(ring, 0, Qt::AlignCenter);
}
