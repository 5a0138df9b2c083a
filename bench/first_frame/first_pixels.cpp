// Times a start from outside: starts each program in turn on the X display, watches the
// server for the first pixels drawn into a window that the program maps (XDamage), and
// reads the program's resident memory and mapped libraries at that moment. The panel and
// the bare window are started alternately, so that load on the machine weighs on both alike;
// the medians and the panel's ratios to the bare window are printed.
//
//   first_pixels [--runs N] PANEL BARE [ARGS FOR BOTH...]
//
// Nothing else may draw on the display meanwhile (run it on an Xvfb of its own).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
  double firstPixelsMs = 0;
  double rssMiB = 0;
  std::set<std::string> libraries;
};

double residentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
  }
  return 0;
}

std::set<std::string> mappedLibraries(pid_t pid) {
  std::set<std::string> libraries;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
      libraries.insert(line.substr(slash));
    }
  }
  return libraries;
}

std::optional<pid_t> windowPid(Display *display, Window window) {
  static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      !data) {
    return std::nullopt;
  }
  std::optional<pid_t> pid;
  if (type == XA_CARDINAL && format == 32 && count == 1) {
    pid = pid_t(*reinterpret_cast<unsigned long *>(data));
  }
  XFree(data);
  return pid;
}

bool viewable(Display *display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A window may be gone by the time its properties are asked for.
int ignoreErrors(Display *, XErrorEvent *) {
  return 0;
}

// Starts `command` and returns when the first pixels reach one of its windows.
Start timeOneStart(Display *display, int damageEvent, const std::vector<std::string> &command) {
  std::vector<char *> argv;
  for (const std::string &part : command) {
    argv.push_back(const_cast<char *>(part.c_str()));
  }
  argv.push_back(nullptr);
  XSync(display, False);
  const Clock::time_point started = Clock::now();
  // What the program prints would only mix with the table.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
    std::exit(1);
  }
  const Window root = DefaultRootWindow(display);
  std::map<Window, Damage> watched;
  std::optional<Start> result;
  const int connection = ConnectionNumber(display);
  while (!result) {
    if (XPending(display) == 0) {
      pollfd ready{connection, POLLIN, 0};
      if (poll(&ready, 1, 30000) <= 0) {
        std::fprintf(stderr, "%s drew nothing within 30 s\n", argv[0]);
        kill(pid, SIGKILL);
        std::exit(1);
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "%s ended before drawing\n", argv[0]);
        std::exit(1);
      }
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      // Watched from its creation, so that no drawing slips in before the watch is set.
      const Window window = event.xcreatewindow.window;
      watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto &notify = *reinterpret_cast<XDamageNotifyEvent *>(&event);
      const auto found = watched.find(notify.drawable);
      if (found == watched.end()) {
        continue;
      }
      const double elapsed =
          std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      // Held where it is before anything else is asked, so that what it maps after its frame
      // is not counted as the frame's.
      kill(pid, SIGSTOP);
      XDamageSubtract(display, found->second, None, None);
      if (viewable(display, notify.drawable) && windowPid(display, notify.drawable) == pid) {
        result = Start{elapsed, residentMiB(pid), mappedLibraries(pid)};
      } else {
        kill(pid, SIGCONT);
      }
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  for (const auto &[window, damage] : watched) {
    XDamageDestroy(display, damage);
  }
  XSync(display, False);
  // Drops what the killed program's windows still reported.
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
  return *result;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv) {
  int runs = 10;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      positional.emplace_back(argv[i]);
    }
  }
  if (positional.size() < 2) {
    std::fprintf(stderr, "usage: %s [--runs N] PANEL BARE [ARGS...]\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> extra(positional.begin() + 2, positional.end());
  const std::map<std::string, std::string> programs{{"panel", positional[0]},
                                                    {"bare", positional[1]}};

  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY"));
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  std::map<std::string, std::vector<Start>> starts;
  for (int run = 0; run < runs; ++run) {
    for (const char *name : {"panel", "bare"}) {
      std::vector<std::string> command{programs.at(name)};
      command.insert(command.end(), extra.begin(), extra.end());
      starts[name].push_back(timeOneStart(display, damageEvent, command));
    }
  }

  std::map<std::string, std::pair<double, double>> medians;
  std::printf("%-8s%18s%10s%11s\n", "", "first pixels ms", "RSS MiB", "libraries");
  for (const char *name : {"panel", "bare"}) {
    std::vector<double> times, memory;
    for (const Start &start : starts[name]) {
      times.push_back(start.firstPixelsMs);
      memory.push_back(start.rssMiB);
    }
    medians[name] = {median(times), median(memory)};
    std::printf("%-8s%18.1f%10.1f%11zu\n", name, medians[name].first, medians[name].second,
                starts[name].back().libraries.size());
  }
  std::printf("%-8s%18.2f%10.2f\n", "ratio", medians["panel"].first / medians["bare"].first,
              medians["panel"].second / medians["bare"].second);
  std::printf("\nmapped by the panel only:\n");
  const auto &bare = starts["bare"].back().libraries;
  for (const std::string &library : starts["panel"].back().libraries) {
    if (!bare.count(library)) {
      std::printf("  %s\n", library.c_str());
    }
  }
  XCloseDisplay(display);
  return 0;
}
