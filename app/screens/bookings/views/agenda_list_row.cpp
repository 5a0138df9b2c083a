/*
 * Paints one booking as a self-drawn button whose content is fixed at construction. The
 * constructor turns that content into an accessible name, sizeHint derives the height from the
 * fonts, and paintEvent lays the parts out from left to right, with the optional pill taking its
 * room from the right before the title is measured. The caption height is computed the same way in
 * sizeHint and paintEvent, and the two must stay equal for the text to fit.
 */
#include "screens/bookings/views/agenda_list_row.h"

#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int rowPadding = 10;
constexpr int barWidth = 4;
constexpr int captionIcon = 14;
// Between the time column and the title, so that a long time never touches it.
constexpr int timeGap = 8;
constexpr double radius = 10;
const QString inPlayText = QStringLiteral("En juego");

QFont boldFont(theme::TextStyle style) {
  QFont font = theme::font(style);
  font.setBold(true);
  return font;
}

} // namespace

AgendaListRow::AgendaListRow(AgendaListRowContent content, QWidget *parent)
    : QAbstractButton(parent), content_(std::move(content)) {
  setObjectName(QStringLiteral("agendaListRow"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The painted text is invisible to assistive technology, so the same parts are joined into the
  // accessible name, leaving out a missing caption or state.
  QStringList words{content_.time, content_.title};
  if (!content_.caption.isEmpty()) {
    words << content_.caption;
  }
  if (content_.inPlay) {
    words << inPlayText;
  }
  setText(content_.title);
  setAccessibleName(words.join(QStringLiteral(", ")));
}

QSize AgendaListRow::sizeHint() const {
  const double title = QFontMetricsF(boldFont(theme::TextStyle::bodyMedium)).height();
  // The 2 added here is the gap between title and caption, so it counts only when there is a
  // caption.
  const double caption =
      content_.caption.isEmpty()
          ? 0
          : std::max<double>(captionIcon,
                             QFontMetricsF(theme::font(theme::TextStyle::bodySmall)).height()) +
                2;
  // With a title 20 high and a caption 16 high this gives 38 + 20 + 2 = 60.
  return {content_.timeWidth + 160, int(title + caption) + 2 * rowPadding + 2};
}

QSize AgendaListRow::minimumSizeHint() const {
  // No minimum width: a narrow list may squeeze the row, and paintEvent then shortens the title.
  // The height stays at what the fonts need.
  return {0, sizeHint().height()};
}

void AgendaListRow::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres a 1 wide pen on whole pixels and keeps the outline inside the
  // widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(content_.fill);
  p.setPen(QPen(hasFocus() ? color(colors::primary) : content_.border, hasFocus() ? 2 : 1));
  p.drawRoundedRect(card, radius, radius);

  p.setPen(Qt::NoPen);
  p.setBrush(content_.bar);
  // The bar is 28 high at most and shrinks in a row too low to keep the padding around it.
  const double barHeight = std::min<double>(28, card.height() - 2 * rowPadding);
  p.drawRoundedRect(QRectF(rowPadding, (height() - barHeight) / 2, barWidth, barHeight), 2, 2);

  double x = rowPadding + barWidth + 10;
  const QFont timeFont = boldFont(TextStyle::bodySmall);
  p.setFont(timeFont);
  p.setPen(color(colors::onSurface));
  // timeWidth is a minimum that lines the titles up across rows. At 80 the title starts at 24 + 80
  // + 8 = 112; a longer time pushes it further right instead of being cut.
  const double timeWidth = std::max<double>(
      content_.timeWidth, QFontMetricsF(timeFont).horizontalAdvance(content_.time));
  p.drawText(QRectF(x, 0, timeWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, content_.time);
  x += timeWidth + timeGap;

  double right = width() - rowPadding;
  if (content_.inPlay) {
    const QFont pillFont = boldFont(TextStyle::labelSmall);
    const QFontMetricsF metrics(pillFont);
    const double pillWidth = metrics.horizontalAdvance(inPlayText) + 16;
    const double pillHeight = metrics.height() + 6;
    const QRectF pill(right - pillWidth, (height() - pillHeight) / 2, pillWidth, pillHeight);
    p.setBrush(color(bookings::inPlay));
    p.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    p.setFont(pillFont);
    p.setPen(color(bookings::onInPlay));
    p.drawText(pill, Qt::AlignCenter, inPlayText);
    // The title and caption now end 8 before the pill.
    right = pill.left() - 8;
  }

  // Never negative, even when the time and the pill use up the whole row.
  const double textWidth = std::max(0.0, right - x);
  const QFont titleFont = boldFont(TextStyle::bodyMedium);
  const QFontMetricsF titleMetrics(titleFont);
  const QFont captionFont = theme::font(TextStyle::bodySmall);
  const QFontMetricsF captionMetrics(captionFont);
  const double captionHeight =
      content_.caption.isEmpty() ? 0 : std::max<double>(captionIcon, captionMetrics.height()) + 2;
  // Centres title and caption as one block. In a row 60 high with heights 20 and 18 (gap
  // included), the title starts at 11, the caption at 33, and 11 remain below.
  double y = (height() - titleMetrics.height() - captionHeight) / 2;
  p.setFont(titleFont);
  p.setPen(color(bookings::blockTitle));
  p.drawText(QRectF(x, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             titleMetrics.elidedText(content_.title, Qt::ElideRight, textWidth));
  if (content_.caption.isEmpty()) {
    return;
  }
  y += titleMetrics.height() + 2;
  p.setPen(color(colors::secondaryText));
  // The icon is a glyph of the icon font, drawn as text, so the caption font has to be set again
  // afterwards.
  p.setFont(materialIconFont(captionIcon));
  p.drawText(QRectF(x, y, captionIcon, captionHeight - 2), Qt::AlignCenter,
             materialIconText(content_.captionIcon));
  const double captionLeft = x + captionIcon + 4;
  const double captionWidth = std::max(0.0, x + textWidth - captionLeft);
  p.setFont(captionFont);
  p.drawText(QRectF(captionLeft, y, captionWidth, captionHeight - 2),
             Qt::AlignLeft | Qt::AlignVCenter,
             captionMetrics.elidedText(content_.caption, Qt::ElideRight, captionWidth));
}
