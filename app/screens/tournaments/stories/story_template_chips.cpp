/*
 * Builds one checkable chip per design, in the catalogue's order, and returns the row inside a
 * frameless scroll area for the caller to place.
 */
#include "screens/tournaments/stories/story_template_chips.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/stories/story_templates.h"
#include "widgets/chip.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>

QWidget *storyTemplateChips(QButtonGroup *group, QList<Chip *> &chips) {
  auto *chipsRow = new QWidget();
  auto *row = new QHBoxLayout(chipsRow);
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->setSpacing(theme::spacing::sm);
  group->setExclusive(true);
  const QList<StoryTemplate> &catalogue = kStoryTemplates();
  for (int index = 0; index < catalogue.size(); ++index) {
    auto *chip = new Chip(catalogue.at(index).name);
    chip->setObjectName(QStringLiteral("storyTemplateChip_") + catalogue.at(index).id);
    chip->setCheckable(true);
    // The button's id is the catalogue index, which the page hands from idClicked straight to
    // selectTemplate().
    group->addButton(chip, index);
    row->addWidget(chip);
    chips << chip;
  }
  row->addStretch(1);
  auto *strip = new QScrollArea();
  strip->setObjectName(QStringLiteral("storyTemplateChips"));
  strip->setWidgetResizable(true);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // The scroll area owns the row from here on, and the row its chips, so the pointers in `chips`
  // last no longer than the strip.
  strip->setWidget(chipsRow);
  return strip;
}
