/*
 * Wraps a zero-margin column, headed by the title, in a section card that fills the given widget,
 * and returns that inner column for the caller's content.
 */
#include "screens/tournaments/detail/page_section_card.h"

#include "widgets/section_card.h"
#include "widgets/section_title.h"

#include <QVBoxLayout>

QVBoxLayout *pageSectionCard(QWidget *section, const QString &iconName, const QString &title,
                             int spacing, QWidget *trailing) {
  // The section must not have a layout yet, as Qt refuses a second one.
  auto *outer = new QVBoxLayout(section);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *inside = new QWidget();
  auto *column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(new SectionTitle(iconName, title, trailing));
  outer->addWidget(new SectionCard(inside));
  return column;
}
