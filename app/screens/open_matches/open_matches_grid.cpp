/*
 * Shows matches as a wrapped grid of cards and turns taps and keys into requests. setMatches works
 * each record out into CardValues kept in the row model, and those same values serve the spoken
 * descriptions, the rectangles and the hit tests. A mouse press stores its target in pressed_, and
 * the activation that follows uses it up to decide which signal to emit.
 */
#include "screens/open_matches/open_matches_grid.h"

#include "screens/common/remote_image_cache.h"
#include "screens/open_matches/open_match_card_delegate.h"
#include "screens/open_matches/open_match_card_values.h"
#include "widgets/kit_list_model.h"

#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// How many players' faces the grid keeps at a time.
constexpr int faceCacheSize = 100;

// The accessible text is the card's title. Other roles get the place and the count, such as "…, 3
// de 4", with ", Completo" added at four.
QString describe(const KitListRow &row, int role) {
  const auto card = row.value.value<open_match::CardValues>();
  if (role == Qt::AccessibleTextRole) {
    return card.title;
  }
  return card.place + QStringLiteral(", ") + QString::number(card.filled) +
         QStringLiteral(" de 4") + (card.isFull() ? QStringLiteral(", Completo") : QString());
}

} // namespace

OpenMatchesGrid::OpenMatchesGrid(QWidget *parent) : KitListView(parent) {
  setObjectName(QStringLiteral("openMatchesGrid"));
  setAccessibleName(QStringLiteral("Partidos abiertos"));
  // The faces are fetched as their cards are painted, and the grid repaints as they come.
  auto *faces = new RemoteImageCache(faceCacheSize, this);
  connect(faces, &RemoteImageCache::arrived, viewport(), [this] { viewport()->update(); });
  setItemDelegate(new OpenMatchCardDelegate(this, faces));
  // Left-to-right flow with wrapping turns the list into rows of cards, so the cells' widths
  // decide how many fit in a row.
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  rows()->setDescriber(describe);
  connect(this, &KitListView::itemActivated, this, &OpenMatchesGrid::activated);
}

void OpenMatchesGrid::setMatches(const QList<OpenMatchOut> &matches, int columns) {
  const bool reflow = columns != columns_;
  // At least one column, because the column of a card is i % columns_. With three columns, the
  // match at index 4 gets column 1.
  columns_ = std::max(1, columns);
  QList<KitListRow> list;
  for (qsizetype i = 0; i < matches.size(); ++i) {
    const OpenMatchOut &match = matches.at(i);
    list.append(
        {match.id, KitListRow::Kind::item,
         QVariant::fromValue(open_match::cardValuesOf(match, int(i % columns_), columns_))});
  }
  rows()->setRows(std::move(list));
  if (reflow) {
    // The cells' widths follow the number of columns: lay the cards out again.
    scheduleDelayedItemsLayout();
  }
}

const open_match::CardValues *OpenMatchesGrid::cardOf(const QString &matchId) const {
  return rows()->valueOf<open_match::CardValues>(matchId);
}

// visualRect gives viewport coordinates that follow the scrolling, so the result is good only
// until the next scroll or layout.
QRect OpenMatchesGrid::cardRectOf(const QString &matchId) const {
  const QModelIndex index = rows()->indexOf(matchId);
  return index.isValid() ? OpenMatchCardDelegate::cardRect(visualRect(index), index) : QRect();
}

QRect OpenMatchesGrid::avatarRectOf(const QString &matchId, int i) const {
  const open_match::CardValues *card = cardOf(matchId);
  if (!card || i < 0 || i >= card->avatars.size()) {
    return QRect();
  }
  return OpenMatchCardDelegate::avatarRect(cardRectOf(matchId), i);
}

QRect OpenMatchesGrid::addButtonRectOf(const QString &matchId) const {
  const open_match::CardValues *card = cardOf(matchId);
  if (!card || card->isFull()) {
    return QRect();
  }
  return OpenMatchCardDelegate::addButtonRect(cardRectOf(matchId));
}

// The button is tried first, then the faces, then the bare card. A face without a user id is
// passed over, so a point on it can still match an earlier face underneath.
OpenMatchesGrid::Target OpenMatchesGrid::targetAt(const QPoint &point) const {
  const QString matchId = keyAt(point);
  const open_match::CardValues *card = cardOf(matchId);
  if (!card) {
    return {};
  }
  if (addButtonRectOf(matchId).contains(point)) {
    return {.matchId = matchId, .addButton = true};
  }
  // The later faces lie over the earlier ones.
  for (int i = int(card->avatars.size()) - 1; i >= 0; --i) {
    const open_match::Avatar &avatar = card->avatars.at(i);
    if (!avatar.userId.isEmpty() && avatarRectOf(matchId, i).contains(point)) {
      return {.matchId = matchId, .userId = avatar.userId};
    }
  }
  return {.matchId = matchId};
}

void OpenMatchesGrid::mousePressEvent(QMouseEvent *event) {
  // Stored before the base class handles the press, because itemActivated brings only the match id
  // and not the point.
  pressed_ = targetAt(event->position().toPoint());
  KitListView::mousePressEvent(event);
}

void OpenMatchesGrid::keyPressEvent(QKeyEvent *event) {
  // Enter acts on the card whatever was clicked last.
  pressed_.reset();
  KitListView::keyPressEvent(event);
}

void OpenMatchesGrid::activated(const QString &matchId) {
  // Read and cleared in one step, so a press counts for one activation at most and can't colour a
  // later one from the keyboard.
  const std::optional<Target> pressed = std::exchange(pressed_, std::nullopt);
  const open_match::CardValues *card = cardOf(matchId);
  if (!card) {
    return;
  }
  // No press means the keyboard: the card itself stands for its button, unless the match is full.
  if (!pressed) {
    if (!card->isFull()) {
      emit addPlayersRequested(matchId);
    }
    return;
  }
  // The press was on another card, so it says nothing about this one. A press on the bare part of
  // the right card also ends without a signal, further down.
  if (pressed->matchId != matchId) {
    return;
  }
  if (pressed->addButton) {
    emit addPlayersRequested(matchId);
  } else if (!pressed->userId.isEmpty()) {
    emit playerOpened(pressed->userId);
  }
}
