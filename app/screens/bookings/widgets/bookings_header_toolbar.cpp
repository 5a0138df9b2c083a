/*
 * Lets the user choose the day and the view, both of which live in shared providers rather than in
 * this widget. Clicks on the navigator and the tabs only write to those providers. render()
 * watches both and carries the result back to the navigator and the chips, so a change made
 * elsewhere shows here as well. A change of window width asks for a render too, since padding and
 * tab icons depend on it.
 */
#include "screens/bookings/widgets/bookings_header_toolbar.h"

#include "core/platform/clock.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "screens/bookings/widgets/bookings_date_navigator.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "widgets/date_time_pickers.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace {

// The label is held as UTF-8 bytes ("Ocupación" is not ASCII) and must be read with fromUtf8();
// the icon and object names are plain ASCII.
struct ViewTab {
  BookingsView view;
  const char *label;
  const char *iconName;
  const char *objectName;
};

// In the order of the tabs.
constexpr std::array<ViewTab, 4> viewTabs{{
    {BookingsView::now, "Ahora", "bolt", "nowViewChip"},
    {BookingsView::agenda, "Agenda", "timeline", "agendaViewChip"},
    {BookingsView::list, "Lista", "list", "listViewChip"},
    {BookingsView::occupancy, "Ocupación", "grid_view", "occupancyViewChip"},
}};

// The days the date picker offers.
const QDate firstPickable(2020, 1, 1);
// These bounds hold for the picker only: the arrows can step past them, which is why pickDate()
// clamps the day it opens on.
const QDate lastPickable(2030, 1, 1);

} // namespace

// Derives the view without touching the stored choice. With "now" chosen and today 5 March, 6
// March gives the agenda and 5 March gives "now" again; other choices pass through on any day.
BookingsView effectiveBookingsView(BookingsView chosen, const QDateTime &day, QDate today) {
  return chosen == BookingsView::now && day.date() != today ? BookingsView::agenda : chosen;
}

BookingsHeaderToolbar::BookingsHeaderToolbar(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("bookingsHeaderToolbar"));
  // Made without a parent; adding it to the band's layout below gives it one, and so an owner.
  navigator_ = new BookingsDateNavigator({.onPrevious = [this] { moveDays(-1); },
                                          .onNext = [this] { moveDays(1); },
                                          .onPickDate = [this] { pickDate(); },
                                          .onToday = [this] { goToToday(); }});

  auto *tabRow = new QWidget();
  tabRow->setObjectName(QStringLiteral("bookingsViewTabs"));
  auto *tabLayout = new QHBoxLayout(tabRow);
  tabLayout->setContentsMargins(0, 0, 0, 0);
  tabLayout->setSpacing(bookings_style::tabChipSpacing);
  for (const ViewTab &entry : viewTabs) {
    auto *chip = new BookingsTabChip(QString::fromUtf8(entry.label),
                                     QString::fromLatin1(entry.iconName), tabRow);
    chip->setObjectName(QString::fromLatin1(entry.objectName));
    connect(chip, &QAbstractButton::clicked, this,
            [this, view = entry.view] { ref().notifier(bookingsSelectedViewProvider).set(view); });
    tabLayout->addWidget(chip);
    tabs_ << chip;
  }
  tabLayout->addStretch(1);
  auto *tabScroll = new QScrollArea();
  tabScroll->setObjectName(QStringLiteral("bookingsViewTabsScrollArea"));
  tabScroll->setFrameShape(QFrame::NoFrame);
  tabScroll->setWidgetResizable(true);
  tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  tabScroll->setWidget(tabRow);
  tabScroll->setFixedHeight(bookings_style::tabChipHeight + 2);
  // QScrollArea::setWidget() switches on the background fill of the widget it receives, so the
  // row's fill is turned off only after that call. With the viewport unfilled too, the surface
  // colour from paintEvent() shows through.
  tabScroll->viewport()->setAutoFillBackground(false);
  tabRow->setAutoFillBackground(false);

  band_ = new QVBoxLayout(body());
  band_->setSpacing(theme::spacing::sm);
  band_->addWidget(navigator_);
  band_->addWidget(tabScroll);

  width_ = new WindowWidthTracker(this);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
}

BookingsTabChip *BookingsHeaderToolbar::tab(BookingsView view) const {
  // The enum's value is used as the index, so viewTabs must list the views in the order of their
  // BookingsView values.
  return tabs_.at(qsizetype(view));
}

void BookingsHeaderToolbar::render() {
  const QDateTime day = ref().watch(bookingsSelectedDateProvider);
  const BookingsView chosen = ref().watch(bookingsSelectedViewProvider);
  // The clock is read once per render, so the "Hoy" button, the day label and the tabs agree even
  // when midnight passes meanwhile.
  const QDateTime now = Clock::now();
  const QDate today = now.toLocalTime().date();
  const bool isToday = day.date() == today;
  const ScreenSize size = screenSizeOf(width_->windowWidth());

  const int padding = responsivePadding(size);
  band_->setContentsMargins(padding, theme::spacing::sm, padding, theme::spacing::sm);
  navigator_->update(day, isToday, now);
  const BookingsView shown = effectiveBookingsView(chosen, day, today);
  for (std::size_t i = 0; i < viewTabs.size(); ++i) {
    BookingsTabChip *chip = tabs_.at(qsizetype(i));
    // Hiding the "now" tab never hides the selected one: on any other day the view shown has
    // already become the agenda.
    chip->setVisible(viewTabs[i].view != BookingsView::now || isToday);
    chip->setSelected(viewTabs[i].view == shown);
    chip->setShowIcon(!isPhone(size));
  }
}

void BookingsHeaderToolbar::paintEvent(QPaintEvent *event) {
  // The fill comes before the base class's painting, which would otherwise be covered.
  QPainter p(this);
  p.fillRect(rect(), theme::color(theme::colors::surface));
  Screen::paintEvent(event);
}

void BookingsHeaderToolbar::moveDays(int days) {
  auto &chosen = ref().notifier(bookingsSelectedDateProvider);
  // Steps from the stored day, so quick repeated clicks add up. It uses read(), as this runs from
  // a click and not from a render that should follow the value.
  chosen.set(stepDays(ref().read(bookingsSelectedDateProvider), days));
}

void BookingsHeaderToolbar::goToToday() {
  // Chosen days are stored as a date and time, so today is written as its local midnight, the same
  // form pickDate() writes.
  ref().notifier(bookingsSelectedDateProvider).set(localMidnight(Clock::today()));
}

void BookingsHeaderToolbar::pickDate() {
  // A chosen day outside the offered span opens the picker on the nearest day it offers.
  const QDate initial =
      std::clamp(ref().read(bookingsSelectedDateProvider).date(), firstPickable, lastPickable);
  // The `::` calls the free picker function and not this method. A cancelled picker yields no date
  // and leaves the chosen day as it was; a failure is shown in a snack bar. A stored day of 1 May
  // 2031 opens the picker on 1 January 2030.
  askThen(
      this, picking_,
      [initial](QWidget *anchor) {
        return ::pickDate(anchor, initial, firstPickable, lastPickable);
      },
      [this](const std::optional<QDate> &picked) {
        if (picked) {
          ref().notifier(bookingsSelectedDateProvider).set(localMidnight(*picked));
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}
