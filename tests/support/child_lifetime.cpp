#include "support/child_lifetime.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

void endWithThisTest(QProcess &process) {
#ifdef Q_OS_LINUX
  const pid_t starter = ::getpid();
  process.setChildProcessModifier([starter] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The test may have ended before the line above took effect.
    if (::getppid() != starter)
      ::_exit(1);
  });
#else
  (void)process;
#endif
}
