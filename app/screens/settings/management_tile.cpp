#include "screens/settings/management_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/management_items.h"
#include "screens/settings/settings_style.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

CardMetrics panelMetrics() {
  CardMetrics metrics;
  metrics.radius = settings_style::tileRadius;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md, theme::spacing::md);
  return metrics;
}

// The square behind the icon: the accent, faint, with no outline.
QWidget *iconSquare(const ManagementItem &item) {
  CardMetrics metrics;
  metrics.radius = settings_style::iconSquareRadius;
  metrics.borderWidth = 0;
  QColor tint = item.accent;
  tint.setAlphaF(settings_style::iconTintOpacity);
  metrics.background = tint;
  metrics.padding = QMargins();
  auto *square = new CardFrame(metrics);
  square->setFixedSize(settings_style::iconSquare, settings_style::iconSquare);
  auto *layout = new QVBoxLayout(square);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new IconLabel(item.iconName, settings_style::iconSize, item.accent), 0,
                    Qt::AlignCenter);
  return square;
}

} // namespace

ManagementTile::ManagementTile(const ManagementItem &item, std::function<void()> onTap,
                               QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("managementTile"));
  setAccessibleName(item.title);
  auto *panel = new CardFrame(panelMetrics());
  auto *row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);
  row->addWidget(iconSquare(item), 0, Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addStretch(1);
  auto *title = new ElidedLabel(panel);
  title->setObjectName(QStringLiteral("managementTileTitleLabel"));
  title->setTextFormat(Qt::PlainText);
  title->setFullText(item.title);
  setStyleRole(title, theme::StyleRole::cardTitle);
  texts->addWidget(title);
  auto *subtitle = new ElidedLabel(panel);
  subtitle->setObjectName(QStringLiteral("managementTileSubtitleLabel"));
  subtitle->setTextFormat(Qt::PlainText);
  subtitle->setMaxLines(2);
  subtitle->setFullText(item.subtitle);
  setTextStyle(subtitle, theme::TextStyle::bodySmall);
  texts->addWidget(subtitle);
  texts->addStretch(1);
  row->addLayout(texts, 1);
  row->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::icon,
                               theme::color(theme::colors::hint)),
                 0, Qt::AlignVCenter);

  auto *press = new TapScale(panel, std::move(onTap), this);
  press->setObjectName(QStringLiteral("managementTileTapScale"));
  press->setAccessibleName(item.title);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(press);
}
