#pragma once

class QProcess;

// A helper process a test starts (the stand-in, a private cupsd) ends with the test, also when
// the test crashes and never runs its clean-up: the kernel ends it with the thread that started
// it. Left running, it would hold the test's output open, and ctest would wait for it until the
// test's time limit. Call before start().
void endWithThisTest(QProcess &process);
