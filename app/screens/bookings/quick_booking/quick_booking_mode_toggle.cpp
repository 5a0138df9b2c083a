/*
 * Shows one tab for each booking mode and reports a click through a single callback. The click
 * handler does not move the highlight itself: the owner takes the mode and answers with setMode(),
 * so the tabs follow the owner's state.
 */
#include "screens/bookings/quick_booking/quick_booking_mode_toggle.h"

#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"

#include <QHBoxLayout>

QuickBookingModeToggle::QuickBookingModeToggle(std::function<void(QuickBookingMode)> onChoose,
                                               QWidget *parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("quickBookingModeToggle"));
  setProperty("card", true);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::xs, theme::spacing::xs, theme::spacing::xs,
                          theme::spacing::xs);
  row->setSpacing(theme::spacing::xs);
  manual_ = new BookingsTabChip(QStringLiteral("Externa"), QStringLiteral("person"));
  manual_->setObjectName(QStringLiteral("manualModeTab"));
  players_ = new BookingsTabChip(QStringLiteral("Jugadores"), QStringLiteral("group"));
  players_->setObjectName(QStringLiteral("playersModeTab"));
  for (auto [tab, mode] : {std::pair{manual_, QuickBookingMode::manual},
                           std::pair{players_, QuickBookingMode::players}}) {
    tab->setAccessibleName(tab->text());
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each connection keeps its own copy of the callback and of the mode, because the loop
    // variables are gone by the time a tab is clicked.
    connect(tab, &BookingsTabChip::clicked, this, [onChoose, mode = mode] { onChoose(mode); });
    row->addWidget(tab, 1);
  }
  // Gives the tabs a defined state before the owner's first call.
  setMode(QuickBookingMode::manual);
}

// Sets both tabs on each call, so choosing one also releases the other.
void QuickBookingModeToggle::setMode(QuickBookingMode mode) {
  manual_->setSelected(mode == QuickBookingMode::manual);
  players_->setSelected(mode == QuickBookingMode::players);
}

BookingsTabChip *QuickBookingModeToggle::tab(QuickBookingMode mode) const {
  return mode == QuickBookingMode::manual ? manual_ : players_;
}
