/*
 * Sorts the day's booked bookings by the current time into those in play and those coming up, and
 * lists the active courts with nobody playing. setInput() stores the data and derives the court
 * colours, then rebuild() reads the clock and builds a whole new page, which showPage() swaps into
 * the scroll area. A rebuild also follows construction and a change of width class, so the page
 * reflects the moment it was last built. Taps leave as signals; no booking is changed here.
 */
#include "screens/bookings/views/bookings_now_view.h"

#include "core/platform/clock.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/booking_colors.h"
#include "core/theme/booking_now_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/free_court_chip.h"
#include "screens/bookings/views/now_section_header.h"
#include "screens/bookings/views/now_view_style.h"
#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/booking_context_menu.h"
#include "widgets/empty_state_card.h"
#include "widgets/flow_layout.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

namespace style = now_view_style;

} // namespace

BookingsNowView::BookingsNowView(QWidget *parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), width_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("bookingsNowView"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_->setObjectName(QStringLiteral("nowScrollArea"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] {
    // Only a new width class changes what is shown: the padding and the tiles' placement.
    if (int(screenSizeOf(this)) != builtForSize_) {
      rebuild();
    }
  });
  // With no input yet this shows the empty card. It also replaces the -1 in builtForSize_, so
  // resizing within the same width class does nothing from the start.
  rebuild();
}

void BookingsNowView::setInput(const QList<BookingOut> &bookings, const QList<CourtOut> &courts,
                               const QHash<QString, CourtOut> &courtsById) {
  bookings_ = bookings;
  courts_ = courts;
  courtsById_ = courtsById;
  // Without clearing, courts gone from the new list would keep their old colours.
  courtColors_.clear();
  const auto &palette = theme::bookings::courtPalette;
  for (int i = 0; i < courts_.size(); ++i) {
    // Colour follows position in the list and wraps round: with a palette of n colours, the court
    // at index n gets the first one again. Reordering the courts therefore recolours them.
    courtColors_.insert(courts_.at(i).id, theme::color(palette[std::size_t(i) % palette.size()]));
  }
  rebuild();
}

void BookingsNowView::rebuild() {
  // One clock reading serves both time tests below, so every booking is judged against the same
  // instant.
  const QDateTime now = Clock::now();
  const ScreenSize size = screenSizeOf(this);
  const bool phone = isPhone(size);
  // Recorded before the early return, so the empty card also counts as built for this width class.
  builtForSize_ = int(size);

  QList<BookingOut> active;
  for (const BookingOut &booking : bookings_) {
    if (booking.status == u"booked") {
      active << booking;
    }
  }
  // The card stands in for the entire page, free courts included. If booked bookings exist but are
  // all over, the page is built and may hold just the free courts.
  if (active.isEmpty()) {
    auto *empty = new EmptyStateCard(QStringLiteral("event_available"),
                                     QStringLiteral("No hay reservas activas hoy"),
                                     QStringLiteral("Las reservas del día aparecerán aquí."));
    showPage(empty);
    return;
  }

  QList<BookingOut> inPlay;
  QList<BookingOut> soon;
  QSet<QString> busyCourts;
  for (const BookingOut &booking : active) {
    if (booking.isInProgress(now)) {
      inPlay << booking;
      busyCourts.insert(booking.courtId);
    } else if (booking.isUpcoming(now)) {
      soon << booking;
    }
  }
  QList<CourtOut> free;
  for (const CourtOut &court : courts_) {
    // Only a booking in play makes a court busy. A court whose next booking starts soon can thus
    // appear under both "Empiezan pronto" and "Canchas libres".
    if (court.isActive && !busyCourts.contains(court.id)) {
      free << court;
    }
  }

  auto *page = new QWidget();
  page->setObjectName(QStringLiteral("nowPage"));
  auto *column = new QVBoxLayout(page);
  const int side = responsivePadding(size);
  column->setContentsMargins(side, style::topSpace, side, style::bottomSpace);
  column->setSpacing(style::tileRowGap);
  addBookingSection(column, QStringLiteral("En juego"), theme::bookingNow::inPlay, inPlay, phone);
  addBookingSection(column, QStringLiteral("Empiezan pronto"), theme::bookingNow::startingSoon,
                    soon, phone);
  if (!free.isEmpty()) {
    // The gap goes between sections, so whichever section comes first starts right at the top
    // margin.
    if (column->count() > 0) {
      column->addSpacing(style::sectionGap);
    }
    column->addWidget(new NowSectionHeader(QStringLiteral("Canchas libres"), int(free.size()),
                                           theme::color(theme::bookingNow::freeCourts),
                                           theme::color(theme::bookingNow::freeCourtsCount),
                                           style::freeCourtsTint));
    auto *chips = new QWidget();
    chips->setObjectName(QStringLiteral("freeCourtChips"));
    auto *flow = new FlowLayout(chips, style::chipGap, style::chipGap);
    flow->setContentsMargins(0, theme::spacing::xs, 0, 0);
    for (const CourtOut &court : free) {
      auto *chip = new FreeCourtChip(court);
      connect(chip, &FreeCourtChip::courtTapped, this, &BookingsNowView::freeCourtTapped);
      flow->addWidget(chip);
    }
    column->addWidget(chips);
  }
  // Takes up spare height, keeping the sections at the top when the page is shorter than the
  // scroll area.
  column->addStretch(1);
  showPage(page);
}

