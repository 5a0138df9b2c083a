#pragma once

#include <QObject>
#include <QPointer>
#include <QStackedWidget>

class Router;

// What the shell's builder gets: the current branch, the widget that shows the current
// branch's page (to be placed in the shell's frame) and the switch between branches.
class ShellNavigation : public QObject {
  Q_OBJECT
public:
  ShellNavigation(Router &router, int branchCount);

  int currentIndex() const { return currentIndex_; }
  int branchCount() const { return branchCount_; }
  // Holds one stack of pages per branch and shows the current branch's top page.
  QStackedWidget *branchContainer() const { return container_; }
  QWidget *currentPage() const;
  // initialLocation: go back to the branch's first location instead of where it was left.
  void goBranch(int index, bool initialLocation = false);
  Router &router() const { return router_; }

signals:
  void currentIndexChanged(int index);

private:
  friend class Router;
  QStackedWidget *makeContainer();
  QStackedWidget *branchStack(int index) const;
  void setCurrentIndex(int index);

  Router &router_;
  int branchCount_;
  int currentIndex_ = 0;
  QPointer<QStackedWidget> container_;
};
