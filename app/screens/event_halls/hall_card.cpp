/*
 * Builds a hall's card once and refills it whenever its hall changes. The constructor creates the
 * widgets and leaves them without hall data, so a card shows nothing useful until update has run.
 * Update sets every varying part, which lets one card be reused without traces of its former
 * content.
 */
#include "screens/event_halls/hall_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/event_halls/hall_list_style.h"
#include "screens/event_halls/hall_texts.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"
#include "widgets/tap_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

namespace style = hall_list_style;

} // namespace

HallCard::HallCard(std::function<void()> onTap, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hallCard"));
  auto *card = new CardFrame();
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::md);

  picture_ = new HallPhotoTile(style::tileSide, style::tileRadius, style::tileIcon, card);
  picture_->setObjectName(QStringLiteral("hallPhotoTile"));
  row->addWidget(picture_, 0, Qt::AlignTop);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  auto *top = new QHBoxLayout();
  top->setSpacing(theme::spacing::sm);
  // Names are shown as plain text, so characters that look like markup appear as typed.
  name_ = new ElidedLabel(card);
  name_->setObjectName(QStringLiteral("hallNameLabel"));
  name_->setTextFormat(Qt::PlainText);
  setStyleRole(name_, theme::StyleRole::cardTitle);
  // The stretch gives the name the spare width, leaving the state pill at its own size on the
  // right.
  top->addWidget(name_, 1);
  // The pill starts empty and without a parent; Qt gives it one when the nested layouts join the
  // card's.
  state_ = new Pill(QString(), theme::color(theme::shades::live));
  state_->setObjectName(QStringLiteral("hallStatePill"));
  top->addWidget(state_, 0, Qt::AlignVCenter);
  texts->addLayout(top);
  price_ = new QLabel(card);
  price_->setObjectName(QStringLiteral("hallPriceLabel"));
  setStyleRole(price_, theme::StyleRole::cardAmount);
  texts->addWidget(price_);
  details_ = new QLabel(card);
  details_->setObjectName(QStringLiteral("hallDetailsLabel"));
  details_->setTextFormat(Qt::PlainText);
  details_->setWordWrap(true);
  setTextStyle(details_, theme::TextStyle::bodySmall);
  // Two lines at most, whatever the amenities say.
  details_->setMaximumHeight(details_->fontMetrics().lineSpacing() * 2);
  texts->addWidget(details_);
  row->addLayout(texts, 1);

  auto *chevron = new IconLabel(QStringLiteral("chevron_right"), theme::sizes::icon,
                                theme::color(theme::colors::hint), card);
  row->addWidget(chevron, 0, Qt::AlignVCenter);

  // The press wrapper holds the whole card, so a tap anywhere on it runs the callback.
  auto *press = new TapScale(card, std::move(onTap), this);
  press->setObjectName(QStringLiteral("hallCardTapScale"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(press);
}

void HallCard::update(const EventHallOut &hall, const HallPhotoLook &photo) {
  // The cast relies on the constructor having made this label an ElidedLabel. It is given the full
  // name and not a shortened one, so it can elide again at another width.
  static_cast<ElidedLabel *>(name_)->setFullText(hall.name);
  // An active hall uses one colour for text and fill. An inactive one takes the hint shade for the
  // fill only, with the secondary text colour for the word.
  const QRgb tone = hall.isActive ? theme::shades::live : theme::colors::hint;
  state_->setText(hall.isActive ? QStringLiteral("Activo") : QStringLiteral("Inactivo"));
  state_->setColor(
      theme::color(hall.isActive ? theme::shades::live : theme::colors::secondaryText));
  state_->setFill(theme::withAlpha(tone, style::pillTint), theme::withAlpha(tone, style::pillTint));
  price_->setText(hallPriceLine(hall));
  const std::optional<QString> details = hallDetailsLine(hall);
  // Without details the label is hidden and its text cleared, so a previous hall's line cannot
  // linger.
  details_->setVisible(details.has_value());
  details_->setText(details.value_or(QString()));
  picture_->setLook(photo);
  setAccessibleName(hall.name);
}
