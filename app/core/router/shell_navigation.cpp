/*
 * Keeps one QStackedWidget per branch inside an outer one whose current index picks the branch;
 * goBranch hands the request to the router, while setCurrentIndex records the index and announces
 * it.
 */
#include "core/router/shell_navigation.h"

#include "core/router/router.h"

ShellNavigation::ShellNavigation(Router &router, int branchCount)
    : QObject(&router), router_(router), branchCount_(branchCount) {
}

QWidget *ShellNavigation::currentPage() const {
  QStackedWidget *stack = branchStack(currentIndex_);
  return stack ? stack->currentWidget() : nullptr;
}

void ShellNavigation::goBranch(int index, bool initialLocation) {
  router_.goBranch(index, initialLocation);
}

QStackedWidget *ShellNavigation::makeContainer() {
  auto *container = new QStackedWidget();
  container->setObjectName(QStringLiteral("branchContainer"));
  for (int index = 0; index < branchCount_; ++index) {
    auto *stack = new QStackedWidget(container);
    stack->setObjectName(QStringLiteral("branchStack%1").arg(index));
    container->addWidget(stack);
  }
  // A container built after a switch opens on the branch already chosen, not on 0.
  container->setCurrentIndex(currentIndex_);
  container_ = container;
  return container;
}

QStackedWidget *ShellNavigation::branchStack(int index) const {
  if (!container_ || index < 0 || index >= container_->count()) {
    return nullptr;
  }
  // The cast holds because makeContainer adds only QStackedWidgets.
  return static_cast<QStackedWidget *>(container_->widget(index));
}

void ShellNavigation::setCurrentIndex(int index) {
  if (container_) {
    container_->setCurrentIndex(index);
  }
  // Setting the same index again still syncs the container above but emits nothing.
  if (index == currentIndex_) {
    return;
  }
  currentIndex_ = index;
  emit currentIndexChanged(index);
}
