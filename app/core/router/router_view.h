#pragma once

#include <QPointer>
#include <QWidget>

class Router;
class QStackedWidget;

// Shows whatever the router builds for its current location.
class RouterView : public QWidget {
  Q_OBJECT
public:
  explicit RouterView(Router &router, QWidget *parent = nullptr);
  ~RouterView() override;

  Router *router() const { return router_; }
  QStackedWidget *pageStack() const { return stack_; }

private:
  QPointer<Router> router_;
  QStackedWidget *stack_;
};
