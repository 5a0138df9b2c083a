/*
 * Builds a row card once in the constructor and afterwards only changes its labels and its
 * trailing end. The card's layout is kept in row_ because setTrailingIcon() appends to it later.
 * The amount and the trailing mark are optional: the first is hidden while empty, the second is
 * made on first request.
 */
#include "widgets/list_tile_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/icon_badge.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ListTileCard::ListTileCard(const QString &iconName, const QColor &iconColor,
                           const QString &deleteTooltip, std::function<void()> onDelete,
                           QWidget *parent)
    : QWidget(parent) {
  CardMetrics metrics;
  metrics.shadowOffsetY = 2;
  metrics.shadowBlur = 8;
  metrics.padding =
      QMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::sm, theme::spacing::md);
  auto *card = new CardFrame(metrics);
  row_ = new QHBoxLayout(card);
  QHBoxLayout *row = row_;
  // The card's metrics already carry the padding, so the layout adds no margins of its own.
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::lg);
  row->addWidget(new IconBadge(iconName, iconColor, 40, card), 0, Qt::AlignVCenter);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_ = new QLabel(card);
  title_->setObjectName(QStringLiteral("tileTitleLabel"));
  // Plain text keeps a title such as "<b>A</b>" as typed; a QLabel would otherwise detect it as
  // rich text and format it.
  title_->setTextFormat(Qt::PlainText);
  setStyleRole(title_, theme::StyleRole::cardTitle);
  texts->addWidget(title_);
  subtitle_ = new QLabel(card);
  subtitle_->setObjectName(QStringLiteral("tileSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  texts->addWidget(subtitle_);
  // The texts hold the only stretch in the row, so they take the spare width and push the amount
  // and the button to the end.
  row->addLayout(texts, 1);

  amount_ = new QLabel(card);
  amount_->setObjectName(QStringLiteral("tileAmountLabel"));
  setStyleRole(amount_, theme::StyleRole::cardAmount);
  // Hidden explicitly, so showing the card does not reveal it; it appears once setAmount() gets a
  // text.
  amount_->hide();
  row->addWidget(amount_, 0, Qt::AlignVCenter);

  delete_ = new QToolButton(card);
  delete_->setObjectName(QStringLiteral("deleteButton"));
  setKind(delete_, theme::ButtonKind::icon);
  setStyleRole(delete_, theme::StyleRole::error);
  delete_->setToolTip(deleteTooltip);
  // The button has an icon and no text, so the tooltip doubles as the name a screen reader
  // announces.
  delete_->setAccessibleName(deleteTooltip);
  delete_->setIcon(
      materialIcon(QStringLiteral("delete_outline"), theme::color(theme::colors::error)));
  delete_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  delete_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  delete_->setCursor(Qt::PointingHandCursor);
  // onDelete must hold a callable, since it is invoked on each click. With this as context, the
  // connection ends when the tile is destroyed.
  connect(delete_, &QToolButton::clicked, this, std::move(onDelete));
  row->addWidget(delete_, 0, Qt::AlignVCenter);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The card was created without a parent; adding it to this layout makes it a child of the tile,
  // which then owns it.
  outer->addWidget(card);
}

void ListTileCard::setTexts(const QString &title, const QString &subtitle) {
  title_->setText(title);
  subtitle_->setText(subtitle);
  setAccessibleName(title);
}

void ListTileCard::setAmount(const QString &amount) {
  amount_->setText(amount);
  amount_->setVisible(!amount.isEmpty());
}

void ListTileCard::setTrailingIcon(const QString &iconName, const QColor &color) {
  // Nothing in this class shows the button again, so a tile given a trailing icon keeps it for
  // good.
  delete_->hide();
  if (!trailing_) {
    trailing_ = new IconLabel(iconName, theme::sizes::icon, color);
    trailing_->setObjectName(QStringLiteral("tileTrailingIcon"));
    // Lands after the hidden delete button, which takes no room in the layout, so the mark sits at
    // the very end. The layout also gives it its parent.
    row_->addWidget(trailing_, 0, Qt::AlignVCenter);
  }
  trailing_->setIconName(iconName);
  trailing_->setColor(color);
}
