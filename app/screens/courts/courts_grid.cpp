#include "screens/courts/courts_grid.h"

#include "screens/courts/court_card.h"
#include "screens/courts/courts_style.h"
#include "widgets/screen_size.h"

#include <QGridLayout>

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
    : QWidget(parent), onOpen_(std::move(onOpen)), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("courtsGrid"));
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(courts_style::gridSpacing);
}

void CourtsGrid::update(const QList<CourtOut> &courts, int columns) {
  QHash<QString, QPointer<CourtCard>> kept;
  QList<QString> order;
  QHash<QString, CourtOut> shown;
  for (const CourtOut &court : courts) {
    if (kept.contains(court.id)) {
      continue;
    }
    CourtCard *card = cards_.take(court.id).data();
    if (!card) {
      const QString id = court.id;
      // The tap opens the court as the list holds it now, not as it was when the card was made.
      card = new CourtCard(
          [this, id] {
            if (shown_.contains(id)) {
              onOpen_(shown_.value(id));
            }
          },
          this);
    }
    card->update(court);
    kept.insert(court.id, card);
    order.append(court.id);
    shown.insert(court.id, court);
  }
  for (const QPointer<CourtCard> &gone : std::as_const(cards_)) {
    if (gone) {
      grid_->removeWidget(gone);
      gone->hide();
      gone->deleteLater();
    }
  }
  cards_ = std::move(kept);
  shown_ = std::move(shown);
  if (order != order_ || columns != columns_) {
    for (const QString &id : std::as_const(order)) {
      grid_->removeWidget(cards_.value(id));
    }
    for (int column = 0; column < qMax(columns, columns_); ++column) {
      grid_->setColumnStretch(column, column < columns ? 1 : 0);
    }
    for (int index = 0; index < order.size(); ++index) {
      grid_->addWidget(cards_.value(order[index]), index / columns, index % columns);
    }
    order_ = std::move(order);
    columns_ = columns;
  }
  for (const QPointer<CourtCard> &card : std::as_const(cards_)) {
    card->show();
  }
}

QList<CourtCard *> CourtsGrid::cards() const {
  QList<CourtCard *> ordered;
  for (const QString &id : order_) {
    ordered.append(cards_.value(id).data());
  }
  return ordered;
}
