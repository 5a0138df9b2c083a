/*
 * Keeps a map from test names to run functions, filled by static registrations before main, and
 * runs the one that the first argument names. The name is stored before the test starts, so
 * runningTestName answers from inside it and is empty until then. An unknown or absent name lists
 * the registered tests and returns 2.
 */
#include "support/test_program.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Filled while the program's statics are built, before main.
std::map<std::string, TestRun> &registry() {
  // A local static is built on first use, so registrations in other translation units find it
  // whatever the order their statics are built in.
  static std::map<std::string, TestRun> tests;
  return tests;
}

QString &running() {
  static QString name;
  return name;
}

} // namespace

TestRegistration::TestRegistration(const char *file, TestRun run) {
  const std::string name = QFileInfo(QString::fromUtf8(file)).completeBaseName().toStdString();
  if (!registry().emplace(name, run).second) {
    std::fprintf(stderr, "two tests of this program are named %s\n", name.c_str());
    std::abort();
  }
}

QString runningTestName() { return running(); }

int runRegisteredTest(int argc, char *argv[]) {
  const auto it = argc > 1 ? registry().find(argv[1]) : registry().end();
  if (it == registry().end()) {
    std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:", argc > 0 ? argv[0] : "tests");
    for (const auto &[name, run] : registry())
      std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  running() = QString::fromUtf8(argv[1]);
  // QtTest reads its options after the program's name: the test's name is not one of them.
  std::vector<char *> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  arguments.push_back(nullptr);
  // `prog test_x -v2` reaches the test as `prog -v2`: argc 3 becomes 2, and the closing null is
  // not counted.
  int count = argc - 1;
  return it->second(count, arguments.data());
}
