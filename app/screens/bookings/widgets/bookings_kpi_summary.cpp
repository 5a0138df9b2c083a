/*
 * Computes four figures from the day's bookings and courts and paints them as tinted cards.
 * BookingsKpiSummary::update() reads the clock, has bookingsKpiItems() work out the figures and
 * hands them to the cards by position. Separately, applyScreenSize() switches the cards between a
 * scrolling strip and a shared row, both on updates and when the window width changes. The cards
 * are made once in the constructor and reused after that.
 */
#include "screens/bookings/widgets/bookings_kpi_summary.h"

#include "core/platform/clock.h"
#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

constexpr int cardPadding = 12;
constexpr int iconGap = 10;
// Must equal the number of items bookingsKpiItems() returns, because update() takes one item for
// each card by index.
constexpr int cardsShown = 4;

QFont valueFont() {
  QFont f = theme::font(theme::TextStyle::titleLarge);
  f.setWeight(QFont::Bold);
  return f;
}

QFont labelFont() {
  return theme::font(theme::TextStyle::labelSmall);
}

} // namespace

QList<BookingsKpiItem> bookingsKpiItems(const QList<BookingOut> &bookings,
                                        const QList<CourtOut> &courts, const QDateTime &now) {
  int booked = 0;
  int inPlay = 0;
  // A set, so two bookings in play on one court make it busy once. With three booked, two of them
  // in play on the same court, and four active courts, the figures are 3, 2 and 3 free.
  QSet<QString> busy;
  std::optional<QDateTime> next;
  for (const BookingOut &booking : bookings) {
    if (booking.status != u"booked") {
      continue;
    }
    ++booked;
    if (booking.isInProgress(now)) {
      ++inPlay;
      busy.insert(booking.courtId);
    }
    // The first match in list order wins, not the earliest start, so the bookings need to come
    // sorted by start: 18:30 listed before 18:00 would show 18:30.
    if (!next && booking.isUpcoming(now)) {
      next = booking.startsAt;
    }
  }
  // An inactive court is never counted as free, even with nothing in play on it.
  const auto free = std::count_if(courts.begin(), courts.end(), [&](const CourtOut &court) {
    return court.isActive && !busy.contains(court.id);
  });
  using namespace theme::bookings;
  // The order here is the order of the cards from left to right.
  return {
      {QStringLiteral("Reservas hoy"), QString::number(booked), QStringLiteral("calendar_today"),
       kpiBooked},
      {QStringLiteral("En juego"), QString::number(inPlay), QStringLiteral("play_arrow"),
       kpiInPlay},
      {QStringLiteral("Canchas libres"), QString::number(free), QStringLiteral("check_circle"),
       kpiFreeCourts},
      {QStringLiteral("Próxima"),
       next ? next->toLocalTime().toString(QStringLiteral("HH:mm")) : QStringLiteral("—"),
       QStringLiteral("schedule"), kpiNext},
  };
}

