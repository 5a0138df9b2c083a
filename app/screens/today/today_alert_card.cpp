/*
 * Shows one alert and turns clicks on its two buttons into signals. The constructor builds the
 * widgets once and ends in setValue, which applies everything that depends on the alert, so a card
 * can take a new value later without being rebuilt. The button handlers read the stored value_ at
 * click time and thus report the alert currently shown.
 */
#include "screens/today/today_alert_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/status_colors.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One colour serves both fill and border, at two opacities. The right padding is 8 against 14 on
// the left, on the side where the close button sits.
CardMetrics tintedMetrics(QRgb color) {
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::withAlpha(color, theme::status::cardTintOpacity);
  metrics.border = theme::withAlpha(color, theme::status::cardBorderOpacity);
  metrics.padding = QMargins(14, 12, 8, 12);
  return metrics;
}

} // namespace

TodayAlertCard::TodayAlertCard(const today::AlertCardValue &value, QWidget *parent)
    : CardFrame(tintedMetrics(value.color), parent),
      icon_(new IconLabel(value.iconName, theme::sizes::icon, theme::color(value.color), this)),
      title_(new QLabel(this)), body_(new QLabel(this)),
      action_(new MaterialButton(theme::ButtonKind::text, QString(), this)),
      dismiss_(new QToolButton(this)) {
  setObjectName(QStringLiteral("todayAlertCard"));
  auto *row = new QHBoxLayout(this);
  row->setSpacing(theme::spacing::md);
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_->setObjectName(QStringLiteral("todayAlertTitle"));
  // Plain text keeps markup-like characters in a title from being rendered as rich text, which
  // QLabel would otherwise detect by itself.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  body_->setObjectName(QStringLiteral("todayAlertBody"));
  body_->setTextFormat(Qt::PlainText);
  body_->setWordWrap(true);
  setTextStyle(body_, theme::TextStyle::bodySmall);
  setMuted(body_);
  texts->addWidget(title_);
  texts->addWidget(body_);
  row->addLayout(texts, 1);
  action_->setObjectName(QStringLiteral("todayAlertActionButton"));
  row->addWidget(action_, 0, Qt::AlignVCenter);
  dismiss_->setObjectName(QStringLiteral("todayAlertSilenceButton"));
  setKind(dismiss_, theme::ButtonKind::icon);
  dismiss_->setIcon(materialIcon(QStringLiteral("close")));
  dismiss_->setToolTip(QStringLiteral("Silenciar 7 días"));
  dismiss_->setAccessibleName(QStringLiteral("Silenciar 7 días"));
  row->addWidget(dismiss_, 0, Qt::AlignVCenter);
  connect(action_, &QAbstractButton::clicked, this,
          [this] { emit actionRequested(value_.actionRoute); });
  connect(dismiss_, &QAbstractButton::clicked, this, [this] {
    // Dereferencing an empty optional is undefined, so the check stays even though setValue hides
    // the button when there is no key.
    if (value_.silenceKey)
      emit silenceRequested(*value_.silenceKey, value_.over);
  });
  setValue(value);
}

void TodayAlertCard::setValue(const today::AlertCardValue &value) {
  value_ = value;
  setMetrics(tintedMetrics(value.color));
  icon_->setIconName(value.iconName);
  icon_->setColor(theme::color(value.color));
  title_->setText(value.title);
  body_->setText(value.body);
  action_->setText(value.actionLabel);
  // Both parts are needed: a label without a route, or a route without a label, hides the button.
  action_->setVisible(!value.actionLabel.isEmpty() && !value.actionRoute.isEmpty());
  dismiss_->setVisible(value.silenceKey.has_value());
  setAccessibleName(value.title);
}
