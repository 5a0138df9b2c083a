/*
 * Shows the bookings about to start as a titled panel with one row each, and a button for the
 * bookings. Data comes in through `update`: it takes ready-made lines, hands them to the keyed
 * list, which tells them apart by booking id, and hides the section when there are none. A click
 * on the button only emits `bookingsRequested`; what follows is up to the receiver.
 */
#include "screens/today/today_upcoming_section.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_compact_action.h"
#include "screens/today/today_panel.h"
#include "screens/today/today_text.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/section_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TodayUpcomingRow::TodayUpcomingRow(const BookingOut &booking, const QString &courtName,
                                   QWidget *parent)
    : TodayListRow(parent), time_(new QLabel(this)), name_(new ElidedLabel(this)),
      court_(new QLabel(this)) {
  setObjectName(QStringLiteral("todayUpcomingRow"));
  QHBoxLayout *content = row();
  time_->setTextFormat(Qt::PlainText);
  setTextStyle(time_, theme::TextStyle::titleSmall);
  content->addWidget(time_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  setTextStyle(name_, theme::TextStyle::titleSmall);
  // Ignored makes the layout disregard the name's own width, so a long name takes the space that
  // is left instead of widening the row.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  court_->setTextFormat(Qt::PlainText);
  setTextStyle(court_, theme::TextStyle::bodySmall);
  setMuted(court_);
  texts->addWidget(name_);
  texts->addWidget(court_);
  content->addLayout(texts, 1);
  setBooking(booking, courtName);
}

void TodayUpcomingRow::setBooking(const BookingOut &booking, const QString &courtName) {
  time_->setText(today::hhmm(booking.startsAt));
  name_->setFullText(booking.displayName());
  court_->setText(courtName);
  // Uses the whole name, so a screen reader gets it even where the label elides it.
  setAccessibleName(time_->text() + QStringLiteral(", ") + booking.displayName() +
                    QStringLiteral(", ") + courtName);
}

TodayUpcomingSection::TodayUpcomingSection(QWidget *parent)
    : QWidget(parent), panel_(new TodayPanel(this)), rowsLayout_(new QVBoxLayout()) {
  setObjectName(QStringLiteral("todayUpcomingSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const today::CompactAction bookings = today::compactAction(
      QStringLiteral("Reservas"), QStringLiteral("todayUpcomingBookings"), this);
  connect(bookings.button, &QAbstractButton::clicked, this,
          &TodayUpcomingSection::bookingsRequested);
  column->addWidget(new SectionTitle(QStringLiteral("upcoming"), QStringLiteral("Empiezan pronto"),
                                     bookings.holder, this));
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  panel_->column()->setSpacing(0);
  panel_->column()->addLayout(rowsLayout_);
  column->addWidget(panel_);
  // The first function gives a line's identity, the second builds a row owned by the panel, and
  // the third writes new data into a row that already exists.
  rows_ = std::make_unique<KeyedList<Line, TodayUpcomingRow>>(
      rowsLayout_, [](const Line &line) { return line.booking.id; },
      [this](const Line &line) {
        return new TodayUpcomingRow(line.booking, line.courtName, panel_);
      },
      [](TodayUpcomingRow *row, const Line &line) {
        row->setBooking(line.booking, line.courtName);
      });
  // Stays hidden until `update` brings at least one line.
  hide();
}

void TodayUpcomingSection::update(const QList<Line> &lines) {
  setVisible(!lines.isEmpty());
  rows_->setItems(lines);
  // Comes after setItems, because rows() must already give the new rows in their new order.
  showDividersBetween(rows());
}

QList<TodayUpcomingRow *> TodayUpcomingSection::rows() const {
  return rows_->ordered();
}
