/*
 * Measures and paints one message row as a rounded bubble. The height query and the painting run
 * the same text layout over the same record, so the height a row reserves matches the bubble drawn
 * in it. That layout wraps at a share of the list width stored in the delegate. Storing a new
 * width starts no relayout by itself, so the view must be told to measure its rows again
 * afterwards.
 */
#include "screens/settings/conversation_bubble_delegate.h"

#include "core/theme/theme_tokens.h"
#include "models/whatsapp_records.h"
#include "screens/settings/whatsapp_date.h"
#include "screens/settings/whatsapp_style.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

using namespace whatsapp_style;

// The caller owns the holder and must keep it alive for as long as it uses the returned pointer.
// Null means the row carries no message.
const WhatsappMessageOut *messageAt(const QModelIndex &index, QVariant &holder) {
  holder = index.data(KitListModel::valueRole);
  return KitListModel::valueAs<WhatsappMessageOut>(holder);
}

// A rounded rectangle whose lower corner on the sender's side is nearly square.
QPainterPath bubbleShape(const QRectF &box, bool outgoing) {
  // The outline runs clockwise from the top left. Qt measures arc angles counter-clockwise from
  // three o'clock, so each corner sweeps by -90.
  const double r = bubbleRadius;
  const double lowerLeft = outgoing ? r : bubbleTailRadius;
  const double lowerRight = outgoing ? bubbleTailRadius : r;
  QPainterPath path;
  path.moveTo(box.left() + r, box.top());
  path.lineTo(box.right() - r, box.top());
  path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
  path.lineTo(box.right(), box.bottom() - lowerRight);
  path.arcTo(QRectF(box.right() - 2 * lowerRight, box.bottom() - 2 * lowerRight, 2 * lowerRight,
                    2 * lowerRight),
             0, -90);
  path.lineTo(box.left() + lowerLeft, box.bottom());
  path.arcTo(QRectF(box.left(), box.bottom() - 2 * lowerLeft, 2 * lowerLeft, 2 * lowerLeft), 270,
             -90);
  path.lineTo(box.left(), box.top() + r);
  path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
  path.closeSubpath();
  return path;
}

} // namespace

ConversationBubbleDelegate::ConversationBubbleDelegate(QObject *parent)
    : KitListDelegate(parent), textFont_(theme::font(theme::TextStyle::bodyMedium)),
      timeFont_(theme::font(theme::TextStyle::labelSmall)) {
  setRowSpacing(bubbleSpacing);
}

int ConversationBubbleDelegate::bubbleMaxWidth() const {
  // Before a width is set the share of 0 is 0, and the floor of 1 keeps the result positive.
  return std::max(1, int(std::floor(listWidth_ * bubbleWidthShare)));
}

void ConversationBubbleDelegate::layOut(QTextLayout &layout, const QString &time,
                                        QSize &bubble) const {
  const int textWidth = std::max(1, bubbleMaxWidth() - 2 * bubblePaddingX);
  QTextOption option;
  // A long word or link with no break in it is split anywhere instead of running out of the
  // bubble.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setFont(textFont_);
  layout.setTextOption(option);
  layout.beginLayout();
  double height = 0;
  double widest = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the next line is created, because that line starts where this
    // one ends.
    line.setLineWidth(textWidth);
    line.setPosition(QPointF(0, height));
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  const QFontMetrics timeMetrics(timeFont_);
  // The bubble shrinks to its content but keeps room for the time. With a text width of 300, a
  // widest line of 41.2 and a time 60 wide, the inner width is max(42, 60) = 60.
  const int inner =
      std::min(textWidth, std::max(int(std::ceil(widest)), timeMetrics.horizontalAdvance(time)));
  bubble = QSize(inner + 2 * bubblePaddingX, int(std::ceil(height)) + bubbleTimeGap +
                                                 timeMetrics.height() + 2 * bubblePaddingY);
}

int ConversationBubbleDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const WhatsappMessageOut *message = messageAt(index, holder);
  if (!message) {
    return 0;
  }
  QTextLayout layout(message->content);
  QSize bubble;
  layOut(layout, whatsappDateText(message->createdAt), bubble);
  return bubble.height();
}

void ConversationBubbleDelegate::paintItem(QPainter &painter, const QRect &box,
                                           const KitListItemState &,
                                           const QModelIndex &index) const {
  QVariant holder;
  const WhatsappMessageOut *message = messageAt(index, holder);
  if (!message) {
    return;
  }
  const QString time = whatsappDateText(message->createdAt);
  QTextLayout layout(message->content);
  QSize size;
  layOut(layout, time, size);
  const bool outgoing = message->isOutgoing();
  // QRect::right() is the last pixel inside, hence the + 1. In a box from 0 that is 400 wide, a
  // bubble of 120 starts at 399 + 1 - 120 = 280.
  const int left = outgoing ? box.right() + 1 - size.width() : box.left();
  const QRectF bubble = QRectF(left, box.top(), size.width(), size.height());
  // The border pen is 1 wide and centred on the path, so a half-pixel inset keeps the stroke
  // within the bubble's box.
  const QPainterPath shape = bubbleShape(bubble.adjusted(0.5, 0.5, -0.5, -0.5), outgoing);
  painter.fillPath(shape, theme::color(outgoing ? outgoingBubble : incomingBubble));
  painter.setPen(QPen(theme::color(bubbleBorder), 1));
  // drawPath also fills with the current brush, which would cover the bubble's colour.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  // The layout draws its text in the painter's current pen, so the colour is set first.
  painter.setPen(theme::color(theme::spec(theme::TextStyle::bodyMedium).color));
  const QPointF textAt(bubble.left() + bubblePaddingX, bubble.top() + bubblePaddingY);
  layout.draw(&painter, textAt);
  const QRectF text = layout.boundingRect();
  painter.setFont(timeFont_);
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(QRectF(textAt.x(), textAt.y() + text.height() + bubbleTimeGap,
                          bubble.width() - 2 * bubblePaddingX, QFontMetrics(timeFont_).height()),
                   Qt::AlignLeft | Qt::AlignVCenter, time);
}
