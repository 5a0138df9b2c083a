#pragma once

#include "support/in_memory_secure_storage.h"

#include <QString>
#include <QWidget>

#include <memory>

class Quorvane;
class Router;
class StandinProcess;

// The real panel, started as the host starts it (the start-up steps, then the root component
// in the process's container), with its secure store in memory and pointed at a running
// stand-in.
class StandinPanel {
public:
  // `apiBaseUrl`, when given, is where the panel sends its requests instead of the stand-in
  // itself (a fault proxy in front of it).
  explicit StandinPanel(StandinProcess &standin, QString apiBaseUrl = {});
  ~StandinPanel();

  // Stores the tokens of a demo account, as a panel that signed in before would have them.
  bool signedInAs(const QString &email);
  void start(int width = 1280, int height = 720);

  Router &router() const;
  QWidget *window() const { return window_.get(); }
  Quorvane *root() const { return root_; }
  // The page on top of the router's stack.
  QWidget *topPage() const;

  std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();

private:
  StandinProcess &standin_;
  QString apiBaseUrl_;
  std::unique_ptr<QWidget> window_;
  Quorvane *root_ = nullptr;
};
