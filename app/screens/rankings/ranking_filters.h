#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Chip;
class QButtonGroup;

// The ranking's two rows of chips: the gender, then the category. A tap sets that filter to
// the chip's value; the chosen chip of each row is the one of the filters given.
class RankingFilters : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(std::optional<QString>)> onGender;
    std::function<void(std::optional<int>)> onCategory;
  };

  explicit RankingFilters(Actions actions, QWidget *parent = nullptr);

  void update(const std::optional<int> &category, const std::optional<QString> &gender);
  const QList<Chip *> &genderChips() const { return genderChips_; }
  const QList<Chip *> &categoryChips() const { return categoryChips_; }

private:
  QList<Chip *> genderChips_;
  QList<Chip *> categoryChips_;
};
