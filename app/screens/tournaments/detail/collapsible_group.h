#pragma once

#include "widgets/collapsible_section.h"

class QLabel;
class QVBoxLayout;

// A titled group of rows that folds behind its header, with the count of what it holds beside
// the title: the rounds of a fixture, of the match list and the lists of registrations. It is
// unfolded or folded when made and then only by the person.
class CollapsibleGroup : public CollapsibleSection {
  Q_OBJECT
public:
  CollapsibleGroup(const QString &title, bool initiallyExpanded, QWidget *parent = nullptr);

  void setCountLabel(const QString &countLabel);
  QString countLabel() const;
  // Where the rows go.
  QVBoxLayout *rowsLayout() const { return rows_; }

private:
  QLabel *count_;
  QVBoxLayout *rows_;
};
