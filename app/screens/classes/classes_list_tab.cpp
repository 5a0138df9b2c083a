/*
 * Builds the frame that list tabs fill: a scrolling column of rows inside content that can show
 * other faces, with a floating button over it. A subclass adds its rows to rows() and drives the
 * faces through content().
 */
#include "screens/classes/classes_list_tab.h"

#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/load_error_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/page.h"

#include <QVBoxLayout>

ClassesListTab::ClassesListTab(const ClassesListTabSpec &spec, QWidget *parent) : QWidget(parent) {
  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  // Room at the bottom so that the floating button never covers the last row.
  column->setContentsMargins(0, 0, 0, classes_style::listBottomRoom);
  column->setSpacing(0);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(6);
  column->addLayout(rows_);
  // The stretch takes the spare height, so a short list stays at the top.
  column->addStretch(1);
  content_ = new AsyncContent(scrollingColumn(page, classes_style::tabsMaxWidth),
                              AsyncContent::Size::page, spec.faces, this);
  if (spec.loadErrorWords) {
    useLoadErrorWords(content_);
  }
  content_->setOnRetry(spec.onRetry);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);

  FabMetrics extended;
  extended.extended = true;
  // Left out of the layout and created after content_, so Qt stacks it above the list.
  fab_ = new FloatingActionButton(spec.fabIcon, spec.fabLabel, this, extended);
  fab_->setObjectName(spec.fabName);
  connect(fab_, &QPushButton::clicked, this, spec.onFab);
}
