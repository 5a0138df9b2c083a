/*
 * Shows a day as one scrolling column with a section per court, or a single empty card. setDay
 * rebuilds the whole page on each call: it picks out each court's bookings and lets section()
 * create the widgets and record the buttons and rows. Clicks go back through the two stored
 * callbacks, which are looked up at the moment of the click, so they may be set before or after
 * setDay. The recorded pointers belong to the current page and are valid only until the next
 * setDay.
 */
#include "screens/bookings/views/agenda_phone_list.h"

#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_colors.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/agenda_booking_text.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "screens/bookings/views/agenda_list_row.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "widgets/empty_state_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int phoneTimeWidth = 80;
constexpr int bottomRoom = 100;
constexpr int dotSize = 10;

// The court's colour as a small dot before its name.
class CourtDot : public QWidget {
public:
  CourtDot(QRgb rgb, QWidget *parent) : QWidget(parent), rgb_(rgb) {
    setFixedSize(dotSize, dotSize);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(rgb_));
    p.drawEllipse(QRectF(rect()));
  }

private:
  QRgb rgb_;
};

// A court's section, closed by a thin line.
class CourtSection : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // Fills the bottom pixel row only. The section's bottom margin keeps its children off it, so
    // the line stays visible.
    p.fillRect(QRectF(0, height() - 1, width(), 1), theme::color(theme::bookings::gridLine));
  }
};

// Caption and icon stay empty because the section's heading already names the court, which makes
// the row a single line high. A booking in progress changes the fill and border, but the bar keeps
// the court's colour.
AgendaListRowContent phoneRow(const BookingOut &booking, QRgb court, const QDateTime &now) {
  using namespace theme;
  const bool inPlay = booking.isInProgress(now);
  return {.bar = color(court),
          .fill = inPlay ? withAlpha(bookings::inPlay, 0.08) : color(bookings::blockFill),
          .border = inPlay ? withAlpha(bookings::inPlay, 0.3) : color(bookings::rowBorder),
          .timeWidth = phoneTimeWidth,
          .time = agendaTimeSpan(booking),
          .title = booking.displayName(),
          .captionIcon = {},
          .caption = {},
          .inPlay = inPlay};
}

} // namespace

AgendaPhoneList::AgendaPhoneList(QWidget *parent)
    : QStackedWidget(parent),
      empty_(new EmptyStateCard(QStringLiteral("view_timeline"),
                                QStringLiteral("Sin reservas para este día"),
                                QStringLiteral("Seleccioná otra fecha o creá una reserva."))),
      scroll_(new QScrollArea()) {
  setObjectName(QStringLiteral("agendaPhoneList"));
  scroll_->setObjectName(QStringLiteral("agendaPhoneListScrollArea"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The first page added becomes the current one, so the empty state shows until setDay brings
  // bookings.
  addWidget(empty_);
  addWidget(scroll_);
}

void AgendaPhoneList::setOnOpen(std::function<void(const BookingOut &)> onOpen) {
  onOpen_ = std::move(onOpen);
}

void AgendaPhoneList::setOnFreeSlotTap(std::function<void(const QString &, const QTime &)> onTap) {
  onFreeSlotTap_ = std::move(onTap);
}

bool AgendaPhoneList::showsEmptyState() const {
  return currentWidget() == empty_;
}

void AgendaPhoneList::setDay(const QList<BookingOut> &bookings, const QList<CourtOut> &courts) {
  // Cleared first, because the widgets these lists point to are destroyed when the scroll area
  // gets its new page.
  reserve_.clear();
  rows_.clear();
  if (bookings.isEmpty()) {
    // Replacing the page with a blank one deletes the old sections, so no rows of an earlier day
    // linger behind the empty state.
    scroll_->setWidget(new QWidget());
    setCurrentWidget(empty_);
    return;
  }
  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(theme::spacing::xs, 0, theme::spacing::xs, bottomRoom);
  column->setSpacing(0);
  // A court without bookings still gets a section. Bookings keep their incoming order within each
  // court, and one whose court is not in `courts` appears nowhere.
  for (int i = 0; i < courts.size(); ++i) {
    QList<BookingOut> own;
    for (const BookingOut &booking : bookings) {
      if (booking.courtId == courts.at(i).id) {
        own << booking;
      }
    }
    column->addWidget(section(courts.at(i), i, own));
  }
  column->addStretch(1);
  // Set only after the page has its layout and children, as QScrollArea expects; this also deletes
  // the previous page.
  scroll_->setWidget(page);
  setCurrentWidget(scroll_);
}

QWidget *AgendaPhoneList::section(const CourtOut &court, int position,
                                  const QList<BookingOut> &own) {
  // The colour comes from the court's place in the given list, not from its id, so the same court
  // can change colour when the list changes.
  const QRgb rgb = AgendaDayModel::courtColor(position);
  auto *box = new CourtSection();
  box->setObjectName(QStringLiteral("agendaCourtSection"));
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, theme::spacing::md, 0, theme::spacing::md);
  column->setSpacing(theme::spacing::sm);

  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::sm);
  heading->addWidget(new CourtDot(rgb, box));
  auto *name = new QLabel(court.name, box);
  setTextStyle(name, theme::TextStyle::titleSmall);
  heading->addWidget(name);
  auto *count = new QLabel(QStringLiteral("(%1)").arg(own.size()), box);
  count->setObjectName(QStringLiteral("agendaCourtCount"));
  setTextStyle(count, theme::TextStyle::bodySmall);
  setMuted(count);
  heading->addWidget(count);
  heading->addStretch(1);
  auto *reserve = new BookingsTabChip(QStringLiteral("Reservar"), QStringLiteral("add"), box);
  reserve->setObjectName(QStringLiteral("agendaReserveButton"));
  BookingsChipLook look;
  // The court's colour is given as the selected fill, so it takes effect only together with
  // setSelected(true) below.
  look.selectedFill = rgb;
  reserve->setLook(look);
  reserve->setSelected(true);
  // The id is copied, since `court` is a reference into the caller's list and may be gone by the
  // time of a click.
  connect(reserve, &QAbstractButton::clicked, this, [this, id = court.id] {
    // Now's time, whatever day is shown: the booking dialog brings it to a valid start.
    const QTime now = Clock::now().toLocalTime().time();
    if (onFreeSlotTap_) {
      // Drops the seconds: 14:07:35 is passed on as 14:07.
      onFreeSlotTap_(id, QTime(now.hour(), now.minute()));
    }
  });
  heading->addWidget(reserve);
  column->addLayout(heading);
  reserve_ << reserve;

  QList<AgendaListRow *> rows;
  if (own.isEmpty()) {
    auto *none = new QLabel(QStringLiteral("Sin reservas"), box);
    none->setObjectName(QStringLiteral("agendaNoBookingsLabel"));
    setStyleRole(none, theme::StyleRole::tip);
    setMuted(none);
    column->addWidget(none);
  }
  // Read once, so all rows of the section are judged in progress against the same moment.
  const QDateTime now = Clock::now();
  for (const BookingOut &booking : own) {
    auto *row = new AgendaListRow(phoneRow(booking, rgb, now), box);
    // Holds its own copy of the booking, because `own` is a temporary list of setDay.
    connect(row, &QAbstractButton::clicked, this, [this, booking] {
      if (onOpen_) {
        onOpen_(booking);
      }
    });
    column->addWidget(row);
    rows << row;
  }
  // Added even when empty, so index i in rows_ and in reserve_ is always the court at index i.
  rows_ << rows;
  return box;
}