void BookingsNowView::showPage(QWidget *page) {
  // A tile being tapped may be what asked for the new input: its page goes once its event ends.
  if (QWidget *previous = scroll_->takeWidget()) {
    previous->hide();
    previous->deleteLater();
  }
  // setWidget() deletes a widget still in place, which is why the old page is taken out first. The
  // scroll area owns the new page from here.
  scroll_->setWidget(page);
}

void BookingsNowView::addBookingSection(QVBoxLayout *column, const QString &title, QRgb accent,
                                        const QList<BookingOut> &bookings, bool phone) {
  if (bookings.isEmpty()) {
    return;
  }
  if (column->count() > 0) {
    column->addSpacing(style::sectionGap);
  }
  const QColor accentColor = theme::color(accent);
  column->addWidget(new NowSectionHeader(title, int(bookings.size()), accentColor, accentColor,
                                         style::bookingsTint));
  // On a phone the tiles join the column directly and take its width; otherwise they get a fixed
  // width and wrap in a flow layout.
  if (phone) {
    for (const BookingOut &booking : bookings) {
      column->addWidget(tileFor(booking));
    }
    return;
  }
  auto *grid = new QWidget();
  grid->setObjectName(QStringLiteral("nowTileGrid"));
  auto *flow = new FlowLayout(grid, style::tileGap, style::tileRowGap);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const BookingOut &booking : bookings) {
    QWidget *tile = tileFor(booking);
    tile->setFixedWidth(style::tileWidth);
    flow->addWidget(tile);
  }
  column->addWidget(grid);
}

QWidget *BookingsNowView::tileFor(const BookingOut &booking) {
  const auto court = courtsById_.constFind(booking.courtId);
  const QString courtName = court != courtsById_.cend() ? court->name : QStringLiteral("Cancha");
  // A court found in courtsById_ but not in courts_ gets its name with the default accent.
  const QColor accent =
      courtColors_.value(booking.courtId, theme::color(theme::bookingBadges::defaultAccent));
  // Captures the booking by value: the lists built in rebuild() are gone by the time a tap
  // arrives. The tile and its menu share this action.
  const auto open = [this, booking] { emit openRequested(booking); };
  auto *tile = new BookingCompactTile(booking, courtName, open, accent);
  return new BookingContextMenu(
      booking, [this, booking] { emit cancelRequested(booking); }, open, tile);
}
