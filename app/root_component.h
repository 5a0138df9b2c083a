#pragma once

#include <QWidget>

#include <memory>

class Router;
class RouterView;
class WidgetRef;

// The root component: fills the host's main window with whatever the router builds for the
// current location, under the panel's theme and the Spanish locale. Its first build reads the
// router, which starts the redirect notifier and with it the restore of the session.
class Quorvane : public QWidget {
  Q_OBJECT
public:
  static inline const QString title = QStringLiteral("Ruve Durez");

  // Uses the current provider container.
  explicit Quorvane(QWidget *parent = nullptr);
  ~Quorvane() override;

  Router &router() const { return *router_; }
  RouterView *routerView() const { return view_; }

private:
  WidgetRef *ref_;
  std::shared_ptr<Router> router_;
  RouterView *view_;
};

// Creates the provider container of the process, makes it current and puts the root component
// inside `window`. The container belongs to the window and goes after the root component, so
// that no page outlives the state it watches. Returns the root, or null when its build failed
// (the error panel is shown in its place).
Quorvane *mountQuorvane(QWidget *window);
