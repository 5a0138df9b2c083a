#include "screens/tournaments/registrations/pair_number_grid.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/flow_layout.h"

#include <QPushButton>

namespace {

constexpr int chipSide = 44;

} // namespace

PairNumberGrid::PairNumberGrid(int drawSize, const QSet<int> &taken,
                               std::function<void(int)> choose, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pairNumberGrid"));
  auto *flow = new FlowLayout(this, theme::spacing::sm, theme::spacing::sm);
  flow->setContentsMargins(0, 0, 0, 0);
  for (int number = 1; number <= drawSize; ++number) {
    auto *chip = new QPushButton(QString::number(number));
    chip->setObjectName(QStringLiteral("pairNumberChip"));
    chip->setFixedSize(chipSide, chipSide);
    chip->setCheckable(true);
    setKind(chip, theme::ButtonKind::outlined);
    setTextStyle(chip, theme::TextStyle::titleSmall);
    if (taken.contains(number)) {
      QFont struck = chip->font();
      struck.setStrikeOut(true);
      chip->setFont(struck);
      chip->setEnabled(false);
      chip->setAccessibleName(QStringLiteral("Número ") + QString::number(number) +
                              QStringLiteral(", tomado"));
    } else {
      chip->setAccessibleName(QStringLiteral("Número ") + QString::number(number));
      connect(chip, &QPushButton::clicked, this, [choose, number] { choose(number); });
    }
    flow->addWidget(chip);
    chips_ << chip;
  }
}

void PairNumberGrid::setChosen(const std::optional<int> &number) {
  for (int index = 0; index < chips_.size(); ++index) {
    QPushButton *chip = chips_.at(index);
    const bool chosen = number && *number == index + 1;
    chip->setChecked(chosen);
    setKind(chip, chosen ? theme::ButtonKind::filled : theme::ButtonKind::outlined);
  }
}
