/*
 * Shows the courts as a grid of cards under a title that carries the in-use count. Each update
 * pairs courts with their bookings in play, reuses the cards it already has by court id, drops
 * those whose court has gone, and lays the grid out again only if the order or column count
 * changed. A card's tap leaves through courtOpened.
 */
#include "screens/today/today_live_courts_section.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_court_card.h"
#include "screens/today/today_live_courts_rules.h"
#include "widgets/async_content.h"
#include "widgets/section_title.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// gridLayout_ is built on grid_, so grid_ has to stay declared before it in the class.
TodayLiveCourtsSection::TodayLiveCourtsSection(QWidget *parent)
    : QWidget(parent), inUse_(new QLabel(this)), grid_(new QWidget()),
      gridLayout_(new QGridLayout(grid_)) {
  setObjectName(QStringLiteral("todayLiveCourtsSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  inUse_->setObjectName(QStringLiteral("todayCourtsInUse"));
  setMuted(inUse_);
  column->addWidget(
      new SectionTitle(QStringLiteral("sports_tennis"), QStringLiteral("Canchas"), inUse_, this));
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->setSpacing(12);
  AsyncContentFaces faces;
  faces.empty = {QString(), QStringLiteral("No hay canchas activas todavía."), QString(),
                 QStringLiteral("todayNoCourts")};
  faces_ = new AsyncContent(grid_, AsyncContent::Size::section, faces, this);
  column->addWidget(faces_);
}

void TodayLiveCourtsSection::update(const QList<CourtOut> &activeCourts,
                                    const QList<BookingOut> &bookings, const QDateTime &now,
                                    int columns) {
  const QHash<QString, BookingOut> inPlay = today::bookingsInPlayByCourt(bookings, now);
  inUse_->setVisible(!activeCourts.isEmpty());
  inUse_->setText(today::courtsInUseText(int(inPlay.size()), int(activeCourts.size())));
  faces_->showFace(activeCourts.isEmpty() ? AsyncContent::Phase::empty : AsyncContent::Phase::data);

  QHash<QString, TodayCourtCard *> kept;
  QList<TodayCourtCard *> ordered;
  for (const CourtOut &court : today::courtsInReadingOrder(activeCourts)) {
    // A repeated id keeps its first card. A second pass would find nothing left to take, build
    // another card and overwrite the first in `kept`.
    if (kept.contains(court.id))
      continue;
    // Taking the card out of cards_ means that what remains there after the loop belongs to courts
    // no longer listed.
    TodayCourtCard *card = cards_.take(court.id);
    if (!card) {
      card = new TodayCourtCard(grid_);
      connect(card, &TodayCourtCard::opened, this, &TodayLiveCourtsSection::courtOpened);
    }
    const auto found = inPlay.constFind(court.id);
    card->update(court, found == inPlay.constEnd() ? std::nullopt : std::optional(*found), now);
    kept.insert(court.id, card);
    ordered << card;
  }
  for (TodayCourtCard *gone : std::as_const(cards_)) {
    gridLayout_->removeWidget(gone);
    // Hiding acts at once, while deleteLater waits for the event loop, so a card whose own signal
    // led here is not destroyed while still running.
    gone->hide();
    gone->deleteLater();
  }
  cards_ = std::move(kept);

  // Compared before the members are overwritten. The lists hold pointers, so new contents in the
  // same cards do not count as a change of placement.
  const bool placementChanged = ordered != ordered_ || columns != columns_;
  ordered_ = ordered;
  columns_ = columns;
  if (!placementChanged)
    return;
  for (TodayCourtCard *card : std::as_const(ordered_))
    gridLayout_->removeWidget(card);
  for (int index = 0; index < ordered_.size(); ++index) {
    // With 2 columns, index 3 lands in row 1, column 1. The column count must be at least 1
    // whenever there are cards.
    gridLayout_->addWidget(ordered_[index], index / columns_, index % columns_);
    ordered_[index]->show();
  }
  // Both columns are set each time, because a stretch of 1 left on the second would still claim
  // width after going down to one column.
  for (int column = 0; column < 2; ++column)
    gridLayout_->setColumnStretch(column, column < columns_ ? 1 : 0);
}
