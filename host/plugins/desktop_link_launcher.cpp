#include "plugins/desktop_link_launcher.h"

#include <QDesktopServices>

QCoro::Task<bool> DesktopLinkLauncher::launch(QUrl url, Mode mode) {
  Q_UNUSED(mode); // the desktop has one handler per scheme; every mode goes to it
  if (!isAllowed(url)) {
    co_return false;
  }
  co_return QDesktopServices::openUrl(url);
}
