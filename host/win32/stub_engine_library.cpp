/*
 * Plays the engine's part for the host with one object that is controller, engine and view at
 * once. Creating it logs the project's paths and arguments and makes the view window. A redraw
 * request then leads to drawFrame, through a timer or, with frames held, through a registered
 * message. There the view is painted, the queued callbacks run and a line is logged.
 */
#include "stub_engine_library.h"

#include "win_common/host_log.h"
#include "win_common/utf8_text.h"
#include "windows_api.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace winhost {

// The host only gets pointers to it; nothing in the stub looks inside.
class PluginRegistrar {};

namespace {

constexpr const wchar_t *viewClassName = L"QuorvaneStubView";
constexpr UINT_PTR frameTimer = 1;
constexpr UINT frameDelayMs = 100;

std::string hexHandle(HWND window) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return text;
}

std::string executableFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length = 0;
  // A result equal to the buffer's size means that the path was cut off, so the buffer doubles,
  // from 260 to 520 characters and so on, until it fits.
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  std::u16string folder(path.begin(), path.begin() + length);
  // The last backslash stays, so relative paths can be appended directly: C:\app\host.exe becomes
  // C:\app\.
  folder.erase(folder.find_last_of(u'\\') + 1);
  return utf16ToUtf8(folder);
}

class StubController : public ViewController, private Engine, private EngineView {
public:
  StubController(int width, int height, const EngineProject &project) {
    const std::string folder = executableFolder();
    hostLog("[Engine] assets: " + folder + project.assetsPath);
    hostLog("[Engine] ICU data: " + folder + project.icuDataPath);
    hostLog("[Engine] app: " + folder + project.appLibraryPath);
    hostLog("[Engine] arguments: " + std::to_string(project.entryPointArguments.size()));
    for (std::size_t i = 0; i < project.entryPointArguments.size(); ++i) {
      hostLog("[Engine] argument " + std::to_string(i + 1) + ": " + project.entryPointArguments[i]);
    }
    createView(width, height);
  }

  ~StubController() override {
    // The view is destroyed by itself because the host may have given it another parent, and then
    // the parking window would not take it along.
    if (view_) {
      DestroyWindow(view_);
    }
    if (parking_) {
      DestroyWindow(parking_);
    }
    hostLog("[Engine] stopped");
  }

  Engine *engine() override { return this; }
  // Null when no view window could be created, although the controller itself exists.
  EngineView *view() override { return view_ ? this : nullptr; }

  void forceRedraw() override {
    const char *hold = std::getenv("QUORVANE_STUB_HOLD_FRAMES");
    if (hold && *hold) {
      hostLog("[Engine] frame held, view " + hexHandle(view_));
      return;
    }
    // A request made while the timer still runs restarts that same timer, so requests in quick
    // succession end in one frame.
    SetTimer(view_, frameTimer, frameDelayMs, nullptr);
  }

private:
  static LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto *self = reinterpret_cast<StubController *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is stored once the view exists, so messages during creation, and those of the
    // parking window, fall through to the default procedure.
    if (self && window == self->view_) {
      if (message == WM_TIMER && wparam == frameTimer) {
        // A window timer repeats until it is killed, and one request stands for one frame.
        KillTimer(window, frameTimer);
        self->drawFrame();
        return 0;
      }
      if (message == drawFrameMessage()) {
        self->drawFrame();
        return 0;
      }
      if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC context = BeginPaint(window, &paint);
        FillRect(context, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
        EndPaint(window, &paint);
        return 0;
      }
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  static UINT drawFrameMessage() {
    // The same name gives the same number in every process of the session, so another program can
    // ask for the frame.
    static const UINT message = RegisterWindowMessageW(L"QuorvaneStubDrawFrame");
    return message;
  }

  static bool registerViewClass() {
    static const bool registered = [] {
      WNDCLASSW viewClass{};
      viewClass.lpfnWndProc = viewProcedure;
      viewClass.hInstance = GetModuleHandleW(nullptr);
      viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      viewClass.lpszClassName = viewClassName;
      return RegisterClassW(&viewClass) != 0;
    }();
    return registered;
  }

  // The view starts as the child of a window that is never shown, as an engine's view does
  // until its host takes it in.
  void createView(int width, int height) {
    if (!registerViewClass()) {
      return;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    parking_ = CreateWindowExW(0, viewClassName, L"", WS_POPUP, 0, 0, width, height, nullptr,
                               nullptr, instance, nullptr);
    if (!parking_) {
      return;
    }
    view_ = CreateWindowExW(0, viewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                            parking_, nullptr, instance, nullptr);
    if (view_) {
      SetWindowLongPtrW(view_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
  }

  void drawFrame() {
    InvalidateRect(view_, nullptr, TRUE);
    UpdateWindow(view_);
    // The list is emptied before the callbacks run, so one that calls onNextFrame again queues for
    // the following frame and does not change the vector being walked.
    for (auto &callback : std::exchange(frameCallbacks_, {})) {
      callback();
    }
    // Logged after the callbacks, so whoever reads this line finds their work done.
    hostLog("[Engine] frame drawn, view " + hexHandle(view_));
  }

  PluginRegistrar *registrarFor(std::string_view pluginName) override {
    hostLog("[Engine] registrar for " + std::string(pluginName));
    // A map does not move its elements, so the pointer stays valid as long as the controller, and
    // a repeated name gets the same registrar.
    return &registrars_[std::string(pluginName)];
  }

  void onNextFrame(std::function<void()> callback) override {
    frameCallbacks_.push_back(std::move(callback));
  }

  void reloadSystemFonts() override { hostLog("[Engine] system fonts reloaded"); }

  std::optional<MessageResult> offerMessage(NativeWindow, unsigned, WParam, LParam) override {
    return std::nullopt;
  }

  NativeWindow nativeWindow() const override { return view_; }

  HWND parking_ = nullptr;
  HWND view_ = nullptr;
  std::vector<std::function<void()>> frameCallbacks_;
  std::map<std::string, PluginRegistrar> registrars_;
};

} // namespace

std::unique_ptr<ViewController>
StubEngineLibrary::createViewController(int width, int height, const EngineProject &project) {
  return std::make_unique<StubController>(width, height, project);
}

// The stand-in writes through the standard streams alone, which the host has already pointed
// at the console.
void StubEngineLibrary::resynchroniseOutput() {
}

} // namespace winhost
