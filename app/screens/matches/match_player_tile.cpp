/*
 * Draws one position of a match as a row and turns clicks and keys on it into requests. The row
 * holds the widgets of both its states from the start, and setPlayer() shows one set and hides the
 * other. It does not change the player by itself: it emits pickRequested or clearRequested, and
 * its owner answers by calling setPlayer().
 */
#include "screens/matches/match_player_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/person_avatar.h"
#include "widgets/icon_badge.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int avatarRadius = 20;

} // namespace

// The child widgets are created without a parent; adding them to the row's layout makes this tile
// their owner.
MatchPlayerTile::MatchPlayerTile(const QString &label, const QColor &pairColor, QWidget *parent)
    : QWidget(parent), label_(label),
      emptyBadge_(new IconBadge(QStringLiteral("person_add"), pairColor, 2 * avatarRadius)),
      avatar_(new PersonAvatar(avatarRadius)), title_(new QLabel(label)), subtitle_(new QLabel()),
      search_(new QLabel(materialIconText(QStringLiteral("search")))), clear_(new QToolButton()) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::md, theme::spacing::sm, theme::spacing::md,
                          theme::spacing::sm);
  row->setSpacing(theme::spacing::md);
  row->addWidget(emptyBadge_);
  row->addWidget(avatar_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  // Names and e-mails are data, so they are shown as typed, even when they look like markup.
  title_->setTextFormat(Qt::PlainText);
  title_->setObjectName(QStringLiteral("playerTileTitle"));
  setTextStyle(title_, theme::TextStyle::titleSmall);
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setObjectName(QStringLiteral("playerTileSubtitle"));
  setMuted(subtitle_);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // The stretch of 1 gives the texts the spare width and keeps the search mark or the clear button
  // at the right edge.
  row->addLayout(texts, 1);
  search_->setFont(materialIconFont(theme::sizes::smallIcon));
  setMuted(search_);
  row->addWidget(search_);
  clear_->setObjectName(QStringLiteral("clearPlayerButton"));
  clear_->setText(materialIconText(QStringLiteral("close")));
  clear_->setFont(materialIconFont(theme::sizes::smallIcon));
  clear_->setToolTip(QStringLiteral("Quitar"));
  clear_->setAccessibleName(QStringLiteral("Quitar"));
  clear_->setAutoRaise(true);
  connect(clear_, &QToolButton::clicked, this, &MatchPlayerTile::clearRequested);
  row->addWidget(clear_);
  // Starts in the empty state; without this call the widgets of both states would show together.
  setPlayer(std::nullopt);
}

// Both branches set everything that differs between the states, so it can be called in any order
// and again with the same player.
void MatchPlayerTile::setPlayer(const std::optional<PlayerSearchResult> &player) {
  emptyBadge_->setVisible(!player);
  avatar_->setVisible(player.has_value());
  search_->setVisible(!player);
  clear_->setVisible(player.has_value());
  if (!player) {
    title_->setText(label_);
    subtitle_->clear();
    subtitle_->hide();
    setAccessibleDescription(QString());
    return;
  }
  // The avatar gets the upper-case first letter, "ana" giving "A"; an empty name gives an empty
  // text.
  avatar_->update(player->displayName.left(1).toUpper(), QString());
  title_->setText(player->displayName);
  subtitle_->setText(player->email.value_or(QString()));
  subtitle_->setVisible(player->email.has_value());
  setAccessibleDescription(player->displayName);
}

// Only a left button released inside the row counts, so dragging out before letting go cancels the
// click. The clear button handles its own clicks, which therefore do not ask for a pick as well.
void MatchPlayerTile::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit pickRequested();
  }
  QWidget::mouseReleaseEvent(event);
}

void MatchPlayerTile::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Space) {
    // The key is used up here; passing it to QWidget would let it go on to the parent.
    emit pickRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}
