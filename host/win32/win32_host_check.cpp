// Runs the host program beside this one as a person would and checks what it does: the
// arguments the engine receives, the title bar theme, the hidden window until the first frame,
// the placement, the plug-in order, the resources and the exit code after closing.

#include "check_report.h"
#include "win_common/utf8_text.h"
#include "windows_api.h"

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Swaps the file name in this program's own path for `name` and keeps the last backslash:
// C:\out\check.exe and quorvane.exe give C:\out\quorvane.exe.
std::wstring besideThisProgram(const wchar_t *name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

constexpr const wchar_t *personalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Sets the current user's theme value, or deletes it for nullopt, so that the host meets a system
// without the setting.
void setAppsUseLightTheme(std::optional<DWORD> value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, personalizeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    check(false, "the theme key can be written");
    return;
  }
  if (value) {
    RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&*value),
                   sizeof(DWORD));
  } else {
    RegDeleteValueW(key, L"AppsUseLightTheme");
  }
  RegCloseKey(key);
}

// How long the host may stay silent while the check waits for its next line.
constexpr DWORD answerBoundMs = 60000;

// One run of the host with its standard output on a pipe, read line by line. Every read also
// ends when the host ends, so a host that dies (or a process of wine that inherited the pipe
// and keeps it open) never holds the check.
class HostRun {
public:
  // Creates the pipe, opens its write end and starts the host, in that order. When a step fails,
  // started_ stays false, the reading methods then return nothing, and the destructor closes
  // whatever was opened.
  explicit HostRun(const std::vector<std::wstring> &arguments) {
    static int runs = 0;
    // The process id and the counter keep the names apart between two checks running at once and
    // between the runs of one check.
    const std::wstring pipeName = L"\\\\.\\pipe\\quorvane-check-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(++runs);
    // A named pipe, because anonymous ones cannot be read with overlapped calls, and readSome has
    // to wait for data and for the host's end together.
    output_ =
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED,
                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 4096, 0, nullptr);
    if (output_ == INVALID_HANDLE_VALUE) {
      // Turned into null so that the destructor needs a single kind of test.
      output_ = nullptr;
      return;
    }
    readDone_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Only the write end is inheritable; the reading end stays with this process.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE writeEnd =
        CreateFileW(pipeName.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
    if (writeEnd == INVALID_HANDLE_VALUE) {
      return;
    }
    const std::wstring program = besideThisProgram(L"quorvane.exe");
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring &argument : arguments) {
      // An argument with a space is quoted so that it arrives whole: a and b c are appended as a
      // "b c".
      commandLine +=
          argument.find(L' ') == std::wstring::npos ? L" " + argument : L" \"" + argument + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    // Inheriting handles is switched on because the host needs the write end.
    started_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                              nullptr, nullptr, &startup, &process_) != 0;
    // This process must give up its copy of the write end, or the pipe would not report its end
    // after the host has closed its own.
    CloseHandle(writeEnd);
  }

  ~HostRun() {
    if (started_) {
      // A host still runs here when a check gave up early; it is ended so that it does not outlive
      // its run.
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
      }
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    if (readDone_) {
      CloseHandle(readDone_);
    }
    if (output_) {
      CloseHandle(output_);
    }
  }

  bool started() const { return started_; }

  // The next line, or nothing once the host has ended (or stayed silent too long) without one.
  std::optional<std::string> nextLine() {
    for (;;) {
      // One read may bring several lines or half of one, so complete lines are served from
      // pending_ first and the pipe is read only when none is left. A last piece without a line
      // break is never returned.
      const auto end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        // The host's text stream may end its lines in \r\n; the comparisons expect them without
        // the \r.
        if (!line.empty() && line.back() == '\r') {
          line.pop_back();
        }
        std::printf("  host: %s\n", line.c_str());
        std::fflush(stdout);
        return line;
      }
      if (!started_ || !readSome()) {
        return std::nullopt;
      }
    }
  }

  // Every line up to and including the first that starts with `prefix`; nothing when the host
  // ends first.
  std::optional<std::vector<std::string>> linesThrough(std::string_view prefix) {
    std::vector<std::string> lines;
    while (auto line = nextLine()) {
      // The lines are taken from the stream for good, so a later call begins after the one that
      // matched.
      lines.push_back(*line);
      if (line->starts_with(prefix)) {
        return lines;
      }
    }
    return std::nullopt;
  }

  // The exit code; STILL_ACTIVE when the host did not end within the bound.
  DWORD exitCode() {
    if (!started_ || WaitForSingleObject(process_.hProcess, answerBoundMs) != WAIT_OBJECT_0) {
      return STILL_ACTIVE;
    }
    // Shows what the host still wrote on its way out; nextLine echoes each line as it takes it.
    while (nextLine()) {
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

private:
  // Appends what the host writes next; false when it ended, or stayed silent too long, first.
  bool readSome() {
    char buffer[512];
    DWORD read = 0;
    OVERLAPPED overlapped{};
    overlapped.hEvent = readDone_;
    ResetEvent(readDone_);
    // A read that finishes at once leaves its count in `read`. ERROR_IO_PENDING means that it goes
    // on in the background; any other error, such as a broken pipe, means that nothing more will
    // come.
    if (!ReadFile(output_, buffer, sizeof(buffer), &read, &overlapped)) {
      if (GetLastError() != ERROR_IO_PENDING) {
        return false;
      }
      // When both are signalled the lower index is reported, so data that has arrived wins over
      // the host's end.
      const HANDLE events[] = {readDone_, process_.hProcess};
      const DWORD woken = WaitForMultipleObjects(2, events, FALSE, answerBoundMs);
      if (woken != WAIT_OBJECT_0) {
        CancelIo(output_);
      }
      if (woken == WAIT_TIMEOUT) {
        std::printf("  (no word from the host within %lu s)\n", answerBoundMs / 1000);
      }
      // The buffer and the OVERLAPPED live in this call's frame, so the read must be over before
      // it returns, and the final TRUE waits for that even after a cancel. Bytes that arrived just
      // before the cancel are still counted in `read` and kept.
      if (!GetOverlappedResult(output_, &overlapped, &read, TRUE)) {
        read = 0;
      }
      // The host ended: what it wrote last may still wait in the pipe.
      DWORD available = 0;
      if (read == 0 && woken == WAIT_OBJECT_0 + 1 &&
          PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        // The peek has seen bytes, so the repeated read finds them waiting.
        return readSome();
      }
    }
    pending_.append(buffer, read);
    return read > 0;
  }

  HANDLE output_ = nullptr;
  HANDLE readDone_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  std::string pending_;
};

std::vector<std::string> startingWith(const std::vector<std::string> &lines,
                                      std::string_view prefix) {
  std::vector<std::string> matching;
  for (const std::string &line : lines) {
    if (line.starts_with(prefix)) {
      matching.push_back(line);
    }
  }
  return matching;
}

// Reads the handle after the last 0x: a line ending in "view 0x1a2b" gives the window 0x1a2b.
// Window handles are valid across processes, so the host's view can be used from here.
HWND viewIn(const std::string &line) {
  const auto at = line.rfind("0x");
  if (at == std::string::npos) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(
      static_cast<std::uintptr_t>(std::stoull(line.substr(at), nullptr, 16)));
}

std::string windowClass(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

std::string windowTitle(HWND window) {
  char title[128] = {};
  GetWindowTextA(window, title, sizeof(title));
  return title;
}

// Compared as a whole list, so a missing, additional or swapped registration fails the check.
const std::vector<std::string> pluginOrder{
    "[Engine] registrar for FileSelection",  "[Engine] registrar for FirebaseAuthentication",
    "[Engine] registrar for FirebaseCore",   "[Engine] registrar for SecureStorage",
    "[Engine] registrar for ErrorReporting", "[Engine] registrar for Sharing",
    "[Engine] registrar for UrlLaunching",
};

// One state of AppsUseLightTheme, with nullopt for a missing value, and the title bar lines
// expected before the held frame. With the value missing, none is expected.
struct ThemeRow {
  const char *name;
  std::optional<DWORD> appsUseLightTheme;
  std::vector<std::string> titleBar;
};

// The window is held hidden by the stand-in engine until it is told to draw.
void checkHeldRun(const ThemeRow &row) {
  const std::string name = std::string("[") + row.name + "] ";
  // Set before the host starts, so that its opening lines already reflect the value.
  setAppsUseLightTheme(row.appsUseLightTheme);
  HostRun run({L"a", L"b c"});
  check(run.started(), name + "the host starts");
  const auto opening = run.linesThrough("[Engine] frame held, view ");
  check(opening.has_value(), name + "the host opens its window and waits for a frame");
  if (!opening) {
    return;
  }
  // The prefix stops short of the plural, so it picks up the line with the count as well as the
  // numbered ones.
  check(startingWith(*opening, "[Engine] argument") ==
            std::vector<std::string>{"[Engine] arguments: 2", "[Engine] argument 1: a",
                                     "[Engine] argument 2: b c"},
        name + "the engine receives \"a\" and \"b c\"");
  check(startingWith(*opening, "[Host] title bar") == row.titleBar,
        name + "the title bar follows AppsUseLightTheme");
  check(startingWith(*opening, "[Engine] registrar") == pluginOrder,
        name + "the plug-ins are registered in their order");
  // The size is tested first, so the element [0] read further on exists.
  check(startingWith(*opening, "[Engine] app: ").size() == 1 && opening->at(0).size() > 0 &&
            startingWith(*opening, "[Engine] app: ")[0].ends_with("\\data\\app.so"),
        name + "the app library is looked for in data beside the program");

  // The last collected line is the one that matched, and it ends with the view's handle.
  const HWND view = viewIn(opening->back());
  const HWND host = GetParent(view);
  check(host && windowClass(host) == "HOST_RUNNER_WIN32_WINDOW",
        name + "the engine's view is a child of the host window");
  check(windowTitle(host) == "Korvel Club", name + "the window is titled Korvel Club");
  check(!IsWindowVisible(host), name + "the window is hidden before the first frame");
  RECT outer{};
  GetWindowRect(host, &outer);
  // The rectangle is in screen pixels, and at 96 DPI one unit is one pixel: the right edge is
  // expected at 1290 and the bottom at 730, which leaves 1280 by 720.
  check(outer.left == 10 && outer.top == 10 && outer.right - outer.left == 1280 &&
            outer.bottom - outer.top == 720,
        name + "the window opens at (10, 10) with 1280 x 720 at 96 DPI");

  // Posted rather than sent, so the host takes it from its own message loop; the log line read
  // next tells when the frame is done.
  PostMessageW(view, RegisterWindowMessageW(L"QuorvaneStubDrawFrame"), 0, 0);
  check(run.linesThrough("[Engine] frame drawn").has_value(), name + "the stand-in draws a frame");
  check(IsWindowVisible(host), name + "the window is shown after the first frame");

  // Only the row that began without the value goes on to a change, from missing to 0, which has to
  // bring one more title bar line.
  if (!row.appsUseLightTheme) {
    setAppsUseLightTheme(0);
    // Sent, so the host has handled the change when the call returns; the time limit keeps a hung
    // host from holding the check.
    SendMessageTimeoutW(host, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, SMTO_ABORTIFHUNG, answerBoundMs,
                        nullptr);
    const auto changed = run.nextLine();
    check(changed == "[Host] title bar: dark", name + "a change of the theme is applied at once");
    setAppsUseLightTheme(std::nullopt);
  }

  PostMessageW(host, WM_CLOSE, 0, 0);
  check(run.exitCode() == 0, name + "closing the window ends the program with 0");
  // The value is removed again because checkUnheldRun starts its host without setting a theme.
  setAppsUseLightTheme(std::nullopt);
}

// Unheld, the stand-in draws its first frame a moment after the host asked for one.
void checkUnheldRun() {
  const std::string name = "[unicode] ";
  std::wstring lone;
  lone.push_back(static_cast<wchar_t>(0xD800));
  HostRun run({L"\u00f1and\u00fa", lone, L"z"});
  const auto opening = run.linesThrough("[Engine] frame drawn, view ");
  check(opening.has_value(), name + "the host draws its first frame by itself");
  if (!opening) {
    return;
  }
  // The first expected argument is split after \xB1 because a hex escape takes in every hex digit
  // that follows, and the a of "and" is one.
  check(startingWith(*opening, "[Engine] argument") ==
            std::vector<std::string>{"[Engine] arguments: 3",
                                     "[Engine] argument 1: \xC3\xB1"
                                     "and\xC3\xBA",
                                     "[Engine] argument 2: ", "[Engine] argument 3: z"},
        name + "arguments arrive in UTF-8, a lone surrogate as an empty one in its place");
  const HWND host = GetParent(viewIn(opening->back()));
  check(IsWindowVisible(host), name + "the window is shown after the first frame");
  PostMessageW(host, WM_CLOSE, 0, 0);
  check(run.exitCode() == 0, name + "closing the window ends the program with 0");
}

// The names in the program's export table in the order of their ordinals, read from its image
// as the loader maps it.
std::vector<std::string> exportsByOrdinal(HMODULE module) {
  // A module loaded as an image resource carries flags in its lowest bits.
  const auto *base =
      reinterpret_cast<const BYTE *>(reinterpret_cast<std::uintptr_t>(module) & ~std::uintptr_t{3});
  // The offsets in the headers count from the image's base, so each table is found by adding its
  // offset to `base`.
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // A program without exports has no such directory, and an empty list is returned.
  if (directory.VirtualAddress == 0) {
    return {};
  }
  const auto *exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + directory.VirtualAddress);
  const auto *names = reinterpret_cast<const DWORD *>(base + exports->AddressOfNames);
  const auto *ordinals = reinterpret_cast<const WORD *>(base + exports->AddressOfNameOrdinals);
  // Sized by the number of functions, so an export without a name keeps its place as an empty
  // string.
  std::vector<std::string> byOrdinal(exports->NumberOfFunctions);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    if (ordinals[i] < byOrdinal.size()) {
      // The name table is sorted by name, and the table beside it gives each name's slot.
      // registerFirebaseAuthenticationPlugin sorts before registerFirebaseCorePlugin, yet with
      // slot 1 against slot 0 it comes second in the result.
      byOrdinal[ordinals[i]] = reinterpret_cast<const char *>(base + names[i]);
    }
  }
  return byOrdinal;
}

