/*
 * Displays a category choice and turns each edit into a proposal for the next one. Mode button,
 * level boxes and sum field all go through report, which applies categoryAfter to choice_ and
 * emits the result without storing it. The stored choice moves on only when update is called, so
 * the owner must hand the accepted choice back for the panels and later edits to follow it. update
 * also picks the panel and helper line that fit the mode.
 */
#include "screens/tournaments/category_selector.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/info_hint.h"
#include "widgets/segmented_button.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString helperFor(const QString &mode) {
  if (mode == QStringLiteral("range")) {
    return QStringLiteral("Se permite el rango completo de categorías. Ej: 5° a 7°.");
  }
  if (mode == QStringLiteral("sum")) {
    return QStringLiteral("La suma de categorías de la pareja no puede superar N. Ej: suma 15 "
                          "permite un 7° con un 8°.");
  }
  return QStringLiteral("Solo jugadores de esa categoría pueden inscribirse.");
}

// The numbers must match the order of the labels given to mode_ and of the actions array in its
// handler. An unknown mode counts as 0, the single category.
int modeIndex(const QString &mode) {
  if (mode == QStringLiteral("range")) {
    return 1;
  }
  return mode == QStringLiteral("sum") ? 2 : 0;
}

QWidget *sideBySide(QWidget *left, QWidget *right) {
  auto *row = new QWidget();
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::md);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return row;
}

} // namespace

CategorySelector::CategorySelector(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("categorySelector"));
  QVBoxLayout *column = setup_parts::column(this, theme::spacing::sm);
  column->addWidget(setup_parts::headingWithHint(
      QStringLiteral("Categoría"), QStringLiteral("categoryCaptionLabel"),
      InfoHint::named(QStringLiteral("tournament.category.mode"), 16)));

  mode_ = new SegmentedButton(
      {QStringLiteral("Única"), QStringLiteral("Rango"), QStringLiteral("Suma N")});
  mode_->setObjectName(QStringLiteral("categoryModeButton"));
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    const CategoryAction actions[] = {CategoryAction::chooseSingleMode,
                                      CategoryAction::chooseRangeMode,
                                      CategoryAction::chooseSumMode};
    // Guards the array lookup against an index outside the three segments, such as -1 for no
    // selection.
    if (index >= 0 && index < 3) {
      report(actions[index]);
    }
  });
  column->addWidget(mode_);

  single_ = levelBox(QStringLiteral("Categoría"), QStringLiteral("categoryDropDown"),
                     CategoryAction::pickSingle);
  // The single mode needs just one box, so the box itself serves as the panel that update shows or
  // hides.
  singlePanel_ = single_;
  column->addWidget(singlePanel_);

  from_ = levelBox(QStringLiteral("Desde"), QStringLiteral("categoryFromDropDown"),
                   CategoryAction::pickFrom);
  to_ = levelBox(QStringLiteral("Hasta"), QStringLiteral("categoryToDropDown"),
                 CategoryAction::pickTo);
  rangePanel_ = sideBySide(from_, to_);
  column->addWidget(rangePanel_);

  sumPanel_ = new QWidget();
  QVBoxLayout *sumColumn = setup_parts::column(sumPanel_, theme::spacing::sm);
  sumField_ = new TextField(QStringLiteral("Suma de categorías (N)"));
  sumField_->setObjectName(QStringLiteral("categorySumTextField"));
  sumField_->setAccessibleName(sumField_->label());
  sumField_->setHint(QStringLiteral("Ej: 15"));
  connect(sumField_, &TextField::textEdited, this,
          [this](const QString &text) { report(CategoryAction::typeSum, 0, text); });
  sumColumn->addWidget(sumField_);
  minIndividual_ =
      levelBox(QStringLiteral("Mín. individual"), QStringLiteral("categoryMinIndividualDropDown"),
               CategoryAction::pickMinIndividual);
  maxIndividual_ =
      levelBox(QStringLiteral("Máx. individual"), QStringLiteral("categoryMaxIndividualDropDown"),
               CategoryAction::pickMaxIndividual);
  sumColumn->addWidget(sideBySide(minIndividual_, maxIndividual_));
  column->addWidget(sumPanel_);

  helper_ = setup_parts::mutedLine(QString(), QStringLiteral("categoryHelperLabel"));
  column->addWidget(helper_);
  // With the mode emptied, the update below sees whatever mode the default choice has as newly
  // shown, so a default of "sum" would get its field filled too.
  choice_.mode.clear();
  update(CategoryChoice());
}

void CategorySelector::update(const CategoryChoice &choice) {
  // Must be worked out before choice_ is overwritten, since it compares the old mode with the new.
  // Going from "single" to "sum" gives true; a further update in "sum" gives false.
  const bool sumShownAnew = choice.mode == QStringLiteral("sum") && choice_.mode != choice.mode;
  choice_ = choice;
  {
    // Without the blocker, setting the index could signal a mode change back into report and emit
    // `changed` while the owner is still handing a choice in. The inner block ends the silence
    // right after.
    const QSignalBlocker quiet(mode_);
    mode_->setCurrentIndex(modeIndex(choice.mode));
  }
  // Tested through modeIndex rather than by name, so an unknown mode shows the single panel, in
  // step with the button and the helper text.
  singlePanel_->setVisible(modeIndex(choice.mode) == 0);
  rangePanel_->setVisible(choice.mode == QStringLiteral("range"));
  sumPanel_->setVisible(choice.mode == QStringLiteral("sum"));
  // The boxes of hidden panels are set as well, so they already hold the right levels when their
  // mode is chosen. All of them share the one min and max: `min` feeds the single box, the range
  // start and the individual minimum.
  single_->setValue(choice.min, QString::number(choice.min) + QStringLiteral("°"));
  from_->setValue(choice.min, QString::number(choice.min) + QStringLiteral("°"));
  to_->setValue(choice.max, QString::number(choice.max) + QStringLiteral("°"));
  minIndividual_->setValue(choice.min, QString::number(choice.min) + QStringLiteral("°"));
  maxIndividual_->setValue(choice.max, QString::number(choice.max) + QStringLiteral("°"));
  // The sum field keeps what is typed in it while it stays on screen.
  if (sumShownAnew) {
    // A choice without a sum gives an empty field, not a zero.
    sumField_->setText(choice.sum ? QString::number(*choice.sum) : QString());
  }
  helper_->setText(helperFor(choice.mode));
}

// Builds a box offering levels 1 to 10; the boxes differ only in labels and in the action they
// report. The handler reads choice_.min at the moment of the pick, so it sees the latest choice
// and not the one from construction.
ValueDropDown *CategorySelector::levelBox(const QString &label, const QString &objectName,
                                          CategoryAction action) {
  return setup_parts::dropDown(
      label,
      setup_parts::numberChoices(setup_parts::oneTo(10),
                                 setup_parts::numberThen(QStringLiteral("°"))),
      objectName, this, [this, action](const QVariant &picked) {
        report(action, setup_parts::pickedInt(picked, choice_.min));
      });
}

// Passes on the outcome but leaves choice_ alone. With a range of 5 to 7 stored, pickTo with 4
// emits 4 to 4, and the stored range stays 5 to 7 until update is called.
void CategorySelector::report(CategoryAction action, int level, const QString &text) {
  emit changed(categoryAfter(choice_, action, level, text));
}
