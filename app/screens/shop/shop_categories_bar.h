#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class Chip;
class QButtonGroup;
class FlowLayout;

// The chips over the catalogue: "Todas", one a category in the service's order (inactive ones
// say so), and "Categoría" to create one. It shows the filter it is told and says which one the
// person chose; the filter itself lives with the shop.
class ShopCategoriesBar : public QWidget {
  Q_OBJECT
public:
  explicit ShopCategoriesBar(QWidget *parent = nullptr);

  void update(const QList<ProductCategoryOut> &categories, const std::optional<QString> &filter);

  Chip *allChip() const { return all_; }
  Chip *newCategoryChip() const { return add_; }
  // The chips of the categories, in order.
  const QList<Chip *> &categoryChips() const { return chips_; }

signals:
  // None for every category.
  void filterChosen(const std::optional<QString> &categoryId);
  void newCategoryRequested();

private:
  FlowLayout *row_;
  QButtonGroup *group_;
  Chip *all_;
  Chip *add_;
  QList<Chip *> chips_;
  // What the category chips were made from: the same list again makes none anew.
  QList<std::pair<QString, QString>> shown_;
};

// A category's chip: its name, and " (inactiva)" when it is not active.
QString categoryChipLabel(const ProductCategoryOut &category);
