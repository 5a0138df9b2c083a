/*
 * Lays out a heading and one choice chip for each court, and keeps tapping apart from choosing. A
 * tap goes out through onChoose with the court's id; the selection shown comes back in through
 * setChosen(), which the owner has to call. courts_ and chips_ run in parallel, and neither
 * changes after the constructor.
 */
#include "screens/bookings/quick_booking/quick_booking_court_selector.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/quick_booking/quick_booking_style.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QuickBookingCourtSelector::QuickBookingCourtSelector(const QList<CourtOut> &courts,
                                                     std::function<void(const QString &)> onChoose,
                                                     QWidget *parent)
    : QWidget(parent), courts_(courts) {
  setObjectName(QStringLiteral("quickBookingCourtSelector"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::xs);
  heading->addWidget(new IconLabel(QStringLiteral("sports_tennis"),
                                   quick_booking_style::sectionIcon,
                                   theme::color(theme::colors::secondaryText)));
  auto *label = new QLabel(QStringLiteral("Cancha"));
  setTextStyle(label, theme::TextStyle::labelMedium);
  setMuted(label);
  heading->addWidget(label, 1);
  column->addLayout(heading);

  auto *chipsBox = new QWidget();
  auto *flow =
      new FlowLayout(chipsBox, quick_booking_style::chipSpacing, quick_booking_style::chipSpacing);
  // Each chip's handler keeps its own copy of onChoose and of the id, so it does not depend on the
  // arguments or the loop variable living on.
  for (const CourtOut &court : courts_) {
    auto *chip = new Chip(court.name, Chip::Kind::choice);
    chip->setObjectName(QStringLiteral("courtChip"));
    chip->setAccessibleName(court.name);
    chip->setCheckable(true);
    // The chosen chip is set by the dialog; a tap only reports itself.
    connect(chip, &Chip::clicked, this, [onChoose, id = court.id] { onChoose(id); });
    flow->addWidget(chip);
    // Appended in the order of courts_, because setChosen() pairs the two lists by index.
    chips_.append(chip);
  }
  column->addWidget(chipsBox);
}

void QuickBookingCourtSelector::setChosen(const QString &courtId) {
  // Goes through all the chips so that the former choice loses its check and icon. With courts a,
  // b and c, choosing b checks the second chip and clears the others; an id not in the list clears
  // all three.
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    const bool chosen = courts_.at(i).id == courtId;
    chips_.at(i)->setChecked(chosen);
    chips_.at(i)->setIconName(chosen ? QStringLiteral("check_circle") : QString());
  }
}