BookingsKpiCard::BookingsKpiCard(QWidget *parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BookingsKpiCard::setItem(const BookingsKpiItem &item) {
  // Equal items return early, so regular updates with unchanged figures cause no layout or
  // repaint.
  if (item == item_) {
    return;
  }
  item_ = item;
  // The accessible name keeps the whole label, even where the painted one is cut.
  setAccessibleName(item.label + QStringLiteral(": ") + item.value);
  updateGeometry();
  QWidget::update();
}

void BookingsKpiCard::setCompact(bool compact) {
  // compact_ starts false, which matches the expanding policy set in the constructor, so a first
  // call with false has nothing to do.
  if (compact == compact_) {
    return;
  }
  compact_ = compact;
  setSizePolicy(compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (compact) {
    setFixedWidth(bookings_style::kpiCompactWidth);
  } else {
    // setFixedWidth() pins both the minimum and the maximum, so both must be released here or the
    // card would keep its compact width.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
  }
  updateGeometry();
}

QSize BookingsKpiCard::sizeHint() const {
  const int text = QFontMetrics(valueFont()).height() + QFontMetrics(labelFont()).height();
  // The taller of the icon tile and the two text lines decides the height. With lines totalling 40
  // and a smaller tile, it is 2 * 12 + 40 = 64.
  const int height = cardPadding * 2 + std::max(bookings_style::kpiIconTile, text);
  return QSize(compact_ ? bookings_style::kpiCompactWidth : 160, height);
}

QSize BookingsKpiCard::minimumSizeHint() const {
  return QSize(compact_ ? bookings_style::kpiCompactWidth : 96, sizeHint().height());
}

QRect BookingsKpiCard::textRect() const {
  const int left = cardPadding + bookings_style::kpiIconTile + iconGap;
  // The text gets the card's width less the tile and 34 pixels (12 + 10 on its left, 12 on its
  // right), held at zero for a very narrow card.
  return QRect(left, cardPadding, std::max(0, width() - left - cardPadding),
               height() - 2 * cardPadding);
}

QString BookingsKpiCard::shownLabel() const {
  // paintEvent() draws this same string, so what is reported and what is painted cannot differ.
  return QFontMetrics(labelFont()).elidedText(item_.label, Qt::ElideRight, textRect().width());
}

void BookingsKpiCard::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel of inset centres the one-pixel border on whole pixels and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(withAlpha(item_.color, bookings_style::kpiTintOpacity));
  p.setPen(QPen(withAlpha(item_.color, bookings_style::kpiBorderOpacity), 1));
  p.drawRoundedRect(box, radii::listTile, radii::listTile);

  const int tile = bookings_style::kpiIconTile;
  const QRect tileRect(cardPadding, (height() - tile) / 2, tile, tile);
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(item_.color, bookings_style::kpiIconTileOpacity));
  p.drawRoundedRect(tileRect, radii::chip, radii::chip);
  p.setPen(color(item_.color));
  p.setFont(materialIconFont(bookings_style::kpiIcon));
  p.drawText(tileRect, Qt::AlignCenter, materialIconText(item_.iconName));

  const QRect text = textRect();
  const QFontMetrics valueMetrics(valueFont());
  const QFontMetrics labelMetrics(labelFont());
  // Centres the two lines as one block: in a height of 46, lines of 28 and 16 start 1 pixel down.
  const int top = text.top() + (text.height() - valueMetrics.height() - labelMetrics.height()) / 2;
  // The pen still holds the item's colour from the icon, so the value takes it too; the label sets
  // its own colour below.
  p.setFont(valueFont());
  p.drawText(QRect(text.left(), top, text.width(), valueMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             valueMetrics.elidedText(item_.value, Qt::ElideRight, text.width()));
  p.setFont(labelFont());
  p.setPen(color(spec(TextStyle::labelSmall).color));
  p.drawText(QRect(text.left(), top + valueMetrics.height(), text.width(), labelMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
}

// The row widget must exist before the layout built on it, which the members' declaration order
// ensures. The row has no parent until setWidget() hands it to the scroll area.
BookingsKpiSummary::BookingsKpiSummary(QWidget *parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), row_(new QWidget()),
      rowLayout_(new QHBoxLayout(row_)), width_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("bookingsKpiSummary"));
  rowLayout_->setSpacing(bookings_style::kpiSpacing);
  for (int i = 0; i < cardsShown; ++i) {
    auto *card = new BookingsKpiCard(row_);
    card->setObjectName(QStringLiteral("kpiCard%1").arg(i));
    rowLayout_->addWidget(card, 1);
    cards_ << card;
  }
  scroll_->setObjectName(QStringLiteral("kpiScrollArea"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(row_);
  scroll_->viewport()->setAutoFillBackground(false);
  // Must follow setWidget(), which turns this fill on.
  row_->setAutoFillBackground(false);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { applyScreenSize(); });
  // Needs the cards to exist already, as it takes the strip's height from the first one.
  applyScreenSize();
}

void BookingsKpiSummary::update(const QList<BookingOut> &bookings, const QList<CourtOut> &courts) {
  const QList<BookingsKpiItem> items = bookingsKpiItems(bookings, courts, Clock::now());
  for (qsizetype i = 0; i < cards_.size(); ++i) {
    cards_.at(i)->setItem(items.at(i));
  }
  applyScreenSize();
}

void BookingsKpiSummary::applyScreenSize() {
  const ScreenSize size = screenSizeOf(width_->windowWidth());
  const bool phone = isPhone(size);
  const int padding = responsivePadding(size);
  rowLayout_->setContentsMargins(padding, 0, padding, 0);
  for (BookingsKpiCard *card : cards_) {
    card->setCompact(phone);
    // On a phone no card stretches, so the row can outgrow the window and scroll; elsewhere equal
    // factors share the width evenly.
    rowLayout_->setStretchFactor(card, phone ? 0 : 1);
  }
  // The strip scrolls on a phone; elsewhere the cards share the width.
  rowLayout_->setAlignment(phone ? Qt::AlignLeft : Qt::Alignment());
  // One card is enough to measure, since the height hint depends on fonts and constants and not on
  // the item. A phone adds room for the scroll bar below the cards: a card of 64 and a bar of 14
  // give 78.
  scroll_->setFixedHeight(cards_.first()->sizeHint().height() +
                          (phone ? scroll_->horizontalScrollBar()->sizeHint().height() : 0));
}
