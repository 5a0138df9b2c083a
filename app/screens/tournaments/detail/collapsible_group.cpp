/*
 * Builds a foldable section with a count label at the end of its header and a vertical layout in
 * its body, which owners fill with rows. Folding comes from the base class.
 */
#include "screens/tournaments/detail/collapsible_group.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"

#include <QLabel>
#include <QVBoxLayout>

// The base class is built before the members, so content() can already be called when rows_ is
// laid out on it.
CollapsibleGroup::CollapsibleGroup(const QString &title, bool initiallyExpanded, QWidget *parent)
    : CollapsibleSection(title, new QWidget(), initiallyExpanded, parent), count_(new QLabel()),
      rows_(new QVBoxLayout(content())) {
  setObjectName(QStringLiteral("collapsibleGroup"));
  count_->setObjectName(QStringLiteral("groupCountLabel"));
  setMuted(count_);
  setTextStyle(count_, theme::TextStyle::bodySmall);
  setTrailing(count_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(theme::spacing::sm);
}

void CollapsibleGroup::setCountLabel(const QString &countLabel) {
  count_->setText(countLabel);
}

QString CollapsibleGroup::countLabel() const {
  return count_->text();
}
