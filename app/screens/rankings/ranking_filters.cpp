/*
 * Builds the two rows of filter chips and keeps their checked marks in step with the filters it is
 * given. The constructor makes one chip per entry of genderChoices() and categoryChoices(), and
 * update() later looks a chip's value up by the same index, so those lists must keep their order
 * and length. A tap calls the matching action with the chip's value; the filters are not stored
 * here, so the owner passes them in through update().
 */
#include "screens/rankings/ranking_filters.h"

#include "core/theme/theme_tokens.h"
#include "screens/rankings/ranking_labels.h"
#include "screens/rankings/rankings_style.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"

#include <QButtonGroup>
#include <QVBoxLayout>

namespace {

// One row of chips, which goes on in a second line rather than hide a chip behind a bar to
// scroll when the window is too narrow for all of them.
QWidget *chipRow(const QString &objectName, const QList<Chip *> &chips, QObject *owner) {
  auto *row = new QWidget();
  row->setObjectName(objectName);
  auto *layout = new FlowLayout(row, theme::spacing::sm, theme::spacing::sm);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each row has a group of its own: in a shared exclusive group, choosing a category would clear
  // the gender.
  auto *group = new QButtonGroup(owner);
  group->setExclusive(true);
  for (Chip *chip : chips) {
    chip->setMinimumHeight(rankings_style::chipRowHeight);
    group->addButton(chip);
    layout->addWidget(chip);
  }
  return row;
}

} // namespace

RankingFilters::RankingFilters(Actions actions, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("rankingFilters"));
  for (const RankingGenderChip &choice : genderChoices()) {
    auto *chip = new Chip(choice.label);
    chip->setObjectName(QStringLiteral("genderChip"));
    // clicked comes from a tap and not from setChecked(), so update() can move the marks without
    // calling the actions again.
    connect(chip, &QAbstractButton::clicked, this,
            [onGender = actions.onGender, value = choice.value] { onGender(value); });
    genderChips_.append(chip);
  }
  for (const RankingCategoryChip &choice : categoryChoices()) {
    auto *chip = new Chip(choice.label);
    chip->setObjectName(QStringLiteral("categoryChip"));
    connect(chip, &QAbstractButton::clicked, this,
            [onCategory = actions.onCategory, value = choice.value] { onCategory(value); });
    categoryChips_.append(chip);
  }
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  column->addWidget(chipRow(QStringLiteral("genderChipsRow"), genderChips_, this));
  column->addWidget(chipRow(QStringLiteral("categoryChipsRow"), categoryChips_, this));
  update(std::nullopt, std::nullopt);
}

void RankingFilters::update(const std::optional<int> &category,
                            const std::optional<QString> &gender) {
  for (qsizetype i = 0; i < genderChips_.size(); ++i) {
    genderChips_.at(i)->setChecked(genderChoices().at(i).value == gender);
  }
  for (qsizetype i = 0; i < categoryChips_.size(); ++i) {
    categoryChips_.at(i)->setChecked(categoryChoices().at(i).value == category);
  }
}
