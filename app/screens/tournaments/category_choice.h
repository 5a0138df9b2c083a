#pragma once

#include <QString>

#include <optional>

// The category a tournament admits: one level, a range of levels, or a ceiling on the sum of a
// pair's two levels, with each player's own limits.
struct CategoryChoice {
  QString mode = QStringLiteral("single");
  int min = 5;
  int max = 5;
  std::optional<int> sum{};

  friend bool operator==(const CategoryChoice &, const CategoryChoice &) = default;
};

// What the person did on the category selector.
enum class CategoryAction {
  chooseSingleMode,
  chooseRangeMode,
  chooseSumMode,
  pickSingle,
  pickFrom,
  pickTo,
  typeSum,
  pickMinIndividual,
  pickMaxIndividual,
};

// The choice after that action: `level` is the level picked, `text` the sum typed. A range
// never ends below its start, whichever end moved.
CategoryChoice categoryAfter(const CategoryChoice &current, CategoryAction action, int level = 0,
                             const QString &text = QString());
