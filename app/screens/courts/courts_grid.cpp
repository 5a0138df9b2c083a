/*
 * Lays out court cards and turns a tap into a call of onOpen_ with the court's data. update()
 * takes each new list: it refreshes the lookup by id, sets the columns and lets the keyed list
 * make or update the cards. Cards capture an id and not a court, so a tap goes through shown_.
 */
#include "screens/courts/courts_grid.h"

#include "screens/courts/court_card.h"
#include "screens/courts/courts_style.h"
#include "widgets/columns_layout.h"
#include "widgets/screen_size.h"

int courtColumnsFor(int windowWidth) {
  switch (screenSizeOf(windowWidth)) {
  case ScreenSize::phone:
    return 1;
  case ScreenSize::tablet:
    return 2;
  case ScreenSize::desktop:
  case ScreenSize::wide:
    break;
  }
  return 3;
}

CourtsGrid::CourtsGrid(std::function<void(const CourtOut &)> onOpen, QWidget *parent)
    : QWidget(parent), onOpen_(std::move(onOpen)),
      layout_(new ColumnsLayout(courts_style::gridSpacing, this)) {
  setObjectName(QStringLiteral("courtsGrid"));
  cards_ = std::make_unique<KeyedList<CourtOut, CourtCard>>(
      layout_, [](const CourtOut &court) { return court.id; },
      [this](const CourtOut &court) {
        const QString id = court.id;
        // The tap opens the court as the list holds it now, not as it was when the card was
        // made.
        auto *card = new CourtCard(
            [this, id] {
              // A card whose court has left the list does nothing when tapped.
              if (shown_.contains(id)) {
                onOpen_(shown_.value(id));
              }
            },
            this);
        card->update(court);
        return card;
      },
      [](CourtCard *card, const CourtOut &court) { card->update(court); });
}

CourtsGrid::~CourtsGrid() = default;

int CourtsGrid::columns() const {
  return layout_->columns();
}

void CourtsGrid::update(const QList<CourtOut> &courts, int columns) {
  QHash<QString, CourtOut> shown;
  for (const CourtOut &court : courts) {
    // When an id repeats, its first court is kept; insert alone would overwrite it with the later
    // one.
    if (!shown.contains(court.id)) {
      shown.insert(court.id, court);
    }
  }
  shown_ = std::move(shown);
  layout_->setColumns(columns);
  cards_->setItems(courts);
}
