#pragma once

// The tests of one folder are one program (fewer links, moc runs and compiles); each test is
// a run of it, named by its first argument after the file that holds it: test_x.cpp is run as
// `tests_folder test_x`. QtTest's main macros register the test under that name here instead of
// defining main.
#include <QTest>

using TestRun = int (*)(int argc, char *argv[]);

struct TestRegistration {
  // `file` is the __FILE__ of the test: its name without folder and extension names the test.
  TestRegistration(const char *file, TestRun run);
};

// The main of a test program: runs the test named by the first argument.
int runRegisteredTest(int argc, char *argv[]);

// The name this program gave the test being run ("test_x"), for a test that starts the
// program again as a child of its own.
QString runningTestName();

#ifndef QTEST_MAIN_WRAPPER
#error "QtTest no longer defines its main macros through QTEST_MAIN_WRAPPER"
#endif
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
  static int runTest##TestObject(int argc, char *argv[]) {                                         \
    TESTLIB_SELFCOVERAGE_START(#TestObject)                                                        \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                             \
    __VA_ARGS__                                                                                    \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }                                                                                                \
  static const TestRegistration registration##TestObject(__FILE__, runTest##TestObject);

// A test with a main of its own (several test classes in one run, say) registers that.
#define QUORVANE_TEST_RUNNER(run) static const TestRegistration registrationOf##run(__FILE__, run);
