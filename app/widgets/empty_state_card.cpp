/*
 * Builds the whole card once, in the constructor: a column of icon tile, title, message and
 * optional action inside a CardFrame, with stretches around it that keep it in the middle. Later
 * changes go straight to the child widgets, such as the icon that the tile creates and icon_
 * points to.
 */
#include "widgets/empty_state_card.h"

#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The 56 x 56 pale-green tile that holds the card's icon.
class IconTile : public QWidget {
public:
  // The icon is a child of the tile, which paints only the rounded background; the layout centres
  // the 28 px icon in it.
  IconTile(const QString &iconName, QWidget *parent)
      : QWidget(parent),
        icon_(new IconLabel(iconName, 28, theme::color(theme::colors::primary), this)) {
    setFixedSize(56, 56);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon_, 0, Qt::AlignCenter);
  }

  IconLabel *icon() const { return icon_; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::withAlpha(theme::colors::primary, 0.10));
    p.drawRoundedRect(rect(), 18, 18);
  }

private:
  IconLabel *icon_;
};

} // namespace

EmptyStateCard::EmptyStateCard(const QString &iconName, const QString &title,
                               const QString &message, QWidget *action, QWidget *parent)
    : QWidget(parent), action_(action) {
  setObjectName(QStringLiteral("emptyStateCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);

  card_ = new CardFrame(CardMetrics::emptyState(), this);
  // Side margins count towards the limit only beyond a total of 56: 28 on each side gives exactly
  // 520, while 34 on each side gives 520 + 68 - 56 = 532. The margins must be read here, before
  // they are cleared below.
  card_->setMaximumWidth(520 + card_->contentsMargins().left() + card_->contentsMargins().right() -
                         56);
  card_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto *column = new QVBoxLayout(card_);
  // The padding and the shadow's room go to the layout, as in SectionCard: the style sheet
  // resets a frame's own contents margins when it polishes it.
  column->setContentsMargins(card_->contentsMargins());
  // Cleared only after the column has copied them: the other order would copy zeros, and leaving
  // them set would inset the content twice.
  card_->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *tile = new IconTile(iconName, card_);
  icon_ = tile->icon();
  column->addWidget(tile, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  title_ = new QLabel(title, card_);
  title_->setObjectName(QStringLiteral("emptyStateTitleLabel"));
  setStyleRole(title_, theme::StyleRole::emptyStateTitle);
  // Plain text keeps a title that contains markup from being rendered as rich text.
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignHCenter);
  title_->setWordWrap(true);
  column->addWidget(title_);
  column->addSpacing(6);
  message_ = new QLabel(message, card_);
  message_->setObjectName(QStringLiteral("emptyStateMessageLabel"));
  setStyleRole(message_, theme::StyleRole::emptyStateMessage);
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignHCenter);
  message_->setWordWrap(true);
  // A hidden label takes no room in the column, so an empty message adds no blank line.
  message_->setVisible(!message.isEmpty());
  column->addWidget(message_);
  if (action_) {
    column->addSpacing(20);
    // Adding the action to the column makes card_ its parent, so the card destroys it.
    column->addWidget(action_, 0, Qt::AlignHCenter);
  }
  // Stretches on both sides centre the card once it reaches its maximum width.
  auto *centred = new QHBoxLayout();
  centred->addStretch(1);
  // The card gets 100 of 102 parts, so a row 408 wide gives it about 400; past its maximum width
  // the two stretches share the rest evenly.
  centred->addWidget(card_, 100);
  centred->addStretch(1);
  outer->addStretch(1);
  outer->addLayout(centred);
  outer->addStretch(1);
}

void EmptyStateCard::setIconName(const QString &iconName) {
  icon_->setIconName(iconName);
}

QString EmptyStateCard::iconName() const {
  return icon_->iconName();
}
