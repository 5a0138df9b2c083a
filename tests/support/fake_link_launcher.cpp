/*
 * Notes each address and mode before it answers, so a launch that throws is still on record.
 */
#include "support/fake_link_launcher.h"

#include <stdexcept>

QCoro::Task<bool> FakeLinkLauncher::launch(QUrl url, Mode mode) {
  urls.append(url);
  modes.append(mode);
  const Answer given = script.value(urls.size() - 1, answer);
  if (given == Answer::throws) {
    throw std::runtime_error("no handler for the address");
  }
  co_return given == Answer::opened;
}
