/*
 * Shows the numbers of a draw as a wrapping grid of square, checkable buttons. The grid makes a
 * chip for each number from 1 to the draw size and connects the free ones to the callback it was
 * given. A tap toggles that chip's own check and reports its number; the other chips change only
 * through setChosen, so the owner has to call it for the choice to settle on a single chip.
 */
#include "screens/tournaments/registrations/pair_number_grid.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/flow_layout.h"

#include <QPainter>

namespace {

constexpr int chipSide = 44;

} // namespace

PairNumberChip::PairNumberChip(int number, bool taken, QWidget *parent)
    : QPushButton(QString::number(number), parent), number_(number), taken_(taken) {
  setObjectName(QStringLiteral("pairNumberChip"));
  setFixedSize(chipSide, chipSide);
  setCheckable(true);
  setKind(this, theme::ButtonKind::outlined);
  setTextStyle(this, theme::TextStyle::titleSmall);
  setEnabled(!taken);
  setAccessibleName(QStringLiteral("Número ") + QString::number(number) +
                    (taken ? QStringLiteral(", tomado") : QString()));
}

void PairNumberChip::paintEvent(QPaintEvent *event) {
  QPushButton::paintEvent(event);
  if (!taken_) {
    return;
  }
  // The theme's fonts replace a widget's own, strike-out included: the line is drawn here.
  QPainter painter(this);
  painter.setPen(QPen(theme::color(theme::colors::hint), 1.5));
  // The line follows the text's width and runs two pixels past it on both sides: a text 16 pixels
  // wide is crossed from centre - 10 to centre + 10.
  const int width = fontMetrics().horizontalAdvance(text());
  const QPoint centre = rect().center();
  painter.drawLine(centre.x() - width / 2 - 2, centre.y() + 1, centre.x() + width / 2 + 2,
                   centre.y() + 1);
}

PairNumberGrid::PairNumberGrid(int drawSize, const QSet<int> &taken,
                               std::function<void(int)> choose, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pairNumberGrid"));
  auto *flow = new FlowLayout(this, theme::spacing::sm, theme::spacing::sm);
  flow->setContentsMargins(0, 0, 0, 0);
  for (int number = 1; number <= drawSize; ++number) {
    auto *chip = new PairNumberChip(number, taken.contains(number));
    if (!chip->isTaken()) {
      connect(chip, &QPushButton::clicked, this, [choose, number] { choose(number); });
    }
    flow->addWidget(chip);
    chips_ << chip;
  }
}

void PairNumberGrid::setChosen(const std::optional<int> &number) {
  for (PairNumberChip *chip : chips_) {
    // An empty number matches no chip, so passing it clears the choice.
    const bool chosen = number && *number == chip->number();
    chip->setChecked(chosen);
    setKind(chip, chosen ? theme::ButtonKind::filled : theme::ButtonKind::outlined);
  }
}
