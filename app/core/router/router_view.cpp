/*
 * Hosts the stacked widget for pages, attaching itself to the router on construction and detaching
 * on destruction.
 */
#include "core/router/router_view.h"

#include "core/router/router.h"

#include <QStackedWidget>
#include <QVBoxLayout>

RouterView::RouterView(Router &router, QWidget *parent)
    : QWidget(parent), router_(&router), stack_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("routerView"));
  stack_->setObjectName(QStringLiteral("routerPageStack"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  router.attachView(this);
}

RouterView::~RouterView() {
  // Null when the router was destroyed first, since router_ is a QPointer.
  if (router_) {
    router_->detachView(this);
  }
}
