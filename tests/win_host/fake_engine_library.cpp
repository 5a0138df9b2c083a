/*
 * Plays the engine for the host tests. createViewController hands out a controller that is engine
 * and view at once and writes requests such as redraws into the shared call list. Callbacks for
 * the next frame are queued in the library object and wait there for drawFrame. The library must
 * outlive its controllers, which write to it even while being destroyed.
 */
#include "fake_engine_library.h"

#include "fake_window_system.h"

#include <utility>

class FakeEngineLibrary::Controller : public winhost::ViewController,
                                      private winhost::Engine,
                                      private winhost::EngineView {
public:
  Controller(FakeEngineLibrary &library, winhost::NativeWindow view)
      : library_(library), view_(view) {}
  // Pending callbacks go with the engine, so a later drawFrame cannot call into a host that has
  // already closed.
  ~Controller() override {
    library_.frameCallbacks_.clear();
    library_.calls_ << QStringLiteral("engine released");
  }

  winhost::Engine *engine() override {
    return library_.failure == Failure::noEngine ? nullptr : this;
  }
  winhost::EngineView *view() override {
    return library_.failure == Failure::noView ? nullptr : this;
  }
  void forceRedraw() override { library_.calls_ << QStringLiteral("redraw"); }

private:
  winhost::PluginRegistrar *registrarFor(std::string_view pluginName) override {
    // A string_view need not end in a zero byte, so its length is passed along.
    library_.calls_ << QStringLiteral("registrar %1")
                           .arg(QString::fromUtf8(pluginName.data(),
                                                  static_cast<qsizetype>(pluginName.size())));
    return nullptr;
  }
  void onNextFrame(std::function<void()> callback) override {
    library_.calls_ << QStringLiteral("after next frame");
    library_.frameCallbacks_.push_back(std::move(callback));
  }
  void reloadSystemFonts() override { library_.calls_ << QStringLiteral("fonts reloaded"); }
  std::optional<winhost::MessageResult> offerMessage(winhost::NativeWindow, unsigned message,
                                                     winhost::WParam, winhost::LParam) override {
    // An unlisted message is left to the host and leaves no trace in the list.
    if (!library_.answeredMessages.contains(message)) {
      return std::nullopt;
    }
    library_.calls_ << QStringLiteral("engine answered 0x%1").arg(message, 4, 16, QLatin1Char('0'));
    return 1;
  }
  winhost::NativeWindow nativeWindow() const override { return view_; }

  FakeEngineLibrary &library_;
  winhost::NativeWindow view_;
};

void FakeEngineLibrary::drawFrame() {
  calls_ << QStringLiteral("frame");
  // The queue is emptied before the callbacks run: each runs once, and one that asks for another
  // frame joins a new queue instead of changing the one being walked.
  for (auto &callback : std::exchange(frameCallbacks_, {})) {
    callback();
  }
}

std::unique_ptr<winhost::ViewController>
FakeEngineLibrary::createViewController(int width, int height,
                                        const winhost::EngineProject &project) {
  QStringList arguments;
  for (const std::string &argument : project.entryPointArguments) {
    arguments << QString::fromStdString(argument);
  }
  // Recorded before the failure check, so a refused engine shows in the list too.
  calls_ << QStringLiteral("engine %1x%2 on %3 with [%4]")
                .arg(width)
                .arg(height)
                .arg(QString::fromStdString(project.appLibraryPath),
                     arguments.join(QLatin1Char('|')));
  if (failure == Failure::noController) {
    return nullptr;
  }
  // Counting from 1001 keeps view handles apart from window handles, which start at 1.
  const auto view = reinterpret_cast<winhost::NativeWindow>(nextView_++);
  return std::make_unique<Controller>(*this, view);
}
