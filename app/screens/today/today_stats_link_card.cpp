/*
 * Lays out a tappable card with an icon, a fixed title, a caption and a chevron. Only the caption
 * changes later, through setOccupancy().
 */
#include "screens/today/today_stats_link_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TodayStatsLinkCard::TodayStatsLinkCard(QWidget *parent)
    : TodayPanel(parent), caption_(new QLabel(this)) {
  setObjectName(QStringLiteral("todayStatsLink"));
  setTappable(true);
  setAccessibleName(QStringLiteral("Estadísticas completas"));
  auto *row = new QHBoxLayout();
  row->addWidget(
      new IconLabel(QStringLiteral("bar_chart"), 24, theme::color(theme::status::brand), this));
  auto *texts = new QVBoxLayout();
  auto *title = new QLabel(QStringLiteral("Estadísticas completas"), this);
  setTextStyle(title, theme::TextStyle::titleMedium);
  caption_->setObjectName(QStringLiteral("todayStatsCaption"));
  setTextStyle(caption_, theme::TextStyle::bodySmall);
  texts->addWidget(title);
  texts->addWidget(caption_);
  row->addLayout(texts, 1);
  row->addWidget(new IconLabel(QStringLiteral("chevron_right"), 24,
                               theme::color(theme::colors::secondaryText), this));
  column()->addLayout(row);
  // Gives the caption its general text, so the card is complete before an occupancy is known.
  setOccupancy(std::nullopt);
}

// Only a missing value selects the general text; zero counts as known and shows 0%. For 75 the
// caption starts "Ocupación de hoy: 75%": arg() replaces %1 and the percent sign after it stays as
// text.
void TodayStatsLinkCard::setOccupancy(std::optional<int> occupancyPct) {
  caption_->setText(occupancyPct
                        ? QStringLiteral("Ocupación de hoy: %1% · ingresos, no-shows y ranking")
                              .arg(*occupancyPct)
                        : QStringLiteral("Ingresos, ocupación, no-shows y ranking"));
}
