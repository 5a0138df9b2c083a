/*
 * Shows who a story is aimed at and turns each choice into a StoryOptionsInput that goes to
 * changed_. Clicks record nothing here: update() sets the controls from the story, the tournament
 * and the busy flag. The slider is the exception, since its range stays in dragged_ and is shown
 * in place of stored_ until the owner calls clearDraggedRange(). showRange() decides between the
 * two and feeds both the slider and the sentence below it.
 */
#include "screens/tournaments/stories/story_audience_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/stories/category_range_slider.h"
#include "screens/tournaments/stories/story_audience_text.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The button has no parent yet; it gets one when the caller adds it to the layout. The group,
// exclusive by default, lets one of its buttons be checked at a time.
QRadioButton *radio(const QString &title, const QString &objectName, QButtonGroup *group) {
  auto *button = new QRadioButton(title);
  button->setObjectName(objectName);
  group->addButton(button);
  return button;
}

// Checkable, because the group's exclusive choice works on checked buttons. Adding the chip to the
// row also gives it a place among its siblings, so the order of the calls is the order shown.
Chip *choiceChip(const QString &text, const QString &objectName, FlowLayout *row,
                 QButtonGroup *group) {
  auto *chip = new Chip(text);
  chip->setObjectName(objectName);
  chip->setCheckable(true);
  group->addButton(chip);
  row->addWidget(chip);
  return chip;
}

// Sets the mode alone and leaves the other fields at their defaults, so a click speaks only for
// what it changed. The gender option below works the same way.
StoryOptionsInput modeOption(const QString &mode) {
  StoryOptionsInput options;
  options.audienceMode = mode;
  return options;
}

StoryOptionsInput genderOption(const QString &gender) {
  StoryOptionsInput options;
  options.audienceGender = gender;
  return options;
}

// The tournament's categories or all of them; either forgets a chosen range.
StoryOptionsInput categoriesOption(bool onlyInvolved) {
  StoryOptionsInput options;
  options.onlyInvolvedCategories = onlyInvolved;
  options.clearCategoryRange = true;
  return options;
}

StoryOptionsInput rangeOption(int minCategory, int maxCategory) {
  StoryOptionsInput options;
  options.audienceMinCategory = minCategory;
  options.audienceMaxCategory = maxCategory;
  return options;
}

// Rounds to the nearest category, where a bare cast would cut 3.99 down to 3.
int whole(double value) {
  return int(std::lround(value));
}

} // namespace

// Builds the controls without any state: which ones are checked, and the texts created empty here,
// come from update(). `changed` must hold a function, because the handlers call it without a check
// and an empty std::function throws.
StoryAudienceSection::StoryAudienceSection(std::function<void(const StoryOptionsInput &)> changed,
                                           QWidget *parent)
    : QWidget(parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("storyAudienceSection"));
  QVBoxLayout *column = setup_parts::column(this, theme::spacing::sm);
  column->addWidget(setup_parts::heading(QStringLiteral("¿A quién mostrarla en las historias?"),
                                         QStringLiteral("storyAudienceTitleLabel")));
  auto *modes = new QButtonGroup(this);
  auto_ = radio(QStringLiteral("A quienes les interese  ·  recomendado"),
                QStringLiteral("autoAudienceRadio"), modes);
  column->addWidget(auto_);
  autoSubtitle_ = setup_parts::mutedLine(QString(), QStringLiteral("autoAudienceSubtitleLabel"));
  autoSubtitle_->setContentsMargins(theme::spacing::xxl, 0, 0, 0);
  column->addWidget(autoSubtitle_);
  custom_ = radio(QStringLiteral("Elegir público"), QStringLiteral("customAudienceRadio"), modes);
  column->addWidget(custom_);
  QLabel *customSubtitle =
      setup_parts::mutedLine(QStringLiteral("Vos elegís el género y las categorías que la ven."),
                             QStringLiteral("customAudienceSubtitleLabel"));
  customSubtitle->setContentsMargins(theme::spacing::xxl, 0, 0, 0);
  column->addWidget(customSubtitle);
  // Listens to clicked and not toggled: setChecked() in update() emits toggled but never clicked,
  // so refreshing the section does not report a change back to the owner. The chips below rely on
  // the same.
  connect(auto_, &QRadioButton::clicked, this,
          [this] { changed_(modeOption(QStringLiteral("auto"))); });
  connect(custom_, &QRadioButton::clicked, this,
          [this] { changed_(modeOption(QStringLiteral("custom"))); });

  // A box of its own, so that update() can hide gender and categories together in automatic mode.
  customBox_ = new QWidget();
  QVBoxLayout *custom = setup_parts::column(customBox_, theme::spacing::sm);
  custom->addWidget(
      setup_parts::heading(QStringLiteral("Género"), QStringLiteral("storyGenderLabel")));
  auto *genderRow = new QWidget();
  auto *genders = new FlowLayout(genderRow, theme::spacing::sm, theme::spacing::sm);
  genders->setContentsMargins(0, 0, 0, 0);
  // Gender and categories each have their own group; in a shared one, picking a gender would
  // uncheck the category choice.
  auto *genderGroup = new QButtonGroup(this);
  for (const auto &[label, value] :
       {std::pair{QStringLiteral("Todos"), QStringLiteral("all")},
        std::pair{QStringLiteral("Mujeres"), QStringLiteral("femenino")},
        std::pair{QStringLiteral("Varones"), QStringLiteral("masculino")}}) {
    Chip *chip =
        choiceChip(label, QStringLiteral("storyGenderChip_") + value, genders, genderGroup);
    connect(chip, &Chip::clicked, this, [this, value] { changed_(genderOption(value)); });
    // Keyed by the value that is sent, which update() compares with the story's gender.
    genders_.insert(value, chip);
  }
  custom->addWidget(genderRow);
  custom->addWidget(
      setup_parts::heading(QStringLiteral("Categorías"), QStringLiteral("storyCategoriesLabel")));
  auto *categoryRow = new QWidget();
  auto *categories = new FlowLayout(categoryRow, theme::spacing::sm, theme::spacing::sm);
  categories->setContentsMargins(0, 0, 0, 0);
  auto *categoryGroup = new QButtonGroup(this);
  ownCategories_ = choiceChip(QString(), QStringLiteral("storyTournamentCategoriesChip"),
                              categories, categoryGroup);
  allCategories_ = choiceChip(QStringLiteral("Todas"), QStringLiteral("storyAllCategoriesChip"),
                              categories, categoryGroup);
  range_ = choiceChip(QStringLiteral("Elegir rango"), QStringLiteral("storyCategoryRangeChip"),
                      categories, categoryGroup);
  connect(ownCategories_, &Chip::clicked, this, [this] { changed_(categoriesOption(true)); });
  connect(allCategories_, &Chip::clicked, this, [this] { changed_(categoriesOption(false)); });
  // The tournament's own range, whatever range the story had.
  connect(range_, &Chip::clicked, this,
          [this] { changed_(rangeOption(tournamentMin_, tournamentMax_)); });
  custom->addWidget(categoryRow);

  rangeBox_ = new QWidget();
  QVBoxLayout *range = setup_parts::column(rangeBox_, theme::spacing::xs);
  slider_ = new CategoryRangeSlider();
  // A drag changes only what is on screen; the owner hears of the range once, on release.
  slider_->setOnDrag([this](double start, double end) {
    dragged_ = std::pair{start, end};
    showRange();
  });
  slider_->setOnRelease([this](double start, double end) {
    // Kept after the release, so an update() that still carries the old range does not make the
    // handles jump back.
    dragged_ = std::pair{start, end};
    showRange();
    changed_(rangeOption(whole(start), whole(end)));
  });
  range->addWidget(slider_);
  sentence_ = setup_parts::mutedLine(QString(), QStringLiteral("storyRangeSentenceLabel"));
  range->addWidget(sentence_);
  custom->addWidget(rangeBox_);
  column->addWidget(customBox_);
}

