/*
 * Draws a bracket as columns side by side, one per round and a last one for the third place, in a
 * strip that scrolls sideways. BracketView::update discards the old columns, builds new ones and
 * then sets its own minimum height from them, because the scroll area shows no vertical bar. Each
 * match becomes a BracketMatchCard, which passes its slot to the shared open callback on a left
 * click if bracketSlotOpensResult allows it.
 */
#include "screens/tournaments/detail/bracket_view.h"

#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/standings_text.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int columnWidth = 230;

// A winner takes precedence over `pending`, so the two styles never mix. A side that is neither,
// such as a placed pair without a result, keeps the plain look.
QWidget *sideRow(const QString &text, bool winner, bool pending, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(theme::spacing::xs);
  if (winner) {
    line->addWidget(new IconLabel(QStringLiteral("emoji_events"), 16,
                                  theme::color(theme::colors::secondary), row));
  }
  auto *label = new ElidedLabel(row);
  label->setFullText(text);
  // Ignored takes the text's width out of the layout's reckoning, so a long name cannot press on
  // the fixed column width; the stretch below gives the label whatever room is left.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label->setObjectName(QStringLiteral("bracketSideLabel"));
  if (winner) {
    setStyleRole(label, theme::StyleRole::cardTitle);
  } else if (pending) {
    setMuted(label);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
  }
  line->addWidget(label, 1);
  return row;
}

} // namespace

BracketMatchCard::BracketMatchCard(const BracketSlotOut &slot,
                                   std::function<void(const BracketSlotOut &)> open,
                                   QWidget *parent)
    : QWidget(parent), slot_(slot), open_(std::move(open)) {
  setObjectName(QStringLiteral("bracketMatchCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.padding = QMargins(10, 10, 10, 10);
  auto *card = new CardFrame(metrics, this);
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  column->setSpacing(theme::spacing::xs);
  // Pair A goes in first and pair B second; sideText and the rows below rely on that order.
  sides_ << bracketPairText(slot.pairALabel, slot.pairAId, slot.pairANumber, slot.isBye)
         << bracketPairText(slot.pairBLabel, slot.pairBId, slot.pairBNumber, slot.isBye);
  // The first test matters because two empty optionals compare equal: without it, a match with no
  // winner and no pair on this side would be marked as won.
  const bool aWon = slot.winnerPairId && slot.winnerPairId == slot.pairAId;
  const bool bWon = slot.winnerPairId && slot.winnerPairId == slot.pairBId;
  // A side without a pair is pending only outside a bye, where nobody is still to come.
  column->addWidget(sideRow(sides_[0], aWon, !slot.pairAId && !slot.isBye, card));
  auto *divider = new QFrame(card);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  column->addWidget(sideRow(sides_[1], bWon, !slot.pairBId && !slot.isBye, card));
  const QString schedule = bracketScheduleText(slot);
  if (!schedule.isEmpty()) {
    auto *line = new QLabel(schedule, card);
    line->setTextFormat(Qt::PlainText);
    setMuted(line);
    setTextStyle(line, theme::TextStyle::bodySmall);
    column->addWidget(line);
  }
  if (slot.isBye) {
    auto *bye = new QLabel(QStringLiteral("BYE"), card);
    setMuted(bye);
    setTextStyle(bye, theme::TextStyle::labelSmall);
    column->addWidget(bye);
  }
  if (slot.winnerPairId) {
    column->addWidget(new Pill(QStringLiteral("Resultado cargado"),
                               theme::color(theme::shades::live), theme::pills::status, card),
                      0, Qt::AlignLeft);
  }
  // Uses the same test as the mouse handlers, so the hand appears only on cards that react to a
  // click.
  if (opensResult()) {
    setCursor(Qt::PointingHandCursor);
  }
}

QString BracketMatchCard::sideText(bool pairA) const {
  return sides_[pairA ? 0 : 1];
}

bool BracketMatchCard::opensResult() const {
  return bracketSlotOpensResult(slot_);
}

// Accepting the press is what makes Qt deliver the matching release to this card. An ignored press
// goes on to the parent widget instead.
void BracketMatchCard::mousePressEvent(QMouseEvent *event) {
  event->setAccepted(opensResult() && event->button() == Qt::LeftButton);
}

// Acts on release and only inside the card, so dragging off before letting go cancels the click.
// An empty callback makes the click do nothing.
void BracketMatchCard::mouseReleaseEvent(QMouseEvent *event) {
  if (opensResult() && open_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    open_(slot_);
  }
}

BracketView::BracketView(std::function<void(const BracketSlotOut &)> open, QWidget *parent)
    : QWidget(parent), open_(std::move(open)) {
  setObjectName(QStringLiteral("bracketView"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the strip grow with the view and keep at least the size its columns need, which is what
  // makes it scroll sideways when they do not fit.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *strip = new QWidget();
  columns_ = new QHBoxLayout(strip);
  columns_->setContentsMargins(0, 0, 0, 0);
  columns_->setSpacing(theme::spacing::md);
  columns_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setWidget(strip);
  outer->addWidget(scroll);
}

void BracketView::update(const BracketOut &bracket) {
  // Once taken out, a column no longer counts in the strip's size hint, although its deletion
  // waits for the event loop. That wait also lets a card whose click led here finish its handler.
  while (QLayoutItem *item = columns_->takeAt(0)) {
    if (QWidget *gone = item->widget()) {
      gone->deleteLater();
    }
    delete item;
  }
  titles_.clear();
  const auto addColumn = [&](const QString &title, const QList<BracketSlotOut> &slotList) {
    auto *column = new QWidget();
    column->setFixedWidth(columnWidth);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(theme::spacing::sm);
    auto *heading = new QLabel(title, column);
    heading->setAlignment(Qt::AlignCenter);
    heading->setTextFormat(Qt::PlainText);
    setTextStyle(heading, theme::TextStyle::titleSmall);
    stack->addWidget(heading);
    for (const BracketSlotOut &slot : slotList) {
      stack->addWidget(new BracketMatchCard(slot, open_, column));
    }
    stack->addStretch(1);
    columns_->addWidget(column, 0, Qt::AlignTop);
    // A widget added to a shown strip stays out of its size until Qt shows it, after this
    // update: shown now, the column counts in the height measured below.
    column->show();
    titles_ << title;
  };
  for (const QList<BracketSlotOut> &round : bracket.rounds) {
    // The emptiness check must come first, as first() needs an element. A round without matches,
    // or whose first match has no label, is headed "Ronda".
    const std::optional<QString> label = round.isEmpty() ? std::nullopt : round.first().roundLabel;
    addColumn(label.value_or(QStringLiteral("Ronda")), round);
  }
  if (bracket.thirdPlace) {
    addColumn(bracket.thirdPlace->roundLabel.value_or(QStringLiteral("Tercer puesto")),
              {*bracket.thirdPlace});
  }
  // The strip is as high as its tallest column, with room for the bar that scrolls it across.
  QWidget *strip = columns_->parentWidget();
  // Looked up by type, which relies on the constructor's scroll area being the only one below this
  // view.
  auto *scroll = findChild<QScrollArea *>();
  // Must follow the building of the columns, since it measures them. A strip 300 high and a bar 14
  // high give 314 plus the small spacing; with less, the lowest cards could be cut off with no
  // vertical bar to reach them.
  setMinimumHeight(strip->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() +
                   theme::spacing::sm);
}
