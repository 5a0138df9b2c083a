/*
 * Paints a found player as a card: a disc with the initial, then the name over the email. The
 * fonts are prepared once in the constructor, because painting repeats for each visible row.
 * paintItem() takes the player from the model's value role and computes all positions from the box
 * it is given.
 */
#include "screens/common/player_search_row_delegate.h"

#include "core/theme/theme_tokens.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int rowHeight = 60;
constexpr int avatarRadius = 20;
constexpr int padding = theme::spacing::md;
constexpr double discTint = 0.12;

// "ana" gives "A"; an empty name gives "?", so the disc is not left blank.
QString initialOf(const QString &name) {
  return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

} // namespace

PlayerSearchRowDelegate::PlayerSearchRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      nameFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::DemiBold)),
      emailFont_(theme::font(theme::TextStyle::bodySmall)),
      initialFont_(weighted(theme::font(theme::TextStyle::titleMedium), QFont::Bold)) {
  setRowSpacing(theme::spacing::xs);
}

// The height is fixed, with or without an email; paintItem() centres the texts in it.
int PlayerSearchRowDelegate::itemHeight(const QModelIndex &) const {
  return rowHeight;
}

void PlayerSearchRowDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  // The cast below reads the variant's raw data, so any other type must be turned away first.
  if (value.metaType() != QMetaType::fromType<PlayerSearchResult>()) {
    return;
  }
  // Refers to the player inside value without copying it, so value has to stay alive and unchanged
  // until the end.
  const auto &player = *static_cast<const PlayerSearchResult *>(value.constData());
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = QColor(Qt::transparent),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, discTint)});
  painter.setRenderHint(QPainter::Antialiasing);
  // In a box 60 high starting at 0, QRect's centre is 29, so the disc runs from 9 to 49.
  const QRectF disc(box.left() + padding, box.center().y() - avatarRadius, 2 * avatarRadius,
                    2 * avatarRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(theme::colors::primary, discTint));
  painter.drawEllipse(disc);
  painter.setFont(initialFont_);
  painter.setPen(theme::color(theme::colors::primary));
  painter.drawText(disc, Qt::AlignCenter, initialOf(player.displayName));

  const int left = int(disc.right()) + padding;
  // QRect::right() is one less than the real edge: a box 300 wide starting at 0 gives 299, and the
  // 1 restores 300. A box too narrow for any text gives 0, not a negative width.
  const int room = std::max(0, box.right() + 1 - padding - left);
  const QFontMetrics nameMetrics(nameFont_);
  const QFontMetrics emailMetrics(emailFont_);
  const QString email = player.email.value_or(QString());
  // Without an email the gap is left out too, so the name alone sits in the middle.
  const int textsHeight =
      nameMetrics.height() + (email.isEmpty() ? 0 : theme::spacing::xxs + emailMetrics.height());
  const int top = box.center().y() - textsHeight / 2;
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  // Elided with the metrics of the font being painted, so a long name ends in an ellipsis within
  // the room.
  painter.drawText(QRect(left, top, room, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(player.displayName, Qt::ElideRight, room));
  if (!email.isEmpty()) {
    painter.setFont(emailFont_);
    painter.setPen(theme::color(theme::colors::secondaryText));
    painter.drawText(
        QRect(left, top + nameMetrics.height() + theme::spacing::xxs, room, emailMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, emailMetrics.elidedText(email, Qt::ElideRight, room));
  }
}