void StoryAudienceSection::update(const TournamentStoryOut &story, const TournamentOut &tournament,
                                  bool busy) {
  // Stored first: the chip's label and the fallback range below read them, and so does a later
  // click on the range chip.
  tournamentMin_ = tournament.minCategoryLevel;
  tournamentMax_ = tournament.maxCategoryLevel;
  const bool automatic = story.isAutoAudience();
  // An exclusive group ignores unchecking its checked button, so it is the call that passes true
  // that moves the mark, whichever of the two it is.
  auto_->setChecked(automatic);
  custom_->setChecked(!automatic);
  autoSubtitle_->setText(QStringLiteral("Según el torneo: ") +
                         storyAutoAudienceSummary(tournament) + QStringLiteral("."));
  customBox_->setVisible(!automatic);
  for (QWidget *choice : {static_cast<QWidget *>(auto_), static_cast<QWidget *>(custom_)}) {
    choice->setEnabled(!busy);
  }
  // A story without a gender is for everyone, so the "all" chip is checked.
  const QString gender = story.audienceGender.value_or(QStringLiteral("all"));
  for (auto it = genders_.cbegin(); it != genders_.cend(); ++it) {
    it.value()->setChecked(it.key() == gender);
    it.value()->setEnabled(!busy);
  }
  ownCategories_->setText(QStringLiteral("Del torneo (") +
                          storyCategoryRangeLabel(tournamentMin_, tournamentMax_) +
                          QStringLiteral(")"));
  const StoryCategoryChoice choice = storyCategoryChoice(story);
  ownCategories_->setChecked(choice == StoryCategoryChoice::tournament);
  allCategories_->setChecked(choice == StoryCategoryChoice::all);
  range_->setChecked(choice == StoryCategoryChoice::range);
  for (Chip *chip : {ownCategories_, allCategories_, range_}) {
    chip->setEnabled(!busy);
    // The label of the tournament chip may have changed width, so the row has to measure its chips
    // again.
    chip->updateGeometry();
  }
  rangeBox_->setVisible(choice == StoryCategoryChoice::range);
  // A missing bound is taken from the tournament: a story with minimum 3 and no maximum, in a
  // tournament of 2 to 6, gives 3 to 6.
  stored_ = {double(story.audienceMinCategory.value_or(tournamentMin_)),
             double(story.audienceMaxCategory.value_or(tournamentMax_))};
  slider_->setEnabled(!busy);
  // Comes after stored_ is set. A dragged range still wins here, even over a newer story.
  showRange();
}

// For the owner to call when the dragged range should give way; the slider and the sentence return
// to the range of the last update().
void StoryAudienceSection::clearDraggedRange() {
  dragged_.reset();
  showRange();
}

// With 3 to 5 dragged over a stored 2 to 7, both the slider and the sentence show 3 to 5. Safe to
// call from the slider's own callbacks, since setRange() does not run them again.
void StoryAudienceSection::showRange() {
  const std::pair<double, double> shown = dragged_.value_or(stored_);
  slider_->setRange(shown.first, shown.second);
  sentence_->setText(QStringLiteral("La verán jugadores de categoría %1 a %2.")
                         .arg(whole(shown.first))
                         .arg(whole(shown.second)));
}
