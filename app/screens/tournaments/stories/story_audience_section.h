#pragma once

#include "models/tournament_records.h"
#include "models/tournament_story_records.h"
#include "repositories/tournaments_repository.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class CategoryRangeSlider;
class Chip;
class QLabel;
class QRadioButton;

// Whom the story is shown to: the service's own pick from the tournament, or a gender and
// categories chosen by staff (the tournament's, all, or a range on a slider). It shows the
// story as the service last reported it; every choice goes to `changed` as the options to
// send. The slider sends only when let go; meanwhile its range is the dragged one.
class StoryAudienceSection : public QWidget {
  Q_OBJECT
public:
  explicit StoryAudienceSection(std::function<void(const StoryOptionsInput &)> changed,
                                QWidget *parent = nullptr);

  void update(const TournamentStoryOut &story, const TournamentOut &tournament, bool busy);
  // The drag's range is forgotten once what it sent came back.
  void clearDraggedRange();
  const std::optional<std::pair<double, double>> &draggedRange() const { return dragged_; }

  QRadioButton *autoRadio() const { return auto_; }
  QRadioButton *customRadio() const { return custom_; }
  QLabel *autoSubtitle() const { return autoSubtitle_; }
  // By the value each sends: "all", "femenino", "masculino".
  Chip *genderChip(const QString &value) const { return genders_.value(value); }
  Chip *tournamentCategoriesChip() const { return ownCategories_; }
  Chip *allCategoriesChip() const { return allCategories_; }
  Chip *rangeChip() const { return range_; }
  CategoryRangeSlider *slider() const { return slider_; }
  QLabel *rangeSentence() const { return sentence_; }
  QWidget *customBox() const { return customBox_; }

private:
  void showRange();

  std::function<void(const StoryOptionsInput &)> changed_;
  std::optional<std::pair<double, double>> dragged_;
  // The range as the story holds it, the tournament's levels standing in for a missing end.
  std::pair<double, double> stored_{1, 10};
  int tournamentMin_ = 1;
  int tournamentMax_ = 10;
  QRadioButton *auto_;
  QLabel *autoSubtitle_;
  QRadioButton *custom_;
  QWidget *customBox_;
  QMap<QString, Chip *> genders_;
  Chip *ownCategories_;
  Chip *allCategories_;
  Chip *range_;
  QWidget *rangeBox_;
  CategoryRangeSlider *slider_;
  QLabel *sentence_;
};
