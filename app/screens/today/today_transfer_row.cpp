#include "screens/today/today_transfer_row.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_activation.h"
#include "widgets/icon_badge.h"
#include "widgets/icon_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int badgeDiameter = 32;

QLabel *elidedLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  // A long name gives way to the amount instead of widening the panel.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

} // namespace

TodayTransferRow::TodayTransferRow(const today::TransferLine &line, QWidget *parent)
    : QWidget(parent),
      badge_(new IconBadge(line.iconName, theme::color(line.color), badgeDiameter, this)),
      title_(elidedLabel(this)), caption_(elidedLabel(this)), amount_(new QLabel(this)),
      chevron_(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::smallIcon,
                             theme::color(theme::colors::secondaryText), this)) {
  setObjectName(QStringLiteral("todayTransferRow"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(theme::spacing::sm);
  auto *divider = new QFrame(this);
  divider->setProperty("divider", QStringLiteral("horizontal"));
  outer->addWidget(divider);
  auto *row = new QHBoxLayout();
  outer->addLayout(row);
  row->setContentsMargins(0, 0, 0, theme::spacing::xs);
  row->setSpacing(theme::spacing::md);
  row->addWidget(badge_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  setTextStyle(caption_, theme::TextStyle::bodySmall);
  setMuted(caption_);
  texts->addWidget(title_);
  texts->addWidget(caption_);
  row->addLayout(texts, 1);
  amount_->setTextFormat(Qt::PlainText);
  setTextStyle(amount_, theme::TextStyle::titleSmall);
  row->addWidget(amount_);
  row->addWidget(chevron_);
  setLine(line);
}

void TodayTransferRow::setLine(const today::TransferLine &line) {
  line_ = line;
  badge_->setColor(theme::color(line.color));
  badge_->setIconName(line.iconName);
  title_->setText(line.title);
  caption_->setText(line.caption);
  caption_->setVisible(!line.caption.isEmpty());
  amount_->setText(line.amount);
  amount_->setVisible(!line.amount.isEmpty());
  chevron_->setVisible(line.opensInbox);
  setCursor(line.opensInbox ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(line.opensInbox ? Qt::StrongFocus : Qt::NoFocus);
  setAccessibleName(line.title + QStringLiteral(", ") + line.caption);
}

bool TodayTransferRow::event(QEvent *event) {
  if (line_.opensInbox && today::isActivation(this, event)) {
    emit activated();
    return true;
  }
  return QWidget::event(event);
}