std::wstring versionString(const std::vector<BYTE> &block, const wchar_t *name) {
  // The query names one string table, so a version block without that table gives an empty string.
  const std::wstring query = std::wstring(L"\\StringFileInfo\\2c0a04b0\\") + name;
  wchar_t *value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void **>(&value), &length)) {
    return {};
  }
  // The length includes the terminating null: quorvane is reported as 9 and returned with 8
  // characters.
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

void checkResources() {
  const std::wstring program = besideThisProgram(L"quorvane.exe");
  // The size is 0 when the program has no version block; the vector is then empty and the second
  // call is skipped.
  std::vector<BYTE> block(GetFileVersionInfoSizeW(program.c_str(), nullptr));
  check(!block.empty() &&
            GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()),
        "[resources] the program has a version block");
  if (!block.empty()) {
    check(versionString(block, L"ProductName") == L"Korvel Club" &&
              versionString(block, L"FileDescription") == L"Korvel Club - Panel del club" &&
              versionString(block, L"InternalName") == L"quorvane" &&
              versionString(block, L"FileVersion") == L"1.0.9+16" &&
              versionString(block, L"ProductVersion") == L"1.0.9+16",
          "[resources] the version block names Korvel Club 1.0.9+16");
  }

  // Loaded as data, so none of the program's code runs, but laid out as an image, which the
  // offsets in exportsByOrdinal depend on.
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  check(module != nullptr, "[resources] the program's resources can be read");
  if (!module) {
    return;
  }
  // A missing resource gives an empty view, so the checks on it fail without reading anything. The
  // views point into the module and end with FreeLibrary.
  const auto resource = [module](LPCWSTR id, LPCWSTR type) -> std::string_view {
    HRSRC found = FindResourceW(module, id, type);
    if (!found) {
      return {};
    }
    const void *data = LockResource(LoadResource(module, found));
    return {static_cast<const char *>(data), SizeofResource(module, found)};
  };
  const std::string_view group = resource(MAKEINTRESOURCEW(101), RT_GROUP_ICON);
  // The group header (reserved, type, count) and one 14-byte entry: 256 is written as 0.
  const bool oneLargeImage =
      group.size() == 6 + 14 && group[4] == 1 && group[6] == 0 && group[7] == 0 && group[12] == 32;
  check(oneLargeImage, "[resources] icon 101 holds one 256 x 256 32-bit image");
  if (oneLargeImage) {
    // The id is stored low byte first: the bytes 3 and 0 give 3. Without the unsigned casts a byte
    // of 0x80 or more could become negative and spoil the result.
    const WORD imageId = static_cast<WORD>(static_cast<unsigned char>(group[18]) |
                                           static_cast<unsigned char>(group[19]) << 8);
    check(resource(MAKEINTRESOURCEW(imageId), RT_ICON).starts_with("\x89PNG"),
          "[resources] the icon image is stored as PNG");
  }
  check(exportsByOrdinal(module) ==
            std::vector<std::string>{"registerFirebaseCorePlugin",
                                     "registerFirebaseAuthenticationPlugin"},
        "[resources] the program exports the linked plug-ins' entries, core first");
  const std::string_view manifest = resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
  check(manifest.find("PerMonitorV2") != std::string_view::npos &&
            manifest.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string_view::npos &&
            manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string_view::npos,
        "[resources] the manifest asks for PerMonitorV2, asInvoker and Windows 10 and 11");
  FreeLibrary(module);
}

