#pragma once

#include "win_common/engine_library.h"

#include <QStringList>

#include <set>
#include <vector>

// An engine that records what the host asks of it in the same list as the window calls, so
// that their order can be checked, and draws a frame only when the test says so.
class FakeEngineLibrary : public winhost::EngineLibrary {
public:
  enum class Failure { none, noController, noEngine, noView };

  explicit FakeEngineLibrary(QStringList &calls) : calls_(calls) {}

  Failure failure = Failure::none;
  // Messages that the engine answers itself.
  std::set<unsigned> answeredMessages;

  void drawFrame();

  std::unique_ptr<winhost::ViewController>
  createViewController(int width, int height, const winhost::EngineProject &project) override;

private:
  class Controller;

  QStringList &calls_;
  std::vector<std::function<void()>> frameCallbacks_;
  std::uintptr_t nextView_ = 1001;
};
