/*
 * Carries out the host window's requests as direct Win32 calls and routes the class's messages
 * back to the window object. createWindow hands that object over as the creation parameter;
 * windowProcedure stores it in the window's user data on WM_NCCREATE and finds it there for later
 * messages. The class must be registered before a window is created from it. Rectangles leave here
 * as origin and size, while Win32's RECT holds edges.
 */
#include "win32_window_system.h"

#include "win_common/host_log.h"
#include "win_common/win32_window.h"

#include <string>

namespace winhost {

// WindowMessage repeats the system's message numbers; a mismatch stops the build here rather than
// sending a message down the wrong branch at run time.
static_assert(WindowMessage::destroy == WM_DESTROY);
static_assert(WindowMessage::size == WM_SIZE);
static_assert(WindowMessage::activate == WM_ACTIVATE);
static_assert(WindowMessage::close == WM_CLOSE);
static_assert(WindowMessage::fontChange == WM_FONTCHANGE);
static_assert(WindowMessage::ncCreate == WM_NCCREATE);
static_assert(WindowMessage::dpiChanged == WM_DPICHANGED);
static_assert(WindowMessage::dwmColorizationColorChanged == WM_DWMCOLORIZATIONCOLORCHANGED);
// Equal sizes let windowProcedure and defaultProcedure pass these values, some of them pointers,
// without cutting them short.
static_assert(sizeof(WParam) == sizeof(WPARAM) && sizeof(LParam) == sizeof(LPARAM) &&
              sizeof(MessageResult) == sizeof(LRESULT));

namespace {

constexpr int iconResource = 101;
// The window manager's attribute for a dark title bar.
constexpr DWORD immersiveDarkModeAttribute = 20;
constexpr const wchar_t *personalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

HWND handle(NativeWindow window) {
  return static_cast<HWND>(window);
}

// Edges become origin and size: left 100 and right 900 give x 100 and width 800.
PhysicalRect fromRect(const RECT &rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Scaling of the caption and borders, offered by newer systems only.
void enableNonClientDpiScaling(HWND window) {
  // Looked up at run time, because a direct import would keep the program from starting where
  // user32 lacks the function.
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (!user32) {
    return;
  }
  using Enable = BOOL(WINAPI *)(HWND);
  if (FARPROC found = GetProcAddress(user32, "EnableNonClientDpiScaling")) {
    reinterpret_cast<Enable>(reinterpret_cast<void (*)()>(found))(window);
  }
  FreeLibrary(user32);
}

std::wstring utf8ToWide(const std::string &text) {
  if (text.empty()) {
    return {};
  }
  // The first call only measures. The length is passed explicitly, so no terminator is counted;
  // invalid UTF-8 measures 0 and gives an empty string.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      wide.data(), length);
  return wide;
}

} // namespace

bool Win32WindowSystem::registerWindowClass() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  return RegisterClassW(&windowClass) != 0;
}

bool Win32WindowSystem::unregisterWindowClass() {
  // Windows refuses this while a window of the class still exists, so windows have to be destroyed
  // first.
  return UnregisterClassW(className, GetModuleHandleW(nullptr)) != 0;
}

unsigned Win32WindowSystem::monitorDpiNearest(LogicalPoint point) {
  HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
  UINT dpiX = 0;
  UINT dpiY = 0;
  // A failed or zero reading falls back to baseDpi, so the caller does not scale by 0.
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) {
    return baseDpi;
  }
  return dpiX;
}

NativeWindow Win32WindowSystem::createWindow(const std::string &title, PhysicalRect outer,
                                             Win32Window *owner) {
  // WM_NCCREATE and other messages reach the owner before this call returns, so it must already be
  // able to handle them. Without WS_VISIBLE the window stays hidden until showWindow.
  return CreateWindowExW(0, className, utf8ToWide(title).c_str(), WS_OVERLAPPEDWINDOW, outer.x,
                         outer.y, outer.width, outer.height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), owner);
}

void Win32WindowSystem::destroyWindow(NativeWindow window) {
  // WM_DESTROY is handled inside this call, before it returns.
  DestroyWindow(handle(window));
}

void Win32WindowSystem::showWindow(NativeWindow window) {
  ShowWindow(handle(window), SW_SHOWNORMAL);
}

PhysicalRect Win32WindowSystem::clientArea(NativeWindow window) {
  RECT rect{};
  GetClientRect(handle(window), &rect);
  return fromRect(rect);
}

void Win32WindowSystem::setParent(NativeWindow child, NativeWindow parent) {
  SetParent(handle(child), handle(parent));
}

void Win32WindowSystem::moveWindow(NativeWindow window, PhysicalRect rect) {
  MoveWindow(handle(window), rect.x, rect.y, rect.width, rect.height, TRUE);
}

PhysicalRect Win32WindowSystem::suggestedRect(LParam lparam) {
  // Valid only for the lparam of WM_DPICHANGED, and only while that message is being handled.
  return fromRect(*reinterpret_cast<const RECT *>(lparam));
}

void Win32WindowSystem::placeWindow(NativeWindow window, PhysicalRect rect) {
  SetWindowPos(handle(window), nullptr, rect.x, rect.y, rect.width, rect.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowSystem::setFocus(NativeWindow window) {
  SetFocus(handle(window));
}

std::optional<std::uint32_t> Win32WindowSystem::appsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // A missing value, or one that is not a DWORD, ends as nullopt, which keeps it apart from a
  // stored 0.
  if (RegGetValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                   nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void Win32WindowSystem::setDarkTitleBar(NativeWindow window, bool dark) {
  const BOOL value = dark ? TRUE : FALSE;
  DwmSetWindowAttribute(handle(window), immersiveDarkModeAttribute, &value, sizeof(value));
  hostLog(dark ? "[Host] title bar: dark" : "[Host] title bar: light");
}

void Win32WindowSystem::postQuit(int exitCode) {
  PostQuitMessage(exitCode);
}

MessageResult Win32WindowSystem::defaultProcedure(NativeWindow window, unsigned message,
                                                  WParam wparam, LParam lparam) {
  return DefWindowProcW(handle(window), message, wparam, lparam);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    // Messages sent before WM_NCCREATE find no object and take the default path at the end. The
    // object gets its handle here, ahead of WM_CREATE; the default procedure must still answer,
    // since a zero result would cancel the creation.
    auto *object =
        static_cast<Win32Window *>(reinterpret_cast<const CREATESTRUCTW *>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    enableNonClientDpiScaling(window);
    object->attachNativeWindow(window);
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (auto *object = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return object->handleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace winhost
