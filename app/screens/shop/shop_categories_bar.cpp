/*
 * Keeps a row of chips in step with a list of categories and the current filter. The first and
 * last chips live as long as the bar, while the category chips between them are rebuilt when an
 * id, a label or their order differs from shown_. Clicks go out as signals, and update marks the
 * chip of the filter it is given.
 */
#include "screens/shop/shop_categories_bar.h"

#include "core/theme/theme_tokens.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"

#include <QButtonGroup>

QString categoryChipLabel(const ProductCategoryOut &category) {
  return category.active ? category.name : category.name + QStringLiteral(" (inactiva)");
}

ShopCategoriesBar::ShopCategoriesBar(QWidget *parent)
    : QWidget(parent), row_(new FlowLayout(this, theme::spacing::sm, theme::spacing::sm)),
      group_(new QButtonGroup(this)), all_(new Chip(QStringLiteral("Todas"), Chip::Kind::choice)),
      add_(new Chip(QStringLiteral("Categoría"), Chip::Kind::choice)) {
  setObjectName(QStringLiteral("shopCategoriesBar"));
  row_->setContentsMargins(0, 0, 0, 0);
  group_->setExclusive(true);
  all_->setObjectName(QStringLiteral("allCategoriesChip"));
  group_->addButton(all_);
  row_->addWidget(all_);
  connect(all_, &QAbstractButton::clicked, this, [this] { emit filterChosen(std::nullopt); });
  add_->setObjectName(QStringLiteral("newCategoryChip"));
  // This chip is a plain button: it cannot be checked and stays out of the group, so a click on it
  // leaves the chosen filter marked.
  add_->setCheckable(false);
  add_->setIconName(QStringLiteral("add"));
  row_->addWidget(add_);
  connect(add_, &QAbstractButton::clicked, this, &ShopCategoriesBar::newCategoryRequested);
}

void ShopCategoriesBar::update(const QList<ProductCategoryOut> &categories,
                               const std::optional<QString> &filter) {
  QList<std::pair<QString, QString>> wanted;
  for (const ProductCategoryOut &category : categories) {
    wanted.append({category.id, categoryChipLabel(category)});
  }
  // The label is compared too, so a renamed or deactivated category also rebuilds the chips.
  if (wanted != shown_) {
    for (Chip *chip : std::as_const(chips_)) {
      group_->removeButton(chip);
      row_->removeWidget(chip);
      // Deletion waits for the event loop because update may run from within this chip's own
      // clicked signal.
      chip->deleteLater();
    }
    chips_.clear();
    // Taken out and added again after the loop, so that it stays behind the new chips.
    row_->removeWidget(add_);
    for (const auto &[id, label] : wanted) {
      auto *chip = new Chip(label, Chip::Kind::choice, this);
      chip->setObjectName(QStringLiteral("categoryChip"));
      chip->setProperty("categoryId", id);
      group_->addButton(chip);
      row_->addWidget(chip);
      connect(chip, &QAbstractButton::clicked, this,
              [this, categoryId = id] { emit filterChosen(categoryId); });
      chips_.append(chip);
    }
    row_->addWidget(add_);
    shown_ = wanted;
  }
  Chip *chosen = filter ? nullptr : all_;
  for (Chip *chip : std::as_const(chips_)) {
    if (filter && chip->property("categoryId").toString() == *filter) {
      chosen = chip;
    }
  }
  if (chosen) {
    chosen->setChecked(true);
    return;
  }
  // A filter whose category is gone leaves no chip chosen.
  group_->setExclusive(false);
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted just
  // for this step.
  if (QAbstractButton *checked = group_->checkedButton()) {
    checked->setChecked(false);
  }
  group_->setExclusive(true);
}
