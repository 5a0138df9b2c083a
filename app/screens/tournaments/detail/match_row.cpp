/*
 * Shows one match as a card: a line for each pair with a trophy for the winner, a flow of chips,
 * and a button to enter or edit the result. The constructor builds the widgets without data and
 * update() fills them, so the same row can be refreshed with a newer state of its match. update()
 * also keeps a copy of the match, which activate() hands to the callback for a click on the button
 * or elsewhere on the row.
 */
#include "screens/tournaments/detail/match_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/match_row_text.h"
#include "widgets/card_frame.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The court, the time, the duration, the group and the score, each with its icon.
const QStringList chipIcons{QStringLiteral("place"), QStringLiteral("schedule"),
                            QStringLiteral("timer"), QStringLiteral("groups"),
                            QStringLiteral("scoreboard")};

} // namespace

MatchRow::MatchRow(std::function<void(const TournamentMatchOut &)> open, QWidget *parent)
    : QWidget(parent), open_(std::move(open)) {
  setObjectName(QStringLiteral("matchRow"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.padding = QMargins(12, 10, 12, 10);
  auto *box = new CardFrame(metrics);
  // The button keeps its own click; a click elsewhere on the row reaches mouseReleaseEvent.
  outer->addWidget(box);
  setCursor(Qt::PointingHandCursor);
  auto *column = new QVBoxLayout(box);
  column->setSpacing(theme::spacing::xs);
  pairA_ = side(box);
  pairB_ = side(box);
  for (const Side &line : {pairA_, pairB_}) {
    auto *row = new QHBoxLayout();
    row->setSpacing(theme::spacing::xs);
    row->addWidget(line.name, 1);
    row->addWidget(line.trophy);
    column->addLayout(row);
  }
  pairA_.name->setObjectName(QStringLiteral("matchPairALabel"));
  pairB_.name->setObjectName(QStringLiteral("matchPairBLabel"));

  auto *chips = new QWidget(box);
  auto *flow = new FlowLayout(chips, 10, theme::spacing::xs);
  // The chips are created in the order of chipIcons, and update() fills them by index, so its list
  // of texts must keep the same order and length.
  for (const QString &icon : chipIcons) {
    auto *chip =
        new Pill(QString(), theme::color(theme::colors::secondaryText), theme::pills::tag, chips);
    chip->setIconName(icon);
    chip->setObjectName(QStringLiteral("matchChip"));
    flow->addWidget(chip);
    chips_ << chip;
  }
  resultBadge_ = new Pill(QStringLiteral("Resultado cargado"), theme::color(theme::shades::live),
                          theme::pills::status, chips);
  resultBadge_->setObjectName(QStringLiteral("resultLoadedBadge"));
  flow->addWidget(resultBadge_);
  column->addWidget(chips);

  result_ = textButton(QString(), QStringLiteral("matchResultButton"), box);
  connect(result_, &QPushButton::clicked, this, [this] { activate(); });
  column->addWidget(result_, 0, Qt::AlignRight);
}

MatchRow::Side MatchRow::side(QWidget *parent) {
  auto *name = new QLabel(parent);
  name->setTextFormat(Qt::PlainText);
  // With an ignored width hint a long name cannot force the card wider. It may be cut off, which
  // is why showSide() repeats it as a tooltip.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *trophy =
      new IconLabel(QStringLiteral("emoji_events"), 16, theme::color(theme::shades::live), parent);
  return Side{name, trophy};
}

// Sets both states of the style and the trophy, so a side that loses its win on a later update
// goes back to plain.
void MatchRow::showSide(const Side &line, const QString &name, bool won) {
  line.name->setText(name);
  line.name->setToolTip(name);
  setStyleRole(line.name, won ? theme::StyleRole::doneCount : theme::StyleRole::none);
  line.trophy->setVisible(won);
}

void MatchRow::update(const MatchRowItem &item) {
  match_ = item.match;
  const TournamentMatchOut &match = item.match;
  // The winner is tested for presence first, so a match without one marks neither side.
  pairAWon_ = match.winnerPairId && match.winnerPairId == match.pairAId;
  pairBWon_ = match.winnerPairId && match.winnerPairId == match.pairBId;
  showSide(pairA_, match.pairALabel.value_or(QStringLiteral("Pareja A")), pairAWon_);
  showSide(pairB_, match.pairBLabel.value_or(QStringLiteral("Pareja B")), pairBWon_);
  const QStringList texts{
      matchCourtText(match, item.slot, item.courtNames), matchTimeText(match, item.slot),
      match.durationMinutes ? QStringLiteral("%1 min").arg(*match.durationMinutes) : QString(),
      match.group && !match.group->isEmpty() ? QStringLiteral("Zona ") + *match.group : QString(),
      matchSetsText(match)};
  // An empty text hides its chip. A match of 90 minutes with no group shows "90 min" at index 2
  // and nothing at index 3, while group "B" would show "Zona B" there.
  for (int index = 0; index < chips_.size(); ++index) {
    chips_[index]->setText(texts[index]);
    chips_[index]->setAccessibleName(texts[index]);
    chips_[index]->setVisible(!texts[index].isEmpty());
  }
  const bool hasResult = match.hasResult();
  resultBadge_->setVisible(hasResult);
  result_->setText(hasResult ? QStringLiteral("Editar resultado")
                             : QStringLiteral("Cargar resultado"));
  result_->setIconName(hasResult ? QStringLiteral("edit") : QStringLiteral("add_circle_outline"));
  result_->setAccessibleName(result_->text());
}

QString MatchRow::pairAText() const {
  return pairA_.name->text();
}

QString MatchRow::pairBText() const {
  return pairB_.name->text();
}

QStringList MatchRow::chipTexts() const {
  QStringList texts;
  for (const Pill *chip : chips_) {
    // isHidden() tells whether the chip itself was hidden. isVisible() would also be false while a
    // parent is not on screen, and the list would come out empty.
    if (!chip->isHidden()) {
      texts << chip->text();
    }
  }
  if (!resultBadge_->isHidden()) {
    texts << resultBadge_->text();
  }
  return texts;
}

void MatchRow::mousePressEvent(QMouseEvent *event) {
  // Taken, so that the release comes here too.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void MatchRow::mouseReleaseEvent(QMouseEvent *event) {
  // The release counts only inside the row, so dragging off it before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    activate();
  }
  event->accept();
}

// The button and the row both end here, so they open the same match. Without a callback a click
// does nothing.
void MatchRow::activate() {
  if (open_) {
    open_(match_);
  }
}