// The host converts with its own routine; the system's converter, asked to refuse what is not
// valid UTF-16, must agree with it.
void checkConversionAgreesWithTheSystem() {
  // The fifth text is a valid surrogate pair; the last three are broken: a high half at the end, a
  // low half at the start, and a pair in the wrong order.
  const std::vector<std::wstring> texts{
      L"a",
      L"b c",
      L"\u00f1and\u00fa",
      L"\u20ac",
      std::wstring{0xD83C, 0xDFBE},
      std::wstring{L'a', 0xD83C},
      std::wstring{0xDFBE, L'a'},
      std::wstring{0xDFBE, 0xD83C},
  };
  bool agree = true;
  for (const std::wstring &text : texts) {
    std::string system;
    // With -1 the text is read up to its null, which is counted too. Broken text gives 0, so
    // `system` stays empty, and the host's routine must return an empty string for it as well.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.c_str(), -1, nullptr,
                                           0, nullptr, nullptr);
    if (length > 1) {
      // The system writes its null as well, so there has to be room for it until it is dropped:
      // the euro sign gives a length of 4 and leaves 3 bytes.
      system.resize(static_cast<std::size_t>(length));
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.c_str(), -1, system.data(), length,
                          nullptr, nullptr);
      system.pop_back();
    }
    agree = agree && system == winhost::utf16ToUtf8(std::u16string(text.begin(), text.end()));
  }
  check(agree, "[conversion] the host's UTF-8 agrees with the system's, lone surrogates refused");
}

} // namespace

int wmain() {
  checkResources();
  checkConversionAgreesWithTheSystem();
  // The host inherits this environment, so the variable has to be set before the three theme runs
  // and removed before the one that draws by itself.
  SetEnvironmentVariableW(L"QUORVANE_STUB_HOLD_FRAMES", L"1");
  checkHeldRun({"theme missing", std::nullopt, {}});
  checkHeldRun({"theme 0", 0, {"[Host] title bar: dark"}});
  checkHeldRun({"theme 1", 1, {"[Host] title bar: light"}});
  SetEnvironmentVariableW(L"QUORVANE_STUB_HOLD_FRAMES", nullptr);
  checkUnheldRun();
  std::printf("%s\n", checkFailures() == 0 ? "all checks passed" : "some checks FAILED");
  return checkFailures() == 0 ? 0 : 1;
}
