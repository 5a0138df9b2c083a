/*
 * Measures and paints one conversation as a card. Painting walks down the text column with a
 * running y, and the height query adds up the same blocks under the same conditions, so a line
 * added to one must be added to the other. Fonts and line heights are worked out once in the
 * constructor and shared by both. The status chip is placed by the name as actually drawn, not at
 * a fixed column.
 */
#include "screens/settings/conversation_row_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/status_colors.h"
#include "core/theme/theme_tokens.h"
#include "models/whatsapp_records.h"
#include "screens/settings/status_chip.h"
#include "screens/settings/whatsapp_date.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int padding = theme::spacing::md;
constexpr int gap = theme::spacing::xxs;
constexpr int avatarSide = 40;
constexpr int chevron = 20;
constexpr int chipHeight = 20;
constexpr int chipIcon = 13;
constexpr int chipPaddingX = 8;

QFont withWeight(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

// The pointer leads into the holder's own data, so the holder must outlive it. The exact type
// check is what makes the cast valid; a row with another value gives null.
const WhatsappConversationOut *conversationAt(const QModelIndex &index, QVariant &holder) {
  holder = index.data(KitListModel::valueRole);
  return holder.metaType() == QMetaType::fromType<WhatsappConversationOut>()
             ? static_cast<const WhatsappConversationOut *>(holder.constData())
             : nullptr;
}

// A name of blanks alone counts as no name.
bool showsNumber(const WhatsappConversationOut &conversation) {
  return conversation.userName && !conversation.userName->trimmed().isEmpty();
}

QString previewOf(const WhatsappConversationOut &conversation) {
  const QString preview = conversation.lastMessagePreview.value_or(QString()).trimmed();
  return preview.isEmpty() ? QStringLiteral("Sin mensajes") : preview;
}

// At most two lines of the text in the width, the second cut with "…".
void drawTwoLines(QPainter &painter, const QFont &font, const QRect &box, const QString &text) {
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  if (!first.isValid()) {
    layout.endLayout();
    return;
  }
  // The line has no proper end until it is given a width, so this comes before its length is read.
  first.setLineWidth(box.width());
  const int firstEnd = first.textStart() + first.textLength();
  layout.endLayout();
  painter.setFont(font);
  painter.drawText(QRect(box.left(), box.top(), box.width(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text.left(firstEnd).trimmed());
  // Trimming drops the space at the break, so the second line starts flush left. Text that fits on
  // one line leaves nothing here.
  const QString rest = text.mid(firstEnd).trimmed();
  if (!rest.isEmpty()) {
    painter.drawText(QRect(box.left(), box.top() + metrics.height(), box.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(rest, Qt::ElideRight, box.width()));
  }
}

} // namespace

// Members are initialised in the order the class declares them, and the heights read the fonts, so
// the fonts must stay declared first. The name row is at least as high as the chip: a font height
// of 18 gives max(18, 20) = 20.
ConversationRowDelegate::ConversationRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      nameFont_(withWeight(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      chipFont_(withWeight(theme::font(theme::TextStyle::labelMedium), QFont::DemiBold)),
      smallFont_(theme::font(theme::TextStyle::bodySmall)),
      previewFont_(theme::font(theme::TextStyle::bodyMedium)),
      nameHeight_(std::max(QFontMetrics(nameFont_).height(), chipHeight)),
      smallHeight_(QFontMetrics(smallFont_).height()),
      previewHeight_(QFontMetrics(previewFont_).height()) {
}

int ConversationRowDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const WhatsappConversationOut *conversation = conversationAt(index, holder);
  if (!conversation) {
    return 0;
  }
  // Two preview lines are reserved even for a short preview, so its length does not change the
  // card's height.
  int height = 2 * padding + nameHeight_ + gap + 2 * previewHeight_;
  if (showsNumber(*conversation)) {
    height += gap + smallHeight_;
  }
  if (conversation->lastMessageAt) {
    height += gap + smallHeight_;
  }
  // The avatar sets the least height, should the text column come out shorter.
  return std::max(height, 2 * padding + avatarSide);
}

void ConversationRowDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  QVariant holder;
  const WhatsappConversationOut *conversation = conversationAt(index, holder);
  if (!conversation) {
    return;
  }
  // The card goes first, as the rest is painted on top of it.
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, theme::status::tintOpacity)});
  const int top = box.top() + padding;
  const QRectF square(box.left() + padding, top, avatarSide, avatarSide);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(theme::status::whatsapp, theme::status::tintOpacity));
  painter.drawRoundedRect(square, theme::radii::chip, theme::radii::chip);
  painter.setFont(materialIconFont(22));
  painter.setPen(theme::color(theme::status::whatsapp));
  painter.drawText(square, Qt::AlignCenter, materialIconText(QStringLiteral("chat")));

  // One past the last pixel inside the padding, since QRect::right() is itself inside the box.
  const int right = box.right() + 1 - padding;
  painter.setFont(materialIconFont(chevron));
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(QRect(right - chevron, box.top(), chevron, box.height()), Qt::AlignCenter,
                   materialIconText(QStringLiteral("chevron_right")));

  // Unlike QRect, QRectF::right() is left plus width, so no + 1 is needed here.
  const int left = int(square.right()) + theme::spacing::md;
  // The text column runs from the avatar to the chevron, less a small space before the chevron.
  const int width = right - chevron - theme::spacing::sm - left;

  // The chip after the name, the name cut to the room the chip leaves.
  const ConversationStatusLook look = conversationStatusLook(conversation->status);
  // Padding on both sides, the icon, a small space and the label: a label 50 wide gives 16 + 13 +
  // 50 = 79 plus that space.
  const int chipWidth = 2 * chipPaddingX + chipIcon + theme::spacing::xxs +
                        QFontMetrics(chipFont_).horizontalAdvance(look.label);
  const QFontMetrics nameMetrics(nameFont_);
  // In a narrow list the chip may leave no room, and the floor of 0 keeps the width passed on from
  // going negative.
  const QString name = nameMetrics.elidedText(conversation->displayName(), Qt::ElideRight,
                                              std::max(0, width - chipWidth - theme::spacing::sm));
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::spec(theme::TextStyle::titleSmall).color));
  QRect drawn;
  // The painter reports the rectangle the name really took, and the chip is placed after its right
  // edge.
  painter.drawText(QRect(left, top, width, nameHeight_), Qt::AlignLeft | Qt::AlignVCenter, name,
                   &drawn);
  // Centred on the name row, which is never lower than the chip, so the offset cannot be negative.
  // A row of 24 puts the chip 2 down.
  const QRectF chip(drawn.right() + 1 + theme::spacing::sm, top + (nameHeight_ - chipHeight) / 2.0,
                    chipWidth, chipHeight);
  dashboard::paintPill(painter, chip, theme::withAlpha(look.color, 0.14));
  painter.setPen(theme::color(look.color));
  painter.setFont(materialIconFont(chipIcon));
  painter.drawText(QRectF(chip.left() + chipPaddingX, chip.top(), chipIcon, chipHeight),
                   Qt::AlignCenter, materialIconText(look.iconName));
  painter.setFont(chipFont_);
  // Moving the left edge past the icon leaves the label's width plus the right padding.
  painter.drawText(chip.adjusted(chipPaddingX + chipIcon + theme::spacing::xxs, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, look.label);

  // From here y is the top of the next block, and each block drawn moves it on by its height and a
  // gap.
  int y = top + nameHeight_ + gap;
  const QColor muted = theme::color(theme::colors::hint);
  if (showsNumber(*conversation)) {
    painter.setFont(smallFont_);
    painter.setPen(muted);
    painter.drawText(QRect(left, y, width, smallHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                     conversation->waPhone);
    y += smallHeight_ + gap;
  }
  painter.setPen(theme::color(theme::colors::secondaryText));
  drawTwoLines(painter, previewFont_, QRect(left, y, width, 2 * previewHeight_),
               previewOf(*conversation));
  // Steps over both preview lines even if one was drawn, which matches the height reserved.
  y += 2 * previewHeight_ + gap;
  if (conversation->lastMessageAt) {
    painter.setFont(smallFont_);
    painter.setPen(muted);
    painter.drawText(QRect(left, y, width, smallHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                     whatsappDateText(*conversation->lastMessageAt));
  }
}
