/*
 * Draws one line of the transfers list: a badge, a title over a caption, an amount and a chevron.
 * The constructor places the widgets, and setLine() fills them and decides which are visible, both
 * at first and whenever the row is reused for newer data.
 */
#include "screens/today/today_transfer_row.h"

#include "core/theme/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/icon_badge.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int badgeDiameter = 32;

ElidedLabel *elidedLabel(QWidget *parent) {
  auto *label = new ElidedLabel(parent);
  label->setTextFormat(Qt::PlainText);
  // A long name gives way to the amount instead of widening the panel.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

} // namespace

// The badge takes its icon and color from the line here, and setLine() at the end sets them again
// with the rest, so later changes follow the same path.
TodayTransferRow::TodayTransferRow(const today::TransferLine &line, QWidget *parent)
    : TodayListRow(parent),
      badge_(new IconBadge(line.iconName, theme::color(line.color), badgeDiameter, this)),
      title_(elidedLabel(this)), caption_(elidedLabel(this)), amount_(new QLabel(this)),
      chevron_(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::smallIcon,
                             theme::color(theme::colors::secondaryText), this)) {
  setObjectName(QStringLiteral("todayTransferRow"));
  QHBoxLayout *content = row();
  content->addWidget(badge_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  setTextStyle(caption_, theme::TextStyle::bodySmall);
  setMuted(caption_);
  texts->addWidget(title_);
  texts->addWidget(caption_);
  content->addLayout(texts, 1);
  amount_->setTextFormat(Qt::PlainText);
  setTextStyle(amount_, theme::TextStyle::titleSmall);
  content->addWidget(amount_);
  content->addWidget(chevron_);
  setLine(line);
}

// Each call must set both content and visibility, because the row may have shown a different line
// before. An empty caption or amount hides its label, so it takes no room in the layout.
void TodayTransferRow::setLine(const today::TransferLine &line) {
  line_ = line;
  badge_->setColor(theme::color(line.color));
  badge_->setIconName(line.iconName);
  title_->setFullText(line.title);
  caption_->setFullText(line.caption);
  caption_->setVisible(!line.caption.isEmpty());
  amount_->setText(line.amount);
  amount_->setVisible(!line.amount.isEmpty());
  // The chevron and the tappable state follow the same flag, so a row looks clickable exactly when
  // it opens the inbox.
  chevron_->setVisible(line.opensInbox);
  setTappable(line.opensInbox);
  setAccessibleName(line.title + QStringLiteral(", ") + line.caption);
}
