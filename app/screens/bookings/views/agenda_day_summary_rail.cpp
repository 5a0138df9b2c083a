/*
 * Keeps two counts and one line of text for a day and paints them as three stacked cards.
 * setSummary is the only writer: it builds the text, renews the accessible name and asks for a
 * repaint, and paintEvent then draws from the stored values alone. sizeHint adds up the same
 * constants that paintEvent steps through, so a change to the layout has to be made in both.
 */
#include "screens/bookings/views/agenda_day_summary_rail.h"

#include "core/theme/booking_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "screens/bookings/widgets/bookings_style.h"

#include <QPainter>

namespace {
constexpr double padding = 12;
constexpr double cardGap = 10;
constexpr double cardHeight = 72;
} // namespace

AgendaDaySummaryRail::AgendaDaySummaryRail(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("agendaDaySummaryRail"));
  setFixedWidth(bookings_style::summaryRailWidth);
  // Going through setSummary gives the widget its accessible name before the first real figures
  // arrive.
  setSummary(0, 0, QString(), QTime());
}

void AgendaDaySummaryRail::setSummary(int bookedCount, int freeGapCount, const QString &nextCourt,
                                      const QTime &nextTime) {
  booked_ = bookedCount;
  free_ = freeGapCount;
  // The time is formatted only when there is a court name, so the null QTime passed along with an
  // empty name is never used.
  next_ = nextCourt.isEmpty()
              ? QStringLiteral("Sin huecos")
              : nextCourt + QStringLiteral(" · ") + AgendaDayModel::formatTimeOfDay(nextTime);
  // The free text goes in last: a court name containing something like "%1" would otherwise be
  // filled in by a later arg().
  setAccessibleName(QStringLiteral("Resumen del día: %1 reservas hoy, %2 huecos libres, próximo "
                                   "hueco %3")
                        .arg(booked_)
                        .arg(free_)
                        .arg(next_));
  update();
}

QSize AgendaDaySummaryRail::sizeHint() const {
  // Gives 12 * 3 + 20 + 3 * 82 = 302. The cards start at 44, 126 and 208 and the last ends at 280,
  // which leaves 22 below it.
  return {bookings_style::summaryRailWidth, int(padding * 3 + 20 + 3 * (cardHeight + cardGap))};
}

void AgendaDaySummaryRail::paintEvent(QPaintEvent *) {
  using namespace theme::bookings;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor::fromRgba(gridHeader));
  painter.fillRect(QRectF(0, 0, 1, height()), QColor::fromRgba(gridLine));

  QFont heading = theme::font(theme::TextStyle::labelSmall);
  heading.setBold(true);
  painter.setFont(heading);
  painter.setPen(QColor::fromRgba(blockTime));
  // `this->` is required, since a bare `width` here would already mean the local being declared.
  const double width = this->width() - 2 * padding;
  painter.drawText(QRectF(padding, padding, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("RESUMEN DEL DÍA"));

  double top = padding + 20 + padding;
  // Each call draws at the current `top` and then moves it down by 82, so the order of the calls
  // is the order on screen. `textFirst` puts the caption above the value and uses a smaller value
  // font.
  const auto card = [&](const QString &big, QRgb bigColor, const QString &caption, bool textFirst) {
    const QRectF area(padding, top, width, cardHeight);
    painter.setPen(QPen(QColor::fromRgba(gridLine), 1));
    painter.setBrush(QColor::fromRgba(gridBand));
    painter.drawRoundedRect(area, 10, 10);
    const QRectF inner = area.adjusted(12, 8, -12, -8);
    QFont bigFont =
        theme::font(textFirst ? theme::TextStyle::labelLarge : theme::TextStyle::headlineSmall);
    bigFont.setBold(true);
    const QFont small = theme::font(theme::TextStyle::labelSmall);
    if (textFirst) {
      painter.setFont(small);
      painter.setPen(QColor::fromRgba(blockTime));
      painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, caption);
      painter.setFont(bigFont);
      painter.setPen(QColor::fromRgba(bigColor));
      // Only this layout elides, because its value holds a court name of any length; the other one
      // shows plain numbers.
      painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                       QFontMetricsF(bigFont).elidedText(big, Qt::ElideRight, inner.width()));
    } else {
      painter.setFont(bigFont);
      painter.setPen(QColor::fromRgba(bigColor));
      painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, big);
      painter.setFont(small);
      painter.setPen(QColor::fromRgba(blockTime));
      painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, caption);
    }
    top += cardHeight + cardGap;
  };
  card(QString::number(booked_), railBooked, QStringLiteral("reservas hoy"), false);
  card(QString::number(free_), railFree, QStringLiteral("huecos libres"), false);
  card(next_, blockTitle, QStringLiteral("Próximo hueco"), true);
}
